// The construction operations on lines: trim and extend, fillet and chamfer,
// their undo steps and where the new objects go in the drawing order.
#include <gtest/gtest.h>

#include <cmath>

#include "model/berechnungen.h"
#include "model/konstruktion.h"
#include "model/modell.h"
#include "model/systemtexte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"

namespace {

// All state of the drawing is global, so SetUp resets it for each test. A test then appends its
// lines, sets the two picks and the switches, runs one operation and reads the result back from
// the slots, which count from 1.
class Konstruktion : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        // The lambda reads the member at the time of the call, so a test may change the switches
        // at any point before it runs the operation.
        konstruktionsparameterlesen = [this] { return konstruktionsvorgaben; };
        // The drawing's objects belong to a first step, as after a tool.
        undoschrittbeginnen();
    }
    // The lambda holds the fixture's address, so it has to go before the fixture does.
    void TearDown() override { konstruktionsparameterlesen = nullptr; }

    // The panels' switches as the operations read them.
    Konstruktionsparameter konstruktionsvorgaben;

    // The new line is appended last, so objektanzahl is its slot. The slot stays valid only until
    // an operation inserts an object before it.
    static std::int32_t linie(double x1, double y1, double x2, double y2) {
        linieanfuegen(aktfarbe, x1, y1, x2, y2);
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }
    // The click points matter as much as the slots: they decide which part of each line is kept.
    static void picks(std::int32_t a, std::int32_t b, double k1x, double k1y, double k2x,
                      double k2y) {
        gewaehltesobjekt1 = a;
        gewaehltesobjekt2 = b;
        klickpunkt1x = k1x;
        klickpunkt1y = k1y;
        klickpunkt2x = k2x;
        klickpunkt2y = k2y;
    }
    // An object is live if its step lies between 1 and the current one. Step 0 and steps above
    // aktundostufe, which have been undone, do not count.
    static bool lebt(std::int32_t slot) {
        const int s = undostufelesen(slot);
        return s > 0 && s <= aktundostufe;
    }
    // The live lines and arcs in drawing order, as kinds.
    static std::vector<int> lebendearten() {
        std::vector<int> a;
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i)) a.push_back(objektarten[i]);
        return a;
    }
    // Finds the n-th live object, counted from 1, because operations may leave dead slots between
    // the live ones. With fewer than n live objects it returns 0, which is no slot.
    static std::int32_t lebendesslot(int n) {
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i) && --n == 0) return i;
        return 0;
    }
    // The slot must hold a line, as the record is used without a check. The ends are compared in
    // order, so the same line running the other way fails.
    static void erwarte(std::int32_t slot, double x1, double y1, double x2, double y2) {
        const TLiniendaten& d = *liniensatz(slot);
        // Directions are single precision.
        EXPECT_NEAR(d.x1, x1, 1e-6);
        EXPECT_NEAR(d.y1, y1, 1e-6);
        EXPECT_NEAR(d.x2, x2, 1e-6);
        EXPECT_NEAR(d.y2, y2, 1e-6);
    }

    // Answers queued here serve the message boxes an operation opens, and asked() lists those
    // boxes afterwards.
    platform::MessageQueue boxen;
};

// The first line always runs from (0, 0) to (10, 0). The cutting line is vertical at schnittx, and
// klickx is where the first line is clicked.
struct Trimmfall {
    double schnittx, klickx;
    double x1, x2;  // the first line afterwards
};

class Trimmen : public Konstruktion, public ::testing::WithParamInterface<Trimmfall> {};

TEST_P(Trimmen, KeepsTheClickedSideOrExtends) {
    const Trimmfall f = GetParam();
    linie(0, 0, 10, 0);
    linie(f.schnittx, -5, f.schnittx, 5);
    picks(1, 2, f.klickx, 0, f.schnittx, 3);
    linientrimmen();
    // The snapshot keeps the live lines first; the old states follow.
    const std::int32_t erste = lebendesslot(1);
    // With the crossing at 5, a click at 2 keeps 0 to 5 and a click at 8 keeps 5 to 10. With the
    // crossing at 15, beyond the end, the line grows to 0 to 15.
    erwarte(erste, f.x1, 0, f.x2, 0);
    erwarte(lebendesslot(2), f.schnittx, -5, f.schnittx, 5);
    // SetUp opened step 1 and the trim opens step 2, so a single undo brings the untrimmed line
    // back.
    EXPECT_EQ(aktundostufe, 2);
    undoausfuehren();
    erwarte(lebendesslot(1), 0, 0, 10, 0);
}

INSTANTIATE_TEST_SUITE_P(Konstruktion, Trimmen,
                         ::testing::Values(Trimmfall{5, 2, 0, 5}, Trimmfall{5, 8, 5, 10},
                                           Trimmfall{15, 2, 0, 15},
                                           // On an end point or on the crossing: outside.
                                           Trimmfall{5, 0, 5, 10}, Trimmfall{5, 5, 5, 10}));

TEST_F(Konstruktion, TrimmingBothTrimsTheSecondLineByItsClick) {
    konstruktionsvorgaben.beidetrimmen = 1;
    linie(0, 0, 10, 0);
    linie(5, -5, 5, 5);
    // The second click at y = -3 lies below the crossing at y = 0, so the lower half from -5 to 0
    // stays.
    picks(1, 2, 2, 0, 5, -3);
    linientrimmen();
    erwarte(lebendesslot(1), 0, 0, 5, 0);
    erwarte(lebendesslot(2), 5, -5, 5, 0);
}

TEST_F(Konstruktion, LinesCrossingAtTheOriginAreTrimmed) {
    linie(-10, 0, 10, 0);
    linie(0, -10, 0, 10);
    // The crossing is (0, 0), which must count as a real crossing and not as a failed search.
    picks(1, 2, -4, 0, 0, 4);
    linientrimmen();
    EXPECT_FALSE(boxen.anyAsked());
    erwarte(lebendesslot(1), -10, 0, 0, 0);
}

TEST_F(Konstruktion, ParallelLinesGiveTheMessageAndChangeNothing) {
    linie(0, 0, 10, 0);
    linie(0, 5, 10, 5);
    for (auto op : {linientrimmen, linienabrunden, linienbefasen}) {
        boxen.answer(platform::MsgResult::Ok);
        // The picks are set again for each operation, so none depends on what the one before left
        // in the globals.
        picks(1, 2, 2, 0, 2, 5);
        op();
    }
    // Stops the test here if a message is missing, since the next lines index the list.
    ASSERT_EQ(boxen.asked().size(), 3u);
    EXPECT_EQ(boxen.asked()[0].text, systemtext(60100));
    EXPECT_EQ(boxen.asked()[0].icon, platform::MsgIcon::Error);
    // No slot was added and no undo step opened, so a refused operation leaves nothing to undo.
    EXPECT_EQ(objektanzahl, 2);
    EXPECT_EQ(aktundostufe, 1);
    erwarte(1, 0, 0, 10, 0);
}

TEST_F(Konstruktion, FilletOfPerpendicularLinesTouchesTwoUnitsFromTheCorner) {
    konstruktionsvorgaben.abrundenmodus = 2;
    // At a right angle the arc touches at radius / tan(45°) = 2 from the corner, which puts its
    // centre at (2, 2).
    konstruktionsvorgaben.abrundungsradius = 2;
    linie(0, 0, 10, 0);
    linie(0, 0, 0, 10);
    picks(1, 2, 8, 0, 0, 8);
    linienabrunden();
    EXPECT_EQ(lebendearten(), (std::vector<int>{oaLinie, oaBogen, oaLinie}))
        << "the arc follows the first line";
    // The trimmed line now starts at its far end and runs towards the arc, so (0, 0)-(10, 0)
    // becomes (10, 0)-(2, 0).
    erwarte(lebendesslot(1), 10, 0, 2, 0);
    erwarte(lebendesslot(3), 0, 10, 0, 2);
    const tbogendaten& b = *bogensatz(lebendesslot(2));
    EXPECT_NEAR(b.mittex, 2, 1e-4);
    EXPECT_NEAR(b.mittey, 2, 1e-4);
    EXPECT_NEAR(b.radiusx, 2, 1e-4);
    // Its middle point lies 2 * sqrt(2) - 2 from the corner.
    const double mitte = std::hypot(2.0, 2.0) - b.radiusx;
    EXPECT_NEAR(mitte, 2 * std::sqrt(2.0) - 2, 1e-4);
    EXPECT_EQ(konstruktionspunktx, 0);
    EXPECT_EQ(konstruktionspunkty, 0);
    EXPECT_EQ(objektanzahl, objektende);
}

TEST_F(Konstruktion, FilletModeZeroAddsOnlyTheArcInItsOwnUndoStep) {
    konstruktionsvorgaben.abrundungsradius = 2;
    linie(0, 0, 10, 0);
    linie(0, 0, 0, 10);
    picks(1, 2, 8, 0, 0, 8);
    linienabrunden();
    ASSERT_EQ(objektanzahl, 3);
    EXPECT_EQ(objektarten[2], oaBogen);
    erwarte(1, 0, 0, 10, 0);
    // The arc was inserted behind the first line, which moved the second line from slot 2 to slot
    // 3. Slots noted before the call are no longer valid.
    erwarte(3, 0, 0, 0, 10);
    // Undo does not remove the arc's slot. It only makes its step lie ahead, so the second line
    // stays in slot 3.
    undoausfuehren();
    EXPECT_FALSE(lebt(2));
    EXPECT_TRUE(lebt(1));
    EXPECT_TRUE(lebt(3));
}

TEST_F(Konstruktion, ChamferOfLengthRootTwoCutsOneUnitFromTheCorner) {
    konstruktionsvorgaben.fasenmodus = 2;
    // With equal legs at a right angle, a chamfer of length sqrt(2) has legs of 1, so it runs from
    // (1, 0) to (0, 1).
    konstruktionsvorgaben.fasenlaenge = std::sqrt(2.0);
    linie(0, 0, 10, 0);
    linie(0, 0, 0, 10);
    picks(1, 2, 8, 0, 0, 8);
    linienbefasen();
    EXPECT_EQ(lebendearten(), (std::vector<int>{oaLinie, oaLinie, oaLinie}));
    erwarte(lebendesslot(1), 10, 0, 1, 0);
    const TLiniendaten& c = *liniensatz(lebendesslot(2));
    EXPECT_NEAR(c.x1, 1, 1e-6);
    EXPECT_NEAR(c.y1, 0, 1e-6);
    EXPECT_NEAR(c.x2, 0, 1e-6);
    EXPECT_NEAR(c.y2, 1, 1e-6);
    erwarte(lebendesslot(3), 0, 10, 0, 1);
}

TEST_F(Konstruktion, ACornerWithNoAngleChangesAndAppendsNothing) {
    // The first line ends at the crossing on its kept side, so both kept
    // ends point the same way: the construction would divide by zero.
    konstruktionsvorgaben.abrundenmodus = 2;
    konstruktionsvorgaben.fasenmodus = 2;
    konstruktionsvorgaben.abrundungsradius = 2;
    konstruktionsvorgaben.fasenlaenge = 2;
    linie(5, -5, 5, 0);
    linie(0, 0, 10, 0);
    for (auto op : {linienabrunden, linienbefasen}) {
        // The click at y = -8 lies outside the stretch from -5 to the crossing at 0, so the kept
        // end is (5, 0), the crossing itself.
        picks(1, 2, 5, -8, 8, 0);
        op();
    }
    EXPECT_EQ(objektanzahl, 2);
    EXPECT_EQ(aktundostufe, 1);
    erwarte(1, 5, -5, 5, 0);
    for (std::int32_t i = 1; i <= objektende; ++i) {
        if (const TLiniendaten* d = liniensatz(i)) {
            // A NaN or an infinity in either coordinate makes the sum not finite, so one check
            // covers both.
            EXPECT_TRUE(std::isfinite(d->x1 + d->y2));
        }
    }
}

TEST_F(Konstruktion, TheFilletTakesTheFirstLinesLookWhenAsked) {
    konstruktionsvorgaben.abrundungsradius = 2;
    konstruktionsvorgaben.eigenschaftenuebernehmen = true;
    aktfarbe = 255;
    aktlinientyp = 3;
    aktstift = 2;
    linie(0, 0, 10, 0);
    // The current look changes before the second line is drawn, so the arc can have 255, 3 and 2
    // only from the first line.
    aktfarbe = 0;
    aktlinientyp = 1;
    aktstift = 0;
    linie(0, 0, 0, 10);
    picks(1, 2, 8, 0, 0, 8);
    linienabrunden();
    const tbogendaten& b = *bogensatz(2);
    EXPECT_EQ(b.farbe, 255);
    EXPECT_EQ(b.linientyp, 3);
    EXPECT_EQ(b.stift, 2);
    // The borrowed look must not stay behind as the current one for the next object drawn.
    EXPECT_EQ(aktfarbe, 0);
    EXPECT_EQ(aktlinientyp, 1);
    EXPECT_EQ(aktstift, 0);
}

TEST_F(Konstruktion, AnArcThroughThreePointsNeedsASweep) {
    // The points lie on a circle of radius 10 about the origin. As y grows downwards, (0, -10) is
    // the top, so the arc sweeps from 0 through 90 to 180 degrees.
    bogendreipunkte(10, 0, 0, -10, -10, 0);
    ASSERT_EQ(objektanzahl, 1);
    const tbogendaten& b = *bogensatz(1);
    EXPECT_NEAR(b.mittex, 0, 1e-6);
    EXPECT_NEAR(b.mittey, 0, 1e-6);
    EXPECT_NEAR(b.radiusx, 10, 1e-6);
    EXPECT_NEAR(b.anfangswinkel, 0, 1e-3);
    EXPECT_NEAR(b.endwinkel, 180, 1e-3);
}

}  // namespace
