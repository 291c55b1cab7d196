// Seeded random plans of walls on a grid (ending on, crossing or continuing
// one another, drawn in either direction): after a merge the outlines are
// closed, never doubled, never inside a wall; a second merge changes no
// byte; the indexed searches give what the plain scans give.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "test_wandhilfen.h"

using namespace wandplan;

namespace {

constexpr double raster = 3000.0, dicke = 240.0;

void planzeichnen(const Wandplan& plan) {
    modell_init();
    wandverschmelzen_init();
    undoschrittbeginnen();
    for (const Strecke& s : plan.waende) wand(s.x1, s.y1, s.x2, s.y2, dicke);
}

bool nah(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < 0.01 && std::fabs(y1 - y2) < 0.01;
}

// The stretch two outlines share when they lie on one line (0 otherwise).
double gemeinsam(const Strecke& a, const Strecke& b) {
    const double l = std::hypot(a.x2 - a.x1, a.y2 - a.y1);
    if (l < 1e-9) return 0.0;
    const double ux = (a.x2 - a.x1) / l, uy = (a.y2 - a.y1) / l;
    const auto quer = [&](double x, double y) { return (x - a.x1) * uy - (y - a.y1) * ux; };
    if (std::fabs(quer(b.x1, b.y1)) > 0.01 || std::fabs(quer(b.x2, b.y2)) > 0.01) return 0.0;
    const auto laengs = [&](double x, double y) { return (x - a.x1) * ux + (y - a.y1) * uy; };
    const double b1 = laengs(b.x1, b.y1), b2 = laengs(b.x2, b.y2);
    return std::min(l, std::max(b1, b2)) - std::max(0.0, std::min(b1, b2));
}

// Strictly inside the body of a wall of the plan (half a unit in)?
bool imwandkoerper(const Wandplan& plan, double x, double y) {
    for (const Strecke& w : plan.waende) {
        const double xmin = std::min(w.x1, w.x2), xmax = std::max(w.x1, w.x2);
        const double ymin = std::min(w.y1, w.y2), ymax = std::max(w.y1, w.y2);
        const double h = dicke / 2 - 0.5;
        const bool waagerecht = w.y1 == w.y2;
        const double ax = waagerecht ? 0.5 : h, ay = waagerecht ? h : 0.5;
        if (x > xmin - (waagerecht ? -ax : ax) && x < xmax + (waagerecht ? -ax : ax) &&
            y > ymin - (waagerecht ? ay : -ay) && y < ymax + (waagerecht ? ay : -ay))
            return true;
    }
    return false;
}

class Wandplaene : public ::testing::TestWithParam<unsigned> {};

TEST_P(Wandplaene, OutlinesAreClosedSingleAndOutsideEveryWall) {
    const Wandplan plan = planerzeugen(GetParam(), 14, 6, raster);
    planzeichnen(plan);
    waendeverschmelzen(1);
    const auto u = umrisse();
    ASSERT_FALSE(u.empty());
    for (std::size_t i = 0; i < u.size(); ++i) {
        for (int e = 0; e < 2; ++e) {
            const double x = e ? u[i].x2 : u[i].x1, y = e ? u[i].y2 : u[i].y1;
            bool trifft = false;
            for (std::size_t j = 0; j < u.size() && !trifft; ++j)
                trifft = j != i && (nah(x, y, u[j].x1, u[j].y1) || nah(x, y, u[j].x2, u[j].y2));
            EXPECT_TRUE(trifft) << "open end " << x << "," << y;
        }
        for (std::size_t j = i + 1; j < u.size(); ++j)
            EXPECT_LT(gemeinsam(u[i], u[j]), 0.01)
                << u[i].x1 << "," << u[i].y1 << ">" << u[i].x2 << "," << u[i].y2 << " and "
                << u[j].x1 << "," << u[j].y1 << ">" << u[j].x2 << "," << u[j].y2;
        for (const double t : {0.25, 0.5, 0.75}) {
            const double x = u[i].x1 + t * (u[i].x2 - u[i].x1);
            const double y = u[i].y1 + t * (u[i].y2 - u[i].y1);
            EXPECT_FALSE(imwandkoerper(plan, x, y)) << "inside a wall at " << x << "," << y;
        }
    }
}

TEST_P(Wandplaene, SecondMergeChangesNothingAndTheIndexEqualsThePlainScans) {
    const Wandplan plan = planerzeugen(GetParam(), 14, 6, raster);
    planzeichnen(plan);
    waendeverschmelzen(1);
    const auto einmal = speicherabbild();
    waendeverschmelzen(1);
    EXPECT_EQ(speicherabbild(), einmal);

    planzeichnen(plan);
    wandindexaktiv = false;
    waendeverschmelzen(1);
    EXPECT_EQ(speicherabbild(), einmal);
    wandindexaktiv = true;
}

INSTANTIATE_TEST_SUITE_P(Saaten, Wandplaene, ::testing::Range(1u, 25u));

}  // namespace
