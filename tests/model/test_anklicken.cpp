/*
 * Tests which stored object a mouse click picks and what the click changes besides. The fixture
 * builds one drawing with known slots; the tests click at pixel positions and compare the returned
 * slot, the marks in markierungen and the candidate list that naechstesobjektsuchen walks through.
 * The code under test works on globals such as zoom, origin, pick radius, tool and scope flags, so
 * a test changes these after SetUp and before its click. Calls to the main window go through
 * shellhooks, where Fensteraufrufe records them. objektgetroffen, which answers for a single slot,
 * is compared at the end.
 */
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/gruppen.h"
#include "model/kurven.h"
#include "model/massgeometrie.h"
#include "model/shellhooks.h"
#include "model/vermassung.h"
#include "modellfixture.h"

namespace {

// Must follow directly on an append, because it takes the last slot, objektanzahl, as the new
// object and registers that one for undo.
std::int32_t neu() {
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

std::int32_t linie(double x1, double y1, double x2, double y2) {
    linieanfuegen(0, x1, y1, x2, y2);
    return neu();
}

std::int32_t hilfslinie(double x1, double y1, double x2, double y2, TLinientyp typ) {
    const std::int32_t s = linie(x1, y1, x2, y2);
    liniensatz(s)->linientyp = typ;
    return s;
}

std::int32_t polygon(std::initializer_list<std::pair<double, double>> punkte, TLinientyp typ) {
    // polygonanfuegen takes its points from the shared buffer punktex, punktey, so the count has
    // to start at 0 or points of an earlier call would come first. The outline is not closed here;
    // the fixture's square repeats its first point itself.
    punktanzahl = 0;
    for (auto [x, y] : punkte) {
        punktex[punktanzahl] = x;
        punktey[punktanzahl] = y;
        ++punktanzahl;
    }
    polygonanfuegen(0);
    const std::int32_t s = neu();
    polygonsatz(s)->linientyp = typ;
    return s;
}

// Objects of a block land on the given layer and sublayer.
void aufebene(std::uint8_t planteil, std::uint8_t folie, const std::function<void()>& f) {
    // New objects take the current layer and sublayer, so both are switched for the call and put
    // back, or everything appended later would land on the wrong layer.
    const std::uint8_t p = aktplanteil, q = aktfolie;
    aktplanteil = planteil;
    aktfolie = folie;
    f();
    aktplanteil = p;
    aktfolie = q;
}

// A kind that is switched off cannot be picked, as the test with symbolezeigen = 0 shows, so every
// kind must be on before the clicks.
void allesanzeigen() {
    linienzeigen = flaechenzeigen = vermassungzeigen = hilfslinienzeigen = 1;
    beschriftungenzeigen = bitmapszeigen = verlaeufezeigen = schraffurenzeigen = 1;
    symbolezeigen = 1;
    planteilanzeigemodus = 2;
}

// What the pick asked of the main window.
struct Fensteraufrufe {
    // One common list for all drawing calls, so a test can compare their order as well as their
    // number.
    std::vector<std::string> folge;
    std::vector<int> planteile, folien;
    std::uint8_t ohnebild = 0;
    // The hooks keep a pointer to this recorder, so it has to outlive every call made through
    // them. TearDown empties shellhooks again.
    void installieren() {
        shellhooks.neuzeichnen = [this] { folge.push_back("neuzeichnen"); };
        shellhooks.rahmenzeichnen = [this] { folge.push_back("rahmen"); };
        shellhooks.vorschaubeenden = [this] { folge.push_back("clr"); };
        shellhooks.objektzeichnen = [this](std::int32_t, int) { folge.push_back("objekt"); };
        shellhooks.pfeilaktiv = [this] { folge.push_back("pfeil"); };
        shellhooks.planteilmenueklick = [this](int p) {
            planteile.push_back(p);
            // Read during the call, because the flag is back at 0 once the click has returned.
            ohnebild = ebenenwechselohnebild;
        };
        shellhooks.foliemenueklick = [this](int f) { folien.push_back(f); };
    }
};

// The drawing every test starts from (zoom 1, origin 0, so pixels are
// stored units; pick radius 5):
//   layer 1, sublayer 1 (current): two crossing lines, a filled square, a
//     circle, a spline, a group with a nested group, a linear dimension;
//   layer 2: a help line and a line; layer 3 protected; layer 4 hidden;
//   layer 1 sublayer 2 protected, sublayer 3 hidden.
class Anklicken : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        attribute_init();
        gruppen_init();
        vermassung_init();
        anwaehlbar_init();
        anklicken_init();
        kurven_init();
        // Clears the hooks so that calls recorded by one test cannot reach into the next.
        shellhooks = {};
        allesanzeigen();
        fangradius = 5;
        aktwerkzeug = wzAuswahl;
        einheitenfaktor = 0.001;
        zeichnungsmassstab = 100;
        vermassungsvorgaben.texthoehe = 5;
        vermassungsvorgaben.fontname = "Arial";
        vermassungsvorgaben.nachkommastellen = 2;
        // The comma makes both calls part of the loop body: layers 2 to 4 each get a sublayer 1.
        for (int p = 2; p <= 4; ++p) planteilanlegen(p), folieanlegen(p, 1);
        folieanlegen(1, 2);
        folieanlegen(1, 3);
        planteilgeschuetzt[3] = 1;
        planteilsichtbar[4] = 0;
        foliegeschuetzt[1][2] = 1;
        foliesichtbar[1][3] = 0;
        folienanzeigemodus[1] = 2;
        // The step has to be open before the first object, since neu registers each one for undo.
        undoschrittbeginnen();

        // The order of appending is the stacking order: a later object has a higher slot and lies
        // above. The two lines cross at (200, 100), where l2 is therefore the upper one.
        l1 = linie(100, 100, 300, 100);
        l2 = linie(200, 60, 200, 140);
        quadrat = polygon({{400, 100}, {500, 100}, {500, 200}, {400, 200}, {400, 100}}, -1);
        kreis = bogen(700, 150, 50, 0, 360);
        spline = splinebauen();
        // Group members lie between a start and an end marker, each with a slot of its own. From
        // aussen on the slots are: outer start, g1, inner start, g2, inner end, outer end.
        gruppenanfanganfuegen();
        aussen = neu();
        g1 = linie(100, 500, 300, 500);
        gruppenanfanganfuegen();
        neu();
        g2 = linie(100, 550, 300, 550);
        gruppenendeanfuegen();
        neu();
        gruppenendeanfuegen();
        aussenende = neu();
        // vermassunganfuegen returns the slot itself, so it is registered directly instead of
        // through neu.
        mass = vermassunganfuegen(2, 0, 500, 400, 700, 400, 500, 420, 700, 420, 0, 0);
        undoneuesobjekt(mass);
        aufebene(2, 1, [&] {
            hilfe = hilfslinie(0, 700, 1000, 700, 50);
            fremd = linie(100, 800, 300, 800);
        });
        aufebene(3, 1, [&] { geschuetzt = linie(100, 850, 300, 850); });
        aufebene(4, 1, [&] { verborgen = linie(100, 900, 300, 900); });
        aufebene(1, 2, [&] { foliegesch = linie(100, 950, 300, 950); });
        aufebene(1, 3, [&] { folieverb = linie(100, 1000, 300, 1000); });
    }
    void TearDown() override { shellhooks = {}; }

    static std::int32_t bogen(double mx, double my, double r, float a, float e) {
        boganfuegen(0, mx, my, r, r, a, e, 0);
        return neu();
    }
    static std::int32_t splinebauen() {
        const double p[4][2] = {{100, 300}, {200, 250}, {300, 300}, {400, 250}};
        for (int k = 0; k < 4; ++k) punktex[k] = p[k][0], punktey[k] = p[k][1];
        punktanzahl = 4;
        splineanfuegen(0);
        return neu();
    }

    std::int32_t klick(std::int32_t x, std::int32_t y) {
        // Starts at -1, which is no slot, so a result of 0 proves that objektanklicken wrote it; 0
        // means that nothing was picked. The result goes to a local variable, so it can differ
        // from gewaehltesobjekt1.
        std::int32_t s = -1;
        objektanklicken(x, y, s);
        return s;
    }

    std::vector<std::int32_t> kandidaten() const {
        // The list is used from index 1, and trefferanzahl is the next free index. An empty list
        // therefore has trefferanzahl 1 and a full one of a hundred has 101.
        return {trefferliste.begin() + 1, trefferliste.begin() + trefferanzahl};
    }

public:
    // Public because the case tables form pointers such as &Anklicken::l1. A test class derived
    // from the fixture may not do that with protected members.
    std::int32_t l1 = 0, l2 = 0, quadrat = 0, kreis = 0, spline = 0;
    std::int32_t aussen = 0, g1 = 0, g2 = 0, aussenende = 0, mass = 0;
    std::int32_t hilfe = 0, fremd = 0, geschuetzt = 0, verborgen = 0;
    std::int32_t foliegesch = 0, folieverb = 0;
};

// ---- The segment test -------------------------------------------------------------

TEST(Streckegetroffen, FootMustLieInTheWidenedBoxAndWithinTheRadius) {
    fangradius = 5;
    struct Fall {
        std::int32_t x, y;
        bool treffer;
        double abstand;
    };
    // The line runs from x 100 to 300 and counts one unit further at each end: 301 and 99 hit, 302
    // and 98 do not. On a miss trefferabstand is 10 and not the real distance, which would be 6 at
    // (150, 106).
    const Fall faelle[] = {
        {150, 100, true, 0},   {150, 105, true, 5}, {150, 106, false, 10}, {301, 100, true, 0},
        {302, 100, false, 10}, {99, 103, true, 3},  {98, 100, false, 10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.x) + "," + std::to_string(f.y));
        EXPECT_EQ(streckegetroffen(f.x, f.y, 100, 100, 300, 100), f.treffer);
        EXPECT_DOUBLE_EQ(trefferabstand, f.abstand);
    }
}

TEST(Streckegetroffen, RadiusIsAnUnsignedByte) {
    // 200 and 255 do not fit a signed byte and would turn negative there, so that nothing could be
    // hit. The radius itself still counts: y 355 is 255 away and hits, 356 misses.
    fangradius = 200;
    EXPECT_TRUE(streckegetroffen(150, 300, 100, 100, 300, 100));
    EXPECT_DOUBLE_EQ(trefferabstand, 200);
    fangradius = 255;
    EXPECT_TRUE(streckegetroffen(150, 355, 100, 100, 300, 100));
    EXPECT_FALSE(streckegetroffen(150, 356, 100, 100, 300, 100));
}

// ---- objektanklicken: which slot a click picks ---------------------------------------

TEST_F(Anklicken, PicksBySlotTable) {
    struct Fall {
        const char* name;
        std::int32_t x, y;
        std::int32_t Anklicken::*erwartet;  // nullptr: nothing
    };
    double kx = 0, ky = 0;
    {
        // Takes a point near the middle of the flattened curve and rounds it to whole pixels, so
        // the click lies on the spline without its shape being worked out here.
        const std::int32_t c = kurveflachlegen(spline, 1, 0, 0);
        kx = std::nearbyint(kurvenpunktex[c / 2]);
        ky = std::nearbyint(kurvenpunktey[c / 2]);
    }
    // At (200, 100) both lines are at distance 0 and the upper one wins; at (203, 101) l2 is 3
    // away and l1 just 1, so the nearer one wins although it lies below. (750, 154) lies just
    // across the start angle of the full circle and checks the step from 360 to 0 degrees.
    const Fall faelle[] = {
        {"on the first line", 150, 100, &Anklicken::l1},
        {"exactly r from it", 150, 105, &Anklicken::l1},
        {"beyond r", 150, 106, nullptr},
        {"one past its end", 301, 100, &Anklicken::l1},
        {"two past its end", 302, 100, nullptr},
        {"crossing: the upper at equal distance", 200, 100, &Anklicken::l2},
        {"crossing: the nearer lower one", 203, 101, &Anklicken::l1},
        {"inside the filled square", 450, 150, &Anklicken::quadrat},
        {"on the circle at 0 degrees", 750, 150, &Anklicken::kreis},
        {"on the circle at 355 degrees", 750, 154, &Anklicken::kreis},
        {"inside the unfilled circle", 700, 150, nullptr},
        {"on the spline", static_cast<std::int32_t>(kx), static_cast<std::int32_t>(ky),
         &Anklicken::spline},
        {"on a member of the nested group", 200, 550, &Anklicken::aussen},
        {"on the dimension line", 560, 400, &Anklicken::mass},
        {"help line of another layer", 500, 702, &Anklicken::hilfe},
        {"line of another shown layer", 200, 800, &Anklicken::fremd},
        {"protected layer", 200, 850, nullptr},
        {"hidden layer", 200, 900, nullptr},
        {"protected sublayer", 200, 950, nullptr},
        {"hidden sublayer", 200, 1000, nullptr},
        {"empty space", 900, 400, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A click on a selected object deselects it. Without this the second row, which hits l1
        // again, would find the mark at 0.
        auswahlaufheben();
        const std::int32_t erwartet = f.erwartet ? this->*f.erwartet : 0;
        EXPECT_EQ(klick(f.x, f.y), erwartet);
        if (erwartet != 0) {
            EXPECT_EQ(markierungen[erwartet], 1);
        }
        EXPECT_EQ(kurvenurberechnen, 0);
        EXPECT_EQ(pfeilwerkzeugaktiv, 0);
    }
}

TEST_F(Anklicken, TheOutermostGroupIsToggledWhole) {
    EXPECT_EQ(klick(200, 550), aussen);
    // The loop takes in both end markers and the whole inner group. A group marked in part would
    // break up when it is moved or deleted, so the click has to switch all of its slots together.
    for (std::int32_t s = aussen; s <= aussenende; ++s) EXPECT_EQ(markierungen[s], 1) << s;
    EXPECT_EQ(markierungen[mass], 0);
    EXPECT_EQ(klick(200, 550), aussen);
    for (std::int32_t s = aussen; s <= aussenende; ++s) EXPECT_EQ(markierungen[s], 0) << s;
}

TEST_F(Anklicken, TwoClicksSelectAndDeselect) {
    EXPECT_EQ(klick(150, 100), l1);
    EXPECT_EQ(markierungen[l1], 1);
    EXPECT_EQ(klick(150, 100), l1);
    EXPECT_EQ(markierungen[l1], 0);
}

TEST_F(Anklicken, ScaledAndScrolledView) {
    // A pixel is (stored - origin) / zoom. For l2 that gives x = (200 - 100) / 2 = 50 and y from 5
    // to 45, so the click at (50, 31) lies on it, while (20, 31) is 6 below l1 and misses.
    zoomfaktor = 2;
    ursprungx = 100;
    ursprungy = 50;
    // l1 runs from (0, 25) to (100, 25) on the drawing area.
    EXPECT_EQ(klick(20, 27), l1);
    EXPECT_EQ(klick(20, 31), 0);
    EXPECT_EQ(klick(50, 31), l2);
    EXPECT_EQ(klick(175, 50), quadrat);  // stored (450, 150)
}

TEST_F(Anklicken, RadiusOf200Picks) {
    fangradius = 200;
    // 150 and 201 pixels above the first line, with nothing else up there.
    EXPECT_EQ(klick(150, -50), l1);
    EXPECT_EQ(klick(150, -101), 0);
}

TEST_F(Anklicken, EmptyStore) {
    alleobjekteloeschen();
    objektspeicher_init();
    Fensteraufrufe f;
    f.installieren();
    // Leftovers of an earlier click. The click must empty the list even if there is no object to
    // test, or naechstesobjektsuchen could reach a slot that is gone.
    trefferliste[1] = 7;
    trefferanzahl = 2;
    EXPECT_EQ(klick(150, 100), 0);
    EXPECT_EQ(trefferanzahl, 1);
    EXPECT_TRUE(f.folge.empty());
    // The position of the click is kept even when nothing is hit.
    EXPECT_EQ(letzterklickx, 150);
    EXPECT_EQ(letzterklicky, 100);
}

TEST_F(Anklicken, HiddenSymbolMembersAmongFarLines) {
    symbolezeigen = 0;
    const std::int32_t davor = linie(2000, 100, 2100, 100);
    // The name is set before the start marker is appended and makes this group a symbol, which
    // symbolezeigen = 0 then hides.
    neuergruppenname = "Sym Tür";
    gruppenanfanganfuegen();
    neu();
    // Fifty far lines on each side of the near member put it deep inside the group. The lines
    // before and after the group show that passing over the hidden members loses none of their
    // neighbours.
    for (int k = 0; k < 50; ++k) linie(3000 + k, 0, 3000 + k, 50);
    linie(2000, 200, 2100, 200);
    for (int k = 0; k < 50; ++k) linie(4000 + k, 0, 4000 + k, 50);
    gruppenendeanfuegen();
    neu();
    const std::int32_t danach = linie(2000, 300, 2100, 300);
    EXPECT_EQ(klick(2050, 200), 0);
    EXPECT_EQ(klick(2050, 100), davor);
    EXPECT_EQ(klick(2050, 300), danach);
    symbolezeigen = 1;
    EXPECT_NE(klick(2050, 200), 0);
}

// ---- Candidates and "Nächstes Objekt suchen" ----------------------------------------------

TEST_F(Anklicken, CandidatesAreTopLevelObjectsTopmostFirst) {
    klick(200, 100);
    EXPECT_EQ(kandidaten(), (std::vector<std::int32_t>{l2, l1}));
    // Group members are no candidates; the dimension line at exactly r is a
    // hit but no candidate, a line at exactly r is both.
    klick(200, 550);
    EXPECT_TRUE(kandidaten().empty());
    klick(560, 405);
    EXPECT_TRUE(kandidaten().empty());
    klick(150, 105);
    EXPECT_EQ(kandidaten(), std::vector<std::int32_t>{l1});
}

TEST_F(Anklicken, CyclingThroughOverlappingHits) {
    const std::int32_t l3 = linie(150, 150, 250, 50);  // through (200, 100) too
    klick(200, 100);
    trefferindex = 1;  // as the pointer tool does after its pick
    ASSERT_EQ(kandidaten(), (std::vector<std::int32_t>{l3, l2, l1}));
    // Each call selects the candidate at trefferindex and then moves the index on. Starting from 1
    // this gives l3, l2, l1, and after the last one it begins again at the top, with just one
    // object marked at a time.
    const std::int32_t folge[] = {l3, l2, l1, l3, l2};
    for (std::int32_t erwartet : folge) {
        ASSERT_TRUE(naechstesobjektsuchen());
        EXPECT_EQ(gewaehltesobjekt1, erwartet);
        for (std::int32_t s : {l1, l2, l3}) EXPECT_EQ(markierungen[s], s == erwartet ? 1 : 0);
    }
    // A single candidate gives nothing to cycle through.
    klick(150, 100);
    EXPECT_FALSE(naechstesobjektsuchen());
}

TEST_F(Anklicken, CyclingStaysInsideTheList) {
    klick(200, 100);
    // An index past the end falls back to the first candidate, so l2 is taken and the index then
    // stands at 2.
    trefferindex = 90;  // left over from an earlier, longer list
    ASSERT_TRUE(naechstesobjektsuchen());
    EXPECT_EQ(gewaehltesobjekt1, l2);
    EXPECT_EQ(trefferindex, 2);
}

TEST_F(Anklicken, TheCandidateListHoldsAHundred) {
    std::vector<std::int32_t> linien;
    // The ends move toward each other by k, so the middle of every line stays at (1550, 1500) and
    // the click hits all 120.
    for (int k = 0; k < 120; ++k) linien.push_back(linie(1500 + k, 1400, 1600 - k, 1600));
    klick(1550, 1500);
    ASSERT_EQ(trefferanzahl, 101);
    for (int k = 0; k < 100; ++k) EXPECT_EQ(trefferliste[k + 1], linien[119 - k]);
}

// ---- Lines against areas ----------------------------------------------------------------

TEST_F(Anklicken, LineAboveAreaWinsUpToHalfTheRadius) {
    // Half of 6 is 3. At y 153 the line is 3 away and wins, at 154 it is 4 away and the square
    // gets the click, although the line is still within the radius.
    fangradius = 6;
    const std::int32_t oben = linie(400, 150, 500, 150);
    EXPECT_EQ(klick(450, 153), oben);
    EXPECT_EQ(klick(450, 154), quadrat);
}

TEST_F(Anklicken, AreaAboveLineWinsUnlessTheLineIsNearer) {
    fangradius = 6;
    // With the area on top the limit is stricter: the line below wins at distance 2 but no longer
    // at 3. The click at x 160 keeps clear of l2, which runs through the same area at x 200.
    const std::int32_t oben = polygon({{150, 80}, {250, 80}, {250, 120}, {150, 120}}, -1);
    EXPECT_EQ(klick(160, 102), l1);
    EXPECT_EQ(klick(160, 103), oben);
    EXPECT_EQ(kandidaten(), (std::vector<std::int32_t>{oben, l1}));
}

TEST_F(Anklicken, OfTwoAreasTheUpperWins) {
    // Shares the part from (450, 150) to (500, 200) with the fixture's square, and the click at
    // (475, 175) lies inside both.
    const std::int32_t oben = polygon({{450, 150}, {550, 150}, {550, 250}, {450, 250}}, -1);
    EXPECT_EQ(klick(475, 175), oben);
    EXPECT_EQ(kandidaten(), (std::vector<std::int32_t>{oben, quadrat}));
}

// ---- Scope ----------------------------------------------------------------------------

TEST_F(Anklicken, OutOfScopeNeitherSelectsNorSwitches) {
    // With both flags at 0 only the current layer and sublayer are in scope, here 1 and 1, so the
    // visible line on layer 2 is hit but not selected.
    auswahlsichtbareunterebenen = 0;
    auswahlalleebenen = 0;
    EXPECT_EQ(klick(200, 800), 0);
    EXPECT_EQ(markierungen[fremd], 0);
    EXPECT_EQ(aktplanteil, 1);
    // A help line is in scope on every layer.
    EXPECT_EQ(klick(500, 702), hilfe);
    EXPECT_EQ(markierungen[hilfe], 1);
}

TEST_F(Anklicken, OutOfScopeSwitchesLayerWhenAsked) {
    auswahlsichtbareunterebenen = 0;
    auswahlalleebenen = 0;
    ebeneaktivierenbeiklick = 1;
    planteilgrau = 0;
    Fensteraufrufe f;
    f.installieren();
    // The click that asks for the other layer does not select as well, so a second click is needed
    // to pick the line.
    EXPECT_EQ(klick(200, 800), 0);
    EXPECT_EQ(f.planteile, std::vector<int>{2});
    EXPECT_EQ(f.folien, std::vector<int>{1});
    EXPECT_EQ(f.ohnebild, 1);  // nothing is greyed, so no redraw is needed
    EXPECT_EQ(ebenenwechselohnebild, 0);
    EXPECT_EQ(aktivefolie[2], 1);
    EXPECT_EQ(markierungen[fremd], 0);
}

TEST_F(Anklicken, InFrameModeAnOutOfScopeClickSelectsItsLayer) {
    auswahlsichtbareunterebenen = 0;
    auswahlalleebenen = 0;
    // In this mode the click returns the line on layer 2 and leaves objects of layer 1 alone. The
    // window is redrawn first and the frame drawn after it, because a redraw afterwards would wipe
    // the frame out.
    pfeilteilbereich = 1;
    Fensteraufrufe f;
    f.installieren();
    EXPECT_EQ(klick(200, 800), fremd);
    EXPECT_EQ(markierungen[fremd], 1);
    EXPECT_EQ(markierungen[hilfe], 0);  // help lines are on every layer
    EXPECT_EQ(markierungen[l1], 0);
    EXPECT_EQ(pfeilteilbereich, 1);
    EXPECT_EQ(teilneuzeichnen, 1);
    EXPECT_EQ(f.folge, (std::vector<std::string>{"neuzeichnen", "rahmen", "pfeil"}));
}

TEST_F(Anklicken, TransferPropertiesAtItsFirstStepOnlyFinds) {
    aktwerkzeug = wzEigenschaftenuebertragen;
    // The first step just looks for the object to copy from, so its slot comes back unmarked; from
    // the next step on a click marks as usual.
    klickschritt2 = 0;
    EXPECT_EQ(klick(150, 100), l1);
    EXPECT_EQ(markierungen[l1], 0);
    klickschritt2 = 1;
    EXPECT_EQ(klick(150, 100), l1);
    EXPECT_EQ(markierungen[l1], 1);
}

TEST_F(Anklicken, DroppingCountsNoGroupsAndDrawsNothing) {
    // While dropping, the member under the pointer itself counts, so the click returns g2 and not
    // the group's start marker aussen, and g1 beside it stays unmarked.
    ziehenablegen = 1;
    Fensteraufrufe f;
    f.installieren();
    EXPECT_EQ(klick(200, 550), g2);
    EXPECT_EQ(markierungen[g2], 1);
    EXPECT_EQ(markierungen[g1], 0);
    EXPECT_TRUE(f.folge.empty());
}

// ---- Dimension texts ----------------------------------------------------------------------

class Masstext : public Anklicken {
protected:
    // The height is changed after the dimension exists, so the records of the base fixture stay as
    // they are for the other tests.
    void SetUp() override {
        Anklicken::SetUp();
        // A tall text keeps its middle off the dimension line.
        vermassungssatz(mass)->texthoehe = 20;
    }
    // The middle of the dimension's text box, and the box.
    void textbox(std::int32_t& x, std::int32_t& y) {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        std::uint8_t art = 0;
        // vermassunglesen gives the points as they lie on the drawing area, and masstextumriss
        // turns them into the box, which it leaves in the shared buffer. It is copied to box at
        // once, before other code reuses that buffer. The middle is taken between the opposite
        // corners 0 and 2.
        vermassunglesen(mass, ursprungx, ursprungy, x1, y1, x2, y2, x3, y3, x4, y4, art);
        masstextumriss(art, x1, y1, x2, y2, x3, y3, x4, y4);
        for (int k = 0; k < 5; ++k) box.push_back({punktex[k], punktey[k]});
        x = static_cast<std::int32_t>(std::nearbyint((punktex[0] + punktex[2]) / 2));
        y = static_cast<std::int32_t>(std::nearbyint((punktey[0] + punktey[2]) / 2));
    }
    std::vector<std::pair<double, double>> box;
};

TEST_F(Masstext, ClickIntoTheTextGrabsIt) {
    std::int32_t x = 0, y = 0;
    textbox(x, y);
    Fensteraufrufe f;
    f.installieren();
    // Marked beforehand to show that grabbing a text drops the earlier selection.
    markierungsetzen(l1, 1);
    // The local result is 0 while the grabbed dimension is found in gewaehltesobjekt1, so a caller
    // has to look at both.
    EXPECT_EQ(klick(x, y), 0);  // nothing was hit nearer
    EXPECT_EQ(gewaehltesobjekt1, mass);
    EXPECT_EQ(markierungen[mass], 0);
    EXPECT_EQ(markierungen[l1], 0);
    EXPECT_EQ(auswahlvorhanden, 1);
    EXPECT_EQ(pfeilteilbereich, 1);
    EXPECT_EQ(markierungsfarbeaus, 1);
    EXPECT_EQ(teilneuzeichnen, 1);
    for (int k = 0; k < 5; ++k) {
        // The frame arrays start at index 1, the copied box at 0.
        EXPECT_DOUBLE_EQ(masstextrahmenx[k + 1], box[k].first);
        EXPECT_DOUBLE_EQ(masstextrahmeny[k + 1], box[k].second);
    }
    EXPECT_EQ(f.folge, (std::vector<std::string>{"clr", "neuzeichnen", "rahmen"}));
    EXPECT_EQ(kurvenurberechnen, 0);
    EXPECT_EQ(pfeilwerkzeugaktiv, 0);
}

TEST_F(Masstext, TheSelectToolGetsTheDimension) {
    std::int32_t x = 0, y = 0;
    textbox(x, y);
    // Here the result and the global are one variable, so the 0 for no hit must not overwrite the
    // slot of the grabbed dimension.
    objektanklicken(x, y, gewaehltesobjekt1);
    EXPECT_EQ(gewaehltesobjekt1, mass);
}

TEST_F(Masstext, ShiftPicksTheLineAboveInstead) {
    std::int32_t x = 0, y = 0;
    textbox(x, y);
    // Runs 2 pixels from the middle of the text and lies above it, well within the radius, yet the
    // text goes first as long as shift is not held.
    const std::int32_t oben = linie(x - 50, y + 2, x + 50, y + 2);
    objektanklicken(x, y, gewaehltesobjekt1);
    EXPECT_EQ(gewaehltesobjekt1, mass);
    EXPECT_EQ(markierungen[oben], 0);
    EXPECT_EQ(pfeilteilbereich, 1);
    auswahlaufheben();
    umschalttaste = 1;
    EXPECT_EQ(klick(x, y), oben);
    EXPECT_EQ(markierungen[oben], 1);
}

TEST_F(Masstext, AddingDimensionsDoesNotGrab) {
    std::int32_t x = 0, y = 0;
    textbox(x, y);
    // With this tool a click is meant to collect dimensions, so the text must not be taken for
    // moving.
    aktwerkzeug = wzMasseaddieren;
    EXPECT_EQ(klick(x, y), 0);
    EXPECT_EQ(pfeilteilbereich, 0);
}

TEST_F(Masstext, OutOfScopeTextIsACandidateOfAnyDepth) {
    std::int32_t x = 0, y = 0;
    textbox(x, y);
    aktfolie = 2;  // the dimension's sublayer is no longer current
    auswahlsichtbareunterebenen = 0;
    auswahlalleebenen = 0;
    klick(x, y);
    EXPECT_EQ(pfeilteilbereich, 0);
    EXPECT_EQ(kandidaten(), std::vector<std::int32_t>{mass});
}

// ---- Other dimension kinds ----------------------------------------------------------------

TEST_F(Anklicken, DimensionKindsByTheirParts) {
    struct Fall {
        std::uint8_t art;
        double p[10];
        std::int32_t x, y;
        bool treffer;
        bool getroffen;  // objektgetroffen
    };
    // The ten numbers are the points P1 to P5 as x, y pairs. For kind 7 the middle of P1 P2 is
    // (1050, 100), and (1125, 150) lies halfway from there to P3. For kind 10 the legs are 80
    // long, so 1090 is past the end; the arc has radius 40, and at 45 degrees that is about 28
    // each way, giving (1028, 472).
    const Fall faelle[] = {
        // Length arrow: P3 -> P4 and P3 -> midpoint of P1 P2.
        {7, {1000, 100, 1100, 100, 1200, 200, 1300, 200, 0, 0}, 1250, 200, true, true},
        {7, {1000, 100, 1100, 100, 1200, 200, 1300, 200, 0, 0}, 1125, 150, true, true},
        {7, {1000, 100, 1100, 100, 1200, 200, 1300, 200, 0, 0}, 1000, 150, false, false},
        // Radius arrow: P3 -> P4 and P3 -> P2.
        {8, {1000, 100, 1100, 100, 1200, 200, 1300, 200, 0, 0}, 1150, 150, true, true},
        // Angle: legs from the vertex (fifth point) of length x4.
        {10, {1000, 500, 1100, 500, 1000, 400, 80, 0, 1000, 500}, 1050, 500, true, true},
        {10, {1000, 500, 1100, 500, 1000, 400, 80, 0, 1000, 500}, 1000, 450, true, true},
        {10, {1000, 500, 1100, 500, 1000, 400, 80, 0, 1000, 500}, 1090, 500, false, false},
        // Only objektgetroffen tests the arc of half the leg length.
        {10, {1000, 500, 1100, 500, 1000, 400, 80, 0, 1000, 500}, 1028, 472, false, true},
        // Height mark: P3 -> (x4, y3).
        {12, {1000, 800, 1000, 900, 1000, 800, 1100, 900, 0, 0}, 1050, 800, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.art) + " at " + std::to_string(f.x) + "," +
                     std::to_string(f.y));
        // Empties the fixture's drawing for each row, so that no other object or earlier kind can
        // take the click, and opens a new undo step for the one that follows.
        alleobjekteloeschen();
        objektspeicher_init();
        undoschrittbeginnen();
        const std::int32_t s = vermassunganfuegen(f.art, 0, f.p[0], f.p[1], f.p[2], f.p[3], f.p[4],
                                                  f.p[5], f.p[6], f.p[7], f.p[8], f.p[9]);
        ASSERT_NE(s, 0);
        undoneuesobjekt(s);
        // With shift held the text is not grabbed, so the result depends on the lines of the
        // dimension alone.
        umschalttaste = 1;  // lines only
        EXPECT_EQ(klick(f.x, f.y), f.treffer ? s : 0);
        EXPECT_EQ(objektgetroffen(f.x, f.y, s), f.getroffen ? 1 : 0);
    }
}

TEST_F(Anklicken, ArcLengthDimensionAboutTheCrossing) {
    alleobjekteloeschen();
    objektspeicher_init();
    undoschrittbeginnen();
    // Lines through P1 P2 and P3 P4 cross at the origin, which is a centre
    // like any other; the dimension arc has radius 100 about it.
    const std::int32_t s = vermassunganfuegen(11, 0, 200, 0, 300, 0, 0, -200, 0, -100, 0, 0);
    ASSERT_NE(s, 0);
    undoneuesobjekt(s);
    // Moves the crossing to pixel (500, 500), so the arc lies at positive positions. At 45 degrees
    // the point is about (571, 429).
    ursprungx = -500;
    ursprungy = -500;
    const double w = 45 * M_PI / 180;
    const auto px = static_cast<std::int32_t>(std::nearbyint(100 * std::cos(w) + 500));
    const auto py = static_cast<std::int32_t>(std::nearbyint(-100 * std::sin(w) + 500));
    EXPECT_EQ(klick(px, py), s);
    // objektgetroffen does not subtract the origin, so the 500 is taken off again; the next line
    // asks at the centre, which is no part of the arc.
    EXPECT_EQ(objektgetroffen(px - 500, py - 500, s), 1);
    EXPECT_EQ(objektgetroffen(-500 + 500, -500 + 500, s), 0);
}

// ---- objektgetroffen ----------------------------------------------------------------------

TEST_F(Anklicken, ObjektgetroffenInWorldPixels) {
    // Positions here are stored units divided by the zoom, without the origin: l1 at y 100 lies at
    // 50 although the origin is not 0. At 55 it is exactly the radius away and does not count,
    // unlike for a click.
    zoomfaktor = 2;
    ursprungx = 100;
    ursprungy = 50;
    struct Fall {
        const char* name;
        std::int32_t Anklicken::*slot;
        std::int32_t x, y;
        std::int32_t erwartet;
    };
    const Fall faelle[] = {
        {"line", &Anklicken::l1, 100, 52, 1},
        {"line at exactly r", &Anklicken::l1, 100, 55, 0},
        {"filled square", &Anklicken::quadrat, 225, 75, 1},
        {"outside the square", &Anklicken::quadrat, 270, 75, 0},
        {"circle rim", &Anklicken::kreis, 375, 75, 1},
        {"circle centre", &Anklicken::kreis, 350, 75, 0},
        {"group member", &Anklicken::g2, 100, 275, 1},
        {"group marker", &Anklicken::aussen, 100, 275, 0},
        {"dimension line", &Anklicken::mass, 280, 200, 1},
        {"protected layer: not asked", &Anklicken::geschuetzt, 100, 425, 1},
    };
    const std::int32_t markiert = markierungen[l1];
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(objektgetroffen(f.x, f.y, this->*f.slot), f.erwartet);
        EXPECT_EQ(kurvenurberechnen, 0);
    }
    EXPECT_EQ(markierungen[l1], markiert);
    // A slot behind the end of the store gives 0 instead of being read.
    EXPECT_EQ(objektgetroffen(0, 0, objektende + 5), 0);
}

TEST_F(Anklicken, ObjektgetroffenOnCurves) {
    const std::int32_t c = kurveflachlegen(spline, 1, 0, 0);
    const auto x = static_cast<std::int32_t>(std::nearbyint(kurvenpunktex[c / 3]));
    const auto y = static_cast<std::int32_t>(std::nearbyint(kurvenpunktey[c / 3]));
    EXPECT_EQ(objektgetroffen(x, y, spline), 1);
    EXPECT_EQ(objektgetroffen(x, y + 40, spline), 0);
    bezieranfuegen(0, 100, 1200, 200, 1100, 300, 1100, 400, 1200);
    const std::int32_t b = neu();
    // The call overwrites the points of the spline, whose position has already been copied to x
    // and y. Index n - 1 is the last point, so a test that stopped one chord early would miss it.
    const std::int32_t n = kurveflachlegen(b, 1, 0, 0);
    const auto bx = static_cast<std::int32_t>(std::nearbyint(kurvenpunktex[n - 1]));
    const auto by = static_cast<std::int32_t>(std::nearbyint(kurvenpunktey[n - 1]));
    EXPECT_EQ(objektgetroffen(bx, by, b), 1);  // the last chord counts
    EXPECT_EQ(klick(bx, by), b);
}

}  // namespace
