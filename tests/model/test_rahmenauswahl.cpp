#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/gruppen.h"
#include "model/kurven.h"
#include "model/rahmenauswahl.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/vermassung.h"
#include "modellfixture.h"

namespace {

std::int32_t neu() {
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

std::int32_t linie(double x1, double y1, double x2, double y2, TLinientyp typ = 1) {
    linieanfuegen(0, x1, y1, x2, y2);
    liniensatz(objektanzahl)->linientyp = typ;
    return neu();
}

void punktesetzen(std::initializer_list<std::pair<double, double>> punkte) {
    punktanzahl = 0;
    for (auto [x, y] : punkte) {
        punktex[punktanzahl] = x;
        punktey[punktanzahl] = y;
        ++punktanzahl;
    }
}

void aufebene(std::uint8_t planteil, std::uint8_t folie, const std::function<void()>& f) {
    const std::uint8_t p = aktplanteil, q = aktfolie;
    aktplanteil = planteil;
    aktfolie = folie;
    f();
    aktplanteil = p;
    aktfolie = q;
}

using Slots = std::vector<std::int32_t>;

Slots gesetzte(const std::vector<std::uint8_t>& flags) {
    Slots s;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (flags[i] != 0) s.push_back(i);
    return s;
}

// Zoom 1, origin 0: drawing-area pixels are stored units.
//   layer 1, sublayer 1 (current): two crossing lines, a filled square, a
//     circle, a spline, a group holding a line and a nested group with a
//     line, a linear dimension, a single-line text;
//   layer 2: a help line and a line; layer 3 protected; layer 4 hidden;
//   layer 1 sublayer 2 protected, sublayer 3 hidden.
class Rahmenauswahl : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        attribute_init();
        gruppen_init();
        vermassung_init();
        anklicken_init();
        kurven_init();
        shellhooks = {};
        alleanzeigeneinschalten();
        planteilanzeigemodus = 2;
        fangradius = 5;
        aktwerkzeug = wzAuswahl;
        einheitenfaktor = 0.001;
        zeichnungsmassstab = 100;
        vermassungsvorgaben.texthoehe = 5;
        vermassungsvorgaben.fontname = "Arial";
        for (int p = 2; p <= 4; ++p) planteilanlegen(p), folieanlegen(p, 1);
        folieanlegen(1, 2);
        folieanlegen(1, 3);
        planteilgeschuetzt[3] = 1;
        planteilsichtbar[4] = 0;
        foliegeschuetzt[1][2] = 1;
        foliesichtbar[1][3] = 0;
        folienanzeigemodus[1] = 2;
        undoschrittbeginnen();

        l1 = linie(100, 100, 300, 100);
        l2 = linie(200, 60, 200, 140);
        punktesetzen({{400, 100}, {500, 100}, {500, 200}, {400, 200}, {400, 100}});
        polygonanfuegen(0);
        quadrat = neu();
        polygonsatz(quadrat)->linientyp = -1;
        boganfuegen(0, 700, 150, 50, 50, 0, 360, 0);
        kreis = neu();
        punktesetzen({{100, 300}, {200, 250}, {300, 300}, {400, 250}});
        splineanfuegen(0);
        spline = neu();
        gruppenanfanganfuegen();
        aussen = neu();
        g1 = linie(100, 500, 300, 500);
        gruppenanfanganfuegen();
        innen = neu();
        g2 = linie(100, 550, 300, 550);
        gruppenendeanfuegen();
        innenende = neu();
        gruppenendeanfuegen();
        aussenende = neu();
        gruppengrenzen(innen);
        gruppengrenzen(aussen);
        mass = vermassunganfuegen(2, 0, 500, 400, 700, 400, 500, 420, 700, 420, 0, 0);
        undoneuesobjekt(mass);
        textanfuegen("Text", "Arial", 600, 300, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0);
        text = neu();
        aufebene(2, 1, [&] {
            hilfe = linie(0, 700, 1000, 700, 50);
            fremd = linie(100, 800, 300, 800);
        });
        aufebene(3, 1, [&] { geschuetzt = linie(100, 850, 300, 850); });
        aufebene(4, 1, [&] { verborgen = linie(100, 900, 300, 900); });
        aufebene(1, 2, [&] { foliegesch = linie(100, 950, 300, 950); });
        aufebene(1, 3, [&] { folieverb = linie(100, 1000, 300, 1000); });
    }
    void TearDown() override { shellhooks = {}; }

    static Slots gewaehlt() { return gesetzte({markierungen.begin(), markierungen.end()}); }
    static Slots teilgewaehlt() {
        return gesetzte({teilmarkierungen.begin(), teilmarkierungen.end()});
    }
    static void polygon(std::initializer_list<std::pair<double, double>> punkte) {
        punktesetzen(punkte);
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        for (auto [x, y] : punkte) {
            x1 = std::min(x1, x), y1 = std::min(y1, y);
            x2 = std::max(x2, x), y2 = std::max(y2, y);
        }
        polygonauswahl(x1, y1, x2, y2);
    }

public:
    std::int32_t l1 = 0, l2 = 0, quadrat = 0, kreis = 0, spline = 0;
    std::int32_t aussen = 0, g1 = 0, innen = 0, g2 = 0, innenende = 0, aussenende = 0;
    std::int32_t mass = 0, text = 0, hilfe = 0, fremd = 0, geschuetzt = 0, verborgen = 0;
    std::int32_t foliegesch = 0, folieverb = 0;
};

struct Fensterfall {
    double x1, y1, x2, y2;
    std::function<Slots(const Rahmenauswahl&)> gewaehlt, teil;
};

TEST_F(Rahmenauswahl, FrameSelectsInsideAndMarksCrossingObjectsPartly) {
    using R = const Rahmenauswahl&;
    const std::vector<Fensterfall> faelle = {
        // Both corner orders; both lines strictly inside.
        {50, 50, 350, 150,
         [](R f) {
             return Slots{f.l1, f.l2};
         },
         [](R) { return Slots{}; }},
        {350, 150, 50, 50,
         [](R f) {
             return Slots{f.l1, f.l2};
         },
         [](R) { return Slots{}; }},
        // One end of l1 outside, or on the edge: partly only.
        {150, 50, 350, 150, [](R f) { return Slots{f.l2}; }, [](R f) { return Slots{f.l1}; }},
        {100, 50, 350, 150, [](R f) { return Slots{f.l2}; }, [](R f) { return Slots{f.l1}; }},
        // l1 crosses a narrow frame with both ends outside.
        {150, 90, 160, 110, [](R) { return Slots{}; }, [](R f) { return Slots{f.l1}; }},
        // The square inside is selected and partly selected; the circle too,
        // never partly.
        {380, 40, 800, 220,
         [](R f) {
             return Slots{f.quadrat, f.kreis};
         },
         [](R f) { return Slots{f.quadrat}; }},
        // Half of the square and of the circle.
        {450, 50, 700, 250, [](R) { return Slots{}; }, [](R f) { return Slots{f.quadrat}; }},
        // The spline: all its points inside, or a defining point only.
        {50, 200, 450, 350, [](R f) { return Slots{f.spline}; },
         [](R f) { return Slots{f.spline}; }},
        {150, 200, 450, 350, [](R) { return Slots{}; }, [](R f) { return Slots{f.spline}; }},
        // The whole group with its nested group.
        {50, 450, 350, 600,
         [](R f) { return Slots{f.aussen, f.g1, f.innen, f.g2, f.innenende, f.aussenende}; },
         [](R) { return Slots{}; }},
        // Part of the group: nothing of it.
        {50, 450, 350, 520, [](R) { return Slots{}; }, [](R) { return Slots{}; }},
        // The dimension by its two points.
        {450, 350, 750, 450, [](R f) { return Slots{f.mass}; }, [](R) { return Slots{}; }},
        // The help line and the lines of the other layers: protected and
        // hidden ones stay out.
        {-10, 650, 1100, 1100,
         [](R f) {
             return Slots{f.hilfe, f.fremd};
         },
         [](R) { return Slots{}; }},
    };
    for (std::size_t k = 0; k < faelle.size(); ++k) {
        const Fensterfall& f = faelle[k];
        auswahlaufhebenstill();
        fensterauswahl(f.x1, f.y1, f.x2, f.y2);
        EXPECT_EQ(gewaehlt(), f.gewaehlt(*this)) << "case " << k;
        EXPECT_EQ(teilgewaehlt(), f.teil(*this)) << "case " << k;
    }
}

TEST_F(Rahmenauswahl, RangeModeJudgesGroupMembersOneByOne) {
    aufgezogenerrahmenzeigen = 1;
    fensterauswahl(50, 450, 350, 520);
    EXPECT_EQ(gewaehlt(), Slots{g1});
    EXPECT_EQ(teilgewaehlt(), Slots{});
}

TEST_F(Rahmenauswahl, TextIsSelectedByFrameAndPolygon) {
    double x[4] = {}, y[4] = {};
    textrahmenberechnen(text, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    const double x1 = *std::min_element(x, x + 4) - 5, x2 = *std::max_element(x, x + 4) + 5;
    const double y1 = *std::min_element(y, y + 4) - 5, y2 = *std::max_element(y, y + 4) + 5;
    fensterauswahl(x1, y1, x2, y2);
    EXPECT_EQ(gewaehlt(), Slots{text});
    auswahlaufhebenstill();
    polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
    EXPECT_EQ(gewaehlt(), Slots{text});
}

TEST_F(Rahmenauswahl, FrameKeepsEarlierFlags) {
    markierungsetzen(quadrat, 1);
    teilmarkierungsetzen(kreis, 1);
    fensterauswahl(50, 50, 350, 150);
    EXPECT_EQ(gewaehlt(), (Slots{l1, l2, quadrat}));
    EXPECT_EQ(teilgewaehlt(), Slots{kreis});
}

TEST_F(Rahmenauswahl, PolygonSelectsObjectsWhollyInside) {
    // A triangle holding l2 and the left part of l1 only.
    polygon({{50, 50}, {350, 50}, {200, 160}});
    EXPECT_EQ(gewaehlt(), Slots{l2});
    auswahlaufhebenstill();
    polygon({{50, 50}, {800, 50}, {800, 220}, {50, 220}});
    EXPECT_EQ(gewaehlt(), (Slots{l1, l2, quadrat, kreis}));
    EXPECT_EQ(teilgewaehlt(), Slots{});
    auswahlaufhebenstill();
    polygon({{50, 450}, {350, 450}, {350, 600}, {50, 600}});
    EXPECT_EQ(gewaehlt(), (Slots{aussen, g1, innen, g2, innenende, aussenende}));
}

TEST_F(Rahmenauswahl, PolygonDropsAGroupWithAMemberOutsideButKeepsEarlierFlags) {
    markierungsetzen(l1, 1);
    // g1 inside, one end of g2 outside.
    polygon({{50, 450}, {350, 450}, {350, 600}, {250, 600}, {250, 520}, {50, 520}});
    EXPECT_EQ(gewaehlt(), Slots{l1});
    // A member selected before keeps its flag.
    markierungsetzen(g1, 1);
    polygon({{50, 450}, {350, 450}, {350, 600}, {250, 600}, {250, 520}, {50, 520}});
    EXPECT_EQ(gewaehlt(), (Slots{l1, g1}));
}

TEST_F(Rahmenauswahl, FullPointBufferIsClosedWithoutWritingPastIt) {
    // Open polygon filling the whole buffer: the closing point is not
    // stored behind it.
    const double letzterx = 1.0e9;
    punktanzahl = std::uint16_t(punktpuffergroesse);
    for (int i = 0; i < punktpuffergroesse; ++i) {
        punktex[i] = 50 + (i % 2) * 1000;
        punktey[i] = 50 + i * 0.01;
    }
    punktex[punktpuffergroesse - 1] = letzterx;
    polygonauswahl(0, 0, 2000, 2000);
    EXPECT_EQ(punktex[punktpuffergroesse - 1], letzterx);
    // The pick test closes such a polygon without storing the point either.
    punktex[punktpuffergroesse - 1] = letzterx;
    punktinpolygon(65535, 60, 60);
    EXPECT_EQ(punktex[punktpuffergroesse - 1], letzterx);
}

TEST(Pixelpolygon, SquareHoldsItsTopLeftEdgesOnly) {
    const std::int32_t x[] = {0, 10, 10, 0, 0};
    const std::int32_t y[] = {0, 0, 10, 10, 0};
    const struct {
        std::int32_t px, py;
        bool innen;
    } faelle[] = {{0, 0, true},   {9, 9, true},   {5, 5, true},  {10, 5, false},
                  {5, 10, false}, {-1, 5, false}, {5, -1, false}};
    for (const auto& f : faelle)
        EXPECT_EQ(pixelimpolygon(x, y, 5, f.px, f.py), f.innen) << f.px << "," << f.py;
}

// Distance of a pixel centre to the nearest edge of the closed polygon.
double randabstand(const QPolygon& q, int px, int py) {
    const double cx = px + 0.5, cy = py + 0.5;
    double d = 1e9;
    for (int i = 0; i + 1 < q.size(); ++i) {
        const double ax = q[i].x(), ay = q[i].y();
        const double bx = q[i + 1].x() - ax, by = q[i + 1].y() - ay;
        const double l = bx * bx + by * by;
        const double t = l > 0 ? std::clamp(((cx - ax) * bx + (cy - ay) * by) / l, 0.0, 1.0) : 0.0;
        d = std::min(d, std::hypot(cx - ax - t * bx, cy - ay - t * by));
    }
    return d;
}

TEST(Pixelpolygon, AgreesWithAlternateFillAwayFromTheBoundary) {
    // A self-crossing star and a random polygon against the platform region,
    // for every pixel at least a pixel away from an edge.
    std::mt19937 zufall(7);
    std::uniform_int_distribution<int> wert(0, 60);
    std::vector<std::vector<QPoint>> polygone = {{{30, 0}, {48, 58}, {0, 20}, {60, 20}, {12, 58}}};
    std::vector<QPoint> zufallspolygon;
    for (int i = 0; i < 12; ++i) zufallspolygon.emplace_back(wert(zufall), wert(zufall));
    polygone.push_back(zufallspolygon);
    for (const auto& punkte : polygone) {
        QPolygon q(QList<QPoint>(punkte.begin(), punkte.end()));
        q << punkte.front();
        const QRegion region(q, Qt::OddEvenFill);
        std::vector<std::int32_t> x, y;
        for (const QPoint& p : q) x.push_back(p.x()), y.push_back(p.y());
        int verglichen = 0;
        for (int py = -2; py < 63; ++py)
            for (int px = -2; px < 63; ++px) {
                if (randabstand(q, px, py) < 1.0) continue;
                ++verglichen;
                EXPECT_EQ(pixelimpolygon(x.data(), y.data(), std::int32_t(x.size()), px, py),
                          region.contains(QPoint(px, py)))
                    << px << "," << py;
            }
        EXPECT_GT(verglichen, 1000);
    }
}

TEST_F(Rahmenauswahl, PickPolygonTakesTheRadiusUnsigned) {
    // A radius above 127 must widen the near box, not shrink it.
    fangradius = 200;
    punktesetzen({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    EXPECT_EQ(punktinpolygon(4, 10, 10), 1);
    EXPECT_EQ(punktinpolygon(4, 150, 10), 0);
}

}  // namespace
