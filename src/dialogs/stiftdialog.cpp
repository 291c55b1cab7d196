/*
 * Edits the pens in fields that are filled from the globals on each show and copied back only by
 * the OK button. Widths are stored as whole numbers in units of 1/10000 mm and shown in
 * millimetres. On OK the fields go to the globals first, then to the settings file, the main
 * window's pen lists and the drawing, since the later steps work from the globals. While the
 * dialog is open the main window's delete shortcut is switched off, and done puts it back.
 */
#include "dialogs/stiftdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "dialogs/dialogknoepfe.h"
#include "files/einstellungsgruppen.h"
#include "model/global.h"
#include "model/zahltexte.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"
#include "resources/stringtabelle.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "shell/formulare.h"
#include "shell/programmstart.h"

namespace {

// Indexed by pen number, so entry 0 is only a filler. The values are millimetres as shown in the
// fields, not the 1/10000 mm units of stiftbreiten.
constexpr double normbreiten[9] = {0.0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
constexpr int normstifte = 8;

}  // namespace

// A stored width of 3500 is divided by 10000 and shows as 0.35 mm. The number indexes stiftbreiten
// directly, so it must not exceed maxstifte.
QString stifttext(int stift) {
    if (stift <= 0) return stringtabelle(60045);
    return stringtabelle(60044) + QLatin1Char(' ') + QString::number(stift) +
           QStringLiteral("   ") +
           allgemeinerzahltext(static_cast<double>(stiftbreiten[stift]) / 10000.0) +
           QStringLiteral(" mm");
}

// The row number in each list equals the pen number, with the hairline at row 0, so aktstift and
// wandstift serve directly as indexes.
void stiftlistenfuellen(QWidget& fenster) {
    QStringList texte;
    for (int i = 0; i <= maxstifte; ++i) texte << stifttext(i);
    for (const char* name : {"ComboBox9", "ComboBox4", "ComboBox10", "ComboBox12", "ComboBox15",
                             "ComboBox19", "ComboBox3"}) {
        auto* c = fenster.findChild<QComboBox*>(QString::fromLatin1(name));
        if (!c) continue;
        // Without the blocker, refilling would send index changes that look like a pen picked by
        // the user.
        const QSignalBlocker still(c);
        // Read before clear, which drops the index. Qt selects the first row when an empty list
        // gets items, so ComboBox12 needs its old value, -1 on the first fill, set again.
        const int vorher = c->currentIndex();
        if (c->count() != texte.size()) {
            c->clear();
            c->addItems(texte);
        } else {
            for (int i = 0; i < texte.size(); ++i) c->setItemText(i, texte[i]);
        }
        // The selection's list shows no pen until something is picked.
        if (QLatin1String(name) == QLatin1String("ComboBox12"))
            c->setCurrentIndex(vorher);
        else
            c->setCurrentIndex(QLatin1String(name) == QLatin1String("ComboBox15") ? wandstift
                                                                                  : aktstift);
    }
}

TStifte::TStifte(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Stifte"));
    setWindowTitle(QStringLiteral("Stiftbreiten"));
    auto* spalte = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    for (int n = 1; n <= maxstifte; ++n) {
        // Eight pens per block, each block four grid columns wide: pen 10 lands in row 1 from
        // column 4, pen 24 in row 7 from column 8.
        const int zeile = (n - 1) % 8, sp = ((n - 1) / 8) * 4;
        raster->addWidget(new QLabel(QStringLiteral("Stift %1:").arg(n), this), zeile, sp);
        auto* e = new TFSpinEdit(this);
        e->setObjectName(QStringLiteral("edit%1").arg(n));
        e->setRange(0, 10);
        e->setIncrement(0.5);
        e->setFixedWidth(60);
        edit[n] = e;
        raster->addWidget(e, zeile, sp + 1);
        raster->addWidget(new QLabel(QStringLiteral("mm"), this), zeile, sp + 2);
        auto* f = new Farbfeld(QStringLiteral("Shape%1").arg(n), this);
        f->setFixedSize(24, 18);
        f->setToolTip(QStringLiteral("Farbe von Stift %1").arg(n));
        Shape[n] = f;
        raster->addWidget(f, zeile, sp + 3);
        connect(e, &QLineEdit::editingFinished, this, [this, n] { editExit(n); });
        f->klick = [this, n] { ShapeMouseDown(n); };
    }
    spalte->addLayout(raster);
    CheckBox1 = new QCheckBox(QStringLiteral("Normstifte"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Setzt die Breite von Stift 1 bis 8 auf Werte nach DIN"));
    spalte->addWidget(CheckBox1);
    const Knopfreihe k = knopfreiheanfuegen(*this, *spalte, {"Button1", QStringLiteral("&OK")},
                                            {"Button2", QStringLiteral("A&bbrechen")},
                                            {"Button3", QStringLiteral("&Hilfe")});
    Button1 = k.ok;
    Button2 = k.abbrechen;
    Button3 = k.hilfe;
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TStifte::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Reloads everything from the globals, so edits dropped by an earlier cancel cannot reappear. With
// the switch on, the stored widths are shown and locked; the standard widths enter the fields only
// through CheckBox1Click.
void TStifte::FormShow() {
    if (TFenster* f = TFenster::instanz()) {
        f->clr();
        // Del edits the fields while the dialog is open.
        f->loeschenkuerzelsetzen(QString());
    }
    Button1->setFocus();
    for (int n = 1; n <= maxstifte; ++n) {
        edit[n]->setText(allgemeinerzahltext(static_cast<double>(stiftbreiten[n]) / 10000.0));
        Shape[n]->farbesetzen(stiftfarben[n]);
    }
    normbreite_ = stiftnormbreite;
    CheckBox1->setChecked(normbreite_ == 1);
    normfelder(normbreite_ == 1);
}

void TStifte::normfelder(bool norm) {
    for (int n = 1; n <= normstifte; ++n) {
        edit[n]->setEnabled(!norm);
        QPalette p = edit[n]->palette();
        // The colour comes from the dialog's palette, not the field's own, because the field's
        // Base may still hold the locked grey from an earlier call.
        p.setColor(QPalette::Base, palette().color(norm ? QPalette::Button : QPalette::Base));
        edit[n]->setPalette(p);
    }
}

// Switching off only unlocks the fields. The standard widths stay in them as starting values, and
// the earlier ones return only by reopening the dialog.
void TStifte::CheckBox1Click() {
    const bool norm = CheckBox1->isChecked();
    if (norm)
        for (int n = 1; n <= normstifte; ++n) edit[n]->setText(allgemeinerzahltext(normbreiten[n]));
    normfelder(norm);
    normbreite_ = norm ? 1 : 0;
}

// Besides leaving a field, stifteuebernehmen calls this for each pen. A text that still does not
// parse after the check is left as it stands.
void TStifte::editExit(int stift) {
    if (stift < 1 || stift > maxstifte) return;
    platform::eingabepruefen_spin(edit[stift], 0, 10);
    // Widths show in the general number form, as the pen lists do.
    bool ok = false;
    const double mm = platform::zahlenlocale().toDouble(edit[stift]->text(), &ok);
    if (ok) edit[stift]->setText(allgemeinerzahltext(mm));
}

// The picked colour stays in the colour field alone until OK; stiftfarben is not touched here.
void TStifte::ShapeMouseDown(int stift) {
    std::int32_t farbe = Shape[stift]->farbe();
    if (farbauswahl(this, farbe)) Shape[stift]->farbesetzen(farbe);
}

void TStifte::stifteuebernehmen() {
    for (int n = 1; n <= maxstifte; ++n) {
        // Every field is checked again: a text typed without leaving its
        // field would otherwise be no number.
        editExit(n);
        bool ok = false;
        const double mm = platform::zahlenlocale().toDouble(edit[n]->text(), &ok);
        // Rounding comes before the cast because a product such as 0.35 * 10000 may fall just
        // below 3500, and the cast would cut it to 3499. Text that is no number is stored as width
        // 0.
        stiftbreiten[n] = static_cast<std::int64_t>(std::nearbyint((ok ? mm : 0.0) * 10000.0));
        stiftfarben[n] = Shape[n]->farbe();
    }
}

void TStifte::Button1Click() {
    stifteuebernehmen();
    stiftnormbreite = normbreite_;
    stiftbreitenspeichern(stiftbreiten, stiftfarben, stiftnormbreite);
    TFenster* f = TFenster::instanz();
    if (f) stiftlistenfuellen(*f);
    accept();
    if (f) f->Figurzeichnen();
}

void TStifte::Button2Click() {
    reject();
}

void TStifte::Button3Click() {
    dialoghilfezeigen(530);
}

// Accept, reject and closing the window all end here, so the shortcut cleared in FormShow is
// restored on each of these ways out.
void TStifte::done(int r) {
    if (TFenster* f = TFenster::instanz()) f->loeschenkuerzelsetzen(QStringLiteral("Entf"));
    eingabepause = 1;
    QDialog::done(r);
}

void stiftdialoganmelden() {
    formularregistrieren(QStringLiteral("stifte"), [](QWidget* eltern) {
        return std::unique_ptr<QDialog>(new TStifte(eltern));
    });
}
