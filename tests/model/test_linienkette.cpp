// Line chains: which lines a pick collects, in which order their points land
// in the buffers, where a chain stops, and the limit of the buffers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/konstruktion.h"
#include "model/linienkette.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

class Linienkette : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        undoschrittbeginnen();
    }

    // Slots of a small drawing, written as the records hold them (stored
    // units), so the test does not depend on the view.
    static std::int32_t linie(double x1, double y1, double x2, double y2) {
        linieanfuegen(0, 0, 0, 0, 0);
        undoneuesobjekt(objektanzahl);
        linienkoordinatensetzen(objektanzahl, x1, y1, x2, y2);
        return objektanzahl;
    }
    static std::int32_t bogen() {
        boganfuegen(0, 50, 50, 10, 10, 0, 360, 0);
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }

    static std::vector<std::int32_t> markiert() {
        std::vector<std::int32_t> s;
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (markierunglesen(i)) s.push_back(i);
        return s;
    }
    static std::vector<double> punkte() {
        std::vector<double> p;
        for (int i = 0; i < punktanzahl; ++i) {
            p.push_back(punktex[i]);
            p.push_back(punktey[i]);
        }
        return p;
    }
};

TEST_F(Linienkette, PickInTheMiddleCollectsTheWholeChainWithEveryJointTwice) {
    // A(0,0) -> B(10,0) -> C(10,20) -> D(30,20), the middle one picked, at a
    // zoom that shows the buffers are in stored units / zoomfaktor.
    linie(0, 0, 10, 0);
    const std::int32_t mitte = linie(10, 0, 10, 20);
    linie(10, 20, 30, 20);
    zoomfaktor = 2.0;
    ursprungx = 1000;  // the view origin plays no part
    gewaehltesobjekt1 = mitte;

    linienzugsammeln();

    EXPECT_EQ(punktanzahl, 6);
    EXPECT_EQ(punkte(), (std::vector<double>{0, 0, 5, 0, 5, 0, 5, 10, 5, 10, 15, 10}));
    EXPECT_EQ(markiert(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(klickpunkt1x, 0.0);
    EXPECT_EQ(klickpunkt1y, 0.0);
    EXPECT_EQ(klickpunkt2x, 30.0);
    EXPECT_EQ(klickpunkt2y, 20.0);
}

// What ends a chain, and what does not.
struct Kettenfall {
    std::string name;
    std::vector<std::string> slots;  // see below
    std::int32_t gewaehlt;
    std::vector<std::int32_t> markiert;
    int punkte;
};

void PrintTo(const Kettenfall& f, std::ostream* os) {
    *os << f.name;
}

class Kettenenden : public Linienkette, public ::testing::WithParamInterface<Kettenfall> {};

TEST_P(Kettenenden, ChainStopsWhereThePartSays) {
    const Kettenfall& f = GetParam();
    // Consecutive "L" slots form one chain along x, 10 units each. "R"
    // starts where the chain goes on and points away, "E" ends there; "B"
    // is an arc; "X" a line that would connect, undone or deleted.
    double x = 0;
    int tot = 0;
    for (const std::string& s : f.slots) {
        if (s == "L") {
            linie(x, 0, x + 10, 0);
            x += 10;
        } else if (s == "R") {
            // Starts where the next chain line starts, pointing away.
            linie(x, 0, x, 50);
        } else if (s == "E") {
            linie(x, 50, x, 0);
        } else if (s == "B") {
            bogen();
        } else {
            const std::int32_t d = linie(x, 0, x + 10, 0);
            x += 10;
            // One undone (its step lies ahead), one deleted (step 0).
            undostufesetzen(d, ++tot % 2 ? static_cast<std::int8_t>(aktundostufe + 1) : 0);
        }
    }
    gewaehltesobjekt1 = f.gewaehlt;

    linienzugsammeln();

    EXPECT_EQ(markiert(), f.markiert);
    EXPECT_EQ(punktanzahl, f.punkte);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Kettenenden,
    ::testing::Values(Kettenfall{"EinzelneLinie", {"L"}, 1, {1}, 2},
                      Kettenfall{"UmgekehrteLinieDavor", {"R", "L", "L"}, 3, {2, 3}, 4},
                      Kettenfall{"UmgekehrteLinieDanach", {"L", "L", "E"}, 1, {1, 2}, 4},
                      Kettenfall{"BogenDazwischen", {"L", "B", "L"}, 3, {3}, 2},
                      Kettenfall{"BogenDavorUndDanach", {"B", "L", "L", "B"}, 2, {2, 3}, 4},
                      // A dead slot neither joins nor breaks the chain; the joint runs
                      // across it only when the live lines meet there.
                      Kettenfall{"ToteLinieZwischenLuecke", {"L", "X", "L"}, 1, {1}, 2},
                      Kettenfall{"ToteLinieAmEnde", {"L", "L", "X"}, 1, {1, 2}, 4},
                      Kettenfall{"ToteLinieAmAnfang", {"X", "L", "L"}, 3, {2, 3}, 4},
                      Kettenfall{"GewaehlteLinieTot", {"L", "X", "L"}, 2, {}, 0},
                      Kettenfall{"GewaehltIstKeineLinie", {"L", "B", "L"}, 2, {}, 0},
                      Kettenfall{"KeineWahl", {"L"}, 0, {}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(Linienkette, DeadSlotsBetweenMeetingLinesAreSteppedOverAndLeftUnselected) {
    // A -> B, an undone polygon, a deleted line on the chain's own points,
    // B -> C: the chain runs across both dead slots and selects neither.
    linie(0, 0, 10, 0);
    punktex[0] = 0, punktey[0] = 0, punktex[1] = 5, punktey[1] = 5, punktanzahl = 2;
    polygonanfuegen(0);
    undostufesetzen(objektanzahl, static_cast<std::int8_t>(aktundostufe + 1));
    const std::int32_t geloescht = linie(10, 0, 10, 10);
    undostufesetzen(geloescht, 0);
    linie(10, 0, 20, 0);
    linie(20, 0, 30, 0);

    for (std::int32_t gewaehlt : {1, 4, 5}) {
        SCOPED_TRACE(gewaehlt);
        for (std::int32_t i = 1; i <= objektanzahl; ++i) markierungsetzen(i, 0);
        gewaehltesobjekt1 = gewaehlt;
        linienzugsammeln();
        EXPECT_EQ(markiert(), (std::vector<std::int32_t>{1, 4, 5}));
        EXPECT_EQ(punkte(), (std::vector<double>{0, 0, 10, 0, 10, 0, 20, 0, 20, 0, 30, 0}));
    }
}

TEST_F(Linienkette, ChainEndsAtTheBuffersLimitAndKeepsThePickedLine) {
    // 100 lines more than the buffers hold, all connected.
    const std::int32_t n = linienzugmaximum + 100;
    for (std::int32_t i = 0; i < n; ++i) linie(i, 0, i + 1, 0);

    // Picking the first: the chain runs forward to the limit.
    gewaehltesobjekt1 = 1;
    linienzugsammeln();
    EXPECT_EQ(punktanzahl, 2 * linienzugmaximum);
    EXPECT_EQ(markiert().size(), static_cast<std::size_t>(linienzugmaximum));
    EXPECT_EQ(markiert().back(), linienzugmaximum);
    EXPECT_EQ(klickpunkt2x, static_cast<double>(linienzugmaximum));

    // Picking the last: the walk back stops in time for the picked line
    // to be the chain's last.
    for (std::int32_t i = 1; i <= objektanzahl; ++i) markierungsetzen(i, 0);
    gewaehltesobjekt1 = n;
    linienzugsammeln();
    EXPECT_EQ(punktanzahl, 2 * linienzugmaximum);
    const std::vector<std::int32_t> m = markiert();
    ASSERT_EQ(m.size(), static_cast<std::size_t>(linienzugmaximum));
    EXPECT_EQ(m.front(), n - linienzugmaximum + 1);
    EXPECT_EQ(m.back(), n);
    EXPECT_EQ(klickpunkt1x, static_cast<double>(n - linienzugmaximum));
    EXPECT_EQ(klickpunkt2x, static_cast<double>(n));
    EXPECT_EQ(punktex[2 * linienzugmaximum - 1], static_cast<double>(n));
}

}  // namespace
