/*
 * Exercises the slot list of the drawing model and the record pools behind it, then the line, arc,
 * Bézier, polygon, spline and gradient objects stored there. The code under test works on global
 * state, so a typical test sets globals such as zoom, line type or point buffer, calls an adder,
 * and reads the result through a record pointer or a reader function. Slots and pool cells count
 * from 1, and a slot names its record by pool index. Tests that move slots take a snapshot of the
 * per-slot values beforehand and look for it at the new position.
 */
#include <compare>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "modellfixture.h"

namespace {

using Objektspeicher = Modell;

// Everything the store keeps per slot.
struct Slotbild {
    // The order here is the order in which slotbild() lists the arrays. All members are int, so
    // two swapped entries would still compile and merely put values under the wrong name; a new
    // per-slot array has to be added here, in slotbild() and in PrintTo().
    int art, pool, markiert, stufe, tausch, sicherung, teil, fixiert, gezeichnet, fangbar,
        fangbereich, gruppensicherung;
    // The defaulted operator also brings a memberwise ==, which EXPECT_EQ needs.
    auto operator<=>(const Slotbild&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when a comparison fails,
// so the message names the value that differs instead of dumping bytes.
void PrintTo(const Slotbild& b, std::ostream* os) {
    *os << "{art " << b.art << " pool " << b.pool << " mark " << b.markiert << " stufe " << b.stufe
        << " tausch " << b.tausch << " sich " << b.sicherung << " teil " << b.teil << " fix "
        << b.fixiert << " gez " << b.gezeichnet << " fang " << b.fangbar << " ber " << b.fangbereich
        << " gruppe " << b.gruppensicherung << "}";
}

// Copies the values, so a snapshot stays valid while slots move or arrays grow. The index is not
// checked: s must lie within the arrays.
Slotbild slotbild(std::int32_t s) {
    return {objektarten[s],      poolindizes[s],      markierungen[s],
            undostufen[s],       undotauschstufen[s], markierungsicherung[s],
            teilmarkierungen[s], ausblendflags[s],    zeichenflags[s],
            fangflags[s],        fangbereichfeld[s],  gruppenmarkierungsicherung[s]};
}

// All members are zero through value initialisation; this is the state expected of a slot that is
// not in use.
const Slotbild leererslot{};

// Gives every per-slot value except kind and pool index a value that tells
// the slot apart (t = 1..15); with mitmarkierung the selected flag too.
void slotstempeln(std::int32_t s, int t, bool mitmarkierung = true) {
    if (mitmarkierung) markierungen[s] = 1;
    undostufen[s] = static_cast<std::int8_t>(t);
    // Negated so that a mix-up with undostufen, which gets t itself, shows up in a comparison.
    undotauschstufen[s] = static_cast<std::int8_t>(-t);
    markierungsicherung[s] = 1;
    teilmarkierungen[s] = 1;
    ausblendflags[s] = static_cast<std::uint8_t>(t);
    // The steps of 20 keep these columns apart for t up to 15. Slot stamp 3 gives 3, 23, 43, 63
    // and 83 from ausblendflags down to gruppenmarkierungsicherung, so a value moved into the
    // wrong one of these arrays is noticed.
    zeichenflags[s] = static_cast<std::uint8_t>(t + 20);
    fangflags[s] = static_cast<std::uint8_t>(t + 40);
    fangbereichfeld[s] = static_cast<std::uint8_t>(t + 60);
    gruppenmarkierungsicherung[s] = static_cast<std::uint8_t>(t + 80);
}

// A line whose x tells it apart.
std::int32_t linie(double x) {
    // The stored x equals the argument only while zoom is 1 and the origin is 0, since
    // linieanfuegen() converts its coordinates. The new line is the last live object, hence its
    // slot is objektanzahl.
    linieanfuegen(0, x, 0, x, 10);
    return objektanzahl;
}

// Dereferences the record without a check, so the slot must hold a line.
double linienx(std::int32_t s) {
    return liniensatz(s)->x1;
}

template <class T>
int belegtezellen(const Objektpool<T>& pool) {
    int n = 0;
    // Cells run from 1 up to and including the capacity; belegt() counts as 0 or 1 in the sum.
    // Comparing the result with the number of objects reveals cells that were not given back.
    for (std::int32_t i = 1; i <= pool.kapazitaet(); ++i) n += pool.belegt(i);
    return n;
}

void hintermendeleer(std::int32_t bis) {
    // Starts behind objektende, not behind objektanzahl, because slots between the two are still
    // in use. The bound bis may not exceed slotkapazitaet; if it is not above objektende, nothing
    // is checked.
    for (std::int32_t s = objektende + 1; s <= bis; ++s) EXPECT_EQ(slotbild(s), leererslot) << s;
}

void punktesetzen(const std::vector<std::pair<double, double>>& p) {
    // Fills the global point buffers that the polygon, spline and gradient adders take their input
    // from. Polygon and gradient adders set punktanzahl back to 0, so the points have to be set
    // again before each append.
    for (std::size_t i = 0; i < p.size(); ++i) {
        punktex[i] = p[i].first;
        punktey[i] = p[i].second;
    }
    punktanzahl = static_cast<std::uint16_t>(p.size());
}

// ---- Slot list and pools -----------------------------------------------------

TEST_F(Objektspeicher, InitGivesEveryPoolItsFirstGrowthStep) {
    // Grow a few pools beyond their first step, then start a new drawing.
    for (int i = 0; i < 32768; ++i) leerlinieanfuegen();
    // One object more than the first step of 2047 forces the second step, just as 32768 lines
    // exceed 32767.
    for (int i = 0; i < 2048; ++i) boganfuegen(0, 0, 0, 1, 1, 0, 360, 0);
    ASSERT_EQ(linienpool.kapazitaet(), 2 * 32767);
    ASSERT_EQ(bogenpool.kapazitaet(), 2 * 2047);
    undo_init();
    alleobjekteloeschen();
    objektspeicher_init();

    // Each entry holds the difference from the expected first step, so one loop can test all of
    // them against 0 and name the pool that is off.
    const std::pair<const char*, std::int32_t> faelle[] = {
        {"slots", slotkapazitaet - 65535},
        {"linien", linienpool.kapazitaet() - 32767},
        {"boegen", bogenpool.kapazitaet() - 2047},
        {"bezier", bezierpool.kapazitaet() - 2047},
        {"polygone", polygonpool.kapazitaet() - 1023},
        {"texte", textpool.kapazitaet() - 1023},
        {"fliestexte", fliestextpool.kapazitaet() - 1023},
        {"vermassungen", vermassungspool.kapazitaet() - 1023},
        {"gruppen", gruppenpool.kapazitaet() - 4095},
        {"bitmaps", bitmappool.kapazitaet() - 1023},
        {"metafiles", metafilepool.kapazitaet() - 1023},
    };
    for (const auto& [name, abweichung] : faelle) EXPECT_EQ(abweichung, 0) << name;
    EXPECT_EQ(belegtezellen(linienpool), 0);
    EXPECT_EQ(belegtezellen(bogenpool), 0);
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_EQ(objektende, 0);
    EXPECT_EQ(aktundostufe, 0);
    // With objektende at 0 this covers every slot from 1 to the capacity, so nothing of the 34816
    // objects may be left in the arrays.
    hintermendeleer(slotkapazitaet);
}

TEST_F(Objektspeicher, FirstAppendGivesSlotOneAndCellOne) {
    zeichnunggeaendert = 0;  // what a new drawing leaves
    linie(1);
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(objektende, 1);
    EXPECT_EQ(objektarten[1], oaLinie);
    EXPECT_EQ(poolindizes[1], 1);
    EXPECT_EQ(zeichnunggeaendert, 1);
    boganfuegen(0, 0, 0, 1, 1, 0, 360, 0);
    // Each pool numbers its own cells: the arc sits in slot 2 but in cell 1 of the arc pool.
    EXPECT_EQ(poolindizes[2], 1);
}

TEST_F(Objektspeicher, Slot65535GrowsEveryArrayWithCleanCells) {
    // Fills slots 1 to 65534, one short of the capacity. The arrays grow as soon as an append
    // takes the slot equal to the capacity, not one append later.
    for (int i = 1; i < 65535; ++i) leerlinieanfuegen();
    ASSERT_EQ(slotkapazitaet, 65535);
    linie(7);
    EXPECT_EQ(objektanzahl, 65535);
    EXPECT_EQ(slotkapazitaet, 131070);
    EXPECT_EQ(linienx(65535), 7.0);
    EXPECT_EQ(objektarten[1], oaLinie);
    EXPECT_EQ(poolindizes[1], 1);
    EXPECT_EQ(poolindizes[65535], 65535);
    // Capacity 131070 plus one element, because slot numbers start at 1 and index 0 is not a slot.
    const std::size_t zellen = 131071;
    for (std::size_t groesse :
         {objektarten.size(), poolindizes.size(), markierungen.size(), undostufen.size(),
          undotauschstufen.size(), markierungsicherung.size(), teilmarkierungen.size(),
          ausblendflags.size(), zeichenflags.size(), fangflags.size(), fangbereichfeld.size(),
          gruppenmarkierungsicherung.size()})
        EXPECT_EQ(groesse, zellen);
    hintermendeleer(131070);
}

// A reader's reservation grows every array at once, in whole steps, with
// clean cells, keeps what is there, and then appends without growing.
TEST_F(Objektspeicher, ReservingSlotsGrowsEveryArrayOnce) {
    linie(3);
    EXPECT_TRUE(slotsreservieren(10));
    EXPECT_EQ(slotkapazitaet, 65535);  // room enough already
    // Three steps give 196605 slots, which is too few, so the reservation must go to four steps,
    // 262140, in one call.
    EXPECT_TRUE(slotsreservieren(200'000));
    EXPECT_EQ(slotkapazitaet, 4 * 65535);
    // The lambda is generic because the columns differ in element type.
    fuerjedeslotspalte(
        [](const auto& spalte) { EXPECT_EQ(spalte.size(), std::size_t{4 * 65535 + 1}); });
    EXPECT_EQ(linienx(1), 3.0);
    hintermendeleer(slotkapazitaet);
    for (int i = 0; i < 200'000; ++i) leerlinieanfuegen();
    EXPECT_EQ(slotkapazitaet, 4 * 65535);
    // A negative request asks for no room and still counts as success.
    EXPECT_TRUE(slotsreservieren(-5));
}

TEST_F(Objektspeicher, ShiftAtTheCapacityGrowsBeforeMoving) {
    for (int i = 1; i < 65535; ++i) linie(i);
    // The stamp gives the slot values of its own, so the comparison at the end proves that the
    // whole slot moved, including its pool index, and not just its line.
    slotstempeln(65534, 9);
    const Slotbild hinten = slotbild(65534);
    objektanzahl = 65533;  // the last slot lies behind the live end
    linie(-1);
    // The insert pushes slot 65534 to 65535, which reaches the capacity. The growth has to come
    // before the move, or the move would write to the last slot of arrays that are still due to be
    // enlarged.
    EXPECT_EQ(slotkapazitaet, 131070);
    EXPECT_EQ(objektende, 65535);
    EXPECT_EQ(linienx(65534), -1.0);
    EXPECT_EQ(slotbild(65535), hinten);
}

TEST_F(Objektspeicher, AppendBehindTheLiveEndMovesEveryValueOfTheSlotsBehind) {
    linie(1);
    linie(2);
    linie(3);
    linie(4);
    slotstempeln(3, 3);
    slotstempeln(4, 4);
    const Slotbild b3 = slotbild(3), b4 = slotbild(4);
    // objektanzahl is the live end and objektende the last slot in use; lowering only the first
    // leaves slots 3 and 4 behind the live end. The next append goes to objektanzahl + 1 and
    // pushes them up by one, to 4 and 5.
    objektanzahl = 2;
    linie(9);
    EXPECT_EQ(objektanzahl, 3);
    EXPECT_EQ(objektende, 5);
    EXPECT_EQ(linienx(3), 9.0);
    EXPECT_EQ(linienx(4), 3.0);
    EXPECT_EQ(linienx(5), 4.0);
    EXPECT_EQ(slotbild(4), b3);
    EXPECT_EQ(slotbild(5), b4);
    // The new slot starts without flags; only the creator stamps it.
    Slotbild neu = slotbild(3);
    EXPECT_EQ(neu.markiert + neu.teil + neu.sicherung + neu.fixiert + neu.stufe + neu.tausch, 0);
}

TEST_F(Objektspeicher, ArcsReuseTheLowestFreeCell) {
    for (int i = 0; i < 4; ++i) boganfuegen(0, i, 0, 1, 1, 0, 360, 0);
    // The higher slot goes first because a removal closes the gap: after removing slot 1, the arc
    // of cell 3 would be in slot 2. Cells 2 and 4 stay in use, so three new arcs get 1, 3 and then
    // 5.
    objektentfernen(3);  // cell 3
    objektentfernen(1);  // cell 1
    std::vector<std::int32_t> zellen;
    for (int i = 0; i < 3; ++i) {
        boganfuegen(0, 0, 0, 1, 1, 0, 360, 0);
        zellen.push_back(poolindizes[objektanzahl]);
    }
    EXPECT_EQ(zellen, (std::vector<std::int32_t>{1, 3, 5}));
}

TEST_F(Objektspeicher, RecordsStayPutWhenThePoolGrows) {
    linie(1);
    // Holding a record pointer across appends is allowed only because growth adds cells without
    // moving the existing ones; 1 + 32767 lines push the pool past its first step.
    const TLiniendaten* erste = liniensatz(1);
    for (int i = 0; i < 32767; ++i) leerlinieanfuegen();
    ASSERT_GT(linienpool.kapazitaet(), 32767);
    EXPECT_EQ(liniensatz(1), erste);
    EXPECT_EQ(erste->x1, 1.0);
}

TEST_F(Objektspeicher, FreedCellsAreRefilledLowestFirst) {
    for (int s = 1; s <= 8; ++s) {
        linie(s);
        markierungen[s] = s % 2;
    }
    auswahlvorhanden = 1;
    auswahlentfernen();  // cells 1, 3, 5 and 7 are free again
    // Slots 1 to 4 now hold cells 2, 4, 6 and 8. Selecting through markierungsetzen() instead of
    // writing the array also resets sicherungswerkzeug, which forces undosichern() to take its
    // snapshot. The copies land in slots 5 to 8 and fill the four free cells, so the next line
    // gets cell 9.
    for (std::int32_t s = 1; s <= objektanzahl; ++s) markierungsetzen(s, 1);
    undosichern();
    std::vector<std::int32_t> kopien;
    for (std::int32_t s = 5; s <= 8; ++s) kopien.push_back(poolindizes[s]);
    EXPECT_EQ(kopien, (std::vector<std::int32_t>{1, 3, 5, 7}));
    leerlinieanfuegen();
    EXPECT_EQ(poolindizes[objektanzahl], 9);
}

TEST_F(Objektspeicher, LinesSearchFromTheCellOfTheSlotBeforeTheLast) {
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        std::int32_t zelle;
    };
    const Fall faelle[] = {
        {"slot before the last is a line in cell 3",
         [] {
             for (int i = 1; i <= 4; ++i) linie(i);
             // Leaves cells 1, 3 and 4 in slots 1 to 3. The search begins at cell 3, the cell of
             // slot 2, finds 3 and 4 taken and yields 5; the free cell 2 lies before the start and
             // is passed over.
             objektentfernen(2);
         },
         5},
        {"a free cell between the slot before the last and the last one",
         [] {
             for (int i = 1; i <= 5; ++i) linie(i);
             // Leaves cells 1, 2, 3 and 5. Slot 3 is the one before the last, so the search starts
             // at cell 3 and meets the free cell 4.
             objektentfernen(4);
         },
         4},
        {"slot before the last is a wall line: search from cell 1",
         [] {
             for (int i = 1; i <= 4; ++i) linie(i);
             objektentfernen(2);
             // Same cells as in the first case, but slot 2 is no longer of kind oaLinie and gives
             // no starting point. From cell 1 the first free cell is 2.
             objekttypsetzen(2, oaWandlinie);
         },
         2},
        {"a single slot: search from cell 1",
         [] {
             linie(1);
             linie(2);
             // The remaining line sits in slot 1 with cell 2, and no slot precedes it, so cell 1
             // is found.
             objektentfernen(1);
         },
         1},
    };
    for (const Fall& f : faelle) {
        // The expected cell numbers hold only if each case starts with an empty pool.
        modellzuruecksetzen();
        f.vorbereiten();
        linie(99);
        EXPECT_EQ(poolindizes[objektanzahl], f.zelle) << f.name;
        EXPECT_EQ(linienx(objektanzahl), 99.0) << f.name;
    }
}

TEST_F(Objektspeicher, RemovingTheLowestOfThreeKeepsTheOthersWhole) {
    linie(1);
    boganfuegen(0, 5, 6, 2, 3, 10, 20, 0);
    bezieranfuegen(0, 1, 2, 3, 4, 5, 6, 7, 8);
    for (int s = 1; s <= 3; ++s) slotstempeln(s, s);
    const Slotbild b2 = slotbild(2), b3 = slotbild(3);
    objektentfernen(1);
    EXPECT_EQ(objektanzahl, 2);
    EXPECT_EQ(objektende, 2);
    // The snapshots include the pool index, so equality also means that records keep their cells
    // and only the slot entries move down.
    EXPECT_EQ(slotbild(1), b2);
    EXPECT_EQ(slotbild(2), b3);
    EXPECT_EQ(bogensatz(1)->mittex, 5.0);
    EXPECT_EQ(beziersatz(2)->x4, 7.0);
    EXPECT_EQ(belegtezellen(linienpool), 0);
    hintermendeleer(5);
}

TEST_F(Objektspeicher, RemovingNothingIsHarmless) {
    objektentfernen(1);  // empty store
    EXPECT_EQ(objektende, 0);
    linie(1);
    // Slot numbers start at 1, so neither value names a slot; the one line must survive.
    objektentfernen(0);
    objektentfernen(-1);
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(linienx(1), 1.0);
}

TEST_F(Objektspeicher, RemovingTheSelectionClosesEveryGap) {
    // A '1' at position s marks slot s for removal. The patterns cover a gap at the start, at the
    // end, split in the middle, at both ends, a closed block at the end, and everything. For
    // example "011010" removes slots 2, 3 and 5, and the objects of 1, 4 and 6 end up in slots 1
    // to 3.
    const char* muster[] = {"100000", "000001", "011010", "110011", "000111", "111111"};
    for (const char* m : muster) {
        modellzuruecksetzen();
        std::vector<Slotbild> bleiben;
        std::vector<double> xbleiben;
        for (int s = 1; s <= 6; ++s) {
            linie(s);
            // The selected flag is left out of the stamp because the pattern decides it on the
            // next line.
            slotstempeln(s, s, false);
            markierungen[s] = m[s - 1] == '1';
            if (!markierungen[s]) {
                Slotbild b = slotbild(s);
                b.teil = 0;  // the deselection at the end clears it
                bleiben.push_back(b);
                xbleiben.push_back(s);
            }
        }
        auswahlvorhanden = 1;
        auswahlentfernen();
        SCOPED_TRACE(m);
        ASSERT_EQ(objektanzahl, static_cast<std::int32_t>(bleiben.size()));
        EXPECT_EQ(objektende, objektanzahl);
        for (int s = 1; s <= objektanzahl; ++s) {
            EXPECT_EQ(slotbild(s), bleiben[s - 1]) << s;
            EXPECT_EQ(linienx(s), xbleiben[s - 1]) << s;
        }
        // Six slots were in use, so this covers both the slots vacated by closing up and two that
        // were untouched.
        hintermendeleer(8);
        EXPECT_EQ(belegtezellen(linienpool), objektanzahl);
        EXPECT_EQ(auswahlvorhanden, 0);
        EXPECT_EQ(speicherumbau, 0);
        // A box whose minimum lies above its maximum encloses nothing; this is the expected state
        // without a selection.
        EXPECT_EQ(auswahlxmin, 1e6);
        EXPECT_EQ(auswahlymin, 1e6);
        EXPECT_EQ(auswahlxmax, -1e6);
        EXPECT_EQ(auswahlymax, -1e6);
    }
}

TEST_F(Objektspeicher, RemovingTheSelectionNeedsTheSelectionFlag) {
    linie(1);
    markierungen[1] = 1;
    // The marks alone do not trigger the removal. Code that writes markierungen directly must
    // therefore also set auswahlvorhanden, as the tests above do.
    auswahlvorhanden = 0;
    auswahlentfernen();
    EXPECT_EQ(objektanzahl, 1);
}

TEST_F(Objektspeicher, RemovingTheSelectionKeepsSlotsBehindTheLiveEnd) {
    for (int s = 1; s <= 4; ++s) linie(s);
    objektanzahl = 3;
    // Slot 4 is marked too but lies behind the live end, so only slot 2 goes. Both ends drop by
    // one, and the lines of slots 3 and 4 move to 2 and 3.
    markierungen[2] = markierungen[4] = 1;
    auswahlvorhanden = 1;
    auswahlentfernen();
    EXPECT_EQ(objektanzahl, 2);
    EXPECT_EQ(objektende, 3);
    EXPECT_EQ(linienx(2), 3.0);
    EXPECT_EQ(linienx(3), 4.0);
}

TEST_F(Objektspeicher, EmptyingFreesEveryRecordAndFlag) {
    linie(1);
    boganfuegen(0, 0, 0, 1, 1, 0, 360, 0);
    punktesetzen({{0, 0}, {1, 1}});
    polygonanfuegen(0);
    for (int s = 1; s <= 3; ++s) slotstempeln(s, s);
    auswahlvorhanden = 1;
    alleobjekteloeschen();
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_EQ(objektende, 0);
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(belegtezellen(linienpool) + belegtezellen(bogenpool) + belegtezellen(polygonpool), 0);
    for (int s = 1; s <= 3; ++s) {
        // Only these four flags are promised to be clear after alleobjekteloeschen() alone; the
        // fully empty slot is checked in the first test, after objektspeicher_init() has run as
        // well.
        Slotbild b = slotbild(s);
        EXPECT_EQ(b.markiert + b.sicherung + b.teil + b.fixiert, 0) << s;
    }
}

TEST_F(Objektspeicher, SelectingForcesTheNextSnapshot) {
    linie(1);
    sicherungswerkzeug = 119;
    markierungsetzen(1, 1);
    EXPECT_EQ(markierunglesen(1), 1);
    EXPECT_EQ(sicherungswerkzeug, -1);
}

TEST_F(Objektspeicher, PointInFrameIsStrictlyInside) {
    aufgezogenerrahmen = {0, 0, 10, 20};
    struct Fall {
        double x, y;
        bool innen;
    };
    // Points on the frame itself count as outside: x = 0 and x = 10 fail, while 0.001 from the
    // edge still passes.
    const Fall faelle[] = {{5, 5, true},  {0.001, 19.999, true}, {0, 5, false},  {10, 5, false},
                           {5, 0, false}, {5, 20, false},        {-1, 5, false}, {5, 21, false}};
    for (const Fall& f : faelle) EXPECT_EQ(punktimrechteck(f.x, f.y), f.innen) << f.x << "," << f.y;
}

// ---- Lines ------------------------------------------------------------------

TEST_F(Objektspeicher, LineStoresWorldUnitsAndTheCurrentAttributes) {
    zoomfaktor = 2;
    ursprungx = 100;
    ursprungy = 200;
    aktplanteil = 3;
    aktfolie = 4;
    aktstift = 5;
    aktlinientyp = 7;
    // Stored value = origin + input * zoom, so x1 = 100 + 1 * 2 = 102 and y2 = 200 - 4 * 2 = 192.
    linieanfuegen(0x123456, 1, 2, 3.5, -4);
    const TLiniendaten& d = *liniensatz(1);
    EXPECT_EQ(d.x1, 102.0);
    EXPECT_EQ(d.y1, 204.0);
    EXPECT_EQ(d.x2, 107.0);
    EXPECT_EQ(d.y2, 192.0);
    EXPECT_EQ(d.z1, 0.0);
    EXPECT_EQ(d.z2, 0.0);
    EXPECT_EQ(d.farbe, 0x123456);
    EXPECT_EQ(d.linientyp, 7);
    EXPECT_EQ(d.stift, 5);
    EXPECT_EQ(d.folie, 4);
    EXPECT_EQ(d.planteil, 3);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienkoordinatenlesen(1, x1, y1, x2, y2);
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({102, 204, 107, 192}));
    // The setter works in stored units: with zoom 2 and a shifted origin the values must come back
    // unchanged.
    linienkoordinatensetzen(1, -1, -2, -3, -4);
    linienkoordinatenlesen(1, x1, y1, x2, y2);
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({-1, -2, -3, -4}));
}

TEST_F(Objektspeicher, LineTypeBelowOneBecomesSolid) {
    // The adder also corrects the global aktlinientyp, not just the record, so a value of -3 is
    // lost for whatever is appended next. Arcs and polygons leave it alone.
    const std::pair<TLinientyp, TLinientyp> faelle[] = {{-3, 1}, {0, 1}, {1, 1}, {9, 9}};
    for (const auto& [vorher, gespeichert] : faelle) {
        aktlinientyp = vorher;
        std::int32_t s = linie(1);
        EXPECT_EQ(liniensatz(s)->linientyp, gespeichert) << vorher;
        EXPECT_EQ(aktlinientyp, gespeichert) << vorher;
    }
}

TEST_F(Objektspeicher, LineVariantsSetTheirKind) {
    using Adder = void (*)(std::int32_t, double, double, double, double);
    const std::pair<Adder, TObjektart> faelle[] = {{linieanfuegen_typ11, oaWandlinie},
                                                   {linieanfuegen_typ12, oaWand},
                                                   {linieanfuegen_typ14, oaSchraffurlinie},
                                                   {linieanfuegen_typ15, oaLinie15}};
    for (const auto& [adder, art] : faelle) {
        adder(0x00FF00, 1, 2, 3, 4);
        EXPECT_EQ(objektarten[objektanzahl], art);
        ASSERT_NE(liniensatz(objektanzahl), nullptr);
        EXPECT_EQ(liniensatz(objektanzahl)->x2, 3.0);
        EXPECT_EQ(liniensatz(objektanzahl)->farbe, 0x00FF00);
    }
}

TEST_F(Objektspeicher, ThreeDimensionalLineFiltersItsHeights) {
    // Magnitudes above 1e8 are stored as 0, while exactly 1e8 is kept. Very small heights become 0
    // as well: 1e-6 is dropped, 0.00002 survives.
    const std::pair<double, double> faelle[] = {{5, 5},     {-5, -5},          {2e8, 0},
                                                {1e8, 1e8}, {-1.5e8, 0},       {1e-6, 0},
                                                {-1e-6, 0}, {0.00002, 0.00002}};
    for (const auto& [z, gelesen] : faelle) {
        linie3danfuegen(0, 1, 2, z, 3, 4, z);
        double x1, y1, z1, x2, y2, z2;
        linie3dlesen(objektanzahl, x1, y1, z1, x2, y2, z2);
        EXPECT_EQ(z1, gelesen) << z;
        EXPECT_EQ(z2, gelesen) << z;
        EXPECT_EQ(x2, 3.0);
        EXPECT_EQ(y2, 4.0);
    }
}

TEST_F(Objektspeicher, EmptyLineLeavesTheChangedMarkAlone) {
    zeichnunggeaendert = 0;
    leerlinieanfuegen();
    EXPECT_EQ(zeichnunggeaendert, 0);
    EXPECT_EQ(objektarten[1], oaLinie);
    const TLiniendaten& d = *liniensatz(1);
    // The line type is 0 here too, a value linieanfuegen() would have raised to 1.
    EXPECT_EQ(d.x1 + d.y1 + d.x2 + d.y2 + d.linientyp + d.farbe, 0);
}

// ---- Arcs and Bézier curves ------------------------------------------------------

TEST_F(Objektspeicher, ArcAnglesAreNormalised) {
    struct Fall {
        float anfang, ende, gespeichertanfang, gespeichertende;
    };
    // Equal angles mean a full ellipse, 0 to 360. Angles above 360 are reduced by full turns, so
    // 800 becomes 80, while 360 itself stays. An end below the start gets one turn added: 300..30
    // becomes 300..390, and -90..-180 becomes -90..180.
    const Fall faelle[] = {{45, 45, 0, 360},  {300, 30, 300, 390},  {400, 500, 40, 140},
                           {0, 360, 0, 360},  {720, 720, 0, 360},   {-10, 10, -10, 10},
                           {10, 800, 10, 80}, {-90, -180, -90, 180}};
    for (const Fall& f : faelle) {
        boganfuegen(0, 0, 0, 1, 1, f.anfang, f.ende, 0);
        const tbogendaten& d = *bogensatz(objektanzahl);
        EXPECT_EQ(d.anfangswinkel, f.gespeichertanfang) << f.anfang << ".." << f.ende;
        EXPECT_EQ(d.endwinkel, f.gespeichertende) << f.anfang << ".." << f.ende;
        // Repeats the case through the setter, which must normalise like the adder. The reference
        // d still points to the same record, so it shows the new values.
        bogensetzen(objektanzahl, 0, 0, 1, 1, f.anfang, f.ende, 0);
        EXPECT_EQ(d.anfangswinkel, f.gespeichertanfang) << f.anfang << ".." << f.ende;
        EXPECT_EQ(d.endwinkel, f.gespeichertende) << f.anfang << ".." << f.ende;
    }
}

TEST_F(Objektspeicher, ArcStoresWorldUnitsAndPositiveRadii) {
    zoomfaktor = 2;
    ursprungx = 10;
    ursprungy = 20;
    aktlinientyp = -3;  // filled: arcs keep it as it is
    aktstift = 2;
    boganfuegen(0xABCDEF, 1, 2, -3, 4, 10, 20, 30);
    const tbogendaten& d = *bogensatz(1);
    EXPECT_EQ(d.mittex, 12.0);
    EXPECT_EQ(d.mittey, 24.0);
    // Radii are scaled by the zoom but not shifted by the origin, and lose their sign: |-3| * 2 =
    // 6.
    EXPECT_EQ(d.radiusx, 6.0);
    EXPECT_EQ(d.radiusy, 8.0);
    EXPECT_EQ(d.drehung, 30.0f);
    EXPECT_EQ(d.linientyp, -3);
    EXPECT_EQ(aktlinientyp, -3);
    EXPECT_EQ(d.farbe, 0xABCDEF);
    EXPECT_EQ(d.stift, 2);
    EXPECT_EQ(d.transparenz, 0);
    EXPECT_EQ(bogendrehunglesen(1), 30.0f);

    // The setters take stored units unchanged, radii made positive.
    bogensetzen(1, 1, 2, -5, -6, 0, 90, 7);
    EXPECT_EQ(d.mittex, 1.0);
    EXPECT_EQ(d.radiusx, 5.0);
    EXPECT_EQ(d.radiusy, 6.0);
    // Unlike bogensetzen(), this setter stores the angles as given: the end stays 30 and does not
    // become 390.
    bogenwinkelsetzen(1, 300, 30, 8);
    double mx, my, rx, ry;
    float a, e, r;
    boglesen(1, mx, my, rx, ry, a, e, r);
    EXPECT_EQ(a, 300.0f);
    EXPECT_EQ(e, 30.0f);
    EXPECT_EQ(r, 8.0f);
}

TEST_F(Objektspeicher, ArcWithRadiusZeroAppendsNothing) {
    const std::pair<double, double> radien[] = {{0, 5}, {5, 0}, {0, 0}};
    // Both starting values are tried because a rejected arc may neither set nor clear the changed
    // mark.
    for (std::uint8_t geaendert : {0, 1}) {
        for (const auto& [rx, ry] : radien) {
            zeichnunggeaendert = geaendert;
            boganfuegen(0, 1, 1, rx, ry, 0, 90, 0);
            EXPECT_EQ(objektanzahl, 0) << rx << "," << ry;
            EXPECT_EQ(zeichnunggeaendert, geaendert) << rx << "," << ry;
        }
    }
    EXPECT_EQ(belegtezellen(bogenpool), 0);
}

TEST_F(Objektspeicher, BezierStoresWorldUnits) {
    zoomfaktor = 0.5;
    ursprungx = 1;
    ursprungy = -1;
    aktlinientyp = 4;
    // With zoom 0.5 and origin (1, -1) the first point (2, 4) becomes (2 * 0.5 + 1, 4 * 0.5 - 1) =
    // (2, 1).
    bezieranfuegen(0x11, 2, 4, 6, 8, 10, 12, 14, 16);
    double p[8];
    bezierlesen(1, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    EXPECT_EQ(std::vector<double>(p, p + 8), std::vector<double>({2, 1, 4, 3, 6, 5, 8, 7}));
    EXPECT_EQ(beziersatz(1)->linientyp, 4);
    EXPECT_EQ(beziersatz(1)->farbe, 0x11);
    bezierkoordinatensetzen(1, 1, 2, 3, 4, 5, 6, 7, 8);
    bezierlesen(1, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    EXPECT_EQ(std::vector<double>(p, p + 8), std::vector<double>({1, 2, 3, 4, 5, 6, 7, 8}));
}

// ---- Polygons, splines and gradients ----------------------------------------------------

TEST_F(Objektspeicher, FilledPolygonsAreClosedOutlinesAreNot) {
    struct Fall {
        const char* name;
        TLinientyp linientyp;
        std::vector<std::pair<double, double>> punkte;
        int gespeichert;
    };
    // A negative line type means filled, and then the first point is appended again unless the
    // last one equals it in both coordinates. In the second case the last point (0, 10) shares x
    // with the first and differs only in y, so four points still become five. A single point is
    // already its own end.
    const Fall faelle[] = {
        {"filled, open", -1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 5},
        {"filled, open in y only", -2, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 5},
        {"filled, already closed", -1, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 4},
        {"outline", 1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 4},
        {"filled, one point", -1, {{3, 4}}, 1},
    };
    for (const Fall& f : faelle) {
        aktlinientyp = f.linientyp;
        punktesetzen(f.punkte);
        polygonanfuegen(0x0000FF);
        SCOPED_TRACE(f.name);
        EXPECT_EQ(punktanzahl, 0);
        const Tpolygondaten& d = *polygonsatz(objektanzahl);
        ASSERT_EQ(d.anzahl, f.gespeichert);
        // The coordinate vectors hold one element more than the point count.
        EXPECT_EQ(d.x.size(), d.anzahl + 1u);
        EXPECT_EQ(d.y.size(), d.anzahl + 1u);
        EXPECT_EQ(std::count(d.punkte.begin(), d.punkte.end(), 0),
                  static_cast<long>(d.punkte.size()));
        EXPECT_EQ(d.x[d.anzahl - 1],
                  f.gespeichert > int(f.punkte.size()) ? f.punkte[0].first : f.punkte.back().first);
        EXPECT_EQ(d.linientyp, f.linientyp);
        std::uint16_t n = 0;
        // Cleared first because polygonlesen() reports the colour through this global, besides
        // filling the point buffers.
        objektfarbe = 0;
        polygonlesen(objektanzahl, n);
        EXPECT_EQ(n, d.anzahl);
        EXPECT_EQ(objektfarbe, 0x0000FF);
        EXPECT_EQ(punktex[0], f.punkte[0].first);
        EXPECT_EQ(punktey[n - 1], d.y[n - 1]);
    }
}

TEST_F(Objektspeicher, FullBufferPolygonIsNotClosedPastTheBuffer) {
    for (int i = 0; i < punktpuffergroesse; ++i) {
        punktex[i] = i;
        // The half makes punktey[0] differ from 0. Closing this polygon would write the first x,
        // 0, one past the end of punktex, and the check on punktey[0] would then fail.
        punktey[i] = -i - 0.5;
    }
    punktanzahl = static_cast<std::uint16_t>(punktpuffergroesse);
    aktlinientyp = -1;
    polygonanfuegen(0);
    EXPECT_EQ(punktey[0], -0.5);  // the cell behind punktex
    const Tpolygondaten& d = *polygonsatz(1);
    EXPECT_EQ(d.anzahl, punktpuffergroesse);
    EXPECT_EQ(d.x[punktpuffergroesse - 1], punktpuffergroesse - 1.0);
    std::uint16_t n = 0;
    polygonlesen(1, n);
    EXPECT_EQ(n, punktpuffergroesse);
}

TEST_F(Objektspeicher, AddersAndReadersStopAtTheBufferSize) {
    for (int i = 0; i < punktpuffergroesse; ++i) punktex[i] = punktey[i] = i;
    // More points claimed than a buffer holds.
    punktanzahl = 40000;
    aktlinientyp = 1;
    polygonanfuegen(0);
    EXPECT_EQ(polygonsatz(1)->anzahl, punktpuffergroesse);
    // Set again before each call because polygonanfuegen() resets the count; the limit has to hold
    // in each function separately.
    punktanzahl = 40000;
    splineanfuegen(0);
    EXPECT_EQ(polygonsatz(2)->anzahl, punktpuffergroesse);
    punktanzahl = 40000;
    polygonpunktesetzen(1, 40000);
    EXPECT_EQ(polygonsatz(1)->anzahl, punktpuffergroesse);

    // A record longer than a buffer (a damaged or foreign one) is read up to
    // the buffer's end; the buffers behind stay untouched.
    Tpolygondaten& d = *polygonsatz(1);
    d.x.assign(40001, 1.0);
    d.y.assign(40001, 2.0);
    d.anzahl = 40000;
    // Marker values behind the buffers being filled. Buffer 3 must survive the first two readers;
    // zweitpolygonlesen() writes its y values to buffer 4, so from there on buffer 5 is the one to
    // watch.
    punktpuffer[3][0] = 33;
    punktpuffer[5][0] = 55;
    std::uint16_t n = 0;
    polygonlesen(1, n);
    EXPECT_EQ(n, punktpuffergroesse);
    EXPECT_EQ(punktpuffer[3][0], 33.0);
    polygonpunktelesen(1, n);
    EXPECT_EQ(punktpuffer[3][0], 33.0);
    zweitpolygonlesen(1, n);
    EXPECT_EQ(n, punktpuffergroesse);
    EXPECT_EQ(punktpuffer[4][punktpuffergroesse - 1], 2.0);
    EXPECT_EQ(punktpuffer[5][0], 55.0);
}

TEST_F(Objektspeicher, PolygonReadersAndSetters) {
    aktlinientyp = 1;
    punktesetzen({{0, 0}, {1, 2}, {3, 4}});
    polygonanfuegen(0x44);
    // For a polygon, linienkoordinatenlesen() returns the edge chosen by this global, counted from
    // 1: edge 2 runs from the second point (1, 2) to the third (3, 4).
    polygonkante = 2;
    double x1, y1, x2, y2;
    linienkoordinatenlesen(1, x1, y1, x2, y2);
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({1, 2, 3, 4}));
    polygonkante = 1;

    objektfarbe = 7;
    std::uint16_t n = 0;
    polygonpunktelesen(1, n);
    EXPECT_EQ(n, 3);
    // polygonpunktelesen() reads the points without touching the current colour, whereas
    // zweitpolygonlesen() below sets it from the record.
    EXPECT_EQ(objektfarbe, 7);
    zweitpolygonlesen(1, n);
    EXPECT_EQ(punktpuffer[4][2], 4.0);
    EXPECT_EQ(objektfarbe, 0x44);

    // Non-zero entries and a longer vector beforehand, so the check can tell that the setter
    // resizes and clears them. Two points leave vectors of three elements with a zero at the end.
    polygonsatz(1)->punkte.assign(4, 9);
    punktesetzen({{5, 6}, {7, 8}});
    polygonpunktesetzen(1, 2);
    const Tpolygondaten& d = *polygonsatz(1);
    EXPECT_EQ(d.anzahl, 2);
    EXPECT_EQ(d.x, (std::vector<double>{5, 7, 0}));
    EXPECT_EQ(d.y, (std::vector<double>{6, 8, 0}));
    EXPECT_EQ(d.punkte, (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST_F(Objektspeicher, SplineDropsADoubledLastPointAndIsNeverClosed) {
    aktlinientyp = -1;
    punktesetzen({{0, 0}, {5, 5}, {9, 1}, {9, 1}});
    splineanfuegen(0);
    EXPECT_EQ(polygonsatz(1)->anzahl, 3);
    // In contrast to polygonanfuegen(), the spline adder leaves the reduced count in punktanzahl,
    // so a further append without new points would not start from an empty buffer.
    EXPECT_EQ(punktanzahl, 3);
    punktesetzen({{0, 0}, {5, 5}, {9, 1}});
    splineanfuegen(0);
    EXPECT_EQ(polygonsatz(2)->anzahl, 3);
    EXPECT_EQ(punktanzahl, 3);
    EXPECT_EQ(objektarten[2], oaSpline);

    std::uint8_t art = 9;
    splineartlesen(2, art);
    EXPECT_EQ(art, 0);
    splineartsetzen(2, 1);
    splineartlesen(2, art);
    EXPECT_EQ(art, 1);

    // Other kinds ignore the spline type; the reader leaves its output alone.
    punktesetzen({{0, 0}, {1, 1}});
    polygonanfuegen(0);
    splineartsetzen(3, 1);
    EXPECT_EQ(polygonsatz(3)->splineart, 0);
    art = 77;
    splineartlesen(3, art);
    EXPECT_EQ(art, 77);
}

TEST_F(Objektspeicher, GradientTypeIsEncodedAndDecoded) {
    struct Fall {
        std::uint8_t art, a, b, byte, artgelesen, agelesen, bgelesen;
    };
    // In the stored byte, a adds 50 and b a further 100, but b counts only together with a: 3, 1,
    // 1 gives 153, while 3, 0, 1 stays 3 and reads back without b. The limits are exact: 50 is
    // read as plain type 50, and 150 as type 100 with a set.
    const Fall faelle[] = {{3, 1, 1, 153, 3, 1, 1}, {3, 0, 1, 3, 3, 0, 0},
                           {3, 1, 0, 53, 3, 1, 0},  {50, 0, 0, 50, 50, 0, 0},
                           {1, 0, 0, 1, 1, 0, 0},   {100, 1, 0, 150, 100, 1, 0}};
    for (const Fall& f : faelle) {
        punktesetzen({{0, 0}, {1, 0}, {1, 1}});
        verlaufanfuegen(f.art, 0x10, 0x20, f.a, f.b);
        const std::int32_t s = objektanzahl;
        EXPECT_EQ(polygonsatz(s)->verlaufart, f.byte) << int(f.art);
        std::uint8_t art = 0, a = 9, b = 9;
        verlaufartlesen(s, art, a, b);
        EXPECT_EQ(art, f.artgelesen) << int(f.art);
        EXPECT_EQ(a, f.agelesen) << int(f.art);
        EXPECT_EQ(b, f.bgelesen) << int(f.art);
        // Overwrites the byte left by the adder, so the next check really depends on the setter.
        verlaufartsetzen(s, 0, 0, 0);
        verlaufartsetzen(s, f.art, f.a, f.b);
        EXPECT_EQ(polygonsatz(s)->verlaufart, f.byte) << int(f.art);
    }
    EXPECT_EQ(punktanzahl, 0);
    std::int32_t f1 = 0, f2 = 0;
    verlauffarbenlesen(1, f1, f2);
    EXPECT_EQ(f1, 0x10);
    EXPECT_EQ(f2, 0x20);
    verlauffarbensetzen(1, 0x30, 0x40);
    verlauffarbenlesen(1, f1, f2);
    EXPECT_EQ(f1, 0x30);
    EXPECT_EQ(f2, 0x40);
}

TEST_F(Objektspeicher, GradientSettersLeaveOtherKindsAlone) {
    punktesetzen({{0, 0}, {1, 1}});
    polygonanfuegen(0x55);
    verlaufartsetzen(1, 3, 1, 1);
    verlauffarbensetzen(1, 1, 2);
    EXPECT_EQ(polygonsatz(1)->verlaufart, 0);
    EXPECT_EQ(polygonsatz(1)->farbe, 0x55);
    std::int32_t f1 = -1, f2 = -1;
    verlauffarbenlesen(1, f1, f2);
    EXPECT_EQ(f1, -1);
    EXPECT_EQ(f2, -1);
}

TEST_F(Objektspeicher, GradientWithTwoOutlinesStoresBothCounts) {
    struct Fall {
        std::uint8_t art;
        std::uint16_t anzahl, zweitanzahl;
    };
    // For types 7, 57 and 107 the first count comes from verlaufpunktanzahl and the second is the
    // total: 3 and 5, not 3 and 2. Type 8 ignores verlaufpunktanzahl and stores all five points
    // with a second count of 0.
    const Fall faelle[] = {{7, 3, 5}, {57, 3, 5}, {107, 3, 5}, {8, 5, 0}};
    for (const Fall& f : faelle) {
        punktesetzen({{0, 0}, {1, 0}, {1, 1}, {2, 2}, {3, 3}});
        verlaufpunktanzahl = 3;
        verlaufanfuegen(f.art, 0, 0, 0, 0);
        EXPECT_EQ(polygonsatz(objektanzahl)->anzahl, f.anzahl) << int(f.art);
        EXPECT_EQ(polygonzweitanzahllesen(objektanzahl), f.zweitanzahl) << int(f.art);
        EXPECT_EQ(punktanzahl, 0);
    }
}

TEST_F(Objektspeicher, PolygonToLinesKeepsThePointsExactly) {
    zoomfaktor = 0.3;
    ursprungx = 7;
    ursprungy = -11;
    aktfarbe = 0x0A0B0C;
    aktlinientyp = 1;
    const std::vector<std::pair<double, double>> p = {
        {0.1, 1.0 / 3}, {2.7, 0.7}, {1e-3, 9.9}, {-4.4, 5.0 / 7}, {0.1, 1.0 / 3}};
    punktesetzen(p);
    polygonanfuegen(0);
    undoschrittbeginnen();
    // The lines must take the stored coordinates directly. A detour through the view with zoom 0.3
    // and a shifted origin could round values such as 1/3, and the comparisons below are exact.
    polygonzulinien(1);
    // Five points give four lines, and the polygon itself stays in slot 1.
    ASSERT_EQ(objektanzahl, 5);
    for (int i = 0; i < 4; ++i) {
        const std::int32_t s = 2 + i;
        EXPECT_EQ(objektarten[s], oaLinie);
        double x1, y1, x2, y2;
        linienkoordinatenlesen(s, x1, y1, x2, y2);
        EXPECT_EQ(x1, p[i].first) << i;
        EXPECT_EQ(y1, p[i].second) << i;
        EXPECT_EQ(x2, p[i + 1].first) << i;
        EXPECT_EQ(y2, p[i + 1].second) << i;
        // The colour is the current one, not the 0 the polygon was stored with.
        EXPECT_EQ(liniensatz(s)->farbe, 0x0A0B0C);
        // Each new line is stamped with the undo step opened before the conversion.
        EXPECT_EQ(undostufen[s], aktundostufe);
        EXPECT_EQ(undotauschstufen[s], 0);
    }
}

TEST_F(Objektspeicher, PolygonToLinesNeedsTwoPoints) {
    punktesetzen({{1, 1}});
    polygonanfuegen(0);
    // One point makes no edge, so nothing may be appended; the final count of 2 is just the
    // polygon and the line.
    polygonzulinien(1);
    linie(1);
    polygonzulinien(2);  // not a polygon
    EXPECT_EQ(objektanzahl, 2);
}

}  // namespace
