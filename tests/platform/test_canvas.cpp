/*
 * Draws through the canvas classes and checks the pixels against fixed sets, a slow reference or a
 * plain QPainter. ImageCanvas paints into a QImage, PainterCanvas through a QPainter, and
 * RecordingCanvas notes each call with its state and can pass it on to another canvas. The helpers
 * turn an image into a set of inked pixels, so a test usually starts from a white image, draws and
 * compares sets or whole images. Where a canvas keeps the pixels of shapes or texts for later use,
 * the test draws more than once, so that both the first and the repeated drawing are covered.
 * Canvases and painters on one image are kept in separate scopes, one ending before the next
 * begins.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QStaticText>
#include <array>
#include <climits>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "platform/canvas.h"
#include "platform/fonts.h"

using namespace platform;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kRed = rgb(255, 0, 0);

QImage blank(int w, int h, QImage::Format f = QImage::Format_BGR888) {
    QImage img(w, h, f);
    img.fill(Qt::white);
    return img;
}

// An image whose pixels all differ, so that raster modes show everywhere.
QImage noise(int w, int h) {
    QImage img(w, h, QImage::Format_BGR888);
    // The seed is fixed, so every call gives the same picture and a failure can be repeated.
    std::mt19937 gen(7);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) img.setPixel(x, y, gen() | 0xFF000000u);
    }
    return img;
}

using Pixels = std::set<std::pair<int, int>>;

// The pixels that are not white.
Pixels inked(const Canvas& c) {
    // Ink is whatever differs from white, so a test that draws in white on a white image sees
    // nothing here. XOR with white, on the other hand, turns white into black and does show.
    Pixels s;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.pixel(x, y) != kWhite) s.insert({x, y});
        }
    }
    return s;
}

QRect boundsOf(const Pixels& s) {
    QRect r;
    // Uniting with a null rectangle gives the other one, so the first pixel starts the box and an
    // empty set returns a null rectangle.
    for (auto [x, y] : s) r |= QRect(x, y, 1, 1);
    return r;
}

bool sameBytes(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    // Goes row by row because a scan line may be padded behind its last pixel, and the padding
    // need not be equal.
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 3) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(Canvas, ColorrefHasRedInTheLowByte) {
    EXPECT_EQ(rgb(1, 2, 3), 0x030201u);
    EXPECT_EQ(toQColor(rgb(255, 0, 0)), QColor(Qt::red));
    EXPECT_EQ(fromQColor(QColor(0, 0, 255)), 0xFF0000u);
    EXPECT_EQ(fromQColor(toQColor(rgb(12, 34, 56))), rgb(12, 34, 56));
    // The top byte of a COLORREF carries flags and not a colour, so only the 0x80 in the low byte
    // counts, as red.
    EXPECT_EQ(toQColor(0x02000080), QColor(0x80, 0, 0));  // palette flag ignored
}

TEST(Canvas, CosmeticLinesHitGdiPixelsAndLeaveOutTheEnd) {
    struct Case {
        QPoint a, b;
        Pixels expected;
    };
    // The start is drawn and the end is not, so a line from a point to itself draws nothing. On
    // the tie from (0, 0) to (4, 2) the walk stays in row 0 for x = 1 and takes row 1 for x = 2
    // and 3; the way back picks the same pixels except for the ends.
    const Case cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{5, 1}, {1, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {{2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
        // Ties: both directions choose the same pixels.
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {{2, 2}, {2, 2}, {}},
    };
    // The same table runs on three- and four-byte pixels and in both byte orders, since the line
    // code has to address each layout.
    for (QImage::Format f : {QImage::Format_BGR888, QImage::Format_RGB888, QImage::Format_RGB32}) {
        for (const Case& c : cases) {
            QImage img = blank(8, 6, f);
            ImageCanvas canvas(img);
            canvas.moveTo(c.a.x(), c.a.y());
            canvas.lineTo(c.b.x(), c.b.y());
            EXPECT_EQ(inked(canvas), c.expected) << c.a.x() << "," << c.a.y() << " format " << f;
            // The position moves to the end point although that pixel is not drawn; the next
            // lineTo starts there and fills it.
            EXPECT_EQ(canvas.position(), c.b);
        }
    }
}

// The plain step-by-step walk GDI does: error 2dy - dx, minor step when
// error + bias > 0, bias in octants 3, 5, 6 and 8, end point left out.
Pixels referenceLine(QPoint a, QPoint b, const QRect& clip) {
    Pixels s;
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    // Octants are numbered with y growing downwards. Exact diagonals fall to the steep side of
    // each comparison, and a line of no length ends up in octant 7, where it does no harm because
    // n is 0.
    const int oct = dy > 0 ? (dx > 0 ? (dx > dy ? 1 : 2) : (-dx > dy ? 4 : 3))
                           : (dx < 0 ? (-dx > -dy ? 5 : 6) : (dx > -dy ? 8 : 7));
    // The bias decides only the case where the error is exactly 0: these octants then take the
    // minor step and the others wait. That makes a line and its reverse agree on ties.
    const int bias = (oct == 3 || oct == 5 || oct == 6 || oct == 8) ? 1 : 0;
    const bool xMajor = std::abs(dx) > std::abs(dy);
    const int n = xMajor ? std::abs(dx) : std::abs(dy), m = xMajor ? std::abs(dy) : std::abs(dx);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    // For (0, 0) to (4, 2) n is 4, m is 2 and the error starts at 0. It then alternates between 4
    // and 0, so the minor step comes after every second pixel.
    int x = a.x(), y = a.y(), err = 2 * m - n;
    for (int i = 0; i < n; ++i) {
        // The clip only filters the output. The error term runs from the true start, so a clipped
        // line keeps the pixels it would have unclipped; restarting at the clip edge could shift
        // them.
        if (clip.contains(x, y)) s.insert({x, y});
        const bool step = err + bias > 0;
        // The minor step takes back 2n, which keeps the error within one pixel of the ideal line.
        err += step ? 2 * m - 2 * n : 2 * m;
        if (xMajor) {
            x += sx;
            if (step) y += sy;
        } else {
            y += sy;
            if (step) x += sx;
        }
    }
    return s;
}

TEST(Canvas, LinesMatchTheStepByStepWalkAlsoWhenClipped) {
    std::mt19937 gen(3);
    // The range reaches 40 pixels beyond the 100 x 100 image on both sides, so lines enter, leave,
    // cross or miss it.
    std::uniform_int_distribution<int> coord(-40, 140);
    // Its last column is 79 and its last row 69. setClipRect takes exclusive edges, hence the + 1
    // on right() and bottom() below, which are inclusive in QRect.
    const QRect clip(10, 20, 70, 50);
    for (int round = 0; round < 400; ++round) {
        const QPoint a(coord(gen), coord(gen)), b(coord(gen), coord(gen));
        QImage img = blank(100, 100);
        ImageCanvas canvas(img);
        if (round % 2)
            canvas.setClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
        canvas.moveTo(a.x(), a.y());
        canvas.lineTo(b.x(), b.y());
        ASSERT_EQ(inked(canvas), referenceLine(a, b, round % 2 ? clip : img.rect()))
            << a.x() << "," << a.y() << " -> " << b.x() << "," << b.y();
    }
}

// Short segments of every direction, as the curves and arcs of a selection
// ghost are: XORed one by one as a polyline (a pixel two segments share goes
// back), combined once as the outline of a polygon, in every pixel layout.
TEST(Canvas, XorRunsInsideTheImageMatchTheStepByStepWalk) {
    std::mt19937 gen(5);
    std::uniform_int_distribution<int> lang(-24, 24), kurz(-2, 2), anzahl(2, 12);
    for (QImage::Format f : {QImage::Format_BGR888, QImage::Format_RGB888, QImage::Format_RGB32}) {
        for (int round = 0; round < 300; ++round) {
            std::vector<QPoint> pts{QPoint(50, 50)};
            const int n = anzahl(gen);
            // Odd rounds use steps of at most 2 pixels, even ones up to 24, so very short runs as
            // well as longer ones are covered. A step may be (0, 0) and then adds no pixel.
            auto& schritt = round % 2 ? kurz : lang;
            while (int(pts.size()) < n)
                pts.push_back(pts.back() + QPoint(schritt(gen), schritt(gen)));
            const bool umriss = round % 3 == 0;
            Pixels erwartet;
            // The last round of the loop is the closing segment from the last point back to the
            // first, reached through the modulo. An open polyline leaves it out.
            for (std::size_t i = 1; i <= pts.size(); ++i) {
                if (i == pts.size() && !umriss) break;
                for (const auto& p :
                     referenceLine(pts[i - 1], pts[i % pts.size()], QRect(0, 0, 100, 100))) {
                    // An outline collects each pixel once. A polyline toggles: erase returns 0 for
                    // a pixel not yet in the set, which is then inserted, and a second visit
                    // removes it again, just as XOR puts back the background.
                    if (umriss)
                        erwartet.insert(p);
                    else if (!erwartet.erase(p))
                        erwartet.insert(p);
                }
            }
            QImage img = blank(100, 100, f);
            ImageCanvas canvas(img);
            // XOR with white turns the white image black, so inverted pixels count as ink and
            // those inverted twice do not.
            canvas.setPen({kWhite, 1, PenStyle::Solid, PenMode::Xor});
            // Without a clear brush the polygon would fill its inside too, and the reference holds
            // the outline only.
            canvas.setBrushStyle(BrushStyle::Clear);
            if (umriss)
                canvas.polygon(pts);
            else
                canvas.polyline(pts);
            ASSERT_EQ(inked(canvas), erwartet) << "format " << f << " round " << round;
            for (const auto& [x, y] : erwartet) ASSERT_EQ(canvas.pixel(x, y), kBlack);
        }
    }
}

TEST(Canvas, PolylineLeavesOutItsLastPointOnly) {
    QImage img = blank(8, 8);
    ImageCanvas canvas(img);
    const QPoint pts[] = {{1, 1}, {4, 1}, {4, 4}};
    // A position away from the shape shows afterwards that polyline neither starts from it nor
    // moves it.
    canvas.moveTo(7, 7);
    canvas.polyline(pts);
    // The corner (4, 1) is left out as the end of the first segment but drawn as the start of the
    // second. Only (4, 4), where nothing follows, stays white.
    EXPECT_EQ(inked(canvas), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
    EXPECT_EQ(canvas.position(), QPoint(7, 7));
}

TEST(Canvas, LinesFarOutsideTheImageAreCut) {
    QImage img = blank(10, 6);
    ImageCanvas canvas(img);
    // The difference of these ends does not fit into 32 bits, so the line has to be cut with wider
    // arithmetic. Walking it pixel by pixel would also take far too long.
    canvas.moveTo(INT_MIN, 3);
    canvas.lineTo(INT_MAX, 3);
    canvas.moveTo(-1000000, -999997);  // a diagonal that enters at (0, 3)
    canvas.lineTo(1000000, 1000003);
    Pixels expected;
    for (int x = 0; x < 10; ++x) expected.insert({x, 3});
    // On this diagonal y is x + 3, so in an image six rows high it covers (0, 3), (1, 4) and (2,
    // 5).
    for (int x = 0; x < 3; ++x) expected.insert({x, x + 3});
    EXPECT_EQ(inked(canvas), expected);
}

TEST(Canvas, StyledPensFollowGdiPatterns) {
    QImage img = blank(40, 4);
    ImageCanvas canvas(img);
    canvas.setPen({kBlack, 1, PenStyle::Dash, PenMode::Copy});
    // The gaps of a styled pen follow the background mode: transparent leaves them alone, opaque
    // paints them in the background colour. The two lines differ in nothing else.
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.moveTo(0, 1);
    canvas.lineTo(30, 1);
    canvas.setBackgroundMode(BackgroundMode::Opaque);
    canvas.setBackgroundColor(kRed);
    canvas.moveTo(0, 2);
    canvas.lineTo(30, 2);
    for (int x = 0; x < 30; ++x) {
        // A dash is 18 pixels long and a gap 6, so of the 30 pixels only 18 to 23 lie in a gap.
        const bool dash = x < 18 || x >= 24;
        EXPECT_EQ(canvas.pixel(x, 1), dash ? kBlack : kWhite) << x;
        EXPECT_EQ(canvas.pixel(x, 2), dash ? kBlack : kRed) << x;
    }
    // Wider than one pixel a styled pen draws solid, with round ends.
    canvas.setPen({kBlack, 3, PenStyle::Dash, PenMode::Copy});
    canvas.moveTo(5, 3);
    canvas.lineTo(35, 3);
    for (int x = 5; x <= 35; ++x) EXPECT_EQ(canvas.pixel(x, 3), kBlack) << x;
}

TEST(Canvas, RasterModesOnPixels) {
    const COLORREF target = rgb(10, 20, 30), pen = rgb(1, 2, 200);
    // Expected values are worked out on whole COLORREFs. XOR of target and pen gives 10 ^ 1 = 11,
    // 20 ^ 2 = 22 and 30 ^ 200 = 214. The inverting modes are masked to 24 bits because the top
    // byte must stay 0.
    const std::pair<PenMode, COLORREF> cases[] = {
        {PenMode::Copy, pen},
        {PenMode::Xor, target ^ pen},
        {PenMode::Not, ~target & 0xFFFFFF},
        {PenMode::NotXor, ~(target ^ pen) & 0xFFFFFF},
        {PenMode::White, kWhite},
        {PenMode::Black, kBlack},
        {PenMode::Nop, target},
    };
    for (auto [mode, expected] : cases) {
        QImage img(6, 6, QImage::Format_BGR888);
        img.fill(toQColor(target));
        ImageCanvas canvas(img);
        canvas.setPen({pen, 1, PenStyle::Solid, mode});
        // The brush gets the pen's colour so that one expected value serves line, outline and
        // inside: the raster mode applies to the fill as well.
        canvas.setBrushColor(pen);
        canvas.moveTo(0, 0);
        canvas.lineTo(5, 0);
        canvas.rectangle(0, 2, 6, 6);
        EXPECT_EQ(canvas.pixel(2, 0), expected) << int(mode);  // line
        EXPECT_EQ(canvas.pixel(0, 2), expected) << int(mode);  // outline
        EXPECT_EQ(canvas.pixel(2, 3), expected) << int(mode);  // inside, brush colour
        // Row 1 lies between the line and the rectangle and must keep the target colour in every
        // mode.
        EXPECT_EQ(canvas.pixel(2, 1), target) << int(mode);
    }
}

TEST(Canvas, XorDrawnTwiceRestoresTheImage) {
    const QPoint star[] = {{30, 2}, {42, 38}, {10, 14}, {50, 14}, {18, 38}};
    const QPoint path[] = {{2, 2}, {50, 30}, {5, 35}, {40, 3}};
    const std::pair<const char*, std::function<void(Canvas&)>> shapes[] = {
        {"line",
         [](Canvas& c) {
             c.moveTo(3, 4);
             c.lineTo(57, 33);
         }},
        {"polyline", [&](Canvas& c) { c.polyline(path); }},
        {"polygon", [&](Canvas& c) { c.polygon(star); }},
        {"rectangle", [](Canvas& c) { c.rectangle(5, 5, 40, 30); }},
        {"ellipse", [](Canvas& c) { c.ellipse(4, 3, 55, 37); }},
        {"arc", [](Canvas& c) { c.arc(4, 3, 55, 37, 60, 20, 0, 20); }},
        {"wide polyline",
         [&](Canvas& c) {
             c.setPenWidth(5);
             c.polyline(path);
         }},
        {"wide ellipse",
         [](Canvas& c) {
             c.setPenWidth(4);
             c.ellipse(4, 3, 55, 37);
         }},
        {"dashed polygon",
         [&](Canvas& c) {
             c.setPenStyle(PenStyle::DashDot);
             c.setBackgroundMode(BackgroundMode::Opaque);
             c.polygon(star);
         }},
        {"pattern rectangle",
         [](Canvas& c) {
             QImage tile(2, 2, QImage::Format_RGB32);
             tile.fill(Qt::blue);
             tile.setPixel(0, 0, qRgb(255, 255, 0));
             c.setBrushPattern(tile);
             c.rectangle(5, 5, 40, 30);
         }},
    };
    for (const auto& [name, draw] : shapes) {
        // These three modes undo themselves when applied twice. That holds for a whole shape only
        // if both drawings cover the same pixels the same number of times, fill and outline
        // included.
        for (PenMode mode : {PenMode::Xor, PenMode::Not, PenMode::NotXor}) {
            const QImage before = noise(60, 40);
            QImage img = before;
            ImageCanvas canvas(img);
            // The clip cuts off the border of the image, so the shapes that reach it are tested
            // with cut spans too.
            canvas.setClipRect(1, 1, 58, 39);
            canvas.setPen({rgb(200, 100, 50), 1, PenStyle::Solid, mode});
            canvas.setBrushColor(rgb(30, 60, 90));
            draw(canvas);
            // The first drawing has to change something, or the comparison after the second would
            // pass for a shape that draws nothing.
            EXPECT_FALSE(sameBytes(img, before)) << name;
            draw(canvas);
            EXPECT_TRUE(sameBytes(img, before)) << name << " mode " << int(mode);
        }
    }
}

TEST(Canvas, NotInvertsEveryCoveredPixelOnce) {
    QImage img = noise(20, 20);
    const QImage before = img;
    ImageCanvas canvas(img);
    canvas.setPen({kBlack, 1, PenStyle::Solid, PenMode::Not});
    canvas.rectangle(2, 2, 12, 12);
    // The corners belong to the outline and (6, 6) to the fill. The last row and column are 11, so
    // a pixel covered by both pen and brush and inverted twice would show up unchanged.
    for (auto [x, y] : {std::pair{2, 2}, {11, 11}, {6, 6}, {11, 2}}) {
        EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, ~before.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    }
    // Column and row 12 are the exclusive edges of the rectangle, and (1, 1) lies just before its
    // first corner.
    for (auto [x, y] : {std::pair{12, 6}, {6, 12}, {1, 1}}) {
        EXPECT_EQ(img.pixel(x, y), before.pixel(x, y)) << x << "," << y;
    }
}

TEST(Canvas, PolygonFillModes) {
    // A pentagram: its centre is covered twice.
    const QPoint star[] = {{50, 5}, {79, 95}, {3, 38}, {97, 38}, {21, 95}};
    // Alternate leaves out areas with an even number of crossings, so the centre with two stays
    // empty. Winding fills wherever the turns do not cancel out, and there they add up to two.
    for (auto [mode, centreFilled] :
         {std::pair{FillMode::Alternate, false}, {FillMode::Winding, true}}) {
        QImage img = blank(100, 100);
        ImageCanvas canvas(img);
        // Without a pen the colours at the probes come from the fill alone.
        canvas.setPenStyle(PenStyle::Null);
        canvas.setBrushColor(kRed);
        canvas.setFillMode(mode);
        canvas.polygon(star);
        EXPECT_EQ(canvas.pixel(50, 55) == kRed, centreFilled);
        EXPECT_EQ(canvas.pixel(50, 20), kRed);  // a point of the star
        EXPECT_EQ(canvas.pixel(10, 80), kWhite);
    }
}

TEST(Canvas, SmallPolygonsFillThePaintersPixelsWhereverTheyLie) {
    // Terminators and markers are put down from the pixels kept for their
    // shape: at any place, cut by the image's edge or a clip, in either fill
    // mode and every image format, they must be the painter's fill and the
    // outline walked as a closed polyline.
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> anzahl(3, 7);
    for (const QImage::Format format :
         {QImage::Format_BGR888, QImage::Format_RGB888, QImage::Format_RGB32})
        for (int form = 0; form < 40; ++form) {
            std::vector<QPoint> umriss(anzahl(gen));
            // Corners within 20 pixels of the anchor give a box of at most 40 pixels each way; at
            // 110 the shape can be larger than the image.
            const int weit = form < 20 ? 20 : 110;  // kept and drawn directly
            std::uniform_int_distribution<int> d(-weit, weit);
            for (QPoint& p : umriss) p = QPoint(d(gen), d(gen));
            const FillMode mode = form % 2 ? FillMode::Winding : FillMode::Alternate;
            // The first and last place are equal, so the final round repeats a shape already drawn
            // elsewhere. At (-5, 95) it hangs over the left and lower edges.
            for (const QPoint at : {QPoint(40, 40), QPoint(67, 13), QPoint(-5, 95), QPoint(40, 40)})
                for (const bool geklippt : {false, true})
                    for (const bool umrandet : {false, true}) {
                        std::vector<QPoint> p = umriss;
                        for (QPoint& q : p) q += at;
                        QImage schnell = blank(100, 100, format), gemalt = schnell;
                        const QPoint keil[] = {{10, 5}, {90, 30}, {35, 90}};
                        QRegion clip;
                        {
                            ImageCanvas c(schnell);
                            if (geklippt) c.setClipPolygon(keil, FillMode::Alternate);
                            // The painter is given the very region the canvas made of the wedge,
                            // so a difference in the result cannot come from turning the polygon
                            // into a clip.
                            clip = c.clipRegion();
                            c.setPen(Pen{rgb(0, 0, 255), 1,
                                         umrandet ? PenStyle::Solid : PenStyle::Null,
                                         PenMode::Copy});
                            c.setBrushColor(kRed);
                            c.setFillMode(mode);
                            c.polygon(p);
                        }
                        {
                            QPainter q(&gemalt);
                            if (geklippt) q.setClipRegion(clip);
                            // The painter does the fill only. Its own outline follows other pixel
                            // rules, so the outline comes from a canvas polyline afterwards.
                            q.setPen(Qt::NoPen);
                            q.setBrush(QColor(255, 0, 0));
                            q.drawPolygon(
                                p.data(), int(p.size()),
                                mode == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
                        }
                        if (umrandet) {
                            ImageCanvas c(gemalt);
                            if (geklippt) c.setClipPolygon(keil, FillMode::Alternate);
                            c.setPen(Pen{rgb(0, 0, 255), 1, PenStyle::Solid, PenMode::Copy});
                            std::vector<QPoint> zu = p;
                            // Repeating the first point closes the line. The last point of a
                            // polyline is left out, but here it was already drawn as the first.
                            zu.push_back(p.front());
                            c.polyline(zu);
                        }
                        ASSERT_TRUE(sameBytes(schnell, gemalt))
                            << format << " form " << form << " at " << at.x() << "," << at.y()
                            << " clip " << geklippt << " outline " << umrandet;
                    }
        }
}

TEST(Canvas, KeptPolygonRunsOutlastAFullStore) {
    // A gradient's bands are thousands of shapes, each new: the kept runs
    // are let go in between, never while a polygon holds its fill's and
    // outline's runs. Each shape here is drawn twice on a canvas of its own
    // (a canvas makes the runs of a few dozen shapes only), the second time
    // from its runs.
    QImage img = blank(300, 300);
    const auto zeichnen = [&img](std::span<const QPoint> p, bool mitstift) {
        ImageCanvas c(img);
        c.setBrushColor(kRed);
        c.setPen(
            Pen{rgb(0, 0, 255), 1, mitstift ? PenStyle::Solid : PenStyle::Null, PenMode::Copy});
        c.polygon(p);
        c.polygon(p);
    };
    // One shape without a pen keeps only its fill's runs: from then on the
    // store fills up between a fill and its outline.
    const QPoint ohne[] = {{200, 200}, {230, 210}, {210, 240}};
    zeichnen(ohne, false);
    // The remainder and the quotient by 97 differ as a pair for every k, so none of the 5000
    // triangles repeats and each one needs new runs.
    for (int k = 0; k < 5000; ++k) {
        const QPoint p[] = {{10, 10}, {10 + k % 97 + 3, 12 + k / 97}, {12, 40}};
        zeichnen(p, true);
    }
    // The corner for k = 4999: the remainder is 52 and the quotient 51, which gives (65, 63). The
    // comparison loops below end at these numbers.
    const QPoint letzte[] = {{10, 10}, {10 + 4999 % 97 + 3, 12 + 4999 / 97}, {12, 40}};
    QImage einzeln = blank(300, 300);
    {
        QPainter q(&einzeln);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 0, 0));
        q.drawPolygon(letzte, 3, Qt::OddEvenFill);
    }
    // The outline is walked on top of the painter's fill by a second route, so the expected
    // picture does not rely on the kept runs of a polygon.
    ImageCanvas e(einzeln);
    e.setPenColor(rgb(0, 0, 255));
    const QPoint zu[] = {letzte[0], letzte[1], letzte[2], letzte[0]};
    e.polyline(zu);
    // The last triangle lies over all the others: inside its box the
    // pixels it covers are its own.
    for (int y = 10; y <= 63; ++y)
        for (int x = 10; x <= 65; ++x)
            if (einzeln.pixel(x, y) != qRgb(255, 255, 255)) {
                // Only pixels of the last triangle are compared; around it the earlier ones still
                // show through in img but not in einzeln.
                ASSERT_EQ(img.pixel(x, y), einzeln.pixel(x, y)) << x << "," << y;
            }
}

TEST(Canvas, RectangleLeavesOutRightAndBottom) {
    QImage img = blank(10, 10);
    ImageCanvas canvas(img);
    canvas.setBrushColor(kRed);
    canvas.rectangle(6, 5, 2, 2);  // corners in any order
    // The corners sort to (2, 2) and (6, 5). With right and bottom left out, columns 2 to 5 and
    // rows 2 to 4 remain.
    EXPECT_EQ(boundsOf(inked(canvas)), QRect(QPoint(2, 2), QPoint(5, 4)));
    EXPECT_EQ(canvas.pixel(2, 2), kBlack);
    EXPECT_EQ(canvas.pixel(5, 4), kBlack);
    EXPECT_EQ(canvas.pixel(3, 3), kRed);
    EXPECT_EQ(canvas.pixel(4, 3), kRed);
    // Without a pen the fill stops one pixel short as well.
    canvas.setPenStyle(PenStyle::Null);
    // With a pen this rectangle would reach column 5 and row 8. Without one the fill covers
    // columns 2 to 4 and rows 6 to 7 only.
    canvas.rectangle(2, 6, 6, 9);
    EXPECT_EQ(canvas.pixel(2, 6), kRed);
    EXPECT_EQ(canvas.pixel(4, 7), kRed);
    EXPECT_EQ(canvas.pixel(5, 7), kWhite);
    EXPECT_EQ(canvas.pixel(4, 8), kWhite);
}

TEST(Canvas, PainterCanvasDrawsShapesLikeTheImageCanvas) {
    const QPoint tri[] = {{3, 3}, {25, 8}, {10, 20}};
    const std::function<void(Canvas&)> draws[] = {
        [](Canvas& c) { c.rectangle(2, 3, 20, 15); },
        [](Canvas& c) {
            c.setPenStyle(PenStyle::Null);
            c.rectangle(2, 3, 20, 15);
        },
        [&](Canvas& c) {
            c.setPenStyle(PenStyle::Null);
            c.polygon(tri);
        },
        [](Canvas& c) {
            c.setPenWidth(5);
            c.moveTo(4, 4);
            c.lineTo(20, 14);
        },
        [](Canvas& c) {
            c.moveTo(1, 1);
            c.lineTo(25, 1);
        },
    };
    for (std::size_t i = 0; i < std::size(draws); ++i) {
        // Both images start equal. Each canvas lives in a block of its own, so its painter has
        // ended before the images are compared.
        QImage a = blank(30, 24, QImage::Format_RGB32), b = a;
        {
            ImageCanvas ic(a);
            ic.setBrushColor(kRed);
            draws[i](ic);
        }
        {
            PainterCanvas pc(b, TargetKind::Printer);
            EXPECT_EQ(pc.kind(), TargetKind::Printer);
            EXPECT_EQ(QSize(pc.width(), pc.height()), b.size());
            pc.setBrushColor(kRed);
            draws[i](pc);
        }
        EXPECT_EQ(a, b) << "case " << i;
    }
}

TEST(Canvas, EllipseAndArcStayInTheirBox) {
    QImage img = blank(30, 30);
    ImageCanvas canvas(img);
    canvas.setBrushColor(kRed);
    canvas.ellipse(2, 3, 22, 15);
    // The box is exclusive at right and bottom: 2 to 22 and 3 to 15 give columns 2 to 21 and rows
    // 3 to 14, and the ellipse has to touch all four sides.
    EXPECT_EQ(boundsOf(inked(canvas)), QRect(QPoint(2, 3), QPoint(21, 14)));
    EXPECT_EQ(canvas.pixel(12, 9), kRed);
    EXPECT_EQ(canvas.pixel(2, 3), kWhite);  // corner of the box

    // From east counter-clockwise to north: the upper right quarter only.
    QImage img2 = blank(30, 30);
    ImageCanvas quarter(img2);
    // The centre of the box is (15, 15), so the start point (25, 15) lies east and the end point
    // (15, 5) north of it. With the two exchanged the arc would run through the other three
    // quarters.
    quarter.arc(5, 5, 25, 25, 25, 15, 15, 5);
    const Pixels s = inked(quarter);
    ASSERT_FALSE(s.empty());
    for (auto [x, y] : s) {
        EXPECT_GE(x, 15) << x << "," << y;
        EXPECT_LE(y, 15) << x << "," << y;
    }
    // The arc has to begin at its eastern end; rounding may put that pixel into either of the two
    // middle rows.
    EXPECT_TRUE(s.count({24, 15}) || s.count({24, 14}));
}

TEST(Canvas, TextOutDrawsInItsCellAndTurnsWithTheEscapement) {
    for (int escapement : {0, 900}) {
        QImage img = blank(120, 120);
        ImageCanvas canvas(img);
        // The escapement counts tenths of a degree, so 900 is a quarter turn counter-clockwise.
        // The negative height sets the character size without leading, which is why the cell is
        // expected to be taller than 20.
        canvas.setFont({"Arial", -20, escapement, 400, false, false});
        canvas.setTextColor(kBlack);
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        const QSize ext = canvas.textExtent("Hg");
        EXPECT_GT(ext.width(), 10);
        EXPECT_GT(ext.height(), 20);
        canvas.textOut(60, 60, "Hg");
        const QRect drawn = boundsOf(inked(canvas));
        ASSERT_FALSE(drawn.isEmpty());
        // Turned by 90 degrees the text runs upwards: its width extends above the anchor and its
        // height to the right of it. The extent is that of the unturned text in both cases.
        const QRect cell = escapement == 0 ? QRect(60, 60, ext.width(), ext.height())
                                           : QRect(60, 60 - ext.width(), ext.height(), ext.width());
        // One pixel of slack on each side, since glyphs may reach slightly over their cell.
        EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(drawn)) << escapement;
        if (escapement == 900) {
            EXPECT_LT(drawn.top(), 50);  // upward from the anchor
            EXPECT_GE(drawn.left(), 60);
        }
    }
}

TEST(Canvas, OpaqueTextFillsItsCell) {
    QImage img = blank(100, 50);
    ImageCanvas canvas(img);
    // A positive height is the height of the whole cell, so the extent is exactly 20 here, unlike
    // with a negative one.
    canvas.setFont({"Arial", 20, 0, 700, false, false});
    canvas.setBrushColor(kRed);  // a solid brush makes the background opaque red
    canvas.setTextColor(kBlack);
    const QSize ext = canvas.textExtent("ab");
    EXPECT_EQ(ext.height(), 20);
    canvas.textOut(5, 5, "ab");
    // The red background counts as ink, so the inked box is the cell itself and not just the
    // glyphs.
    EXPECT_EQ(boundsOf(inked(canvas)), QRect(QPoint(5, 5), ext));
    EXPECT_EQ(canvas.pixel(5, 5), kRed);
}

TEST(Canvas, BrushSetsTheBackgroundLikeAVclCanvas) {
    // A recording canvas without a target is enough here, since only the state is looked at and
    // nothing is drawn.
    RecordingCanvas c(TargetKind::Other, 10, 10);
    c.setBrushColor(kRed);
    EXPECT_EQ(c.backgroundMode(), BackgroundMode::Opaque);
    EXPECT_EQ(c.backgroundColor(), kRed);
    c.setBrushStyle(BrushStyle::Clear);
    EXPECT_EQ(c.backgroundMode(), BackgroundMode::Transparent);
    // The brush sets the mode only at the moment it is changed; an explicit setting afterwards
    // wins, even with a clear brush.
    c.setBackgroundMode(BackgroundMode::Opaque);
    EXPECT_EQ(c.backgroundMode(), BackgroundMode::Opaque);
    // A null image cannot serve as a pattern, so the brush falls back to solid.
    c.setBrushPattern(QImage());
    EXPECT_EQ(c.brush().style, BrushStyle::Solid);
}

TEST(Canvas, ClipKeepsOutsidePixelsUntouched) {
    const QPoint diamond[] = {{20, 2}, {38, 20}, {20, 38}, {2, 20}};
    const std::function<void(Canvas&)> clips[] = {
        [](Canvas& c) { c.setClipRect(10, 10, 30, 25); },
        [&](Canvas& c) { c.setClipPolygon(diamond, FillMode::Alternate); },
    };
    for (const auto& clip : clips) {
        for (PenMode mode : {PenMode::Copy, PenMode::Xor}) {
            QImage img = blank(40, 40);
            ImageCanvas canvas(img);
            clip(canvas);
            // The region is read back from the canvas and serves as the reference for every pixel,
            // whatever shape the clip has.
            const QRegion inside = canvas.clipRegion();
            canvas.setPen({rgb(0, 0, 200), 3, PenStyle::Solid, mode});
            canvas.setBrushColor(kRed);
            // The calls from here on use a wide pen with a fill, a thin line, an outline without a
            // fill and a single pixel. Each kind has to respect the clip on its own.
            canvas.rectangle(0, 0, 40, 40);
            canvas.setPenWidth(1);
            canvas.moveTo(0, 17);
            canvas.lineTo(40, 23);
            canvas.setBrushStyle(BrushStyle::Clear);
            canvas.ellipse(0, 0, 40, 40);
            // This pixel lies outside both clips and has to be dropped.
            canvas.setPixel(1, 1, kBlack);
            int drawn = 0;
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x) {
                    if (canvas.pixel(x, y) == kWhite) continue;
                    ++drawn;
                    EXPECT_TRUE(inside.contains(QPoint(x, y))) << x << "," << y;
                }
            }
            // Guards against a clip that lets nothing through, with which the check of each pixel
            // would pass unseen.
            EXPECT_GT(drawn, 100);
            EXPECT_EQ(canvas.clipBox(), inside.boundingRect());
        }
    }
    QImage img = blank(40, 40);
    ImageCanvas canvas(img);
    canvas.setClipRect(0, 0, 5, 5);
    canvas.clearClip();
    EXPECT_EQ(canvas.clipBox(), QRect(0, 0, 40, 40));
}

TEST(Canvas, TextPathBecomesTheClip) {
    QImage img = blank(120, 60);
    ImageCanvas canvas(img);
    canvas.setClipRect(0, 0, 120, 60);
    canvas.setFont({"Arial", -40, 0, 700, false, false});
    // Between beginPath and endPath the text goes into a path instead of onto the image;
    // intersectClipPath then reduces the clip to that path. The three have to come in this order.
    canvas.beginPath();
    canvas.textOut(10, 5, "OI");
    canvas.endPath();
    EXPECT_EQ(canvas.pixel(0, 0), kWhite);  // nothing drawn inside the bracket
    canvas.intersectClipPath();
    const QRect box = canvas.clipBox();
    EXPECT_TRUE(QRect(10, 5, 80, 50).contains(box));
    canvas.setPenStyle(PenStyle::Null);
    canvas.setBrushColor(kRed);
    // A rectangle over the whole image shows the clip: only the letter shapes can turn red.
    canvas.rectangle(0, 0, 120, 60);
    const Pixels s = inked(canvas);
    EXPECT_GT(s.size(), 100u);
    // The hole of the O and the space between the letters stay out, so fewer pixels are filled
    // than the bounding box holds. Equality would mean that the clip had become the box.
    EXPECT_LT(s.size(), size_t(box.width() * box.height()));
    EXPECT_EQ(canvas.pixel(box.center().x(), 0), kWhite);
}

TEST(Canvas, BlitsPutImageQuadrantsInPlace) {
    QImage src(2, 2, QImage::Format_BGR888);
    const COLORREF colours[4] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(9, 9, 9)};
    // Index 0 is the upper left pixel, 1 upper right, 2 lower left and 3 lower right; the
    // quadrants in the table below use the same order.
    for (int i = 0; i < 4; ++i) src.setPixelColor(i % 2, i / 2, toQColor(colours[i]));
    auto blitted = [](const std::function<void(Canvas&)>& blit) {
        QImage img = blank(40, 40);
        ImageCanvas canvas(img);
        blit(canvas);
        // Ends painting on the image before it is handed out.
        canvas.releasePainter();
        return img;
    };
    auto at = [](const QImage& img, int x, int y) { return fromQColor(img.pixelColor(x, y)); };
    struct Case {
        const char* name;
        std::function<void(Canvas&)> blit;
        std::array<QPoint, 4> quadrants;  // a pixel of each source pixel's copy
        std::vector<QPoint> untouched;
    };
    const Case cases[] = {
        {"stretch",
         [&](Canvas& c) { c.stretchBlt(QRect(10, 10, 20, 20), src, src.rect()); },
         {QPoint(10, 10), {29, 10}, {10, 29}, {29, 29}},
         {{9, 9}, {30, 30}, {30, 10}}},
        {"stretch edges",
         [&](Canvas& c) { c.stretchBlt(QRect(10, 10, 20, 20), src, src.rect()); },
         {QPoint(19, 19), {20, 19}, {19, 20}, {20, 20}},
         {}},
        {"parallelogram turned by 90 degrees",
         [&](Canvas& c) {
             // The points say where the upper left, upper right and lower left corners of the
             // source go. Here its x axis runs down and its y axis to the left, so colour 0 lands
             // at the upper right and colour 1 below it.
             c.plgBlt({QPoint(30, 10), QPoint(30, 30), QPoint(10, 10)}, src, src.rect());
         },
         {QPoint(25, 15), {25, 25}, {15, 15}, {15, 25}},
         {{5, 5}, {35, 20}}},
    };
    for (const Case& c : cases) {
        const QImage img = blitted(c.blit);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(at(img, c.quadrants[i].x(), c.quadrants[i].y()), colours[i])
                << c.name << " " << i;
        }
        // Pixels just outside the target have to stay white, so a copy that is one pixel too large
        // fails.
        for (QPoint p : c.untouched) EXPECT_EQ(at(img, p.x(), p.y()), kWhite) << c.name;
    }

    // The source rectangle is the right column only, so colours 1 and 3 arrive one below the other
    // and nothing is written beside them.
    const QImage part = blitted([&](Canvas& c) { c.bitBlt(3, 4, src, QRect(1, 0, 1, 2)); });
    EXPECT_EQ(at(part, 3, 4), colours[1]);
    EXPECT_EQ(at(part, 3, 5), colours[3]);
    EXPECT_EQ(at(part, 4, 4), kWhite);

    const QImage keyed = blitted(
        [&](Canvas& c) { c.transparentBlt(QRect(0, 0, 20, 20), src, src.rect(), colours[0]); });
    EXPECT_EQ(at(keyed, 5, 5), kWhite);  // the key colour is left out
    EXPECT_EQ(at(keyed, 15, 5), colours[1]);
    EXPECT_EQ(at(keyed, 15, 15), colours[3]);
}

TEST(Canvas, PixelsAndTargetKind) {
    QImage img = blank(4, 3, QImage::Format_RGB32);
    ImageCanvas canvas(img, TargetKind::BackBuffer);
    EXPECT_EQ(canvas.kind(), TargetKind::BackBuffer);
    EXPECT_EQ(canvas.image(), &img);
    canvas.setPixel(1, 2, rgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(1, 2), rgb(1, 2, 3));
    EXPECT_EQ(img.pixel(1, 2), qRgb(1, 2, 3));
    // Column 4 is the first one past the width. Reading outside returns a value that is no colour
    // instead of touching memory beyond the image.
    EXPECT_EQ(canvas.pixel(4, 0), kInvalidColor);
    EXPECT_EQ(canvas.pixel(-1, 0), kInvalidColor);
    canvas.setPixel(9, 9, kBlack);  // outside: ignored
    QImage indexed(4, 4, QImage::Format_Indexed8);
    // The canvas refuses a palette image when it is built, not at the first drawing call.
    EXPECT_THROW(ImageCanvas{indexed}, std::invalid_argument);
    QImage none;  // a surface before its first resize
    // Every call on an image without pixels has to do nothing, for thin lines, wide shapes and
    // text alike.
    ImageCanvas empty(none);
    empty.lineTo(5, 5);
    empty.setPenWidth(3);
    empty.rectangle(0, 0, 9, 9);
    empty.textOut(0, 0, "x");
    EXPECT_EQ(empty.pixel(0, 0), kInvalidColor);
}

TEST(Canvas, RecordingCanvasRecordsCallsWithTheirState) {
    QImage img = blank(20, 20);
    ImageCanvas target(img, TargetKind::Screen);
    // Built on a target it takes over the target's kind and passes the calls on; the canvas built
    // from a kind and a size further down only records.
    RecordingCanvas rec(target);
    EXPECT_EQ(rec.kind(), TargetKind::Screen);
    const Pen pen{rgb(0, 0, 255), 3, PenStyle::Dot, PenMode::Xor};
    rec.setPen(pen);
    rec.setFont({"Courier New", -12, 450, 700, true, false});
    const QPoint pts[] = {{1, 1}, {15, 1}, {15, 15}};
    rec.polyline(pts);
    rec.moveTo(2, 3);
    rec.lineTo(4, 5);
    rec.textOut(7, 8, "A");

    // The polyline, moveTo, lineTo and textOut make four. Setting the pen or the font is no call
    // of its own but is kept in the state stored with each one.
    ASSERT_EQ(rec.calls().size(), 4u);
    const CanvasCall& poly = rec.calls()[0];
    EXPECT_EQ(poly.op, CanvasCall::Op::Polyline);
    EXPECT_EQ(poly.points, std::vector<QPoint>(std::begin(pts), std::end(pts)));
    EXPECT_EQ(poly.state.pen, pen);
    EXPECT_EQ(poly.state.font.escapement, 450);
    const CanvasCall& line = rec.calls()[2];
    EXPECT_EQ(line.op, CanvasCall::Op::LineTo);
    // The record of a lineTo holds the start as well, taken from the current position, so it can
    // be understood without the moveTo before it.
    EXPECT_EQ(line.points, (std::vector<QPoint>{{2, 3}, {4, 5}}));
    EXPECT_EQ(rec.calls()[3].text, "A");
    // The calls reached the target with the same state.
    EXPECT_EQ(target.pen(), pen);
    // (8, 1) lies on the first segment of the polyline, from x = 1 to 15, so it shows that drawing
    // really reached the target.
    EXPECT_NE(target.pixel(8, 1), kWhite);
    EXPECT_EQ(rec.pixel(8, 1), target.pixel(8, 1));

    RecordingCanvas alone(TargetKind::Printer, 100, 50);
    alone.rectangle(1, 2, 3, 4);
    ASSERT_EQ(alone.calls().size(), 1u);
    // A rectangle is recorded by its two corners as given, with the right and bottom edges still
    // exclusive.
    EXPECT_EQ(alone.calls()[0].points, (std::vector<QPoint>{{1, 2}, {3, 4}}));
    EXPECT_EQ(alone.pixel(0, 0), kInvalidColor);
    EXPECT_EQ(alone.image(), nullptr);
}

TEST(Canvas, PainterCanvasRecordsIntoAPicture) {
    QPicture picture;
    {
        QPainter painter(&picture);
        // The size is passed in because a picture being recorded has no pixel size the canvas
        // could ask for.
        PainterCanvas canvas(painter, QSize(50, 40), TargetKind::Metafile);
        canvas.setPen({kRed, 1, PenStyle::Solid, PenMode::Xor});  // copy on a picture
        canvas.moveTo(0, 5);
        canvas.lineTo(49, 5);
        canvas.setPixel(3, 3, kBlack);
        // A picture holds commands and no pixels, so nothing can be read back, not even a pixel
        // that was just set.
        EXPECT_EQ(canvas.pixel(3, 3), kInvalidColor);
    }
    QImage img = blank(50, 40, QImage::Format_RGB32);
    {
        QPainter p(&img);
        // The recording painter has ended with the block above, which completes the picture before
        // it is played.
        picture.play(&p);
    }
    EXPECT_EQ(img.pixel(20, 5), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(3, 3), qRgb(0, 0, 0));
}

// Wide pens: the ends and joins are round, a pen of width w covers w rows
// of a horizontal line (w columns of a vertical one), and in any direction
// the ink reaches out half the width from the segment and no further.
TEST(Canvas, WidePensHaveRoundEndsAndJoinsInEveryDirection) {
    constexpr double kPi = 3.14159265358979323846;
    for (int w = 2; w <= 20; ++w) {
        const double r = w / 2.0;
        // 24 steps of 15 degrees make a full turn, so all octants and both axes occur, in both
        // directions.
        for (int step = 0; step < 24; ++step) {
            const double angle = step * kPi / 12, dx = std::cos(angle), dy = std::sin(angle);
            const QPoint a(60, 60),
                b(60 + int(std::lround(30 * dx)), 60 + int(std::lround(30 * dy)));
            QImage img = blank(120, 120);
            ImageCanvas canvas(img);
            canvas.setPen({kBlack, w, PenStyle::Solid, PenMode::Copy});
            canvas.moveTo(a.x(), a.y());
            canvas.lineTo(b.x(), b.y());
            // The pixel whose centre lies nearest to p.
            auto at = [&](double x, double y) {
                return canvas.pixel(int(std::floor(x)), int(std::floor(y))) == kBlack;
            };
            // The end was rounded to whole pixels, so the direction is taken from the actual
            // points and not from the angle; otherwise the probes would drift off the line.
            const double ux = b.x() - a.x(), uy = b.y() - a.y(), len = std::hypot(ux, uy);
            const double tx = ux / len, ty = uy / len, nx = -ty, ny = tx;
            const QPointF mid = (QPointF(a) + QPointF(b)) / 2;
            const std::string where =
                "width " + std::to_string(w) + " step " + std::to_string(step);
            EXPECT_TRUE(at(mid.x(), mid.y())) << where;
            for (double side : {-1.0, 1.0}) {
                // Across the middle, at both ends along the axis and off it
                // at 45 degrees: ink within r, none beyond.
                const double dirs[3][2] = {
                    {side * nx, side * ny},
                    {side * tx, side * ty},
                    {side * (tx + nx) / std::sqrt(2.0), side * (ty + ny) / std::sqrt(2.0)}};
                // The first probe direction leaves from the middle, the other two from an end.
                // Side +1 belongs to b and -1 to a, so the directions along the axis always point
                // away from the line.
                const QPointF centres[3] = {mid, side > 0 ? QPointF(b) : QPointF(a),
                                            side > 0 ? QPointF(b) : QPointF(a)};
                for (int k = 0; k < 3; ++k) {
                    const QPointF c = centres[k];
                    // For pens 2 or 3 wide the inner probe would lie almost on the axis, so only
                    // the outer limit is tested there.
                    if (r >= 2) {
                        EXPECT_TRUE(
                            at(c.x() + (r - 1.2) * dirs[k][0], c.y() + (r - 1.2) * dirs[k][1]))
                            << where << " probe " << k << " inside";
                    }
                    EXPECT_FALSE(at(c.x() + (r + 1.2) * dirs[k][0], c.y() + (r + 1.2) * dirs[k][1]))
                        << where << " probe " << k << " outside";
                }
            }
            // A square end would ink the corner of the end's square.
            if (w >= 10) {
                // At width 10 k is 4.3: within the 5 of a square end in both axes, but 6.1 from
                // the end point on the diagonal and so outside a round one.
                const double k = r - 0.7;
                EXPECT_FALSE(at(b.x() + k * (tx + nx), b.y() + k * (ty + ny)))
                    << where << " corner";
            }
            // Steps 0, 6, 12 and 18 lie on the axes; 0 and 12 are the horizontal ones, where the
            // count runs down a column.
            if (step % 6 == 0) {
                // Along an axis the pen covers exactly w pixels across.
                const bool horizontal = step % 12 == 0;
                int across = 0;
                for (int i = 0; i < 120; ++i)
                    across += horizontal ? at(mid.x(), i + 0.5) : at(i + 0.5, mid.y());
                EXPECT_EQ(across, w) << where;
            }
        }
    }
}

TEST(Canvas, WidePenJoinsAreRoundAndXorInvertsEachPixelOnce) {
    // A sharp turn: a mitred join would run far out beyond the vertex.
    const QPoint path[] = {{10, 60}, {70, 50}, {12, 40}, {60, 10}};
    for (int w : {3, 8, 15}) {
        QImage copy = blank(90, 80), xored = blank(90, 80);
        {
            ImageCanvas canvas(copy);
            canvas.setPen({kBlack, w, PenStyle::Solid, PenMode::Copy});
            canvas.polyline(path);
        }
        {
            ImageCanvas canvas(xored);
            // White in XOR mode on a white image gives black, so the picture can be compared byte
            // for byte with the black copy.
            canvas.setPen({kWhite, w, PenStyle::Solid, PenMode::Xor});
            canvas.polyline(path);
        }
        // Overlapping segments are still inverted once: XOR on white gives
        // exactly the copy's pixels.
        EXPECT_TRUE(sameBytes(copy, xored)) << w;
        const double r = w / 2.0;
        const QPointF v(70, 50);
        // Outward along the bisector of the turn at the vertex.
        const QPointF in1 = QPointF(10, 60) - v, in2 = QPointF(12, 40) - v;
        // The sum of the unit vectors towards both neighbours points into the turn, so its
        // negative points out over the vertex. It is scaled to length 1 in the next step before
        // distances are measured along it.
        QPointF out = -(in1 / std::hypot(in1.x(), in1.y()) + in2 / std::hypot(in2.x(), in2.y()));
        out /= std::hypot(out.x(), out.y());
        // A round join reaches half the width from the vertex. The probes lie 1.2 pixels on either
        // side of that, which leaves room for rounding to whole pixels.
        const QPointF far = v + out * (r + 1.2), near = v + out * std::max(0.0, r - 1.2);
        EXPECT_NE(copy.pixel(int(std::floor(far.x())), int(std::floor(far.y()))) & 0xFFFFFF, 0u)
            << w;
        EXPECT_EQ(copy.pixel(int(std::floor(near.x())), int(std::floor(near.y()))) & 0xFFFFFF, 0u)
            << w;
    }
    // A clip rectangle keeps a wide pen inside it.
    QImage img = blank(40, 40);
    ImageCanvas canvas(img);
    canvas.setClipRect(10, 10, 30, 30);
    canvas.setPen({kBlack, 9, PenStyle::Solid, PenMode::Copy});
    canvas.moveTo(0, 0);
    canvas.lineTo(39, 39);
    const Pixels ink = inked(canvas);
    // The clip ends before column and row 30. The thick diagonal touches all four of its sides, so
    // the box of the ink equals the clip exactly.
    EXPECT_EQ(boundsOf(ink), QRect(10, 10, 20, 20));
}

// Wide lines that stick out of the clip, or out of the image, put down
// inside it exactly the pixels they put down unclipped, in either pixel
// layout: spans of every length, capsules reaching past every edge.
TEST(Canvas, WidePensPutTheSamePixelsClippedAndInEveryLayout) {
    std::mt19937 gen(11);
    // Ends lie up to 60 pixels before the image and at least as far behind it, which is 200 x 150,
    // so many lines are cut at one or both ends.
    std::uniform_int_distribution<int> coord(-60, 260), width(2, 30);
    std::vector<std::pair<Pen, std::array<QPoint, 2>>> lines;
    for (int i = 0; i < 300; ++i) {
        // Blue is fixed at 40, so no line has the colour of the white background and none can
        // vanish unnoticed.
        const Pen pen{rgb(gen() % 256, gen() % 256, 40), width(gen), PenStyle::Solid,
                      PenMode::Copy};
        lines.push_back({pen, {QPoint(coord(gen), coord(gen)), QPoint(coord(gen), coord(gen))}});
    }
    auto draw = [&](QImage::Format format, const std::function<void(Canvas&)>& clip) {
        QImage img = blank(200, 150, format);
        ImageCanvas canvas(img);
        if (clip) clip(canvas);
        // Every picture draws the same lines in the same order. They cover each other, so the
        // order decides which colour a pixel keeps.
        for (const auto& [pen, ends] : lines) {
            canvas.setPen(pen);
            canvas.moveTo(ends[0].x(), ends[0].y());
            canvas.lineTo(ends[1].x(), ends[1].y());
        }
        return img;
    };
    const QImage whole = draw(QImage::Format_BGR888, {});
    const QPoint diamond[] = {{100, 5}, {190, 75}, {100, 145}, {10, 75}};
    const std::function<void(Canvas&)> clips[] = {
        [](Canvas& c) { c.setClipRect(40, 30, 150, 110); },
        [&](Canvas& c) { c.setClipPolygon(diamond, FillMode::Alternate); },
    };
    for (const auto& clip : clips) {
        QImage probe = blank(200, 150);
        // A canvas on a spare image turns the clip into a region, which then tells for each pixel
        // whether the unclipped picture or white is expected.
        ImageCanvas region(probe);
        clip(region);
        const QRegion inside = region.clipRegion();
        const QImage clipped = draw(QImage::Format_BGR888, clip);
        int differ = 0;
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x) {
                const QRgb want =
                    inside.contains(QPoint(x, y)) ? whole.pixel(x, y) : qRgb(255, 255, 255);
                differ += clipped.pixel(x, y) != want;
            }
        }
        EXPECT_EQ(differ, 0);
    }
    // The wider layout is converted back before comparing, since images of different formats never
    // count as equal.
    const QImage wide = draw(QImage::Format_RGB32, {});
    EXPECT_EQ(wide.convertToFormat(QImage::Format_BGR888), whole);
}

// The wide outline of a polygon or rectangle is its closed polyline: round
// joins at the corners, w pixels across an edge, each pixel once in XOR.
TEST(Canvas, WideOutlinesAreTheClosedPolylineOfTheShape) {
    const QPoint poly[] = {{10, 60}, {70, 50}, {12, 40}, {60, 10}, {10, 60}};
    // The rectangle is drawn with the exclusive corner (70, 60), so its outline runs through
    // column 69 and row 59.
    const QPoint box[] = {{69, 15}, {20, 15}, {20, 59}, {69, 59}, {69, 15}};
    for (int w : {2, 3, 8, 15}) {
        const double r = w / 2.0;
        for (PenMode mode : {PenMode::Copy, PenMode::Xor}) {
            QImage shapes[2] = {blank(90, 80), blank(90, 80)},
                   lines[2] = {blank(90, 80), blank(90, 80)};
            for (int k = 0; k < 2; ++k) {
                ImageCanvas c(shapes[k]);
                // The pen is white for XOR and black for copy: both give black on white, so one
                // black polyline serves as the reference for either mode.
                c.setPen({mode == PenMode::Copy ? kBlack : kWhite, w, PenStyle::Solid, mode});
                c.setBrushStyle(BrushStyle::Clear);
                if (k == 0)
                    c.polygon(std::span(poly, 4));
                else
                    c.rectangle(20, 15, 70, 60);
                ImageCanvas l(lines[k]);
                l.setPen({kBlack, w, PenStyle::Solid, PenMode::Copy});
                l.polyline(k == 0 ? std::span<const QPoint>(poly) : std::span<const QPoint>(box));
                EXPECT_TRUE(sameBytes(shapes[k], lines[k])) << w << " shape " << k;
            }
            ImageCanvas c(shapes[1]);
            int across = 0;
            // Column 45 is away from the corners, and the rows up to 39 hold only the upper edge
            // at 15. The lower one at 59 reaches up to about 51 with the widest pen.
            for (int y = 0; y < 40; ++y) across += c.pixel(45, y) == kBlack;
            EXPECT_EQ(across, w) << w;
            // A mitred corner would ink the corner of the corner's square.
            const double k = r - 0.7;
            if (w >= 8) {
                EXPECT_EQ(c.pixel(int(20 - k), int(15 - k)), kWhite) << w;
            }
        }
    }
}

// Large unturned text comes from a picture of its own; it must land on the
// pixels a direct fill of its glyphs gives.
TEST(CanvasText, LargeTextMatchesItsOutline) {
    for (const int hoehe : {-80, -143}) {
        QImage direkt(700, 300, QImage::Format_RGB32), bild(700, 300, QImage::Format_RGB32);
        direkt.fill(Qt::white);
        bild.fill(Qt::white);
        platform::Font f{QStringLiteral("Arial"), hoehe};
        {
            platform::ImageCanvas c(bild);
            c.setFont(f);
            c.setBackgroundMode(platform::BackgroundMode::Transparent);
            c.setTextColor(platform::rgb(200, 0, 0));
            c.textOut(17, 23, QStringLiteral("Wj¶ 1.25"));
            c.textOut(17, 23, QStringLiteral("Wj¶ 1.25"));  // the second from the picture
        }
        {
            // The same glyphs drawn straight with a painter.
            QFont q = windowsFont(f.face, f.height);
            // Smoothed glyph edges would give mixed colours, while the canvas text is compared
            // pixel by pixel in one colour.
            q.setStyleStrategy(QFont::NoAntialias);
            QPainter p(&direkt);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(q);
            p.setPen(QColor(200, 0, 0));
            p.translate(17, 23);
            // drawText places the baseline and textOut the top of the cell, so the ascent has to
            // be added.
            p.drawText(QPointF(0, QFontMetricsF(q).ascent()), QStringLiteral("Wj¶ 1.25"));
        }
        int verschieden = 0, gefuellt = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 700; ++x) {
                if (bild.pixel(x, y) != direkt.pixel(x, y)) ++verschieden;
                if (bild.pixel(x, y) != qRgb(255, 255, 255)) ++gefuellt;
            }
        // Without this count two empty pictures would pass as equal.
        EXPECT_GT(gefuellt, 1000);
        EXPECT_EQ(verschieden, 0) << hoehe;
    }
}

// Large turned text keeps its layout per turn; drawn twice, in the same
// font as unturned text, it lands where a direct fill of its glyphs does.
TEST(CanvasText, LargeTurnedTextMatchesItsOutline) {
    const QString text = QStringLiteral("Wj¶ 1.25");
    // Turns beyond a full circle and negative ones name the same directions: 4500 is 90 degrees
    // again, and 6300 and -900 are both 270. 450 is the one that is not a right angle.
    for (const int escapement : {900, 2700, -900, -1800, 4500, 6300, 450}) {
        QImage direkt = blank(600, 600), bild = blank(600, 600);
        platform::Font f{QStringLiteral("Arial"), -110, escapement};
        {
            platform::ImageCanvas c(bild);
            c.setFont(f);
            c.setBackgroundMode(platform::BackgroundMode::Transparent);
            c.setTextColor(platform::rgb(0, 0, 200));
            c.textOut(301, 299, text);
            c.textOut(301, 299, text);  // the second from the picture
        }
        {
            QFont q = windowsFont(f.face, f.height);
            q.setStyleStrategy(QFont::NoAntialias);
            QPainter p(&direkt);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(q);
            p.setPen(QColor(0, 0, 200));
            p.translate(301, 299);
            // The painter turns clockwise in degrees and the escapement counter-clockwise in
            // tenths, hence the sign and the division.
            p.rotate(-escapement / 10.0);
            QStaticText st(text);
            // The position of a static text is its upper left corner, so no ascent is added here.
            // Plain text keeps Qt from looking for markup in it.
            st.setTextFormat(Qt::PlainText);
            p.drawStaticText(QPointF(0, 0), st);
        }
        int gefuellt = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x)
                if (direkt.pixel(x, y) != qRgb(255, 255, 255)) ++gefuellt;
        EXPECT_GT(gefuellt, 1000) << escapement;
        EXPECT_TRUE(sameBytes(bild, direkt)) << escapement;
    }
}

// Upright and right-angled texts are filled from runs kept per text; they
// must put down the pixels the painter's glyphs do (an opaque text on its
// own background colour is painted), in every layout, clipped, and partly
// off the image.
namespace {

// The text drawn mal times, the last time onto the picture returned (the
// cache keeps runs for texts drawn before).
QImage textbild(QImage::Format format, const platform::Font& f, QPoint at, bool geklippt,
                platform::BackgroundMode modus, int mal) {
    QImage bild;
    // Each round starts on a fresh white image, so the result shows one drawing only and not
    // several on top of each other.
    for (int k = 0; k < mal; ++k) {
        bild = blank(360, 300, format);
        platform::ImageCanvas c(bild);
        // The clip cuts through the text at the inner position and excludes the one near the lower
        // left edge altogether.
        if (geklippt) c.setClipRect(90, 60, 260, 190);
        c.setFont(f);
        c.setTextColor(rgb(20, 90, 200));
        // The background has the colour of the empty image, so the opaque mode fills its cell
        // without leaving a trace and both modes can be compared.
        c.setBackgroundColor(kWhite);
        c.setBackgroundMode(modus);
        c.textOut(at.x(), at.y(), QStringLiteral("Wj¶ 1,25 Ø"));
    }
    return bild;
}

}  // namespace

TEST(CanvasText, TextFromItsRunsMatchesThePaintedGlyphs) {
    struct Schrift {
        int height, weight;
        bool italic, underline;
    };
    const Schrift schriften[] = {{-9, 400, false, false},  {-13, 700, false, false},
                                 {17, 400, true, false},   {-40, 400, false, true},
                                 {-80, 400, false, false}, {-120, 700, true, false}};
    for (const QImage::Format format :
         {QImage::Format_BGR888, QImage::Format_RGB888, QImage::Format_RGB32})
        for (const Schrift& s : schriften)
            for (const int esc : {0, 900, -900, 1800, -1800, 2700, 3600, 450})
                for (const QPoint at : {QPoint(170, 120), QPoint(-25, 285)})
                    for (const bool geklippt : {false, true}) {
                        const platform::Font f{QStringLiteral("Arial"),
                                               s.height,
                                               esc,
                                               s.weight,
                                               s.italic,
                                               s.underline};
                        // Three drawings in transparent mode give the kept runs time to come into
                        // use; the single opaque one below is the painted reference.
                        const QImage schnell = textbild(format, f, at, geklippt,
                                                        platform::BackgroundMode::Transparent, 3);
                        const QImage gemalt =
                            textbild(format, f, at, geklippt, platform::BackgroundMode::Opaque, 1);
                        ASSERT_TRUE(schnell == gemalt)
                            << format << " h " << s.height << " esc " << esc << " at " << at.x()
                            << " clip " << geklippt;
                        // Only the inner position is counted, since at the other one most of the
                        // text may lie off the image. One format is enough, as the comparison
                        // above covers each of them.
                        if (at.x() > 0 && format == QImage::Format_BGR888) {
                            // The canvas needs an image it may write to, and schnell is const.
                            QImage kopie = schnell;
                            EXPECT_GT(inked(platform::ImageCanvas(kopie)).size(), 20u)
                                << s.height << " esc " << esc;
                        }
                    }
}
