// The step-2 previews of the pointer family on the real window: what each
// tool draws for a cursor position (recorded call by call as it goes to the
// screen image), how the handle drag keeps the handle list, the F8 cycle of
// the drag-move's reference point, and that every preview erases itself
// from the screen image byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "edit/pfeilfunktionen.h"
#include "edit/pfeilvorschau.h"
#include "files/einstellungsgruppen.h"
#include "interaction/werkzeuge.h"
#include "model/anklicken.h"
#include "model/auswahl.h"
#include "model/auswahlvorschau.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "shell/panelwerte.h"
#include "tools/werkzeugfixture.h"

namespace {

using platform::CanvasCall;

// A drawn segment in surface pixels. Equality ignores direction, so (10,10)-(90,10) equals
// (90,10)-(10,10), and an expected list need not know from which end the preview drew a line. The
// fields stay in drawing order, which the curve test relies on when it reads the start of the
// first segment and the end of the last.
struct Strecke {
    QPoint a, b;
    bool operator==(const Strecke& o) const {
        return (a == o.a && b == o.b) || (a == o.b && b == o.a);
    }
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Strecke.
// Without it a failing comparison would print the raw bytes of the struct instead of its
// coordinates.
std::ostream& operator<<(std::ostream& os, const Strecke& s) {
    return os << "(" << s.a.x() << "," << s.a.y() << ")-(" << s.b.x() << "," << s.b.y() << ")";
}

// The segments the recorded calls drew, lines, polylines and polygon edges.
std::vector<Strecke> strecken(const std::vector<CanvasCall>& calls) {
    std::vector<Strecke> s;
    for (const CanvasCall& c : calls) {
        const auto& p = c.points;
        switch (c.op) {
            case CanvasCall::Op::LineTo:
                // A LineTo call is recorded with both ends, the start in p[0] and the target in
                // p[1], so the earlier MoveTo need not be tracked here.
                s.push_back({p[0], p[1]});
                break;
            case CanvasCall::Op::Polyline:
            case CanvasCall::Op::Polygon:
                // Starting at 1 pairs each point with the one before it: four points give three
                // segments, and a call with one point or none gives nothing.
                for (std::size_t i = 1; i < p.size(); ++i) s.push_back({p[i - 1], p[i]});
                // Only a polygon closes itself, so four points give a fourth edge from the last to
                // the first. With just two points the closing edge would be the same segment
                // again, as direction does not count, hence the limit.
                if (c.op == CanvasCall::Op::Polygon && p.size() > 2)
                    s.push_back({p.back(), p.front()});
                break;
            // Rectangles and other calls are passed over. A test that expects a frame drawn as a
            // Rectangle call has to look at it through rechteckaufruf.
            default:
                break;
        }
    }
    return s;
}

// Compares two lists as multisets: order does not matter, but the number of times a segment occurs
// does. b is taken by value because matches are struck out of it.
bool gleichestrecken(std::vector<Strecke> a, std::vector<Strecke> b) {
    if (a.size() != b.size()) return false;
    for (const Strecke& x : a) {
        const auto it = std::find(b.begin(), b.end(), x);
        if (it == b.end()) return false;
        // Removing the match keeps one segment in b from answering for two in a. Without it {s, s}
        // would pass as equal to {s, t}. As the sizes agree, b is empty when the loop ends.
        b.erase(it);
    }
    return true;
}

// The same calls with the same points and pens.
bool gleicheaufrufe(const std::vector<CanvasCall>& a, const std::vector<CanvasCall>& b) {
    // Unlike gleichestrecken this is strict about order, which the erase tests need. The length
    // check also keeps b[i] within range.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].op != b[i].op || a[i].points != b[i].points || a[i].state.pen != b[i].state.pen)
            return false;
    return true;
}

class Pfeilvorschau : public Werkzeuglauf {
protected:
    // The base set-up runs first, since the values below would otherwise be exposed to whatever it
    // initialises. The recording pointer is set last, so nothing drawn during set-up gets into the
    // record.
    void SetUp() override {
        Werkzeuglauf::SetUp();
        pfeilfunktionen_init();
        // Two units per pixel and an origin off zero: a unit mix-up shows.
        zoomfaktor = 2.0;
        ursprungx = 100;
        ursprungy = 60;
        undoschrittbeginnen();
        pfeilvorschauprotokoll = &protokoll;
    }
    // The tool state lives in globals that outlast the fixture, so each value a test may have
    // changed is put back here, before the base class takes the window down.
    void TearDown() override {
        // The record is a member of this fixture and dies with it. Clearing the pointer before
        // anything else keeps drawing during the tear-down out of it and leaves no dangling
        // pointer for the next test.
        pfeilvorschauprotokoll = nullptr;
        langsamevorschau1 = langsamevorschau2 = langsamevorschau3 = 0;
        zoommodus = 0;
        numerischeeingabe = 0;
        strgtaste = 0;
        griffeangezeigt = 0;
        griffanzahl = 0;
        blattverschieben = 0;
        pfeilteilbereich = 0;
        punktanzahl = 0;
        klickschritt1 = 1;
        klickschritt2 = 0;
        aktwerkzeug = 100;
        Werkzeuglauf::TearDown();
    }

    // Step 2 of a tool pending with P1 at (x, y) and nothing on the screen.
    static void schritt2(std::uint16_t code, double x, double y) {
        aktwerkzeug = code;
        klickschritt1 = 0;
        klickschritt2 = 1;
        punkt1x = punkt2x = x;
        punkt1y = punkt2y = y;
        // The value -1 marks that no preview is on the screen, so the next move draws without
        // erasing first. A test that calls this twice therefore gets just one figure in the record
        // after the following move, although the old pixels remain in the image.
        vorschaux = vorschauy = -1.0;
    }
    // Calls the move handler directly, without a window event. The record is emptied first, so
    // afterwards it holds this move alone: the erase of the previous figure, if there was one,
    // followed by the new figure.
    void ziehen(int x, int y) {
        protokoll.clear();
        pfeilmausmove2(nullptr, flaeche, x, y);
    }

    // A line selected, the selection box (stored units) from its pixels.
    static void auswahl(double x1, double y1, double x2, double y2) {
        linieanfuegen(0, x1, y1, x2, y2);
        // objektanzahl is the number of the object just appended. The undo entry and the mark both
        // rely on it, so nothing else may be appended in between.
        undoneuesobjekt(objektanzahl);
        markierungsetzen(objektanzahl, 1);
        auswahlauswerten();
    }
    // Overwrites the selection box without touching the selected object, so a test can give the
    // box a shape that the object itself does not have. The arguments are left, top, right and
    // bottom in pixels.
    static void kastensetzen(double l, double t, double r, double b) {
        auswahlxmin = weltx(l);
        auswahlymin = welty(t);
        auswahlxmax = weltx(r);
        auswahlymax = welty(b);
    }

    // The handle list as the marking leaves it, from surface pixels.
    static void griffe(std::initializer_list<QPointF> punkte) {
        int i = 0;
        for (const QPointF& p : punkte) {
            // Rows 5 and 6 of the buffer hold the x and y of the handles in pixels counted from
            // the sheet origin, not from the surface. With an origin of (100, 60) and zoom 2 the
            // surface pixel (100, 100) is stored as (150, 130).
            punktpuffer[5][i] = p.x() + ursprungx / zoomfaktor;
            punktpuffer[6][i] = p.y() + ursprungy / zoomfaktor;
            ++i;
        }
        // Each point passed in counts as a shown handle. Tests that need loaded but hidden entries
        // lower griffanzahl after this call; the entries beyond it stay in the buffer.
        griffanzahl = i;
        griffeangezeigt = 1;
    }
    // The inverse of griffe for a single handle. k counts from 1 like aktgriff, while the buffer
    // counts from 0. It can also read entries beyond griffanzahl, which is how the hidden end of a
    // dimension line is checked.
    static QPointF griff(int k) {
        return {punktpuffer[5][k - 1] - ursprungx / zoomfaktor,
                punktpuffer[6][k - 1] - ursprungy / zoomfaktor};
    }
    // The marked object is the last slot appended.
    static void markiert(int handle) {
        undoneuesobjekt(objektanzahl);
        // Takes the newest object, so this has to follow the call that appends it. The handle
        // number counts from 1.
        gewaehltesobjekt1 = objektanzahl;
        aktgriff = handle;
    }
    // Fills the shared point buffer and appends a polygon from it. A closed outline is given by
    // repeating its first point at the end: five points then describe a square that has just four
    // handles.
    static void polygon(std::initializer_list<QPointF> punkte) {
        int i = 0;
        for (const QPointF& p : punkte) {
            punktex[i] = weltx(p.x());
            punktey[i] = welty(p.y());
            ++i;
        }
        punktanzahl = static_cast<std::uint16_t>(i);
        polygonanfuegen(0);
    }

    std::vector<Strecke> gezeichnet() const { return strecken(protokoll); }
    // Returns the first Rectangle call, or null if the preview drew none, which is how the tests
    // tell a frame from a ghost. The pointer goes into the record and is invalid after the next
    // ziehen.
    const CanvasCall* rechteckaufruf() const {
        for (const CanvasCall& c : protokoll)
            if (c.op == CanvasCall::Op::Rectangle) return &c;
        return nullptr;
    }

    // Filled by the drawing code through pfeilvorschauprotokoll between SetUp and TearDown, and
    // emptied by ziehen or by the tests themselves.
    std::vector<CanvasCall> protokoll;
};

// ---- Rubber bands and frames ----------------------------------------------------------

TEST_F(Pfeilvorschau, TheCentredZoomWindowIsTwiceTheCursorOffset) {
    schritt2(107, 200, 150);
    zoommodus = 1;
    ziehen(210, 155);
    // P1 is the centre, so P3 is the cursor mirrored through it: 2 * 200 - 210 = 190 and 2 * 150 -
    // 155 = 145. An offset of 10 by 5 pixels gives a window of 20 by 10.
    EXPECT_DOUBLE_EQ(punkt3x, 190);
    EXPECT_DOUBLE_EQ(punkt3y, 145);
    EXPECT_TRUE(gleichestrecken(gezeichnet(), {{{190, 145}, {210, 145}},
                                               {{210, 145}, {210, 155}},
                                               {{210, 155}, {190, 155}},
                                               {{190, 155}, {190, 145}}}));
    // Two corners, the plain window.
    zoommodus = 0;
    schritt2(107, 200, 150);
    ziehen(210, 155);
    EXPECT_TRUE(gleichestrecken(gezeichnet(), {{{200, 150}, {210, 150}},
                                               {{210, 150}, {210, 155}},
                                               {{210, 155}, {200, 155}},
                                               {{200, 155}, {200, 150}}}));
}

TEST_F(Pfeilvorschau, TheWindowSelectionAndThePolygonSelectionFollowTheCursor) {
    schritt2(100, 50, 60);
    // The cursor lies above P1, so this also covers a window pulled upwards, where the second y is
    // smaller than the first.
    ziehen(80, 40);
    EXPECT_TRUE(gleichestrecken(
        gezeichnet(),
        {{{50, 60}, {80, 60}}, {{80, 60}, {80, 40}}, {{80, 40}, {50, 40}}, {{50, 40}, {50, 60}}}));
    schritt2(139, 10, 10);
    // The corners placed so far are surface pixels here, whereas polygon() converts its points
    // with weltx and welty. The preview joins them to the cursor and adds no closing edge.
    punktex[0] = 10, punktey[0] = 10;
    punktex[1] = 40, punktey[1] = 10;
    punktanzahl = 2;
    ziehen(40, 30);
    EXPECT_TRUE(gleichestrecken(gezeichnet(), {{{10, 10}, {40, 10}}, {{40, 10}, {40, 30}}}));
}

// Corner and edge handles of the box (100, 50)-(300, 150): the fixed corner
// into P1, the derived y into P3, and the rectangle drawn.
TEST_F(Pfeilvorschau, FrameHandlesScaleAboutTheOppositeCornerOrEdge) {
    // One handle position with its expected result. ecke1 and ecke2 are the two points of the
    // Rectangle call in the order recorded; ecke1 may differ from P1, as it does for tool 115.
    struct Fall {
        std::uint16_t werkzeug;
        QPoint cursor;
        QPointF p1;
        double p3y;
        QPoint ecke1, ecke2;
    };
    // Corner tools take the height from the cursor's x alone. For 110 at x = 200 the width is 300
    // - 200 = 100, half of the 200 pixel box, so the height is half of 100 and the bottom lies at
    // 50 + 50 = 100; the cursor's y of 120 plays no part. Edge tools move one side and keep the
    // other dimension.
    const Fall faelle[] = {
        // Bottom-left on the right edge: zero width, its bottom at the top.
        {110, {300, 120}, {300, 50}, 50, {300, 50}, {300, 50}},
        // Exactly on the left edge: full height.
        {110, {100, 120}, {300, 50}, 150, {300, 50}, {100, 150}},
        {110, {200, 120}, {300, 50}, 100, {300, 50}, {200, 100}},
        {111, {200, 70}, {300, 150}, 100, {300, 150}, {200, 100}},
        {111, {100, 70}, {300, 150}, 150, {300, 150}, {100, 150}},
        {112, {250, 90}, {100, 50}, 125, {100, 50}, {250, 125}},
        {112, {100, 90}, {100, 50}, 50, {100, 50}, {100, 50}},
        {114, {250, 90}, {100, 150}, 75, {100, 150}, {250, 75}},
        {115, {180, 30}, {100, 150}, 30, {300, 150}, {100, 30}},
        {116, {180, 170}, {100, 50}, 170, {100, 50}, {300, 170}},
        {117, {80, 100}, {300, 50}, 150, {300, 50}, {80, 150}},
        {118, {320, 100}, {100, 50}, 150, {100, 50}, {320, 150}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message()
                     << f.werkzeug << " at " << f.cursor.x() << "," << f.cursor.y());
        kastensetzen(100, 50, 300, 150);
        // P1 starts at the cursor, which in none of the cases is the expected fixed corner. The
        // checks below thus prove that the preview itself writes P1 from the box.
        schritt2(f.werkzeug, f.cursor.x(), f.cursor.y());
        ziehen(f.cursor.x(), f.cursor.y());
        EXPECT_DOUBLE_EQ(punkt1x, f.p1.x());
        EXPECT_DOUBLE_EQ(punkt1y, f.p1.y());
        EXPECT_DOUBLE_EQ(punkt3y, f.p3y);
        const CanvasCall* r = rechteckaufruf();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->points[0], f.ecke1);
        EXPECT_EQ(r->points[1], f.ecke2);
        // With the Xor pen a second identical call restores the pixels, which is what the erase is
        // built on. The clear brush keeps the inside of the frame untouched.
        EXPECT_EQ(r->state.pen.mode, platform::PenMode::Xor);
        EXPECT_EQ(r->state.brush.style, platform::BrushStyle::Clear);
    }
    // A box without width: no division by zero, the full height.
    kastensetzen(100, 50, 100, 150);
    schritt2(110, 140, 100);
    ziehen(140, 100);
    EXPECT_DOUBLE_EQ(punkt3y, 150);
}

TEST_F(Pfeilvorschau, TheDragMoveShowsTheFrameOrTheGhostDisplaced) {
    auswahl(100, 50, 300, 150);
    // Frame only: the box displaced by the cursor minus the grab point.
    langsamevorschau2 = 1;
    schritt2(119, 150, 100);
    ziehen(170, 90);
    const CanvasCall* r = rechteckaufruf();
    ASSERT_NE(r, nullptr);
    // The cursor moved from (150, 100) to (170, 90), an offset of (20, -10), so the box corner
    // (100, 50) arrives at (120, 40) and (300, 150) at (320, 140).
    EXPECT_EQ(r->points[0], QPoint(120, 40));
    EXPECT_EQ(r->points[1], QPoint(320, 140));
    EXPECT_DOUBLE_EQ(punkt3x, 170);
    EXPECT_DOUBLE_EQ(punkt3y, 90);
    // A selection by click of a whole layer drags its frame as well.
    langsamevorschau2 = 0;
    pfeilteilbereich = 1;
    schritt2(119, 150, 100);
    ziehen(170, 90);
    EXPECT_NE(rechteckaufruf(), nullptr);
    // The ghost: the line itself, displaced, in white.
    pfeilteilbereich = 0;
    schritt2(119, 150, 100);
    ziehen(170, 90);
    EXPECT_EQ(rechteckaufruf(), nullptr);
    EXPECT_TRUE(gleichestrecken(gezeichnet(), {{{120, 40}, {320, 140}}}));
    // The ghost is drawn in white whatever the object's own colour; the last recorded call stands
    // for it.
    EXPECT_EQ(protokoll.back().state.pen.color, 0xFFFFFFu);
}

TEST_F(Pfeilvorschau, TheTwoClickMirrorShowsTheGhostOrTheMirroredFrameAndTheAxis) {
    auswahl(100, 50, 200, 50);
    schritt2(601, 250, 0);
    ziehen(250, 100);
    // Mirrored across x = 250, then the axis.
    EXPECT_TRUE(gleichestrecken(gezeichnet(), {{{400, 50}, {300, 50}}, {{250, 0}, {250, 100}}}));
    // The axis is kept in stored units, not pixels. Elements 0 and 3 are the x of its first point
    // and the y of its second.
    EXPECT_DOUBLE_EQ(spiegelachse[0], weltx(250));
    EXPECT_DOUBLE_EQ(spiegelachse[3], welty(100));
    langsamevorschau3 = 1;
    // The selected line is horizontal, so its own box has no height and the edges of a frame would
    // fall together. A box 30 pixels high makes all four distinguishable; x = 100 mirrors to 2 *
    // 250 - 100 = 400.
    kastensetzen(100, 50, 200, 80);
    schritt2(602, 250, 0);
    ziehen(250, 100);
    EXPECT_TRUE(gleichestrecken(gezeichnet(), {{{400, 50}, {300, 50}},
                                               {{300, 50}, {300, 80}},
                                               {{300, 80}, {400, 80}},
                                               {{400, 80}, {400, 50}},
                                               {{250, 0}, {250, 100}}}));
}

// ---- The handle drag of the marked object (tool 606) ---------------------------------

struct Griffzug {
    const char* name;
    std::function<void()> aufbau;  // the object, its handles and the dragged one
    QPoint cursor;
    std::vector<Strecke> strecken;  // drawn
    std::function<void()> pruefen;  // handles afterwards
};

TEST_F(Pfeilvorschau, AHandleDragDrawsTheEdgesThatMeetItByKind) {
    const auto linienobjekt = [] { linieanfuegen(0, 10, 10, 90, 10); };
    const auto quadrat = [this] {
        polygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}});
        griffe({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    };
    const auto offen = [this] {
        polygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
        griffe({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    };
    const auto bitmap = [this] {
        QImage bild(4, 4, QImage::Format_RGB32);
        bild.fill(Qt::white);
        // The stored placement consists of zeros and ones and has nothing in common with the
        // handles. The expected outlines can therefore come only from the handle list; the object
        // merely supplies its kind.
        bitmapanfuegen(0, bild, 0, 0, 1, 0, 0, 1, 0);
        griffe({{100, 100}, {200, 120}, {90, 180}, {190, 200}});
    };
    // A horizontal linear dimension: measured points (100, 200) and
    // (300, 200), its line 50 px above.
    const auto laengenmass = [this] {
        // The object takes the ends of the dimension line first and the measured points after
        // them, while the handle list has them the other way round: 1 and 2 measured, 3 and 4 on
        // the line.
        vermassunganfuegen(2, 0, 100, 150, 300, 150, 100, 200, 300, 200, 0, 0);
        griffe({{100, 200}, {300, 200}, {100, 150}, {300, 150}});
        griffanzahl = 3;  // the fourth is loaded, three are shown
        // The distance between the measured points at y = 200 and the dimension line at y = 150. A
        // moved measured point needs it to place the line again.
        griffabstand = 50;
        griffwinkeldifferenz = 0.0f - 270.0f;
    };
    // A leader: knee (200, 100), arm end (260, 100), targets (100, 200)
    // and (120, 220).
    const auto pfeil = [this](std::uint8_t art) {
        vermassunganfuegen(art, 0, 100, 200, 120, 220, 200, 100, 260, 100, 0, 0);
        griffe({{200, 100}, {260, 100}, {100, 200}, {120, 220}});
        // Only knee and arm end are shown; the two targets stay loaded behind them because the
        // preview still draws towards them.
        griffanzahl = 2;
        // For a leader this variable carries the arm length, 260 - 200 = 60, not an angle.
        // Dragging the knee to (180, 90) puts the arm end at 180 + 60 = 240.
        griffwinkeldifferenz = 60.0f;
    };
    const auto hoehe = [this] {
        // The second point, (140, 100), gets no handle, so handles 2 and 3 are the third and
        // fourth points of the object.
        vermassunganfuegen(12, 0, 100, 100, 140, 100, 150, 80, 200, 80, 0, 0);
        griffe({{100, 100}, {150, 80}, {200, 80}});
    };
    // The small tolerance absorbs the addition and subtraction of the origin when a handle is
    // stored and read back.
    const auto gh = [](int k, double x, double y) {
        EXPECT_NEAR(griff(k).x(), x, 1e-9) << "handle " << k;
        EXPECT_NEAR(griff(k).y(), y, 1e-9) << "handle " << k;
    };
    const std::vector<Griffzug> faelle = {
        {"line end 1",
         [&] {
             linienobjekt();
             griffe({{10, 10}, {90, 10}});
             markiert(1);
         },
         {20, 40},
         {{{20, 40}, {90, 10}}},
         [&] { gh(1, 20, 40); }},
        {"line end 2",
         [&] {
             linienobjekt();
             griffe({{10, 10}, {90, 10}});
             markiert(2);
         },
         {80, 30},
         {{{80, 30}, {10, 10}}},
         [&] { gh(2, 80, 30); }},
        {"polygon first",
         [&] {
             quadrat();
             markiert(1);
         },
         {90, 90},
         {{{100, 200}, {90, 90}}, {{90, 90}, {200, 100}}},
         [&] { gh(1, 90, 90); }},
        {"polygon last",
         [&] {
             quadrat();
             markiert(4);
         },
         {90, 210},
         {{{200, 200}, {90, 210}}, {{90, 210}, {100, 100}}},
         nullptr},
        {"polygon middle",
         [&] {
             quadrat();
             markiert(2);
         },
         {210, 90},
         {{{100, 100}, {210, 90}}, {{210, 90}, {200, 200}}},
         nullptr},
        {"open polygon first",
         [&] {
             offen();
             markiert(1);
         },
         {90, 90},
         {{{90, 90}, {200, 100}}},
         nullptr},
        {"open polygon last",
         [&] {
             offen();
             markiert(4);
         },
         {90, 210},
         {{{200, 200}, {90, 210}}},
         nullptr},
        {"open polygon middle",
         [&] {
             offen();
             markiert(3);
         },
         {210, 210},
         {{{200, 100}, {210, 210}}, {{210, 210}, {100, 200}}},
         nullptr},
        {"gradient outline first",
         [&] {
             // Four outline corners are followed by the centre as the fifth point. The outline
             // closes from corner 4 to corner 1 although no point is repeated, so dragging handle
             // 1 has to draw an edge to (100, 200) and not to the centre.
             for (int i = 0; i < 5; ++i) {
                 const double x[] = {100, 200, 200, 100, 150}, y[] = {100, 100, 200, 200, 150};
                 punktex[i] = weltx(x[i]);
                 punktey[i] = welty(y[i]);
             }
             punktanzahl = 5;
             verlaufanfuegen(3, 0, 0xFFFFFF, 0, 0);
             griffe({{100, 100}, {200, 100}, {200, 200}, {100, 200}, {150, 150}});
             markiert(1);
         },
         {90, 90},
         {{{100, 200}, {90, 90}}, {{90, 90}, {200, 100}}},
         nullptr},
        {"gradient centre",
         [&] {
             for (int i = 0; i < 5; ++i) {
                 const double x[] = {100, 200, 200, 100, 150}, y[] = {100, 100, 200, 200, 150};
                 punktex[i] = weltx(x[i]);
                 punktey[i] = welty(y[i]);
             }
             punktanzahl = 5;
             verlaufanfuegen(3, 0, 0xFFFFFF, 0, 0);
             griffe({{100, 100}, {200, 100}, {200, 200}, {100, 200}, {150, 150}});
             markiert(5);
         },
         {160, 140},
         {},
         [&] { gh(5, 160, 140); }},
        {"bitmap corner 1",
         [&] {
             bitmap();
             markiert(1);
         },
         {110, 90},
         {{{110, 90}, {200, 120}},
          {{200, 120}, {180, 210}},
          {{180, 210}, {90, 180}},
          {{90, 180}, {110, 90}}},
         [&] {
             // The fourth corner moves by the opposite amount: a parallelogram.
             gh(4, 180, 210);
             gh(2, 200, 120);
             gh(3, 90, 180);
         }},
        {"bitmap corner 2",
         [&] {
             // Corners 1 to 4 satisfy 4 = 2 + 3 - 1. With corner 2 at (210, 110) the fourth
             // becomes (210 + 90 - 100, 110 + 180 - 100) = (200, 190). The outline runs 1, 2, 4,
             // 3.
             bitmap();
             markiert(2);
         },
         {210, 110},
         {{{210, 110}, {200, 190}},
          {{200, 190}, {90, 180}},
          {{90, 180}, {100, 100}},
          {{100, 100}, {210, 110}}},
         [&] { gh(4, 200, 190); }},
        {"bitmap corner 3",
         [&] {
             bitmap();
             markiert(3);
         },
         {80, 170},
         {{{80, 170}, {100, 100}},
          {{100, 100}, {200, 120}},
          {{200, 120}, {180, 190}},
          {{180, 190}, {80, 170}}},
         [&] { gh(4, 180, 190); }},
        {"bitmap corner 4",
         [&] {
             // Here corner 1 gives way instead: 2 + 3 - 4 = (200 + 90 - 200, 120 + 180 - 210) =
             // (90, 90).
             bitmap();
             markiert(4);
         },
         {200, 210},
         {{{200, 210}, {90, 180}},
          {{90, 180}, {90, 90}},
          {{90, 90}, {200, 120}},
          {{200, 120}, {200, 210}}},
         [&] { gh(1, 90, 90); }},
        {"dimension line dragged, whole pixels",
         [&] {
             // The cursor's x of 150 is ignored: both ends keep the x of their measured points and
             // take the new y, so handle 3 ends at (100, 137) and not under the cursor.
             laengenmass();
             markiert(3);
         },
         {150, 137},
         {{{100, 137}, {300, 137}}},
         [&] {
             gh(3, 100, 137);
             gh(4, 300, 137);
         }},
        {"dimension measured point moved",
         [&] {
             laengenmass();
             markiert(2);
         },
         {350, 200},
         {{{100, 150}, {350, 150}}},
         [&] {
             gh(3, 100, 150);
             gh(4, 350, 150);
         }},
        {"leader knee",
         [&] {
             // Kind 7 draws from the knee to the midpoint of its two targets, (100 + 120) / 2 =
             // 110 and (200 + 220) / 2 = 210. Kind 8 below goes to the second target itself.
             pfeil(7);
             markiert(1);
         },
         {180, 90},
         {{{180, 90}, {240, 90}}, {{180, 90}, {110, 210}}},
         [&] {
             gh(2, 240, 90);
             EXPECT_FLOAT_EQ(griffwinkeldifferenz, 60.0f);
         }},
        {"leader arm end",
         [&] {
             // The knee keeps its x and takes only the cursor's y, so the arm stays horizontal and
             // its length changes from 60 to 80.
             pfeil(7);
             markiert(2);
         },
         {280, 80},
         {{{280, 80}, {200, 80}}, {{200, 80}, {110, 210}}},
         [&] { gh(1, 200, 80); }},
        {"radius leader points at its second target",
         [&] {
             pfeil(8);
             markiert(1);
         },
         {180, 90},
         {{{180, 90}, {240, 90}}, {{180, 90}, {120, 220}}},
         nullptr},
        {"angle dimension: the cross alone",
         [&] {
             vermassunganfuegen(10, 0, 100, 100, 200, 100, 100, 200, 30, 0, 0, 0);
             griffe({{100, 100}, {200, 100}, {100, 200}});
             markiert(2);
         },
         {150, 150},
         {},
         nullptr},
        {"height mark level point: the cross alone",
         [&] {
             hoehe();
             markiert(1);
         },
         {120, 120},
         {},
         nullptr},
        {"height mark second handle",
         [&] {
             // Handle 2 carries the level with it: the other end keeps x = 200 but is drawn at the
             // new y of 70. With handle 3 only x counts, and the line stays at y = 80.
             hoehe();
             markiert(2);
         },
         {160, 70},
         {{{160, 70}, {200, 70}}},
         nullptr},
        {"height mark third handle",
         [&] {
             hoehe();
             markiert(3);
         },
         {220, 70},
         {{{150, 80}, {220, 80}}},
         nullptr},
    };
    for (const Griffzug& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts with an empty object store and a fresh undo step, so the numbers that
        // markiert takes from objektanzahl refer to the object of this case.
        objektspeicher_init();
        undoschrittbeginnen();
        f.aufbau();
        schritt2(606, f.cursor.x(), f.cursor.y());
        ziehen(f.cursor.x(), f.cursor.y());
        EXPECT_TRUE(gleichestrecken(gezeichnet(), f.strecken))
            << testing::PrintToString(gezeichnet());
        // The dragged handle follows the cursor (the dimension line's end
        // then moves onto the line through it).
        if (std::string_view(f.name) != "dimension line dragged, whole pixels") {
            EXPECT_EQ(griff(aktgriff), QPointF(f.cursor));
        }
        for (const CanvasCall& c : protokoll) EXPECT_EQ(c.state.pen.mode, platform::PenMode::Xor);
        // Calling an empty std::function throws, hence the test for rows that pass nullptr.
        if (f.pruefen) f.pruefen();
    }
}

TEST_F(Pfeilvorschau, TheDimensionLineTakesTheExactCursorDistanceWithCtrl) {
    vermassunganfuegen(2, 0, 100, 150, 300, 150, 100, 200, 300, 200, 0, 0);
    griffe({{100, 200}, {300, 200}, {100, 150}, {300, 150}});
    griffanzahl = 3;
    markiert(3);
    schritt2(606, 150, 140);
    numerischeeingabe = 1;  // the point as typed, not the mouse pixel
    // The typed point has to be set after schritt2, which resets P2 to P1. With numerischeeingabe
    // on, the move leaves it alone even though the mouse pixel passed in is 137.
    punkt2x = 150;
    punkt2y = 137.4;
    ziehen(150, 137);
    // Without Ctrl the line snaps to a whole pixel, 137, and with Ctrl it takes the typed 137.4.
    // The x of the ends comes from the measured points in both cases.
    EXPECT_DOUBLE_EQ(griff(3).y(), 137.0);
    strgtaste = 1;
    ziehen(150, 137);
    EXPECT_NEAR(griff(3).y(), 137.4, 1e-9);
    EXPECT_NEAR(griff(4).y(), 137.4, 1e-9);
    EXPECT_DOUBLE_EQ(griff(4).x(), 300);
    // The remembered position is the exact point used for drawing, not the mouse pixel, so the
    // erase can repeat the same figure.
    EXPECT_DOUBLE_EQ(vorschauy, 137.4);
}

TEST_F(Pfeilvorschau, AMeasuredPointKeepsTheDimensionLineParallelAtItsOffset) {
    vermassunganfuegen(2, 0, 100, 150, 300, 150, 100, 200, 300, 200, 0, 0);
    griffe({{100, 200}, {300, 200}, {100, 150}, {300, 150}});
    griffanzahl = 3;
    griffabstand = 50;
    griffwinkeldifferenz = -270.0f;
    markiert(1);
    schritt2(606, 100, 220);
    ziehen(100, 220);
    // The new segment (100, 220)-(300, 200); both ends of the dimension line
    // 50 px off it on the same side, up to the rounding of the ends.
    const double ux = 200, uy = -20, l = std::hypot(ux, uy);
    for (int k : {3, 4}) {
        const QPointF e = griff(k);
        // The signed distance of the end from the moved segment, positive above it: the old end
        // (100, 150) would give 70 * 200 / 201, about 69.7. The sign thus checks the side as well.
        // Rounding moves each coordinate by at most 0.5 and so the distance by at most 0.71,
        // within the tolerance.
        const double d = ((e.x() - 100) * uy - (e.y() - 220) * ux) / l;
        EXPECT_NEAR(d, 50.0, 0.75) << "end " << k;
    }
    // The ends are whole pixels as long as Ctrl is not held.
    EXPECT_EQ(griff(3), QPointF(std::nearbyint(griff(3).x()), std::nearbyint(griff(3).y())));
}

TEST_F(Pfeilvorschau, BezierAndSplineAreDrawnByTheCurveDrawerThroughTheHandles) {
    bezieranfuegen(0, 0, 0, 1, 1, 2, 2, 3, 3);
    // Start, the two control points, end: the stored order.
    griffe({{100, 100}, {150, 20}, {250, 20}, {300, 100}});
    markiert(1);
    schritt2(606, 90, 110);
    ziehen(90, 110);
    std::vector<Strecke> s = gezeichnet();
    ASSERT_GE(s.size(), 3u);
    // The curve begins exactly at the dragged handle. The stored points of the object, (0, 0) to
    // (3, 3), show that the handles and not the object supply the shape.
    EXPECT_EQ(s.front().a, QPoint(90, 110));
    EXPECT_NEAR(s.back().b.x(), 300, 1);
    EXPECT_NEAR(s.back().b.y(), 100, 1);
    EXPECT_EQ(vorschauaktiv, 0);

    objektspeicher_init();
    undoschrittbeginnen();
    for (int i = 0; i < 5; ++i) punktex[i] = weltx(100 + 40 * i), punktey[i] = welty(100);
    punktanzahl = 5;
    splineanfuegen(0);
    splineartsetzen(objektanzahl, 1);  // through the points
    griffe({{100, 100}, {140, 100}, {180, 100}, {220, 100}, {260, 100}});
    markiert(3);
    schritt2(606, 180, 140);
    ziehen(180, 140);
    s = gezeichnet();
    ASSERT_GE(s.size(), 10u);
    EXPECT_EQ(s.front().a, QPoint(100, 100));
    // Looks for a vertex of the curve within one pixel of the cursor. A spline that merely
    // approached its points would pass below the peak at (180, 140) and miss it. Testing the start
    // points is enough, since each inner vertex starts a segment.
    const bool durchcursor = std::any_of(s.begin(), s.end(), [](const Strecke& x) {
        return std::abs(x.a.x() - 180) <= 1 && std::abs(x.a.y() - 140) <= 1;
    });
    EXPECT_TRUE(durchcursor);
}

// ---- F8: the reference point of the drag-move --------------------------------------

TEST_F(Pfeilvorschau, F8ElevenTimesVisitsTheBoxReturnsToTheGrabPointAndStartsAgain) {
    auswahl(100, 50, 300, 150);
    aktwerkzeug = 119;
    klickschritt1 = 0;
    klickschritt2 = 1;
    punkt1x = 150;
    punkt1y = 100;
    vorschaux = vorschauy = -1.0;
    // Taken before the first move, so the final comparison covers the ghost of that move and all
    // those the key draws after it.
    const QImage vorher = bild();
    bewegen({170, 90});
    ASSERT_EQ(vorschaux, 170);
    // The key is sent to the dummy widget, which has to hold the focus first.
    fenster->setdummyfocus();
    ASSERT_TRUE(fenster->dummy->hasFocus());
    // Clockwise from the top left through corners and edge midpoints, then the centre (200, 100),
    // then the grab point (150, 100). The eleventh press is the first stop again.
    const QPointF erwartet[] = {{100, 50},  {200, 50},  {300, 50},  {300, 100},
                                {300, 150}, {200, 150}, {100, 150}, {100, 100},
                                {200, 100}, {150, 100}, {100, 50}};
    for (const QPointF& p : erwartet) {
        protokoll.clear();
        // Cleared before each press so that the check below shows the key itself setting it, not
        // the earlier mouse move.
        gezogen = 0;
        QTest::keyClick(fenster->dummy, Qt::Key_F8);
        EXPECT_EQ(QPointF(punkt1x, punkt1y), p);
        // The old ghost erased, the new one drawn with the point under the
        // cursor.
        const std::vector<Strecke> s = gezeichnet();
        ASSERT_EQ(s.size(), 2u);
        // The reference point goes under the cursor at (170, 90). For the first stop, (100, 50),
        // the offset is (70, 40), and the ghost runs from (170, 90) to (370, 190).
        const int dx = static_cast<int>(170 - p.x()), dy = static_cast<int>(90 - p.y());
        EXPECT_EQ(s.back(), (Strecke{{100 + dx, 50 + dy}, {300 + dx, 150 + dy}}));
        EXPECT_EQ(gezogen, 1);
        // The key changes the reference point, not the cursor, so the remembered position stays
        // the same.
        EXPECT_EQ(vorschaux, 170);
    }
    EXPECT_EQ(bezugspunktposition, 1);
    EXPECT_EQ(bezugspunktwechsel, 0);
    // Nothing left behind but the last ghost.
    pfeilvorschauloeschen2();
    EXPECT_TRUE(bild() == vorher);
    // Another tool leaves the key alone.
    aktwerkzeug = 100;
    QTest::keyClick(fenster->dummy, Qt::Key_F8);
    EXPECT_EQ(QPointF(punkt1x, punkt1y), QPointF(100, 50));
}

TEST_F(Pfeilvorschau, F8WithAMarkedObjectVisitsItsHandlesRounded) {
    auswahl(100, 50, 300, 150);
    griffe({{100.4, 50.6}, {300, 150}});
    aktwerkzeug = 119;
    klickschritt1 = 0;
    klickschritt2 = 1;
    punkt1x = 150;
    punkt1y = 100;
    bewegen({170, 90});
    fenster->setdummyfocus();
    // With shown handles the cycle visits those instead of the box, then the grab point: two
    // handles make three stops and the fourth press starts again. (100.4, 50.6) is rounded to
    // (100, 51).
    const QPointF erwartet[] = {{100, 51}, {300, 150}, {150, 100}, {100, 51}};
    for (const QPointF& p : erwartet) {
        QTest::keyClick(fenster->dummy, Qt::Key_F8);
        EXPECT_EQ(QPointF(punkt1x, punkt1y), p);
    }
}

// ---- Every tool: erase, first move, gezogen -----------------------------------------

TEST_F(Pfeilvorschau, EveryPreviewErasesItselfByteForByte) {
    // One preview to be erased. aufbau runs after the common line has been selected, and either
    // sets a switch or adds an object of its own and marks it.
    struct Fall {
        const char* name;
        std::uint16_t werkzeug;
        std::function<void()> aufbau;
    };
    const auto polygonmarkiert = [this](int k, bool geschlossen) {
        if (geschlossen)
            polygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}});
        else
            polygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
        griffe({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
        markiert(k);
    };
    const std::vector<Fall> faelle = {
        {"window", 100, [] {}},
        {"zoom", 107, [] {}},
        {"zoom centred", 107, [] { zoommodus = 1; }},
        {"polygon selection", 139,
         [] {
             punktex[0] = 20, punktey[0] = 30, punktex[1] = 90, punktey[1] = 40;
             punktanzahl = 2;
         }},
        {"corner 110", 110, [] {}},
        {"corner 112", 112, [] {}},
        {"edge 115", 115, [] {}},
        {"edge 118", 118, [] {}},
        {"drag-move ghost", 119, [] {}},
        {"drag-move frame", 119, [] { langsamevorschau2 = 1; }},
        {"sheet drag", 119, [] { blattverschieben = 1; }},
        {"mirror ghost", 601, [] {}},
        {"mirror frame", 602, [] { langsamevorschau3 = 1; }},
        {"transfer", 140, [] {}},
        {"closed polygon", 606, [&] { polygonmarkiert(1, true); }},
        {"open polygon", 606, [&] { polygonmarkiert(4, false); }},
        {"line", 606,
         [] {
             linieanfuegen(0, 10, 10, 90, 10);
             griffe({{10, 10}, {90, 10}});
             markiert(2);
         }},
        {"bitmap", 606,
         [] {
             QImage bild(4, 4, QImage::Format_RGB32);
             bild.fill(Qt::white);
             bitmapanfuegen(0, bild, 0, 0, 1, 0, 0, 1, 0);
             griffe({{100, 100}, {200, 120}, {90, 180}, {190, 200}});
             markiert(1);
         }},
        {"spline", 606,
         [] {
             for (int i = 0; i < 4; ++i) punktex[i] = weltx(100 + 40 * i), punktey[i] = welty(100);
             punktanzahl = 4;
             splineanfuegen(0);
             griffe({{100, 100}, {140, 100}, {180, 100}, {220, 100}});
             markiert(2);
         }},
        {"bezier", 606,
         [] {
             bezieranfuegen(0, 0, 0, 1, 1, 2, 2, 3, 3);
             griffe({{100, 100}, {300, 100}, {150, 20}, {250, 20}});
             markiert(3);
         }},
        {"dimension line with Ctrl", 606,
         [] {
             vermassunganfuegen(2, 0, 100, 150, 300, 150, 100, 200, 300, 200, 0, 0);
             griffe({{100, 200}, {300, 200}, {100, 150}, {300, 150}});
             griffanzahl = 3;
             griffabstand = 50;
             griffwinkeldifferenz = -270.0f;
             markiert(3);
         }},
        {"dimension point", 606,
         [] {
             vermassunganfuegen(2, 0, 100, 150, 300, 150, 100, 200, 300, 200, 0, 0);
             griffe({{100, 200}, {300, 200}, {100, 150}, {300, 150}});
             griffanzahl = 3;
             griffabstand = 50;
             griffwinkeldifferenz = -270.0f;
             markiert(1);
         }},
        {"leader", 606,
         [] {
             vermassunganfuegen(7, 0, 100, 200, 120, 220, 200, 100, 260, 100, 0, 0);
             griffe({{200, 100}, {260, 100}, {100, 200}, {120, 220}});
             griffanzahl = 2;
             griffwinkeldifferenz = 60.0f;
             markiert(2);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        objektspeicher_init();
        undoschrittbeginnen();
        // Gives each case a selected line with its box, which the frame, drag-move and mirror
        // tools work on. Tool 606 cases append a further object, and markiert then picks that one.
        auswahl(100, 50, 300, 150);
        f.aufbau();
        schritt2(f.werkzeug, 150, 100);
        gezogen = 0;
        // The reference image is taken after the whole set-up but before the first move, so any
        // difference later comes from the preview alone.
        const QImage vorher = bild();
        // The first move finds nothing to erase: one figure on the screen.
        ziehen(163, 87);
        EXPECT_EQ(gezogen, 1);
        const std::vector<CanvasCall> erste = protokoll;
        EXPECT_NE(bild(), vorher) << "nothing drawn";
        // Ctrl toggled between moves changes nothing the erase draws.
        if (std::string_view(f.name) == "dimension line with Ctrl") strgtaste = 1;
        // The next move erases the first figure call for call, then draws.
        ziehen(171, 93);
        // Guards the split below: the first part of the record, as long as the first figure, has
        // to be the erase, and the rest is the second figure.
        ASSERT_GE(protokoll.size(), erste.size());
        EXPECT_TRUE(gleicheaufrufe({protokoll.begin(), protokoll.begin() + erste.size()}, erste));
        const std::vector<CanvasCall> zweite(protokoll.begin() + erste.size(), protokoll.end());
        EXPECT_DOUBLE_EQ(vorschaux, 171);
        EXPECT_DOUBLE_EQ(vorschauy, 93);
        protokoll.clear();
        pfeilvorschauloeschen2();
        // The erase on its own repeats the second figure with the same points and pens in the same
        // order, which under Xor removes it.
        EXPECT_TRUE(gleicheaufrufe(protokoll, zweite));
        EXPECT_TRUE(bild() == vorher) << "screen not as before";
        // The remembered point stays; the callers reset it.
        EXPECT_DOUBLE_EQ(vorschaux, 171);
        // TearDown runs only after the last case, so the switches have to be cleared here or they
        // would leak into the next one. A new case that sets another global needs it added to this
        // list.
        strgtaste = 0;
        zoommodus = 0;
        langsamevorschau2 = langsamevorschau3 = 0;
        blattverschieben = 0;
        griffeangezeigt = 0;
        griffanzahl = 0;
    }
}

TEST_F(Pfeilvorschau, TheEraseWithoutAPreviewDrawsNothing) {
    // schritt2 leaves the remembered position at -1, so the erase has to return without a single
    // call.
    schritt2(100, 50, 60);
    const QImage vorher = bild();
    pfeilvorschauloeschen2();
    EXPECT_TRUE(protokoll.empty());
    EXPECT_TRUE(bild() == vorher);
}

TEST_F(Pfeilvorschau, TheRealMouseMoveReachesThePreviewAndSetsGezogen) {
    schritt2(100, 50, 60);
    gezogen = 0;
    // Goes through the window's own mouse handling instead of ziehen. It shows that the event
    // reaches the step-2 handler and that P2 and the remembered position both take the cursor.
    bewegen({90, 80});
    EXPECT_EQ(gezogen, 1);
    EXPECT_DOUBLE_EQ(punkt2x, 90);
    EXPECT_DOUBLE_EQ(vorschaux, 90);
    EXPECT_DOUBLE_EQ(vorschauy, 80);
    EXPECT_FALSE(protokoll.empty());
}

}  // namespace
