/*
 * Turns the drawing in the object store into the bytes of an MB exchange file and saves them in
 * one go. A header comes first and also decides how layers and sublayers are renumbered; then one
 * pass over the slots filters the objects and writes attribute records ahead of each object's own
 * record. Attributes are written as differences from the last written value, held in global
 * trackers. Dimensions, hatching and ellipses come in through free functions and a line hook that
 * find the output through a global pointer, so a frame object must set these globals before
 * writing starts and put them back afterwards.
 */
#include "exchange/mbaspeichern.h"

#include <QSaveFile>
#include <array>
#include <charconv>
#include <cmath>

#include "exchange/exchangehilfen.h"
#include "exchange/mbaausgabe.h"
#include "exchange/mbavermassung.h"
#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/kurven.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/canvas.h"
#include "platform/cp1252.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "render/flaechen.h"
#include "render/renderzustand.h"
#include "render/schraffur.h"
#include "render/zeichentest.h"
#include "resources/stringtabelle.h"

// ---- Output -----------------------------------------------------------------

double mbarunden(double wert) { return platform::roundEven(wert * 10000.0) / 10000.0; }

void Mbaausgabe::zeile(const QString& text) {
    daten += platform::toCp1252(text);
    daten += "\r\n";
}
// Appends the bytes as they are, without the conversion of the QString overload, so literals
// passed here should be plain ASCII.
void Mbaausgabe::zeile(const char* text) {
    daten += text;
    daten += "\r\n";
}
void Mbaausgabe::ganz(std::int64_t wert) {
    daten += QByteArray::number(static_cast<qlonglong>(wert));
    daten += "\r\n";
}
// Rounds to four decimals first, so 1.23456 goes out as 1.2346. Values that must keep their
// precision, such as scales and pen widths, go through rohzahl instead.
void Mbaausgabe::zahl(double wert) { rohzahl(mbarunden(wert)); }
void Mbaausgabe::rohzahl(double wert) {
    if (wert == 0) wert = 0;  // no "-0"
    const double a = std::fabs(wert);
    // Within this range 15 significant digits need no exponent. NaN and infinity fail both tests
    // and take the general text below, as do very small and very large values.
    if (wert == 0 || (a >= 1e-4 && a < 1e15)) {
        // The general form without an exponent, as "%.15g" gives it here.
        char b[40];
        const auto [p, ec] = std::to_chars(b, b + sizeof b, wert, std::chars_format::general, 15);
        if (ec == std::errc()) {
            // to_chars ignores the locale and writes a point, so the decimal separator chosen for
            // this file is put in by hand.
            for (char* q = b; q < p; ++q)
                if (*q == '.') *q = trenner;
            daten.append(b, p - b);
            daten += "\r\n";
            return;
        }
    }
    daten += allgemeinerzahltext(wert).toLatin1();
    daten += "\r\n";
}

namespace {

// Dereferences without a test: Schreibrahmen must be alive. The record writers that other modules
// can call therefore test mbaausgabe for null first.
Mbaausgabe& aus() { return *mbaausgabe; }

// Forgets the colour, pen and style written last, so that the next object states all three again
// even if they are unchanged.
void trackerzuruecksetzen() {
    mbaletztefarbe = -1;
    mbaletzterstift = 127;
    mbaletzterstil = 127;
}

// Colour stays in force in the file until the next C record, so three objects of one colour in a
// row produce a single record. Pen and style work the same way.
void farbeschreiben(std::int32_t farbe) {
    if (farbe == mbaletztefarbe) return;
    aus().zeile("C");
    aus().ganz(farbe);
    mbaletztefarbe = farbe;
}
void stiftschreiben(std::uint8_t stift) {
    if (stift == mbaletzterstift) return;
    aus().zeile("P");
    aus().ganz(stift);
    mbaletzterstift = stift;
}
// Help lines are written as the platform pen styles they are drawn with.
TLinientyp stilabbilden(TLinientyp t) {
    // The last digit decides: 51 and 61 both give 1, 54 and 64 both give 7. Other values,
    // including the negative types of filled areas, pass unchanged.
    switch (t) {
        case 51: case 61: return 1;
        case 52: case 62: return 2;
        case 53: case 63: return 3;
        case 54: case 64: return 7;
        case 55: case 65: return 9;
        default: return t;
    }
}
// The tracker keeps the type before mapping, so a change from 51 to 61 writes a second S record
// with the same value 1.
void stilschreiben(TLinientyp t) {
    if (t == mbaletzterstil) return;
    aus().zeile("S");
    aus().ganz(stilabbilden(t));
    mbaletzterstil = t;
}

// Names in the all-layers form: no umlauts, no "/".
QString umschreiben(QString n) {
    static const std::array<std::pair<const char16_t*, const char*>, 8> tabelle = {{
        {u"ä", "ae"}, {u"ö", "oe"}, {u"ü", "ue"}, {u"ß", "ss"},
        {u"Ä", "Ae"}, {u"Ö", "Oe"}, {u"Ü", "Ue"}, {u"/", "-"},
    }};
    // No replacement text contains a later search text, so the order of the table does not matter.
    // "Küche/Süd" becomes "Kueche-Sued".
    for (const auto& [von, nach] : tabelle)
        n.replace(QString::fromUtf16(von), QString::fromLatin1(nach));
    return n;
}

// Marks the layers and sublayers that hold at least one object. Slots count from 1; index 0 stays
// unused.
struct Belegung {
    std::array<bool, maxplanteile + 1> planteil{};
    std::array<std::array<bool, maxfolien + 1>, maxplanteile + 1> folie{};
};

// Visibility is not looked at here: a layer whose objects are all hidden still counts as used and
// is listed in the header.
Belegung belegungbilden() {
    Belegung b;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objektlebt(i) || objekttyplesen(i) == oaGruppenende) continue;
        std::uint8_t l = 0, f = 0;
        planteillesen(i, l);
        folielesen(i, f);
        // The numbers are used as array indexes, so values outside the tables are left unmarked.
        if (l >= 1 && l <= maxplanteile) {
            b.planteil[l] = true;
            if (f >= 1 && f <= maxfolien) b.folie[l][f] = true;
        }
    }
    return b;
}

// The hatch lines of the area in punktex/punktey (stored units).
void schraffurschreiben(std::uint16_t anzahl, std::int32_t farbe, const QString& schraffur) {
    // The small image only gives the area drawing a target and is thrown away. The hatch lines
    // reach the file as L records through the mbalinieschreiben hook set by Schreibrahmen.
    QImage bild(4, 4, QImage::Format_RGB32);
    platform::ImageCanvas canvas(bild, platform::TargetKind::Other);
    flaechezeichnen(canvas, anzahl, 0, -101, farbe, schraffur, 0, 0, 0);
    trackerzuruecksetzen();
}

// Writes one file per instance. kopf must run before the first objekt, because the numbers written
// for objects are counted from the occupancy it stores.
class Mbaschreiber {
public:
    explicit Mbaschreiber(Mbaausgabe& a) : a_(a) {}
    void schreiben();

private:
    void kopf();
    void objekt(std::int32_t i);
    void linie(std::int32_t i, TObjektart art, TLinientyp t);
    void bogen(std::int32_t i, TLinientyp t, std::uint8_t stift, std::int32_t farbe);
    void polygon(std::int32_t i, TLinientyp t, std::int32_t farbe);
    void kurve(std::int32_t i, TLinientyp t, std::int32_t farbe);
    void text(std::int32_t i);
    void fliestext(std::int32_t i);

    Mbaausgabe& a_;
    // Filled only when the whole drawing is exported; in a layer or sublayer export it stays all
    // false and is not consulted.
    Belegung b_;
    // Numbers in the last H and E records. Written numbering starts at 1, so 0 means that none has
    // been written yet.
    std::int32_t letzteebene_ = 0, letztefolie_ = 0;
};

// Most values are bare lines without a name, so their order is the format: moving or dropping one
// shifts the meaning of those after it.
void Mbaschreiber::kopf() {
    a_.zeile("MB");
    a_.zeile("V 2.00");
    a_.zeile("Blattformat");
    a_.ganz(blattbreite);
    a_.ganz(blatthoehe);
    a_.zeile("Stifte");
    a_.ganz(24);
    // Widths are stored as integers in ten-thousandths: 2500 is written as 0.25.
    for (int s = 1; s <= 24; ++s) a_.rohzahl(static_cast<double>(stiftbreiten[s]) / 10000.0);
    if (planteilexport == 0 && folienexport == 0) b_ = belegungbilden();
    a_.zeile("Planteile");
    a_.ganz(planteilanzeigemodus);
    auto massstab = [](int l) {
        // A layer scale of 0 means the layer has none of its own and follows the drawing scale.
        return planteilmassstab[l] != 0 ? planteilmassstab[l] : zeichnungsmassstab;
    };
    if (planteilexport == 0 && folienexport == 0) {
        int l = 1;
        for (; l <= maxplanteile; ++l) {
            // The first empty name ends the table, while an unused layer is merely skipped.
            // Skipping closes the gap: with layers 1 and 3 in use, layer 3 becomes the second in
            // the file.
            if (planteilnamen[l].isEmpty()) break;
            if (!b_.planteil[l]) continue;
            a_.zeile(umschreiben(planteilnamen[l]));
            a_.zeile(boolzutext(planteilsichtbar[l]));
            a_.rohzahl(massstab(l));
            a_.ganz(folienanzeigemodus[l]);
            // The active sublayer goes here. Unused sublayers drop out and the rest move up, so
            // the stored number would no longer fit and the first one is named.
            a_.ganz(1);
            int f = 1, geschrieben = 0;
            for (; f <= maxfolien; ++f) {
                if (folienamen[l][f].isEmpty()) break;
                if (!b_.folie[l][f]) continue;
                a_.zeile(umschreiben(folienamen[l][f]));
                a_.zeile(boolzutext(foliesichtbar[l][f]));
                ++geschrieben;
            }
            (void)geschrieben;
            // An empty line ends the sublayer list of this layer; the one after the loop ends the
            // layer list.
            a_.zeile("");
        }
        a_.zeile("");
    } else {
        // An active layer outside the table falls back to layer 1 so that the arrays below are
        // indexed within bounds.
        const int l = aktplanteil >= 1 && aktplanteil <= maxplanteile ? aktplanteil : 1;
        a_.zeile(planteilnamen[l]);
        a_.zeile(boolzutext(planteilsichtbar[l]));
        a_.rohzahl(massstab(l));
        a_.ganz(folienanzeigemodus[l]);
        // A sublayer export lists a single sublayer, which therefore has number 1; a layer export
        // keeps the original numbering.
        a_.ganz(folienexport != 0 ? 1 : aktivefolie[l]);
        for (int f = 1; f <= maxfolien; ++f) {
            if (folienamen[l][f].isEmpty()) continue;
            if (folienexport != 0 && f != aktfolie) continue;
            a_.zeile(folienamen[l][f]);
            a_.zeile(boolzutext(foliesichtbar[l][f]));
        }
        a_.zeile("");
        a_.zeile("");
    }
    a_.ganz(1);
    a_.ganz(1);
    a_.zeile("Bemassung");
    a_.ganz(einheit);
    a_.rohzahl(einheitenfaktor);
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    a_.zeile(boolzutext(v.plusminus));
    a_.zeile(boolzutext(v.toleranznichthoch));
    a_.zeile(boolzutext(v.zeichenungefaehr));
    a_.zahl(zeichnungsmassstab);
    a_.zeile(boolzutext(v.einheitanzeigen));
    a_.zeile(boolzutext(v.englischdezimal));
    a_.zeile(boolzutext(v.zeichenR));
    a_.zeile(boolzutext(v.zeichenD));
    a_.zeile(boolzutext(v.zeichenDurchmesser));
    a_.zeile(boolzutext(v.gradzeichen));
    a_.zeile("***Daten***");
}

void Mbaschreiber::schreiben() {
    trackerzuruecksetzen();
    kopf();
    hookrufen(shellhooks.statusanzeigesetzen, stringtabelle(60083));
    int prozent = -1;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        // The division is reached only with at least one object. Progress is reported when the
        // whole percentage changes: with 200 objects the first gives 0.5, rounded to the even 0,
        // and differs from the starting -1.
        const int p = static_cast<int>(platform::roundEven(100.0 * i / objektanzahl));
        if (p != prozent) {
            prozent = p;
            hookrufen(shellhooks.fortschrittsetzen, p);
        }
        objekt(i);
    }
    a_.zeile("Z");
    hookrufen(shellhooks.statusanzeigesetzen, QString());
    hookrufen(shellhooks.fortschrittausblenden);
}

int fehlertext(TObjektart art) {
    switch (art) {
        case oaLinie: case oaWandlinie: case oaWand: return 63002;
        case oaBogen: return 63003;
        case oaPolygon: return 63004;
        case oaSpline: return 63005;
        case oaBezier: return 63006;
        case oaBemassung: return 63007;
        case oaText: return 63008;
        default: return 63009;
    }
}

// All tests that reject an object by state, layer or type come before the first record, so a
// skipped object leaves no attribute lines behind.
void Mbaschreiber::objekt(std::int32_t i) {
    if (!objektlebt(i)) return;
    const TObjektart art = objekttyplesen(i);
    std::uint8_t l = 0, f = 0;
    if (art != oaGruppenende) {
        folielesen(i, f);
        planteillesen(i, l);
    }
    if (exportmitausgeblendeten == 0) {
        // Needed only as an output argument of the visibility test; the layer used below is l.
        std::uint8_t pl = 0;
        if (!objektzeichenbar(i, platform::TargetKind::Other, pl)) return;
    }
    if (art == oaGruppenende || art == oaGruppenanfang) return;
    if (planteilexport != 0 && l != aktplanteil) return;
    if (folienexport != 0 && (l != aktplanteil || f != aktfolie)) return;
    switch (art) {
        case oaLinie: case oaWandlinie: case oaWand: case oaBogen: case oaPolygon:
        case oaSpline: case oaBezier: case oaBemassung: case oaText: case oaFliestext: break;
        default: return;
    }

    // An exception ends this object only: the message for its type is shown and schreiben goes on
    // with the next slot.
    try {
        std::int32_t farbe = 0;
        anzeigefarbelesen(i, farbe);
        std::uint8_t stift = 0;
        stiftlesen(i, stift);
        TLinientyp t = 0;
        linientyplesen(i, t);
        // Kept globally because the dimension and arc writers further down set the style from it
        // and take no line type of their own.
        mbaobjektlinientyp = t;
        // Help lines and arcs stay out unless asked for, before any record.
        if ((art == oaLinie || art == oaBogen) && t >= 50 && t <= 70 && exportmithilfslinien == 0)
            return;
        farbeschreiben(farbe);
        std::int32_t folie = 0, ebene = 0;
        if (planteilexport == 0 && folienexport == 0) {
            // Counts the used slots up to the object's own, which gives its position in the header
            // list. With layers 1 and 3 in use, an object on layer 3 gets 2. Both sides must skip
            // by the same marks.
            for (int k = 1; k <= l && k <= maxplanteile; ++k) ebene += b_.planteil[k] ? 1 : 0;
            if (l >= 1 && l <= maxplanteile)
                for (int k = 1; k <= f && k <= maxfolien; ++k) folie += b_.folie[l][k] ? 1 : 0;
        } else {
            // The file holds one layer (and in the sublayer export one sublayer).
            ebene = 1;
            folie = folienexport != 0 ? 1 : f;
        }
        if (folie != letztefolie_) {
            a_.zeile("E");
            a_.ganz(folie);
            letztefolie_ = folie;
        }
        if (ebene != letzteebene_) {
            a_.zeile("H");
            a_.ganz(ebene);
            letzteebene_ = ebene;
        }
        stiftschreiben(stift);
        stilschreiben(t);
        switch (art) {
            case oaLinie: case oaWandlinie: case oaWand: linie(i, art, t); break;
            case oaBogen: bogen(i, t, stift, farbe); break;
            case oaPolygon: polygon(i, t, farbe); break;
            case oaSpline: case oaBezier: kurve(i, t, farbe); break;
            case oaBemassung: {
                // The dimension export takes only the slot and pen, so the colour is handed over
                // through this global.
                objektfarbe = farbe;
                mbavermassungexportieren(i, stift);
                break;
            }
            case oaText: text(i); break;
            case oaFliestext: fliestext(i); break;
            default: break;
        }
    } catch (const std::exception&) {
        platform::errorBox(stringtabelle(fehlertext(art)));
    }
}

void Mbaschreiber::linie(std::int32_t i, TObjektart art, TLinientyp t) {
    double x1, y1, x2, y2;
    linienkoordinatenlesen(i, x1, y1, x2, y2);
    // Construction lines of types 60 to 69 are cut to the sheet rectangle, which starts at the
    // offset and is as wide and high as the sheet.
    if (art == oaLinie && t >= 60 && t <= 69)
        geradeclippen(x1, y1, a_.versatzx, a_.versatzy, a_.versatzx + blattbreite,
                      a_.versatzy + blatthoehe, x2, y2);
    a_.zeile(art == oaLinie ? "L" : art == oaWand ? "W" : "O");
    a_.punkt(x1, y1);
    a_.punkt(x2, y2);
}

void Mbaschreiber::bogen(std::int32_t i, TLinientyp t, std::uint8_t stift, std::int32_t farbe) {
    double mx, my, rx, ry;
    float anfang, ende, drehung;
    boglesen(i, mx, my, rx, ry, anfang, ende, drehung);
    // Only an unrotated arc with equal radii fits this short path; everything else is handed on
    // and may become a chain of points.
    if (drehung == 0 && rx == ry) {
        a_.zeile("B");
        a_.punkt(mx, my);
        a_.zahl(rx);
        a_.zahl(ry);
        a_.zahl(anfang);
        a_.zahl(ende);
        a_.zahl(drehung);
        return;
    }
    QString schraffur;
    if (t < 0) schraffurlesen(i, schraffur);
    mbabogenschreiben(stift, t < 0, mx, my, rx, ry, anfang, ende, drehung, schraffur, farbe,
                      t >= 0);
}

void Mbaschreiber::polygon(std::int32_t i, TLinientyp t, std::int32_t farbe) {
    std::uint16_t n = 0;
    // Besides the count, this leaves the corner points in punktex and punktey, where both the F
    // record and the hatching take them from.
    polygonlesen(i, n);
    QString schraffur;
    std::uint8_t rand = 0;
    std::int32_t randfarbe = 0;
    if (t < 0) schraffurlesen(i, schraffur);
    randlesen(i, rand);
    randfarbelesen(i, randfarbe);
    const bool schraffiert = t < 0 && !schraffur.isEmpty();
    if (rand != 0) farbeschreiben(randfarbe);
    // A hatched area without a border gets no F record, only its hatch lines. With a border it
    // gets both, and an area without a pattern gets F alone.
    if (!(schraffiert && rand == 0)) {
        a_.zeile("F");
        a_.ganz(n);
        for (int k = 0; k < n; ++k) a_.punkt(punktex[k], punktey[k]);
    }
    if (schraffiert && exportmitschraffuren != 0) schraffurschreiben(n, farbe, schraffur);
}

void Mbaschreiber::kurve(std::int32_t i, TLinientyp t, std::int32_t farbe) {
    QString schraffur;
    std::uint8_t rand = 0;
    std::int32_t randfarbe = 0;
    if (t < 0) {
        schraffurlesen(i, schraffur);
        randlesen(i, rand);
        randanzeigefarbelesen(i, randfarbe);
    }
    // A curve that cannot be computed writes no F record.
    if (!slotkurveberechnen(i, 1.0, 0.0, 0.0, t)) return;
    if (rand != 0) farbeschreiben(randfarbe);
    // Curve points count from 1 but are copied to buffers counting from 0, so the cap keeps both
    // within their size.
    const std::int32_t n = std::clamp<std::int32_t>(kurvenpunktanzahl, 0, punktpuffergroesse - 1);
    a_.zeile("F");
    a_.ganz(n);
    for (int k = 1; k <= n; ++k) a_.punkt(kurvenpunktex[k], kurvenpunktey[k]);
    if (t < 0 && !schraffur.isEmpty() && exportmitschraffuren != 0) {
        for (int k = 1; k <= n; ++k) {
            punktex[k - 1] = kurvenpunktex[k];
            punktey[k - 1] = kurvenpunktey[k];
        }
        schraffurschreiben(static_cast<std::uint16_t>(n), farbe, schraffur);
    }
}

void Mbaschreiber::text(std::int32_t i) {
    double x, y;
    QString t, font;
    float groesse, zweit, winkel;
    std::uint8_t s[6];
    textlesen(i, x, y, t);
    textformatlesen(i, font, groesse, zweit, winkel, s[0], s[1], s[2], s[3], s[4], s[5]);
    a_.zeile("T");
    a_.punkt(x, y);
    a_.zahl(groesse);
    a_.zahl(zweit);
    a_.zahl(winkel);
    for (std::uint8_t b : s) a_.zeile(boolzutext(b));
    a_.zeile(t);
    a_.zeile(font);
}

// A line that could be taken for a group record, or that holds CRs, is
// written so that the file stays one value per line.
void fliestextzeileschreiben(Mbaausgabe& a, QString t, QString f) {
    if (t.endsWith(QLatin1Char('\r'))) {
        t.chop(1);
        f.chop(1);
    }
    // Each character of f formats the character of t at the same place, so both lose the same
    // position: "A", CR, "B" with format "012" becomes "AB" with "02".
    for (qsizetype k; (k = t.indexOf(QLatin1Char('\r'))) >= 0;) {
        t.remove(k, 1);
        if (k < f.size()) f.remove(k, 1);
    }
    t.remove(QLatin1Char('\n'));
    if (t == QLatin1String("G")) {
        t = QStringLiteral("G ");
        f += QLatin1Char('0');
    }
    a.zeile(t);
    a.zeile(f);
}

void Mbaschreiber::fliestext(std::int32_t i) {
    double x, y;
    std::uint8_t n = 0;
    fliestextlesen(i, x, y, n);
    // A text block consisting of a single empty line is left out entirely.
    if (n <= 1 && fliestextzeilen[1].isEmpty()) return;
    QString font;
    float h, breite, winkel;
    std::uint8_t ausrichtung, s1, s2, s3, abstand;
    fliestextformatlesen(i, font, h, breite, winkel, ausrichtung, s1, s2, s3, abstand);
    // Moves the reference point according to the angle. At 0 degrees nothing changes; at 90
    // degrees x grows by h and y shrinks by about 1.207 h. mbamasstextschreiben applies the same
    // shift.
    const double sa = sinusgrad(winkel / 2);
    x += h * sinusgrad(winkel);
    y -= h * sa * (1 + sa);
    a_.zeile("D");
    a_.punkt(x, y);
    a_.zahl(h);
    a_.zahl(breite);
    a_.zahl(winkel);
    a_.zeile(font);
    a_.ganz(ausrichtung);
    a_.ganz(n);
    for (int k = 1; k <= n; ++k) fliestextzeileschreiben(a_, fliestextzeilen[k], fliestextformate[k]);
}

// Restores what the writer switched on every exit.
struct Schreibrahmen {
    // These initialisers run before the constructor body and so catch the values from before the
    // switch. The scale is saved too, so a change made to it during writing does not outlast the
    // save.
    std::uint8_t altexport = exportaktiv;
    double altmassstab = zeichnungsmassstab;
    Schraffurexportlinie althook = mbalinieschreiben;
    Mbaausgabe* altausgabe = mbaausgabe;
    Schreibrahmen(Mbaausgabe& a) {
        dateiwirdgeschrieben = 1;
        exportaktiv = 1;
        mbaausgabe = &a;
        // The hook is a lambda without captures and so finds the output through aus().
        mbalinieschreiben = [](std::uint8_t stift, std::uint8_t typ, double x1, double y1,
                               double x2, double y2, std::int32_t farbe) {
            stiftschreiben(stift);
            // The type arrives unsigned; the cast brings negative types back, for example 254 to
            // -2.
            stilschreiben(static_cast<std::int8_t>(typ));
            farbeschreiben(farbe);
            Mbaausgabe& o = aus();
            o.zeile("L");
            // Hatch lines subtract the sheet offset here and keep full precision instead of being
            // rounded to four decimals.
            o.rohzahl(x1 - o.versatzx);
            o.rohzahl(y1 - o.versatzy);
            o.rohzahl(x2 - o.versatzx);
            o.rohzahl(y2 - o.versatzy);
        };
    }
    ~Schreibrahmen() {
        dateiwirdgeschrieben = 0;
        exportaktiv = altexport;
        zeichnungsmassstab = altmassstab;
        mbalinieschreiben = althook;
        mbaausgabe = altausgabe;
    }
};

}  // namespace

QByteArray mbaspeicherndaten() {
    Mbaausgabe a;
    // The top left corner of the sheet becomes the origin of the file.
    a.versatzx = blattlinks;
    a.versatzy = blattoben;
    a.trenner = dezimaltrenner() == QLatin1String(",") ? ',' : '.';
    // Allows 64 bytes per object and at least 1 MiB, to avoid repeated growth: 100000 objects
    // reserve 6.4 million bytes.
    a.daten.reserve(std::max<qsizetype>(1 << 20, qsizetype(objektanzahl) * 64));
    // Declared after the output, so it is destroyed first and the global pointer is put back
    // before the output goes away.
    Schreibrahmen rahmen(a);
    Mbaschreiber(a).schreiben();
    return a.daten;
}

bool mbaspeichern(const QString& dateiname) {
    const QByteArray daten = mbaspeicherndaten();
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile f(dateiname);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(daten) != daten.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// ---- Record writers -----------------------------------------------------------

void mbamasslinieschreiben(std::uint8_t stift, double x1, double y1, double x2, double y2) {
    // Outside a save there is no output, and the call does nothing.
    if (mbaausgabe == nullptr) return;
    stiftschreiben(stift);
    stilschreiben(mbaobjektlinientyp);
    Mbaausgabe& a = aus();
    a.zeile("L");
    a.punkt(x1, y1);
    a.punkt(x2, y2);
}

void mbamasstextschreiben(const QString& text, const QString& fontname, double x, double y,
                          double hoehe, double winkel) {
    if (mbaausgabe == nullptr) return;
    const double sa = std::sin(winkel / 2 * M_PI / 180);
    x += hoehe * std::sin(winkel * M_PI / 180);
    y -= hoehe * sa * (1 + sa);
    Mbaausgabe& a = aus();
    a.zeile("D");
    a.punkt(x, y);
    a.zahl(hoehe);
    // The size value of a dimension text is its measured width.
    a.zahl(textgroessemessen(fontname, text, hoehe));
    a.zahl(winkel);
    a.zeile(fontname);
    a.ganz(textausrichtung);
    a.ganz(1);
    QString t = text;
    // One format character per text character, all "0". Since they are equal, shortening from the
    // end below keeps text and format in step.
    QString f(t.size(), QLatin1Char('0'));
    if (t.contains(QLatin1Char('\r'))) {
        t.chop(1);
        f.chop(1);
    }
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    f.truncate(t.size());
    // A line holding only "G" would read as a group record, so a space and its format character
    // are added.
    if (t == QLatin1String("G")) {
        t = QStringLiteral("G ");
        f = QStringLiteral("00");
    }
    a.zeile(t);
    a.zeile(f);
}

void mbabogenschreiben(std::uint8_t stift, bool gefuellt, double cx, double cy, double rx,
                       double ry, float anfang, float ende, float drehung,
                       const QString& schraffurname, std::int32_t farbe, bool umriss) {
    if (mbaausgabe == nullptr) return;
    Mbaausgabe& a = aus();
    stiftschreiben(stift);
    stilschreiben(mbaobjektlinientyp);
    // A full circle without a pattern keeps its exact form as a B record; other shapes are broken
    // into straight pieces.
    if (anfang == 0 && ende == 360 && rx == ry && schraffurname.isEmpty()) {
        a.zeile("B");
        a.punkt(cx, cy);
        a.zahl(rx);
        a.zahl(ry);
        a.zahl(anfang);
        a.zahl(ende);
        a.zahl(drehung);
        return;
    }
    const double spanne = static_cast<double>(ende) - anfang;
    // The divisor grows with the span so that a step stays at or below 10 degrees up to a full
    // turn: 60 degrees gives about 6.7, 90 gives 5, 360 gives 10.
    const double delta = spanne < 90 ? spanne / 9 : spanne < 180 ? spanne / 18
                         : spanne < 270                          ? spanne / 27
                                                                 : spanne / 36;
    const double r = drehung * M_PI / 180;
    const double cr = std::cos(r), sr = std::sin(r);
    std::vector<std::pair<double, double>> p;
    auto punkt = [&](double phi) {
        const double w = phi * M_PI / 180, c = std::cos(w), s = std::sin(w);
        // The point is taken on the unrotated ellipse and then turned by drehung. The y terms are
        // subtracted because y grows downwards on the sheet.
        p.emplace_back(cx + rx * c * cr - ry * s * sr, cy - ry * s * cr - rx * c * sr);
    };
    const bool voll = spanne == 360;
    // A filled sector starts at its centre and returns there below; a full ellipse has no centre
    // point and repeats its first point instead.
    if (gefuellt && !voll) p.emplace_back(cx, cy);
    if (delta > 0 && std::isfinite(delta)) {
        double phi = anfang;
        punkt(phi);
        // Stops one step short, and the exact end is added after the loop: 0 to 90 degrees gives
        // 0, 5 up to 85, then 90, 19 points in all. The limit leaves room for the end point and
        // the closing point.
        while (phi < ende - delta && p.size() < std::size_t(punktpuffergroesse - 3)) {
            phi += delta;
            punkt(phi);
        }
    }
    punkt(ende);
    if (umriss || !schraffurname.isEmpty()) {
        if (gefuellt) p.push_back(voll ? p.front() : std::pair<double, double>(cx, cy));
        if (umriss) farbeschreiben(farbe);
        a.zeile("F");
        a.ganz(static_cast<std::int64_t>(p.size()));
        for (const auto& [x, y] : p) a.punkt(x, y);
    }
    if (!schraffurname.isEmpty() && exportmitschraffuren != 0) {
        const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(p.size(), punktpuffergroesse));
        // The hatching reads its outline from the shared point buffers, so the points are copied
        // there first, no more than the buffers hold.
        for (std::size_t k = 0; k < n; ++k) {
            punktex[k] = p[k].first;
            punktey[k] = p[k].second;
        }
        schraffurschreiben(n, farbe, schraffurname);
    }
    trackerzuruecksetzen();
}
