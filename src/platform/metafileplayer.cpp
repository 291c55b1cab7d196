/*
 * Plays EMF files and placeable WMF files onto a Canvas, fitted to a target rectangle.
 * playMetafile() tells the formats apart by their first bytes, builds the fitting transform from
 * the header and feeds the records one at a time to a Spieler, which keeps the drawing state, the
 * object table and the saved states. Drawing records map their logical points through world, page
 * and fitting transform and push pen, brush and font to the canvas just before use. A read past a
 * record's end throws Fehler, which ends playback but keeps what was drawn. The canvas state and
 * clip are put back afterwards.
 */
#include "platform/metafileplayer.h"

#include "platform/cp1252.h"

#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>

#include <QFontMetrics>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {

namespace {

// Bounded little-endian reads inside one record; any read past its end
// throws, which ends playback.
struct Fehler {};

// A view of one record that does not own the bytes, so the file buffer must outlive it. Offsets
// count from the record's first byte, header included: fields begin at 8 in an EMF record and at 6
// in a WMF record.
class Satz {
public:
    Satz(const char* p, std::uint32_t n) : p_(p), n_(n) {}
    std::uint32_t size() const { return n_; }
    const char* data() const { return p_; }
    void pruefen(std::uint64_t off, std::uint64_t len) const {
        // Subtracting instead of adding off and len keeps large values from wrapping, and the
        // first test keeps n_ - off from going below zero. With n_ = 20, off 16 and len 8 fail
        // because 8 > 4, while off 20 and len 0 pass.
        if (off > n_ || len > n_ - off) throw Fehler{};
    }
    template <class T>
    T lesen(std::uint64_t off) const {
        pruefen(off, sizeof(T));
        T v;
        // Copied because WMF fields need not lie on an address aligned for T.
        std::memcpy(&v, p_ + off, sizeof(T));
        return v;
    }
    std::uint32_t u32(std::uint64_t off) const { return lesen<std::uint32_t>(off); }
    std::int32_t i32(std::uint64_t off) const { return lesen<std::int32_t>(off); }
    std::uint16_t u16(std::uint64_t off) const { return lesen<std::uint16_t>(off); }
    std::int16_t i16(std::uint64_t off) const { return lesen<std::int16_t>(off); }
    std::uint8_t u8(std::uint64_t off) const { return lesen<std::uint8_t>(off); }
    float f32(std::uint64_t off) const {
        const float v = lesen<float>(off);
        // Infinities and NaN become 0 so that they do not get into the world transform.
        return std::isfinite(v) ? v : 0.0f;
    }

private:
    const char* p_;
    std::uint32_t n_;
};

// One slot of the object table, or a selected object. art tells which of the other fields count.
// Pen width and font height stay in logical units because the scale is known only when something
// is drawn, and it may change after the object was made.
struct Objekt {
    // Sonstig: a palette, region or pattern brush holding a table slot.
    enum class Art { Frei, Stift, Pinsel, Schrift, Sonstig } art = Art::Frei;
    Pen pen;
    double stiftbreite = 0;  // logical units
    Brush brush;
    Font font;
    double schrifthoehe = 0;  // logical units
};

// Everything that a save record stores and a restore record brings back. The selected objects are
// copies, so deleting a table slot does not touch the pen, brush or font in use. The object table
// itself is not part of this state and is not rolled back by a restore.
struct Zustand {
    Objekt stift, pinsel, schrift;
    COLORREF textfarbe = 0, hintergrund = 0xFFFFFF;
    bool deckend = true;
    FillMode fuellung = FillMode::Alternate;
    std::uint32_t textausrichtung = 0;
    std::uint32_t abbildung = U_MM_TEXT;
    double fensterx = 0, fenstery = 0, fensterbreite = 1, fensterhoehe = 1;
    double sichtx = 0, sichty = 0, sichtbreite = 1, sichthoehe = 1;
    QTransform welt;
    QPointF position;
    // Held after mapping, so later changes of window, viewport or world transform do not move it.
    // Without a value the metafile sets no clip.
    std::optional<QRectF> clip;  // in target pixels
};

// The pen style of a GDI pen's style bits.
PenStyle stiftstil(std::uint32_t stil) {
    switch (stil) {
        case U_PS_DASH:
            return PenStyle::Dash;
        case U_PS_DOT:
            return PenStyle::Dot;
        case U_PS_DASHDOT:
            return PenStyle::DashDot;
        case U_PS_DASHDOTDOT:
            return PenStyle::DashDotDot;
        case U_PS_NULL:
            return PenStyle::Null;
        // Solid pens and all styles without a case above end here.
        default:
            return PenStyle::Solid;
    }
}

constexpr std::uint32_t kMaxObjekte = 65535;
// Bounds the image allocated for a bitmap: 8192 x 8192 is exactly the limit and passes, and at 4
// bytes a pixel takes 256 MiB.
constexpr std::uint64_t kMaxPixel = 64ull * 1024 * 1024;

// The playback engine for one file, fed through satz() or wmfsatz(). It changes the canvas it
// refers to and leaves restoring it to the caller. Canvas pen, brush and font are set anew for
// drawing because their size depends on the mapping in force at that moment.
class Spieler {
public:
    Spieler(Canvas& c, const QTransform& einpassen, double geraetbreite, double geraethoehe,
            std::uint32_t objekte)
        : c_(c),
          einpassen_(einpassen),
          mmx_(geraetbreite),
          mmy_(geraethoehe),
          objekte_(std::min(objekte, kMaxObjekte)) {
        z_.stift.art = Objekt::Art::Stift;
        z_.pinsel.art = Objekt::Art::Pinsel;
        z_.schrift.art = Objekt::Art::Schrift;
        z_.schrift.schrifthoehe = 12;
    }

    // False at the end-of-file record.
    bool satz(std::uint32_t typ, const Satz& s);
    // The same for a WMF record, by the low byte of its function number.
    bool wmfsatz(std::uint8_t art, const Satz& s);
    // A WMF window starts as the picture's bounding box, the viewport too.
    void wmfstart(double l, double t, double r, double b) {
        // The anisotropic mode makes seite() use the extents. Equal window and viewport give scale
        // 1 and no shift, so the page step starts as the identity. If a record then sets the
        // window width to 2000 while the box is 1000 wide, fx becomes 0.5 and the drawing still
        // fills the box.
        z_.abbildung = U_MM_ANISOTROPIC;
        z_.fensterx = z_.sichtx = l, z_.fenstery = z_.sichty = t;
        z_.fensterbreite = z_.sichtbreite = r - l, z_.fensterhoehe = z_.sichthoehe = b - t;
    }

private:
    QTransform seite() const;
    // QTransform products apply from left to right: first world, then page, then the fit to the
    // target. Swapping factors would, for example, scale the world offset wrongly.
    QTransform gesamt() const { return z_.welt * seite() * einpassen_; }
    QPoint punkt(double x, double y) const {
        const QPointF p = gesamt().map(QPointF(x, y));
        return {rund(p.x()), rund(p.y())};
    }
    static int rund(double v) {
        // The finite test and the clamp keep the cast to int defined. In the default rounding mode
        // ties go to the even number, so 2.5 gives 2 and 3.5 gives 4.
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::nearbyint(std::clamp(v, -1e8, 1e8)));
    }
    double massstab() const {
        const QTransform t = gesamt();
        // The root of the area factor is one scale for widths and heights that have no direction:
        // factors 2 and 8 give 4. A rotation leaves it unchanged and abs() makes mirroring
        // harmless.
        return std::sqrt(std::abs(t.determinant()));
    }
    bool achsenparallel() const {
        const QTransform t = gesamt();
        // The test is exact, and a quarter turn fails it as well. Callers then take the path that
        // maps corner points one by one.
        return t.m12() == 0 && t.m21() == 0;
    }

    void stiftsetzen();
    void pinselsetzen() { c_.setBrush(z_.pinsel.brush); }
    void schriftsetzen();
    void auswaehlen(std::uint32_t index);
    void lagerobjekt(std::uint32_t n);
    void clipanwenden();

    void poly(const Satz& s, bool kurz, bool flaeche);
    void polypoly(const Satz& s, bool kurz, bool flaeche);
    void rechteck(const Satz& s, bool ellipse) {
        rechteck(s.i32(8), s.i32(12), s.i32(16), s.i32(20), ellipse);
    }
    void rechteck(double l, double t, double r, double b, bool ellipse);
    void bogen(const Satz& s) {
        bogen(s.i32(8), s.i32(12), s.i32(16), s.i32(20), s.i32(24), s.i32(28), s.i32(32),
              s.i32(36));
    }
    void bogen(double l, double t, double r, double b, double xa, double ya, double xe, double ye);
    void text(const Satz& s);
    void text(double x, double y, const QString& t);
    void linie(double x, double y);
    void polyzeichnen(const std::vector<QPoint>& p, bool flaeche);
    void ablegen(const Objekt& o);
    // Record handlers that EMF and WMF share once their fields are read.
    void clipschneiden(const QRectF& logisch);
    void sichern();
    void wiederherstellen(std::int64_t n);
    void loeschen(std::uint32_t index);
    void wmfpoly(const Satz& s, bool flaeche);
    void wmfpolypoly(const Satz& s);
    void wmfdib(const Satz& s, std::uint64_t off, double x, double y, double w, double h, int sx,
                int sy, int sw, int sh);
    void dib(const Satz& s, double x, double y, double w, double h, int sx, int sy, int sw, int sh,
             std::uint32_t offbmi, std::uint32_t cbbmi, std::uint32_t offbits,
             std::uint32_t cbbits);

    Canvas& c_;
    QTransform einpassen_;
    double mmx_, mmy_;  // reference device pixels per millimetre
    std::uint32_t objekte_;
    // Sized from objekte_, which therefore has to be declared, and so initialised, before it. The
    // table does not grow later; an index beyond it is ignored.
    std::vector<Objekt> tabelle_ = std::vector<Objekt>(objekte_);
    Zustand z_;
    std::vector<Zustand> gesichert_;
};

// Builds the step from logical page units to reference device pixels. The fixed modes derive it
// from pixels per millimetre, with a negative y factor because their y axis points up. The two
// free modes take the ratio of viewport to window, and any other mode keeps scale 1.
QTransform Spieler::seite() const {
    const Zustand& z = z_;
    double fx = 1, fy = 1;
    switch (z.abbildung) {
        case U_MM_LOMETRIC:
            // One unit is 0.1 mm. At 4 pixels per mm fx is 0.4, so 100 units, or 10 mm, become 40
            // pixels.
            fx = mmx_ / 10, fy = -mmy_ / 10;
            break;
        case U_MM_HIMETRIC:
            fx = mmx_ / 100, fy = -mmy_ / 100;
            break;
        case U_MM_LOENGLISH:
            // One unit is 0.01 inch, or 0.254 mm.
            fx = mmx_ * 0.254, fy = -mmy_ * 0.254;
            break;
        case U_MM_HIENGLISH:
            fx = mmx_ * 0.0254, fy = -mmy_ * 0.0254;
            break;
        case U_MM_TWIPS:
            // A twip is 1/1440 inch, and 25.4 mm make an inch.
            fx = mmx_ * 25.4 / 1440, fy = -mmy_ * 25.4 / 1440;
            break;
        case U_MM_ISOTROPIC:
        case U_MM_ANISOTROPIC: {
            // A window extent of zero falls back to scale 1 instead of dividing by it. Extents may
            // be negative, which flips the axis.
            fx = z.fensterbreite != 0 ? z.sichtbreite / z.fensterbreite : 1;
            fy = z.fensterhoehe != 0 ? z.sichthoehe / z.fensterhoehe : 1;
            if (z.abbildung == U_MM_ISOTROPIC) {
                // Both axes get the smaller magnitude but keep their own direction: 2 and -3
                // become 2 and -2.
                const double m = std::min(std::abs(fx), std::abs(fy));
                fx = std::copysign(m, fx);
                fy = std::copysign(m, fy);
            }
            break;
        }
        default:
            break;
    }
    if (!std::isfinite(fx) || !std::isfinite(fy)) fx = fy = 1;
    // The offsets put the window origin on the viewport origin. With window origin 100, scale 0.5
    // and viewport origin 10 the shift is 10 - 50 = -40, so x = 100 lands on 10.
    return QTransform(fx, 0, 0, fy, z.sichtx - z.fensterx * fx, z.sichty - z.fenstery * fy);
}

// Scales the selected pen to target pixels and sets it on the canvas. It has to run for each
// drawing record, since a mapping change alters the width without a new pen being selected.
void Spieler::stiftsetzen() {
    Pen p = z_.stift.pen;
    const double w = z_.stift.stiftbreite * massstab();
    // Widths up to one pixel become 0, and wide ones stop at 1000. A pen of 20 units at scale 0.1
    // is 2 pixels wide; at scale 0.05 it is passed as 0.
    p.width = w <= 1.0 ? 0 : std::min(rund(w), 1000);
    c_.setPen(p);
}

void Spieler::schriftsetzen() {
    Font f = z_.schrift.font;
    const double h = z_.schrift.schrifthoehe * std::sqrt(std::abs(gesamt().determinant()));
    // The height is passed as a negative number, which in GDI terms means character height rather
    // than cell height. The clamp keeps it away from 0, which GDI reads as a default size: a
    // scaled height of 0.3 rounds to 0 and becomes -1.
    f.height = std::clamp(-rund(std::abs(h)), -2000, -1);
    c_.setFont(f);
}

// Selects a stock object. n is compared with its stock flag still set, since the library's
// constants contain that bit. Only the matching part of the state is replaced; an unknown number
// changes nothing.
void Spieler::lagerobjekt(std::uint32_t n) {
    auto pinsel = [&](COLORREF farbe, BrushStyle art) { z_.pinsel.brush = Brush{farbe, art, {}}; };
    auto stift = [&](COLORREF farbe, PenStyle art) {
        z_.stift.pen = Pen{farbe, 1, art, PenMode::Copy};
        // Width 0 keeps stock pens thin at any scale.
        z_.stift.stiftbreite = 0;
    };
    switch (n) {
        case U_WHITE_BRUSH:
            pinsel(0xFFFFFF, BrushStyle::Solid);
            break;
        case U_LTGRAY_BRUSH:
            pinsel(rgb(192, 192, 192), BrushStyle::Solid);
            break;
        case U_GRAY_BRUSH:
            pinsel(rgb(128, 128, 128), BrushStyle::Solid);
            break;
        case U_DKGRAY_BRUSH:
            pinsel(rgb(64, 64, 64), BrushStyle::Solid);
            break;
        case U_BLACK_BRUSH:
            pinsel(0, BrushStyle::Solid);
            break;
        case U_NULL_BRUSH:
            pinsel(0, BrushStyle::Clear);
            break;
        case U_WHITE_PEN:
            stift(0xFFFFFF, PenStyle::Solid);
            break;
        case U_BLACK_PEN:
            stift(0, PenStyle::Solid);
            break;
        case U_NULL_PEN:
            stift(0, PenStyle::Null);
            break;
        default:
            // Numbers in this range all give the default font at 12 logical units, without telling
            // the stock faces apart.
            if (n >= U_OEM_FIXED_FONT && n <= U_DEFAULT_GUI_FONT) {
                z_.schrift.font = Font{};
                z_.schrift.schrifthoehe = 12;
            }
            break;
    }
}

// Copies a table object into the state by its kind. Free slots, Sonstig slots and indexes outside
// the table leave the current selection as it is. WMF indexes have 16 bits, so they cannot carry
// the stock flag and go straight to the table.
void Spieler::auswaehlen(std::uint32_t index) {
    if (index & U_STOCK_OBJECT) {
        lagerobjekt(index);
        return;
    }
    if (index >= tabelle_.size()) return;
    const Objekt& o = tabelle_[index];
    switch (o.art) {
        case Objekt::Art::Stift:
            z_.stift = o;
            break;
        case Objekt::Art::Pinsel:
            z_.pinsel = o;
            break;
        case Objekt::Art::Schrift:
            z_.schrift = o;
            break;
        default:
            break;
    }
}

// Brings the canvas clip in line with z_.clip. It must be called after each change of that field,
// including a restore, because drawing itself does not set the clip.
void Spieler::clipanwenden() {
    if (!z_.clip) {
        c_.clearClip();
        return;
    }
    const QRectF r = *z_.clip;
    c_.setClipRect(rund(r.left()), rund(r.top()), rund(r.right()), rund(r.bottom()));
}

void Spieler::linie(double x, double y) {
    // The start is mapped now, not when the position was set, because the position is kept in
    // logical units. If the mapping changed in between, the line starts where the old logical
    // point lies under the new mapping.
    const QPoint a = punkt(z_.position.x(), z_.position.y());
    z_.position = QPointF(x, y);
    const QPoint e = punkt(x, y);
    stiftsetzen();
    c_.moveTo(a.x(), a.y());
    c_.lineTo(e.x(), e.y());
}

void Spieler::polyzeichnen(const std::vector<QPoint>& p, bool flaeche) {
    stiftsetzen();
    pinselsetzen();
    c_.setFillMode(z_.fuellung);
    if (flaeche)
        c_.polygon(p);
    else
        c_.polyline(p);
}

// The record holds bounds up to byte 24, then the point count, then the points from 28 on. kurz
// selects 16-bit coordinates with 4 bytes a point instead of 8.
void Spieler::poly(const Satz& s, bool kurz, bool flaeche) {
    const std::uint32_t n = s.u32(24);
    const std::uint64_t schritt = kurz ? 4 : 8;
    // Checked before the vector is allocated, so the count cannot ask for more points than the
    // record holds. Three short points need 12 bytes, so the record must have at least 40.
    s.pruefen(28, n * schritt);
    std::vector<QPoint> p(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint64_t o = 28 + i * schritt;
        const double x = kurz ? s.i16(o) : s.i32(o);
        const double y = kurz ? s.i16(o + 2) : s.i32(o + 4);
        p[i] = punkt(x, y);
    }
    stiftsetzen();
    pinselsetzen();
    c_.setFillMode(z_.fuellung);
    if (flaeche)
        c_.polygon(p);
    else
        c_.polyline(p);
}

// Reads the number of parts at 24, the total number of points at 28, the count of each part from
// 32 on and then the points of all parts in one run.
void Spieler::polypoly(const Satz& s, bool kurz, bool flaeche) {
    const std::uint32_t teile = s.u32(24), n = s.u32(28);
    s.pruefen(32, std::uint64_t{teile} * 4);
    const std::uint64_t start = 32 + std::uint64_t{teile} * 4, schritt = kurz ? 4 : 8;
    s.pruefen(start, n * schritt);
    std::vector<int> anzahlen(teile);
    std::uint64_t summe = 0;
    for (std::uint32_t i = 0; i < teile; ++i) {
        // Capping at n, which the record is known to hold, keeps the value in the range of int and
        // the running sum small.
        anzahlen[i] = static_cast<int>(std::min<std::uint32_t>(s.u32(32 + 4 * i), n));
        summe += anzahlen[i];
    }
    // Without this the part counts could lead subspan() below past the end of p.
    if (summe > n) throw Fehler{};
    std::vector<QPoint> p(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint64_t o = start + i * schritt;
        p[i] = punkt(kurz ? s.i16(o) : s.i32(o), kurz ? s.i16(o + 2) : s.i32(o + 4));
    }
    stiftsetzen();
    pinselsetzen();
    c_.setFillMode(z_.fuellung);
    if (!flaeche) {
        c_.polyPolyline(p, anzahlen);
        return;
    }
    std::size_t von = 0;
    for (int a : anzahlen) {
        // Each part is a polygon of its own cut from the shared points: counts 3 and 4 use points
        // 0 to 2 and 3 to 6.
        c_.polygon(std::span<const QPoint>(p).subspan(von, a));
        von += a;
    }
}

// Corners of a logical rectangle under a transform that may turn it.
void Spieler::rechteck(double l, double t, double r, double b, bool ellipse) {
    stiftsetzen();
    pinselsetzen();
    if (achsenparallel()) {
        const QPoint a = punkt(l, t), e = punkt(r, b);
        if (ellipse)
            c_.ellipse(a.x(), a.y(), e.x(), e.y());
        else
            c_.rectangle(a.x(), a.y(), e.x(), e.y());
        return;
    }
    // The canvas calls above take two corners and so cannot express a turned shape. Here the
    // outline is mapped point by point and drawn as a polygon.
    std::vector<QPoint> p;
    if (ellipse) {
        const double mx = (l + r) / 2, my = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
        // 72 points at steps of pi / 36, or 5 degrees, trace the ellipse in logical units before
        // mapping.
        for (int i = 0; i < 72; ++i) {
            const double w = i * M_PI / 36;
            p.push_back(punkt(mx + rx * std::cos(w), my + ry * std::sin(w)));
        }
    } else {
        p = {punkt(l, t), punkt(r, t), punkt(r, b), punkt(l, b)};
    }
    c_.polygon(p);
}

void Spieler::bogen(double l, double t, double r, double b, double xa, double ya, double xe,
                    double ye) {
    QPoint a = punkt(xa, ya), e = punkt(xe, ye);
    const QPoint p1 = punkt(l, t), p2 = punkt(r, b);
    // A mirroring map runs the arc the other way round on the target.
    if (gesamt().determinant() < 0) std::swap(a, e);
    stiftsetzen();
    c_.arc(p1.x(), p1.y(), p2.x(), p2.y(), a.x(), a.y(), e.x(), e.y());
}

// Takes the reference point at 36 and 40, the number of characters at 44 and the offset of the
// UTF-16 text at 48, counted from the record's start. The spacing array of the record is not read.
void Spieler::text(const Satz& s) {
    const double x = s.i32(36), y = s.i32(40);
    const std::uint32_t n = s.u32(44), off = s.u32(48);
    // Must come before the string is allocated; the loop then fills each of its uninitialised
    // characters.
    s.pruefen(off, std::uint64_t{n} * 2);
    QString t(static_cast<qsizetype>(n), Qt::Uninitialized);
    for (std::uint32_t i = 0; i < n; ++i) t[i] = QChar(s.u16(off + 2 * std::uint64_t{i}));
    text(x, y, t);
}

void Spieler::text(double x, double y, const QString& t) {
    // The font has to be on the canvas before textExtent() and qtFont() are asked, as the
    // alignment is worked out from their measurements.
    schriftsetzen();
    c_.setTextColor(z_.textfarbe);
    c_.setBackgroundColor(z_.hintergrund);
    c_.setBackgroundMode(z_.deckend ? BackgroundMode::Opaque : BackgroundMode::Transparent);
    // In this mode the point in the record is ignored: text starts at the current position and
    // moves it on.
    const bool aktuell = (z_.textausrichtung & U_TA_UPDATECP) != 0;
    const QPointF ref = aktuell ? z_.position : QPointF(x, y);
    const QPoint p = punkt(ref.x(), ref.y());
    const QSize g = c_.textExtent(t);
    const QFontMetrics fm(c_.qtFont());
    double dx = 0, dy = 0;
    // The horizontal flags share bits, and the value for centre covers them all, so it also serves
    // as the mask. For text 40 pixels wide, right alignment gives dx = -40 and centre -20.
    switch (z_.textausrichtung & U_TA_CENTER) {
        case U_TA_RIGHT:
            dx = -g.width();
            break;
        case U_TA_CENTER:
            dx = -g.width() / 2.0;
            break;
        default:
            break;
    }
    // The baseline value likewise covers the bits of the vertical flags. dy moves from the wanted
    // line up to the top of the text; top alignment needs no shift.
    switch (z_.textausrichtung & U_TA_BASELINE) {
        case U_TA_BASELINE:
            dy = -fm.ascent();
            break;
        case U_TA_BOTTOM:
            dy = -g.height();
            break;
        default:
            break;
    }
    const double w = c_.font().escapement * M_PI / 1800.0;
    // Escapement counts tenths of a degree anticlockwise while y grows downwards, hence the signs.
    // At 900 the angle is 90 degrees, and dx = -40 becomes ox = 0, oy = 40: the text starts 40
    // pixels below the point and runs up to it.
    const double ox = dx * std::cos(w) + dy * std::sin(w),
                 oy = -dx * std::sin(w) + dy * std::cos(w);
    c_.textOut(rund(p.x() + ox), rund(p.y() + oy), t);
    if (aktuell) {
        // The text width is in target pixels but the position is logical, so the end point goes
        // back through the inverse mapping.
        const QTransform inv = gesamt().inverted();
        z_.position =
            inv.map(QPointF(p.x() + g.width() * std::cos(w), p.y() - g.width() * std::sin(w)));
    }
}

// A device-independent bitmap of 1, 4, 8, 24 or 32 bits, uncompressed.
std::optional<QImage> dibbild(const Satz& s, std::uint32_t offbmi, std::uint32_t cbbmi,
                              std::uint32_t offbits, std::uint32_t cbbits) {
    // These two checks cover the whole header and pixel areas. The pixel loop below reads through
    // a raw pointer and depends on them, together with the row size test.
    s.pruefen(offbmi, cbbmi);
    s.pruefen(offbits, cbbits);
    if (cbbmi < 40 || s.u32(offbmi) < 40) return std::nullopt;
    const std::int32_t w = s.i32(offbmi + 4), hh = s.i32(offbmi + 8);
    const std::uint16_t bits = s.u16(offbmi + 14);
    const std::uint32_t kompression = s.u32(offbmi + 16);
    std::uint32_t farben = s.u32(offbmi + 32);
    if (w <= 0 || hh == 0 || hh == INT32_MIN) return std::nullopt;
    // A negative height marks rows stored from the top; a positive one means that the bottom row
    // comes first.
    const bool vonoben = hh < 0;
    const std::int64_t h = std::abs(std::int64_t{hh});
    // Tested before anything is allocated. Both factors are below 2^31, so the 64-bit product
    // cannot overflow.
    if (std::uint64_t(w) * std::uint64_t(h) > kMaxPixel) return std::nullopt;
    if (kompression != U_BI_RGB && !(kompression == U_BI_BITFIELDS && bits == 32))
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    // A count of zero means a full table: 16 colours at 4 bits, 256 at 8 bits.
    if (bits <= 8 && farben == 0) farben = 1u << bits;
    if (bits > 8) farben = 0;
    const std::uint32_t kopf = s.u32(offbmi);
    // With bit fields, three 4-byte masks stand between header and colours and are skipped.
    const std::uint64_t palette =
        std::uint64_t{offbmi} + kopf + (kompression == U_BI_BITFIELDS ? 12 : 0);
    // The colour table has to fit the header area, which also bounds the vector allocated next.
    if (palette + std::uint64_t{farben} * 4 > std::uint64_t{offbmi} + cbbmi) return std::nullopt;
    std::vector<QRgb> tabelle(farben);
    for (std::uint32_t i = 0; i < farben; ++i) {
        const std::uint32_t v = s.u32(palette + 4 * i);
        // Entries are stored as blue, green, red and a spare byte, so the little-endian word has
        // red in bits 16 to 23.
        tabelle[i] = qRgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Rows are padded to a multiple of 4 bytes. Five pixels of 24 bits are 120 bits, so (120 + 31)
    // / 32 = 4 words or 16 bytes.
    const std::uint64_t zeile = ((std::uint64_t(w) * bits + 31) / 32) * 4;
    if (zeile * h > cbbits) return std::nullopt;
    QImage bild(w, static_cast<int>(h), QImage::Format_RGB32);
    if (bild.isNull()) return std::nullopt;
    for (std::int64_t j = 0; j < h; ++j) {
        const char* q = s.data() + offbits + zeile * j;
        // Bottom-up pictures are turned over here: with h = 3 the first stored row goes to image
        // row 2.
        auto* z = reinterpret_cast<QRgb*>(bild.scanLine(static_cast<int>(vonoben ? j : h - 1 - j)));
        for (std::int32_t i = 0; i < w; ++i) {
            const auto* u = reinterpret_cast<const std::uint8_t*>(q);
            switch (bits) {
                case 32:
                    z[i] = qRgb(u[4 * i + 2], u[4 * i + 1], u[4 * i]);
                    break;
                case 24:
                    z[i] = qRgb(u[3 * i + 2], u[3 * i + 1], u[3 * i]);
                    break;
                default: {
                    const std::uint32_t bit = std::uint32_t(i) * bits;
                    // The leftmost pixel sits in the highest bits. At 4 bits, pixel 0 shifts by 4
                    // and pixel 1 by 0, so the high half of the byte comes first.
                    const std::uint32_t v =
                        (u[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                    // A table may be shorter than the bit depth allows; indexes beyond it become
                    // black.
                    z[i] = v < farben ? tabelle[v] : qRgb(0, 0, 0);
                }
            }
        }
    }
    return bild;
}

// Shared by the EMF and WMF blits. Target values are logical, source values are picture pixels,
// and the offsets count from the start of the record. The raster operation is not passed in, so
// pictures are copied and a blit without one fills with the brush.
void Spieler::dib(const Satz& s, double x, double y, double w, double h, int sx, int sy, int sw,
                  int sh, std::uint32_t offbmi, std::uint32_t cbbmi, std::uint32_t offbits,
                  std::uint32_t cbbits) {
    if (cbbmi == 0) {
        // A pattern blit without a picture paints the brush.
        pinselsetzen();
        c_.setPenStyle(PenStyle::Null);
        const QPoint a = punkt(x, y), e = punkt(x + w, y + h);
        // GDI leaves out the right and bottom edge of a rectangle, and without a pen one more
        // pixel on each, which the added 1 makes up for.
        c_.rectangle(a.x(), a.y(), e.x() + 1, e.y() + 1);
        return;
    }
    const std::optional<QImage> bild = dibbild(s, offbmi, cbbmi, offbits, cbbits);
    if (!bild) return;
    // Source rectangles count rows from the bottom of the picture.
    QRect quelle(sx, bild->height() - sy - sh, sw, sh);
    if (sw < 0 || sh < 0) return;
    // The part of the source outside the picture is cut off before copying; if nothing is left,
    // nothing is drawn.
    quelle = quelle.intersected(bild->rect());
    if (quelle.isEmpty()) return;
    if (achsenparallel()) {
        const QPoint a = punkt(x, y), e = punkt(x + w, y + h);
        QImage b = bild->copy(quelle);
        // A mapped right edge left of the left one, or a bottom above the top, means a mirrored
        // picture. The image is flipped and the target below is built from sorted corners.
        const bool mx = e.x() < a.x(), my = e.y() < a.y();
        if (mx || my) b = b.mirrored(mx, my);
        // QRect takes its second corner as inclusive, hence the -1: edges 10 and 20 give columns
        // 10 to 19, a width of 10.
        const QRect ziel(QPoint(std::min(a.x(), e.x()), std::min(a.y(), e.y())),
                         QPoint(std::max(a.x(), e.x()) - 1, std::max(a.y(), e.y()) - 1));
        if (ziel.isEmpty()) return;
        c_.stretchBlt(ziel, b, b.rect());
        return;
    }
    // Three corners, top left, top right and bottom left, fix the parallelogram of a turned or
    // sheared picture.
    c_.plgBlt({punkt(x, y), punkt(x + w, y), punkt(x, y + h)}, *bild, quelle);
}

// Reads the fields of one EMF record and either changes z_ and the object table or draws. Records
// without a case are skipped and count as handled, so an unsupported one does not stop playback.
bool Spieler::satz(std::uint32_t typ, const Satz& s) {
    switch (typ) {
        case U_EMR_EOF:
            return false;
        case U_EMR_POLYGON:
            poly(s, false, true);
            break;
        case U_EMR_POLYLINE:
            poly(s, false, false);
            break;
        case U_EMR_POLYGON16:
            poly(s, true, true);
            break;
        case U_EMR_POLYLINE16:
            poly(s, true, false);
            break;
        case U_EMR_POLYPOLYGON:
            polypoly(s, false, true);
            break;
        case U_EMR_POLYPOLYLINE:
            polypoly(s, false, false);
            break;
        case U_EMR_POLYPOLYGON16:
            polypoly(s, true, true);
            break;
        case U_EMR_POLYPOLYLINE16:
            polypoly(s, true, false);
            break;
        case U_EMR_SETWINDOWEXTEX:
            z_.fensterbreite = s.i32(8), z_.fensterhoehe = s.i32(12);
            break;
        case U_EMR_SETWINDOWORGEX:
            z_.fensterx = s.i32(8), z_.fenstery = s.i32(12);
            break;
        case U_EMR_SETVIEWPORTEXTEX:
            z_.sichtbreite = s.i32(8), z_.sichthoehe = s.i32(12);
            break;
        case U_EMR_SETVIEWPORTORGEX:
            z_.sichtx = s.i32(8), z_.sichty = s.i32(12);
            break;
        case U_EMR_SETMAPMODE:
            z_.abbildung = s.u32(8);
            break;
        case U_EMR_SETBKMODE:
            z_.deckend = s.u32(8) == U_OPAQUE;
            break;
        case U_EMR_SETPOLYFILLMODE:
            z_.fuellung = s.u32(8) == U_WINDING ? FillMode::Winding : FillMode::Alternate;
            break;
        case U_EMR_SETTEXTALIGN:
            z_.textausrichtung = s.u32(8);
            break;
        case U_EMR_SETTEXTCOLOR:
            z_.textfarbe = s.u32(8) & 0xFFFFFF;
            break;
        case U_EMR_SETBKCOLOR:
            z_.hintergrund = s.u32(8) & 0xFFFFFF;
            break;
        case U_EMR_MOVETOEX:
            z_.position = QPointF(s.i32(8), s.i32(12));
            break;
        case U_EMR_LINETO:
            linie(s.i32(8), s.i32(12));
            break;
        case U_EMR_INTERSECTCLIPRECT:
            clipschneiden(QRectF(QPointF(s.i32(8), s.i32(12)), QPointF(s.i32(16), s.i32(20))));
            break;
        case U_EMR_EXTSELECTCLIPRGN: {
            // Region data is reduced to its bounding rectangle. Fewer than 32 bytes cannot hold
            // the 32-byte region header; with copy mode that means no region, and the clip is
            // dropped.
            const std::uint32_t groesse = s.u32(8), modus = s.u32(12);
            if (modus == U_RGN_COPY && groesse < 32) {
                z_.clip.reset();
            } else if (groesse >= 32) {
                // Region bounds are in device units of the reference device.
                const QRectF r = einpassen_.mapRect(
                    QRectF(QPointF(s.i32(32), s.i32(36)), QPointF(s.i32(40), s.i32(44))));
                // Intersection is done for the AND mode alone; the other modes replace the clip by
                // the new rectangle.
                z_.clip = (modus == U_RGN_AND && z_.clip) ? z_.clip->intersected(r) : r;
            }
            clipanwenden();
            break;
        }
        case U_EMR_SAVEDC:
            sichern();
            break;
        case U_EMR_RESTOREDC:
            wiederherstellen(s.i32(8));
            break;
        case U_EMR_SETWORLDTRANSFORM:
            // The file's order, four matrix elements and then the two offsets, is also the order
            // of this constructor.
            z_.welt = QTransform(s.f32(8), s.f32(12), s.f32(16), s.f32(20), s.f32(24), s.f32(28));
            break;
        case U_EMR_MODIFYWORLDTRANSFORM: {
            const QTransform m(s.f32(8), s.f32(12), s.f32(16), s.f32(20), s.f32(24), s.f32(28));
            switch (s.u32(32)) {
                case U_MWT_IDENTITY:
                    z_.welt = QTransform();
                    break;
                case U_MWT_LEFTMULTIPLY:
                    // The left factor acts first, so m is applied before the present world
                    // transform; the right-hand case applies it after.
                    z_.welt = m * z_.welt;
                    break;
                case U_MWT_RIGHTMULTIPLY:
                    z_.welt = z_.welt * m;
                    break;
                case 4:
                    z_.welt = m;
                    break;
                default:
                    break;
            }
            break;
        }
        case U_EMR_SELECTOBJECT:
            auswaehlen(s.u32(8));
            break;
        case U_EMR_DELETEOBJECT:
            loeschen(s.u32(8));
            break;
        case U_EMR_CREATEPEN:
        case U_EMR_EXTCREATEPEN: {
            // EMF records name their slot themselves, and a used slot is overwritten. WMF leaves
            // the choice to ablegen().
            const std::uint32_t i = s.u32(8);
            if (i >= tabelle_.size()) break;
            Objekt o;
            o.art = Objekt::Art::Stift;
            const bool ext = typ == U_EMR_EXTCREATEPEN;
            // The extended record has four bitmap offset and size fields before the pen, so style,
            // width and colour lie further back than in the plain one.
            const std::uint32_t stil = s.u32(ext ? 28 : 12) & U_PS_STYLE_MASK;
            o.stiftbreite = ext ? s.u32(32) : s.i32(16);
            o.pen.color = s.u32(ext ? 40 : 24) & 0xFFFFFF;
            o.pen.style = stiftstil(stil);
            tabelle_[i] = o;
            break;
        }
        case U_EMR_CREATEBRUSHINDIRECT: {
            const std::uint32_t i = s.u32(8);
            if (i >= tabelle_.size()) break;
            Objekt o;
            o.art = Objekt::Art::Pinsel;
            o.brush.color = s.u32(16) & 0xFFFFFF;
            // Hatched and patterned styles are painted solid in the brush colour; only the null
            // style stays unfilled.
            o.brush.style = s.u32(12) == U_BS_NULL ? BrushStyle::Clear : BrushStyle::Solid;
            tabelle_[i] = o;
            break;
        }
        case U_EMR_EXTCREATEFONTINDIRECTW: {
            const std::uint32_t i = s.u32(8);
            if (i >= tabelle_.size()) break;
            Objekt o;
            o.art = Objekt::Art::Schrift;
            // Converted to double before abs(), since the smallest 32-bit integer has no positive
            // counterpart. The sign, which in GDI tells cell from character height, is dropped.
            o.schrifthoehe = std::abs(double(s.i32(12)));
            if (o.schrifthoehe == 0) o.schrifthoehe = 12;
            o.font.escapement = s.i32(20) % 3600;
            o.font.weight = std::clamp(s.i32(28), 0, 1000);
            o.font.italic = s.u8(32) != 0;
            o.font.underline = s.u8(33) != 0;
            QString name;
            for (int k = 0; k < 32; ++k) {
                // The face name has room for 32 UTF-16 units and ends at the first zero, or at the
                // end of the field if there is none.
                const std::uint16_t ch = s.u16(40 + 2 * k);
                if (ch == 0) break;
                name += QChar(ch);
            }
            if (!name.isEmpty()) o.font.face = name;
            tabelle_[i] = o;
            break;
        }
        case U_EMR_RECTANGLE:
            rechteck(s, false);
            break;
        case U_EMR_ROUNDRECT:
            rechteck(s, false);
            break;
        case U_EMR_ELLIPSE:
            rechteck(s, true);
            break;
        case U_EMR_ARC:
            bogen(s);
            break;
        case U_EMR_EXTTEXTOUTW:
            text(s);
            break;
        case U_EMR_BITBLT:
            // A plain blit has no source size of its own, so the target width and height at 32 and
            // 36 are passed again as the source size.
            dib(s, s.i32(24), s.i32(28), s.i32(32), s.i32(36), s.i32(44), s.i32(48), s.i32(32),
                s.i32(36), s.u32(84), s.u32(88), s.u32(92), s.u32(96));
            break;
        case U_EMR_STRETCHBLT:
            dib(s, s.i32(24), s.i32(28), s.i32(32), s.i32(36), s.i32(44), s.i32(48), s.i32(100),
                s.i32(104), s.u32(84), s.u32(88), s.u32(92), s.u32(96));
            break;
        case U_EMR_STRETCHDIBITS:
            // Here the target size stands at the end of the fixed part, at 72 and 76, away from
            // the target point at 24 and 28.
            dib(s, s.i32(24), s.i32(28), s.i32(72), s.i32(76), s.i32(32), s.i32(36), s.i32(40),
                s.i32(44), s.u32(48), s.u32(52), s.u32(56), s.u32(60));
            break;
        default:
            break;
    }
    return true;
}

void Spieler::clipschneiden(const QRectF& logisch) {
    // Under a rotation mapRect() returns the upright box around the turned rectangle, so the clip
    // can be larger than the shape. It can only shrink an existing clip.
    const QRectF r = gesamt().mapRect(logisch);
    z_.clip = z_.clip ? z_.clip->intersected(r) : r;
    clipanwenden();
}

void Spieler::sichern() {
    // The limit keeps a file with endless save records from using up memory; further saves are
    // dropped.
    if (gesichert_.size() < 1024) gesichert_.push_back(z_);
}

// n > 0 names a saved state from the first, n < 0 counts back from the last.
void Spieler::wiederherstellen(std::int64_t n) {
    // With three saved states, -1 gives index 2, the latest, and 1 gives index 0, the first. Zero
    // gives -1 and is ignored, as is anything out of range.
    const std::int64_t ziel = n < 0 ? std::int64_t(gesichert_.size()) + n : n - 1;
    if (ziel < 0 || ziel >= std::int64_t(gesichert_.size())) return;
    z_ = gesichert_[ziel];
    // The restored state and those saved after it are gone, so each can be restored once.
    gesichert_.resize(ziel);
    // Pen, brush and font follow at the next drawing call, but the clip has to be set here.
    clipanwenden();
}

void Spieler::loeschen(std::uint32_t index) {
    // A default Objekt is marked Frei, which opens the slot to ablegen() again.
    if (index < tabelle_.size()) tabelle_[index] = Objekt{};
}

// WMF objects take the lowest free slot; with the table full the object is
// lost, as on the device.
void Spieler::ablegen(const Objekt& o) {
    for (Objekt& f : tabelle_)
        if (f.art == Objekt::Art::Frei) {
            f = o;
            return;
        }
}

void Spieler::wmfpoly(const Satz& s, bool flaeche) {
    // The count is signed in the file; a negative one ends playback before it could turn into a
    // huge size.
    const std::int16_t n = s.i16(6);
    if (n < 0) throw Fehler{};
    s.pruefen(8, std::uint64_t(n) * 4);
    std::vector<QPoint> p(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) p[i] = punkt(s.i16(8 + 4 * i), s.i16(10 + 4 * i));
    polyzeichnen(p, flaeche);
}

void Spieler::wmfpolypoly(const Satz& s) {
    const std::uint16_t teile = s.u16(6);
    s.pruefen(8, std::uint64_t{teile} * 2);
    std::uint64_t summe = 0;
    for (int i = 0; i < teile; ++i) summe += s.u16(8 + 2 * i);
    const std::uint64_t start = 8 + std::uint64_t{teile} * 2;
    // The part counts are added up first so that one check covers all points. Two parts with 3 and
    // 4 points put the start at 12 and need 28 bytes more.
    s.pruefen(start, summe * 4);
    stiftsetzen();
    pinselsetzen();
    c_.setFillMode(z_.fuellung);
    std::uint64_t o = start;
    for (int i = 0; i < teile; ++i) {
        std::vector<QPoint> p(s.u16(8 + 2 * i));
        for (QPoint& q : p) {
            q = punkt(s.i16(o), s.i16(o + 2));
            o += 4;
        }
        c_.polygon(p);
    }
}

// A packed DIB (header, colours, bits) from off to the record's end.
void Spieler::wmfdib(const Satz& s, std::uint64_t off, double x, double y, double w, double h,
                     int sx, int sy, int sw, int sh) {
    // Works out where header and colours end, because a WMF record, unlike EMF, does not store the
    // offset of the bits. At off = 28, a 40-byte header with 8 bits and a colour count of 0 gives
    // 28 + 40 + 1024 = 1092.
    const std::uint64_t kopf = s.u32(off);
    const std::uint16_t bits = s.u16(off + 14);
    const std::uint32_t kompression = s.u32(off + 16);
    std::uint64_t farben = s.u32(off + 32);
    if (bits > 8)
        farben = 0;
    else if (farben == 0)
        farben = std::uint64_t{1} << bits;
    const std::uint64_t offbits =
        off + kopf + (kompression == U_BI_BITFIELDS ? 12 : 0) + farben * 4;
    // This also keeps the casts and the subtraction below in range; dibbild() checks the remaining
    // fields.
    if (kopf < 40 || offbits > s.size()) return;
    dib(s, x, y, w, h, sx, sy, sw, sh, static_cast<std::uint32_t>(off),
        static_cast<std::uint32_t>(offbits - off), static_cast<std::uint32_t>(offbits),
        static_cast<std::uint32_t>(s.size() - offbits));
}

// The WMF counterpart of satz(). Fields are mostly 16-bit words stored in the reverse order of the
// GDI call's arguments, so y comes before x and bottom before left.
bool Spieler::wmfsatz(std::uint8_t art, const Satz& s) {
    // Without a bitmap a blit record holds one reserved word more.
    const std::uint16_t funktion = s.u16(4);
    // The high byte of the function number gives the count of parameter words. For 0x0940 that is
    // 9, and 9 + 3 = 12 words or 24 bytes mark a record without a picture.
    const bool ohnebild = s.size() == (std::uint32_t(funktion >> 8) + 3) * 2;
    switch (art) {
        case U_WMR_EOF:
            return false;
        case U_WMR_SETBKCOLOR:
            z_.hintergrund = s.u32(6) & 0xFFFFFF;
            break;
        case U_WMR_SETTEXTCOLOR:
            z_.textfarbe = s.u32(6) & 0xFFFFFF;
            break;
        case U_WMR_SETBKMODE:
            z_.deckend = s.u16(6) == U_OPAQUE;
            break;
        case U_WMR_SETMAPMODE:
            z_.abbildung = s.u16(6);
            break;
        case U_WMR_SETPOLYFILLMODE:
            z_.fuellung = s.u16(6) == U_WINDING ? FillMode::Winding : FillMode::Alternate;
            break;
        case U_WMR_SETTEXTALIGN:
            z_.textausrichtung = s.u16(6);
            break;
        case U_WMR_SETWINDOWORG:
            z_.fenstery = s.i16(6), z_.fensterx = s.i16(8);
            break;
        case U_WMR_SETWINDOWEXT:
            z_.fensterhoehe = s.i16(6), z_.fensterbreite = s.i16(8);
            break;
        case U_WMR_SETVIEWPORTORG:
            z_.sichty = s.i16(6), z_.sichtx = s.i16(8);
            break;
        case U_WMR_SETVIEWPORTEXT:
            z_.sichthoehe = s.i16(6), z_.sichtbreite = s.i16(8);
            break;
        case U_WMR_MOVETO:
            z_.position = QPointF(s.i16(8), s.i16(6));
            break;
        case U_WMR_LINETO:
            linie(s.i16(8), s.i16(6));
            break;
        case U_WMR_POLYGON:
            wmfpoly(s, true);
            break;
        case U_WMR_POLYLINE:
            wmfpoly(s, false);
            break;
        case U_WMR_POLYPOLYGON:
            wmfpolypoly(s);
            break;
        case U_WMR_RECTANGLE:
        case U_WMR_ELLIPSE:
            // Stored as bottom, right, top, left, and read backwards here to match rechteck().
            rechteck(s.i16(12), s.i16(10), s.i16(8), s.i16(6), art == U_WMR_ELLIPSE);
            break;
        case U_WMR_ARC:
            bogen(s.i16(20), s.i16(18), s.i16(16), s.i16(14), s.i16(12), s.i16(10), s.i16(8),
                  s.i16(6));
            break;
        case U_WMR_TEXTOUT: {
            const std::int16_t n = s.i16(6);
            if (n < 0) throw Fehler{};
            // The text is padded to an even length, and y and x follow it. Five characters take 6
            // bytes, so y is at 14 and x at 16.
            const std::uint64_t nach = 8 + ((std::uint64_t(n) + 1) & ~std::uint64_t{1});
            s.pruefen(8, std::uint64_t(n));
            const QString t = fromCp1252(QByteArrayView(s.data() + 8, n));
            text(s.i16(nach + 2), s.i16(nach), t);
            break;
        }
        case U_WMR_EXTTEXTOUT: {
            const std::int16_t n = s.i16(10);
            if (n < 0) throw Fehler{};
            const std::uint16_t optionen = s.u16(12);
            // The 8-byte rectangle is present only with one of these two options, and moves the
            // text from 14 to 22.
            const std::uint64_t off = (optionen & (U_ETO_OPAQUE | U_ETO_CLIPPED)) ? 22 : 14;
            s.pruefen(off, std::uint64_t(n));
            text(s.i16(8), s.i16(6), fromCp1252(QByteArrayView(s.data() + off, n)));
            break;
        }
        case U_WMR_INTERSECTCLIPRECT:
            clipschneiden(QRectF(QPointF(s.i16(12), s.i16(10)), QPointF(s.i16(8), s.i16(6))));
            break;
        case U_WMR_SAVEDC:
            sichern();
            break;
        case U_WMR_RESTOREDC:
            wiederherstellen(s.i16(6));
            break;
        case U_WMR_SELECTOBJECT:
            auswaehlen(s.u16(6));
            break;
        case U_WMR_DELETEOBJECT:
            loeschen(s.u16(6));
            break;
        case U_WMR_CREATEPENINDIRECT: {
            Objekt o;
            o.art = Objekt::Art::Stift;
            o.stiftbreite = std::abs(s.i16(8));
            o.pen.color = s.u32(12) & 0xFFFFFF;
            o.pen.style = stiftstil(s.u16(6) & U_PS_STYLE_MASK);
            ablegen(o);
            break;
        }
        case U_WMR_CREATEBRUSHINDIRECT: {
            Objekt o;
            o.art = Objekt::Art::Pinsel;
            o.brush.color = s.u32(8) & 0xFFFFFF;
            o.brush.style = s.u16(6) == U_BS_NULL ? BrushStyle::Clear : BrushStyle::Solid;
            ablegen(o);
            break;
        }
        case U_WMR_CREATEFONTINDIRECT: {
            Objekt o;
            o.art = Objekt::Art::Schrift;
            o.schrifthoehe = std::abs(double(s.i16(6)));
            if (o.schrifthoehe == 0) o.schrifthoehe = 12;
            o.font.escapement = s.i16(10) % 3600;
            o.font.weight = std::clamp<int>(s.i16(14), 0, 1000);
            o.font.italic = s.u8(16) != 0;
            o.font.underline = s.u8(17) != 0;
            QByteArray name;
            // The name may be cut short by the end of the record, so the loop stops there, after
            // 32 bytes or at a zero.
            for (std::uint32_t k = 24; k < s.size() && k < 24 + 32; ++k) {
                if (s.data()[k] == 0) break;
                name += s.data()[k];
            }
            if (!name.isEmpty()) o.font.face = fromCp1252(name);
            ablegen(o);
            break;
        }
        case U_WMR_CREATEPALETTE:
        case U_WMR_CREATEPATTERNBRUSH:
        case U_WMR_DIBCREATEPATTERNBRUSH:
        case U_WMR_CREATEREGION: {
            // Nothing is drawn with these, but they must take a slot. Later records select by slot
            // number, so skipping a palette in slot 0 would shift the numbers of the objects that
            // follow.
            Objekt o;
            o.art = Objekt::Art::Sonstig;
            ablegen(o);
            break;
        }
        case U_WMR_STRETCHDIB:
            wmfdib(s, 28, s.i16(26), s.i16(24), s.i16(22), s.i16(20), s.i16(18), s.i16(16),
                   s.i16(14), s.i16(12));
            break;
        case U_WMR_DIBSTRETCHBLT:
            if (ohnebild)
                dib(s, s.i16(26), s.i16(24), s.i16(22), s.i16(20), 0, 0, 0, 0, 0, 0, 0, 0);
            else
                wmfdib(s, 26, s.i16(24), s.i16(22), s.i16(20), s.i16(18), s.i16(16), s.i16(14),
                       s.i16(12), s.i16(10));
            break;
        case U_WMR_DIBBITBLT:
            if (ohnebild)
                dib(s, s.i16(22), s.i16(20), s.i16(18), s.i16(16), 0, 0, 0, 0, 0, 0, 0, 0);
            else
                wmfdib(s, 22, s.i16(20), s.i16(18), s.i16(16), s.i16(14), s.i16(12), s.i16(10),
                       s.i16(16), s.i16(14));
            break;
        default:
            break;
    }
    return true;
}

// A placeable WMF: the bounding box in metafile units is fitted to the target.
void wmfspielen(MetafilePlayResult& ergebnis, Canvas& canvas, const char* p, std::uint64_t n,
                int left, int top, int right, int bottom) {
    constexpr std::uint64_t kPlatzierbar = 22, kKopf = 18;
    if (n < kPlatzierbar + kKopf) return;
    const Satz kopf(p, static_cast<std::uint32_t>(kPlatzierbar + kKopf));
    const double l0 = kopf.i16(6), t0 = kopf.i16(8), r0 = kopf.i16(10), b0 = kopf.i16(12);
    // The corners are sorted because the box may be stored with swapped edges.
    const double l = std::min(l0, r0), r = std::max(l0, r0), t = std::min(t0, b0),
                 b = std::max(t0, b0);
    const std::uint16_t zoll = kopf.u16(14);
    const std::uint16_t kopfwoerter = kopf.u16(kPlatzierbar + 2);
    // A standard header has 9 words, or 18 bytes. An empty box is refused because it would lead to
    // a division by zero below.
    if (kopfwoerter != 9 || !(r > l) || !(b > t)) return;
    ergebnis.metafile = true;
    const double sx = (right - left) / (r - l), sy = (bottom - top) / (b - t);
    // A box from 100 to 1100 on a target from 0 to 500 gives sx = 0.5 and a shift of -50, so 100
    // lands on 0 and 1100 on 500.
    const QTransform einpassen(sx, 0, 0, sy, left - l * sx, top - t * sy);
    // Metafile units per millimetre for the fixed mapping modes; without a given resolution, 1440
    // units per inch are assumed.
    const double promm = (zoll > 0 ? zoll : 1440) / 25.4;
    Spieler spieler(canvas, einpassen, promm, promm, kopf.u16(kPlatzierbar + 10));
    spieler.wmfstart(l, t, r, b);
    std::uint64_t pos = kPlatzierbar + kKopf;
    // The header counts as a record here, as the EMF header does in playMetafile().
    ergebnis.records = 1;
    try {
        while (n - pos >= 6) {
            const char* z = p + pos;
            std::uint32_t woerter;
            std::uint16_t funktion;
            std::memcpy(&woerter, z, 4);
            std::memcpy(&funktion, z + 4, 2);
            const std::uint64_t groesse = std::uint64_t{woerter} * 2;
            // A size below the 6-byte header would leave the loop stuck in place or rereading the
            // same bytes. The upper test keeps pos at or below n, so n - pos does not wrap.
            if (groesse < 6 || groesse > n - pos) break;
            if (U_WMRRECSAFE_get(z, z + groesse) == 0) break;
            ++ergebnis.records;
            if (!spieler.wmfsatz(static_cast<std::uint8_t>(funktion & 0xFF),
                                 Satz(z, static_cast<std::uint32_t>(groesse)))) {
                // Set only by the end record; playback that breaks off or runs out of bytes does
                // not reach this.
                ergebnis.complete = true;
                break;
            }
            pos += groesse;
        }
    } catch (const Fehler&) {
    }
}

}  // namespace

// Entry point for both formats. Input that fails the header checks returns before anything is
// drawn.
MetafilePlayResult playMetafile(Canvas& canvas, const QByteArray& data, int left, int top,
                                int right, int bottom) {
    MetafilePlayResult ergebnis;
    const char* p = data.constData();
    const std::uint64_t n = static_cast<std::uint64_t>(data.size());
    if (n >= 4) {
        std::uint32_t magie;
        std::memcpy(&magie, p, 4);
        if (magie == 0x9AC6CDD7) {
            // State and clip are saved separately and put back after playback, however it ended.
            const CanvasState alt = canvas.state();
            const bool hatteclip = canvas.hasClip();
            const QRect altclip = canvas.clipBox();
            wmfspielen(ergebnis, canvas, p, std::min<std::uint64_t>(n, UINT32_MAX), left, top,
                       right, bottom);
            canvas.setState(alt);
            // QRect::right() and bottom() name the last pixel inside, while setClipRect() is given
            // the edge after it, hence the + 1.
            if (hatteclip)
                canvas.setClipRect(altclip.left(), altclip.top(), altclip.right() + 1,
                                   altclip.bottom() + 1);
            else
                canvas.clearClip();
            return ergebnis;
        }
    }
    if (n < 88) return ergebnis;
    const Satz kopf(p, static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX)));
    if (kopf.u32(0) != U_EMR_HEADER || kopf.u32(40) != U_ENHMETA_SIGNATURE) return ergebnis;
    const std::uint32_t kopfgroesse = kopf.u32(4);
    if (kopfgroesse < 88 || kopfgroesse > n) return ergebnis;
    ergebnis.metafile = true;

    // The frame (0.01 mm) in reference device pixels, fitted to the target.
    const double gx = kopf.i32(72), gy = kopf.i32(76), mx = kopf.i32(80), my = kopf.i32(84);
    // 1920 pixels on 480 mm give 4 pixels per mm; without usable sizes 96 dpi is assumed, about
    // 3.78.
    const double px = (gx > 0 && mx > 0) ? gx / mx : 96 / 25.4;
    const double py = (gy > 0 && my > 0) ? gy / my : 96 / 25.4;
    double fl = kopf.i32(24) / 100.0 * px, ft = kopf.i32(28) / 100.0 * py;
    double fr = kopf.i32(32) / 100.0 * px, fb = kopf.i32(36) / 100.0 * py;
    // Without a usable frame the bounds are taken. They are in device pixels with inclusive edges,
    // so 1 is added at right and bottom.
    if (!(fr > fl) || !(fb > ft)) {
        fl = kopf.i32(8), ft = kopf.i32(12), fr = kopf.i32(16) + 1.0, fb = kopf.i32(20) + 1.0;
    }
    if (!(fr > fl) || !(fb > ft)) return ergebnis;
    const double sx = (right - left) / (fr - fl), sy = (bottom - top) / (fb - ft);
    const QTransform einpassen(sx, 0, 0, sy, left - fl * sx, top - ft * sy);

    const CanvasState alt = canvas.state();
    const bool hatteclip = canvas.hasClip();
    const QRect altclip = canvas.clipBox();
    {
        // The count of object handles from the header sizes the table.
        Spieler spieler(canvas, einpassen, px, py, kopf.u16(56));
        std::uint64_t pos = 0;
        try {
            while (n - pos >= 8) {
                const char* r = p + pos;
                std::uint32_t typ, groesse;
                std::memcpy(&typ, r, 4);
                std::memcpy(&groesse, r + 4, 4);
                // Rejects sizes that would not advance, are not a multiple of 4 or run past the
                // data. It has to come before the library's check, which reads the record by its
                // stated size.
                if (groesse < 8 || groesse % 4 != 0 || groesse > n - pos) break;
                if (!U_emf_record_safe(r)) break;
                ++ergebnis.records;
                // The first record is the header, already read above, so it is counted but not
                // played.
                if (pos > 0 && !spieler.satz(typ, Satz(r, groesse))) {
                    ergebnis.complete = true;
                    break;
                }
                pos += groesse;
            }
        } catch (const Fehler&) {
        }
    }
    canvas.setState(alt);
    if (hatteclip)
        canvas.setClipRect(altclip.left(), altclip.top(), altclip.right() + 1,
                           altclip.bottom() + 1);
    else
        canvas.clearClip();
    return ergebnis;
}

}  // namespace platform
