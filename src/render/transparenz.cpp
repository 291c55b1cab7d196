/*
 * Mixes source colours into a target by a weight of up to 255, with kanalmischen doing the
 * arithmetic for every path so that they all round alike. puffereinblenden uses one weight for the
 * whole area and leaves out a key colour; alphaeinblenden takes the weight of each pixel from a
 * mask. Both ask zeilenziel for a picture whose 24-bit rows can be written directly and otherwise
 * read, mix and set single pixels through the canvas. alphaeinblenden can also be sent to a dialog
 * picture by a global flag, which it clears itself.
 */
#include "render/transparenz.h"

#include <algorithm>

#include "render/bitmapfarben.h"

using platform::COLORREF;
using platform::TargetKind;

// ---- The blend rule -----------------------------------------------------------

std::uint8_t kanalmischen(int gewicht, int quelle, int ziel) {
    // Needs its own case because the two weights add up to 255 while the division is by 256: a
    // target of 200 would otherwise give 51000 / 256 and come out as 199.
    if (gewicht <= 0) return static_cast<std::uint8_t>(std::clamp(ziel, 0, 255));
    gewicht = std::min(gewicht, 255);
    const int summe = gewicht * quelle + (255 - gewicht) * ziel;
    int wert = summe >> 8;
    const int rest = summe & 0xFF;
    // Weight 128 with 255 over 0 gives 32640, which is 127 with remainder 128: a tie, and 127 is
    // odd, so it goes up to 128. A tie at an even value stays.
    if (rest > 128 || (rest == 128 && (wert & 1))) ++wert;
    return static_cast<std::uint8_t>(std::clamp(wert, 0, 255));
}

COLORREF farbemischen(int gewicht, COLORREF quelle, COLORREF ziel) {
    using namespace platform;
    return rgb(kanalmischen(gewicht, redOf(quelle), redOf(ziel)),
               kanalmischen(gewicht, greenOf(quelle), greenOf(ziel)),
               kanalmischen(gewicht, blueOf(quelle), blueOf(ziel)));
}

namespace {

// A pixel of a 24-bit row: blue, green, red.
COLORREF bgrlesen(const uchar* p) {
    return platform::rgb(p[2], p[1], p[0]);
}

void bgrmischen(uchar* ziel, const uchar* quelle, int gewicht) {
    for (int k = 0; k < 3; ++k) ziel[k] = kanalmischen(gewicht, quelle[k], ziel[k]);
}

// The rows of the picture a canvas draws into. The canvas keeps a pointer to
// that memory, so the rows are reached without detaching the picture.
uchar* canvaszeile(QImage& bild, int y) {
    return const_cast<uchar*>(bild.constScanLine(y));
}

// The canvas's own picture when it is 24-bit and the target is one whose rows
// the blenders work on directly.
QImage* zeilenziel(platform::Canvas& canvas, std::initializer_list<TargetKind> arten) {
    if (std::find(arten.begin(), arten.end(), canvas.kind()) == arten.end()) return nullptr;
    QImage* bild = canvas.image();
    // The row code finds a pixel at byte 3 * x, so a picture of another format would be misread;
    // nullptr sends the caller to the canvas calls instead.
    if (!bild || bild->format() != QImage::Format_BGR888) return nullptr;
    return bild;
}

}  // namespace

// ---- Scratch picture into a target -------------------------------------------------

void puffereinblenden(platform::Canvas& ziel, const QImage& puffer, const QRect& bereich,
                      COLORREF schluessel, int gewicht) {
    const QImage quelle = bild24(puffer);
    const QRect box = bereich.intersected(quelle.rect());
    if (box.isEmpty()) return;
    QImage* zeilen = zeilenziel(ziel, {TargetKind::BackBuffer, TargetKind::Overview,
                                       TargetKind::ImageExport, TargetKind::Preview});
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const uchar* q = quelle.constScanLine(y);
        // bereich is limited to the scratch picture, not to the target, so rows below the target's
        // picture get no pointer here and columns right of it are dropped in the inner loop.
        uchar* z = zeilen && y < zeilen->height() ? canvaszeile(*zeilen, y) : nullptr;
        for (int x = box.left(); x <= box.right(); ++x) {
            const uchar* qp = q + 3 * x;
            if (bgrlesen(qp) == schluessel) continue;
            if (zeilen) {
                if (z && x < zeilen->width()) bgrmischen(z + 3 * x, qp, gewicht);
                continue;
            }
            const COLORREF alt = ziel.pixel(x, y);
            if (alt == platform::kInvalidColor) continue;
            ziel.setPixel(x, y, farbemischen(gewicht, bgrlesen(qp), alt));
        }
    }
}

// ---- Masked pictures ------------------------------------------------------------

namespace {

// Blends the overlap of bild (at x, y) into the 24-bit rows of ziel.
void zeileneinblenden(QImage& ziel, std::int32_t x, std::int32_t y, const QImage& bild,
                      const QImage& maske, bool canvasbild) {
    // The smaller of the two sizes bounds the loops, so neither picture is read past its end if
    // they differ.
    const int breite = std::min(bild.width(), maske.width());
    const int hoehe = std::min(bild.height(), maske.height());
    for (int j = 0; j < hoehe; ++j) {
        // 64 bits because y + j may leave the 32-bit range; such rows then fail the test below
        // instead of wrapping round into the picture.
        const std::int64_t zy = std::int64_t{y} + j;
        if (zy < 0 || zy >= ziel.height()) continue;
        // scanLine may detach a picture that shares its pixels, which would leave a canvas
        // painting into the old memory, hence the other access for a canvas's picture.
        uchar* z = canvasbild ? canvaszeile(ziel, static_cast<int>(zy))
                              : ziel.scanLine(static_cast<int>(zy));
        const uchar* b = bild.constScanLine(j);
        const uchar* m = maske.constScanLine(j);
        for (int i = 0; i < breite; ++i) {
            const std::int64_t zx = std::int64_t{x} + i;
            if (zx < 0 || zx >= ziel.width()) continue;
            bgrmischen(z + 3 * zx, b + 3 * i, m[3 * i + 2]);
        }
    }
}

void pixeleinblenden(platform::Canvas& canvas, std::int32_t x, std::int32_t y, const QImage& bild,
                     const QImage& maske) {
    const int breite = std::min(bild.width(), maske.width());
    const int hoehe = std::min(bild.height(), maske.height());
    for (int j = 0; j < hoehe; ++j) {
        const uchar* b = bild.constScanLine(j);
        const uchar* m = maske.constScanLine(j);
        for (int i = 0; i < breite; ++i) {
            const std::int64_t zx = std::int64_t{x} + i, zy = std::int64_t{y} + j;
            // Tested before the casts below, which would otherwise turn a far-off position into a
            // wrong one.
            if (zx < INT32_MIN || zx > INT32_MAX || zy < INT32_MIN || zy > INT32_MAX) continue;
            const COLORREF alt = canvas.pixel(static_cast<int>(zx), static_cast<int>(zy));
            if (alt == platform::kInvalidColor) continue;
            canvas.setPixel(static_cast<int>(zx), static_cast<int>(zy),
                            farbemischen(m[3 * i + 2], bgrlesen(b + 3 * i), alt));
        }
    }
}

}  // namespace

void alphaeinblenden(platform::Canvas& canvas, std::int32_t x, std::int32_t y, QImage& bild,
                     QImage& maske) {
    // Both parameters are references, so the caller's own pictures are 24-bit afterwards.
    bild = bild24(bild);
    maske = bild24(maske);
    if (QImage* puffer = zeilenziel(canvas, {TargetKind::BackBuffer, TargetKind::Overview})) {
        bitmapdialogvorschau = 0;
        zeileneinblenden(*puffer, x, y, bild, maske, true);
    } else if (bitmapdialogvorschau && bitmapdialogbild) {
        *bitmapdialogbild = bild24(*bitmapdialogbild);
        zeileneinblenden(*bitmapdialogbild, x, y, bild, maske, false);
    } else {
        // Reached by these two targets when their picture is not 24-bit and no dialog picture
        // takes the blend.
        if (canvas.kind() == TargetKind::BackBuffer || canvas.kind() == TargetKind::Overview)
            bitmapdialogvorschau = 0;
        pixeleinblenden(canvas, x, y, bild, maske);
    }
}
