#include "edit/auswahlattribute.h"

#include <QComboBox>
#include <QLocale>
#include <QToolButton>
#include <cmath>

#include "model/global.h"
#include "model/objektdaten.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "tools/textumbruch.h"

namespace {

struct Leistenwerte {
    QString schrift;
    float hoehe = 0, winkel = 0;
    std::uint8_t fett = 0, kursiv = 0, unterstrichen = 0;
};

// A number of the bar with "," or "." as decimal separator.
float zahl(QString text) {
    return QLocale::c().toFloat(text.replace(u',', u'.').trimmed());
}

Leistenwerte leistenwerte(const TFenster& w) {
    Leistenwerte l;
    l.schrift = w.FontlistCL->currentText();
    l.hoehe = zahl(w.TexthoeheCL->currentText());
    l.winkel = zahl(w.TextwinkelCL->currentText());
    l.fett = w.FettCL->isChecked() ? 1 : 0;
    l.kursiv = w.KursivCL->isChecked() ? 1 : 0;
    l.unterstrichen = w.underlineCL->isChecked() ? 1 : 0;
    return l;
}

// The text's lines re-wrapped to its width at the current zoom, written
// back; lines beyond the new count keep their old contents.
void neuumbrechen(Tfliestextdaten& d) {
    if (zoomfaktor <= 0.0) return;
    fliestextzeilenanzahl = d.anzahl;
    for (int k = 1; k <= d.anzahl; ++k) {
        fliestextzeilen[k] = d.zeilen[k];
        fliestextformate[k] = d.formate[k];
    }
    fliestextbreite = static_cast<std::int32_t>(std::lround(d.breite / zoomfaktor));
    textumbrechen(static_cast<std::int32_t>(std::lround(d.groesse * 1.38 / zoomfaktor)),
                  d.fontname);
    for (int k = 1; k <= fliestextzeilenanzahl; ++k) {
        d.zeilen[k] = fliestextzeilen[k];
        d.formate[k] = fliestextformate[k];
    }
    d.anzahl = fliestextzeilenanzahl;
}

}  // namespace

void auswahlschriftsetzen() {
    TFenster* w = TFenster::instanz();
    if (objektanzahl < 1 || !w || !w->FontlistCL) return;
    if (sammelaenderung != 1) undosichern();
    const Leistenwerte l = leistenwerte(*w);
    for (std::int32_t s = 1; s <= objektanzahl; ++s) {
        if (markierunglesen(s) != 1) continue;
        if (objekttyplesen(s) == oaText && textsatz(s)) {
            Ttextdaten& t = *textsatz(s);
            t.fett = l.fett;
            t.kursiv = l.kursiv;
            t.unterstrichen = l.unterstrichen;
            t.fontname = l.schrift;
            t.groesse = l.hoehe;
        } else if (objekttyplesen(s) == oaFliestext && fliestextsatz(s)) {
            Tfliestextdaten& d = *fliestextsatz(s);
            if (schriftgeaendert == 1) d.fontname = l.schrift;
            if (hoehegeaendert == 1) d.groesse = l.hoehe;
            if (winkelgeaendert == 1) d.winkel = l.winkel;
            neuumbrechen(d);
        }
    }
}
