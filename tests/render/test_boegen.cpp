/*
 * Draws arcs through bogenzeichnen and checks them in two ways: an ImageCanvas paints into a
 * QImage whose pixels are probed, and a RecordingCanvas keeps the calls so that their kind,
 * number, points and pen can be read. The fixture puts the shared render globals into a known
 * state first; a test then changes dash rows, cell rows, pen widths or the preview flag before it
 * draws. Expected positions come from ellipsenpunkt, which works them out apart from the drawer.
 * The cases run from outlines, patterns and fills to degenerate and huge arcs, and end with a
 * pixel comparison against a stored picture.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/modellfixture.h"
#include "platform/canvas.h"
#include "render/boegen.h"
#include "render/renderzustand.h"

using namespace platform;

namespace {

QImage weiss(int w, int h) {
    QImage b(w, h, QImage::Format_BGR888);
    // A QImage made from a size starts with undefined pixels, and tinte takes whatever is not
    // white for ink, so the fill has to come first.
    b.fill(Qt::white);
    return b;
}

// Any colour other than pure white counts, so anti-aliased or faint pixels are ink too. The
// coordinates must lie inside the image; tintenahe checks that itself, direct callers pass fixed
// points within it.
bool tinte(const QImage& b, int x, int y) {
    return b.pixelColor(x, y) != QColor(Qt::white);
}

// Ink within one pixel of (x, y): the chords may round to either side.
bool tintenahe(const QImage& b, double x, double y) {
    const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int qx = px + dx, qy = py + dy;
            // The bounds are tested before tinte so that a point on the border can be probed
            // without reading outside the image.
            if (qx >= 0 && qy >= 0 && qx < b.width() && qy < b.height() && tinte(b, qx, qy))
                return true;
        }
    return false;
}

// The point of the ellipse at angle a (degrees), as the arc formula has it.
QPointF ellipsenpunkt(double cx, double cy, double rx, double ry, double a, double r) {
    const double g = std::numbers::pi / 180;
    // v is negated because y grows downwards on the canvas while angles run counterclockwise. With
    // centre (60, 60), both radii 40 and no turn, 90 degrees gives u = 0 and v = -40, so the point
    // is (60, 20), above the centre.
    const double u = rx * std::cos(a * g), v = -ry * std::sin(a * g);
    // A positive turn is counterclockwise as well: radius 50, angle 0 and a turn of 90 give u =
    // 50, v = 0 and the point (60, 10).
    return {cx + std::cos(r * g) * u + std::sin(r * g) * v,
            cy - std::sin(r * g) * u + std::cos(r * g) * v};
}

int zaehle(const RecordingCanvas& c, CanvasCall::Op op) {
    int n = 0;
    for (const CanvasCall& call : c.calls()) n += call.op == op;
    return n;
}

class Boegen : public Modell {
protected:
    void SetUp() override {
        // The base set-up and berechnungen_init run before the assignments, so the values below
        // are the ones the tests start from.
        Modell::SetUp();
        berechnungen_init();
        // One-pixel pens keep the ink narrow enough for the small probes. A test that needs a
        // wider pen overwrites its entry afterwards.
        stiftpixelbreiten.fill(1);
        stiftbreitenzeigen = 1;
        bildmassstab = 1;
        // The target size has to match the 120 x 120 canvases; the test with a larger image sets
        // both values again.
        zielbreite = 120;
        zielhoehe = 120;
        texturnummer = 0;
    }
    // The rubber band test switches this global on, and it would otherwise stay set after the test
    // has ended.
    void TearDown() override { vorschauaktiv = 0; }

    // GoogleTest builds a new fixture object for each test, so ink from one test cannot show up in
    // another.
    QImage bild = weiss(120, 120);
};

// ---- Outlines ----------------------------------------------------------------

struct Umrissfall {
    // Angles are in degrees. Those in the two lists are measured on the ellipse before it is
    // turned; ellipsenpunkt then applies drehung, so a row reads the same with or without a turn.
    const char* name;
    double rx, ry;
    float anfang, ende, drehung;
    std::vector<double> aufdembogen;  // angles whose points carry ink
    std::vector<double> nichtdarauf;  // angles of the full ellipse that stay white
};

class Umrisse : public Boegen, public ::testing::WithParamInterface<Umrissfall> {};

TEST_P(Umrisse, SetztDenUmrissUndLaesstDieMitteFrei) {
    const Umrissfall& f = GetParam();
    ImageCanvas c(bild);
    // After the canvas come the pen number, the centre, the two radii, the start and end angles,
    // the turn, the line type and the colour. Line type 1 is the solid outline.
    bogenzeichnen(c, 1, 60, 60, f.rx, f.ry, f.anfang, f.ende, f.drehung, 1, 0);
    for (double a : f.aufdembogen) {
        const QPointF p = ellipsenpunkt(60, 60, f.rx, f.ry, a, f.drehung);
        EXPECT_TRUE(tintenahe(bild, p.x(), p.y())) << f.name << " at " << a;
    }
    // The whole 3 x 3 block around such a point has to be white, so the listed angles keep well
    // away from the ends of the arc.
    for (double a : f.nichtdarauf) {
        const QPointF p = ellipsenpunkt(60, 60, f.rx, f.ry, a, f.drehung);
        EXPECT_FALSE(tintenahe(bild, p.x(), p.y())) << f.name << " at " << a;
    }
    // Ink at the centre would mean that the outline had been filled or joined to its middle.
    EXPECT_FALSE(tinte(bild, 60, 60)) << f.name;
}

// The arc from 300 to 420 passes through 360 and stops at 60, so 330, 0 and 30 lie on it while 120
// and 200 do not. Probes such as 59 and 89 stay one degree short of the end.
INSTANTIATE_TEST_SUITE_P(
    Boegen, Umrisse,
    ::testing::Values(
        Umrissfall{"Vollkreis", 40, 40, 0, 360, 0, {0, 45, 90, 135, 180, 225, 270, 315, 359}, {}},
        Umrissfall{"Viertelbogen", 40, 40, 0, 90, 0, {1, 30, 60, 89}, {135, 180, 270, 315}},
        Umrissfall{"Bogen ueber null", 40, 40, 300, 420, 0, {300, 330, 0, 30, 59}, {120, 200}},
        Umrissfall{"Gedrehte Ellipse", 50, 15, 0, 360, 30, {0, 90, 180, 270, 45}, {}},
        Umrissfall{"Gedrehter Ellipsenbogen", 50, 20, 0, 180, -60, {0, 90, 179}, {225, 270}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "Bogen ueber
        // null" becomes "Bogen_ueber_null". Two rows must not end up with the same name.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(Boegen, GedrehteEllipseLiegtNichtAufDerUngedrehten) {
    ImageCanvas c(bild);
    // Turned by 90 degrees, the radius of 50 reaches up to y = 10 and the radius of 15 reaches
    // right only to x = 75, far from the old vertex at x = 110.
    bogenzeichnen(c, 1, 60, 60, 50, 15, 0, 360, 90, 1, 0);
    EXPECT_TRUE(tintenahe(bild, 60, 10));    // the long axis now points up
    EXPECT_FALSE(tintenahe(bild, 110, 60));  // where it lay before turning
}

TEST_F(Boegen, VollkreisLaeuftAlsGeschlossenerSehnenzug) {
    RecordingCanvas c(TargetKind::Other, 120, 120);
    // The first point is 60 + 40 = 100 on the x axis. A LineTo records its start in points[0] and
    // its end in points[1], so the last call must come back to exactly that pixel or the circle
    // has a gap. The limit of 360 lines allows one chord per degree on average.
    bogenzeichnen(c, 1, 60, 60, 40, 40, 0, 360, 0, 1, 0);
    EXPECT_EQ(zaehle(c, CanvasCall::Op::Ellipse), 0);
    ASSERT_FALSE(c.calls().empty());
    EXPECT_EQ(c.calls().front().op, CanvasCall::Op::MoveTo);
    EXPECT_EQ(c.calls().front().points[0], QPoint(100, 60));
    EXPECT_EQ(c.calls().back().op, CanvasCall::Op::LineTo);
    EXPECT_EQ(c.calls().back().points[1], QPoint(100, 60));
    EXPECT_LE(zaehle(c, CanvasCall::Op::LineTo), 360);
}

TEST_F(Boegen, KurzerBogenIstEineSehne) {
    RecordingCanvas c(TargetKind::Other, 120, 120);
    // One degree at radius 40 is about 0.7 pixels long, so a single chord is enough. It must still
    // end at the true end angle: 11 degrees gives (99.27, 52.37), rounded to (99, 52).
    bogenzeichnen(c, 1, 60, 60, 40, 40, 10, 11, 0, 1, 0);
    ASSERT_EQ(c.calls().size(), 2u);
    EXPECT_EQ(c.calls()[0].op, CanvasCall::Op::MoveTo);
    EXPECT_EQ(c.calls()[1].op, CanvasCall::Op::LineTo);
    const QPointF e = ellipsenpunkt(60, 60, 40, 40, 11, 0);
    EXPECT_EQ(c.calls()[1].points[1], QPoint(std::lround(e.x()), std::lround(e.y())));
}

// A short arc on a small circle (a step wider than its sweep) is no spike
// out past its end and back.
TEST_F(Boegen, KurzerBogenLaeuftNichtUeberSeinEnde) {
    RecordingCanvas c(TargetKind::Other, 120, 120);
    // The end at 5 degrees is (67.97, 59.30), which rounds to y = 59. Smaller y values lie further
    // along the circle, so a point above row 59 is past the end.
    bogenzeichnen(c, 1, 60, 60, 8, 8, 0, 5, 0, 1, 0);
    for (const CanvasCall& call : c.calls())
        for (QPoint p : call.points) EXPECT_GE(p.y(), 59) << p.x() << "," << p.y();
}

TEST_F(Boegen, LinientypenOhneTechnikZeichnenNichts) {
    for (TLinientyp t : {0, 33, 40, 43, 49, 125, 300}) {
        // A new recorder for each type keeps the calls of one type from being blamed on the next.
        // Even a lone MoveTo fails the test.
        RecordingCanvas c(TargetKind::Other, 120, 120);
        bogenzeichnen(c, 1, 60, 60, 40, 40, 0, 360, 0, t, 0);
        EXPECT_TRUE(c.calls().empty()) << t;
    }
}

TEST_F(Boegen, HilfslinieMitStiftstilUndDanachWiederDurchgezogen) {
    RecordingCanvas c(TargetKind::Other, 120, 120);
    // Pen 1 is made five pixels wide, yet the calls must carry width 1: a guide line does not take
    // the width of its pen.
    stiftpixelbreiten[1] = 5;
    bogenzeichnen(c, 1, 60, 60, 40, 40, 0, 180, 0, 52, 0);
    // Without this check the loop below would also pass if nothing had been drawn.
    ASSERT_GT(zaehle(c, CanvasCall::Op::LineTo), 0);
    for (const CanvasCall& call : c.calls()) {
        EXPECT_EQ(call.state.pen.style, PenStyle::Dash);
        EXPECT_EQ(call.state.pen.width, 1);
    }
    // The dash style must not stay on the canvas, or whatever is drawn next would be dashed too.
    EXPECT_EQ(c.pen().style, PenStyle::Solid);
    EXPECT_EQ(c.brush().style, BrushStyle::Solid);
}

// ---- Patterns ----------------------------------------------------------------

TEST_F(Boegen, StrichbogenHatLueckenUndEndetAmEndpunkt) {
    // The row has two entries, 6 with the pen down and 4 with it up, and line type 2 draws with
    // it.
    strichmusterlaengen[1][1] = 2;
    strichmusterstriche[1][0] = 6;
    strichmusterstriche[1][1] = 4;
    RecordingCanvas c(TargetKind::Other, 120, 120);
    bogenzeichnen(c, 1, 60, 60, 40, 40, 0, 180, 0, 2, 0);
    EXPECT_GT(zaehle(c, CanvasCall::Op::LineTo), 10);
    // pen-up chords are moves in between the lines
    int bewegungen = 0;
    // Counting starts at 1 because the first call is the move to the start of the arc and not a
    // gap.
    for (std::size_t i = 1; i < c.calls().size(); ++i)
        bewegungen += c.calls()[i].op == CanvasCall::Op::MoveTo;
    EXPECT_GT(bewegungen, 5);
    // The arc has to finish with a drawn piece that reaches its end, 60 - 40 = 20 on the x axis,
    // rather than stop in a gap.
    ASSERT_EQ(c.calls().back().op, CanvasCall::Op::LineTo);
    EXPECT_EQ(c.calls().back().points[1], QPoint(20, 60));
}

TEST_F(Boegen, ZellenbogenZeichnetZellenEntlangDesBogens) {
    zellenmusterwort[95][1] = 0x0004;  // a cross stroke per cell
    zellenmusterwort[95][2] = 0x8000;  // ends the pattern: cell 1 repeats
    ImageCanvas c(bild);
    bogenzeichnen(c, 1, 60, 60, 40, 40, 0, 360, 0, 95, 0);
    for (double a : {10.0, 100.0, 190.0, 280.0}) {
        const QPointF p = ellipsenpunkt(60, 60, 40, 40, a, 0);
        // A cell stroke may sit slightly beside the arc, so a second probe one pixel to the right
        // and below is accepted as well.
        EXPECT_TRUE(tintenahe(bild, p.x(), p.y()) || tintenahe(bild, p.x() + 1, p.y() + 1)) << a;
    }
    EXPECT_FALSE(tinte(bild, 60, 60));
}

TEST_F(Boegen, ZellenreiheDieSofortEndetZeichnetNichts) {
    // 0x8004 carries the end bit 0x8000 in the very first word. The row is over before a cell has
    // been drawn, so the stroke bit 0x0004 beside it has no effect.
    zellenmusterwort[95][1] = 0x8004;
    RecordingCanvas c(TargetKind::Other, 120, 120);
    bogenzeichnen(c, 1, 60, 60, 40, 40, 0, 360, 0, 95, 0);
    EXPECT_TRUE(c.calls().empty());
}

// ---- Filled arcs -----------------------------------------------------------------

TEST_F(Boegen, GefuellteEllipseIstInnenVoll) {
    ImageCanvas c(bild);
    // Line type -1 fills. With radii 40 and 20, the point 15 above the centre is inside and the
    // one 30 above is outside; to the right, 30 is inside and 45 outside.
    bogenzeichnen(c, 1, 60, 60, 40, 20, 0, 360, 0, -1, 0);
    EXPECT_TRUE(tinte(bild, 60, 60));
    EXPECT_TRUE(tinte(bild, 90, 60));
    EXPECT_TRUE(tinte(bild, 60, 45));
    EXPECT_FALSE(tinte(bild, 60, 30));
    EXPECT_FALSE(tinte(bild, 105, 60));
}

TEST_F(Boegen, GefuellterViertelkreisIstEinTortenstueck) {
    ImageCanvas c(bild);
    bogenzeichnen(c, 1, 60, 60, 40, 40, 0, 90, 0, -1, 0);
    // Each probe is about 21 pixels from the centre, well inside the radius of 40, so only the
    // sector decides. This one also lies on the centre's side of the chord between the arc's ends:
    // a fill cut off along that chord would miss it.
    EXPECT_TRUE(tinte(bild, 75, 45));
    EXPECT_FALSE(tinte(bild, 45, 75));
    EXPECT_FALSE(tinte(bild, 45, 45));
    EXPECT_FALSE(tinte(bild, 75, 75));
}

TEST_F(Boegen, GedrehteGefuellteEllipseIstEinVieleck) {
    RecordingCanvas gerade(TargetKind::Other, 120, 120);
    bogenzeichnen(gerade, 1, 60, 60, 40, 20, 0, 360, 0, -1, 0);
    // An Ellipse call has its axes parallel to the canvas, so it serves only the unturned shape;
    // the turned one has to go out as a polygon.
    EXPECT_EQ(zaehle(gerade, CanvasCall::Op::Ellipse), 1);
    EXPECT_EQ(zaehle(gerade, CanvasCall::Op::Polygon), 0);

    RecordingCanvas gedreht(TargetKind::Other, 120, 120);
    bogenzeichnen(gedreht, 1, 60, 60, 40, 20, 0, 360, 45, -1, 0);
    EXPECT_EQ(zaehle(gedreht, CanvasCall::Op::Ellipse), 0);
    ASSERT_EQ(zaehle(gedreht, CanvasCall::Op::Polygon), 1);
    EXPECT_LE(gedreht.calls().back().points.size(), 364u);
}

TEST_F(Boegen, GedrehteGefuellteEllipseImBild) {
    ImageCanvas c(bild);
    // The radius of 50 now points up and the radius of 12 sideways, so 40 pixels above the centre
    // is inside and 40 pixels to the right is outside.
    bogenzeichnen(c, 1, 60, 60, 50, 12, 0, 360, 90, -1, 0);
    EXPECT_TRUE(tinte(bild, 60, 60));
    EXPECT_TRUE(tinte(bild, 60, 20));
    EXPECT_FALSE(tinte(bild, 100, 60));
}

TEST_F(Boegen, GefuelltMitRandGehtZumFlaechenfueller) {
    ImageCanvas c(bild);
    // Colours have red in the lowest byte: the border value 0x0000FF is read back as QColor(255,
    // 0, 0).
    bogenzeichnen(c, 1, 60, 60, 40, 40, 0, 360, 0, -1, 0x00FF00, {}, 1, 0x0000FF, 0);
    EXPECT_EQ(bild.pixelColor(60, 60), QColor(0, 255, 0));
    bool roterrand = false;
    // The edge is at x = 100. The loop looks a few pixels to either side because the exact column
    // of the border is left open.
    for (int x = 97; x <= 101; ++x) roterrand |= bild.pixelColor(x, 60) == QColor(255, 0, 0);
    EXPECT_TRUE(roterrand);
    EXPECT_FALSE(tinte(bild, 104, 60));
}

// ---- Rubber bands ----------------------------------------------------------------

TEST_F(Boegen, GummibandZeichnetUmrissMitDemStiftDesWerkzeugs) {
    // While the preview flag is set, filled, dashed and cell types alike must come out as a plain
    // outline, without a polygon.
    vorschauaktiv = 1;
    for (TLinientyp t : {-1, 2, 95}) {
        RecordingCanvas c(TargetKind::Screen, 120, 120);
        // XOR drawing is erased by repeating it with the same pen. The mode and colour set here
        // must therefore survive the call, although it passes pen 3 and colour 0.
        c.setPenMode(PenMode::Xor);
        c.setPenColor(0x123456);
        bogenzeichnen(c, 3, 60, 60, 40, 40, 0, 360, 0, t, 0);
        EXPECT_EQ(zaehle(c, CanvasCall::Op::Polygon), 0) << t;
        EXPECT_GT(zaehle(c, CanvasCall::Op::LineTo), 10) << t;
        for (const CanvasCall& call : c.calls()) {
            EXPECT_EQ(call.state.pen.mode, PenMode::Xor);
            EXPECT_EQ(call.state.pen.color, 0x123456u);
        }
    }
}

// ---- Degenerate and huge arcs ------------------------------------------------------

TEST_F(Boegen, EntarteteBoegenEndenUndZeichnenKaumEtwas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        double cx, rx;
        float anfang, ende, drehung;
    };
    for (TLinientyp t : {1, 2, 95, -1, 55}) {
        // The rows cover a zero radius, an empty sweep, NaN and infinity, enormous angles and
        // extreme radii. Floats near 1e7 still step by one, so 1e7f + 360 is a true full turn;
        // doubles near 1e16 step by two and no longer tell single pixels apart.
        for (const Fall f :
             {Fall{60, 0, 0, 360, 0}, Fall{60, 40, 90, 90, 0}, Fall{nan, 40, 0, 360, 0},
              Fall{60, nan, 0, 360, 0}, Fall{60, 40, fnan, 360, 0}, Fall{60, 40, 0, 360, fnan},
              Fall{inf, 40, 0, 360, 0}, Fall{60, 40, -1e30f, 1e30f, 0}, Fall{60, 40, 0, 1e9f, 0},
              Fall{60, 0.1, 0, 360, 0}, Fall{60, 1e9, 1e7f, 1e7f + 360, 0},
              Fall{60, 1e16, 0, 360, 0}}) {
            strichmusterlaengen[1][1] = 2;
            strichmusterstriche[1][0] = 0;  // a row that never advances a dash
            zellenmusterwort[95][1] = 0x0004;
            RecordingCanvas c(TargetKind::Other, 120, 120);
            bogenzeichnen(c, 1, f.cx, 60, f.rx, f.rx, f.anfang, f.ende, f.drehung, t, 0);
            // The bound on calls shows that the work stays limited even when the sweep covers an
            // enormous number of turns.
            EXPECT_LT(c.calls().size(), 40000u) << t;
            for (const CanvasCall& call : c.calls())
                for (QPoint p : call.points) {
                    // Converting a double that does not fit into an int is undefined in C++, so
                    // such values have to be dropped or clipped before they become points.
                    EXPECT_LT(std::abs(p.x()), 5000000);
                    EXPECT_LT(std::abs(p.y()), 5000000);
                }
        }
    }
}

// Zoomed in far: a circle of a billion pixels whose top runs through the
// canvas. It shows as a straight line there, every line type terminates
// quickly, and the canvas never sees coordinates beyond the pixel range.
class Riesenbogen : public Boegen, public ::testing::WithParamInterface<TLinientyp> {};

TEST_P(Riesenbogen, ZeigtDenSichtbarenTeilMitWenigenAufrufen) {
    const TLinientyp t = GetParam();
    const double r = 1e9;
    strichmusterlaengen[1][1] = 2;
    strichmusterstriche[1][0] = 6;
    strichmusterstriche[1][1] = 4;
    zellenmusterwort[95][1] = 0x0004;
    zellenmusterwort[95][2] = 0x8000;
    ImageCanvas bildcanvas(bild);
    // The recorder wraps the image canvas, so one drawing yields both the list of calls and the
    // pixels.
    RecordingCanvas c(bildcanvas);
    // With the centre r below y = 60, the top of the circle touches row 60. Sixty pixels to the
    // side it has dropped by 60 * 60 / (2 * 1e9), about two millionths of a pixel.
    bogenzeichnen(c, 1, 60, 60 + r, r, r, 0, 360, 0, t, 0);
    EXPECT_LT(c.calls().size(), 5000u);
    for (const CanvasCall& call : c.calls())
        for (QPoint p : call.points) {
            EXPECT_LT(std::abs(p.x()), 5000000);
            EXPECT_LT(std::abs(p.y()), 5000000);
        }
    if (t == 95) {
        // The cell strokes are looked for around row 62, beside the arc, at three columns because
        // there are gaps between them.
        EXPECT_TRUE(tintenahe(bild, 60, 62) || tintenahe(bild, 62, 62) || tintenahe(bild, 58, 62));
    } else {
        int getroffen = 0;
        for (int x = 5; x < 115; ++x) getroffen += tinte(bild, x, 60);
        // Of 110 columns, the solid and the filled type must cover nearly all. The dashed types
        // have gaps, so 40 is enough.
        EXPECT_GT(getroffen, t == 1 || t == -1 ? 105 : 40);
    }
    // Row 55 and row 50 lie above the circle and stay white for each type, the filled one
    // included.
    EXPECT_FALSE(tinte(bild, 60, 55));
    EXPECT_FALSE(tinte(bild, 30, 50));
    if (t < 0) {
        EXPECT_TRUE(tinte(bild, 30, 100));  // inside the circle
    } else if (t == 1) {
        EXPECT_FALSE(tintenahe(bild, 30, 64));
    }
}

INSTANTIATE_TEST_SUITE_P(Boegen, Riesenbogen, ::testing::Values(1, 52, 2, 95, -1));

TEST_F(Boegen, RiesenbogenAusserhalbZeichnetNichts) {
    for (TLinientyp t : {1, 2, 95}) {
        RecordingCanvas c(TargetKind::Other, 120, 120);
        // The centre is about 1.4e8 pixels from the canvas and the radius is 5e7, so no part of
        // the circle comes near. Stray moves are not counted, since they leave no ink.
        bogenzeichnen(c, 1, 1e8, 1e8, 5e7, 5e7, 0, 360, 0, t, 0);
        EXPECT_EQ(zaehle(c, CanvasCall::Op::LineTo), 0) << t;
        EXPECT_EQ(zaehle(c, CanvasCall::Op::Polyline), 0) << t;
    }
}

}  // namespace

// ---- Arcs at random angles against their committed picture --------------------

// 600 arcs at random float angles, turns and radii, thin and wide; the
// committed picture was drawn with long-double sines and cosines, the
// drawer now takes double ones: this many pixels of 480,000 may differ.
TEST_F(Boegen, ZufaelligeBoegenWieImBild) {
    constexpr int breite = 800, hoehe = 600;
    QImage b = weiss(breite, hoehe);
    zielbreite = breite;
    zielhoehe = hoehe;
    stiftpixelbreiten[2] = 3;
    // The fixed seed repeats the same arcs on each run. Adding, removing or reordering a draw from
    // z shifts the arcs after it and no longer matches the stored picture.
    std::mt19937 z(4711);
    const auto gleich = [&z](double a, double e) {
        return std::uniform_real_distribution<double>(a, e)(z);
    };
    {
        ImageCanvas c(b, TargetKind::BackBuffer);
        for (int i = 0; i < 600; ++i) {
            // The index mixes the cases: each tenth radius may reach 400, each third arc is
            // turned, each fourth may be flattened, and pens 1 and 2 alternate. Sweeps go up to
            // 400 degrees, so some arcs overlap themselves.
            const double r = gleich(1, i % 10 == 0 ? 400 : 60);
            const float anfang = static_cast<float>(gleich(-720, 720));
            const float ende = anfang + static_cast<float>(gleich(1, 400));
            const float drehung = i % 3 == 0 ? static_cast<float>(gleich(0, 360)) : 0.0f;
            bogenzeichnen(c, static_cast<std::int16_t>(1 + i % 2), gleich(0, breite),
                          gleich(0, hoehe), r, i % 4 == 0 ? r * gleich(0.2, 1) : r, anfang, ende,
                          drehung, 1, static_cast<std::int32_t>(z() & 0xFFFFFF));
        }
    }
    const QString gold = QStringLiteral(QUARNEL_SOURCE_DIR "/tests/render/golden/boegen.png");
    // A picture that cannot be loaded gives an empty image, and the size check below then stops
    // the test and names the path.
    const QImage soll = QImage(gold).convertToFormat(QImage::Format_BGR888);
    ASSERT_EQ(soll.size(), b.size()) << gold.toStdString();
    int anders = 0;
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) anders += soll.pixel(x, y) != b.pixel(x, y);
    // The result is written before the expectation fails, and only if a pixel differs, so it can
    // be laid beside the stored picture.
    if (anders > 0) b.save(QStringLiteral("boegen.out.png"), "PNG");
    EXPECT_LE(anders, 0) << "pixels changed; the picture is in boegen.out.png";
}
