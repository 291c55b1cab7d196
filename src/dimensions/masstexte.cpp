/*
 * Turns measured geometry into the text of a dimension and reads the value of an existing one
 * back. Lengths and angles pass through fixed-point integers (x 10000), which nachkommarunden cuts
 * to the wanted decimals before the text is made. The composers take their switches from
 * vermassungsvorgaben and leave angles and radius in the shared measuring variables as a side
 * effect. masstextausmessen measures whatever vermassungsvorgaben.masstext holds, so the text must
 * be composed first.
 */
#include "dimensions/masstexte.h"

#include <cmath>

#include "dimensions/messwerte.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/massgeometrie.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/canvas.h"
#include "platform/rounding.h"

namespace {

constexpr double eins = 10000.0;

// The number text of a fixed-point length: decimals for metric units and
// decimal imperial ones, else whole units with a fraction.
QString laengenzahl(std::int64_t l) {
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    if (einheit < 5 || v.englischdezimal == 1)
        return allgemeinerzahltext(double(nachkommarunden(l, v.nachkommastellen)) / eins);
    return zollbruchtext(l, v.nachkommastellen, einheit);
}

}  // namespace

std::int64_t nachkommarunden(std::int64_t wert, std::uint8_t nachkommastellen) {
    // Also guards the table below, which has entries for 0 to 3 only.
    if (nachkommastellen > 3) return wert;
    static constexpr std::int64_t schritt[] = {10000, 1000, 100, 10};
    const std::int64_t s = schritt[nachkommastellen];
    // 12.3456 is 123456; with 2 decimals the step is 100, so 1234.56 rounds to 1235 and gives
    // 123500, that is 12.35.
    return platform::round64(double(wert) / double(s)) * s;
}

void laengenmasstext(std::uint8_t art, QString& text, double x1, double y1, double x2, double y2) {
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    const double l = std::hypot(x1 - x2, y1 - y2) * einheitenfaktor * zeichnungsmassstab * eins;
    text = laengenzahl(platform::round64(l));
    // Each sign goes in front of those before it, so the later tests stand further left: an
    // approximate radius with M and R reads "~MR" and then the number.
    if ((art == 6 || art == 8) && v.zeichenR == 1) text.prepend(u'R');
    if ((art == 5 || art == 9) && v.zeichenD == 1) text.prepend(u'D');
    if ((art == 5 || art == 9) && v.zeichenDurchmesser == 1) text.prepend(QChar(0x00D8));
    if (v.zeichenM == 1) text.prepend(u'M');
    if (v.zeichenungefaehr != 0) text.prepend(u'~');
    if (v.einheitanzeigen == 1) text += u' ' + einheitenname;
}

void winkelmasstext(std::uint8_t, QString& text, double vx, double vy, double ax, double ay,
                    double bx, double by, double, double) {
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    linienwinkel(messwinkel1, vx, vy, ax, ay);
    linienwinkel(messwinkel2, vx, vy, bx, by);
    // The angle runs from the first leg to the second and must not be negative: 350 and 20 become
    // 350 and 380, which gives 30. messwinkel3, the bisector, is then 365 and may thus exceed 360.
    if (messwinkel2 < messwinkel1) messwinkel2 += 360.0f;
    const std::int64_t a = platform::round64((double(messwinkel2) - double(messwinkel1)) * eins);
    messwinkel3 = (messwinkel1 + messwinkel2) / 2.0f;
    text = allgemeinerzahltext(double(nachkommarunden(a, v.nachkommastellen)) / eins);
    if (v.gradzeichen == 1) text += QChar(0x00BA);
    if (v.zeichenungefaehr != 0) text.prepend(u'~');
}

void bogenlaengenmasstext(std::uint8_t, QString& text, double ax1, double ay1, double ax2,
                          double ay2, double bx1, double by1, double bx2, double by2) {
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    double cx = 0.0, cy = 0.0;
    // The centre is where the two radial lines meet; its distance to the first point is the
    // radius.
    geradenschnittpunkt(cx, cy, ax1, ay1, ax2, ay2, bx1, by1, bx2, by2);
    float a1 = 0.0f, a2 = 0.0f;
    linienwinkel(a1, cx, cy, ax1, ay1);
    linienwinkel(a2, cx, cy, bx1, by1);
    if (a2 < a1) a2 += 360.0f;
    vorschaulaenge = std::hypot(cx - ax1, cy - ay1);
    // The arc takes its share of the rounded circumference: radius 10 gives 628319, and 90 degrees
    // of it 157079.75, so 15.71 at factor and scale 1 with two decimals.
    const double u = std::nearbyint(2.0 * M_PI * vorschaulaenge * eins);
    const double s = (double(a2) - double(a1)) * (u / 360.0) * einheitenfaktor * zeichnungsmassstab;
    text = laengenzahl(platform::round64(s));
    if (v.einheitanzeigen == 1) text += einheitenname;
    if (v.zeichenungefaehr != 0) text.prepend(u'~');
}

void masstextausmessen(std::uint8_t) {
    platform::Font f;
    f.face = vermassungsvorgaben.fontname;
    // A zoom that is not positive counts as 1, which keeps the division below defined.
    const double z = zoomfaktor > 0.0 ? zoomfaktor : 1.0;
    f.height = static_cast<std::int16_t>(
        platform::round32(double(vermassungsvorgaben.texthoehe) * 1.57 / z));
    const QSize s = platform::fontTextExtent(f, vermassungsvorgaben.masstext);
    masstextpixelbreite = s.width();
    masstextpixelhoehe = s.height();
}

void masswertlesen(std::int32_t slot, double& wert, std::uint8_t& ok) {
    // Set first, so that each early return reports no value; wert is then left untouched.
    ok = 0;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    std::uint8_t art = 0;
    vermassunglesen(slot, 0.0, 0.0, x1, y1, x2, y2, x3, y3, x4, y4, art);
    if (art == 0 || art >= 7) return;
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    const double g = std::hypot(x3 - x4, y3 - y4) * einheitenfaktor * vermassungsmassstab;
    // A text stored with the dimension takes precedence over the measured length.
    if (!w.masstext.isEmpty()) {
        double v = 0.0;
        try {
            v = textzuzahl(w.masstext);
        } catch (const Konvertierungsfehler&) {
            return;  // an edited text that is no number adds nothing
        }
        if (w.nachkommastellen == 4) {
            // The architectural form writes centimetres below a metre.
            if (g * 50.0 < v) v /= 100.0;
            // With g = 0.885 and the text "88", 44.25 is below 88, so v becomes 0.88; the raised
            // "5" kept in obertoleranz adds the half centimetre and gives 0.885.
            if (w.obertoleranz == u"5") v += 0.005;
        }
        wert = v;
    } else {
        wert =
            w.nachkommastellen > 3
                ? g
                : double(nachkommarunden(platform::round64(g * eins), w.nachkommastellen)) / eins;
    }
    ok = 1;
}

void masstexte_init() {
    masstextpixelbreite = masstextpixelhoehe = 0;
}
