// The ghost of the selection: per kind and tool it shows what the operation
// will make of the selection, drawn twice it leaves the screen as it was,
// partly selected objects under the drag-move, the mirror without an axis
// and the timing trial.
#include "model/auswahlvorschau.h"

#include <QImage>
#include <cmath>
#include <functional>
#include <string>

#include "model/auswahlskalieren.h"
#include "model/auswahlverschieben.h"
#include "model/berechnungen.h"
#include "model/gruppen.h"
#include "model/textbildobjekte.h"
#include "model/vermassung.h"
#include "modellfixture.h"
#include "platform/rounding.h"

namespace {

using platform::CanvasCall;
using platform::RecordingCanvas;

// Fixes the view and tool globals that the ghost reads, so expected pixel positions can be worked
// out by hand. They outlive a single test, which is why they are set before it and put back after
// it.
class Auswahlvorschau : public Modell {
protected:
    // The undo step is opened once the model exists, because the helpers below register their new
    // objects with undo.
    void SetUp() override {
        Modell::SetUp();
        undoschrittbeginnen();
        // Two pixels per unit and a view origin off zero: a unit mix-up shows.
        zoomfaktor = 0.5;
        // A stored coordinate becomes a pixel by (value - origin) / zoom: x = 100 gives (100 +
        // 100) / 0.5 = 400, and y = 100 gives (100 + 50) / 0.5 = 300.
        ursprungx = -100;
        ursprungy = -50;
        zeichenflaechebreite = 1000;
        zeichenflaechehoehe = 800;
        hilfslinienverschiebbar = 1;
        spiegelachsegesetzt = 0;
    }
    // Puts the tool and its parameters back to their idle values: tool 100, angle 360, scale 1 and
    // no mirror axis. Without this a later test could start with a half-configured preview.
    void TearDown() override {
        aktwerkzeug = 100;
        teilmarkierteverschieben = 0;
        hilfslinienverschiebbar = 1;
        spiegelachsegesetzt = 0;
        spiegelachse = {};
        drehvorschauwinkel = 360.0f;
        skalierungx = skalierungy = 1.0;
        vorschauzeitmessung = 0;
    }
};

// Registers the newest object with undo and selects it. It works on the last slot, so it has to
// follow directly after the append it belongs to.
std::int32_t neu() {
    undoneuesobjekt(objektanzahl);
    markierungsetzen(objektanzahl, 1);
    return objektanzahl;
}

// The coordinates and line type are written into the record after the append and before the object
// is registered. Types 50, 55 and 60 are the help lines in these tests.
void linie(double x1, double y1, double x2, double y2, TLinientyp typ = 1) {
    linieanfuegen(0, 0, 0, 1, 1);
    linienkoordinatensetzen(objektanzahl, x1, y1, x2, y2);
    liniensatz(objektanzahl)->linientyp = typ;
    neu();
}

// Appends a full circle as a starting shape and then overwrites its record, so centre, radii,
// angles and turn reach the record exactly as given. Angles are in degrees.
void bogen(double mx, double my, double rx, double ry, float anfang, float ende, float drehung) {
    boganfuegen(0, 0, 0, 1, 1, 0, 360, 0);
    tbogendaten& d = *bogensatz(objektanzahl);
    d.mittex = mx, d.mittey = my, d.radiusx = rx, d.radiusy = ry;
    d.anfangswinkel = anfang, d.endwinkel = ende, d.drehung = drehung;
    neu();
}

// The control points travel through the shared buffer punktex/punktey and punktanzahl, which must
// be filled before the append. Type and fill are changed afterwards on the new slot.
void spline(std::uint8_t art, bool gefuellt) {
    const double p[5][2] = {{100, 100}, {140, 80}, {180, 120}, {220, 90}, {230, 140}};
    for (int k = 0; k < 5; ++k) punktex[k] = p[k][0], punktey[k] = p[k][1];
    punktanzahl = 5;
    splineanfuegen(0);
    const std::int32_t s = neu();
    splineartsetzen(s, art);
    if (gefuellt) polygonsatz(s)->linientyp = -1;
}

// Overwrites the points of the new dimension with coordinates inside the test view. It uses the
// slot returned by the append for undo and selection, so it does not need neu().
void mass(std::uint8_t art) {
    const std::int32_t s = vermassunganfuegen(art, 0, 0, 0, 10, 0, 10, 5, 20, 5, 0, 0);
    tmessdaten& d = *vermassungssatz(s);
    d.x1 = 100, d.y1 = 100, d.x2 = 160, d.y2 = 100, d.x3 = 160, d.y3 = 130;
    // The conditional covers x4 alone: kind 10 gets x4 = 30 and the others 200, while y4 is 160
    // for all of them.
    d.x4 = art == 10 ? 30 : 200, d.y4 = 160;
    d.x5 = 110, d.y5 = 90;
    undoneuesobjekt(s);
    markierungsetzen(s, 1);
}

void text(float winkel) {
    textanfuegen("Abc", "Arial", 120, 110, 12, 0, winkel, 0, 0, 0, 0, 0, 0, 0);
    neu();
}

void bild() {
    QImage b(4, 4, QImage::Format_RGB32);
    b.fill(Qt::white);
    bitmapanfuegen(0, b, 100, 100, 180, 110, 95, 150, 0);
    neu();
}

// Every kind the ghost knows, by name.
const std::vector<std::pair<std::string, std::function<void()>>>& arten() {
    // The list holds functions, not objects, so a test can create a kind in whichever model is
    // current. It is built at the first call and shared afterwards.
    static const std::vector<std::pair<std::string, std::function<void()>>> a = {
        {"line", [] { linie(100, 100, 180, 140); }},
        {"help line", [] { linie(100, 100, 180, 140, 50); }},
        {"help line across the view", [] { linie(100, 100, 180, 140, 60); }},
        {"circle", [] { bogen(150, 120, 30, 30, 0, 360, 0); }},
        {"rotated ellipse", [] { bogen(150, 120, 40, 20, 0, 360, 30); }},
        {"arc", [] { bogen(150, 120, 40, 20, 10, 100, 0); }},
        {"filled spline", [] { spline(0, true); }},
        {"natural spline", [] { spline(1, false); }},
        {"bezier", [] { bezieranfuegen(0, 100, 100, 200, 140, 130, 60, 170, 180), neu(); }},
        {"text", [] { text(0); }},
        {"turned text", [] { text(30); }},
        {"flowing text",
         [] {
             fliestextanfuegen("Arial", 1, 100, 100, 60, 8, 0, 0, 0, 0, 0, 0, 0, 100);
             neu();
         }},
        {"picture", [] { bild(); }},
        {"nested group",
         [] {
             // The markers are objects of their own in the store, so each is registered and
             // selected like the shapes between them. The begin and end markers have to balance:
             // two are opened and two closed.
             gruppenanfanganfuegen();
             neu();
             linie(100, 100, 150, 100);
             gruppenanfanganfuegen();
             neu();
             bogen(150, 120, 20, 10, 0, 180, 0);
             gruppenendeanfuegen();
             neu();
             gruppenendeanfuegen();
             neu();
         }},
    };
    return a;
}

// Every point a recording touched.
std::vector<QPoint> punkte(const RecordingCanvas& r) {
    std::vector<QPoint> p;
    // The points keep the order of the calls, which the tests that look at p[0], p[2] or p[3]
    // depend on.
    for (const CanvasCall& c : r.calls()) p.insert(p.end(), c.points.begin(), c.points.end());
    return p;
}

// Each point of a lies within d pixels of some point of b.
bool gedeckt(const std::vector<QPoint>& a, const std::vector<QPoint>& b, int d = 1) {
    // The check goes one way: extra points in b go unnoticed, so a comparison for equality needs a
    // second call with the arguments swapped. An empty a is covered by anything, a non-empty a is
    // not covered by an empty b.
    for (const QPoint& p : a) {
        bool da = false;
        for (const QPoint& q : b)
            da = da || (std::abs(p.x() - q.x()) <= d && std::abs(p.y() - q.y()) <= d);
        if (!da) return false;
    }
    return true;
}

// Records one ghost on a canvas of the same size as the drawing area and returns its points. The
// displacement is given in pixels. Along the way it checks the pen and brush of each call.
std::vector<QPoint> geist(double dx = 0, double dy = 0) {
    RecordingCanvas r(platform::TargetKind::Screen, 1000, 800);
    auswahlvorschauzeichnen(r, dx, dy);
    for (const CanvasCall& c : r.calls()) {
        // A white pen in Xor mode flips all colour bits, so the same stroke drawn again restores
        // what was there. The clear brush keeps the inside of closed shapes untouched.
        EXPECT_EQ(c.state.pen.color, 0xFFFFFFu);
        EXPECT_EQ(c.state.pen.mode, platform::PenMode::Xor);
        EXPECT_EQ(c.state.pen.width, 1);
        EXPECT_EQ(c.state.brush.style, platform::BrushStyle::Clear);
    }
    return punkte(r);
}

// The tools the ghost previews, with their parameters and the operation
// each one stands for.
struct Werkzeugfall {
    // einstellen sets the globals that the preview reads, ausfuehren performs the real operation
    // on the selection. Both must describe the same change, because their results are compared.
    std::int32_t werkzeug;
    double dx, dy;  // pixels
    std::function<void()> einstellen;
    std::function<void()> ausfuehren;
};

std::vector<Werkzeugfall> werkzeuge() {
    // The drag-move takes its displacement in pixels and the operation takes stored units, hence
    // the zoom factor: 6 and -4 pixels become 3 and -2 units.
    return {
        {119, 6, -4, [] {}, [] { auswahlverschieben(6 * zoomfaktor, -4 * zoomfaktor); }},
        {600, 0, 0,
         [] {
             // The preview angle has the opposite sign of the operation's angle: -30 here matches
             // auswahldrehen with +30.
             drehvorschauwinkel = -30.0f;
             drehpunktx = 140, drehpunkty = 110;
         },
         [] { auswahldrehen(140, 110, 30); }},
        {601, 0, 0,
         [] {
             // The axis runs at a slant from (200, 0) to (230, 200), so both coordinates of a
             // point change under this mirror.
             spiegelachse = {200, 0, 230, 200};
             spiegelachsegesetzt = 1;
         },
         [] { auswahlspiegeln(200, 0, 230, 200); }},
        {610, 0, 0,
         [] {
             // A horizontal axis at y = 60: a point at y = 100 lands at y = 20 and keeps its x.
             spiegelachse = {0, 60, 300, 60};
             spiegelachsegesetzt = 1;
         },
         [] { auswahlspiegeln(0, 60, 300, 60); }},
        {609, 0, 0,
         [] {
             skalierungx = skalierungy = 1.5;
             fixpunktx = 90, fixpunkty = 80;
         },
         [] {
             // auswahlskalieren takes no centre, so the fixed point is moved to the origin, scaled
             // there and moved back. For x = 100 that is 10, then 15, then 105.
             auswahlverschieben(-90, -80);
             auswahlskalieren(1.5, 1.5);
             auswahlverschieben(90, 80);
         }},
    };
}

// Starts a fresh model with one case in it. The view is set again as well, since a case may have
// changed zoom or origin. The tool and its parameters are left to the caller.
void fallaufbauen(const std::function<void()>& art) {
    modell_init();
    undoschrittbeginnen();
    zoomfaktor = 0.5;
    ursprungx = -100;
    ursprungy = -50;
    zeichenflaechebreite = 1000;
    zeichenflaechehoehe = 800;
    art();
}

}  // namespace

// With tool 100 the ghost shows the objects where they are. It is taken before and after the
// operation, and the preview made in between must match the later one and differ from the earlier
// one.
TEST_F(Auswahlvorschau, EachKindShowsWhatTheOperationMakesOfIt) {
    std::vector<std::pair<std::string, std::function<void()>>> faelle = arten();
    // Dimension kinds 0 to 13 join the named kinds in a copy, so the shared list stays as it is
    // for the other tests.
    for (int k = 0; k <= 13; ++k)
        faelle.emplace_back("dimension " + std::to_string(k), [k] { mass(k); });
    for (const Werkzeugfall& w : werkzeuge()) {
        for (const auto& [name, art] : faelle) {
            SCOPED_TRACE(name + " under " + std::to_string(w.werkzeug));
            fallaufbauen(art);
            aktwerkzeug = 100;
            const std::vector<QPoint> ruhig = geist();
            aktwerkzeug = w.werkzeug;
            w.einstellen();
            // The preview must be recorded before the operation runs, while the store still holds
            // the unchanged objects.
            const std::vector<QPoint> vorschau = geist(w.dx, w.dy);
            w.ausfuehren();
            aktwerkzeug = 100;
            const std::vector<QPoint> nachher = geist();
            // Dimension kinds 12 and 13 have no ghost. Their expected result is an empty
            // recording, under which the two coverage checks hold trivially.
            const bool leer = name == "dimension 12" || name == "dimension 13";
            EXPECT_EQ(vorschau.empty(), leer);
            // A scaled text is measured anew in whole font sizes.
            const int d = w.werkzeug == 609 && name.find("text") != std::string::npos ? 4 : 1;
            EXPECT_TRUE(gedeckt(vorschau, nachher, d));
            // The second direction finds parts missing from the preview, the first one finds
            // strokes that do not belong there.
            EXPECT_TRUE(gedeckt(nachher, vorschau, d));
            if (!leer) {
                EXPECT_FALSE(gedeckt(vorschau, ruhig)) << "the ghost did not move";
            }
            // SetUp runs once for the whole double loop, so the parameters of this tool are
            // cleared here before the next case draws its resting ghost.
            spiegelachsegesetzt = 0;
            skalierungx = skalierungy = 1.0;
            drehvorschauwinkel = 360.0f;
        }
    }
}

TEST_F(Auswahlvorschau, AnUnevenScaleOfATurnedEllipseChangesItsAxes) {
    bogen(150, 120, 40, 20, 0, 360, 30);
    aktwerkzeug = 609;
    // The stretch is along x while the ellipse is turned by 30 degrees, so the result is an
    // ellipse with other axes and another turn, not the old one with new radii.
    skalierungx = 2, skalierungy = 1;
    fixpunktx = 150, fixpunkty = 120;
    const std::vector<QPoint> p = geist();
    // Makes sure a real curve was recorded, since the loop below would pass on an empty list.
    ASSERT_GT(p.size(), 60u);
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    for (const QPoint& q : p) {
        // Back to stored units, unscaled, unturned: on the ellipse.
        const double u = (q.x() * zoomfaktor + ursprungx - 150) / 2,
                     v = q.y() * zoomfaktor + ursprungy - 120;
        // Turns the point back by 30 degrees with y pointing down. The tip of the long axis,
        // (34.64, -20) from the centre, becomes a = 30 + 10 = 40 and b = 17.32 - 17.32 = 0, which
        // is on the ellipse.
        const double a = u * c - v * s, b = u * s + v * c;
        // The tolerance leaves room for rounding to pixels: half a pixel is 0.25 units, or 0.0125
        // of the short radius 20.
        EXPECT_NEAR(std::hypot(a / 40, b / 20), 1.0, 0.05) << q.x() << "," << q.y();
    }
}

TEST_F(Auswahlvorschau, DrawnTwiceTheScreenIsAsBefore) {
    for (const auto& [name, art] : arten()) art();
    for (int k = 0; k <= 13; ++k) mass(k);
    auswahlauswerten();
    QImage bildschirm(1000, 800, QImage::Format_RGB32);
    // A background that is neither black nor white shows whether each colour channel comes back.
    bildschirm.fill(QColor(40, 90, 160));
    for (const Werkzeugfall& w : werkzeuge()) {
        SCOPED_TRACE(w.werkzeug);
        aktwerkzeug = w.werkzeug;
        w.einstellen();
        const QImage vorher = bildschirm.copy();
        {
            // The canvas lives in its own block so that it is gone before the image is compared.
            platform::ImageCanvas c(bildschirm, platform::TargetKind::Screen);
            auswahlvorschauzeichnen(c, w.dx, w.dy);
        }
        // Without this check a ghost that draws nothing would pass the test.
        EXPECT_NE(bildschirm, vorher);
        {
            platform::ImageCanvas c(bildschirm, platform::TargetKind::Screen);
            auswahlvorschauzeichnen(c, w.dx, w.dy);
            c.setPenMode(platform::PenMode::Copy);
        }
        EXPECT_EQ(bildschirm, vorher);
        // The frame too.
        {
            platform::ImageCanvas c(bildschirm, platform::TargetKind::Screen);
            rahmenvorschauzeichnen(c);
            EXPECT_EQ(c.pen().mode, platform::PenMode::Copy) << "the canvas state is put back";
        }
        EXPECT_NE(bildschirm, vorher);
        {
            platform::ImageCanvas c(bildschirm, platform::TargetKind::Screen);
            rahmenvorschauzeichnen(c);
        }
        EXPECT_EQ(bildschirm, vorher);
    }
}

TEST_F(Auswahlvorschau, PartlySelectedObjectsUnderTheDragMove) {
    linie(100, 100, 180, 140);
    // The helpers select an object fully, so that mark has to be taken away before the partial one
    // is set.
    markierungsetzen(1, 0);
    teilmarkierungsetzen(1, 1);
    bogen(150, 120, 30, 30, 0, 360, 0);
    markierungsetzen(2, 0);
    teilmarkierungsetzen(2, 1);
    aufgezogenerrahmen = {90, 90, 120, 120};  // holds the line's first end only
    aktwerkzeug = 119;
    teilmarkierteverschieben = 0;
    EXPECT_TRUE(geist(10, 0).empty()) << "without the option partly selected ones stay";
    teilmarkierteverschieben = 1;
    const std::vector<QPoint> p = geist(10, 0);
    // Line (100, 100)-(180, 140) is pixels (400, 300)-(560, 380): one end moved.
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p[0], QPoint(410, 300));
    // A line leaves three points in the recording, its start twice and then its end, so index 2 is
    // the end that stays and index 3 begins the circle.
    EXPECT_EQ(p[2], QPoint(560, 380));
    // The circle moves whole: the ellipse's box is shifted by 10 pixels.
    EXPECT_EQ(p[3], QPoint(500 - 60 + 10, 340 - 60));
}

TEST_F(Auswahlvorschau, HelpLinesStayUnlessMovable) {
    linie(100, 100, 180, 140, 55);
    aktwerkzeug = 119;
    hilfslinienverschiebbar = 0;
    // A locked help line is still drawn, but at its old place, whatever the displacement. The
    // movable one below shifts by the full (10, 5) pixels.
    EXPECT_EQ(geist(10, 5), (std::vector<QPoint>{{400, 300}, {400, 300}, {560, 380}}));
    hilfslinienverschiebbar = 1;
    EXPECT_EQ(geist(10, 5), (std::vector<QPoint>{{410, 305}, {410, 305}, {570, 385}}));
}

TEST_F(Auswahlvorschau, TheMirrorShowsNothingUntilAnAxisIsChosen) {
    linie(100, 100, 180, 140);
    aktwerkzeug = 610;
    spiegelachse = {};
    EXPECT_TRUE(geist().empty());
    RecordingCanvas r(platform::TargetKind::Screen, 1000, 800);
    rahmenvorschauzeichnen(r);
    EXPECT_TRUE(r.calls().empty());
    // An axis on y = 0 is an axis.
    spiegelachse = {0, 0, 300, 0};
    // The flag says whether an axis exists, not the coordinates. Mirrored at y = 0, y = 100
    // becomes -100 and so pixel (-100 + 50) / 0.5 = -100, while 140 becomes pixel -180.
    spiegelachsegesetzt = 1;
    EXPECT_EQ(geist(), (std::vector<QPoint>{{400, -100}, {400, -100}, {560, -180}}));
}

TEST_F(Auswahlvorschau, TheTrialDrawsNothingAndGivesUpAfterItsTime) {
    for (int i = 0; i < 10; ++i) linie(100 + i, 100, 180, 140);
    std::int64_t uhr = 0;
    // The replacement clock moves on by 10 at each reading, which makes the time limit independent
    // of the machine. It refers to a local variable and must be removed before the test ends.
    auswahluhr = [&] { return uhr += 10; };
    vorschauzeitmessung = 1;
    aktwerkzeug = 100;
    RecordingCanvas r(platform::TargetKind::Screen, 1000, 800);
    auswahlvorschauzeichnen(r, 0, 0);
    int linien = 0;
    for (const CanvasCall& c : r.calls()) {
        EXPECT_EQ(c.state.pen.mode, platform::PenMode::Nop);
        // The comparison adds 1 for each LineTo, and a line makes one such call, so this counts
        // the lines reached.
        linien += c.op == CanvasCall::Op::LineTo;
    }
    // Start at 10, then 20, 30, 40: the third slot is past 25 ms.
    EXPECT_EQ(linien, 3);
    // Giving up leaves the preview switched off.
    EXPECT_EQ(vorschauzeichnet, 0);
    auswahluhr = nullptr;
}

TEST_F(Auswahlvorschau, AnEmptyStoreOrOnlyGroupMarkersDrawNothing) {
    aktwerkzeug = 600;
    drehvorschauwinkel = -30;
    EXPECT_TRUE(geist().empty());
    gruppenanfanganfuegen();
    neu();
    gruppenendeanfuegen();
    neu();
    EXPECT_TRUE(geist().empty());
}

TEST_F(Auswahlvorschau, TheSplineFollowsTheStoresBSpline) {
    spline(0, false);
    aktwerkzeug = 100;
    const std::vector<QPoint> p = geist();
    // Ten samples per point over the control points as pixels.
    const double q[5][2] = {{100, 100}, {140, 80}, {180, 120}, {220, 90}, {230, 140}};
    for (int k = 0; k < 5; ++k) {
        // The ghost rounds only after computing the curve in pixels, so the control points are
        // converted first. This overwrites the shared point buffer, which is fine because the
        // ghost has already been recorded.
        punktex[k] = (q[k][0] - ursprungx) / zoomfaktor;
        punktey[k] = (q[k][1] - ursprungy) / zoomfaktor;
    }
    std::vector<QPoint> erwartet = {
        {platform::roundPixel(punktex[0]), platform::roundPixel(punktey[0])}};
    for (int i = 1; i <= 40; ++i) {
        // Five points and order 3 give the parameter range 0 to 4 - 3 + 2 = 3. Forty steps end
        // exactly at t = 3, on the last control point.
        const double t = 3.0 * i / 40;
        double x = 0, y = 0;
        // Knots, basis and point must be computed in this order for each t, as each step works on
        // what the one before left behind.
        splineknoten(4, 3, t);
        splinebasis(4, 3, t);
        splinepunkt(4, 3, t, x, y);
        erwartet.emplace_back(platform::roundPixel(x), platform::roundPixel(y));
    }
    EXPECT_EQ(p, erwartet);
}

// The erase puts down the curves and arcs kept from the draw; whatever
// changed in between, in the records, the selection, the view or the tool's
// parameters, is drawn as it is now, exactly as a ghost made afresh.
TEST_F(Auswahlvorschau, TheEraseShowsWhatChangedSinceTheDraw) {
    struct Fall {
        std::string name;
        std::function<void()> aendern;
        // The displacement is an argument of the drawing call and not a global, so it is the one
        // change that cannot be made in aendern.
        double dx = 0;
    };
    const std::vector<Fall> faelle = {
        {"nothing", [] {}},
        {"a control point in the record", [] { polygonsatz(1)->x[2] += 7; }},
        {"the spline type", [] { splineartsetzen(1, 1); }},
        {"an arc's end in the record", [] { bogensatz(2)->endwinkel = 200; }},
        {"an arc's turn in the record", [] { bogensatz(2)->drehung = 10; }},
        {"a text in the record", [] { textsatz(3)->text = "Abcdef"; }},
        {"a text's size in the record", [] { textsatz(3)->groesse = 20; }},
        {"the selection", [] { markierungsetzen(1, 0); }},
        {"the angle", [] { drehvorschauwinkel = -31.0f; }},
        {"the centre", [] { drehpunktx += 3; }},
        {"the displacement", [] {}, 5},
        {"the zoom", [] { zoomfaktor = 0.25; }},
        {"the view origin", [] { ursprungx += 7; }},
        {"the tool",
         [] {
             aktwerkzeug = 609;
             skalierungx = 1.5, skalierungy = 0.5;
             fixpunktx = 90, fixpunkty = 80;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The order decides the slots: the spline is 1, the arc 2 and the text 3. The changes
        // above address them by these numbers, so the types are asserted before going on.
        fallaufbauen([] {
            spline(0, false);
            bogen(150, 120, 40, 20, 0, 270, 15);
            text(0);
        });
        ASSERT_EQ(objekttyplesen(1), oaSpline);
        ASSERT_EQ(objekttyplesen(2), oaBogen);
        ASSERT_EQ(objekttyplesen(3), oaText);
        aktwerkzeug = 600;
        drehvorschauwinkel = -30.0f;
        drehpunktx = 140, drehpunkty = 110;
        const std::vector<QPoint> gezeichnet = geist();
        f.aendern();
        // This second drawing may reuse what the first one kept. After the kept data is dropped, a
        // third drawing is made from scratch and must give the same points.
        const std::vector<QPoint> geloescht = geist(f.dx, 0);
        auswahlvorschauvergessen();
        EXPECT_EQ(geloescht, geist(f.dx, 0)) << "not as a ghost made afresh";
        if (f.name != "nothing") {
            // A change without a visible effect would make the comparison above meaningless, so it
            // has to alter the recording.
            EXPECT_NE(geloescht, gezeichnet) << "the change does not show";
        }
        aktwerkzeug = 100;
        skalierungx = skalierungy = 1.0;
    }
}
