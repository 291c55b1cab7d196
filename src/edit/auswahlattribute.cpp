/*
 * Writes current pen, fill, font, sublayer and dimension values into the records of the marked
 * objects. fuerauswahl puts the walk over slots 1 to objektanzahl behind the undo snapshot, so the
 * old values are saved before the first write; farbeoderlinientyp adds the partial redraw on top.
 * kurvenfelder gives arcs, polygons, splines and Béziers, which live in different pools, one
 * common set of pointers, and a negative line type behind them means a filled area. The font
 * setter runs its own walk and re-wraps flowing texts through shared line buffers; the dimension
 * setters leave the snapshot to their caller.
 */
#include "edit/auswahlattribute.h"

#include <QComboBox>
#include <QImage>
#include <QLocale>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "edit/vermassungsdialogwerte.h"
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

// Under this tool a new line type also reaches help lines and help arcs, and a filled curve loses
// the minus sign that marks it as filled.
constexpr std::uint16_t infowerkzeug = 120;
constexpr std::uint16_t palettenwerkzeug = 901;

// The slot must already be known to be of a kind kept in this pool: poolindizes gives only a
// number, and the same number in another pool belongs to another object. Callers still test the
// result for null.
template <class T>
T* satzvon(Objektpool<T>& pool, std::int32_t slot) {
    return pool.satz(poolindizes[slot]);
}

// When a setter takes its undo snapshot.
enum class Sicherung {
    ausserbeisammelaenderung,  // unless the caller took one for a batch
    immer,
    keine,  // the caller (the dimension dialog) took it
};

// Runs f for every selected slot, after the setter's snapshot; an empty
// store takes none and changes nothing.
template <class F>
void fuerauswahl(Sicherung sicherung, F&& f) {
    if (objektanzahl < 1) return;
    // The snapshot has to come before the loop, because f overwrites the records in place and the
    // old values would be gone afterwards.
    if (sicherung == Sicherung::immer ||
        (sicherung == Sicherung::ausserbeisammelaenderung && sammelaenderung != 1))
        undosichern();
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (markierungen[i] == 1) f(i, objektarten[i]);
}

// The colour and line-type setters: their changes, then the partial redraw
// of the selection box, prepared in every case, an empty store included.
template <class F>
void farbeoderlinientyp(F&& f) {
    fuerauswahl(Sicherung::ausserbeisammelaenderung, std::forward<F>(f));
    // Stands outside the walk, so one call covers the whole selection however many objects
    // changed.
    teilneuzeichnenvorbereiten();
}

// The kinds whose line type sits in linienpool. The colour setter lists a shorter set of its own:
// hatch lines and oaLinie15 take a new line type here but no new colour there.
bool linienart(TObjektart a) {
    return a == oaLinie || a == oaWandlinie || a == oaWand || a == oaSchraffurlinie ||
           a == oaLinie15;
}

// A bitmap fill is drawn with its bottom-left pixel's colour as the key
// colour (transparent): every other pixel takes the new colour. A new
// colour equal to the key would make the fill vanish, so the background
// then changes first, as the fill tool chooses it: black under white,
// white under anything else.
void fuellungfaerben(std::int32_t slot, std::int32_t farbe) {
    // Example: a red fill on a white key recoloured to blue keeps its white pixels and gets blue
    // for the rest. Recoloured to white, the key turns black and the rest white, so the shape
    // stays visible.
    QImage bild;
    bitmapbildlesen(slot, bild);
    if (bild.isNull()) return;
    // The loop below compares and copies three bytes per pixel in the order blue, green, red,
    // which holds only in this format.
    bild = bild.convertToFormat(QImage::Format_BGR888);
    const auto bgr = [](platform::COLORREF c) {
        return std::array<uchar, 3>{uchar(platform::blueOf(c)), uchar(platform::greenOf(c)),
                                    uchar(platform::redOf(c))};
    };
    // Only the 24 colour bits count; a set high byte would make the comparison with the key fail.
    const platform::COLORREF neu = static_cast<platform::COLORREF>(farbe) & 0xFFFFFF;
    // The last scan line is the bottom row. Its first pixel is turned into a value here, before
    // the loop overwrites that very pixel.
    const uchar* ecke = bild.constScanLine(bild.height() - 1);
    const platform::COLORREF schluessel = platform::rgb(ecke[2], ecke[1], ecke[0]);
    const std::array<uchar, 3> alt = bgr(schluessel), f = bgr(neu);
    std::array<uchar, 3> grund = alt;
    if (neu == schluessel) grund = bgr(neu == 0xFFFFFF ? 0x000000 : 0xFFFFFF);
    for (int y = 0; y < bild.height(); ++y) {
        // Fetched anew for each row, since QImage pads rows to a multiple of four bytes and z
        // would drift if it simply ran on.
        uchar* z = bild.scanLine(y);
        for (int x = 0; x < bild.width(); ++x, z += 3)
            std::memcpy(z, std::equal(alt.begin(), alt.end(), z) ? grund.data() : f.data(), 3);
    }
    bitmapbildsetzen(slot, bild);
}

}  // namespace

// The pointers lead straight into the pool record, so a write through them changes the object at
// once. All three are set together or all null, so a test of one covers the others.
Kurvenfelder kurvenfelder(std::int32_t slot, TObjektart a) {
    // The third pointer is the record itself, seen as its Flaechenattribute part.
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

void auswahllinientypsetzen() {
    const TLinientyp t = aktlinientyp;
    const bool info = aktwerkzeug == infowerkzeug;
    farbeoderlinientyp([&](std::int32_t i, TObjektart a) {
        if (linienart(a)) {
            TLiniendaten* d = satzvon(linienpool, i);
            // Help lines are passed over here unless the information tool is active.
            if (d && (info || !hilfslinientyp(d->linientyp))) {
                d->linientyp = t;
                slotgeaendert(i);
            }
            return;
        }
        const Kurvenfelder k = kurvenfelder(i, a);
        if (!k.linientyp) return;
        // Besides this exception the sign decides: a stored type above 0 becomes t, while 0 or
        // less becomes -t. With t = 5 a filled area of type -3 gets -5 and stays filled; under the
        // information tool it gets 5 and is an open curve from then on.
        if (a == oaBogen && hilfslinientyp(*k.linientyp) && !info) return;
        *k.linientyp = *k.linientyp > 0 || info ? t : static_cast<TLinientyp>(-t);
    });
}

// Kinds with a colour field of their own are served in the switch and return; the rest fall
// through to the curves, where kinds without curve fields drop out.
void auswahlfarbesetzen() {
    const std::int32_t c = aktfarbe;
    const bool palette = aktwerkzeug == palettenwerkzeug;
    farbeoderlinientyp([&](std::int32_t i, TObjektart a) {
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
        const Kurvenfelder k = kurvenfelder(i, a);
        if (!k.farbe) return;
        // farbe has two meanings: the line colour of an open curve and the fill colour of a filled
        // one. The palette must therefore not write it for a filled area, or picking a line colour
        // would repaint the inside.
        if (palette && *k.linientyp < 0)
            k.flaeche->randfarbe = c;
        else
            *k.farbe = c;
    });
}

void auswahlfuellfarbesetzen(std::int32_t farbe) {
    farbeoderlinientyp([&](std::int32_t i, TObjektart a) {
        if (a == oaFuellung) {
            fuellungfaerben(i, farbe);
            return;
        }
        const Kurvenfelder k = kurvenfelder(i, a);
        // An open curve is left alone, because its farbe is the colour of its line.
        if (k.farbe && *k.linientyp < 0) *k.farbe = farbe;
    });
}

void auswahlfarbentauschen() {
    farbeoderlinientyp([](std::int32_t i, TObjektart a) {
        if (a == oaVerlauf) {
            // Both colours are read before either is written, then handed back in reverse order.
            std::int32_t f1 = 0, f2 = 0;
            verlauffarbenlesen(i, f1, f2);
            verlauffarbensetzen(i, f2, f1);
            return;
        }
        const Kurvenfelder k = kurvenfelder(i, a);
        // Without a border, randfarbe is not swapped in: the fill would otherwise take a colour
        // that the area does not use. The null test also screens out the kinds that have no curve
        // fields.
        if (k.flaeche && k.flaeche->rand == 1) std::swap(*k.farbe, k.flaeche->randfarbe);
    });
}

// ---- The text tool bar's fonts

namespace {

// One reading of the bar, taken before the walk, so that every text in the selection gets the same
// values.
struct Leistenwerte {
    QString schrift;
    float hoehe = 0, winkel = 0;
    std::uint8_t fett = 0, kursiv = 0, unterstrichen = 0;
};

// A number of the bar with "," or "." as decimal separator.
float zahl(QString text) {
    // "2,5" and "2.5" both give 2.5. Text that is no number gives 0, as toFloat reports failure
    // that way when no flag is passed.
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
    // Lengths are divided by the zoom factor to get pixels, so without a positive factor the text
    // keeps its present line breaks.
    if (zoomfaktor <= 0.0) return;
    // textumbrechen works on shared buffers, not on the record: count, lines and formats go in,
    // the wrap changes them, and the result is copied back. Whatever another text left in the
    // buffers is overwritten up to this count. Lines count from 1.
    fliestextzeilenanzahl = d.anzahl;
    for (int k = 1; k <= d.anzahl; ++k) {
        fliestextzeilen[k] = d.zeilen[k];
        fliestextformate[k] = d.formate[k];
    }
    // Width and line height go into the wrap in pixels. At zoom 0.5 a width of 150 becomes 300,
    // and a height of 10 becomes 10 * 1.38 / 0.5 = 27.6, rounded to 28.
    fliestextbreite = static_cast<std::int32_t>(std::lround(d.breite / zoomfaktor));
    textumbrechen(static_cast<std::int32_t>(std::lround(d.groesse * 1.38 / zoomfaktor)),
                  d.fontname);
    // The count is read again after the wrap and may be larger or smaller than the one copied in.
    for (int k = 1; k <= fliestextzeilenanzahl; ++k) {
        d.zeilen[k] = fliestextzeilen[k];
        d.formate[k] = fliestextformate[k];
    }
    d.anzahl = fliestextzeilenanzahl;
}

}  // namespace

void auswahlschriftsetzen() {
    TFenster* w = TFenster::instanz();
    // Without objects, window or font list the function leaves before the snapshot, so no empty
    // undo step arises.
    if (objektanzahl < 1 || !w || !w->FontlistCL) return;
    if (sammelaenderung != 1) undosichern();
    const Leistenwerte l = leistenwerte(*w);
    for (std::int32_t s = 1; s <= objektanzahl; ++s) {
        if (markierunglesen(s) != 1) continue;
        // The record is looked up in the condition, so a slot without one is skipped. Single-line
        // texts take the whole bar except the angle, whatever the change flags say.
        if (objekttyplesen(s) == oaText && textsatz(s)) {
            Ttextdaten& t = *textsatz(s);
            t.fett = l.fett;
            t.kursiv = l.kursiv;
            t.unterstrichen = l.unterstrichen;
            t.fontname = l.schrift;
            t.groesse = l.hoehe;
        } else if (objekttyplesen(s) == oaFliestext && fliestextsatz(s)) {
            Tfliestextdaten& d = *fliestextsatz(s);
            // The three flags are independent. A flowing text whose flags are all 0 keeps font,
            // height and angle but is still wrapped again below.
            if (schriftgeaendert == 1) d.fontname = l.schrift;
            if (hoehegeaendert == 1) d.groesse = l.hoehe;
            if (winkelgeaendert == 1) d.winkel = l.winkel;
            // Has to follow the assignments above, since the wrap measures with the new font and
            // height.
            neuumbrechen(d);
        }
    }
}

// ---- Line spacing, sublayer, dimension settings

void fliestextzeilenabstandsetzen(std::uint8_t abstand) {
    // Always a step of its own, whatever sammelaenderung says.
    fuerauswahl(Sicherung::immer, [=](std::int32_t i, TObjektart a) {
        // The mark alone is not enough: a mixed selection also holds other kinds, whose pool index
        // means nothing in fliestextpool.
        if (a == oaFliestext)
            if (auto* d = satzvon(fliestextpool, i)) d->zeilenabstand = abstand;
    });
}

void auswahlfoliesetzen() {
    // The kind is ignored below: every marked object moves, whatever it is.
    const std::uint8_t folie = aktfolie;
    fuerauswahl(Sicherung::ausserbeisammelaenderung,
                [=](std::int32_t i, TObjektart) { foliesetzen(i, folie); });
}

namespace {

template <class T>
void uebernehmen(bool unentschieden, T& feld, const T& wert) {
    if (!unentschieden) feld = wert;
}

}  // namespace

// Position, decimals and end mark are ruled by the three parameters, the other settings by their
// own undecided flag, so a mixed selection keeps its differences wherever nothing was chosen.
void auswahlvermassungsetzen(bool position, bool nachkommastellen, bool begrenzung) {
    const Vermassungsdialogwerte& w = vermassungsdialogwerte;
    const Vermassungsunentschieden& u = vermassungsunentschieden;
    fuerauswahl(Sicherung::keine, [&](std::int32_t i, TObjektart a) {
        if (a != oaBemassung) return;
        tmessdaten* d = satzvon(vermassungspool, i);
        if (!d) return;
        if (position) {
            d->textposition = w.textposition;
            // The stored text point is reset only together with a chosen text position;
            // masspositionloeschen alone has no effect.
            if (masspositionloeschen == 1) d->x5 = d->y5 = 0.0;
        }
        if (nachkommastellen) d->nachkommastellen = w.nachkommastellen;
        if (begrenzung) d->begrenzungsart = w.begrenzungsart;
        uebernehmen(u.begrenzunggefuellt, d->begrenzunggefuellt, w.begrenzunggefuellt);
        uebernehmen(u.zeichenR, d->zeichenR, w.zeichenR);
        uebernehmen(u.zeichenD, d->zeichenD, w.zeichenD);
        uebernehmen(u.zeichenM, d->zeichenM, w.zeichenM);
        uebernehmen(u.zeichenDurchmesser, d->zeichenDurchmesser, w.zeichenDurchmesser);
        uebernehmen(u.einheitanzeigen, d->einheitanzeigen, w.einheitanzeigen);
        uebernehmen(u.gradzeichen, d->gradzeichen, w.gradzeichen);
        uebernehmen(u.plusminus, d->plusminus, w.plusminus);
        uebernehmen(u.toleranznichthoch, d->toleranznichthoch, w.toleranznichthoch);
        uebernehmen(u.zeichenungefaehr, d->zeichenungefaehr, w.zeichenungefaehr);
        uebernehmen(u.englischdezimal, d->englischdezimal, w.englischdezimal);
        uebernehmen(u.keinenullen, d->keinenullen, w.keinenullen);
        // Below kind 12 the style byte marks an opening height, which a
        // height-mark style must not turn on.
        if (d->art == 12 || d->art == 13) uebernehmen(u.kotendarstellung, d->stilbyte, w.stilbyte);
        uebernehmen(u.masslinienstift, d->masslinienstift, w.masslinienstift);
        uebernehmen(u.masshilfslinienstift, d->masshilfslinienstift, w.masshilfslinienstift);
        uebernehmen(u.begrenzungsstift, d->begrenzungsstift, w.begrenzungsstift);
        uebernehmen(u.fontname, d->fontname, w.fontname);
        uebernehmen(u.masslinienueberstand, d->masslinienueberstand, w.masslinienueberstand);
        uebernehmen(u.begrenzungsgroesse, d->begrenzungsgroesse, w.begrenzungsgroesse);
        uebernehmen(u.masshilfslinienueberstand, d->masshilfslinienueberstand,
                    w.masshilfslinienueberstand);
        uebernehmen(u.masshilfslinienlaenge, d->masshilfslinienlaenge, w.masshilfslinienlaenge);
        uebernehmen(u.texthoehe, d->texthoehe, w.texthoehe);
        uebernehmen(u.toleranztexthoehe, d->toleranztexthoehe, w.toleranztexthoehe);
        // An angle dimension keeps the size of its symbol in point 4.
        if (d->art == 10) uebernehmen(u.winkelsymbol, d->x4, w.winkelsymbol);
        uebernehmen(u.obertoleranz, d->obertoleranz, w.obertoleranz);
        uebernehmen(u.untertoleranz, d->untertoleranz, w.untertoleranz);
        d->textrechts = w.textrechts;
    });
}

void auswahlmasstextsetzen() {
    const Vermassungsdialogwerte& w = vermassungsdialogwerte;
    const Vermassungsunentschieden& u = vermassungsunentschieden;
    fuerauswahl(Sicherung::keine, [&](std::int32_t i, TObjektart a) {
        if (a != oaBemassung) return;
        tmessdaten* d = satzvon(vermassungspool, i);
        if (!d) return;
        // Three outcomes: undecided keeps the old text, a ticked box writes the dialog's text, and
        // an unticked box writes an empty one even if the dialog's field still holds something.
        if (!u.textvor) d->textvor = w.mittextvor == 1 ? w.textvor : QString();
        if (!u.textnach) d->textnach = w.mittextnach == 1 ? w.textnach : QString();
    });
}
