/*
 * Turns drawing calls into the records of an enhanced metafile, built in memory with libuemf. The
 * constructor writes the header and the mapping; each shape or text call then has zustand() write
 * whatever changed in pen, brush, font and colours before its own record follows. All records pass
 * through anfuegen(), which notes the first failure and drops everything after it. finish() closes
 * the file, completes the header and returns the bytes once; after a failure it returns nothing.
 */
#include "platform/emfcanvas.h"

#include <uemf.h>

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The reference device: a 96 dpi screen of 1920 x 1080 pixels.
constexpr int geraetbreite = 1920, geraethoehe = 1080;
// The same screen in millimetres: 1920 / 96 * 25.4 = 508, and 1080 / 96 * 25.4 = 285.75, rounded
// to 286.
constexpr int geraetbreitemm = 508, geraethoehemm = 286;

// Fixed object slots: one pen, one brush and one font are selected at a time.
constexpr std::uint32_t stifthandle = 1, pinselhandle = 2, schrifthandle = 3;

U_COLORREF farbe(COLORREF c) {
    return colorref3_set(static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                         static_cast<std::uint8_t>(blueOf(c)));
}

// Takes the edges as they are; whether right and bottom lie inside or just past the area is up to
// the caller.
U_RECTL rechteck(int l, int t, int r, int b) {
    U_RECTL x;
    x.left = l;
    x.top = t;
    x.right = r;
    x.bottom = b;
    return x;
}

// Smallest box around the points, with right and bottom on the outermost points themselves: (3, 8)
// and (10, 2) give 3, 2, 10, 8. No points give a box of zeros instead of the starting limits.
U_RECTL grenzen(std::span<const QPoint> p) {
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const QPoint& q : p) {
        l = std::min(l, q.x());
        t = std::min(t, q.y());
        r = std::max(r, q.x());
        b = std::max(b, q.y());
    }
    if (p.empty()) l = t = r = b = 0;
    return rechteck(l, t, r, b);
}

// Styles without a case of their own are written as solid.
std::uint32_t stiftstil(PenStyle s) {
    switch (s) {
        case PenStyle::Dash:
            return U_PS_DASH;
        case PenStyle::Dot:
            return U_PS_DOT;
        case PenStyle::DashDot:
            return U_PS_DASHDOT;
        case PenStyle::DashDotDot:
            return U_PS_DASHDOTDOT;
        case PenStyle::Null:
            return U_PS_NULL;
        default:
            return U_PS_SOLID;
    }
}

// Here White and Black are written as raster operations and the pen keeps its own colour, unlike
// in PainterCanvas, which swaps the colour.
std::uint32_t rastermodus(PenMode m) {
    switch (m) {
        case PenMode::Xor:
            return U_R2_XORPEN;
        case PenMode::Not:
            return 6;  // R2_NOT
        case PenMode::NotXor:
            return 10;  // R2_NOTXORPEN
        case PenMode::White:
            return 16;  // R2_WHITE
        case PenMode::Black:
            return 1;  // R2_BLACK
        case PenMode::Nop:
            return 11;  // R2_NOP
        default:
            return U_R2_COPYPEN;
    }
}

}  // namespace

// Owns the track that collects the records and knows what has already been written to it.
struct EmfCanvas::Impl {
    EMFTRACK* et = nullptr;
    // Once set it stays set: a metafile with a record missing in the middle is not handed out.
    bool fehler = false;
    // Set by finish(), so that the end record is written a single time.
    bool fertig = false;
    // What is selected in the metafile, to write only changes.
    CanvasState geschrieben;
    // False until the first zustand(), because geschrieben then holds mere defaults that no record
    // in the file backs up.
    bool zustandgeschrieben = false;

    // The track is null when the constructor could not allocate it.
    ~Impl() {
        if (et) emf_free(&et);
    }

    // Takes over the record in every case: it is freed here or, through U_REC_FREE, by
    // emf_append(). Callers must not touch it afterwards.
    void anfuegen(char* satz) {
        // The libuemf builders return null when they fail, so their results can be passed in
        // unchecked.
        if (!satz) {
            fehler = true;
            return;
        }
        if (fehler || !et) {
            std::free(satz);
            fehler = true;
            return;
        }
        if (emf_append(reinterpret_cast<U_ENHMETARECORD*>(satz), et, U_REC_FREE)) fehler = true;
    }

    // Puts a new object into a fixed slot: a stock object is selected while
    // the old one is deleted.
    void objektersetzen(std::uint32_t handle, std::uint32_t stock, char* erzeugen, bool neu) {
        // On the first use the slot is still empty and there is nothing to delete. Later the order
        // matters, since GDI does not delete an object while it is selected.
        if (!neu) {
            anfuegen(U_EMRSELECTOBJECT_set(stock));
            anfuegen(U_EMRDELETEOBJECT_set(handle));
        }
        // Creating comes after deleting, because the new object reuses the same slot number.
        anfuegen(erzeugen);
        anfuegen(U_EMRSELECTOBJECT_set(handle));
    }

    void stiftschreiben(const Pen& p, bool neu) {
        // A negative width is written as 0, which GDI draws one pixel wide.
        const U_LOGPEN lp =
            logpen_set(stiftstil(p.style), point32_set(std::max(p.width, 0), 0), farbe(p.color));
        objektersetzen(stifthandle, U_NULL_PEN, U_EMRCREATEPEN_set(stifthandle, lp), neu);
        // The drawing mode is not part of a metafile pen, so it needs a record of its own. The
        // comparison relies on geschrieben still holding the previous state.
        if (neu || p.mode != geschrieben.pen.mode) anfuegen(U_EMRSETROP2_set(rastermodus(p.mode)));
    }

    void pinselschreiben(const Brush& b, bool neu) {
        // Pattern brushes are written solid in their colour.
        const bool leer = b.style == BrushStyle::Clear;
        const U_LOGBRUSH lb = logbrush_set(leer ? U_BS_NULL : U_BS_SOLID, farbe(b.color), 0);
        objektersetzen(pinselhandle, U_NULL_BRUSH, U_EMRCREATEBRUSHINDIRECT_set(pinselhandle, lb),
                       neu);
    }

    void schriftschreiben(const Font& f, bool neu) {
        std::uint16_t name[U_LF_FACESIZE] = {};
        // Cut to leave room for the terminating zero, which the zeroed array already provides.
        const QString face = f.face.left(U_LF_FACESIZE - 1);
        for (int i = 0; i < face.size(); ++i) name[i] = face.at(i).unicode();
        // The escapement is given twice, the second time as the orientation of the single
        // characters, so that they turn together with the line of text.
        U_LOGFONT lf =
            logfont_set(f.height, 0, f.escapement, f.escapement, f.weight, f.italic ? 1 : 0,
                        f.underline ? 1 : 0, 0, 1 /* default */, 0, 0, 0, 0, name);
        objektersetzen(schrifthandle, 0x8000000D /* SYSTEM_FONT */,
                       U_EMREXTCREATEFONTINDIRECTW_set(schrifthandle,
                                                       reinterpret_cast<const char*>(&lf), nullptr),
                       neu);
    }

    // Writes what changed of the state the next call depends on.
    void zustand(const CanvasState& s) {
        // The first call writes every setting, whether or not it equals a default.
        const bool neu = !zustandgeschrieben;
        if (neu || !(s.pen == geschrieben.pen)) stiftschreiben(s.pen, neu);
        if (neu || !(s.brush == geschrieben.brush)) pinselschreiben(s.brush, neu);
        if (neu || !(s.font == geschrieben.font)) schriftschreiben(s.font, neu);
        if (neu || s.textColor != geschrieben.textColor)
            anfuegen(U_EMRSETTEXTCOLOR_set(farbe(s.textColor)));
        if (neu || s.backgroundMode != geschrieben.backgroundMode)
            anfuegen(U_EMRSETBKMODE_set(
                s.backgroundMode == BackgroundMode::Transparent ? U_TRANSPARENT : U_OPAQUE));
        if (neu || s.backgroundColor != geschrieben.backgroundColor)
            anfuegen(U_EMRSETBKCOLOR_set(farbe(s.backgroundColor)));
        if (neu || s.fillMode != geschrieben.fillMode)
            anfuegen(U_EMRSETPOLYFILLMODE_set(s.fillMode == FillMode::Winding ? U_WINDING
                                                                              : U_ALTERNATE));
        // Must come last: the comparisons above and the one in stiftschreiben() need the old
        // values.
        geschrieben = s;
        zustandgeschrieben = true;
    }

    // Cuts out the source part and embeds only that, which is why the record's own source
    // rectangle starts at (0, 0). Scaling to the target size is left to whoever plays the file.
    void bild(const QRect& ziel, const QImage& src, const QRect& quelle) {
        if (src.isNull() || quelle.isEmpty()) return;
        // Bottom-up 24-bit DIB rows, each padded to four bytes.
        const QImage rgb = src.copy(quelle).convertToFormat(QImage::Format_BGR888).mirrored();
        // Rounds up to a multiple of four: 5 pixels take 15 bytes, (15 + 3) & ~3 gives 16.
        const int zeile = (rgb.width() * 3 + 3) & ~3;
        // The vector starts out zeroed, so the padding bytes have a defined value.
        std::vector<char> px(static_cast<std::size_t>(zeile) * rgb.height());
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* q = rgb.constScanLine(y);
            char* z = px.data() + static_cast<std::size_t>(y) * zeile;
            // BGR888 keeps red first in memory; a DIB wants blue first.
            for (int x = 0; x < rgb.width(); ++x) {
                z[3 * x] = static_cast<char>(q[3 * x + 2]);
                z[3 * x + 1] = static_cast<char>(q[3 * x + 1]);
                z[3 * x + 2] = static_cast<char>(q[3 * x]);
            }
        }
        // A positive height tells the reader that the rows run from bottom to top, which is why
        // the picture was mirrored.
        const U_BITMAPINFOHEADER kopf =
            bitmapinfoheader_set(rgb.width(), rgb.height(), 1, 24, U_BI_RGB,
                                 static_cast<std::uint32_t>(px.size()), 0, 0, 0, 0);
        PU_BITMAPINFO bmi = bitmapinfo_set(kopf, nullptr);
        anfuegen(U_EMRSTRETCHDIBITS_set(
            rechteck(ziel.left(), ziel.top(), ziel.right(), ziel.bottom()),
            point32_set(ziel.x(), ziel.y()), point32_set(ziel.width(), ziel.height()),
            point32_set(0, 0), point32_set(rgb.width(), rgb.height()), U_DIB_RGB_COLORS, U_SRCCOPY,
            bmi, static_cast<std::uint32_t>(px.size()), px.data()));
        // The record holds its own copy of header and pixels, so both can go once it is built.
        std::free(bmi);
    }
};

EmfCanvas::EmfCanvas(const EmfMapping& m, TargetKind kind)
    : Canvas(kind, m.logical.width(), m.logical.height()), d_(std::make_unique<Impl>()) {
    // Kept in memory only: no file behind the track.
    d_->et = static_cast<EMFTRACK*>(std::calloc(1, sizeof(EMFTRACK)));
    // calloc() has zeroed the counters for bytes used and records, so only the buffer sizes remain
    // to be set: 64 KiB to begin with, growing by 1 MiB steps.
    if (d_->et) {
        d_->et->allocated = 1 << 16;
        d_->et->chunk = 1 << 20;
        d_->et->buf = static_cast<char*>(std::malloc(d_->et->allocated));
        if (!d_->et->buf) {
            // Dropping the track as well leaves a null et as the one sign that allocation failed.
            std::free(d_->et);
            d_->et = nullptr;
        }
    }
    if (!d_->et) {
        d_->fehler = true;
        // The canvas remains usable as an object: anfuegen() discards each record and finish()
        // returns an empty array.
        return;
    }
    const U_RECTL bounds = rechteck(0, 0, m.viewport.width(), m.viewport.height());
    const U_RECTL frame = rechteck(0, 0, m.frame.width(), m.frame.height());
    // The header has to be the first record. Its size, record count and handle count are not known
    // yet and are filled in by finish().
    d_->anfuegen(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr,
                                 sizel_set(geraetbreite, geraethoehe),
                                 sizel_set(geraetbreitemm, geraethoehemm), 0));
    // Comes before the extents, which GDI ignores in the fixed mapping modes.
    d_->anfuegen(U_EMRSETMAPMODE_set(U_MM_ISOTROPIC));
    d_->anfuegen(U_EMRSETWINDOWORGEX_set(point32_set(0, 0)));
    // In isotropic mode the window extent must be set before the viewport extent, because GDI
    // adjusts the latter to keep both axes at one scale.
    d_->anfuegen(U_EMRSETWINDOWEXTEX_set(sizel_set(m.logical.width(), m.logical.height())));
    d_->anfuegen(U_EMRSETVIEWPORTORGEX_set(point32_set(0, 0)));
    d_->anfuegen(U_EMRSETVIEWPORTEXTEX_set(sizel_set(m.viewport.width(), m.viewport.height())));
}

EmfCanvas::~EmfCanvas() = default;

// Gives the file once; a second call returns an empty array, as does any failure along the way.
QByteArray EmfCanvas::finish() {
    if (d_->fertig || d_->fehler) return {};
    d_->anfuegen(U_EMREOF_set(0, nullptr, d_->et));
    d_->fertig = true;
    // Asked again because appending the end record may itself have failed.
    if (d_->fehler) return {};
    // The buffer may move whenever a record is appended, so its address is taken only after the
    // last one.
    auto* kopf = reinterpret_cast<U_EMRHEADER*>(d_->et->buf);
    kopf->nBytes = static_cast<std::uint32_t>(d_->et->used);
    kopf->nRecords = d_->et->records;
    // Handle 0 is reserved for the metafile itself, so slots 1 to 3 make a count of 4.
    kopf->nHandles = schrifthandle + 1;
    // Copies the bytes, so the result stays valid after the canvas and its track are gone.
    return QByteArray(d_->et->buf, static_cast<qsizetype>(d_->et->used));
}

// A single line is written as a poly-polyline with one count, so both cases share one record type.
// Negative counts become 0 instead of wrapping to huge unsigned values.
void EmfCanvas::drawLines(std::span<const QPoint> points, std::span<const int> counts) {
    if (points.size() < 2) return;
    d_->zustand(state());
    std::vector<U_POINTL> p;
    p.reserve(points.size());
    for (const QPoint& q : points) p.push_back(point32_set(q.x(), q.y()));
    std::vector<std::uint32_t> n;
    if (counts.empty())
        n.push_back(static_cast<std::uint32_t>(points.size()));
    else
        for (int c : counts) n.push_back(static_cast<std::uint32_t>(std::max(c, 0)));
    d_->anfuegen(U_EMRPOLYPOLYLINE_set(grenzen(points), static_cast<std::uint32_t>(n.size()),
                                       n.data(), static_cast<std::uint32_t>(p.size()), p.data()));
}

// The last point is not repeated, since a polygon record closes the figure itself. The fill rule
// was already written by zustand().
void EmfCanvas::drawPolygon(std::span<const QPoint> points) {
    if (points.size() < 2) return;
    d_->zustand(state());
    std::vector<U_POINTL> p;
    p.reserve(points.size());
    for (const QPoint& q : points) p.push_back(point32_set(q.x(), q.y()));
    d_->anfuegen(U_EMRPOLYGON_set(grenzen(points), static_cast<std::uint32_t>(p.size()), p.data()));
}

void EmfCanvas::drawRectangle(int left, int top, int right, int bottom) {
    d_->zustand(state());
    d_->anfuegen(U_EMRRECTANGLE_set(rechteck(left, top, right, bottom)));
}

void EmfCanvas::drawEllipse(int left, int top, int right, int bottom) {
    d_->zustand(state());
    d_->anfuegen(U_EMRELLIPSE_set(rechteck(left, top, right, bottom)));
}

// Start and end go into the record as points; no angles are worked out here, unlike in
// PainterCanvas.
void EmfCanvas::drawArc(int left, int top, int right, int bottom, QPoint start, QPoint end) {
    d_->zustand(state());
    d_->anfuegen(U_EMRARC_set(rechteck(left, top, right, bottom), point32_set(start.x(), start.y()),
                              point32_set(end.x(), end.y())));
}

// Writes every character with its own advance, so that the spacing measured here is kept when the
// file is played back with slightly different font metrics.
void EmfCanvas::drawText(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    d_->zustand(state());
    std::vector<std::uint16_t> zeichen(text.size());
    std::vector<std::uint32_t> abstaende(text.size());
    int vorher = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        zeichen[i] = text.at(i).unicode();
        // Advances from the running extent, so rounding does not add up.
        const int bis = textExtent(text.left(i + 1)).width();
        // Extents of 7, 13 and 20 for one, two and three characters give advances of 7, 6 and 7,
        // which add up to 20 again. A prefix that measures narrower than the one before counts as
        // 0.
        abstaende[i] = static_cast<std::uint32_t>(std::max(bis - vorher, 0));
        vorher = bis;
    }
    // The 2 is the size of a character in bytes. With U_ETO_NONE the rectangle neither clips nor
    // fills, so an empty one is passed.
    char* emrtext =
        emrtext_set(point32_set(x, y), static_cast<std::uint32_t>(zeichen.size()), 2,
                    zeichen.data(), U_ETO_NONE, rechteck(0, 0, -1, -1), abstaende.data());
    // Needs a check of its own, because this block is only part of a record and does not go
    // through anfuegen().
    if (!emrtext) {
        d_->fehler = true;
        return;
    }
    const QSize ausdehnung = textExtent(text);
    d_->anfuegen(
        U_EMREXTTEXTOUTW_set(rechteck(x, y, x + ausdehnung.width(), y + ausdehnung.height()),
                             U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(emrtext)));
    // The finished record contains a copy of the text block, which therefore still belongs to this
    // method.
    std::free(emrtext);
}

// The clip is written as soon as it changes and is not among the things zustand() compares.
void EmfCanvas::clipChanged() {
    if (!hasClip()) {
        // Copying a null region removes the clip altogether.
        d_->anfuegen(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, nullptr));
        return;
    }
    std::vector<U_RECTL> teile;
    // QRect's right and bottom lie on the last pixel inside, region rectangles end just past it:
    // columns 10 to 14 are written as 10 and 15.
    for (const QRect& r : clipRegion())
        teile.push_back(rechteck(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    const QRect b = clipRegion().boundingRect();
    // A clip that excludes everything still needs a region in the file, so one empty rectangle
    // stands for it.
    if (teile.empty()) teile.push_back(rechteck(0, 0, 0, 0));
    const U_RGNDATAHEADER kopf =
        rgndataheader_set(static_cast<std::uint32_t>(teile.size()),
                          rechteck(b.left(), b.top(), b.right() + 1, b.bottom() + 1));
    PU_RGNDATA daten = rgndata_set(kopf, teile.data());
    d_->anfuegen(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, daten));
    std::free(daten);
}

// The target takes the size of the source, so the picture is written unscaled.
void EmfCanvas::bitBlt(int x, int y, const QImage& src, const QRect& source) {
    d_->bild(QRect(QPoint(x, y), source.size()), src, source);
}

void EmfCanvas::stretchBlt(const QRect& target, const QImage& src, const QRect& source) {
    d_->bild(target, src, source);
}

void EmfCanvas::transparentBlt(const QRect& target, const QImage& src, const QRect& source,
                               COLORREF) {
    // A metafile reader has no colour key here: the picture is written whole.
    d_->bild(target, src, source);
}

void EmfCanvas::plgBlt(const std::array<QPoint, 3>& corners, const QImage& src,
                       const QRect& source) {
    // Turned pictures are written into their bounding box.
    const QPoint d = corners[1] + corners[2] - corners[0];
    // The fourth corner completes the parallelogram: (0, 0), (10, 0) and (0, 5) give (10, 5).
    const std::array<QPoint, 4> p{corners[0], corners[1], corners[2], d};
    const U_RECTL r = grenzen(p);
    // This QRect constructor counts its second point as inside, so one is taken off: edges 0 and
    // 10 give a width of 10.
    d_->bild(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), src, source);
}

// Metafile output has no pixel record here, so a small filled rectangle stands in. The null pen
// keeps an outline from being added, and Copy mode keeps the colour from being combined with what
// lies below.
void EmfCanvas::setPixel(int x, int y, COLORREF c) {
    const Pen alt = pen();
    const Brush altpinsel = brush();
    setPen(Pen{c, 1, PenStyle::Null, PenMode::Copy});
    setBrush(Brush{c, BrushStyle::Solid, {}});
    d_->zustand(state());
    d_->anfuegen(U_EMRRECTANGLE_set(rechteck(x, y, x + 2, y + 2)));
    // Puts back the canvas state alone; the next call that needs pen or brush finds them different
    // from geschrieben and writes them again.
    setPen(alt);
    setBrush(altpinsel);
}

}  // namespace platform
