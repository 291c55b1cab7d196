/*
 * Checks grouping, selecting groups and changing the drawing order, together with undo and redo. A
 * drawing is a row of slots in which a group is a start marker, its members and an end marker;
 * slots hidden by undo stay in the row but are not live. The helpers turn the live slots into a
 * list of numbers, so a test builds lines, selects some, runs a command and compares lists. Slot
 * numbers can change when a command reorders or copies objects, so tests look them up again
 * through bei() and lebend() instead of keeping them.
 */
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "modellfixture.h"

namespace {

class Gruppen : public Modell {
protected:
    // The base set-up has to come first, as the group and attribute state is initialised on top of
    // it. The step opened last is number 1, from which the tests count aktundostufe.
    void SetUp() override {
        Modell::SetUp();
        attribute_init();
        gruppen_init();
        shellhooks = {};
        undoschrittbeginnen();
    }
    // Hooks capture locals of a test by reference, so they must be gone before the next test runs.
    void TearDown() override { shellhooks = {}; }
};

// The marks are negative and the lines in these tests have x values from 0 upwards, so the two
// cannot be confused in a list.
constexpr double anfangsmarke = -8, endmarke = -9;

// A line of the current step whose x tells it apart.
std::int32_t linie(double x) {
    // A vertical line from (x, 0) to (x, 10), which is why group boxes below span 0 to 10 in y. It
    // is appended at the end, so objektanzahl is its slot.
    linieanfuegen(0, x, 0, x, 10);
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

void linien(int von, int bis) {
    for (int x = von; x <= bis; ++x) linie(x);
}

// The drawing as it is shown: lines by their x, markers as -8 and -9.
std::vector<double> sichtbar() {
    std::vector<double> v;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        if (const TLiniendaten* d = liniensatz(i))
            v.push_back(d->x1);
        else if (objektarten[i] == oaGruppenanfang)
            v.push_back(anfangsmarke);
        else if (objektarten[i] == oaGruppenende)
            v.push_back(endmarke);
    }
    return v;
}

std::vector<double> folge(int von, int bis) {
    std::vector<double> v;
    for (int x = von; x <= bis; ++x) v.push_back(x);
    return v;
}

std::vector<double> verkettet(std::initializer_list<std::vector<double>> teile) {
    std::vector<double> v;
    for (const auto& t : teile) v.insert(v.end(), t.begin(), t.end());
    return v;
}

// The live slot of the line at x.
std::int32_t bei(double x) {
    // The x values are whole numbers stored unchanged, so comparing doubles for equality works. 0
    // means not found, as slots start at 1.
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (objektlebt(i) && liniensatz(i) && liniensatz(i)->x1 == x) return i;
    return 0;
}

// Finds the n-th live slot of a kind in drawing order. The countdown comes last in the condition,
// so only live slots of the right kind use it up. With nested groups, start marker 1 is the outer
// group and 2 the inner one, while for end markers it is the other way round.
std::int32_t lebend(TObjektart art, int n = 1) {
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (objektlebt(i) && objektarten[i] == art && --n == 0) return i;
    return 0;
}

// Selects exactly the live slots for which p holds.
void waehlen(const std::function<bool(std::int32_t)>& p) {
    // The flags are written directly, so auswahlauswerten has to run afterwards to evaluate them.
    // The predicate sees live slots only.
    auswahlaufheben();
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (objektlebt(i) && p(i)) markierungen[i] = 1;
    auswahlauswerten();
}

void linienwaehlen(std::initializer_list<double> xs) {
    waehlen([&](std::int32_t i) {
        for (double x : xs)
            if (liniensatz(i) && liniensatz(i)->x1 == x) return true;
        return false;
    });
}

// The live x values (and markers) that are selected.
std::vector<double> gewaehlt() {
    // Hidden slots are skipped even when still flagged. Anything live that is neither a line nor a
    // start marker counts as an end marker, which holds because the tests create nothing else.
    std::vector<double> v;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objektlebt(i) || !markierungen[i]) continue;
        if (const TLiniendaten* d = liniensatz(i))
            v.push_back(d->x1);
        else
            v.push_back(objektarten[i] == oaGruppenanfang ? anfangsmarke : endmarke);
    }
    return v;
}

// The name reaches gruppebilden through a global, so it must be set before the call.
void gruppieren(const QString& name) {
    neuergruppenname = name;
    gruppebilden();
}

// ---- Grouping ----------------------------------------------------------------------

TEST_F(Gruppen, GroupCommandPutsTheSelectionBetweenNewMarkers) {
    // The group goes to the top of the drawing: 1 and 3 stay in front of it in the list, and 2 and
    // 4 keep their order between the markers.
    linien(1, 4);
    undoschrittbeginnen();
    linienwaehlen({2, 4});  // 4 is the topmost object
    aktfolie = 1;
    undosichern();  // the group command's snapshot
    gruppieren(QStringLiteral("unbenannte Gruppe"));
    const std::vector<double> gruppiert = {1, 3, anfangsmarke, 2, 4, endmarke};
    EXPECT_EQ(sichtbar(), gruppiert);
    EXPECT_EQ(gewaehlt(), (std::vector<double>{anfangsmarke, 2, 4, endmarke}));
    // Step 1 comes from the fixture, 2 from undoschrittbeginnen and 3 from undosichern.
    // gruppebilden finds the snapshot already taken and adds no step.
    EXPECT_EQ(aktundostufe, 3);
    EXPECT_EQ(gruppenbildung, 0);
    const tgruppendaten& d = *gruppensatz(lebend(oaGruppenanfang));
    EXPECT_EQ(d.name, QStringLiteral("unbenannte Gruppe"));
    EXPECT_EQ(d.x1, 2);
    EXPECT_EQ(d.y1, 0);
    EXPECT_EQ(d.x2, 4);
    EXPECT_EQ(d.y2, 10);
    EXPECT_EQ(d.planteil, 1);
    EXPECT_EQ(d.folie, 1);

    undoausfuehren();
    EXPECT_EQ(sichtbar(), folge(1, 4));
    redoausfuehren();
    EXPECT_EQ(sichtbar(), gruppiert);
}

TEST_F(Gruppen, GroupingOlderObjectsIsDissolvedByOneUndo) {
    linien(1, 4);
    undoschrittbeginnen();
    linienwaehlen({1, 3});
    gruppieren(QStringLiteral("G"));  // no snapshot taken before
    EXPECT_EQ(sichtbar(), (std::vector<double>{2, 4, anfangsmarke, 1, 3, endmarke}));
    // The lines belong to step 1, so gruppebilden takes the missing snapshot itself and the count
    // goes from 2 to 3. Without it, the undo could not restore the old order.
    EXPECT_EQ(aktundostufe, 3);
    undoausfuehren();
    EXPECT_EQ(sichtbar(), folge(1, 4));
    // The next command must not free what the undo brought back.
    undoschrittbeginnen();
    linie(5);
    EXPECT_EQ(sichtbar(), folge(1, 5));
}

// Not even an empty pair of markers is appended, and no undo step is used up.
TEST_F(Gruppen, GroupingWithoutSelectionDoesNothing) {
    linien(1, 3);
    const std::int32_t anzahl = objektanzahl;
    gruppieren(QStringLiteral("G"));
    EXPECT_EQ(objektanzahl, anzahl);
    EXPECT_EQ(aktundostufe, 1);
    EXPECT_EQ(sichtbar(), folge(1, 3));
}

TEST_F(Gruppen, ToolGroupsItsNewObjectsWithADrawnMarker) {
    linie(1);
    undoschrittbeginnen();
    linien(2, 3);
    linienwaehlen({2, 3});
    // The flag leaves the new start marker unselected but drawn. It applies to one grouping and is
    // back at 0 afterwards.
    gruppeohnemarkierung = 1;
    gruppieren(QStringLiteral("Tür"));
    EXPECT_EQ(gruppeohnemarkierung, 0);
    EXPECT_EQ(aktundostufe, 2);  // new objects need no snapshot
    const std::int32_t b = lebend(oaGruppenanfang);
    EXPECT_EQ(markierungen[b], 0);
    EXPECT_EQ(gezeichnetlesen(b), 1);
    EXPECT_EQ(gewaehlt(), (std::vector<double>{2, 3, endmarke}));
    undoausfuehren();
    EXPECT_EQ(sichtbar(), folge(1, 1));
}

// An end marker has no record, hence pool index 0, and appending it leaves the changed flag alone.
// Appending the start marker sets it.
TEST_F(Gruppen, EndMarkerDoesNotMarkTheDrawingChanged) {
    zeichnunggeaendert = 0;
    gruppenendeanfuegen();
    EXPECT_EQ(objektarten[objektanzahl], oaGruppenende);
    EXPECT_EQ(poolindizes[objektanzahl], 0);
    EXPECT_EQ(zeichnunggeaendert, 0);
    gruppenanfanganfuegen();
    EXPECT_EQ(zeichnunggeaendert, 1);
}

// [B2, 10, B1, 1, 2, E1, E2]: "Innen" holds 1 and 2, "Aussen" holds 10 and "Innen".
void verschachtelt() {
    const std::int32_t ab = linie(1);
    linie(2);
    linie(10);
    linienwaehlen({1, 2});
    gruppieren(QStringLiteral("Innen"));
    waehlen([ab](std::int32_t i) { return i >= ab; });
    gruppieren(QStringLiteral("Aussen"));
}

TEST_F(Gruppen, NestedGroupsKeepTheirBrackets) {
    verschachtelt();
    EXPECT_EQ(sichtbar(),
              (std::vector<double>{anfangsmarke, 10, anfangsmarke, 1, 2, endmarke, endmarke}));
    QString name;
    gruppennamelesen(lebend(oaGruppenanfang, 1), name);
    EXPECT_EQ(name, QStringLiteral("Aussen"));
    gruppennamesetzen(lebend(oaGruppenanfang, 2), QStringLiteral("Neu"));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The box comes back through the parameters, but the name through the global
    // gruppenrahmenname.
    gruppenrahmenlesen(lebend(oaGruppenanfang, 2), x1, y1, x2, y2);
    EXPECT_EQ(gruppenrahmenname, QStringLiteral("Neu"));
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(x2, 2);
}

TEST_F(Gruppen, GroupBoxIsRecomputedOverNestedMembers) {
    verschachtelt();
    tgruppendaten& aussen = *gruppensatz(lebend(oaGruppenanfang, 1));
    aussen.x1 = aussen.y1 = aussen.x2 = aussen.y2 = 0;
    linienwaehlen({10});
    gruppenrahmenberechnen(lebend(oaGruppenende, 2));
    EXPECT_EQ(aussen.x1, 1);
    EXPECT_EQ(aussen.y1, 0);
    EXPECT_EQ(aussen.x2, 10);
    EXPECT_EQ(aussen.y2, 10);
    // The computation leaves the user's selection as it was.
    EXPECT_EQ(gewaehlt(), (std::vector<double>{10}));
    EXPECT_EQ(gruppenrahmenzaehler, 1);
    EXPECT_EQ(gruppenrahmenlauf, 0);

    // A file reader closing a group keeps the group selected and the record.
    aussen.x1 = -5;
    // In this mode the record is left alone, so the planted -5 survives, and the members stay
    // selected. The end marker passed in is not selected itself. The flag is used up by the call.
    gruppeneinlesen = 1;
    gruppenrahmenberechnen(lebend(oaGruppenende, 2));
    EXPECT_EQ(aussen.x1, -5);
    EXPECT_EQ(gewaehlt(), (std::vector<double>{anfangsmarke, 10, anfangsmarke, 1, 2, endmarke}));
    EXPECT_EQ(gruppeneinlesen, 0);
    EXPECT_EQ(auswahlxmin, 1);
}

TEST_F(Gruppen, GroupsAreSelectedByTrimmedNameAtTopLevelOnly) {
    planteilanlegen(2);
    planteilgeschuetzt[2] = 1;
    linie(1);
    linienwaehlen({1});
    gruppieren(QStringLiteral("Raum"));
    linie(2);
    linienwaehlen({2});
    gruppieren(QStringLiteral("Raum"));
    linie(3);
    const std::int32_t ab = lebend(oaGruppenanfang, 2);
    waehlen([ab](std::int32_t i) { return i >= ab; });
    gruppieren(QStringLiteral("Mauer"));  // holds the second "Raum"
    linie(4);
    linienwaehlen({4});
    gruppieren(QStringLiteral("Raum"));
    linie(5);
    linienwaehlen({5});
    gruppieren(QStringLiteral("Raum"));
    // The live start markers are now "Raum" (1), "Mauer", the nested "Raum" (2), "Raum" (4) and
    // "Raum" (5), so the fifth is the last group. Only the layer in its record changes, and that
    // is enough to exclude it.
    gruppensatz(lebend(oaGruppenanfang, 5))->planteil = 2;  // on a protected layer
    linie(6);
    linienwaehlen({6});

    int rahmen = 0;
    shellhooks.rahmenloeschen = [&] { ++rahmen; };
    gruppeauswaehlen(QStringLiteral(" Raum "));
    EXPECT_EQ(rahmen, 1);
    EXPECT_EQ(gewaehlt(),
              (std::vector<double>{anfangsmarke, 1, endmarke, anfangsmarke, 4, endmarke}));
    gruppeauswaehlen(QStringLiteral("Mauer"));
    EXPECT_EQ(gewaehlt(),
              (std::vector<double>{anfangsmarke, anfangsmarke, 2, endmarke, 3, endmarke}));
}

// When the last object is an end marker, the whole outermost group is selected. When it is a plain
// line, as with 7, only that line is.
TEST_F(Gruppen, LastGroupIsSelectedWhole) {
    linie(0);
    verschachtelt();
    letztegruppeauswaehlen();
    EXPECT_EQ(gewaehlt(),
              (std::vector<double>{anfangsmarke, 10, anfangsmarke, 1, 2, endmarke, endmarke}));
    linie(7);
    letztegruppeauswaehlen();
    EXPECT_EQ(gewaehlt(), (std::vector<double>{7}));
}

TEST_F(Gruppen, GroupMarkingBeyondTheNestingMarksEverything) {
    linie(0);
    verschachtelt();
    linie(20);
    auswahlaufheben();
    std::int32_t anfang = -1;
    gruppemarkieren(bei(2), 5, 1, anfang);
    EXPECT_EQ(gewaehlt().size(), sichtbar().size() - 1);  // the slot itself is the caller's
    EXPECT_EQ(markierungen[bei(2)], 0);
    gruppemarkieren(bei(2), 1, 0, anfang);
    EXPECT_EQ(anfang, lebend(oaGruppenanfang, 2));
}

// ---- Drawing order -------------------------------------------------------------------

TEST_F(Gruppen, ToTheBackKeepsTheOrderAndIsUndoable) {
    linien(1, 5);
    ausblendflags[bei(2)] = 1;
    undoschrittbeginnen();  // a later command
    linienwaehlen({3, 5});
    teilmarkierungen[bei(4)] = 1;
    auswahlnachhinten();
    const std::vector<double> hinten = {3, 5, 1, 2, 4};
    EXPECT_EQ(sichtbar(), hinten);
    EXPECT_EQ(aktundostufe, 3);
    EXPECT_EQ(gewaehlt(), (std::vector<double>{3, 5}));
    EXPECT_EQ(fixiertlesen(bei(2)), 1);
    EXPECT_EQ(teilmarkierunglesen(bei(4)), 1);

    undoausfuehren();
    EXPECT_EQ(sichtbar(), folge(1, 5));
    redoausfuehren();
    EXPECT_EQ(sichtbar(), hinten);
    undoausfuehren();
    // Starting a new step after the undo drops what could be redone, and the restored originals
    // must survive that.
    undoschrittbeginnen();
    EXPECT_EQ(sichtbar(), folge(1, 5));
}

TEST_F(Gruppen, ToTheFrontMovesLongRunsInOrderAndIsUndoable) {
    linien(1, 3000);
    undoschrittbeginnen();
    // Selects 2500 of the 3000 lines, 101 to 2600. Reading the record without a null check works
    // because the drawing holds only lines.
    waehlen([](std::int32_t i) { return liniensatz(i)->x1 > 100 && liniensatz(i)->x1 <= 2600; });
    auswahlnachvorne();
    const auto vorne = verkettet({folge(1, 100), folge(2601, 3000), folge(101, 2600)});
    EXPECT_EQ(sichtbar(), vorne);
    EXPECT_EQ(aktundostufe, 3);
    const std::int32_t oben = bei(2600);
    EXPECT_EQ(markierungen[oben], 1);
    EXPECT_EQ(gezeichnetlesen(oben), 1);
    EXPECT_EQ(fangbarlesen(oben), 1);
    // A moved object counts as new in the snapshot's step, which lets the undo hide it and bring
    // back the original.
    EXPECT_EQ(undostufen[oben], aktundostufe);
    EXPECT_EQ(undotauschstufen[oben], 0);

    undoausfuehren();
    EXPECT_EQ(sichtbar(), folge(1, 3000));
    redoausfuehren();
    EXPECT_EQ(sichtbar(), vorne);
}

// The lines belong to the current step, so they are reordered in their own slots: no step is added
// and the slot count stays 3.
TEST_F(Gruppen, OrderOfNewObjectsNeedsNoSnapshot) {
    linien(1, 3);
    linienwaehlen({1});
    auswahlnachvorne();
    EXPECT_EQ(sichtbar(), (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(aktundostufe, 1);
    EXPECT_EQ(objektanzahl, 3);
}

TEST_F(Gruppen, HiddenSelectedSlotsStayHidden) {
    linien(1, 2);
    undoschrittbeginnen();
    linie(3);
    undoausfuehren();  // 3 is hidden, still flagged
    markierungen[1] = 1;
    markierungen[3] = 1;
    auswahlnachhinten();
    EXPECT_EQ(sichtbar(), (std::vector<double>{1, 2}));
    auswahlnachvorne();
    EXPECT_EQ(sichtbar(), (std::vector<double>{2, 1}));
}

}  // namespace
