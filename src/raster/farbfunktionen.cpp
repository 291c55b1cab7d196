/*
 * Changes colours either in the pixels of a bitmap, in the stored colours of other objects, or in
 * a bitmap's transparency mask. Each command passes a small function for one pixel or one colour
 * to a shared walk, which runs inside bitmapbefehlausfuehren and can be cancelled. The
 * single-bitmap commands and the mask commands take their undo snapshot only once the new pixels
 * are ready, so a cancel leaves no undo step. The commands over the selection take one snapshot
 * before the first object instead.
 */
#include "raster/farbfunktionen.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <new>

#include "model/attribute.h"
#include "model/global.h"
#include "model/objektdaten.h"
#include "model/shellhooks.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/messagebox.h"
#include "raster/bitmapfunktionen.h"
#include "render/verlaeufe.h"

namespace {

// Clamps before rounding, so the cast to a byte cannot wrap: 300 becomes 255 and -4 becomes 0.
std::uint8_t begrenzt(double wert) {
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(wert, 0.0, 255.0)));
}

int luminanz(const uchar* p) {
    // The weights add up to 256, so grey values keep their level and white stays 255. Pure red
    // gives 77 * 255 / 256 = 76.
    return (77 * p[2] + 151 * p[1] + 28 * p[0]) / 256;
}

// Pixel bytes are blue, green, red.
void hsvpixel(uchar* p, float farbton, float helligkeit, float saettigung) {
    // Packs the bytes with red lowest, the order farbehsvaendern expects, and unpacks them the
    // same way, so pixels and stored colours shift by the same rule.
    std::int32_t farbe = p[2] | (p[1] << 8) | (p[0] << 16);
    farbehsvaendern(farbe, farbton, helligkeit, saettigung);
    p[2] = farbe & 0xff;
    p[1] = (farbe >> 8) & 0xff;
    p[0] = (farbe >> 16) & 0xff;
}

void rgbpixel(uchar* p, float rot, float gruen, float blau) {
    p[2] = begrenzt(p[2] + double(rot));
    p[1] = begrenzt(p[1] + double(gruen));
    p[0] = begrenzt(p[0] + double(blau));
}

// A pixel command on bildobjekt in the common frame.
template <class F>
void pixelbefehl(const QString& titel, F f) {
    // f changes only the working copy. When pixelwalk reports a cancel, the copy is dropped and
    // the stored picture stays as it was.
    bitmapbefehlausfuehren([&] {
        if (bitmapsatz(bildobjekt) == nullptr) return;  // a metafile has no pixels
        QImage bild = arbeitsbildlesen(bildobjekt);
        if (pixelwalk(bild, titel, f)) arbeitsbildspeichern(bild);
    });
}

// Every selected object's colours shifted by f (a colour) and its pixels by
// p (a pixel), after one undo snapshot.
template <class F, class P>
void auswahlfarbenaendern(F f, P p) {
    // One snapshot before the loop covers all the objects, so a single undo takes back the whole
    // change. Cancelling one picture leaves that picture unchanged but does not end the loop:
    // pixelwalk clears abbruchflag again for the next bitmap, and objects already changed keep
    // their new colours.
    bitmapbefehlausfuehren([&] {
        undosichern();
        hookrufen(shellhooks.wartecursor, true);
        for (std::int32_t s = 1; s <= objektanzahl; ++s) {
            if (markierungen[s] == 0 || !objektlebt(s)) continue;
            const TObjektart art = objektarten[s];
            if (art == oaBitmap || art == oaFuellung) {
                // A picture that fails is told and skipped; the others go on.
                try {
                    QImage bild = arbeitsbildlesen(s);
                    if (pixelwalk(bild, QStringLiteral("Farben ändern"), p)) {
                        bitmapbildsetzen(s, bild);
                        hookrufen(shellhooks.objektzeichnen, s, 0);
                    }
                } catch (const Bildunlesbar&) {
                    fortschrittbeenden();
                    platform::errorBox(QStringLiteral("Das Bild kann nicht gelesen werden."));
                } catch (const std::bad_alloc&) {
                    fortschrittbeenden();
                    platform::errorBox(systemtext(64003));
                }
            } else if (art == oaMetafile) {
                continue;
            } else if (art == oaVerlauf || art == oaFliestext) {
                // These two kinds are stored with a pair of colours, and both get the same shift.
                std::int32_t a = 0, b = 0;
                verlauffarbenlesen(s, a, b);
                f(a);
                f(b);
                verlauffarbensetzen(s, a, b);
            } else {
                std::int32_t farbe = 0;
                farbelesen(s, farbe);
                f(farbe);
                objektfarbesetzen(s, farbe);
                // These four kinds have an edge colour besides the main one. It is shifted too, or
                // edge and body would drift apart.
                if (art == oaBogen || art == oaPolygon || art == oaBezier || art == oaSpline) {
                    std::int32_t rand = 0;
                    randfarbelesen(s, rand);
                    f(rand);
                    randfarbesetzen(s, rand);
                }
            }
        }
        hookrufen(shellhooks.neuzeichnen);
    });
}

}  // namespace

std::uint8_t farbstufe(std::uint8_t wert) {
    // Rounds up to a multiple of 16: 100 / 16 + 0.5 = 6.75 gives 7, so 112. 0 stays 0, because
    // nearbyint takes the half to the even number in the default rounding mode. 250 reaches 16 *
    // 16 = 256, which no longer fits a byte, hence the cap at 255.
    const int n = static_cast<int>(std::nearbyint(wert / 16.0 + 0.5));
    return static_cast<std::uint8_t>(std::min(n * 16, 255));
}

void graustufenumwandeln() {
    // luminanz reads all three bytes before the first of them is overwritten.
    pixelbefehl(QStringLiteral("Umwandeln in Graustufen"),
                [](uchar* p) { p[0] = p[1] = p[2] = static_cast<uchar>(luminanz(p)); });
}

void farbeninvertieren() {
    // Running the command twice restores the picture, since 255 - (255 - v) = v.
    pixelbefehl(QStringLiteral("Invertieren"), [](uchar* p) {
        p[0] = 255 - p[0];
        p[1] = 255 - p[1];
        p[2] = 255 - p[2];
    });
}

void farbanzahlreduzieren() {
    pixelbefehl(QStringLiteral("Stufen reduzieren"), [](uchar* p) {
        p[0] = farbstufe(p[0]);
        p[1] = farbstufe(p[1]);
        p[2] = farbstufe(p[2]);
    });
}

void farbehsvaendern(std::int32_t& farbe, float farbton, float helligkeit, float saettigung) {
    std::uint16_t h = 0;
    std::uint8_t l = 0, s = 0;
    rgbzuhsl(farbe & 0xff, (farbe >> 8) & 0xff, (farbe >> 16) & 0xff, h, l, s);
    // Hue is a circle, so it wraps where lightness and saturation are clamped: 350 + 20 = 370
    // becomes 10, and 10 - 20 = -10 becomes 350. Only one turn is corrected, so farbton must stay
    // within a full turn either way.
    double hn = h + double(farbton);
    if (hn > 360.0) hn -= 360.0;
    if (hn < 0.0) hn += 360.0;
    const auto h2 = static_cast<std::uint16_t>(std::nearbyint(hn));
    const std::uint8_t l2 = begrenzt(l + double(helligkeit));
    const std::uint8_t s2 = begrenzt(s + double(saettigung));
    std::uint8_t r = 0, g = 0, b = 0;
    hslzurgb(h2, l2, s2, r, g, b);
    farbe = r + 256 * g + 65536 * b;
}

void farbergbaendern(std::int32_t& farbe, float rot, float gruen, float blau) {
    // Each part is clamped on its own before packing. Red 250 + 10 stops at 255 and does not carry
    // into the green byte above it.
    const std::uint8_t r = begrenzt((farbe & 0xff) + double(rot));
    const std::uint8_t g = begrenzt(((farbe >> 8) & 0xff) + double(gruen));
    const std::uint8_t b = begrenzt(((farbe >> 16) & 0xff) + double(blau));
    farbe = r + 256 * g + 65536 * b;
}

void farbenhsvaendern(float farbton, float helligkeit, float saettigung) {
    // The same shift is given in two forms, one for a stored colour and one for a pixel in place.
    // The lambdas may hold references because the command has finished when this call returns.
    auswahlfarbenaendern(
        [&](std::int32_t& c) { farbehsvaendern(c, farbton, helligkeit, saettigung); },
        [&](uchar* p) { hsvpixel(p, farbton, helligkeit, saettigung); });
}

void farbenrgbaendern(float rot, float gruen, float blau) {
    auswahlfarbenaendern([&](std::int32_t& c) { farbergbaendern(c, rot, gruen, blau); },
                         [&](uchar* p) { rgbpixel(p, rot, gruen, blau); });
}

void alphatransparenzaendern(float aenderung) {
    bitmapbefehlausfuehren([&] {
        if (bitmapsatz(bildobjekt) == nullptr) return;
        // The picture is read only to give a missing mask its size; its pixels are not changed.
        const QImage bild = arbeitsbildlesen(bildobjekt);
        QImage maske = arbeitsmaskelesen(bildobjekt, bild);
        // The mask's own size bounds the walk: a stored mask of another size
        // is never read or written past its end.
        const double d = aenderung;
        if (!pixelwalk(maske, QStringLiteral("Alphatransparenz ändern"), [d](uchar* p) {
                p[0] = begrenzt(p[0] + d);
                p[1] = begrenzt(p[1] + d);
                p[2] = begrenzt(p[2] + d);
            }))
            return;
        // Reached only after a full walk. The snapshot precedes the store so that it still holds
        // the old mask.
        undosichern();
        bitmapmaskesetzen(bildobjekt, maske);
        hookrufen(shellhooks.neuzeichnen);
    });
}

void randweichzeichnen(std::int32_t breite) {
    bitmapbefehlausfuehren([&] {
        if (bitmapsatz(bildobjekt) == nullptr) return;
        const QImage bild = arbeitsbildlesen(bildobjekt);
        QImage maske = arbeitsmaskelesen(bildobjekt, bild);
        const int wm = maske.width(), hm = maske.height();
        int w = breite;
        // The edge takes at most about a third of each side, so that opposite edges do not meet: a
        // 30 x 60 mask with breite 20 gets w = 10.
        if (w > wm / 3.0) w = static_cast<int>(std::nearbyint(wm / 3.0));
        if (w > hm / 3.0) w = static_cast<int>(std::nearbyint(hm / 3.0));
        // Covers a zero or negative breite as well as a mask too small for an edge, and keeps the
        // division by w below from meeting zero.
        if (w <= 0) return;
        {
            // The inner block ends the canvas before the mask is handed to the store.
            platform::ImageCanvas leinwand(maske);
            leinwand.setPenStyle(platform::PenStyle::Solid);
            leinwand.setPenWidth(1);
            leinwand.setPenMode(platform::PenMode::Copy);
            for (int l = 0; l <= w; ++l) {
                // Grey rises evenly from 0 at l = 0 to 255 at l = w: with w = 5 the step is 51, so
                // the third outline gets 102. The same value in all three bytes keeps the mask
                // grey.
                const int g = static_cast<int>(std::nearbyint(255.0 / w * l));
                leinwand.setPenColor(static_cast<platform::COLORREF>(g | (g << 8) | (g << 16)));
                leinwand.moveTo(l, l);
                leinwand.lineTo(wm - l, l);
                leinwand.lineTo(wm - l, hm - l);
                leinwand.lineTo(l, hm - l);
                leinwand.lineTo(l, l);
            }
        }
        undosichern();
        bitmapmaskesetzen(bildobjekt, maske);
        hookrufen(shellhooks.neuzeichnen);
    });
}
