/*
 * A modal form with one text field is filled by eingabefensterfragen, shown, and answered through
 * the shared values eingabefensterwert, eingabefenstermin and eingabefenstermax. The range and the
 * preset must be in place before the form opens, since the OK handler checks against them. OK
 * stores the checked number, cancel and Escape store 0, and a plain close leaves the preset. Each
 * of these ways out passes through done, which also sets the mouse-move pause.
 */
#include "tools/eingabefenster.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "platform/ui/dialoge.h"
#include "platform/ui/eingabepruefen.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"

TEingabefenster::TEingabefenster(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Eingabefenster"));
    setFixedSize(283, 111);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 265, 33);
    Label1->setWordWrap(true);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 48, 97, 21);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(112, 50);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 80, 65, 21);
    Button1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(208, 80, 65, 21);
    // The focus order runs from cancel to OK to the field; FormShow puts the focus into the field
    // regardless.
    setTabOrder(BitBtn2, Button1);
    setTabOrder(Button1, Edit1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TEingabefenster::FormShow() {
    if (TFenster* w = TFenster::instanz()) w->toolboxcursor();
    Edit1->setFocus();
    Edit1->selectAll();
}

void TEingabefenster::Button1Click() {
    // The check works on the field itself with the current range, so the text is read only after
    // it.
    platform::eingabepruefen_edit(Edit1, eingabefenstermin, eingabefenstermax);
    const double v = platform::zahlenlocale().toDouble(Edit1->text());
    // Rounds to four decimals: 1.23456 becomes 12345.6, then 12346, and is stored as 1.2346.
    eingabefensterwert = std::nearbyint(v * 10000.0) / 10000.0;
    accept();
}

void TEingabefenster::BitBtn2Click() {
    eingabefensterwert = 0.0;
    reject();
}

void TEingabefenster::FormClose() {
    // The pointer movement that ends over the closing form must not reach a
    // tool's rubber band.
    eingabepause = 1;
}

// accept and reject both end here, as does the close box through reject, so the pause is set
// however the form closes.
void TEingabefenster::done(int r) {
    FormClose();
    QDialog::done(r);
}

void TEingabefenster::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TEingabefenster::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer Escape with a plain reject and leave the preset as the result; going
    // through the cancel handler makes it 0.
    if (event->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

TEingabefenster& Eingabefenster() {
    // Never destroyed: the form lives as long as the program.
    static TEingabefenster* form = new TEingabefenster();
    return *form;
}

double eingabefensterfragen(const QString& titel, const QString& frage, const QString& einheit,
                            double min, double max, double vorgabe) {
    TEingabefenster& f = Eingabefenster();
    f.setWindowTitle(titel);
    f.Label1->setText(frage);
    f.Label2->setText(einheit);
    f.Label2->adjustSize();
    eingabefenstermin = min;
    eingabefenstermax = max;
    f.Edit1->setText(platform::zahlenlocale().toString(vorgabe, 'g', 15));
    // Set before the form opens, because a close by the close box writes no result and the caller
    // then gets this preset back.
    eingabefensterwert = vorgabe;
    platform::execDialog(f);
    return eingabefensterwert;
}
