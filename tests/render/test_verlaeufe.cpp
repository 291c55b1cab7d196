/*
 * Checks the gradient types 1 to 7, from the colour conversion up to drawing a stored object.
 * Corner points go into the global buffers punktex and punktey, and the drawing calls get only
 * their number, so the points must be laid before each call. On the recording canvas every band is
 * one polygon, which lets the tests count bands and read their colours and corners. Later tests
 * draw on real images to check blending, scrolling, and that drawing through an intermediate copy
 * gives the same pixels. Global switches choose the colour path and the size from which the copy
 * is used, so the fixtures reset them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>
#include <vector>

#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "render/bildaufbau.h"
#include "render/renderzustand.h"
#include "render/verlaeufe.h"
#include "zeichnungsfixture.h"

namespace {

using platform::CanvasCall;
using platform::COLORREF;
using platform::RecordingCanvas;
using platform::rgb;
using platform::TargetKind;

constexpr COLORREF schwarz = 0, weiss = 0xFFFFFF;

// Field order is hue, lightness, saturation, which is also the order of the conversion calls and
// of the table below.
struct Hsl {
    int h, l, s;
};

// Hue needs 16 bits because it runs in degrees past 255; lightness and saturation fit a byte.
Hsl hsl(int r, int g, int b) {
    std::uint16_t h;
    std::uint8_t l, s;
    rgbzuhsl(r, g, b, h, l, s);
    return {h, l, s};
}

// Blue sits at 0, then magenta 60, red 120, yellow 180, green 240 and cyan 300. Greys have no hue
// and report 0.
TEST(Farbumrechnung, PrimariesSitOnTheProgramsHueCircle) {
    const struct {
        int r, g, b, h, l, s;
    } faelle[] = {
        {0, 0, 255, 0, 128, 255},     {255, 0, 255, 60, 128, 255}, {255, 0, 0, 120, 128, 255},
        {255, 255, 0, 180, 128, 255}, {0, 255, 0, 240, 128, 255},  {0, 255, 255, 300, 128, 255},
        {128, 128, 128, 0, 128, 0},   {0, 0, 0, 0, 0, 0},          {255, 255, 255, 0, 255, 0},
    };
    for (const auto& f : faelle) {
        const Hsl w = hsl(f.r, f.g, f.b);
        EXPECT_EQ(w.h, f.h) << f.r << "," << f.g << "," << f.b;
        EXPECT_EQ(w.l, f.l) << f.r << "," << f.g << "," << f.b;
        EXPECT_EQ(w.s, f.s) << f.r << "," << f.g << "," << f.b;
    }
    // Back again within one step of lightness rounding.
    for (const auto& f : faelle) {
        std::uint8_t r, g, b;
        hslzurgb(f.h, f.l, f.s, r, g, b);
        // Half lightness, 127.5, is stored as 128, so a pure colour comes back slightly lighter:
        // blue returns as (1, 1, 255).
        EXPECT_NEAR(r, f.r, 1);
        EXPECT_NEAR(g, f.g, 1);
        EXPECT_NEAR(b, f.b, 1);
    }
}

// Point buffers in target pixels.
void punkte(std::initializer_list<std::pair<double, double>> p) {
    // Overwrites the buffers from index 0 only; entries past the list keep what an earlier call
    // left there.
    int i = 0;
    for (auto [x, y] : p) {
        punktex[i] = x;
        punktey[i] = y;
        ++i;
    }
}

// The pointers lead into the canvas's own call list, so they must be used before the canvas is
// cleared or drawn on again.
std::vector<const CanvasCall*> polygone(const RecordingCanvas& c) {
    std::vector<const CanvasCall*> v;
    for (const CanvasCall& k : c.calls())
        if (k.op == CanvasCall::Op::Polygon) v.push_back(&k);
    return v;
}

// The two colour switches are global. Clearing them on both sides keeps an HLS test from changing
// the band counts of the next one.
class Verlauf : public ::testing::Test {
protected:
    void SetUp() override { hlsverlauf = farbkreisgegenuhrzeigersinn = 0; }
    void TearDown() override { hlsverlauf = farbkreisgegenuhrzeigersinn = 0; }
    RecordingCanvas c{TargetKind::BackBuffer, 400, 300};
};

// The axis from (10, 10) to (10 + laenge, 10), bands 20 pixels high.
void linear(double laenge) {
    // The first two points are the axis, and the step from the second to the third gives the bands
    // their height and direction.
    punkte({{10, 10}, {10 + laenge, 10}, {10 + laenge, 30}});
}

// The number of bands is the smaller of the axis length in pixels and the largest channel
// difference, but at least 2. Black to white over 100 pixels gives 100; a difference of 40 over
// 300 pixels gives 40.
TEST_F(Verlauf, LinearBandsFollowTheColourTermAndTheAxis) {
    const struct {
        double laenge;
        COLORREF a, e;
        std::size_t baender;
    } faelle[] = {
        {200, rgb(10, 20, 30), rgb(10, 20, 30), 2},  // equal colours
        {1, schwarz, weiss, 2},                      // a one-pixel axis
        {100, schwarz, weiss, 100},                  // the axis limits
        {300, schwarz, rgb(0, 40, 0), 40},           // the colours limit
    };
    for (const auto& f : faelle) {
        c.clear();
        linear(f.laenge);
        linearverlaufzeichnen(c, 3, f.a, f.e);
        const auto p = polygone(c);
        ASSERT_EQ(p.size(), f.baender) << f.laenge;
        EXPECT_EQ(p.front()->state.brush.color, f.a);
        EXPECT_EQ(p.front()->state.pen.color, f.a);
        EXPECT_EQ(p.front()->state.pen.width, 0);
        if (f.a == f.e) {
            EXPECT_EQ(p.back()->state.brush.color, f.a);
        }
    }
    // Band 1 of black to white over 100 pixels: one step of 2.55.
    EXPECT_EQ(polygone(c).size(), 40u);
    c.clear();
    linear(100);
    linearverlaufzeichnen(c, 3, schwarz, weiss);
    const auto p = polygone(c);
    EXPECT_EQ(p[1]->state.brush.color, rgb(3, 3, 3));
    EXPECT_EQ(p[1]->points, (std::vector<QPoint>{{11, 10}, {12, 10}, {12, 30}, {11, 30}}));
    // Band 99 has the colour 99 x 2.55 = 252.45: bands are coloured by their start, so the end
    // colour itself is not reached.
    EXPECT_EQ(p.back()->state.brush.color, rgb(252, 252, 252));  // one step short of white
}

// Blue to red is 120 degrees through magenta and 240 the other way through green. The axis of 300
// pixels is longer than both, so the hue alone sets the band count.
TEST_F(Verlauf, HlsRunsThroughMagentaOrTheOtherWayThroughGreen) {
    for (int gegen : {0, 1}) {
        c.clear();
        hlsverlauf = 1;
        farbkreisgegenuhrzeigersinn = static_cast<std::uint8_t>(gegen);
        linear(300);
        linearverlaufzeichnen(c, 3, rgb(0, 0, 255), rgb(255, 0, 0));
        const auto p = polygone(c);
        ASSERT_EQ(p.size(), gegen ? 240u : 120u);  // the hue term: 120 or 360 - 120
        EXPECT_EQ(p.front()->state.brush.color, rgb(1, 1, 255));
        // The middle band shows which way the hue ran: 60 is halfway to 120, and 240 is halfway
        // along the path from 360 down to 120.
        const COLORREF mitte = p[p.size() / 2]->state.brush.color;
        const Hsl m =
            hsl(platform::redOf(mitte), platform::greenOf(mitte), platform::blueOf(mitte));
        EXPECT_NEAR(m.h, gegen ? 240 : 60, 2) << gegen;  // green or magenta
    }
}

TEST_F(Verlauf, AGreyStartInHlsStartsAtHueZeroWithoutSaturation) {
    hlsverlauf = 1;
    linear(300);
    // Grey to red differs by 120 in hue, 255 in saturation and nothing in lightness. The largest
    // term wins, as the axis of 300 is longer.
    linearverlaufzeichnen(c, 3, rgb(128, 128, 128), rgb(255, 0, 0));
    const auto p = polygone(c);
    ASSERT_EQ(p.size(), 255u);  // the saturation term
    EXPECT_EQ(p.front()->state.brush.color, rgb(128, 128, 128));
}

TEST_F(Verlauf, BandCountsOfTheOtherTypes) {
    // Type 2: the longest corner path, 30 pixels.
    punkte({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {30, 30}, {70, 30}, {70, 70}, {20, 70}});
    // Outer corners come first, then the inner ones in the same order. Three corners travel 42.4
    // pixels and the fourth 36.1, so the longest path rounds to 42.
    rechteckverlaufzeichnen(c, 8, schwarz, weiss);
    EXPECT_EQ(polygone(c).size(), 42u);  // round(|(30,30) - (0,0)|)

    // Types 3 and 5: the outline's box, whatever the colours.
    c.clear();
    punkte({{0, 0}, {80, 0}, {80, 40}, {0, 40}, {40, 20}});
    // The last of the five points is the focus. The box is 80 by 40 and its longer side gives 80
    // bands, even from black to black.
    polygonverlaufzeichnen(c, 5, schwarz, schwarz);
    ASSERT_EQ(polygone(c).size(), 80u);
    // The points moved towards the focus in place.
    EXPECT_NEAR(punktex[0], 40, 1e-9);

    // Type 6, 36 + 36 points: the longest pair distance.
    c.clear();
    // Two rings in steps of 10 degrees with radii 100 and 10. Points of equal index lie 90 pixels
    // apart, hence 90 bands.
    for (int i = 0; i < 36; ++i) {
        const double w = i * M_PI / 18;
        punktex[i] = 200 + 100 * std::cos(w), punktey[i] = 150 + 100 * std::sin(w);
        punktex[36 + i] = 200 + 10 * std::cos(w), punktey[36 + i] = 150 + 10 * std::sin(w);
    }
    radialverlaufzeichnen(c, 72, schwarz, schwarz);
    ASSERT_EQ(polygone(c).size(), 90u);
    EXPECT_EQ(polygone(c).front()->points.size(), 36u);

    // Type 6, 121 + 121 points in HLS: the RGB term and all 121 outer points.
    c.clear();
    hlsverlauf = 1;
    // Steps of 3 degrees make point 120 close the ring on point 0. The inner ring is a single spot
    // 100 pixels away, so the colour difference of 50 is the smaller limit.
    for (int i = 0; i < 121; ++i) {
        const double w = i * M_PI / 60;
        punktex[i] = 200 + 100 * std::cos(w), punktey[i] = 150 + 100 * std::sin(w);
        punktex[121 + i] = 200, punktey[121 + i] = 150;
    }
    radialverlaufzeichnen(c, 242, rgb(0, 0, 255), rgb(0, 50, 255));
    ASSERT_EQ(polygone(c).size(), 50u);
    EXPECT_EQ(polygone(c).front()->points.size(), 121u);
}

TEST_F(Verlauf, FocusBandsDependOnlyOnTheOutlinesOwnBox) {
    // The same outline straddling the origin, left of it and far right.
    for (double dx : {-40.0, -200.0, 300.0}) {
        c.clear();
        punkte({{dx, 10}, {dx + 80, 10}, {dx + 80, 50}, {dx, 50}, {dx + 40, 30}});
        polygonverlaufzeichnen(c, 5, schwarz, weiss);
        // The outline is 80 wide wherever it stands. A box that also took in the origin would be
        // 200 wide at -200 and 380 at 300.
        EXPECT_EQ(polygone(c).size(), 80u) << dx;
    }
}

TEST_F(Verlauf, TheShapeMorphEndsOnTheSecondOutlineInColourTwo) {
    // A square of 4 points morphing into a small triangle of 3; the last
    // stored point is not used.
    punkte({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {40, 40}, {60, 40}, {50, 60}, {999, 999}});
    // Of the 8 stored points the first 4 are the square and the next 8 - 4 - 1 = 3 the triangle.
    // Both are resampled to 13 points, so that each point of one has a partner in the other.
    formverlaufzeichnen(c, 8, 4, rgb(255, 0, 0), rgb(0, 0, 255));
    const auto p = polygone(c);
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p.front()->points.size(), 13u);  // 4 x 3 + 1 resampled points
    EXPECT_EQ(p.front()->state.brush.color, rgb(255, 0, 0));
    // Unlike the linear gradient, the morph reaches the second colour exactly.
    EXPECT_EQ(p.back()->state.brush.color, rgb(0, 0, 255));
    EXPECT_EQ(p.back()->state.pen.style, platform::PenStyle::Solid);
    // The last band: the second outline resampled, corners in order.
    const auto& e = p.back()->points;
    // Twelve steps over three sides make four per side, so the triangle's corners stand at 0, 4, 8
    // and 12, the last closing the outline.
    EXPECT_EQ(e[0], QPoint(40, 40));
    EXPECT_EQ(e[4], QPoint(60, 40));
    EXPECT_EQ(e[8], QPoint(50, 60));
    EXPECT_EQ(e[12], QPoint(40, 40));
    for (const QPoint& q : e) EXPECT_LT(q.x(), 999);
}

// The drawing call has to refuse the same counts as verlaufpasst, before its first canvas call.
// For type 7, each outline needs at least two points: splits of 8 points at 1 or 6 leave one
// outline with a single point. Types 0 and 8 are outside the known range.
TEST_F(Verlauf, GradientsPastTheirLimitsDrawNothing) {
    const struct {
        std::uint8_t art;
        std::uint16_t anzahl, zweit;
    } faelle[] = {
        {1, 2, 0}, {2, 7, 0}, {3, 130, 0},  {4, 2, 0},   {5, 65535, 0}, {6, 71, 0},
        {7, 8, 1}, {7, 8, 6}, {7, 123, 61}, {7, 30, 14}, {0, 10, 0},    {8, 10, 0},
    };
    for (const auto& f : faelle) {
        c.clear();
        EXPECT_FALSE(verlaufpasst(f.art, f.anzahl, f.zweit)) << int(f.art) << " " << f.anzahl;
        verlaufzeichnen(c, f.art, f.anzahl, f.zweit, schwarz, weiss);
        EXPECT_TRUE(c.calls().empty()) << int(f.art) << " " << f.anzahl;
    }
    EXPECT_TRUE(verlaufpasst(3, 129, 0));
    // 10 x 12 + 1 = 121 resampled points are still accepted, whereas the 14 and 15 points refused
    // above would need 211.
    EXPECT_TRUE(verlaufpasst(7, 23, 10));  // 10 + 12 points, 121 resampled
}

// Blending onto the back buffer works with the global scratch image, which is given the target's
// size here and released afterwards.
class TransparenterVerlauf : public ::testing::Test {
protected:
    void SetUp() override {
        hlsverlauf = farbkreisgegenuhrzeigersinn = 0;
        ziel = QImage(60, 40, QImage::Format_BGR888);
        ziel.fill(QColor(0, 0, 200));
        transparenzpuffer = QImage(60, 40, QImage::Format_BGR888);
    }
    void TearDown() override { transparenzpuffer = QImage(); }
    QImage ziel;
};

TEST_F(TransparenterVerlauf, BlendsBandsAndSkipsWhite) {
    platform::ImageCanvas c(ziel, TargetKind::BackBuffer);
    // Left half red at full weight, right half a white gradient.
    punkte({{0, 0}, {30, 0}, {30, 30}});
    verlauftransparentzeichnen(c, 1, 3, 0, rgb(255, 0, 0), rgb(255, 0, 0), 255);
    punkte({{30, 0}, {59, 0}, {59, 30}});
    verlauftransparentzeichnen(c, 1, 3, 0, weiss, weiss, 255);
    // At weight 255 red becomes 65025 / 256 = 254, and the target's blue gets weight 0 and
    // vanishes.
    EXPECT_EQ(c.pixel(10, 10), rgb(254, 0, 0));  // never quite the gradient's colour
    EXPECT_EQ(c.pixel(45, 10), rgb(0, 0, 200));  // white is not drawn
    EXPECT_EQ(c.pixel(10, 35), rgb(0, 0, 200));  // below the gradient
}

TEST_F(TransparenterVerlauf, OtherTargetsBlendPixelByPixel) {
    QImage bild(60, 40, QImage::Format_RGB32);
    bild.fill(Qt::white);
    platform::ImageCanvas c(bild, TargetKind::Printer);
    punkte({{0, 0}, {30, 0}, {30, 30}});
    verlauftransparentzeichnen(c, 1, 3, 0, schwarz, schwarz, 128);
    // Black at weight 128 leaves 127 x 255 / 256 = 126.5 of the white, rounded to 127.
    EXPECT_EQ(c.pixel(10, 10), rgb(127, 127, 127));
    EXPECT_EQ(c.pixel(40, 10), weiss);
}

// Through the renderer: a gradient object of the store.
class Verlaufsobjekt : public Zeichnung {};

TEST_F(Verlaufsobjekt, TheRendererDrawsTheGradientOfTheStoredType) {
    Tpolygondaten& d = *polygonsatz(objekt(oaVerlauf));
    // Only the first three entries count: the axis from (0, 0) to (100, 0) and the corner that
    // sets the height of 50.
    d.x = {0, 100, 100, 0};
    d.y = {0, 0, 50, 0};
    d.anzahl = 3;
    d.farbe = rgb(0, 0, 0);
    d.zweitfarbe = rgb(200, 200, 200);
    d.verlaufart = 1;
    d.planteil = aktplanteil;
    d.folie = aktfolie;
    for (int scroll : {0, 50}) {
        QImage bild(120, 60, QImage::Format_BGR888);
        bild.fill(Qt::white);
        platform::ImageCanvas c(bild, TargetKind::ImageExport);
        objektbereichzeichnen(c, 1, objektende, scroll, 0, 120, 60, 0, 0, 120, 60, 1, 1);
        // Band 50 of 100 lands on pixel 50 - scroll.
        EXPECT_EQ(c.pixel(50 - scroll, 20), rgb(100, 100, 100));
        EXPECT_EQ(c.pixel(110, 20), 0xFFFFFFu);
        // Scrolled by 50, pixel 0 shows band 50, so black is expected there only without
        // scrolling.
        if (scroll == 0) {
            EXPECT_EQ(c.pixel(0, 20), rgb(0, 0, 0));
        }
    }
}

// Large gradients on a 24-bit image take a 32-bit copy of the part they
// cover; the pixels are those of drawing them directly, inside the clip
// and nowhere else.
class Verlaufsbild : public ::testing::Test {
protected:
    void SetUp() override { hlsverlauf = farbkreisgegenuhrzeigersinn = 0; }
    void TearDown() override {
        transparenzpuffer = QImage();
        // Restores the threshold that zeichnen changes, so that tests run later see the usual 64
        // rows.
        verlaufzwischenbildzeilen = 64;
    }

    // Every gradient type, scaled by s about (250, 200), with its point count.
    struct Fall {
        std::uint8_t art;
        std::uint16_t anzahl, zweit;
    };
    // Lays the points into the global buffers and returns the counts that go with them, so the
    // result is valid only until the buffers are written or drawn from. With s = 0.1, x = 20
    // becomes 250 - 23 = 227.
    static Fall legen(int art, double s) {
        const auto p = [s](int i, double x, double y) {
            punktex[i] = 250 + (x - 250) * s;
            punktey[i] = 200 + (y - 200) * s;
        };
        const auto ring = [&](int von, double r, int n) {
            for (int i = 0; i < n; ++i)
                p(von + i, 250 + r * std::cos(2 * M_PI * i / n),
                  200 + r * std::sin(2 * M_PI * i / n));
        };
        // Types 3 to 5 share a ring with an off-centre focus as the last point. Type 7 closes with
        // a point that is not used, so its 8 entries are a square of 4 and a triangle of 3.
        switch (art) {
            case 1:
                p(0, 20, 30), p(1, 470, 60), p(2, 450, 380);
                return {1, 3, 0};
            case 2:
                p(0, 10, 10), p(1, 480, 20), p(2, 470, 390), p(3, 20, 370);
                p(4, 200, 150), p(5, 300, 160), p(6, 290, 250), p(7, 210, 240);
                return {2, 8, 0};
            case 3:
            case 4:
            case 5:
                ring(0, 190, 24);
                p(24, 230, 180);
                return {std::uint8_t(art), 25, 0};
            case 6:
                ring(0, 190, 36);
                ring(36, 20, 36);
                return {6, 72, 0};
            default:
                p(0, 10, 10), p(1, 490, 10), p(2, 490, 390), p(3, 10, 390);
                p(4, 250, 100), p(5, 350, 300), p(6, 150, 300), p(7, 0, 0);
                return {7, 8, 4};
        }
    }
    // The colour changes from pixel to pixel, so a copy put back shifted or over too large an area
    // shows up, which a plain background would hide.
    static void muster(QImage& bild) {
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                bild.setPixel(x, y, qRgb(x & 255, y & 255, (x * y) & 255));
    }
    // Draws the case on a fresh patterned image of the format; clip: an L.
    static QImage zeichnen(bool direkt, int art, double s, bool clip, bool transparent) {
        // The largest int as threshold is never reached by an image, so everything is drawn
        // directly; 64 lets the tall gradients take the copy.
        verlaufzwischenbildzeilen = direkt ? std::numeric_limits<int>::max() : 64;
        QImage bild(500, 400, QImage::Format_BGR888);
        muster(bild);
        platform::ImageCanvas c(bild, TargetKind::BackBuffer);
        if (clip) {
            // The notch at the lower right makes the clip smaller than its bounding box, so
            // copying back the whole box would be noticed.
            const QPoint l[] = {{30, 20}, {420, 20}, {420, 250}, {300, 250}, {300, 380}, {30, 380}};
            c.setClipPolygon(l, platform::FillMode::Alternate);
        }
        c.setPen(platform::Pen{rgb(10, 20, 30), 1});
        const Fall f = legen(art, s);
        if (transparent) {
            transparenzpuffer = QImage(500, 400, QImage::Format_BGR888);
            verlauftransparentzeichnen(c, f.art, f.anzahl, f.zweit, rgb(255, 0, 0), rgb(0, 0, 255),
                                       100);
        } else {
            verlaufzeichnen(c, f.art, f.anzahl, f.zweit, rgb(255, 0, 0), rgb(0, 0, 255));
        }
        // Converted so that the result can be compared pixel by pixel with the RGB32 pattern
        // image.
        return bild.convertToFormat(QImage::Format_RGB32);
    }
};

// Runs all seven types at two sizes, with and without clip and blending, 56 cases in all. At scale
// 1 the shapes are at least 350 rows high, at 0.1 no more than 38, so they fall on both sides of
// the 64-row threshold.
TEST_F(Verlaufsbild, TheCopyGivesThePixelsOfDrawingDirectly) {
    for (int art = 1; art <= 7; ++art)
        for (double s : {1.0, 0.1})  // large, and small enough to be drawn directly
            for (bool clip : {false, true})
                for (bool transparent : {false, true}) {
                    const QImage soll = zeichnen(true, art, s, clip, transparent);
                    const QImage ist = zeichnen(false, art, s, clip, transparent);
                    int anders = 0, gemalt = 0;
                    QImage leer(500, 400, QImage::Format_RGB32);
                    muster(leer);
                    for (int y = 0; y < 400; ++y)
                        for (int x = 0; x < 500; ++x) {
                            anders += soll.pixel(x, y) != ist.pixel(x, y);
                            gemalt += soll.pixel(x, y) != leer.pixel(x, y);
                        }
                    EXPECT_EQ(anders, 0) << art << " " << s << " " << clip << " " << transparent;
                    // Two empty pictures would also be equal, so a minimum of pixels must differ
                    // from the bare pattern.
                    EXPECT_GT(gemalt, s == 1.0 ? 10000 : 50)
                        << art << " " << s << " " << clip << " " << transparent;
                }
}

}  // namespace
