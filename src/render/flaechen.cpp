/*
 * Paints the outline held in the shared buffers punktex and punktey. flaechezeichnen limits the
 * count and hands over to zeichnen, which draws a polyline directly or first clips the area and
 * then takes the hatch or the solid path. Clipping rewrites the buffers in place, so an area's
 * pixel points are taken from them only afterwards. A solid area ends as a plain polygon, a
 * texture fill or, by way of transparenzpuffer, a blend into the target. The hatch pattern and the
 * texture pictures are kept between calls.
 */
#include "render/flaechen.h"

#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <span>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "render/bitmapfarben.h"
#include "render/linienzeichnen.h"
#include "render/renderzustand.h"
#include "render/schraffur.h"
#include "render/transparenz.h"
#include "render/zeichentest.h"

using platform::Canvas;
using platform::PenStyle;
using platform::TargetKind;

void flaechen_init() {
    flaechenschraffur.reset();
    texturliste.clear();
}

namespace {

constexpr double clipsaum = 50.0;
constexpr int texturgrenzent = 4096;
// Rows are padded to 4 bytes: 147 pixels take 444 bytes, times 147 is 65268, while 148 x 148 would
// take 65712 and pass 65536.
constexpr int texturgrenzedrucker = 147;  // a 24-bit tile of 147 x 147 stays below 64 KB

int flaechenstiftbreite(int stift) {
    if (!stiftbreitenzeigen) return 1;
    return std::max(1, stiftpixelbreiten[static_cast<std::size_t>(stifttabellennummer(stift))]);
}

void stiftsetzen(Canvas& canvas, std::int32_t farbe, int breite, PenStyle stil) {
    canvas.setPenColor(static_cast<platform::COLORREF>(farbe));
    canvas.setPenWidth(breite);
    canvas.setPenStyle(stil);
}

// The rectangle an area is clipped to on this canvas; false for none.
bool clipfenster(const Canvas& canvas, QRectF& fenster) {
    // This target has a fixed window from -50 to 250 and is tested first, so it is clipped during
    // an export too.
    if (canvas.kind() == TargetKind::HatchPreview) {
        fenster = QRectF(QPointF(-clipsaum, -clipsaum), QPointF(250, 250));
        return true;
    }
    if (canvas.kind() == TargetKind::HatchList || exportaktiv) return false;
    fenster =
        QRectF(QPointF(-clipsaum, -clipsaum), QPointF(zielbreite + clipsaum, zielhoehe + clipsaum));
    return true;
}

// Clips the area in the point buffers; the new point count, closing point
// included (0 when nothing is left).
int flaecheclippen(const Canvas& canvas, int anzahl) {
    QRectF f;
    if (!clipfenster(canvas, f)) return anzahl;
    // polygonclippen counts without the closing point, so one is added; zero stays zero and makes
    // the drawing functions return early.
    std::int32_t rest = 0;
    polygonclippen(anzahl, rest, f.left(), f.top(), f.right(), f.bottom());
    return rest == 0 ? 0 : rest + 1;
}

std::vector<QPoint> pixelpunkte(int anzahl) {
    std::vector<QPoint> p;
    p.reserve(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) p.push_back(pixelpunkt(punktex[i], punktey[i]));
    return p;
}

// Needs at least one point, so callers check the count first. QRect counts its right and bottom as
// inside, so they equal the largest coordinates.
QRect umriss(std::span<const QPoint> punkte) {
    QRect box(punkte.front(), punkte.front());
    for (const QPoint& p : punkte) box |= QRect(p, p);
    return box;
}

// Draws lines from point 0 through every point with the current pen.
void linienziehen(Canvas& canvas, std::span<const QPoint> punkte) {
    canvas.moveTo(punkte.front().x(), punkte.front().y());
    for (const QPoint& p : punkte) canvas.lineTo(p.x(), p.y());
}

// ---- Polyline (positive line type) ---------------------------------------------------

// Segment by segment: clipping an open polyline as an area would close it.
void linienzugzeichnen(Canvas& canvas, int anzahl, std::int32_t farbe, int breite) {
    canvas.setPenColor(static_cast<platform::COLORREF>(farbe));
    canvas.setPenWidth(breite);
    QRectF f;
    const bool clip = clipfenster(canvas, f);
    bool amende = false;  // the current point is the end of the last piece
    for (int i = 1; i < anzahl; ++i) {
        double x1 = punktex[i - 1], y1 = punktey[i - 1], x2 = punktex[i], y2 = punktey[i];
        if (clip && !linieclippen(x1, y1, f.left(), f.top(), f.right(), f.bottom(), x2, y2)) {
            amende = false;
            continue;
        }
        const QPoint a = pixelpunkt(x1, y1), b = pixelpunkt(x2, y2);
        // A segment continues the last one without a move while that one ended unclipped. After a
        // cut or a skipped segment the pen has to move to the new start.
        if (!amende || canvas.position() != a) canvas.moveTo(a.x(), a.y());
        canvas.lineTo(b.x(), b.y());
        amende = x2 == punktex[i] && y2 == punktey[i];
    }
}

// ---- Hatched area ------------------------------------------------------------

struct Stiftzustandsicherung {
    // Captured when the object is made and written back on leaving the scope, also when the
    // hatching throws.
    std::uint8_t stift = aktstift;
    std::int16_t linientyp = aktlinientyp;
    ~Stiftzustandsicherung() {
        aktstift = stift;
        aktlinientyp = linientyp;
    }
};

// Targets and modes that get hatches even while the display switches turn them off.
bool musterzielart(const Canvas& canvas) {
    const TargetKind k = canvas.kind();
    return k == TargetKind::Printer || k == TargetKind::SymbolPreview ||
           k == TargetKind::HatchList || nurauswahlzeichnen || wmfexport;
}

// The cached pattern, loaded anew when the files changed or the name differs.
// A failed load keeps the pattern as it was and is tried again next time.
const TMBSchraffur& musterholen(const QString& name) {
    if (!flaechenschraffur) flaechenschraffur = std::make_unique<TMBSchraffur>();
    // A single blank as name stands for the pattern already held; on a reload that one is read
    // again under its own name.
    const bool blank = name == QStringLiteral(" ");
    if (schraffurneuladen) {
        schraffurneuladen = 0;
        flaechenschraffur->laden(blank ? flaechenschraffur->bezeichnung : name);
    }
    if (!blank && name != flaechenschraffur->bezeichnung) flaechenschraffur->laden(name);
    return *flaechenschraffur;
}

// With only the outline switch on, an ordinary target gets the outline without hatch lines. The
// outline closes because clipped points end with the closing point; where clipping is off, the
// points passed in must do so themselves.
void schraffurflaeche(Canvas& canvas, int anzahl, int breite, std::int32_t farbe,
                      const QString& name, std::uint8_t rand, std::int32_t randfarbe) {
    if (!(schraffurenzeigen || schraffurraenderzeigen || musterzielart(canvas))) return;
    stiftsetzen(canvas, randfarbe, breite, PenStyle::Solid);
    if (anzahl < 3) return;
    const std::vector<QPoint> punkte = pixelpunkte(anzahl);
    const QRect box = umriss(punkte);
    if (!(box.right() - box.left() > 2 && box.bottom() - box.top() > 2) && !exportaktiv) return;
    const Stiftzustandsicherung sicherung;
    const TMBSchraffur& muster = musterholen(name);
    if (schraffurenzeigen || musterzielart(canvas) || exportaktiv)
        flaecheschraffieren(canvas, muster, anzahl, farbe);
    if (rand == 1) {
        canvas.moveTo(punkte.front().x(), punkte.front().y());
        stiftsetzen(canvas, randfarbe, breite, PenStyle::Solid);
        linienziehen(canvas, punkte);
    }
}

// ---- Texture ------------------------------------------------------------------

// w limited to grenze, and so that the height w / seitenverhaeltnis is too.
std::int64_t kachelbegrenzen(std::int64_t w, double seitenverhaeltnis, int grenze) {
    // Limits the width first, then the height: 3000 wide at a ratio of 0.5 would be 6000 high, so
    // with a limit of 4096 the width drops to 2048.
    w = std::min<std::int64_t>(w, grenze);
    if (w / seitenverhaeltnis > grenze) w = platform::round64(grenze * seitenverhaeltnis);
    return w;
}

QImage texturkachel(const Canvas& canvas) {
    // An empty result makes vollflaeche use the plain fill colour. That covers number 0, a number
    // beyond the list, a null picture and an empty tile size.
    if (texturnummer == 0 || texturnummer > texturliste.size()) return {};
    const QImage& bild = texturliste[texturnummer - 1u];
    const QSize groesse = texturkachelgroesse(canvas, bild.size());
    if (bild.isNull() || groesse.isEmpty()) return {};
    return bild.scaled(groesse, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The box of the points, widened by the pen when the outline is wider than a
// pixel.
QRect flaechenbox(std::span<const QPoint> punkte, std::uint8_t rand, int breite) {
    const QRect box = umriss(punkte);
    const int saum = (rand == 1 && breite > 1) ? breite : 0;
    return box.adjusted(-saum, -saum, saum, saum);
}

// The printer with "Texturgrenze": the box is filled through a clip region of
// the area, so that the small tile never goes through a polygon fill.
void texturgeclippt(Canvas& canvas, std::span<const QPoint> punkte, std::uint8_t rand, int breite) {
    // The clip in force is noted before the area replaces it and is set again as a rectangle; if
    // there was none, the canvas ends unclipped.
    const bool hatteclip = canvas.hasClip();
    const QRect alt = canvas.clipBox();
    canvas.setClipPolygon(punkte, platform::FillMode::Alternate);
    const QRect box = flaechenbox(punkte, rand, breite);
    const platform::Pen stift = canvas.pen();
    canvas.setPenStyle(PenStyle::Null);
    canvas.rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    canvas.setPen(stift);
    if (hatteclip)
        canvas.setClipRect(alt.left(), alt.top(), alt.right() + 1, alt.bottom() + 1);
    else
        canvas.clearClip();
}

// ---- Transparent area ------------------------------------------------------------

void transparentzeichnen(Canvas& canvas, std::span<const QPoint> punkte, std::uint8_t rand,
                         int breite, std::uint8_t transparenz) {
    // Draws the area opaque into the scratch picture, then blends only its box into the target.
    // Both share pixel coordinates, so the points need no shift, and the box is cut to the
    // picture's size.
    transparenzpuffer = bild24(transparenzpuffer);
    QRect box = flaechenbox(punkte, rand, breite);
    box.setLeft(std::max(box.left(), 0));
    box.setTop(std::max(box.top(), 0));
    box.setRight(std::min(box.right(), transparenzpuffer.width() - 1));
    box.setBottom(std::min(box.bottom(), transparenzpuffer.height() - 1));
    {
        platform::ImageCanvas puffer(transparenzpuffer);
        puffer.setBrushColor(flaechenschluessel);
        puffer.setBrushStyle(platform::BrushStyle::Solid);
        puffer.setPen(platform::Pen{platform::rgb(255, 255, 255), 1});
        // Clears 10 pixels more than the box to the key colour, so the white border of this
        // rectangle stays outside the part that is blended.
        puffer.rectangle(box.left() - 10, box.top() - 10, box.right() + 10, box.bottom() + 10);
        puffer.setBrush(canvas.brush());
        puffer.setPen(canvas.pen());
        puffer.polygon(punkte);
    }
    if (box.right() > 0 && box.bottom() > 0)
        puffereinblenden(canvas, transparenzpuffer, box, flaechenschluessel, transparenz);
}

// ---- Solid, textured or transparent area -------------------------------------------

void vollflaeche(Canvas& canvas, int anzahl, int breite, std::int32_t farbe, std::uint8_t rand,
                 std::int32_t randfarbe, std::uint8_t transparenz) {
    if (anzahl < 2) return;
    const std::vector<QPoint> punkte = pixelpunkte(anzahl);
    const QImage kachel = texturkachel(canvas);
    // Without an outline the pen draws the edge in the fill colour, or nothing under a texture,
    // where a one-colour line would show against the pattern.
    if (rand == 1)
        stiftsetzen(canvas, randfarbe, breite, PenStyle::Solid);
    else
        stiftsetzen(canvas, farbe, 1, kachel.isNull() ? PenStyle::Solid : PenStyle::Null);
    if (!kachel.isNull()) {
        canvas.setBrushPattern(kachel);
        if (canvas.kind() == TargetKind::Printer && texturgrenze)
            texturgeclippt(canvas, punkte, rand, breite);
        else
            canvas.polygon(punkte);
        canvas.setBrushStyle(platform::BrushStyle::Solid);
        return;
    }
    canvas.setBrush(platform::Brush{static_cast<platform::COLORREF>(farbe),
                                    platform::BrushStyle::Solid, QImage()});
    // Blending needs a scratch picture; without one the area is drawn opaque. Textured areas have
    // already returned, so transparenz has no effect on them.
    if (transparenz == 0 || transparenzpuffer.isNull())
        canvas.polygon(punkte);
    else
        transparentzeichnen(canvas, punkte, rand, breite, transparenz);
}

void zeichnen(Canvas& canvas, int anzahl, std::int16_t stift, TLinientyp linientyp,
              std::int32_t farbe, const QString& name, std::uint8_t rand, std::int32_t randfarbe,
              std::uint8_t transparenz) {
    const int breite = flaechenstiftbreite(stift);
    if (linientyp > 0) return linienzugzeichnen(canvas, anzahl, farbe, breite);
    anzahl = flaecheclippen(canvas, anzahl);
    // A negative line type without a hatch name is filled as a solid area.
    if (linientyp < 0 && !name.isEmpty())
        schraffurflaeche(canvas, anzahl, breite, farbe, name, rand, randfarbe);
    else
        vollflaeche(canvas, anzahl, breite, farbe, rand, randfarbe, transparenz);
}

}  // namespace

QSize texturkachelgroesse(const Canvas& canvas, QSize bild) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales
    // before the division below.
    if (bild.isEmpty() || !(bildmassstab > 0)) return {};
    const double massstab = texturmassstab == 0 ? 100.0 : texturmassstab;
    const double seitenverhaeltnis = double(bild.width()) / bild.height();
    // bildmassstab is in stored units per pixel: at 100 % and 0.05 the 64 units become 1280
    // pixels, and a 200 x 100 picture gives a tile of 1280 x 640. Under the printer limit a square
    // picture would get 147 x 147.
    std::int64_t w = platform::round64(64.0 * massstab / 100.0 / bildmassstab);
    w = kachelbegrenzen(w, seitenverhaeltnis, texturgrenzent);
    if (canvas.kind() == TargetKind::Printer && texturgrenze)
        w = kachelbegrenzen(w, seitenverhaeltnis, texturgrenzedrucker);
    w = std::max<std::int64_t>(w, 2);
    const std::int64_t h =
        std::clamp<std::int64_t>(platform::round64(w / seitenverhaeltnis), 1, texturgrenzent);
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

void flaechezeichnen(Canvas& canvas, std::uint16_t anzahl, std::int16_t stift, TLinientyp linientyp,
                     std::int32_t farbe, const QString& schraffurname, std::uint8_t rand,
                     std::int32_t randfarbe, std::uint8_t transparenz) {
    try {
        // The count is cut to the buffer size because the helpers index punktex and punktey up to
        // it without a check.
        zeichnen(canvas, std::min<int>(anzahl, punktpuffergroesse), stift, linientyp, farbe,
                 schraffurname, rand, randfarbe, transparenz);
    } catch (...) {
        // A failing area stays as far as it was drawn; the next one is drawn.
    }
    // A textured area can leave the pen style at none; setting it after the catch also covers an
    // area that failed midway.
    canvas.setPenStyle(PenStyle::Solid);
}
