// The wall merge on small plans: free ends, corners, T-junctions and
// crossings give closed outlines with nothing inside a wall; the mends for
// walls on the axes, walls without a polygon, interrupted merges and undo.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <stdexcept>

#include "model/auswahl.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "test_wandhilfen.h"

using namespace wandplan;

namespace {

class Wandverschmelzen : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        wandverschmelzen_init();
        undoschrittbeginnen();
        platform::setTickCount(1000);
    }
    void TearDown() override {
        platform::setTickCount(std::nullopt);
        wandverschmelzen_init();
    }
};

bool nah(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < 0.01 && std::fabs(y1 - y2) < 0.01;
}

// Outline ends that meet no other outline's end.
int offeneenden(const std::vector<Strecke>& u) {
    int offen = 0;
    for (std::size_t i = 0; i < u.size(); ++i)
        for (int e = 0; e < 2; ++e) {
            const double x = e ? u[i].x2 : u[i].x1, y = e ? u[i].y2 : u[i].y1;
            bool gefunden = false;
            for (std::size_t j = 0; j < u.size() && !gefunden; ++j)
                gefunden = j != i && (nah(x, y, u[j].x1, u[j].y1) || nah(x, y, u[j].x2, u[j].y2));
            offen += !gefunden;
        }
    return offen;
}

// Does any outline pass through the point (within 0.01)?
bool beruehrt(const std::vector<Strecke>& u, double x, double y) {
    for (const Strecke& s : u) {
        const double l = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        const double d1 = std::hypot(x - s.x1, y - s.y1), d2 = std::hypot(x - s.x2, y - s.y2);
        if (d1 + d2 < l + 0.01) return true;
    }
    return false;
}

int radierlinien() {
    int n = 0;
    for (std::int32_t s = 1; s <= objektende; ++s) {
        TLinientyp t = 0;
        if (objekttyplesen(s) == oaWand && (linientyplesen(s, t), t >= ltRadierlinie)) ++n;
    }
    return n;
}

TEST_F(Wandverschmelzen, FreeWallGetsCapsAndFacesBehindItsPolygon) {
    const std::int32_t g = wand(1000, 1000, 5000, 1000);
    const auto polygonvorher = speicherabbild();
    waendeverschmelzen(1);
    // Far cap, face A, face B, start cap, all inside the group.
    ASSERT_EQ(objektende, g + 9);
    for (std::int32_t s = g + 5; s <= g + 8; ++s) EXPECT_EQ(objekttyplesen(s), oaWand) << s;
    EXPECT_EQ(objekttyplesen(g + 9), oaGruppenende);
    const auto u = umrisse();
    EXPECT_EQ(offeneenden(u), 0);
    EXPECT_TRUE(nah(u[0].x1, u[0].y1, 5000, 880) && nah(u[0].x2, u[0].y2, 5000, 1120));
    EXPECT_TRUE(nah(u[3].x1, u[3].y1, 1000, 880) && nah(u[3].x2, u[3].y2, 1000, 1120));
    std::uint16_t n = 0;
    polygonpunktelesen(g + 4, n);
    EXPECT_EQ(n, 7);
    EXPECT_DOUBLE_EQ(punktex[2], 5000);
    EXPECT_DOUBLE_EQ(punktey[2], 1000);
}

// Two walls at a right angle, drawn as a chain, from both ends, and in
// either slot order: the faces meet at the mitre points.
TEST_F(Wandverschmelzen, CornerJoinsFacesAtTheMitrePoints) {
    const Strecke faelle[][2] = {
        {{0, 0, 4000, 0}, {4000, 0, 4000, 3000}},  // chain
        {{4000, 0, 0, 0}, {4000, 0, 4000, 3000}},  // both start at the corner
        {{0, 0, 4000, 0}, {4000, 3000, 4000, 0}},  // both end there
        {{4000, 0, 4000, 3000}, {0, 0, 4000, 0}},  // the chain's slots swapped
    };
    for (const auto& f : faelle) {
        SetUp();
        wand(f[0].x1, f[0].y1, f[0].x2, f[0].y2);
        wand(f[1].x1, f[1].y1, f[1].x2, f[1].y2);
        waendeverschmelzen(1);
        const auto u = umrisse();
        EXPECT_EQ(u.size(), 6u) << f[0].x1;  // two faces each, one cap at each free end
        EXPECT_EQ(offeneenden(u), 0) << f[0].x1;
        EXPECT_TRUE(beruehrt(u, 4120, -120)) << f[0].x1;
        EXPECT_TRUE(beruehrt(u, 3880, 120)) << f[0].x1;
        EXPECT_FALSE(beruehrt(u, 4000, 0)) << f[0].x1;  // nothing crosses the corner
        EXPECT_EQ(radierlinien(), 0);
    }
}

TEST_F(Wandverschmelzen, AbuttingWallOpensTheOtherWallsFace) {
    wand(0, 0, 6000, 0);
    wand(3000, 120, 3000, 3000);  // ends on the first wall's face B
    waendeverschmelzen(1);
    const auto u = umrisse();
    EXPECT_EQ(offeneenden(u), 0);
    EXPECT_FALSE(beruehrt(u, 3000, 120));
    EXPECT_TRUE(beruehrt(u, 2880, 120) && beruehrt(u, 3120, 120));
    EXPECT_TRUE(beruehrt(u, 2000, 120) && beruehrt(u, 4000, 120));
}

TEST_F(Wandverschmelzen, CrossingWallsLoseThePiecesInsideEachOther) {
    wand(0, 0, 6000, 0);
    wand(3000, -3000, 3000, 3000);
    waendeverschmelzen(1);
    const auto u = umrisse();
    EXPECT_EQ(u.size(), 12u);
    EXPECT_EQ(offeneenden(u), 0);
    for (const double y : {-120.0, 120.0}) EXPECT_FALSE(beruehrt(u, 3000, y));
    for (const double x : {-120.0, 120.0}) EXPECT_FALSE(beruehrt(u, 3000 + x, 0));
}

// A missing crossing and a real one at 0 were once the same thing: the same
// T-junction anywhere on the plane, on the axes too, merges alike.
TEST_F(Wandverschmelzen, WallsOnTheAxesMergeLikeOthers) {
    const auto plan = [](double dx, double dy) {
        wand(-3000 + dx, -120 + dy, 3000 + dx, -120 + dy);  // face B on y = dy
        wand(500 + dx, dy, 500 + dx, 3000 + dy);
        waendeverschmelzen(1);
        auto u = umrisse();
        for (Strecke& s : u) s = {s.x1 - dx, s.y1 - dy, s.x2 - dx, s.y2 - dy};
        return u;
    };
    const auto weit = plan(7000, 9000);
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {-380.0, 0.0}, {-500.0, 1000.0}}) {
        SetUp();
        const auto u = plan(dx, dy);
        ASSERT_EQ(u.size(), weit.size()) << dx << "," << dy;
        for (std::size_t i = 0; i < u.size(); ++i)
            EXPECT_TRUE(nah(u[i].x1, u[i].y1, weit[i].x1, weit[i].y1) &&
                        nah(u[i].x2, u[i].y2, weit[i].x2, weit[i].y2))
                << dx << "," << dy << " line " << i;
    }
}

TEST_F(Wandverschmelzen, WallWithoutPolygonGetsItsOutlineBehindTheAxis) {
    const std::int32_t g = wand(0, 0, 4000, 0, 240, 1, false);
    wand(4000, 0, 4000, 3000, 240, 1, false);
    waendeverschmelzen(1);
    for (std::int32_t s = g + 4; s <= g + 6; ++s) EXPECT_EQ(objekttyplesen(s), oaWand) << s;
    EXPECT_EQ(objekttyplesen(g + 7), oaGruppenende);
    EXPECT_EQ(offeneenden(umrisse()), 0);
}

TEST_F(Wandverschmelzen, GroupNamedLikeAWallButHoldingOtherLinesIsLeftAlone) {
    neuergruppenname = QStringLiteral("Mauerlinien");
    aktplanteil = 1;
    gruppenanfanganfuegen();
    anlegen(objektanzahl, 1);
    linieanfuegen(0, 0, 0, 100, 100);
    anlegen(objektanzahl, 1);
    gruppenendeanfuegen();
    anlegen(objektanzahl, 1);
    const auto vorher = speicherabbild();
    waendeverschmelzen(1);
    EXPECT_EQ(speicherabbild(), vorher);
}

TEST_F(Wandverschmelzen, OutlinesWithoutWallsGoAndStrayErasersOfAnyLayerToo) {
    aktplanteil = 1;
    linieanfuegen_typ12(0, 0, 0, 10, 10);
    anlegen(objektanzahl, 1);
    aktlinientyp = ltRadierlinie;
    linieanfuegen_typ12(0, 0, 0, 20, 20);
    anlegen(objektanzahl, 2);  // left by an interrupted merge of layer 2
    aktlinientyp = 1;
    linieanfuegen_typ12(0, 0, 0, 30, 30);
    anlegen(objektanzahl, 3);
    aktplanteil = 5;
    aktfarbe = 7;
    waendeverschmelzen(1);
    EXPECT_EQ(objektende, 1);  // only layer 3's outline stays
    EXPECT_EQ(aktplanteil, 5);
    EXPECT_EQ(aktfarbe, 7);
    EXPECT_EQ(wandberechnunglaeuft, 0);
}

TEST_F(Wandverschmelzen, FacesWithEraserLineTypeShowOnlyTheirPolygons) {
    wand(0, 0, 4000, 0, 240, 1, true, ltRadierlinie);
    waendeverschmelzen(1);
    EXPECT_TRUE(umrisse().empty());
}

TEST_F(Wandverschmelzen, SpentBudgetStopsTheCuttingPhases) {
    wand(0, 0, 6000, 0);
    wand(3000, -3000, 3000, 3000);
    wandzeitgrenze = -1;
    waendeverschmelzen(1);
    EXPECT_EQ(umrisse().size(), 8u);  // caps and faces, uncut
    EXPECT_EQ(radierlinien(), 0);
}

TEST_F(Wandverschmelzen, InterruptedMergeNamesItsStepAndLeavesNoEraser) {
    wand(0, 0, 6000, 0);
    wand(3000, 120, 3000, 3000);
    const std::int32_t g = wand(9000, 0, 9000, 3000);
    markierungsetzen(g + 1, 1);
    auswahlauswerten();
    aktfarbe = 3;
    wandschrittgesetzt = [](const QString& m) {
        if (m == QLatin1String("85")) throw std::runtime_error("Abbruch");
    };
    platform::MessageQueue boxen;
    boxen.answer(platform::MsgResult::Ok);
    waendeverschmelzen(1);
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text, QStringLiteral("Testwert: 85"));
    EXPECT_EQ(radierlinien(), 0);
    // The selected face moved with the lines inserted before it.
    std::vector<std::int32_t> gewaehlt;
    for (std::int32_t s = 1; s <= objektende; ++s)
        if (markierunglesen(s)) gewaehlt.push_back(s);
    ASSERT_EQ(gewaehlt.size(), 1u);
    EXPECT_EQ(objekttyplesen(gewaehlt[0]), oaWandlinie);
    EXPECT_EQ(objekttyplesen(gewaehlt[0] - 1), oaGruppenanfang);
    EXPECT_GT(gewaehlt[0], g + 1);
    EXPECT_EQ(aktfarbe, 3);
    EXPECT_EQ(wandberechnunglaeuft, 0);
}

// Undoing the second wall of an L and merging its layer again gives the
// first wall its free end back.
TEST_F(Wandverschmelzen, UndoOfAnLsSecondWallFreesTheFirstWallsEnd) {
    wand(0, 0, 4000, 0);
    waendeverschmelzen(1);
    const auto allein = umrisse();
    undoschrittbeginnen();
    wand(4000, 0, 4000, 3000);
    waendeverschmelzen(1);
    ASSERT_EQ(umrisse().size(), 6u);
    const std::int8_t stufe = aktundostufe;
    undoausfuehren();
    wandplanteilemarkieren(aktundostufe + 1, stufe);
    waendeberechnen();
    const auto u = umrisse();
    ASSERT_EQ(u.size(), allein.size());
    for (std::size_t i = 0; i < u.size(); ++i)
        EXPECT_TRUE(nah(u[i].x1, u[i].y1, allein[i].x1, allein[i].y1)) << i;
    redoausfuehren();
    wandplanteilemarkieren(stufe, stufe);
    waendeberechnen();
    EXPECT_EQ(umrisse().size(), 6u);
    EXPECT_TRUE(std::all_of(waendegeaendert.begin(), waendegeaendert.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
