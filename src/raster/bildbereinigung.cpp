/*
 * Cleans up the working bitmap: removes single odd pixels, hollows filled areas into outlines and
 * changes the picture's size by a percentage. Both filters run through nachbarschaftfiltern, which
 * hands each inner pixel and its surroundings to a rule. The rules read the source and write to a
 * separate copy, so a changed pixel never influences the test of its neighbour. filterbefehl
 * stores that copy only when the filter ran to its end. aufloesungreduzieren uses no filter and
 * stretches picture and mask alike.
 */
#include "raster/bildbereinigung.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "model/global.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "raster/bitmapfunktionen.h"

namespace {

// Compares one pixel of three bytes, the same width the filters step by with 3 * x.
bool gleich(const uchar* a, const uchar* b) {
    return std::memcmp(a, b, 3) == 0;
}

// Walks (x, y) for x, y = 1 .. size - 1 with the progress of the frame. A
// neighbour outside the picture equals no colour, so the last column and row
// never change and f sees only pixels whose eight neighbours exist.
template <class F>
bool nachbarschaftfiltern(const QImage& quelle, QImage& ziel, F f) {
    const int w = quelle.width(), h = quelle.height();
    Zeilenfortschritt fortschritt(h);
    for (int y = 1; y < h; ++y) {
        fortschritt.zeile(y);
        // The last row has none below it, so it counts only for the progress and the abort check.
        if (y < h - 1) {
            const uchar* oben = quelle.constScanLine(y - 1);
            const uchar* mitte = quelle.constScanLine(y);
            const uchar* unten = quelle.constScanLine(y + 1);
            uchar* aus = ziel.scanLine(y);
            // The pointers passed on stand at column x, and these limits let f read one pixel to
            // the left and right in all three rows.
            for (int x = 1; x < w - 1; ++x)
                f(oben + 3 * x, mitte + 3 * x, unten + 3 * x, aus + 3 * x);
        }
        // Checked once per row. The target is then only partly filtered, and false tells the
        // caller not to store it.
        if (abbruchflag != 0) return false;
    }
    return true;
}

template <class Filter>
void filterbefehl(const QString& titel, Filter filter) {
    bitmapbefehlausfuehren([&] {
        if (bitmapsatz(bildobjekt) == nullptr) return;
        const QImage bild = arbeitsbildlesen(bildobjekt);
        // The rules write only the pixels they change, so the target has to start as a full copy.
        // copy() reports a lack of memory as a null image.
        QImage ziel = bild.copy();
        if (ziel.isNull()) throw std::bad_alloc();
        fortschrittbeginnen(titel);
        if (!filter(bild, ziel)) return;
        fortschrittbeenden();
        arbeitsbildspeichern(ziel);
    });
}

}  // namespace

bool einzelpixelfiltern(const QImage& quelle, QImage& ziel) {
    return nachbarschaftfiltern(
        quelle, ziel, [](const uchar* o, const uchar* m, const uchar* u, uchar* aus) {
            // The upper left neighbour is the reference: when the other seven equal it, all eight
            // share one colour, and a pixel that differs from it takes that colour.
            const uchar* t = o - 3;
            if (gleich(m, t)) return;
            if (gleich(o, t) && gleich(o + 3, t) && gleich(m - 3, t) && gleich(m + 3, t) &&
                gleich(u - 3, t) && gleich(u, t) && gleich(u + 3, t))
                std::memcpy(aus, t, 3);
        });
}

bool aushoehlenfiltern(const QImage& quelle, QImage& ziel) {
    return nachbarschaftfiltern(
        quelle, ziel, [](const uchar* o, const uchar* m, const uchar* u, uchar* aus) {
            // White counts as empty ground and has nothing to hollow out.
            if (m[0] == 255 && m[1] == 255 && m[2] == 255) return;
            // q counts the equal neighbours on the four sides, p those in all eight directions.
            const int q = gleich(m - 3, m) + gleich(m + 3, m) + gleich(o, m) + gleich(u, m);
            const int p =
                q + gleich(o - 3, m) + gleich(o + 3, m) + gleich(u - 3, m) + gleich(u + 3, m);
            // A pixel is cleared when its four sides match and at most one corner differs: q 4 and
            // three corners make p 7. With two differing corners p is 6, and the pixel stays as
            // part of the outline.
            if ((p > 6 && q == 4) || p == 8) std::memset(aus, 255, 3);
        });
}

void einzelpixelentfernen() {
    filterbefehl(QStringLiteral("Einzelpixel entfernen"), einzelpixelfiltern);
}

void bitmapaushoehlen() {
    filterbefehl(QStringLiteral("Flächen in Umrisse umwandeln"), aushoehlenfiltern);
}

namespace {

// The picture stretched nearest-pixel into a new one of the size.
QImage gestreckt(const QImage& bild, int breite, int hoehe) {
    QImage ziel = bildanlegen(breite, hoehe, 255);
    platform::ImageCanvas leinwand(ziel);
    leinwand.stretchBlt(QRect(0, 0, breite, hoehe), bild, bild.rect());
    return ziel;
}

}  // namespace

void aufloesungreduzieren(std::int32_t prozent) {
    bitmapbefehlausfuehren([&] {
        if (bitmapsatz(bildobjekt) == nullptr || prozent <= 0) return;
        const QImage bild = arbeitsbildlesen(bildobjekt);
        // At least one pixel each way: a picture of none cannot be stored.
        const int w = std::max(1, static_cast<int>(std::nearbyint(bild.width() / 100.0 * prozent)));
        // Halves go to the even number, so a height of 25 at 50 percent is 12.5 and gives 12. A
        // height of 1 at 10 percent rounds to 0 and is raised to 1.
        const int h =
            std::max(1, static_cast<int>(std::nearbyint(bild.height() / 100.0 * prozent)));
        const QImage klein = gestreckt(bild, w, h);
        QImage maske;
        // The mask gets the same w and h as the picture so that the two still match pixel by
        // pixel; without a mask the image stays null and is not set below.
        if (bitmapmaskepruefen(bildobjekt))
            maske = gestreckt(arbeitsmaskelesen(bildobjekt, bild), w, h);
        // Both new images are finished before this point, so an exception while making them comes
        // before the picture or its undo state is touched.
        undosichern();
        hookrufen(shellhooks.wartecursor, true);
        bitmapbildsetzen(bildobjekt, klein);
        if (!maske.isNull()) bitmapmaskesetzen(bildobjekt, maske);
        hookrufen(shellhooks.objektzeichnen, bildobjekt, 0);
    });
}
