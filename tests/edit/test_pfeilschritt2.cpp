// The pointer family's second step on the real window: the release (or the
// second click) that ends a pick, a window selection, a frame-handle scale,
// a drag-move, a handle edit, a zoom window, a two-click mirror, a vertex of
// the selection polygon, a property transfer and a turn parallel to a line.
// The step-1 click and the previews belong to other units: each test sets
// up the state they leave (tool, step 2, punkt1, the press position) and
// sends the release or the click through the window's handlers.
#include <QAction>
#include <QWidget>
#include <cmath>
#include <vector>

#include "edit/pfeilfunktionen.h"
#include "files/zeichnungsformat.h"
#include "model/anklicken.h"
#include "model/auswahl.h"
#include "model/auswahlverschieben.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/konstruktion.h"
#include "model/vermassung.h"
#include "platform/rounding.h"
#include "shell/ansicht.h"
#include "shell/panelwerte.h"
#include "shell/ueberlagerungen.h"
#include "tools/werkzeugfixture.h"

namespace {

// End points in pixels of the view, for measured and for expected lines alike. The order counts:
// erwarten compares first end with first end, so a line whose ends were swapped fails even if it
// covers the same pixels.
struct Strecke {
    double x1, y1, x2, y2;
};

}  // namespace

// Shared steps for the second-step tests. A test lays down objects with strecke or vieleck,
// selects them with waehlen or markieren, puts the tool into its waiting state with schritt2 and
// ends it with loslassen, ziehenbis or zweiterklick. The helpers are static where they touch only
// the program's global state; those that send mouse events need the window of the base class.
class Pfeilschritt2 : public Werkzeuglauf {
protected:
    // The base class goes first, since the settings below are meant to override whatever state it
    // leaves. The undo step opened at the end takes in the objects a test draws; that is why tests
    // expect aktundostufe to be 1 before an edit and 2 after a single one.
    void SetUp() override {
        Werkzeuglauf::SetUp();
        pfeilfunktionen_init();
        umschalttaste = strgtaste = alttaste = 0;
        aufgezogenerrahmenzeigen = 0;
        teilmarkierteverschieben = 0;
        hilfslinienverschiebbar = 1;
        zoommodus = 0;
        aktlinientyp = 1;
        undoschrittbeginnen();
    }
    // These settings are globals and outlive the test object, so what a test switches on is put
    // back before the base class tears down its own part.
    void TearDown() override {
        umschalttaste = strgtaste = alttaste = 0;
        aufgezogenerrahmenzeigen = 0;
        teilmarkierteverschieben = 0;
        // Set by the copy case with the layer frame and by the dimension text test; left at 1 they
        // would change what a drag in a later test moves.
        pfeilteilbereich = nurrahmenauswahl = 0;
        hilfslinienverschiebbar = 1;
        // A view counts as in use by having a name, so clearing the names is enough to retire the
        // view that the sheet drag test sets up.
        for (auto& n : ansichtsnamen) n.clear();
        Werkzeuglauf::TearDown();
    }

    // A line in pixels of the view, alive in the current step.
    static std::int32_t strecke(double x1, double y1, double x2, double y2) {
        linie(x1, y1, x2, y2);
        // Slots count from 1 and a new object takes the last one, so the count is also the slot of
        // the line just drawn.
        return objektanzahl;
    }
    // Its end points in pixels of the view.
    static Strecke pixel(std::int32_t slot) {
        // Undoes the mapping from view to world: take off the origin, then divide by the zoom
        // factor. The slot must hold a line, as the record is used without a check. The result
        // refers to the origin and zoom at the time of the call.
        const TLiniendaten& d = *liniensatz(slot);
        return {(d.x1 - ursprungx) / zoomfaktor, (d.y1 - ursprungy) / zoomfaktor,
                (d.x2 - ursprungx) / zoomfaktor, (d.y2 - ursprungy) / zoomfaktor};
    }
    // The tolerance takes up rounding from the trip through world coordinates and back. The checks
    // do not stop the test, so one run shows all four deviations.
    static void erwarten(std::int32_t slot, Strecke s) {
        const Strecke p = pixel(slot);
        EXPECT_NEAR(p.x1, s.x1, 1e-6);
        EXPECT_NEAR(p.y1, s.y1, 1e-6);
        EXPECT_NEAR(p.x2, s.x2, 1e-6);
        EXPECT_NEAR(p.y2, s.y2, 1e-6);
    }
    // Adds to the marks already set and clears none. The evaluation runs once, after the last
    // mark, so that it sees the complete selection.
    static void waehlen(std::initializer_list<std::int32_t> slots) {
        for (std::int32_t s : slots) markierungsetzen(s, 1);
        auswahlauswerten();
    }
    // Dead slots stay within 1..objektanzahl, so the number of objects in the drawing has to be
    // counted and cannot be read from objektanzahl.
    static std::int32_t lebende() {
        std::int32_t n = 0;
        for (std::int32_t i = 1; i <= objektanzahl; ++i) n += lebt(i) ? 1 : 0;
        return n;
    }

    // Step 2 as the step-1 click leaves it: pressed at p1.
    static void schritt2(std::uint16_t code, QPoint p1) {
        aktwerkzeug = code;
        // Step 1 off and step 2 on means the tool waits for its second point; schritt1erwartet
        // checks the opposite pair.
        klickschritt1 = 0;
        klickschritt2 = 1;
        punkt1x = p1.x();
        punkt1y = p1.y();
        mausdownx = p1.x();
        mausdowny = p1.y();
        // Stays 0 when a test calls loslassen directly; ziehenbis sets it to 1 to stand for the
        // moves in between.
        gezogen = 0;
    }
    // A drag's end: the last move left its point in punkt2, the release
    // comes there.
    void ziehenbis(QPoint p2) {
        // No move event is sent here, so punkt2 and gezogen have to be set before the release,
        // which reads the state of the drag.
        punkt2x = p2.x();
        punkt2y = p2.y();
        gezogen = 1;
        loslassen(p2);
    }
    void loslassen(QPoint p) { QTest::mouseRelease(flaeche, Qt::LeftButton, {}, p); }
    // The second click of a two-click tool, after the move that left its
    // point in punkt2.
    void zweiterklick(QPoint p) {
        // The move comes first because its handler may write punkt2 itself; the assignments after
        // it fix the point the click is to find.
        bewegen(p);
        punkt2x = p.x();
        punkt2y = p.y();
        QTest::mouseClick(flaeche, Qt::LeftButton, {}, p);
        // Moves the program's clock on by 1000 ticks, so that the next click of a series does not
        // fall at the same time as this one.
        platform::setTickCount(platform::tickCount() + 1000);
    }
    // The one alive line of a test that has one.
    static std::int32_t lebendelinie() {
        // Returns the alive line with the lowest slot, or 0, which is no valid slot. It is used
        // after an undo, when the line may live in another slot than the one it was drawn in.
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i) && liniensatz(i)) return i;
        return 0;
    }
    // The tool to expect differs: after a selection, scale, drag, handle edit or mirror it is 100,
    // while 107 and 142 go back to their own first step. Tools 139 and 140 stay in step 2 and are
    // checked without this helper.
    static void schritt1erwartet(std::uint16_t code) {
        EXPECT_EQ(aktwerkzeug, code);
        EXPECT_EQ(klickschritt1, 1);
        EXPECT_EQ(klickschritt2, 0);
    }

    // The single-object marking of slot: the handles as given (world
    // pixels), the object selected.
    static void markieren(std::int32_t slot, const std::vector<std::pair<double, double>>& griffe) {
        // Sets up both the mark and the handle buffer, since a drag has to carry the handles along
        // and a handle edit reads the new points from them.
        markierungsetzen(slot, 1);
        auswahlauswerten();
        gewaehltesobjekt1 = slot;
        griffeangezeigt = 1;
        griffanzahl = static_cast<std::int32_t>(griffe.size());
        for (std::size_t i = 0; i < griffe.size(); ++i) {
            // Rows 5 and 6 hold x and y of the handles, counted from 0, whereas aktgriff counts
            // from 1. The values are world coordinates divided by the zoom factor, with the origin
            // not taken off, so they differ from view pixels by the scrolled distance.
            punktpuffer[5][i] = griffe[i].first;
            punktpuffer[6][i] = griffe[i].second;
        }
    }
    // A polygon, spline or gradient from view pixels.
    static std::int32_t vieleck(TObjektart art, const std::vector<std::pair<double, double>>& p) {
        // The append functions take their points from the shared buffer in world coordinates, so
        // buffer and count must be filled before one of them is called.
        for (std::size_t i = 0; i < p.size(); ++i) {
            punktex[i] = weltx(p[i].first);
            punktey[i] = welty(p[i].second);
        }
        punktanzahl = static_cast<std::uint16_t>(p.size());
        if (art == oaPolygon) polygonanfuegen(0);
        if (art == oaSpline) splineanfuegen(0);
        // A gradient has a point count of its own, which must match the number of points in the
        // buffer.
        if (art == oaVerlauf) {
            verlaufpunktanzahl = punktanzahl;
            verlaufanfuegen(3, 0xFF, 0xFF00, 0, 0);
        }
        // Enters the new object in the current undo step. The tests that add an arc, a Bezier
        // curve or a dimension directly make the same call themselves.
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }
    // Handles of its stored points as the marking makes them: all, or all
    // but the closing point.
    static std::vector<std::pair<double, double>> griffevon(std::int32_t slot, int ohne) {
        // Leaves off the last ohne points: a closed square stores five points, and with ohne = 1
        // it yields four handles. The origin is not subtracted, as markieren expects world pixels;
        // punktevon gives view pixels instead.
        const Tpolygondaten& d = *polygonsatz(slot);
        std::vector<std::pair<double, double>> g;
        for (int i = 0; i + ohne < d.anzahl; ++i)
            g.emplace_back(d.x[i] / zoomfaktor, d.y[i] / zoomfaktor);
        return g;
    }
    static void gleich(const std::vector<std::pair<double, double>>& p,
                       const std::vector<std::pair<double, double>>& q) {
        // The fatal check leaves this helper when the sizes differ, which keeps the loop from
        // reading past the end of the shorter list.
        ASSERT_EQ(p.size(), q.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].first, q[i].first, 1e-6) << i;
            EXPECT_NEAR(p[i].second, q[i].second, 1e-6) << i;
        }
    }
    static std::vector<std::pair<double, double>> punktevon(std::int32_t slot) {
        std::vector<std::pair<double, double>> p;
        // Serves splines and gradients as well as polygons. A slot out of range or one without
        // such a record gives an empty list, so the comparison fails on the size and no null
        // pointer is followed.
        const Tpolygondaten* d = slot >= 1 && slot <= objektanzahl ? polygonsatz(slot) : nullptr;
        if (!d) return p;
        for (int i = 0; i < d->anzahl; ++i)
            p.emplace_back((d->x[i] - ursprungx) / zoomfaktor, (d->y[i] - ursprungy) / zoomfaktor);
        return p;
    }
};

// ---- Tool 100: click or window ---------------------------------------------------------

struct Auswahlfall {
    // Also the source of the test's name, where characters other than letters and digits become
    // underscores.
    const char* name;
    // Press and release in view pixels; their distance is what separates a click from a window.
    QPoint druck, los;
    // With shift held, what was selected before stays selected; without it, the new choice
    // replaces it.
    bool umschalt;
    // Expected flags of the lines a (inside the window), b (crossing its
    // left part), c (selected before, far away): 1 selected, 2 partly.
    int a, b, c;
};

// Joins the fixture's helpers with a table of press and release points, one test per row.
class Auswahlfaelle : public Pfeilschritt2, public ::testing::WithParamInterface<Auswahlfall> {};

// Line c is selected beforehand and lies outside the windows drawn here, so its state at the end
// tells whether the old selection was replaced or extended.
TEST_P(Auswahlfaelle, DieFreigabeWaehltWieGezogen) {
    const Auswahlfall& f = GetParam();
    const std::int32_t a = strecke(120, 120, 180, 160);
    const std::int32_t b = strecke(150, 50, 150, 300);
    const std::int32_t c = strecke(500, 400, 600, 400);
    waehlen({c});
    umschalttaste = f.umschalt ? 1 : 0;
    schritt2(100, f.druck);
    // Released without setting gezogen, so click and window cases start from the same flag and
    // differ in the distance between press and release.
    loslassen(f.los);
    schritt1erwartet(100);
    // A full mark outranks a partial one, so a line carrying both would count as selected.
    const auto zustand = [](std::int32_t s) {
        return markierunglesen(s) != 0 ? 1 : teilmarkierunglesen(s) != 0 ? 2 : 0;
    };
    EXPECT_EQ(zustand(a), f.a) << f.name;
    EXPECT_EQ(zustand(b), f.b) << f.name;
    EXPECT_EQ(zustand(c), f.c) << f.name;
    // Two pixels along either axis are enough for a window. (150,200) to (151,201) is 1 px on both
    // axes and thus a click; (149,199) to (151,200) is 2 px in x and thus a window.
    const bool fenster =
        std::abs(f.los.x() - f.druck.x()) >= 2 || std::abs(f.los.y() - f.druck.y()) >= 2;
    if (fenster) {
        // The dragged frame keeps its corners ordered, whichever way it
        // was drawn.
        const double x1 = weltx(std::min(f.druck.x(), f.los.x()));
        const double x2 = weltx(std::max(f.druck.x(), f.los.x()));
        const double y1 = welty(std::min(f.druck.y(), f.los.y()));
        const double y2 = welty(std::max(f.druck.y(), f.los.y()));
        EXPECT_NEAR(aufgezogenerrahmen[0], x1, 1e-9) << f.name;
        EXPECT_NEAR(aufgezogenerrahmen[1], y1, 1e-9) << f.name;
        EXPECT_NEAR(aufgezogenerrahmen[2], x2, 1e-9) << f.name;
        EXPECT_NEAR(aufgezogenerrahmen[3], y2, 1e-9) << f.name;
    } else {
        // A click also makes the picked line the single chosen object, which a later drag or
        // handle edit refers to.
        EXPECT_EQ(gewaehltesobjekt1, b) << f.name;
    }
    EXPECT_EQ(aktundostufe, 1) << "a selection is no undo step";
}

// In the large windows, 100..200 on both axes, line a lies wholly inside with 120..180 by
// 120..160. Line b stands at x = 150 but runs from y = 50 to 300, so it sticks out at both ends
// and is only partly selected.
INSTANTIATE_TEST_SUITE_P(
    Schritt2, Auswahlfaelle,
    ::testing::Values(
        // On line b: released 1 px away is a click that picks b alone.
        Auswahlfall{"klick 1 px", {150, 200}, {151, 201}, false, 0, 1, 0},
        Auswahlfall{"klick 1 px links", {150, 200}, {149, 200}, false, 0, 1, 0},
        // 2 px either way is a window: b only crosses it.
        Auswahlfall{"fenster 2 px", {149, 199}, {151, 200}, false, 0, 2, 0},
        Auswahlfall{"fenster 2 px senkrecht", {149, 199}, {150, 201}, false, 0, 2, 0},
        Auswahlfall{"links nach rechts", {100, 100}, {200, 200}, false, 1, 2, 0},
        Auswahlfall{"rechts nach links", {200, 200}, {100, 100}, false, 1, 2, 0},
        Auswahlfall{"rechts oben nach links unten", {200, 100}, {100, 200}, false, 1, 2, 0},
        Auswahlfall{"umschalt fügt hinzu", {200, 200}, {100, 100}, true, 1, 2, 1}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores: "klick 1 px" becomes
        // klick_1_px. The cast matters because isalnum is undefined for negative values, which a
        // byte of an umlaut can be.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Runs the same stretch twice, first with the frame drawn rightwards and down, then leftwards and
// up. Both must mark the right end of the line, which shows that the frame's corners are put in
// order before the ends are tested against it.
TEST_F(Pfeilschritt2, EinRechtsNachLinksGezogenerRahmenStrecktWieLinksNachRechts) {
    // Stretch mode: the end of a line inside the dragged frame follows the
    // drag, the other end stays.
    aufgezogenerrahmenzeigen = 1;
    teilmarkierteverschieben = 1;
    for (bool rueckwaerts : {false, true}) {
        SCOPED_TRACE(rueckwaerts ? "rechts nach links" : "links nach rechts");
        // A separate height per pass keeps the second frame, y = 300 to 400, clear of the line
        // stretched in the first.
        const int y = rueckwaerts ? 350 : 150;
        const std::int32_t s = strecke(100, y, 300, y);
        // The frame covers x = 250..350 and 50 px above and below the line, so the end at x = 300
        // is inside and the one at x = 100 is not.
        schritt2(100, rueckwaerts ? QPoint(350, y + 50) : QPoint(250, y - 50));
        loslassen(rueckwaerts ? QPoint(250, y - 50) : QPoint(350, y + 50));
        // The stretch depends on the partial mark; without it the drag below would prove nothing
        // about the frame.
        ASSERT_EQ(teilmarkierunglesen(s), 1);
        schritt2(119, {300, y});
        // From (300, y) to (320, y + 10) is a shift of (20, 10), applied to the caught end alone:
        // 300 becomes 320 while 100 stays.
        ziehenbis({320, y + 10});
        erwarten(s, {100.0, double(y), 320.0, y + 10.0});
        // Removes the marks so that the first line does not take part in the second pass.
        auswahlaufheben();
    }
}

// ---- Tools 110-118 ------------------------------------------------------------------------

struct Skalierfall {
    // One handle of the frame: the tool code, the point of release and the line's end points
    // afterwards, in view pixels.
    std::uint16_t code;
    QPoint bis;
    Strecke danach;
};

class Skalierfaelle : public Pfeilschritt2, public ::testing::WithParamInterface<Skalierfall> {};

// Scales through one frame handle and checks the line, the single undo step and the way back. The
// drawn line is the diagonal of its box, so its end points show both edges on each axis.
TEST_P(Skalierfaelle, DerGriffSkaliertUmDieGegenseite) {
    const Skalierfall& f = GetParam();
    // The box of the line: 100..200 by 100..150.
    const std::int32_t s = strecke(100, 100, 200, 150);
    waehlen({s});
    const std::int8_t vorher = aktundostufe;
    // The press point is deliberately far from the handle. A release at x = 50 puts the left edge
    // at 50, so the release position counts and not the distance from the press.
    schritt2(f.code, {0, 0});
    ziehenbis(f.bis);
    schritt1erwartet(100);
    erwarten(s, f.danach);
    EXPECT_EQ(aktundostufe, vorher + 1);
    // This button undoes; ToolButton22 redoes.
    fenster->ToolButton21Click();
    erwarten(lebendelinie(), {100, 100, 200, 150});
}

// Corner tools keep the proportions. For 110 with release at x = 50 the width grows from 100 to
// 150, a factor of 1.5, so the height goes from 50 to 75 and the bottom from 150 to 175 with the
// top right fixed. Tools 115 to 118 change one axis only: 115 released at y = 75 moves the top
// edge and leaves x alone.
INSTANTIATE_TEST_SUITE_P(
    Schritt2, Skalierfaelle,
    ::testing::Values(Skalierfall{110, {50, 0}, {50, 100, 200, 175}},    // anchor top right
                      Skalierfall{111, {50, 0}, {50, 75, 200, 150}},     // anchor bottom right
                      Skalierfall{112, {250, 0}, {100, 100, 250, 175}},  // anchor top left
                      Skalierfall{114, {250, 0}, {100, 75, 250, 150}},   // anchor bottom left
                      Skalierfall{115, {0, 75}, {100, 75, 200, 150}},
                      Skalierfall{116, {0, 175}, {100, 100, 200, 175}},
                      Skalierfall{117, {50, 0}, {50, 100, 200, 150}},
                      Skalierfall{118, {250, 0}, {100, 100, 250, 150}},
                      // Past the right edge: the factor -1 turns the line by half a turn,
                      // its new left edge on the old right one, its new bottom on the old
                      // top.
                      Skalierfall{110, {300, 0}, {300, 100, 200, 50}}),
    [](const auto& info) {
        // The index is needed because code 110 occurs twice and test names must be unique.
        return std::to_string(info.param.code) + "_" + std::to_string(info.index);
    });

TEST_F(Pfeilschritt2, EinGriffOhneBewegungBrichtAbUndAendertNichts) {
    const std::int32_t s = strecke(100, 100, 200, 150);
    waehlen({s});
    for (std::uint16_t code : {110, 118, 119}) {
        schritt2(code, {200, 150});
        // A point 50 px away is left in punkt2 on purpose. As gezogen is still 0 and the release
        // comes at the press point, the leftover must not be taken for a drag.
        punkt2x = 250;
        punkt2y = 150;
        loslassen({200, 150});
        erwarten(s, {100, 100, 200, 150});
        EXPECT_EQ(aktundostufe, 1) << code;
    }
}

// ---- Tool 119 -------------------------------------------------------------------------------

TEST_F(Pfeilschritt2, BlattziehenVerschiebtAllesAuchHilfslinienUndUndokopien) {
    const std::int32_t s = strecke(100, 100, 200, 100);
    aktlinientyp = 55;
    strecke(50, 300, 400, 300);
    aktlinientyp = 1;
    // Locks guide lines, here those of line type 55, against ordinary moves; the sheet drag has to
    // take them along regardless.
    hilfslinienverschiebbar = 0;
    // One edit before the sheet drag: its undo copy keeps the old place.
    markierungsetzen(s, 1);
    // Opens the step before the move, so the copy it keeps shows the line at 100..200 while the
    // live line goes on to 150..250.
    undosichern();
    auswahlverschieben(50 * zoomfaktor, 0);
    auswahlaufheben();
    const std::int8_t stufe = aktundostufe;
    ansichtsnamen[3] = QStringLiteral("Grundriss");
    ansichten[3].ursprungx = 1000;
    ansichten[3].ursprungy = 2000;
    ansichten[4].ursprungx = 7;  // unnamed: not in use
    // The user origin and the named view are places on the sheet as well, so they must shift with
    // its contents or they would point elsewhere afterwards.
    benutzerursprungx = 500.0;
    benutzerursprungy = 600.0;
    const std::int32_t blattx = blattlinks, blatty = blattoben;
    const double z = zoomfaktor;

    // Turns the next drag with tool 119 from a move of the selection into a move of the sheet; the
    // release has to switch it off again.
    blattverschieben = 1;
    schritt2(119, {300, 300});
    // Dragging the sheet 10 px to the right moves the contents 10 px to the left, and the sheet's
    // own corner keeps its values.
    ziehenbis({310, 300});

    schritt1erwartet(100);
    EXPECT_EQ(blattverschieben, 0);
    EXPECT_EQ(blattlinks, blattx);
    EXPECT_EQ(blattoben, blatty);
    // The slot of the moved line after the snapshot: the alive line of
    // kind 1 with line type 1.
    std::int32_t jetzt = 0;
    // The edit may have put the line into a new slot, so it is looked up by its line type: 1 for
    // the drawn line, 55 for the guide line.
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (lebt(i) && liniensatz(i) && liniensatz(i)->linientyp == 1) jetzt = i;
    ASSERT_NE(jetzt, 0);
    // Drawn at 100, moved by 50, then shifted back by 10 with the sheet: 140. The guide line never
    // had the first move and goes from 50 to 40.
    erwarten(jetzt, {140, 100, 240, 100});
    std::int32_t hilfe = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (lebt(i) && liniensatz(i) && liniensatz(i)->linientyp == 55) hilfe = i;
    ASSERT_NE(hilfe, 0);
    erwarten(hilfe, {40, 300, 390, 300});
    // View origins are whole numbers, so the shift is rounded; the user origin below is a double
    // and takes it exactly. The y values stay because the drag was level.
    EXPECT_EQ(ansichten[3].ursprungx, 1000 + platform::round32(-10 * z));
    EXPECT_EQ(ansichten[3].ursprungy, 2000);
    EXPECT_EQ(ansichten[4].ursprungx, 7);
    EXPECT_NEAR(benutzerursprungx, 500.0 - 10 * z, 1e-9);
    EXPECT_NEAR(benutzerursprungy, 600.0, 1e-9);
    EXPECT_EQ(aktundostufe, stufe) << "the sheet drag is no undo step";

    // Undoing the edit before it brings the line back to its old place on
    // the sheet, not to the place before the sheet moved.
    fenster->ToolButton21Click();
    std::int32_t zurueck = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (lebt(i) && liniensatz(i) && liniensatz(i)->linientyp == 1) zurueck = i;
    ASSERT_NE(zurueck, 0);
    // The undo copy was shifted with the sheet, too: 100 - 10 = 90. Had it been left out, the line
    // would come back at 100 and no longer fit the rest of the drawing.
    erwarten(zurueck, {90, 100, 190, 100});
    fenster->ToolButton22Click();
    // Redo may again change the slot, so the line is searched once more before its place after
    // both moves is checked.
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (lebt(i) && liniensatz(i) && liniensatz(i)->linientyp == 1) zurueck = i;
    erwarten(zurueck, {140, 100, 240, 100});
}

struct Kopierfall {
    // Used unchanged as the test name, so it must be made of letters, digits and underscores only.
    const char* name;
    bool ebenenrahmen;
};

class Kopierfaelle : public Pfeilschritt2, public ::testing::WithParamInterface<Kopierfall> {};

// A drag with ctrl held leaves the originals where they were and moves their copies, as one undo
// step.
TEST_P(Kopierfaelle, StrgZiehenLaesstEineKopieZurueck) {
    const std::int32_t a = strecke(100, 100, 200, 100);
    const std::int32_t b = strecke(100, 200, 200, 250);
    waehlen({a, b});
    // The frame standing for the current layer moves all of it; the copy
    // must move alone all the same.
    pfeilteilbereich = GetParam().ebenenrahmen ? 1 : 0;
    const std::int8_t stufe = aktundostufe;
    // Must still be set when the release arrives, and is cleared right after it so that the undo
    // below runs without ctrl.
    strgtaste = 1;
    schritt2(119, {150, 100});
    ziehenbis({170, 130});
    strgtaste = 0;
    schritt1erwartet(100);
    EXPECT_EQ(lebende(), 4);
    EXPECT_EQ(aktundostufe, stufe + 1);
    erwarten(a, {100, 100, 200, 100});
    erwarten(b, {100, 200, 200, 250});
    // The copies are appended in the order of their originals, so a and b, slots 1 and 2, reappear
    // in 3 and 4, shifted by (20, 30).
    erwarten(3, {120, 130, 220, 130});
    erwarten(4, {120, 230, 220, 280});
    // The selection passes from the originals to the copies, so a further drag would move the
    // copies.
    EXPECT_EQ(markierunglesen(a), 0);
    EXPECT_EQ(markierunglesen(3), 1);
    fenster->ToolButton21Click();
    EXPECT_EQ(lebende(), 2);
    erwarten(a, {100, 100, 200, 100});
}

INSTANTIATE_TEST_SUITE_P(Schritt2, Kopierfaelle,
                         ::testing::Values(Kopierfall{"auswahl", false},
                                           Kopierfall{"ebenenrahmen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The unselected second line is there to show that the drag by (10, -5) leaves it alone and that
// undo does not double it.
TEST_F(Pfeilschritt2, ZiehenVerschiebtDieAuswahlAlsEinenSchritt) {
    const std::int32_t a = strecke(100, 100, 200, 100);
    const std::int32_t b = strecke(300, 300, 400, 300);
    waehlen({a});
    const std::int8_t stufe = aktundostufe;
    schritt2(119, {150, 100});
    ziehenbis({160, 95});
    schritt1erwartet(100);
    EXPECT_EQ(aktundostufe, stufe + 1);
    std::int32_t neu = 0;
    // Looks for the moved line by its mark, since the edit may have put it into another slot.
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (lebt(i) && markierunglesen(i)) neu = i;
    ASSERT_NE(neu, 0);
    erwarten(neu, {110, 95, 210, 95});
    (void)b;
    fenster->ToolButton21Click();
    EXPECT_EQ(lebende(), 2);
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (!lebt(i) || !liniensatz(i)) continue;
        const Strecke p = pixel(i);
        // After undo the lines must lie at y = 100 or 300; a moved line that survived would lie at
        // 95 and be caught here.
        EXPECT_TRUE(std::abs(p.y1 - 100) < 1e-6 || std::abs(p.y1 - 300) < 1e-6) << p.y1;
    }
}

// While the coordinate panel is open, the release does not carry out the move. The tool stays in
// step 2, the object stays in place, no undo step is taken, and only the reference point is set.
TEST_F(Pfeilschritt2, MitKoordinatenfeldMerktDieFreigabeNurDenPunkt) {
    const std::int32_t a = strecke(100, 100, 200, 100);
    waehlen({a});
    fenster->Koordinateneingabe->show();
    schritt2(119, {150, 100});
    ziehenbis({180, 120});
    EXPECT_EQ(aktwerkzeug, 119);
    EXPECT_EQ(klickschritt2, 1);
    EXPECT_EQ(paneleingabe[2], 1);
    // World pixels again: the origin divided by the zoom factor is added to the view position, the
    // same measure the handles use.
    EXPECT_NEAR(referenzpunktx, 180 + ursprungx / zoomfaktor, 1e-9);
    EXPECT_NEAR(referenzpunkty, 120 + ursprungy / zoomfaktor, 1e-9);
    erwarten(a, {100, 100, 200, 100});
    EXPECT_EQ(aktundostufe, 1);
    // The panel's visibility decides how a release is handled, so it is hidden again before the
    // next test.
    fenster->Koordinateneingabe->hide();
}

// Moving an object that shows handles must shift its handles by the same (10, 5); otherwise they
// would stay behind at the old place and a handle edit would write back old points.
TEST_F(Pfeilschritt2, ZiehenDesMarkiertenObjektsNimmtSeineGriffeMit) {
    const std::int32_t a = strecke(100, 100, 200, 150);
    markieren(a, {{weltx(100) / zoomfaktor, welty(100) / zoomfaktor},
                  {weltx(200) / zoomfaktor, welty(150) / zoomfaktor}});
    schritt2(119, {150, 125});
    ziehenbis({160, 130});
    schritt1erwartet(100);
    EXPECT_EQ(griffeangezeigt, 1);
    // Reads the slot from gewaehltesobjekt1, which follows the object if the edit gave it a new
    // one.
    erwarten(gewaehltesobjekt1, {110, 105, 210, 155});
    EXPECT_NEAR(punktpuffer[5][0], weltx(110) / zoomfaktor, 1e-6);
    EXPECT_NEAR(punktpuffer[6][1], welty(155) / zoomfaktor, 1e-6);
    EXPECT_EQ(aktundostufe, 2);
    // The class's own TearDown does not reset the handles, so the test does it.
    griffeangezeigt = 0;
    griffanzahl = 0;
}

// With only the dimension's text caught, the drag moves the text point and its frame, not the
// dimension itself.
TEST_F(Pfeilschritt2, DerGegriffeneMasstextFolgtDemZiehen) {
    const std::int32_t m = vermassunganfuegen(2, 0, 100, 300, 300, 300, 100, 250, 300, 250, 0, 0);
    ASSERT_NE(m, 0);
    undoneuesobjekt(m);
    // The text's frame as the pick leaves it, the first corner the text
    // point.
    const double ecken[][2] = {{180, 240}, {220, 240}, {220, 230}, {180, 230}, {180, 240}};
    for (int k = 0; k < 5; ++k) {
        // The frame's corners count from 1, and the fifth repeats the first to close it.
        masstextrahmenx[k + 1] = weltx(ecken[k][0]);
        masstextrahmeny[k + 1] = welty(ecken[k][1]);
    }
    gewaehltesobjekt1 = m;
    auswahlvorhanden = 1;
    // Both flags together stand for a selection made of a frame alone, with no object marked.
    pfeilteilbereich = nurrahmenauswahl = 1;
    schritt2(119, {200, 235});
    ziehenbis({230, 215});
    schritt1erwartet(100);
    const std::int32_t jetzt = gewaehltesobjekt1;
    ASSERT_TRUE(lebt(jetzt));
    const tmessdaten& d = *vermassungssatz(jetzt);
    // The shift is (30, -20): the text point goes from (180, 240) to (210, 220), and the frame's
    // third corner from x = 220 to 250. The selection box follows, with 210 as its left edge and
    // 220 as its largest y.
    EXPECT_NEAR(d.x5, weltx(210), 1e-6);
    EXPECT_NEAR(d.y5, welty(220), 1e-6);
    EXPECT_NEAR(masstextrahmenx[3], weltx(250), 1e-6);
    EXPECT_NEAR(auswahlxmin, weltx(210), 1e-6);
    EXPECT_NEAR(auswahlymax, welty(220), 1e-6);
    // A mark here would mean that the next drag takes the whole dimension and not just its text.
    EXPECT_EQ(markierunglesen(jetzt), 0);
    EXPECT_EQ(aktundostufe, 2);
}

// ---- Tool 606 -------------------------------------------------------------------------------

struct Punktfall {
    // One kind of point object: its points in view pixels, and how many of them at the end have no
    // handle.
    const char* name;
    TObjektart art;
    std::vector<std::pair<double, double>> punkte;
    int ohnegriff;  // stored points the marking gives no handle
};

class Punktfaelle : public Pfeilschritt2, public ::testing::WithParamInterface<Punktfall> {};

// Writes a changed handle back into polygons, a spline and a gradient. The number of points must
// stay the same for each kind, although the closed polygon has one handle fewer than points.
TEST_P(Punktfaelle, DerGezogeneGriffWirdMitGenauSeinenPunktenZurueckgeschrieben) {
    const Punktfall& f = GetParam();
    const std::int32_t s = vieleck(f.art, f.punkte);
    markieren(s, griffevon(s, f.ohnegriff));
    // The preview moved handle 2 by (10, 5).
    aktgriff = 2;
    punktpuffer[5][1] += 10;
    punktpuffer[6][1] += 5;
    const std::int8_t stufe = aktundostufe;
    schritt2(606, {0, 0});
    // Press and release are both at (0, 0); the new position comes from the handle buffer, and the
    // mouse position must not matter.
    ziehenbis({0, 0});
    schritt1erwartet(100);
    EXPECT_EQ(aktundostufe, stufe + 1);
    std::vector<std::pair<double, double>> erwartet = f.punkte;
    erwartet[1].first += 10;
    erwartet[1].second += 5;
    const std::int32_t jetzt = gewaehltesobjekt1;
    ASSERT_TRUE(lebt(jetzt));
    const auto p = punktevon(jetzt);
    ASSERT_EQ(p.size(), erwartet.size()) << f.name;
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].first, erwartet[i].first, 1e-6) << f.name << " " << i;
        EXPECT_NEAR(p[i].second, erwartet[i].second, 1e-6) << f.name << " " << i;
    }
    fenster->ToolButton21Click();
    EXPECT_EQ(lebende(), 1);
    // Undo must restore the stored points exactly as drawn, so the closing point or the focus has
    // to be back as well.
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (lebt(i)) gleich(punktevon(i), f.punkte);
}

INSTANTIATE_TEST_SUITE_P(
    Schritt2, Punktfaelle,
    ::testing::Values(
        Punktfall{"geschlossen",
                  oaPolygon,
                  {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}},
                  1},
        Punktfall{"offen", oaPolygon, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, 0},
        Punktfall{
            "spline", oaSpline, {{100, 100}, {200, 100}, {200, 200}, {100, 250}, {50, 50}}, 0},
        // The gradient's last point is its focus.
        Punktfall{
            "verlauf", oaVerlauf, {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {150, 150}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The same write-back for objects with a fixed number of points, which keep their coordinates in
// named fields and not in a list.
TEST_F(Pfeilschritt2, EineLinieUndEineBezierkurveNehmenIhreGriffeZurueck) {
    const std::int32_t l = strecke(100, 100, 200, 150);
    // The second handle already stands 30 px right of and 20 px below the stored end, as a preview
    // would leave it.
    markieren(l, {{weltx(100) / zoomfaktor, welty(100) / zoomfaktor},
                  {weltx(230) / zoomfaktor, welty(170) / zoomfaktor}});
    schritt2(606, {0, 0});
    ziehenbis({0, 0});
    erwarten(gewaehltesobjekt1, {100, 100, 230, 170});
    auswahlaufheben();

    bezieranfuegen(0, 100, 100, 150, 50, 250, 50, 300, 100);
    undoneuesobjekt(objektanzahl);
    const std::int32_t b = objektanzahl;
    // A copy, not a reference: the edit may change or replace the record, and the old values are
    // needed for the comparison.
    const Tbezierdaten d = *beziersatz(b);
    markieren(b, {{d.x1 / zoomfaktor, d.y1 / zoomfaktor},
                  {d.x2 / zoomfaktor + 7, d.y2 / zoomfaktor},
                  {d.x3 / zoomfaktor, d.y3 / zoomfaktor},
                  {d.x4 / zoomfaktor, d.y4 / zoomfaktor}});
    schritt2(606, {0, 0});
    ziehenbis({0, 0});
    const Tbezierdaten& n = *beziersatz(gewaehltesobjekt1);
    EXPECT_NEAR(n.x1, d.x1, 1e-6);
    // The handle was moved by 7 in world pixels, which makes 7 times the zoom factor in stored
    // units; the other three points must keep their values.
    EXPECT_NEAR(n.x2, d.x2 + 7 * zoomfaktor, 1e-6);
    EXPECT_NEAR(n.x3, d.x3, 1e-6);
    EXPECT_NEAR(n.x4, d.x4, 1e-6);
    EXPECT_NEAR(n.y2, d.y2, 1e-6);
}

// A polygon before and after its second corner is deleted; ohnegriff is 1 for the closed ones,
// whose last point repeats the first.
struct Loeschfall {
    const char* name;
    std::vector<std::pair<double, double>> punkte;
    int ohnegriff;
    std::vector<std::pair<double, double>> danach;
};

class Loeschfaelle : public Pfeilschritt2, public ::testing::WithParamInterface<Loeschfall> {};

// The delete command given in the middle of a handle edit takes the dragged corner and not the
// object. The tool stays in step 2, and the shortened polygon is checked after the release that
// follows.
TEST_P(Loeschfaelle, LoeschenNimmtDenGezogenenEckpunkt) {
    const Loeschfall& f = GetParam();
    const std::int32_t s = vieleck(oaPolygon, f.punkte);
    markieren(s, griffevon(s, f.ohnegriff));
    aktgriff = 2;
    schritt2(606, {0, 0});
    // The same command would normally act on the selection, and the object is marked here; step 2
    // of tool 606 is what turns it towards the corner.
    fenster->MarkiertenBereich1Click();
    EXPECT_EQ(aktwerkzeug, 606);
    EXPECT_EQ(klickschritt1, 0);
    EXPECT_EQ(klickschritt2, 1);
    EXPECT_TRUE(lebt(s)) << "the object stays";
    ziehenbis({0, 0});
    gleich(punktevon(gewaehltesobjekt1), f.danach);
    EXPECT_EQ(lebende(), 1);
}

// The closed square goes from five stored points to four and stays closed, since its first point
// is still repeated at the end. The open one goes from four to three.
INSTANTIATE_TEST_SUITE_P(
    Schritt2, Loeschfaelle,
    ::testing::Values(Loeschfall{"viereck",
                                 {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}},
                                 1,
                                 {{100, 100}, {200, 200}, {100, 200}, {100, 100}}},
                      Loeschfall{"offen",
                                 {{100, 100}, {200, 100}, {200, 200}, {100, 200}},
                                 0,
                                 {{100, 100}, {200, 200}, {100, 200}}},
                      // A triangle keeps its three corners.
                      Loeschfall{"dreieck",
                                 {{100, 100}, {200, 100}, {200, 200}, {100, 100}},
                                 1,
                                 {{100, 100}, {200, 100}, {200, 200}, {100, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Tool 107 -------------------------------------------------------------------------------

TEST_F(Pfeilschritt2, StrgZoomfensterVerkleinertUeberDieAnsicht) {
    // The window's size is taken from the real surface, so the expected factors hold for whatever
    // size the surface has.
    const int b = flaeche->width(), h = flaeche->height();
    const double alt = zoomfaktor;
    const std::int32_t ox = ursprungx, oy = ursprungy;
    referenzpunktx = 300.0;
    referenzpunkty = 200.0;
    griffeangezeigt = 1;
    griffanzahl = 1;
    punktpuffer[5][0] = 40.0;
    punktpuffer[6][0] = 50.0;
    strgtaste = 1;
    // A window of half the surface: the view shrinks into it.
    schritt2(107, {10, 10});
    loslassen({10 + b / 2, 10 + h / 4});
    strgtaste = 0;
    schritt1erwartet(107);
    const double fx = (b / 2) / double(b), fy = (h / 4) / double(h);
    // The zoom factor is world units per pixel, so a larger value shows more. The window takes
    // about 0.5 of the width and 0.25 of the height; the larger share decides, and dividing by 0.5
    // doubles the factor. The integer halves are repeated here so that odd sizes give the same
    // result.
    const double neu = alt / std::max(fx, fy);
    ASSERT_NEAR(zoomfaktor, neu, 1e-9);
    EXPECT_EQ(ursprungx, ox);
    EXPECT_EQ(ursprungy, oy);
    // The reference point and the handles are kept in world pixels, so they must be rescaled by
    // old over new factor to stay at the same world position: with a doubled factor 300 becomes
    // 150.
    EXPECT_NEAR(referenzpunktx, 300.0 * alt / neu, 1e-9);
    EXPECT_NEAR(referenzpunkty, 200.0 * alt / neu, 1e-9);
    EXPECT_NEAR(punktpuffer[5][0], 40.0 * alt / neu, 1e-4);
    EXPECT_NEAR(punktpuffer[6][0], 50.0 * alt / neu, 1e-4);
    // The old factor has to be kept for a return to the previous view.
    EXPECT_DOUBLE_EQ(vorigerzoomfaktor, alt);

    // A window of 2 px would show far more than the world: the lower limit
    // holds.
    strgtaste = 1;
    schritt2(107, {10, 10});
    loslassen({12, 12});
    strgtaste = 0;
    EXPECT_LE(zoomfaktor, std::max(double(weltbreite) / b, double(welthoehe) / h) + 1e-9);
    // The stricter of the two checks: at this factor the world must still fill the surface in both
    // directions.
    EXPECT_TRUE(weltbreite / zoomfaktor >= b - 1e-6 && welthoehe / zoomfaktor >= h - 1e-6);
    griffeangezeigt = 0;
    griffanzahl = 0;
}

TEST_F(Pfeilschritt2, ZoomfensterZeigtDasFenster) {
    const double alt = zoomfaktor;
    const int b = flaeche->width();
    schritt2(107, {100, 100});
    loslassen({100 + b / 4, 150});
    schritt1erwartet(107);
    // A quarter of the width fills the surface, so the factor falls to a quarter. The tolerance is
    // relative because b / 4 drops the remainder.
    EXPECT_NEAR(zoomfaktor, alt / 4.0, alt * 1e-3);
}

// ---- Tools 139, 140, 142, 601, 602 ----------------------------------------------------------

TEST_F(Pfeilschritt2, PolygonauswahlHaengtJedenKlickAlsEckeAn) {
    schritt2(139, {100, 100});
    // The first corner is entered by hand, as the first click would leave it. Here the buffer
    // holds view pixels, unlike in vieleck, where it holds world coordinates.
    punktanzahl = 1;
    punktex[0] = 100;
    punktey[0] = 100;
    for (QPoint p : {QPoint(300, 100), QPoint(300, 300), QPoint(100, 300)}) {
        zweiterklick(p);
        // Each click must leave the tool waiting for another corner, with punkt1 moved on to the
        // corner just set as the start of the next edge.
        EXPECT_EQ(aktwerkzeug, 139);
        EXPECT_EQ(klickschritt1, 0);
        EXPECT_EQ(klickschritt2, 1);
        EXPECT_EQ(punkt1x, p.x());
        EXPECT_EQ(punkt1y, p.y());
    }
    // One corner from the start and three clicks; the first is not added a second time.
    ASSERT_EQ(punktanzahl, 4);
    EXPECT_EQ(punktex[3], 100);
    EXPECT_EQ(punktey[3], 300);
    EXPECT_EQ(punktex[1], 300);
}

TEST_F(Pfeilschritt2, EigenschaftenGehenAnJedesGeklickteObjektAlsEinSchritt) {
    // A line, a circle and an outlined polygon.
    strecke(100, 100, 200, 100);
    boganfuegen(0, 400, 200, 50, 50, 0, 0, 0);
    undoneuesobjekt(objektanzahl);
    vieleck(oaPolygon, {{500, 300}, {600, 300}, {600, 400}, {500, 400}, {500, 300}});
    schritt2(140, {0, 0});
    std::int8_t stufe = aktundostufe;
    // Each point lies on an outline: the middle of the line, the rightmost point of the circle
    // around (400, 200) with radius 50, and the middle of the polygon's top edge.
    for (QPoint p : {QPoint(150, 100), QPoint(450, 200), QPoint(550, 300)}) {
        zweiterklick(p);
        EXPECT_EQ(aktundostufe, ++stufe);
        EXPECT_EQ(aktwerkzeug, 140);
        EXPECT_EQ(klickschritt2, 1);
        EXPECT_EQ(auswahlvorhanden, 0);
        // The clicked object must not stay selected, or the next click would work on more than its
        // own target.
        for (std::int32_t i = 1; i <= objektanzahl; ++i) EXPECT_EQ(markierunglesen(i), 0);
    }
    // The transfer may replace an object but must not leave the old one alive beside it.
    EXPECT_EQ(lebende(), 3);
    // A click on nothing transfers nothing and takes no step.
    zweiterklick({500, 500});
    EXPECT_EQ(aktundostufe, stufe);
    EXPECT_EQ(aktwerkzeug, 140);
    EXPECT_EQ(klickschritt2, 1);
}

TEST_F(Pfeilschritt2, ParalleldrehenZurReferenzlinie) {
    const std::int32_t a = strecke(100, 100, 200, 100);
    // The reference falls by 100 in y over 100 in x, and the click at (150, 250) hits its
    // midpoint.
    const std::int32_t b = strecke(100, 300, 200, 200);
    waehlen({a});
    gewaehltesobjekt1 = a;
    const std::int8_t stufe = aktundostufe;
    schritt2(142, {150, 100});
    zweiterklick({150, 250});
    schritt1erwartet(142);
    EXPECT_EQ(aktundostufe, stufe + 1);
    std::int32_t gedreht = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (lebt(i) && markierunglesen(i)) gedreht = i;
    ASSERT_NE(gedreht, 0);
    const Strecke p = pixel(gedreht);
    // Parallel to b: equal and opposite steps in x and y.
    EXPECT_NEAR(std::abs(p.x2 - p.x1), std::abs(p.y2 - p.y1), 1e-6);
    EXPECT_NEAR(std::hypot(p.x2 - p.x1, p.y2 - p.y1), 100.0, 1e-6);
    // The product is negative only if x and y run in opposite directions, as on b. Without this
    // check, a turn to the mirrored diagonal would pass the one for equal steps.
    EXPECT_LT((p.x2 - p.x1) * (p.y2 - p.y1), 0.0);
    (void)b;

    // On nothing, or on the same line, nothing turns.
    const std::int8_t danach = aktundostufe;
    schritt2(142, {150, 100});
    // No line is near (600, 500), so the tool drops back to its first step without opening an undo
    // step.
    zweiterklick({600, 500});
    EXPECT_EQ(aktundostufe, danach);
    schritt1erwartet(142);
}

// The parameter is the tool code: 601 moves the object to its mirrored place, 602 keeps the
// original beside it.
class Spiegelfaelle : public Pfeilschritt2, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(Spiegelfaelle, ZweiklickspiegelnOhneUndMitKopie) {
    const std::uint16_t code = GetParam();
    const std::int32_t s = strecke(100, 100, 200, 150);
    waehlen({s});
    // The axis runs from (300, 50) to (300, 400), so x becomes 600 - x and y stays: 100 goes to
    // 500 and 200 to 400.
    schritt2(code, {300, 50});
    zweiterklick({300, 400});
    schritt1erwartet(100);
    EXPECT_EQ(aktundostufe, 2);
    std::vector<Strecke> linien;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (lebt(i)) linien.push_back(pixel(i));
    ASSERT_EQ(linien.size(), code == 601 ? 1u : 2u);
    // Lines are gathered by rising slot, so the mirrored one comes last and, with 602, the
    // original comes first.
    const Strecke& m = linien.back();
    EXPECT_NEAR(m.x1, 500, 1e-6);
    EXPECT_NEAR(m.y1, 100, 1e-6);
    EXPECT_NEAR(m.x2, 400, 1e-6);
    EXPECT_NEAR(m.y2, 150, 1e-6);
    if (code == 602) {
        EXPECT_NEAR(linien.front().x1, 100, 1e-6);
    }
    fenster->ToolButton21Click();
    // One undo must be enough for both tools, taking away the copy or bringing back the old place.
    EXPECT_EQ(lebende(), 1);
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (lebt(i)) erwarten(i, {100, 100, 200, 150});
}

INSTANTIATE_TEST_SUITE_P(Schritt2, Spiegelfaelle, ::testing::Values(601, 602));
