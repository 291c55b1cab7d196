// The neighbour search of the wall merge: end-point hits against lines that
// pass by, the distance limits that follow the wall thickness, and which
// slots never count.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "model/attribute.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/wandgeometrie.h"
#include "model/wandnachbarn.h"

namespace {

// 'W' wall line, 'L' plain line, 'A' wall outline line, 'U' undone wall
// line, 'D' deleted wall line.
struct Wand {
    char art;
    double x1, y1, x2, y2;
    std::uint8_t planteil = 1;
};

struct Wandfall {
    std::string name;
    double staerke;
    std::vector<Wand> waende;
    std::array<double, 6> punkte;  // P1, P2, P3 as x, y
    std::array<std::int32_t, 3> erwartet;
    std::array<std::int32_t, 6> ohne{};
};

// Failures name the case, not its bytes.
void PrintTo(const Wandfall& f, std::ostream* os) {
    *os << f.name;
}

constexpr double weit = 5000.0;  // a point no wall line comes near

class Wandnachbarn : public ::testing::TestWithParam<Wandfall> {
protected:
    void SetUp() override {
        modell_init();
        undoschrittbeginnen();
    }

    static void anlegen(const Wand& w) {
        if (w.art == 'L') {
            linieanfuegen(0, 0, 0, 0, 0);
        } else if (w.art == 'A') {
            linieanfuegen_typ12(0, 0, 0, 0, 0);
        } else {
            linieanfuegen_typ11(0, 0, 0, 0, 0);
        }
        const std::int32_t s = objektanzahl;
        undoneuesobjekt(s);
        if (w.art == 'U') undostufesetzen(s, static_cast<std::int8_t>(aktundostufe + 1));
        if (w.art == 'D') undostufesetzen(s, 0);
        linienkoordinatensetzen(s, w.x1, w.y1, w.x2, w.y2);
        planteilsetzen(s, w.planteil);
    }
};

TEST_P(Wandnachbarn, FindsTheWallLinePerPoint) {
    const Wandfall& f = GetParam();
    for (const Wand& w : f.waende) anlegen(w);
    mauerstaerke = f.staerke;
    const auto& p = f.punkte;
    const auto& o = f.ohne;
    std::array<std::int32_t, 3> r{-1, -1, -1};

    mauerliniensuchen(1, o[0], o[1], o[2], o[3], o[4], o[5], p[0], p[1], p[2], p[3], p[4], p[5],
                      r[0], r[1], r[2]);

    EXPECT_EQ(r, f.erwartet);
}

// The horizontal wall line of most cases.
const Wand quer{'W', 0, 0, 100, 0};

INSTANTIATE_TEST_SUITE_P(
    Faelle, Wandnachbarn,
    ::testing::Values(
        // 1.9 units off is beyond 5 / 3 but within 6 / 3.
        Wandfall{"Abstand19BeiStaerke5", 5, {quer}, {weit, weit, 50, 1.9, weit, weit}, {0, 0, 0}},
        Wandfall{"Abstand19BeiStaerke6", 6, {quer}, {weit, weit, 50, 1.9, weit, weit}, {0, 1, 0}},
        // The third of the thickness is inclusive; 2 units never pass.
        Wandfall{"DrittelGenau", 3, {quer}, {50, 1.0, 50, -1.0, 50, 1.25}, {1, 1, 0}},
        Wandfall{"ZweiEinheitenNie", 30, {quer}, {50, 2.0, 50, -1.99, 50, 3}, {0, 1, 0}},
        // An end point wins over a line through the point, in either order.
        Wandfall{"EndpunktNachDurchgehender",
                 6,
                 {{'W', -50, 10, 50, 10}, {'W', 0, 10, 0, 100}},
                 {0, 10, weit, weit, weit, weit},
                 {2, 0, 0}},
        Wandfall{"EndpunktVorDurchgehender",
                 6,
                 {{'W', 0, 100, 0, 10}, {'W', -50, 10, 50, 10}},
                 {0, 10, weit, weit, weit, weit},
                 {1, 0, 0}},
        // An end point within the tolerance (a tenth, strictly) ends the
        // search even when a later line passes nearer.
        Wandfall{"EndpunktToleranz",
                 10,
                 {{'W', 0.9, 0.9, 0.9, 90}, {'W', -50, 0.1, 50, 0.1}},
                 {0, 0, 50, 0, weit, weit},
                 {1, 2, 0}},
        // The foot may lie up to 1 unit beyond an end, in x and in y.
        Wandfall{"FussUeberEndeX", 6, {quer}, {100.9, 0.5, 101.1, 0.5, -0.9, 0.5}, {1, 0, 1}},
        Wandfall{"FussUeberEndeY",
                 6,
                 {{'W', 0, 0, 0, 100}},
                 {0.5, 100.9, 0.5, 101.1, 0.5, -0.9},
                 {1, 0, 1}},
        // The nearest passing line wins, the lower slot on a tie.
        Wandfall{"NaechsteGewinnt",
                 6,
                 {{'W', 0, 1.5, 100, 1.5}, {'W', 0, 0.5, 100, 0.5}, {'W', 0, -0.5, 100, -0.5}},
                 {50, 0, weit, weit, 50, 1.0},
                 {2, 0, 1}},
        // One slot may answer several points.
        Wandfall{"EinSlotFuerAlle", 6, {quer}, {0, 0, 50, 1, 100, 0}, {1, 1, 1}},
        // What never counts.
        Wandfall{
            "AndererPlanteil", 6, {{'W', 0, 0, 100, 0, 2}}, {0, 0, 50, 1, weit, weit}, {0, 0, 0}},
        Wandfall{"RueckgaengigUndGeloescht",
                 6,
                 {{'U', 0, 0, 100, 0}, {'D', 0, 0, 100, 0}},
                 {0, 0, 50, 1, weit, weit},
                 {0, 0, 0}},
        Wandfall{"AndereLinienarten",
                 6,
                 {{'L', 0, 0, 100, 0}, {'A', 0, 0, 100, 0}},
                 {0, 0, 50, 1, weit, weit},
                 {0, 0, 0}},
        Wandfall{"UebersprungeneSlots",
                 6,
                 {quer, quer, quer, quer, quer, quer, quer},
                 {0, 0, 50, 1, weit, weit},
                 {7, 7, 0},
                 {1, 2, 3, 4, 5, 6}}),
    [](const auto& info) { return info.param.name; });

TEST(WandnachbarnLeer, EmptyStoreLeavesTheResults) {
    modell_init();
    mauerstaerke = 6;
    std::int32_t r1 = 7, r2 = 8, r3 = 9;
    mauerliniensuchen(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, r1, r2, r3);
    EXPECT_EQ(r1, 7);
    EXPECT_EQ(r2, 8);
    EXPECT_EQ(r3, 9);
}

struct Gleichfall {
    double x1, y1, x2, y2;
    bool gleich;
};

TEST(Punktegleich, TenthOfTheThicknessStrictAndBounded) {
    modell_init();
    mauerstaerke = 10;  // tolerance 1
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Gleichfall& f : std::vector<Gleichfall>{
             {0, 0, 0, 0, true},
             {5, 5, 5.999, 4.001, true},
             {0, 0, 1, 0, false},  // exactly a tenth apart
             {0, 0, 0, -1, false},
             {200000, -200000, 199999.5, -200000, true},
             {200000.5, 0, 200000.5, 0, false},
             {0, -200000.5, 0, -200000.5, false},
             {nan, 0, 0, 0, false},
         }) {
        SCOPED_TRACE(::testing::Message() << f.x1 << "," << f.y1 << " " << f.x2 << "," << f.y2);
        EXPECT_EQ(punktegleich(f.x1, f.y1, f.x2, f.y2), f.gleich);
    }
    // A new drawing has no thickness yet: nothing is equal.
    modell_init();
    EXPECT_FALSE(punktegleich(3, 3, 3, 3));
}

}  // namespace
