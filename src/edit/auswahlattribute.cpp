#include "edit/auswahlattribute.h"

#include <QComboBox>
#include <QImage>
#include <QLocale>
#include <QToolButton>
#include <cmath>

#include "model/attribute.h"
#include "model/global.h"
#include "model/objektdaten.h"
#include "model/raumindex.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "shell/fenster.h"
#include "tools/textumbruch.h"

namespace {

constexpr std::uint16_t infowerkzeug = 120;
constexpr std::uint16_t palettenwerkzeug = 901;

template <class T>
T* satzvon(Objektpool<T>& pool, std::int32_t slot) {
    return pool.satz(poolindizes[slot]);
}

// Runs f for every selected slot, after the snapshot the setters share;
// the partial redraw is prepared in every case, an empty store included.
template <class F>
void fuerauswahl(F&& f) {
    if (objektanzahl >= 1) {
        if (sammelaenderung != 1) undosichern();
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (markierungen[i] == 1) f(i, objektarten[i]);
    }
    teilneuzeichnenvorbereiten();
}

bool linienart(TObjektart a) {
    return a == oaLinie || a == oaWandlinie || a == oaWand || a == oaSchraffurlinie ||
           a == oaLinie15;
}

// The fields of the curve kinds 2..5 that the setters touch.
struct Kurvenfelder {
    TLinientyp* linientyp = nullptr;
    std::int32_t* farbe = nullptr;
    Flaechenattribute* flaeche = nullptr;
};

Kurvenfelder kurve(std::int32_t slot, TObjektart a) {
    const auto felder = [](auto* d) {
        return d ? Kurvenfelder{&d->linientyp, &d->farbe, d} : Kurvenfelder{};
    };
    switch (a) {
        case oaBogen:
            return felder(satzvon(bogenpool, slot));
        case oaPolygon:
        case oaSpline:
            return felder(satzvon(polygonpool, slot));
        case oaBezier:
            return felder(satzvon(bezierpool, slot));
        default:
            return {};
    }
}

// Non-white pixels of a bitmap fill take the colour.
void fuellungfaerben(std::int32_t slot, std::int32_t farbe) {
    QImage bild;
    bitmapbildlesen(slot, bild);
    if (bild.isNull()) return;
    bild = bild.convertToFormat(QImage::Format_BGR888);
    const QColor neu = platform::toQColor(static_cast<platform::COLORREF>(farbe));
    const uchar r = static_cast<uchar>(neu.red()), g = static_cast<uchar>(neu.green()),
                b = static_cast<uchar>(neu.blue());
    for (int y = 0; y < bild.height(); ++y) {
        uchar* z = bild.scanLine(y);
        for (int x = 0; x < bild.width(); ++x, z += 3)
            if (!(z[0] == 255 && z[1] == 255 && z[2] == 255)) z[0] = b, z[1] = g, z[2] = r;
    }
    bitmapbildsetzen(slot, bild);
}

}  // namespace

void auswahllinientypsetzen() {
    const TLinientyp t = aktlinientyp;
    const bool info = aktwerkzeug == infowerkzeug;
    fuerauswahl([&](std::int32_t i, TObjektart a) {
        if (linienart(a)) {
            TLiniendaten* d = satzvon(linienpool, i);
            if (d && (info || !hilfslinientyp(d->linientyp))) {
                d->linientyp = t;
                slotgeaendert(i);
            }
            return;
        }
        const Kurvenfelder k = kurve(i, a);
        if (!k.linientyp) return;
        if (a == oaBogen && hilfslinientyp(*k.linientyp) && !info) return;
        *k.linientyp = *k.linientyp > 0 || info ? t : static_cast<TLinientyp>(-t);
    });
}

void auswahlfarbesetzen() {
    const std::int32_t c = aktfarbe;
    const bool palette = aktwerkzeug == palettenwerkzeug;
    fuerauswahl([&](std::int32_t i, TObjektart a) {
        switch (a) {
            case oaLinie:
            case oaWandlinie:
            case oaWand:
                if (auto* d = satzvon(linienpool, i)) d->farbe = c;
                return;
            case oaText:
                if (auto* d = satzvon(textpool, i)) d->farbe = c;
                return;
            case oaFliestext:
                if (auto* d = satzvon(fliestextpool, i)) d->farbe1 = c;
                return;
            case oaBemassung:
                if (auto* d = satzvon(vermassungspool, i)) d->farbe = c;
                return;
            default:
                break;
        }
        const Kurvenfelder k = kurve(i, a);
        if (!k.farbe) return;
        if (palette && *k.linientyp < 0)
            k.flaeche->randfarbe = c;
        else
            *k.farbe = c;
    });
}

void auswahlfuellfarbesetzen(std::int32_t farbe) {
    fuerauswahl([&](std::int32_t i, TObjektart a) {
        if (a == oaFuellung) {
            fuellungfaerben(i, farbe);
            return;
        }
        const Kurvenfelder k = kurve(i, a);
        if (k.farbe && *k.linientyp < 0) *k.farbe = farbe;
    });
}

void auswahlfarbentauschen() {
    fuerauswahl([](std::int32_t i, TObjektart a) {
        if (a == oaVerlauf) {
            std::int32_t f1 = 0, f2 = 0;
            verlauffarbenlesen(i, f1, f2);
            verlauffarbensetzen(i, f2, f1);
            return;
        }
        const Kurvenfelder k = kurve(i, a);
        if (k.flaeche && k.flaeche->rand == 1) std::swap(*k.farbe, k.flaeche->randfarbe);
    });
}

// ---- The text tool bar's fonts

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
