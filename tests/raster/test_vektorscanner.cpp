/*
 * Checks how short vectors of a raster picture are merged and turned into drawing lines. Vectors
 * go into the global vektorliste, a phase from 1 to 8 joins neighbours and marks the absorbed ones
 * as deleted, and the transfer runs the phases, places the rest on the picture as lines and
 * empties the list. The indexed merge is held against a plain walk on random lists. List, count
 * and merge counter are shared by the tests, so those that only merge empty the list at their end.
 */
#include "model/attribute.h"
#include "raster/vektorscanner.h"
#include "rasterfixture.h"

#include <algorithm>
#include <random>

namespace {

using Vektorscanner = Raster;

struct V {
    int x1, y1, x2, y2;
    bool operator==(const V&) const = default;
};

// Width and colour default to equal values, so a pair stays apart only for its geometry or kind
// unless a test sets them.
void anfuegen(V v, TRastervektorart art, std::int16_t breite = 3, std::int32_t farbe = 0) {
    rastervektoranfuegen(v.x1, v.y1, v.x2, v.y2, breite, art, farbe);
}

// The vectors left, in list order.
std::vector<V> uebrig() {
    std::vector<V> r;
    // Cell 0 holds no vector, hence the start at 1 and the inclusive end. Absorbed vectors can
    // still occupy a cell, so the deleted flag has to be asked.
    for (std::int32_t i = 1; i <= vektoranzahl; ++i)
        if (!vektorliste[i].geloescht)
            r.push_back(
                {vektorliste[i].x1, vektorliste[i].y1, vektorliste[i].x2, vektorliste[i].y2});
    return r;
}

TEST_F(Vektorscanner, EachPhaseMergesItsOwnPairOnly) {
    struct Fall {
        int phase;
        TRastervektorart art;
        V i, j, ergebnis;
    };
    // In the row of phase 1, j starts one pixel right of and one row below the end of i, and the
    // result takes its start from i and its end from j. Phase 2 is the reverse: j ends where i
    // starts, so the result runs from (1, 1) of j to (8, 0) of i.
    const Fall faelle[] = {
        {1, 1, {2, 5, 5, 5}, {6, 6, 9, 6}, {2, 5, 9, 6}},
        {2, 1, {5, 0, 8, 0}, {1, 1, 5, 1}, {1, 1, 8, 0}},
        {3, 2, {0, 0, 0, 3}, {1, 3, 1, 6}, {0, 0, 1, 6}},
        {4, 2, {5, 0, 5, 3}, {4, 4, 4, 7}, {5, 0, 4, 7}},
        {5, 3, {0, 0, 3, 3}, {4, 4, 6, 6}, {0, 0, 6, 6}},
        {6, 3, {0, 0, 3, 3}, {4, 2, 6, 4}, {0, 0, 6, 4}},
        {7, 4, {9, 0, 6, 3}, {5, 4, 3, 6}, {9, 0, 3, 6}},
        {8, 3, {0, 0, 3, 3}, {2, 3, 5, 6}, {0, 0, 5, 6}},
    };
    for (const Fall& f : faelle)
        for (int p = 1; p <= 8; ++p) {
            // The pair goes in afresh for every phase, since a merge changes the list; the seven
            // other phases must leave both vectors as they were.
            vektorlisteleeren();
            zusammengefasst = 0;
            anfuegen(f.i, f.art);
            anfuegen(f.j, f.art);
            vektorenzusammenfassen(p);
            if (p == f.phase) {
                EXPECT_EQ(uebrig(), (std::vector<V>{f.ergebnis})) << f.phase;
                EXPECT_EQ(zusammengefasst, 1);
            } else {
                EXPECT_EQ(uebrig(), (std::vector<V>{f.i, f.j})) << f.phase << " in " << p;
            }
        }
    vektorlisteleeren();
}

TEST_F(Vektorscanner, WidthsAndColoursKeepRunsApart) {
    anfuegen({2, 5, 5, 5}, 1, 3);
    anfuegen({6, 6, 9, 6}, 1, 5);  // difference 2 merges
    vektorenzusammenfassen(1);
    EXPECT_EQ(uebrig(), (std::vector<V>{V{2, 5, 9, 6}}));
    vektorlisteleeren();
    anfuegen({2, 5, 5, 5}, 1, 3);
    // Same places as the pair that just merged, so only the width difference of 3 can keep these
    // two apart. The next pair has equal widths and colours that differ by one.
    anfuegen({6, 6, 9, 6}, 1, 6);
    anfuegen({2, 7, 5, 7}, 1, 3, 0xff);
    anfuegen({6, 8, 9, 8}, 1, 3, 0xfe);
    vektorenzusammenfassen(1);
    EXPECT_EQ(uebrig().size(), 4u);
    vektorlisteleeren();
}

TEST_F(Vektorscanner, StairOfFiveBecomesOneInOnePhase) {
    // Step k ends at (4k + 3, k) and the next starts one pixel right and one row down, as (3, 0)
    // and (4, 1). Four merges in a single pass mean that a vector already lengthened must be found
    // again at its new end.
    for (int k = 0; k < 5; ++k) anfuegen({4 * k, k, 4 * k + 3, k}, 1);
    vektorenzusammenfassen(1);
    EXPECT_EQ(uebrig(), (std::vector<V>{V{0, 0, 19, 4}}));
    EXPECT_EQ(zusammengefasst, 4);
    vektorlisteleeren();
}

// A list dense enough that chains, forks and moved points meet in every phase.
std::vector<TRastervektor> zufallsliste(std::mt19937& zufall, int anzahl) {
    // Places from 0 to 9 and lengths of at most 2 crowd the points together, so that many vectors
    // compete for the same partner.
    std::uniform_int_distribution<int> ort(0, 9), art(1, 4), breite(0, 6), farbe(0, 1);
    std::vector<TRastervektor> r(1);
    for (int k = 0; k < anzahl; ++k) {
        const int x = ort(zufall), y = ort(zufall);
        // Braces evaluate from left to right, which keeps the draws in a fixed order. A first
        // width draw of 6 gives -2; otherwise a second draw decides, and that one may itself be 6.
        r.push_back({x, y, x + ort(zufall) % 3, y + ort(zufall) % 3,
                     static_cast<TRastervektorart>(art(zufall)),
                     static_cast<std::int16_t>(breite(zufall) == 6 ? -2 : breite(zufall)),
                     farbe(zufall), 0});
    }
    return r;
}

// Everything a run leaves behind, including the values reported to the hooks, so that both merges
// must also agree in what they display.
struct Lauf {
    std::vector<TRastervektor> liste;
    std::int32_t zusammengefasst;
    std::vector<int> werte;
    std::vector<std::int32_t> anzahlen;
};

bool gleich(const std::vector<TRastervektor>& a, const std::vector<TRastervektor>& b) {
    // Passing both ends makes lists of different length unequal instead of reading past the
    // shorter one. Deleted cells are compared too.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& u, const auto& v) {
        return u.x1 == v.x1 && u.y1 == v.y1 && u.x2 == v.x2 && u.y2 == v.y2 && u.art == v.art &&
               u.breite == v.breite && u.farbe == v.farbe && u.geloescht == v.geloescht;
    });
}

Lauf phasenlaufen(const std::vector<TRastervektor>& liste, const std::vector<int>& phasen,
                  void (*phase)(int)) {
    Lauf lauf{};
    bitmaphooks.fortschrittsetzen = [&](int w) { lauf.werte.push_back(w); };
    bitmaphooks.vektoranzahlzeigen = [&](std::int32_t n) { lauf.anzahlen.push_back(n); };
    vektorliste = liste;
    // The list brings its empty cell 0 along, so the count is one less than its size.
    vektoranzahl = static_cast<std::int32_t>(liste.size()) - 1;
    zusammengefasst = 0;
    for (int p : phasen) phase(p);
    lauf.liste = vektorliste;
    lauf.zusammengefasst = zusammengefasst;
    // The hooks hold references to the local lauf and must be gone before it is. This clears every
    // hook, including those set elsewhere.
    bitmaphooks = {};
    return lauf;
}

TEST_F(Vektorscanner, IndexedPhasesEqualThePlainWalkOnRandomLists) {
    std::mt19937 zufall(24);
    // All phases in order, each one alone, and a sequence out of order with a repeat, which meets
    // a list already merged by the same phase.
    const std::vector<std::vector<int>> folgen = {
        {1, 2, 3, 4, 5, 6, 7, 8}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {8, 5, 2, 2}};
    for (int runde = 0; runde < 60; ++runde) {
        const auto liste = zufallsliste(zufall, 1 + runde * 5);
        for (const auto& folge : folgen) {
            const Lauf schlicht = phasenlaufen(liste, folge, vektorenzusammenfassenschlicht);
            const Lauf indiziert = phasenlaufen(liste, folge, vektorenzusammenfassen);
            ASSERT_TRUE(gleich(indiziert.liste, schlicht.liste)) << runde << " " << folge[0];
            ASSERT_EQ(indiziert.zusammengefasst, schlicht.zusammengefasst);
            ASSERT_EQ(indiziert.werte, schlicht.werte);
            ASSERT_EQ(indiziert.anzahlen, schlicht.anzahlen);
        }
    }
    vektorlisteleeren();
}

// The end points of the lines made, in drawing order.
std::vector<std::array<double, 4>> linien() {
    std::vector<std::array<double, 4>> r;
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (const TLiniendaten* d = liniensatz(s); d && objektlebt(s))
            r.push_back({d->x1, d->y1, d->x2, d->y2});
    return r;
}

TEST_F(Vektorscanner, TransferPlacesPixelsOnThePicture) {
    struct Fall {
        double x1, y1, x2, y2, x3, y3;
        std::array<double, 4> linie;
    };
    // A 10 x 5 picture; the vector runs from pixel (2, 1) to (6, 3).
    const Fall faelle[] = {
        {10, 20, 20, 20, 10, 25, {12, 21, 16, 23}},  // 1:1
        {0, 0, 0, 10, -5, 0, {-1, 2, -3, 6}},        // turned a quarter
        {0, 0, -20, 0, 0, 10, {-4, 2, -12, 6}},      // mirrored, twice as large
    };
    for (const Fall& f : faelle) {
        // Empties the store, so the bitmap gets slot 1, the number used for the coordinates and
        // bildobjekt.
        modell_init();
        undoschrittbeginnen();
        bitmapanfuegen(0, bild(10, 5), 0, 0, 0, 0, 0, 0, 0);
        undoneuesobjekt(objektanzahl);
        bitmapkoordinatensetzen(1, f.x1, f.y1, f.x2, f.y2, f.x3, f.y3);
        bildobjekt = 1;
        anfuegen({2, 1, 6, 3}, 3);
        const std::int8_t stufe = aktundostufe;
        vektorenuebertragen();
        EXPECT_EQ(aktundostufe, stufe + 1);
        EXPECT_EQ(linien(), (std::vector<std::array<double, 4>>{f.linie}));
        EXPECT_EQ(vektoranzahl, 0);
        undoausfuehren();
        EXPECT_TRUE(linien().empty());
    }
}

TEST_F(Vektorscanner, EmptyListStillOpensAStepAndACancelSkipsLaterPhases) {
    bitmap(bild(10, 10));
    std::vector<std::pair<int, std::int32_t>> anzeige;
    bitmaphooks.uebertragungzeigen = [&](int w, std::int32_t n) { anzeige.push_back({w, n}); };
    const std::int8_t stufe = aktundostufe;
    vektorenuebertragen();
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_EQ(anzeige, (std::vector<std::pair<int, std::int32_t>>{{0, 0}}));
    EXPECT_EQ(titel, std::vector<QString>{"Vektoren optimieren"});

    anfuegen({2, 5, 5, 5}, 1);  // phase 1 pair
    anfuegen({6, 6, 9, 6}, 1);
    anfuegen({0, 0, 0, 3}, 2);  // phase 3 pair
    anfuegen({1, 3, 1, 6}, 2);
    // The cancel comes during the first phase, which still joins its pair. The pair for phase 3
    // stays as two vectors, so 1 + 2 = 3 lines are drawn.
    beiereignis = [] { abbruchflag = 1; };
    geschlossen = 0;
    vektorenuebertragen();
    EXPECT_EQ(linien().size(), 3u);  // merged in phase 1, the rest as found
    EXPECT_EQ(geschlossen, 0);       // "&Ja" closed the window
}

}  // namespace
