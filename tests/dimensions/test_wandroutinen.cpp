// The wall merge's geometry: point and overlap tests at their tolerances,
// the end of one wall at a corner and at an acute corner, and the split of
// an outline line.
#include <gtest/gtest.h>

#include <cmath>

#include "test_wandhilfen.h"

using namespace wandplan;

namespace {

class Wandroutinen : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        wandverschmelzen_init();
        undoschrittbeginnen();
        mauerstaerke = aktmauerstaerke = 240.0;
        aktplanteil = 1;
        aktlinientyp = 1;
        wandundostufe = aktundostufe;
    }
};

TEST_F(Wandroutinen, PointTestsKeepTheirTolerancesAndTheCoordinateWindow) {
    EXPECT_FALSE(punktegleich(0, 0, 24, 0));  // a tenth of the thickness: strict
    EXPECT_TRUE(punktegleich(0, 0, 23.9, -23.9));
    EXPECT_TRUE(punktauflinie(100.0005, 0, 0, 0, 100, 0));
    EXPECT_FALSE(punktauflinie(100.002, 0, 0, 0, 100, 0));
    EXPECT_FALSE(punktauflinie(200001, 0, 0, 0, 300000, 0));
    EXPECT_FALSE(punktauflinie(NAN, 0, 0, 0, 100, 0));
}

struct Ueberlappfall {
    const char* name;
    Strecke a, b;
    bool erwartet;
};

TEST_F(Wandroutinen, OverlapNeedsBOnAsLineAndWithinIt) {
    const double w = 0.3 * M_PI / 180.0;
    const Ueberlappfall faelle[] = {
        {"equal", {0, 0, 1000, 0}, {0, 0, 1000, 0}, true},
        {"reversed inside", {0, 0, 1000, 0}, {800, 0, 200, 0}, true},
        {"0.3 degrees apart",
         {0, 0, 1000, 0},
         {0, 0, 1000 * std::cos(w), 1000 * std::sin(w)},
         false},
        {"b shorter than 0.001", {0, 0, 1000, 0}, {5, 0, 5.0005, 0}, false},
        {"b sticks out", {0, 0, 1000, 0}, {500, 0, 1000.002, 0}, false},
        {"parallel, 1 apart", {0, 0, 1000, 0}, {100, 1, 900, 1}, false},
        // Lines through (20, 20), where a fixed construction point fails.
        {"diagonal through (20, 20)", {0, 0, 100, 100}, {20, 20, 60, 60}, true},
        {"beside it through (20, 20)", {0, 0, 100, 100}, {30, 10, 70, 50}, false},
        {"vertical through (20, 20)", {20, 0, 20, 500}, {20, 100, 20, 300}, true},
        {"on y = 0", {-500, 0, 500, 0}, {-100, 0, 100, 0}, true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ueberlappung(f.a.x1, f.a.y1, f.a.x2, f.a.y2, f.b.x1, f.b.y1, f.b.x2, f.b.y2),
                  f.erwartet)
            << f.name;
}

// The lines wandende added, in slot order, with their line types.
std::vector<std::pair<Strecke, TLinientyp>> neuelinien(std::int32_t ab) {
    std::vector<std::pair<Strecke, TLinientyp>> r;
    for (std::int32_t s = ab + 1; s <= objektende; ++s) {
        Strecke l{};
        linienkoordinatenlesen(s, l.x1, l.y1, l.x2, l.y2);
        TLinientyp t = 0;
        linientyplesen(s, t);
        r.push_back({l, t});
        EXPECT_EQ(undostufelesen(s), aktundostufe);
    }
    return r;
}

TEST_F(Wandroutinen, RightAngledCornerMovesBothFacesToTheMitre) {
    // Face A y = -120, face B y = 120 of a wall ending at x = 4000, meeting
    // a wall going down: S1 = (4120, -120), S2 = (3880, 120).
    double pax = 4000, pay = -120, pbx = 4000, pby = 120;
    wandende(pax, pay, 4120, -120, 3880, 120, true, pbx, pby, 0, -120, 0, 120, true);
    EXPECT_EQ(pax, 4120);
    EXPECT_EQ(pbx, 3880);
    const auto l = neuelinien(0);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].second, ltRadierlinie);
    EXPECT_EQ(l[0].first.x1, 4120);
    EXPECT_EQ(l[0].first.x2, 3880);
}

TEST_F(Wandroutinen, MissingJunctionOrFarJunctionGivesCapOrEraser) {
    double pax = 4000, pay = -120, pbx = 4000, pby = 120;
    wandende(pax, pay, 0, 0, 0, 0, false, pbx, pby, 0, -120, 0, 120, true);
    // S1 beyond the other end of the face: an eraser across the end.
    wandende(pax, pay, -500, -120, -500, 120, true, pbx, pby, 0, -120, 0, 120, true);
    const auto l = neuelinien(0);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].second, 1);
    EXPECT_EQ(l[1].second, ltRadierlinie);
    EXPECT_EQ(pax, 4000);
    EXPECT_EQ(pbx, 4000);
}

// Junction points 1000 apart at thickness 240: the bevel point lies 480
// from the inner point towards the outer one, on whichever side keeps the
// longer face, and goes into the polygon point nearer to it.
TEST_F(Wandroutinen, AcuteCornerIsBevelledOnTheLongerFacesSide) {
    for (const bool avorn : {true, false}) {
        SetUp();
        for (int i = 0; i < 7; ++i) punktex[i] = punktey[i] = 0;
        punktex[2] = -5000;  // point 2 far off: point 5 takes the bevel
        const double s1x = 4000, s1y = 0, s2x = 4600, s2y = 800;  // 1000 apart
        double pax = 3000, pay = 0, pbx = 3000, pby = 800;
        // dA >= dB when face A's other end lies farther from S1.
        const double qax = avorn ? -2000 : 0, qbx = avorn ? 0 : -2000;
        wandende(pax, pay, s1x, s1y, s2x, s2y, true, pbx, pby, qax, 0, qbx, 800, true);
        const double ix = avorn ? s2x : s1x, iy = avorn ? s2y : s1y;
        const double ox = avorn ? s1x : s2x, oy = avorn ? s1y : s2y;
        const double px = ix + (ox - ix) * 0.48, py = iy + (oy - iy) * 0.48;
        EXPECT_NEAR(punktex[5], px, 1e-3) << avorn;
        EXPECT_NEAR(punktey[5], py, 1e-3) << avorn;
        EXPECT_EQ(polygonpunkt5gesetzt, 1);
        const auto l = neuelinien(0);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].second, ltRadierlinie);  // inner point to P
        EXPECT_EQ(l[1].second, 1);              // the bevel
        if (avorn) {
            EXPECT_EQ(pbx, s2x);
            EXPECT_NEAR(pay, 0, 1e-9);  // face A ends on its own line
            EXPECT_NEAR(l[1].first.x2, px, 1e-3);
        } else {
            EXPECT_EQ(pax, s1x);
            EXPECT_NEAR(pby, 800, 1e-9);
            EXPECT_NEAR(l[1].first.x1, px, 1e-3);
        }
    }
}

TEST_F(Wandroutinen, SegmentSplitCutsOutTheStretchAndKeepsTheRest) {
    struct Fall {
        Strecke s;
        std::vector<Strecke> erwartet;
    };
    const Fall faelle[] = {
        {{300, 0, 600, 0}, {{0, 0, 300, 0}, {600, 0, 1000, 0}}},
        {{600, 0, 300, 0}, {{0, 0, 300, 0}, {600, 0, 1000, 0}}},
        {{0, 0, 400, 0}, {{400, 0, 1000, 0}}},
        {{700, 0, 1000, 0}, {{0, 0, 700, 0}}},
        {{0, 0, 1000, 0}, {{0, 0, 1000, 0}}},
        {{1000, 0, 0, 0}, {{0, 0, 1000, 0}}},
    };
    for (const Fall& f : faelle) {
        SetUp();
        wand(5000, 5000, 9000, 5000);  // a line behind, which must move on
        aktfarbe = 9;
        wandlinieeinfuegen(0, 0, 1000, 0, 1);
        const std::int32_t slot = objektanzahl;
        // Moved to the front so that the wall's slots follow it.
        wandeinfuegepunkt = 0;
        undostufesetzen(slot, aktundostufe);
        const std::int32_t ende = objektende;
        aktfarbe = 2;
        wandsegmentloeschen(1 + 0 * slot, 0, 0, 0, 0);  // slot 1 is no line: no change
        wandsegmentloeschen(slot, f.s.x1, f.s.y1, f.s.x2, f.s.y2);
        EXPECT_EQ(objektende - ende, static_cast<int>(f.erwartet.size()) - 1);
        EXPECT_EQ(objektanzahl, objektende);
        for (std::size_t i = 0; i < f.erwartet.size(); ++i) {
            Strecke l{};
            linienkoordinatenlesen(slot + static_cast<std::int32_t>(i), l.x1, l.y1, l.x2, l.y2);
            EXPECT_TRUE(l.x1 == f.erwartet[i].x1 && l.x2 == f.erwartet[i].x2)
                << f.s.x1 << ">" << f.s.x2 << " piece " << i << ": " << l.x1 << ">" << l.x2;
            std::int32_t farbe = 0;
            farbelesen(slot + static_cast<std::int32_t>(i), farbe);
            EXPECT_EQ(farbe, 9);
        }
        EXPECT_EQ(aktfarbe, 2);
    }
}

}  // namespace
