/*
 * Draws a metafile into the parallelogram given by three corners, with corner 1 to 2 as its width
 * edge and 1 to 3 as its height edge. Upright boxes are played in place, or through a tinted
 * raster when the object is selected on screen; the others become a white raster for
 * bitmapzeichnen.
 */
#include "render/metafilezeichnen.h"

#include <algorithm>
#include <cmath>

#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/metafileplayer.h"
#include "platform/rounding.h"
#include "render/bitmapfarben.h"
#include "render/bitmapzeichnen.h"
#include "render/renderzustand.h"

using platform::round32;
using platform::roundPixel;

void metafilezeichnen(platform::Canvas& canvas, std::int32_t slot, double x1, double y1, double x2,
                      double y2, double x3, double y3, const platform::Metafile& metafile,
                      bool bildschirm) {
    if (metafile.isEmpty()) return;
    // Compared in whole pixels, so a tilt that vanishes in rounding (y1 = 10.2, y2 = 10.4) still
    // counts as upright.
    if (roundPixel(y1) == roundPixel(y2) && roundPixel(x1) == roundPixel(x3)) {
        const int l = roundPixel(x1), t = roundPixel(y1), r = roundPixel(x2), b = roundPixel(y3);
        // The range test must come first, because slot indexes markierungen.
        const bool markiert = slot > 0 && slot <= objektende && markierungen[slot] == 1;
        if (bildschirm && markiert) {
            // Tinted through a raster the size of the target, white left out.
            QImage raster(std::max(canvas.width(), 1), std::max(canvas.height(), 1),
                          QImage::Format_BGR888);
            raster.fill(Qt::white);
            {
                platform::ImageCanvas rc(raster);
                platform::playMetafile(rc, metafile.data(), l, t, r, b);
            }
            // From 3 upwards the raster stays untinted and the key below is read from it as
            // played.
            if (markierungsfarbe < 3) bitmapeinfaerben(raster);
            // The key is the raster's bottom-left pixel: the tinted white.
            const QRgb k = raster.pixel(0, raster.height() - 1);
            canvas.transparentBlt(raster.rect(), raster, raster.rect(),
                                  platform::rgb(qRed(k), qGreen(k), qBlue(k)));
            return;
        }
        platform::playMetafile(canvas, metafile.data(), l, t, r, b);
        return;
    }
    if (windowsnt != 1) return;
    const double breite = std::hypot(x2 - x1, y2 - y1), hoehe = std::hypot(x3 - x1, y3 - y1);
    if (!std::isfinite(breite) || !std::isfinite(hoehe)) return;
    // The cut to 1e6 keeps round32 within int range. Each side is limited separately: 5000 by 100
    // becomes 3200 by 100, while the corners passed on stay unchanged.
    const int w = std::clamp(round32(std::min(breite, 1e6)), 1, metafilerastergrenze);
    const int h = std::clamp(round32(std::min(hoehe, 1e6)), 1, metafilerastergrenze);
    try {
        QImage raster(w, h, QImage::Format_BGR888);
        raster.fill(Qt::white);
        {
            platform::ImageCanvas rc(raster);
            platform::playMetafile(rc, metafile.data(), 0, 0, w, h);
        }
        bitmapzeichnen(canvas, slot, x1, y1, x2, y2, x3, y3, raster, 1);
    } catch (...) {
        // The raster goes with the failure; the next object is drawn.
    }
}
