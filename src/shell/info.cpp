/*
 * Builds the dialog's widgets in code and refreshes the changeable texts at each showing. The link
 * labels are plain labels: one event filter watches them, and adresse turns the label an event
 * came from into its web address. The addresses are read once at construction and serve the dialog
 * for its whole life. The check box reaches updatepruefung by the OK button alone, while leaving
 * the dialog by any way runs through done and so through FormClose.
 */
#include "shell/info.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "files/einstellungsgruppen.h"
#include "resources/stringtabelle.h"
#include "shell/programmstart.h"

namespace {

QLabel* label(QWidget* eltern, const QString& name, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    return l;
}

void alslink(QLabel* l) {
    l->setCursor(Qt::PointingHandCursor);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    // Without mouse tracking Qt sends move events just while a button is held.
    l->setMouseTracking(true);
}

}  // namespace

Tinfo::Tinfo(QWidget* parent) : QDialog(parent), adressen_(updateadressenlesen()) {
    setObjectName(QStringLiteral("info"));
    setWindowTitle(stringtabelle(50000));
    setMouseTracking(true);
    auto* spalte = new QVBoxLayout(this);
    logo = label(this, QStringLiteral("logo"), QStringLiteral("Quarnel"));
    QFont gross = logo->font();
    gross.setPointSize(gross.pointSize() * 2);
    gross.setBold(true);
    logo->setFont(gross);
    subversion = label(this, QStringLiteral("subversion"), stringtabelle(50020));
    Label1 = label(this, QStringLiteral("Label1"),
                   QStringLiteral("Ein Programm der Quarnel-Entwickler"));
    Label4 = label(this, QStringLiteral("Label4"), QStringLiteral("Version 5.05"));
    Label6 = label(this, QStringLiteral("Label6"), QStringLiteral("Build 05.08.2013"));
    Label2 = label(this, QStringLiteral("Label2"),
                   QStringLiteral("Zur Internetseite der Quarnel-Entwickler"));
    // Label3 and Label5 start empty; FormShow gives them their text.
    Label3 = label(this, QStringLiteral("Label3"), {});
    Label5 = label(this, QStringLiteral("Label5"), {});
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setPlainText(stringtabelle(50030) + QStringLiteral("\r\n") + stringtabelle(50040));
    CheckBox1 = new QCheckBox(
        QStringLiteral(
            "Beim Start automatisch nach neuen Versionen suchen (erfordert Internetzugang)"),
        this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter presses the default button, so it also stores the check box.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Hilfe"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Panel1 = label(this, QStringLiteral("Panel1"), QStringLiteral(" "));
    Panel1->setFrameShape(QFrame::StyledPanel);
    // The order of this list is the order of the widgets from top to bottom.
    for (QWidget* w :
         std::initializer_list<QWidget*>{logo, subversion, Label1, Label4, Label6, Label2, Label3,
                                         Label5, RichEdit1, CheckBox1, Button1, Button2, Panel1})
        spalte->addWidget(w);
    for (QLabel* l : {logo, Label2, Label3, Label5}) {
        // The logo is watched like the links but keeps its big bold font without underline, and
        // its cursor depends on the address below.
        if (l != logo) alslink(l);
        l->installEventFilter(this);
    }
    // A link without an address is not shown.
    logo->setCursor(sichereadresse(adressen_.startseite) ? Qt::PointingHandCursor
                                                         : Qt::ArrowCursor);
    Label2->setVisible(sichereadresse(adressen_.startseite));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void Tinfo::FormShow() {
    // Read again at each showing, so a tick changed and then left with Esc does not survive in a
    // reused dialog.
    CheckBox1->setChecked(updatepruefung == 1);
    Label5->setText(QStringLiteral("DXF-Export mit dxflib von RibbonSoft"));
    Label5->setVisible(true);
    subversion->setText(stringtabelle(50020) + QStringLiteral(" 5.0"));
    Label3->setText(QStringLiteral("Nach verfügbaren Updates und Upgrades suchen"));
    // Decided here and not in the constructor, unlike Label2; Label5 is shown without such a test.
    Label3->setVisible(sichereadresse(adressen_.downloadseite));
}

void Tinfo::Button1Click() {
    // Must come before accept, which closes the dialog through done.
    updatepruefung = CheckBox1->isChecked() ? 1 : 0;
    accept();
}

void Tinfo::Button2Click() {
    hilfekontext = 10904;
}

void Tinfo::FormClose() {
    eingabepause = 1;
}

void Tinfo::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void Tinfo::closeEvent(QCloseEvent* event) {
    // For a visible dialog the base class calls reject, which ends in done; FormClose therefore
    // needs no call here.
    QDialog::closeEvent(event);
}

void Tinfo::done(int result) {
    // Runs before the base class ends the dialog, so code that continues after exec already finds
    // eingabepause set.
    FormClose();
    QDialog::done(result);
}

QString Tinfo::adresse(QObject* link) const {
    // The logo and Label2 share the home page; a widget that is no link gives an empty address.
    if (link == logo || link == Label2) return adressen_.startseite;
    if (link == Label3) return adressen_.downloadseite;
    if (link == Label5) return adressen_.importkitseite;
    return {};
}

bool Tinfo::eventFilter(QObject* objekt, QEvent* event) {
    const QString a = adresse(objekt);
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        Panel1->setText(QStringLiteral(" ") + a);
    else if (event->type() == QEvent::MouseButtonRelease)
        webseiteoeffnen(a);
    // The base class does not consume the event, so the label still receives it after the filter.
    return QDialog::eventFilter(objekt, event);
}

void Tinfo::mouseMoveEvent(QMouseEvent* event) {
    Panel1->setText(QStringLiteral(" "));
    QDialog::mouseMoveEvent(event);
}
