#include "render/bitmapfarben.h"

#include <array>
#include <cstdint>

#include "model/global.h"
#include "model/shellhooks.h"

QImage bild24(const QImage& bild) {
    if (bild.isNull() || bild.format() == QImage::Format_BGR888) return bild;
    return bild.convertToFormat(QImage::Format_BGR888);
}

namespace {

int helligkeit(const uchar* p) {
    return (77 * p[2] + 151 * p[1] + 28 * p[0]) / 256;
}

// Byte offset of the chosen channel in a blue, green, red pixel.
int kanalversatz(std::uint8_t farbe) {
    return 2 - farbe;
}

void einfaerben(uchar* p, std::uint8_t farbe) {
    const int l = helligkeit(p);
    if (farbe >= 3) {
        p[0] = p[1] = p[2] = static_cast<uchar>(l);
        return;
    }
    const bool hell = l >= 128;
    const uchar andere = static_cast<uchar>(hell ? 2 * l - 256 : 0);
    p[0] = p[1] = p[2] = andere;
    p[kanalversatz(farbe)] = static_cast<uchar>(hell ? 255 : 2 * l);
}

void grau(uchar* p, std::uint8_t) {
    p[0] = p[1] = p[2] = static_cast<uchar>(helligkeit(p));
}

// Runs f over every pixel of the picture, switched to 24 bit, with the wait
// cursor on.
template <class F>
void allepixel(QImage& bild, F f) {
    hookrufen(shellhooks.wartecursor, true);
    try {
        bild = bild24(bild);
        const std::uint8_t farbe = markierungsfarbe;
        for (int y = 0; y < bild.height(); ++y) {
            uchar* zeile = bild.scanLine(y);
            for (int x = 0; x < bild.width(); ++x) f(zeile + 3 * x, farbe);
        }
    } catch (...) {
        // A picture that fails stays partly done; drawing goes on.
    }
    hookrufen(shellhooks.wartecursor, false);
}

}  // namespace

void bitmapeinfaerben(QImage& bild) {
    allepixel(bild, einfaerben);
}

void bitmapgraustufen(QImage& bild) {
    allepixel(bild, grau);
}
