/*
 * Measures areas from clicked corners and sums the values of clicked dimensions. For an area the
 * corners gather in punktex/punktey, the cancel turns them into flaechentext and umfangtext, and
 * the next click places these as one flowing text. The sum has no variable of its own: each click
 * parses the text of Masanzeige, adds or subtracts and writes it back. Both tools steer the shared
 * klickschritt flags, and vermassungsvorgaben.masstext serves as scratch space for measuring text,
 * so it is cleared afterwards.
 */
#include "dimensions/flaechenmessen.h"

#include <QLineEdit>

#include "dimensions/masstexte.h"
#include "dimensions/messfunktionen.h"
#include "dimensions/messvorschau.h"
#include "dimensions/messwerte.h"
#include "files/einstellungsgruppen.h"
#include "interaction/werkzeuge.h"
#include "model/anklicken.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/rounding.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "tools/familienhilfen.h"

namespace {

constexpr double eins = 10000.0;

// Two decimals always shown: "6" becomes "6,00", "4,5" "4,50".
QString zweistellig(double wert) {
    // Only a missing or a single decimal is filled up; a text with two or more decimals passes
    // unchanged.
    QString t = allgemeinerzahltext(wert);
    const int k = t.indexOf(dezimaltrenner());
    if (k < 0) return t + dezimaltrenner() + QStringLiteral("00");
    if (t.size() - k - 1 == 1) t += u'0';
    return t;
}

// A value (x 10000) with the decimals of new dimensions; the architectural
// form in square metres (hoch 2) or metres (hoch 1).
QString messwerttext(double wert, int hoch) {
    // Decimals of 4 select the architectural form; nachkommarunden leaves the value alone for
    // them, so the rounding to two decimals comes only after the conversion to metres.
    const std::uint8_t nk = vermassungsvorgaben.nachkommastellen;
    std::int64_t a = nachkommarunden(platform::round64(wert * eins), nk);
    const QString potenz = hoch == 2 ? QStringLiteral("²") : QString();
    if (nk != 4) return allgemeinerzahltext(double(a) / eins) + u' ' + einheitenname + potenz;
    // A factor of 0.001 needs no conversion, and 0 would divide by zero. With a factor of 1 a
    // length of 2500 is 25000000 in fixed point, times 0.001 gives 25000, shown as "2,50 m"; an
    // area divides by the squared factor and takes 0.000001.
    if (einheitenfaktor != 0.001 && einheitenfaktor != 0.0) {
        const double f = hoch == 2 ? einheitenfaktor * einheitenfaktor : einheitenfaktor;
        a = platform::round64(double(a) / f * (hoch == 2 ? 0.000001 : 0.001));
    }
    a = nachkommarunden(a, 2);
    return zweistellig(double(a) / eins) + QStringLiteral(" m") + potenz;
}

// Looked up by object name on each call, so no pointer can outlive the window; the result is null
// without a window or field, and callers must test it.
QLineEdit* anzeige() {
    TFenster* f = familie::fenster();
    return f ? f->findChild<QLineEdit*>(QStringLiteral("Masanzeige")) : nullptr;
}

void summesetzen(const QString& t) {
    if (QLineEdit* e = anzeige()) e->setText(t);
}

void zeichnen(std::int32_t s) {
    if (TFenster* f = familie::fenster()) f->objektzeichnen(s, 0);
}

// The pick of "Maße addieren": the hit slot and, for a dimension with a
// value, that value.
std::int32_t masspicken(std::int32_t x, std::int32_t y, double& wert, bool& mitwert) {
    std::int32_t s = 0;
    objektanklicken(x, y, s);
    // wert is meaningful only when mitwert is true; a hit on another kind of object still returns
    // its slot.
    mitwert = false;
    if (s > 0 && objekttyplesen(s) == oaBemassung) {
        std::uint8_t ok = 0;
        masswertlesen(s, wert, ok);
        mitwert = ok == 1;
    }
    return s;
}

}  // namespace

QString flaechenwerttext(double flaeche) {
    return messwerttext(flaeche, 2);
}

QString umfangwerttext(double umfang) {
    return messwerttext(umfang, 1);
}

// ---- "Flächen messen" ----------------------------------------------------------

void flaechenmessenschritt1(double px, double py) {
    // Starts a new polygon by setting the count to 1, which drops the corners of the one before.
    punktanzahl = 1;
    punktex[0] = px;
    punktey[0] = py;
}

void flaechenmessenschritt2() {
    // The corner just clicked becomes the start of the next edge.
    messpunkt1x = messpunkt2x;
    messpunkt1y = messpunkt2y;
    // One place stays free for the closing corner.
    if (punktanzahl + 1 < int(punktex.size())) {
        // Pixels lose origin and zoom here: with origin 100 and zoom 2, pixel 300 is kept as (300
        // - 100) / 2 = 100.
        punktex[punktanzahl] = (messpunkt2x - ursprungx) / zoomfaktor;
        punktey[punktanzahl] = (messpunkt2y - ursprungy) / zoomfaktor;
        ++punktanzahl;
    }
    familie::xormodus();
    klickschritt1 = 0;
    klickschritt2 = 1;
}

void flaechenmessenabschluss() {
    messenvorschau2loeschen();
    vorschaux = vorschauy = -1.0;
    for (int i = 0; i < punktanzahl; ++i) {
        punktex[i] *= zoomfaktor;
        punktey[i] *= zoomfaktor;
    }
    // A reference, since masstextausmessen measures this very string; it is cleared once both
    // texts are kept in flaechentext and umfangtext.
    QString& t = vermassungsvorgaben.masstext;
    t = flaechentext = flaechenwerttext(polygonflaeche(0, punktanzahl));
    masstextausmessen(0);
    t = umfangtext = umfangwerttext(polygonumfang(0, punktanzahl));
    masstextausmessen(0);
    t.clear();
    klickschritt1 = klickschritt2 = klickschritt3 = klickschritt4 = 0;
    // Step 5 is now pending, so the next click places the text.
    klickschritt5 = 1;
}

void flaechenmessenschritt5(double tx, double ty) {
    // Must come before undostufesetzen below, so that the new object is filed under the step begun
    // here.
    undoschrittbeginnen();
    QString& t = vermassungsvorgaben.masstext;
    std::uint8_t n = 1;
    if (umfangangeben == 1) {
        fliestextzeilen[1] = QStringLiteral("F: ") + flaechentext;
        fliestextzeilen[2] = QStringLiteral("U: ") + umfangtext;
        fliestextformate[1] = fliestextformate[2] = QStringLiteral("0");
        // The line with more characters sets the width of the text box, and the added digit gives
        // it some room.
        t = (fliestextzeilen[1].size() > fliestextzeilen[2].size() ? fliestextzeilen[1]
                                                                   : fliestextzeilen[2]) +
            u'1';
        n = 2;
    } else {
        fliestextzeilen[1] = flaechentext;
        fliestextformate[1] = QStringLiteral("0");
        t = flaechentext + u'1';
    }
    masstextausmessen(0);
    t.clear();
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    fliestextanfuegen(v.fontname, n, tx, ty, float(masstextpixelbreite * zoomfaktor), v.texthoehe,
                      0.0f, 4, bemassungsfarbe1, 0, 0, 0, 0, 100);
    // The object just appended is the last one, so the count is its slot.
    const std::int32_t s = objektanzahl;
    undostufesetzen(s, aktundostufe);
    undotauschstufesetzen(s, 0);
    zeichnen(s);
}

// ---- "Maße addieren" --------------------------------------------------------------

QString masssumme() {
    const QLineEdit* e = anzeige();
    return e ? e->text() : QString();
}

void masssummenull() {
    // Runs on every mouse move of step 1, so the field is written only when its text differs.
    if (masssumme() != u"0") summesetzen(QStringLiteral("0"));
}

void masssummeschritt1(std::int32_t x, std::int32_t y) {
    // Marks tell which dimensions are in the sum, so a new sum starts with none.
    auswahlaufheben();
    if (TFenster* f = familie::fenster()) f->rahmenloeschen();
    double wert = 0.0;
    bool mitwert = false;
    const std::int32_t s = masspicken(x, y, wert, mitwert);
    if (s > 0 && mitwert) {
        summesetzen(allgemeinerzahltext(wert));
        markierungsetzen(s, 1);
        zeichnen(s);
        return;  // step 2 is pending
    }
    // No value was hit: the step 2 set by messenmausdown1 is taken back and the next click starts
    // afresh.
    messenschritt1();
    if (s > 0) {
        markierungsetzen(s, 0);
        zeichnen(s);
    }
}

void masssummeschritt2(std::int32_t x, std::int32_t y) {
    double wert = 0.0;
    bool mitwert = false;
    const std::int32_t s = masspicken(x, y, wert, mitwert);
    klickschritt1 = 0;
    klickschritt2 = 1;
    if (s <= 0) return;
    if (objekttyplesen(s) == oaBemassung && !mitwert) {
        // A dimension without a value stays as it was.
        markierungsetzen(s, markierunglesen(s) == 1 ? 0 : 1);
    } else if (mitwert) {
        double summe = 0.0;
        try {
            summe = textzuzahl(masssumme());
        } catch (const Konvertierungsfehler&) {
            // A total that is no number counts as 0.
            summe = 0.0;
        }
        // The mark is read after the pick. With a total of 5 and a value of 2.5, a marked
        // dimension gives 7.5, an unmarked one 2.5.
        if (markierunglesen(s) == 1) {
            summesetzen(allgemeinerzahltext(summe + wert));
        } else {
            summesetzen(allgemeinerzahltext(summe - wert));
            markierungsetzen(s, 0);
        }
    }
    zeichnen(s);
}

void masssummeabbruch() {
    // Takes the marks away but leaves the total readable; the next move of step 1 resets it
    // through masssummenull.
    auswahlaufheben();
    if (TFenster* f = familie::fenster()) f->Figurzeichnen();
}
