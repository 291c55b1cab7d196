/*
 * A tool window that lists the objects of the drawing and switches program-wide flags for drawing,
 * loading and DXF/DWG import. The constructor builds the widgets by hand and connects them; after
 * that the Qt events drive the Form methods. Showing reads the current scale and lock, each
 * activation rebuilds the list, and closing stops the timer and writes back the boxes that do not
 * act at once. The timer comes from outside and is only started and stopped here.
 */
#include "shell/sysdebugger.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "files/zeichnungladen.h"
#include "interaction/fangbar.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "model/zahltexte.h"
#include "render/systemkerndebugger.h"
#include "render/zeichentest.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"

namespace {

// The object name makes the box findable by name, and the parent owns it, so nothing here has to
// delete it. knopf does the same for buttons.
QCheckBox* box(QWidget* parent, const char* name, const QString& titel) {
    auto* b = new QCheckBox(titel, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* knopf(QWidget* parent, const char* name, const QString& titel) {
    auto* b = new QPushButton(titel, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

// The timer is kept as a reference and must outlive this window. Its interval and timeout handler
// are not set here.
Tsysdebugger::Tsysdebugger(QWidget* parent, QTimer& timer)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), timer_(timer) {
    setObjectName(QStringLiteral("sysdebugger"));
    setWindowTitle(QStringLiteral("Systemkern-Debugger"));
    Objektliste = new QListWidget(this);
    Objektliste->setObjectName(QStringLiteral("Objektliste"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    CheckBox1 = box(this, "CheckBox1", QStringLiteral("Automatische Aktualisierung"));
    CheckBox11 = box(this, "CheckBox11", QStringLiteral("Nur Gruppen"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Button1 = knopf(this, "Button1", QStringLiteral("Ändern"));
    Button3 = knopf(this, "Button3", QStringLiteral("Alle Ebenen mit Zeichnungsmasstab"));
    Button2 = knopf(this, "Button2", QStringLiteral("Alle Ebenen und Unterebenen sichtbar"));
    Button4 = knopf(this, "Button4", QStringLiteral("Zeichnung aufs Blatt holen"));
    CheckBox13 = box(this, "CheckBox13", QStringLiteral("Zeichnen auf geschützen Ebenen erlaubt"));
    CheckBox4 = box(this, "CheckBox4", QStringLiteral("Zeitmessung aktiv"));
    CheckBox8 = box(this, "CheckBox8", QStringLiteral("Statuskontrolle aktivieren"));
    CheckBox9 = box(this, "CheckBox9", QStringLiteral("Alten Import aktivieren"));
    CheckBox2 = box(this, "CheckBox2", QStringLiteral("Laden im Fehlerfall abbrechen"));
    CheckBox7 = box(this, "CheckBox7", QStringLiteral("DXF/DWG-Cliprahmen ignorieren"));
    CheckBox10 = box(this, "CheckBox10", QStringLiteral("Z-Koordinaten in DXF/DWG nicht filtern"));
    CheckBox12 = box(this, "CheckBox12", QStringLiteral("Y- und Z-Achse bei DXF/DWG tauschen"));

    auto* rechts = new QVBoxLayout;
    // The casts give the list one common element type, without which the loop would not compile.
    // The order in the list is the order from top to bottom.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(CheckBox11)})
        rechts->addWidget(w);
    auto* massstab = new QHBoxLayout;
    massstab->addWidget(new QLabel(QStringLiteral("Maßstab:"), this));
    massstab->addWidget(Edit1);
    massstab->addWidget(Button1);
    rechts->addLayout(massstab);
    for (QWidget* w : {static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button4), static_cast<QWidget*>(CheckBox13),
                       static_cast<QWidget*>(CheckBox4), static_cast<QWidget*>(CheckBox8),
                       static_cast<QWidget*>(CheckBox9), static_cast<QWidget*>(CheckBox2),
                       static_cast<QWidget*>(CheckBox7), static_cast<QWidget*>(CheckBox10),
                       static_cast<QWidget*>(CheckBox12)})
        rechts->addWidget(w);
    rechts->addStretch();
    // Passing this makes the row the window's layout. The stretch of 1 gives the extra width to
    // the object list when the window grows.
    auto* zeile = new QHBoxLayout(this);
    zeile->addWidget(Objektliste, 1);
    zeile->addLayout(rechts);
    resize(760, 520);

    // clicked comes only from the user, not from setChecked, so code that sets one of these boxes
    // has to call its handler itself, as CheckBox12Click does.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox11, &QCheckBox::clicked, this, [this] { FormActivate(); });
    connect(CheckBox10, &QCheckBox::clicked, this, [this] { CheckBox10Click(); });
    connect(CheckBox12, &QCheckBox::clicked, this, [this] { CheckBox12Click(); });
    // toggled also follows setChecked, so these two flags match their boxes however the boxes are
    // changed.
    connect(CheckBox2, &QCheckBox::toggled, this,
            [](bool an) { ladenimfehlerfallabbrechen = an ? 1 : 0; });
    connect(CheckBox7, &QCheckBox::toggled, this,
            [](bool an) { dxfcliprahmenignorieren = an ? 1 : 0; });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // Comes last because it fills Objektliste, which must exist by then.
    FormCreate();
}

// Puts in one filler row per object, row i holding the word i times: three objects give TEST,
// TESTTEST and TESTTESTTEST. FormActivate clears these rows when the window is first activated.
void Tsysdebugger::FormCreate() {
    Objektliste->clear();
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        Objektliste->addItem(QStringLiteral("TEST").repeated(i));
}

void Tsysdebugger::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

// Only a close passes through here. Merely hiding the window would leave the timer running and the
// flags of FormClose unwritten.
void Tsysdebugger::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

bool Tsysdebugger::event(QEvent* event) {
    // Refreshes the list whenever the window becomes active, then lets QWidget handle the event as
    // usual.
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

void Tsysdebugger::FormShow() {
    Edit1->setText(QString::number(zeichnungsmassstab));
    // The box means the opposite of the flag: checked is schutzsperre 0. FormClose turns it back
    // the same way, so both places must change together.
    CheckBox13->setChecked(schutzsperre == 0);
    // Brings the timer in line with the box. FormClose stops it but leaves the box checked, so a
    // reopened window resumes the updates.
    CheckBox1Click();
}

void Tsysdebugger::FormActivate() {
    // The new list is complete before the old one is cleared. The rows are rebuilt from scratch,
    // so a selection in the list is lost each time.
    const Debuggerliste l = debuggerliste(CheckBox11->isChecked(),
                                          [](std::int32_t i) { return objektfangbar(nullptr, i); });
    Objektliste->clear();
    Objektliste->addItems(l.zeilen);
    Label1->setText(l.label1);
    Label2->setText(l.label2);
    Label3->setText(l.label3);
}

void Tsysdebugger::FormClose() {
    timer_.stop();
    // These boxes have no handler of their own; their state reaches the program only on closing.
    schutzsperre = CheckBox13->isChecked() ? 0 : 1;
    zeitmessung = CheckBox4->isChecked() ? 1 : 0;
    // Both the main window and the menu action may be absent, and each is tested before use.
    if (TFenster* f = TFenster::instanz()) {
        // The status lamps and "Import alt" exist only once their parts do.
        if (QAction* a = f->aktion(QStringLiteral("Importalt1")))
            a->setVisible(CheckBox9->isChecked());
    }
}

void Tsysdebugger::CheckBox1Click() {
    if (CheckBox1->isChecked())
        timer_.start();
    else
        timer_.stop();
}

void Tsysdebugger::CheckBox10Click() {
    dxfznichtfiltern = CheckBox10->isChecked() ? 1 : 0;
}

void Tsysdebugger::CheckBox12Click() {
    dxfyzvertauschen = CheckBox12->isChecked() ? 1 : 0;
    // Swapping the axes also switches on the unfiltered Z values. Clearing this box later does not
    // clear CheckBox10 again.
    if (CheckBox12->isChecked()) {
        CheckBox10->setChecked(true);
        CheckBox10Click();
    }
}

void Tsysdebugger::Button1Click() {
    // When the text is not accepted, the field goes back to the scale in force; an accepted text
    // stays as typed.
    if (!debuggermassstabsetzen(Edit1->text())) Edit1->setText(QString::number(zeichnungsmassstab));
}

// This button and the two below hand straight over to the functions that change the drawing. None
// of them calls FormActivate itself to rebuild the list.
void Tsysdebugger::Button2Click() {
    alleebenensichtbarmachen();
}

void Tsysdebugger::Button3Click() {
    alleebenenmitzeichnungsmassstab();
}

void Tsysdebugger::Button4Click() {
    zeichnungaufsblattholen();
}
