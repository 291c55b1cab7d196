/*
 * Checks the operations that work on the selected objects as a whole: moving with the layer
 * switches, aligning, copying in a row or a grid, aborting such a series, and saving and restoring
 * the marks. Objects live in global numbered slots. A test appends them, marks them through the
 * fixture's helpers, runs one operation and reads the slots back. Progress and the wait cursor are
 * observed through callbacks in shellhooks. The store, the marks, the undo step and the settings
 * are shared globals, so SetUp opens an undo step before anything is appended.
 */
#include "model/auswahlreihen.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "model/anklicken.h"
#include "model/attribute.h"
#include "model/auswahlverschieben.h"
#include "model/benutzerursprung.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/vermassung.h"
#include "modellfixture.h"

namespace {

class Auswahlreihen : public Modell {
protected:
    // The texts must be loaded because the series tests compare the status with systemtext() and
    // one demands that it is not empty.
    void SetUp() override {
        Modell::SetUp();
        alleanzeigeneinschalten();
        systemtexteladen();
        undoschrittbeginnen();
    }
    // The hooks capture the fixture or locals of a test by reference, so one left in place would
    // be called after its target is gone.
    void TearDown() override {
        shellhooks = {};
        benutzerwinkel = 0.0f;
        hilfslinienverschiebbar = 1;  // a setting: no init resets it
    }
    // Must follow the append directly: slots count from 1, so objektanzahl is the number of the
    // newest object. It enters that slot in the undo step and sets or clears its mark.
    static std::int32_t neu(bool gewaehlt) {
        undoneuesobjekt(objektanzahl);
        markierungsetzen(objektanzahl, gewaehlt ? 1 : 0);
        return objektanzahl;
    }
    static std::int32_t linie(double x1, double y1, double x2, double y2, bool gewaehlt = true) {
        linieanfuegen(0, 0, 0, 1, 1);
        linienkoordinatensetzen(objektanzahl, x1, y1, x2, y2);
        return neu(gewaehlt);
    }
    // Overwrites the points after the append, so P1 to P4 are exactly (0,0), (10,0), (10,5) and
    // (20,5). The caller chooses P5, the text position, where (0,0) stands for none placed.
    static std::int32_t mass(std::uint8_t art, double x5, double y5) {
        const std::int32_t s = vermassunganfuegen(art, 0, 0, 0, 10, 0, 10, 5, 20, 5, 0, 0);
        tmessdaten& d = *vermassungssatz(s);
        d.x1 = 0, d.y1 = 0, d.x2 = 10, d.y2 = 0, d.x3 = 10, d.y3 = 5, d.x4 = 20, d.y4 = 5;
        d.x5 = x5, d.y5 = y5;
        return neu(true);
    }
    // A dead object keeps its slot within objektanzahl, so the count has to ask each slot.
    static int lebende() {
        int n = 0;
        for (std::int32_t i = 1; i <= objektanzahl; ++i) n += objektlebt(i) ? 1 : 0;
        return n;
    }
    static int gewaehlte() {
        int n = 0;
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            n += objektlebt(i) && markierungen[i] != 0 ? 1 : 0;
        return n;
    }
    // Start points (x1, y1) of the live lines, in slot order.
    static std::vector<std::pair<double, double>> anfaenge() {
        std::vector<std::pair<double, double>> v;
        // Slots that hold no line give a null record and are skipped. Rounding to six decimals
        // lets the tests compare with ==, since sine and cosine leave tiny remainders where 0 is
        // meant.
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (const TLiniendaten* d = liniensatz(i); d && objektlebt(i))
                v.emplace_back(std::round(d->x1 * 1e6) / 1e6, std::round(d->y1 * 1e6) / 1e6);
        return v;
    }
    // The gauge values the series shows, -1 for hiding it.
    std::vector<int> anzeige;
    QString status;
    // The call that starts the series is entry 0, so size minus 1 is the number of steps so far:
    // with abbrechennach 2 the flag is set when the third value arrives. The test for p > 0 leaves
    // out the start and the hiding call, and 0 never aborts. An empty text leaves the last status
    // standing.
    void anzeigemitschreiben(int abbrechennach = 0) {
        shellhooks.kopierfortschritt = [this, abbrechennach](const QString& t, int p) {
            if (!t.isEmpty()) status = t;
            anzeige.push_back(p);
            // Stands in for Esc: the k-th step after the start.
            if (abbrechennach > 0 && p > 0 && std::ssize(anzeige) - 1 == abbrechennach)
                abbruchflag = 1;
        };
    }
};

using Punkte = std::vector<std::pair<double, double>>;

// ---- The layer-frame move --------------------------------------------------------------------

struct Ebenenfall {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::uint8_t teilbereich, nurfolie, hilfslinienmit;
    std::vector<bool> bewegt;  // per object of the fixture below
};

class Ebenenverschieben : public Auswahlreihen, public ::testing::WithParamInterface<Ebenenfall> {};

// A selected object moves in each case. With teilbereich set, the live objects on planteil 2 come
// along, nurfolie narrows that to folie 3, and lines of type 55 stay when hilfslinienmit is 0.
TEST_P(Ebenenverschieben, MovesTheLayerAsTheFrameAsks) {
    const Ebenenfall& f = GetParam();
    aktplanteil = 2;
    aktfolie = 3;
    // selected elsewhere; current sublayer; other sublayer; other layer;
    // help line on the sublayer; a dead object on the sublayer.
    struct Objekt {
        std::uint8_t planteil, folie;
        bool gewaehlt;
        TLinientyp typ;
    };
    const std::vector<Objekt> objekte = {{5, 1, true, 1},  {2, 3, false, 1},  {2, 4, false, 1},
                                         {4, 3, false, 1}, {2, 3, false, 55}, {2, 3, false, 1}};
    for (const Objekt& o : objekte) {
        const std::int32_t s = linie(0, 0, 10, 0, o.gewaehlt);
        TLiniendaten& d = *liniensatz(s);
        d.planteil = o.planteil;
        d.folie = o.folie;
        d.linientyp = o.typ;
    }
    undostufesetzen(objektanzahl, 0);  // not alive
    pfeilteilbereich = f.teilbereich;
    nurfolieverschieben = f.nurfolie;
    hilfslinienverschiebbar = f.hilfslinienmit;
    aufgezogenerrahmen = {1, 2, 3, 4};
    std::vector<bool> warten;
    shellhooks.wartecursor = [&](bool an) { warten.push_back(an); };

    auswahlverschieben(5, 7);

    // The lines all start at x = 0, so x1 is 5 after the move exactly when the object was taken
    // along.
    for (std::size_t k = 0; k < objekte.size(); ++k)
        EXPECT_EQ(liniensatz(static_cast<std::int32_t>(k + 1))->x1 == 5, f.bewegt[k])
            << "object " << k;
    // The drawn frame follows by (5, 7) whatever the switches say: 1+5, 2+7, 3+5, 4+7. The cursor
    // must go on once and off once.
    EXPECT_EQ(aufgezogenerrahmen, (std::array<double, 4>{6, 9, 8, 11}));
    EXPECT_EQ(warten, (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Ebenenverschieben,
    ::testing::Values(
        Ebenenfall{"SelectionOnly", 0, 0, 1, {true, false, false, false, false, false}},
        Ebenenfall{"WholeLayer", 1, 0, 1, {true, true, true, false, true, false}},
        Ebenenfall{"Sublayer", 1, 1, 1, {true, true, false, false, true, false}},
        Ebenenfall{"HelpLinesStay", 1, 0, 0, {true, true, true, false, false, false}},
        Ebenenfall{"SelectedHelpLineStays", 0, 0, 0, {true, false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// With pfeilteilbereich set, a plain move would take both lines of layer 1 along. Directly after
// duplicating, just the copy may move, so (0,0) and (0,5) stay and the copy goes to (100,0).
TEST_F(Auswahlreihen, MoveAfterADuplicateLeavesTheLayerBehind) {
    aktplanteil = 1;
    linie(0, 0, 10, 0);
    linie(0, 5, 10, 5, false);  // on the layer, not copied
    for (std::int32_t i = 1; i <= 2; ++i) liniensatz(i)->planteil = 1;
    pfeilteilbereich = 1;
    undoschrittbeginnen();
    auswahlduplizieren();
    auswahlverschieben(100, 0);
    EXPECT_EQ(anfaenge(), (Punkte{{0, 0}, {0, 5}, {100, 0}}));
    // A series does the same, copy after copy.
    undoausfuehren();
    // Duplicating passed the mark on to the copy, which the undo has removed, so the source has to
    // be marked again.
    markierungsetzen(1, 1);
    pfeilteilbereich = 1;
    undoschrittbeginnen();
    auswahllinearkopieren(2, 0, 10);
    EXPECT_EQ(anfaenge(), (Punkte{{0, 0}, {0, 5}, {0, 10}, {0, 20}}));
}

// ---- Alignment -------------------------------------------------------------------------------

struct Ausrichtfall {
    std::uint8_t modus;
    Punkte erwartet;  // start points of the three lines
};

class Ausrichten : public Auswahlreihen, public ::testing::WithParamInterface<Ausrichtfall> {};

// The box comes from the selected lines alone; the unselected one at y = 100 would otherwise
// stretch it. auswahlauswerten runs after the last change of selection and before the alignment.
TEST_P(Ausrichten, EachObjectTakesTheEdgeOfTheFormerBox) {
    linie(0, 0, 10, 10);    // box 0..10 x 0..10
    linie(20, 30, 24, 40);  // box 20..24 x 30..40
    linie(50, 5, 60, 6);    // box 50..60 x 5..6
    linie(0, 100, 5, 100, false);
    auswahlauswerten();  // box 0..60 x 0..40
    auswahlausrichten(GetParam().modus);
    Punkte e = GetParam().erwartet;
    e.emplace_back(0, 100);
    EXPECT_EQ(anfaenge(), e);
    // The selection is back; the unselected line stays out of it.
    EXPECT_EQ(gewaehlte(), 3);
    EXPECT_EQ(markierungen[4], 0);
}

// Modes 1 to 4 take the edge at least x, least y, greatest x and greatest y; 5 and 6 centre in x
// and in y. In mode 3 the second line is 4 wide and ends at 60, so it starts at 56. In mode 6 the
// centre is y = 20 and the third line is 1 high, so it starts at 19.5.
INSTANTIATE_TEST_SUITE_P(Modi, Ausrichten,
                         ::testing::Values(Ausrichtfall{1, {{0, 0}, {0, 30}, {0, 5}}},
                                           Ausrichtfall{2, {{0, 0}, {20, 0}, {50, 0}}},
                                           Ausrichtfall{3, {{50, 0}, {56, 30}, {50, 5}}},
                                           Ausrichtfall{4, {{0, 30}, {20, 30}, {50, 39}}},
                                           Ausrichtfall{5, {{25, 0}, {28, 30}, {25, 5}}},
                                           Ausrichtfall{6, {{0, 15}, {20, 15}, {50, 19.5}}}));

// Aligned one by one, both members would start at x = 5. As a group they shift together by 5 - 10
// = -5, which gives 5 and 25.
TEST_F(Auswahlreihen, AlignmentMovesAGroupAsAWhole) {
    linie(10, 0, 20, 0);
    linie(30, 10, 40, 10);
    auswahlauswerten();
    gruppebilden();  // box 10..40 x 0..10
    linie(5, 50, 6, 60);
    auswahlauswerten();  // box 5..40
    auswahlausrichten(1);
    // The members keep their distance: the group's box went to x = 5.
    EXPECT_EQ(anfaenge(), (Punkte{{5, 0}, {25, 10}, {5, 50}}));
    // If no live group start is found, the zeros remain and the checks below fail. min and max
    // make the result independent of the order of the corners.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (objektlebt(i) && objektarten[i] == oaGruppenanfang)
            gruppenrahmenlesen(i, x1, y1, x2, y2);
    EXPECT_EQ(std::min(x1, x2), 5);
    EXPECT_EQ(std::max(x1, x2), 35);
}

TEST_F(Auswahlreihen, AlignmentMovesDimensionsAsTheMoveDoes) {
    struct Fall {
        std::uint8_t art;
        double x5, y5;
        bool p4mit, textmit;
    };
    // Kind 2 moves P4 and a placed text; a text at (0,0) must stay there, as a shift would turn it
    // into a placed one. Kind 10 leaves P4 at 20 and moves its text.
    for (const Fall& f :
         {Fall{2, 3, 4, true, true}, Fall{2, 0, 0, true, false}, Fall{10, 3, 4, false, true}}) {
        SCOPED_TRACE(f.art);
        modellzuruecksetzen();
        undoschrittbeginnen();
        linie(-100, 0, -90, 0);
        const std::int32_t m = mass(f.art, f.x5, f.y5);
        auswahlauswerten();
        // objektbox puts the box of this one dimension into the auswahl limits, which gives the
        // expected shift. The auswahlauswerten after it brings back the box of the whole
        // selection, whose left edge is the line's -100.
        objektbox(m);
        const double dx = -100 - auswahlxmin;
        auswahlauswerten();
        auswahlausrichten(1);
        const tmessdaten& d = *vermassungssatz(m);
        EXPECT_DOUBLE_EQ(d.x1, dx);
        EXPECT_DOUBLE_EQ(d.x3, 10 + dx);
        EXPECT_DOUBLE_EQ(d.x4, f.p4mit ? 20 + dx : 20);
        EXPECT_DOUBLE_EQ(d.x5, f.textmit ? 3 + dx : f.x5);
    }
}

// ---- Copy series -----------------------------------------------------------------------------

TEST_F(Auswahlreihen, LinearSeriesPutsEachCopyOneStepFurther) {
    linie(0, 0, 1, 0);
    anzeigemitschreiben();
    std::uint8_t laufend = 0;
    // Replaces the hook set just above to record vorganglaeuft as well. laufend keeps the value of
    // the last call, the one with -1, so the flag must still be set while the gauge is being
    // hidden.
    shellhooks.kopierfortschritt = [&](const QString& t, int p) {
        if (!t.isEmpty()) status = t;
        anzeige.push_back(p);
        laufend = vorganglaeuft;
    };
    auswahllinearkopieren(3, 10, 2);
    EXPECT_EQ(anfaenge(), (Punkte{{0, 0}, {10, 2}, {20, 4}, {30, 6}}));
    // The start shows 0, then k of 3 copies gives 100 * k / 3 rounded, and -1 hides the gauge.
    EXPECT_EQ(anzeige, (std::vector<int>{0, 33, 67, 100, -1}));
    EXPECT_EQ(status, systemtext(60073));
    EXPECT_FALSE(status.isEmpty());
    EXPECT_EQ(laufend, 1);
    EXPECT_EQ(vorganglaeuft, 0);
    // The source is selected again, the copies are not.
    EXPECT_EQ(markierungen[1], 1);
    EXPECT_EQ(gewaehlte(), 1);
}

TEST_F(Auswahlreihen, LinearSeriesOfNoneStillShowsAndHidesTheGauge) {
    linie(0, 0, 1, 0);
    anzeigemitschreiben();
    auswahllinearkopieren(0, 10, 0);
    EXPECT_EQ(lebende(), 1);
    EXPECT_EQ(anzeige, (std::vector<int>{0, -1}));
}

struct Matrixfall {
    const char* name;
    // n copies beside the source in its row and m further rows, so there are (n + 1) * (m + 1) - 1
    // copies: 3 by 1 gives 7.
    std::int32_t n, m;
    float rho;
    Punkte erwartet;  // after the source at (0, 0)
    // The cases with a zero count expect the gauge to stay at 0, while 3 by 1 reaches 100.
    int hoechsteanzeige;
};

class Matrix : public Auswahlreihen, public ::testing::WithParamInterface<Matrixfall> {};

TEST_P(Matrix, MakesTheGridOfCopies) {
    const Matrixfall& f = GetParam();
    benutzerwinkel = f.rho;
    linie(0, 0, 1, 0);
    anzeigemitschreiben();
    auswahlmatrixkopieren(f.n, f.m, 10, 100);
    Punkte e{{0, 0}};
    e.insert(e.end(), f.erwartet.begin(), f.erwartet.end());
    Punkte ist = anfaenge();
    for (auto& [x, y] : ist) x += 0.0, y += 0.0;  // no -0
    // The comparison goes by slot, so it also fixes the order of creation: the source's row first,
    // then each further row from its left end.
    EXPECT_EQ(ist, e);
    EXPECT_EQ(status, systemtext(60074));
    ASSERT_FALSE(anzeige.empty());
    EXPECT_EQ(anzeige.back(), -1);
    EXPECT_EQ(*std::max_element(anzeige.begin(), anzeige.end()), f.hoechsteanzeige);
    EXPECT_EQ(markierungen[1], 1);
    EXPECT_EQ(gewaehlte(), 1);
}

// In the turned case the axes stand at 90 degrees, and as y grows downward the step (10, 0)
// becomes (0, -10).
INSTANTIATE_TEST_SUITE_P(
    Faelle, Matrix,
    ::testing::Values(Matrixfall{"ColumnOfRowsOnly", 0, 2, 0, {{0, 100}, {0, 200}}, 0},
                      Matrixfall{
                          "ThreeByOne",
                          3,
                          1,
                          0,
                          {{10, 0}, {20, 0}, {30, 0}, {0, 100}, {10, 100}, {20, 100}, {30, 100}},
                          100},
                      Matrixfall{"UserAxesTurned", 1, 0, 90, {{0, -10}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each step copies both selected lines, so k steps leave 2 + 2 * k objects, 4 and then 10. One
// undo has to remove them together. The abort flag set in one round must not stop the next series.
TEST_F(Auswahlreihen, AbortKeepsTheCopiesMadeAsOneStep) {
    linie(0, 0, 1, 0);
    linie(0, 5, 1, 5);
    for (const int k : {1, 4}) {
        SCOPED_TRACE(k);
        // The hook counts steps by the size of this list, so it must start empty in each round.
        anzeige.clear();
        anzeigemitschreiben(k);
        undoschrittbeginnen();
        auswahllinearkopieren(100, 10, 0);
        EXPECT_EQ(lebende(), 2 + 2 * k);
        EXPECT_EQ(anzeige.back(), -1);
        EXPECT_EQ(gewaehlte(), 2);
        undoausfuehren();
        EXPECT_EQ(lebende(), 2);
    }
    anzeige.clear();
    anzeigemitschreiben(2);
    undoschrittbeginnen();
    auswahlmatrixkopieren(3, 5, 10, 10);
    EXPECT_EQ(lebende(), 2 + 2 * 2);
}

// The copy lands in slot 3, where the saved marks hold an old 1. Restoring must bring back the
// mark of slot 1 without taking that 1 for the copy.
TEST_F(Auswahlreihen, RestoreLeavesCopiesDeselected) {
    linie(0, 0, 1, 0);
    linie(0, 5, 1, 5, false);
    auswahlvorhanden = 1;
    // A byte left from an earlier save where the copy will land.
    markierungsicherung[objektende + 1] = 1;
    auswahlsichern();
    undoschrittbeginnen();
    auswahlduplizieren();
    // Cleared by hand so that the 1 expected at the end can come only from the restore.
    auswahlvorhanden = 0;
    auswahlwiederherstellen();
    EXPECT_EQ(markierungen[1], 1);
    EXPECT_EQ(markierungen[2], 0);
    EXPECT_EQ(markierungen[3], 0);
    EXPECT_EQ(auswahlvorhanden, 1);
}

}  // namespace
