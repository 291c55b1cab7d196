/*
 * Edits print settings that live in global variables: showing the dialog copies them into the
 * controls, and OK copies the controls back and writes the settings file. The PDF box is the
 * exception, because a click changes its global at once; the value found at opening is therefore
 * kept, and reject puts it back. The chosen print method decides which of two panels appears in
 * the cell beside it.
 */
#include "dialogs/druckeinstellungen.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "files/einstellungsdatei.h"
#include "platform/messagebox.h"
#include "platform/ui/radiogruppe.h"
#include "render/drucken.h"
#include "render/flaechen.h"
#include "render/zeichentest.h"
#include "shell/programmstart.h"

namespace {
QFrame* panel(const QString& name, QWidget* parent) {
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    return p;
}
}  // namespace

TDruckeinstellungen::TDruckeinstellungen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Druckeinstellungen"));
    setWindowTitle(QStringLiteral("Erweiterte Druckeinstellungen"));
    // The position of an entry is the value stored in druckmethode and in the settings file, so
    // reordering the entries would change what saved settings mean.
    RadioGroup1 = new platform::Radiogruppe(
        QStringLiteral("RadioGroup1"), QStringLiteral("Druckmethode"),
        {QStringLiteral("Automatisch auswählen"), QStringLiteral("Rastern im Druckertreiber"),
         QStringLiteral("Rastern in Quarnel")},
        this);
    RadioGroup1->setToolTip(QStringLiteral(
        "Rastern im Druckertreiber benötigt weniger Speicher und ist meistens schneller, "
        "allerdings unterstützen viele Druckertreiber nicht alle in Quarnel möglichen Effekte."));
    Panel1 = panel(QStringLiteral("Panel1"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("Texturen auf 64 KB begrenzen"), Panel1);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setChecked(true);
    CheckBox3->setToolTip(QStringLiteral(
        "Einige Druckertreiber unterstützen Texturen nur bis zu einer Größe von 64 KB, für "
        "größere Texturen bitte das  Rastern in Quarnel verwenden."));
    (new QVBoxLayout(Panel1))->addWidget(CheckBox3);
    Panel2 = panel(QStringLiteral("Panel2"), this);
    // Here too the position is what gets stored: drucksegmente 0 stands for 256 MByte, 1 for 64
    // MByte and 2 for 8 MByte.
    RadioGroup2 = new platform::Radiogruppe(
        QStringLiteral("RadioGroup2"), QStringLiteral("Maximale Segmentgröße"),
        {QStringLiteral("256 MByte"), QStringLiteral("64 MByte"), QStringLiteral("8 MByte")},
        Panel2);
    // A starting value; FormShow replaces it with the stored one.
    RadioGroup2->setItemIndex(1);
    RadioGroup2->setToolTip(QStringLiteral(
        "Maximale Größe eines Teilstücks, dass zum Drucker gesendet wird. Größere Stücke sind "
        "schneller, aber erfordern entsprechend viel Speicherplatz."));
    (new QVBoxLayout(Panel2))->addWidget(RadioGroup2);
    CheckBox2 = new QCheckBox(QStringLiteral("Für PDF-Ausgabe optimieren"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox1 = new QCheckBox(QStringLiteral("Hilfslinien beim Drucken immer ausblenden"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    BitBtn3 = new QPushButton(QStringLiteral("&Hilfe"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    // The two panels share one place; at most one of them shows.
    auto* raster = new QGridLayout(this);
    raster->addWidget(RadioGroup1, 0, 0);
    raster->addWidget(Panel1, 0, 1);
    raster->addWidget(Panel2, 0, 1);
    raster->addWidget(CheckBox2, 1, 0, 1, 2);
    raster->addWidget(CheckBox1, 2, 0, 1, 2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    knoepfe->addWidget(BitBtn3);
    raster->addLayout(knoepfe, 3, 0, 1, 2);

    RadioGroup1->onClick = [this] { RadioGroup1Click(); };
    // clicked, unlike toggled, does not fire on setChecked, so filling the box in FormShow does
    // not write pdfoptimieren back.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

// Filling the controls on showing lets one instance be reused: it starts from the settings in
// force, not from what was left in it after a cancel.
void TDruckeinstellungen::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TDruckeinstellungen::FormShow() {
    RadioGroup1->setItemIndex(druckmethode);
    RadioGroup2->setItemIndex(drucksegmente);
    CheckBox2->setChecked(pdfoptimieren == 1);
    CheckBox1->setChecked(hilfsliniennichtdrucken == 1);
    // The limit in force, so that OK never stores a state the user did not see.
    CheckBox3->setChecked(texturgrenze == 1);
    // Remembered before the user can click the box; reject restores this value.
    pdfbeimoeffnen_ = pdfoptimieren;
    // Method 0 shows neither panel, method 1 the texture limit, and method 2 the segment size.
    Panel1->setVisible(druckmethode == 1);
    Panel2->setVisible(druckmethode >= 2);
}

// Changes only what is visible. druckmethode keeps its old value until Button1Click, so cancelling
// needs no undo for it. Hiding CheckBox2 leaves its tick and pdfoptimieren as they are.
void TDruckeinstellungen::RadioGroup1Click() {
    const int m = RadioGroup1->itemIndex();
    Panel1->setVisible(m == 1);
    Panel2->setVisible(m > 1);
    CheckBox2->setVisible(m > 1);
}

// Affects the running program at once, but reaches the settings file only through Button1Click.
void TDruckeinstellungen::CheckBox2Click() {
    pdfoptimieren = CheckBox2->isChecked() ? 1 : 0;
}

void TDruckeinstellungen::Button1Click() {
    // With no entry selected the index would be -1, which the cast to eight bits would turn into
    // 255; the lower bound makes it 0.
    druckmethode = static_cast<std::uint8_t>(std::max(RadioGroup1->itemIndex(), 0));
    drucksegmente = static_cast<std::uint8_t>(std::max(RadioGroup2->itemIndex(), 0));
    // The dialog has no controls for these two. OK resets both, so the file receives false for
    // each of them below.
    druckstretch0 = druckstretch1 = 0;
    texturgrenze = CheckBox3->isChecked() ? 1 : 0;
    hilfsliniennichtdrucken = CheckBox1->isChecked() ? 1 : 0;
    Einstellungsdatei d;
    const QString s = QStringLiteral("Drucken");
    d.schreibeint(s, QStringLiteral("Funktion"), druckmethode);
    d.schreibeint(s, QStringLiteral("Segmente"), drucksegmente);
    d.schreibebool(s, QStringLiteral("Stretch0"), druckstretch0 == 1);
    d.schreibebool(s, QStringLiteral("stretch1"), druckstretch1 == 1);
    d.schreibebool(s, QStringLiteral("Texturgrenze"), texturgrenze == 1);
    d.schreibebool(s, QStringLiteral("Hilfslinien"), hilfsliniennichtdrucken == 1);
    d.schreibebool(s, QStringLiteral("PDFoptimieren"), pdfoptimieren == 1);
    // Saving is tried only if vorhanden() is true, and the message appears only if that attempt
    // fails. In either case the globals already hold the new values and the dialog closes as
    // accepted, so the settings apply to the running program.
    if (d.vorhanden() && !d.speichern())
        platform::errorBox(
            QStringLiteral("Die Druckeinstellungen konnten nicht gespeichert werden."));
    accept();
}

void TDruckeinstellungen::Button2Click() {
    reject();
}

// Overridden here instead of being handled in Button2Click, because Esc and the window's close
// button also end in reject and must restore the PDF setting as well.
void TDruckeinstellungen::reject() {
    // The box acts at once; cancelling takes that back too.
    pdfoptimieren = pdfbeimoeffnen_;
    QDialog::reject();
}

void TDruckeinstellungen::BitBtn3Click() {
    hilfekontext = 545;
}
