// Layer moves of the selection and the renumbering after a layer or a
// sublayer has been removed: which sublayer an object lands on, when a
// sublayer is created, and that undo copies follow the new numbers.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "model/attribute.h"
#include "model/ebenenverschieben.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

class Ebenenverschieben : public ::testing::Test {
protected:
    // The model is rebuilt first and the undo step is opened on it afterwards, because objekt()
    // registers what it appends as new in the current step.
    void SetUp() override {
        modell_init();
        undoschrittbeginnen();
    }
    // shellhooks outlives the single test, and one test stores a lambda in it that captures a
    // local vector by reference. Left in place, a later call would write into a destroyed object.
    void TearDown() override { shellhooks.foliemenuesetzen = nullptr; }

    // Appends an object, enters it as new in the undo step and then sets its layer, sublayer and
    // selection flag. The slot number returned holds only until a snapshot inserts copies, because
    // the slots behind a copy move up.
    static std::int32_t objekt(TObjektart art, std::uint8_t planteil, std::uint8_t folie,
                               bool markiert = true) {
        const std::int32_t s = objektanhaengen(art);
        undoneuesobjekt(s);
        planteilsetzen(s, planteil);
        foliesetzen(s, folie);
        markierungsetzen(s, markiert ? 1 : 0);
        return s;
    }
    // Gives the layer exactly these names: list index k becomes sublayer k + 1, and the old names
    // are cleared first so that a stale one cannot match. The list length is not checked and must
    // not exceed maxfolien.
    static void folien(int planteil, const QStringList& namen) {
        if (planteilnamen[planteil].isEmpty()) planteilanlegen(planteil);
        for (int k = 1; k <= maxfolien; ++k) folienamen[planteil][k].clear();
        for (int k = 0; k < namen.size(); ++k) folienamen[planteil][k + 1] = namen[k];
    }
    // The result stays 0 when planteillesen writes nothing. Layers count from 1 and no test
    // expects 0, so a failed read shows up as a wrong number.
    static std::uint8_t planteil(std::int32_t s) {
        std::uint8_t l = 0;
        planteillesen(s, l);
        return l;
    }
    static std::uint8_t folie(std::int32_t s) {
        std::uint8_t f = 0;
        folielesen(s, f);
        return f;
    }
};

// Layer 1 holds the old sublayers; "Wände" is its sublayer 5, "Dach" its 3.
const QStringList quellfolien = {"Unterebene 1", "Unterebene 2", "Dach", "Möbel", "Wände"};

// Names T1, T2 and so on up to maxfolien, which leaves no free sublayer and matches none of the
// names in quellfolien.
QStringList vollefolien() {
    QStringList n;
    for (int k = 1; k <= maxfolien; ++k) n << QStringLiteral("T%1").arg(k);
    return n;
}

struct Namensfall {
    const char* fall;
    TObjektart art;
    std::uint8_t altefolie;  // on layer 1
    QStringList zielfolien;  // of layer 2
    std::uint8_t erwartet;
    bool neu;  // sublayer `erwartet` is created with the old name
};

// Counting the names on a layer before and after a move shows whether a sublayer was created,
// which the sublayer number alone does not tell.
int benannte(int planteil) {
    int n = 0;
    for (int k = 1; k <= maxfolien; ++k) n += folienamen[planteil][k].isEmpty() ? 0 : 1;
    return n;
}

// Mode 1 looks up the old sublayer's name on the current layer. Lines and wall lines compare
// without case, arcs and texts exactly: "Wände" against "wände" on sublayer 3 gives 3 for a line,
// but a new sublayer 4 for an arc. An exact match on the same number wins over an earlier one;
// otherwise the first match counts.
TEST_F(Ebenenverschieben, ModeOneFindsTheSublayerOfTheSameName) {
    const QStringList waende = {"Unterebene 1", "Grundriss", "wände"};
    const std::vector<Namensfall> faelle = {
        {"line matches wände ignoring case", oaLinie, 5, waende, 3, false},
        {"wall line matches ignoring case", oaWand, 5, waende, 3, false},
        {"arc is exact: new sublayer 4", oaBogen, 5, waende, 4, true},
        {"text is exact: new sublayer 4", oaText, 5, waende, 4, true},
        {"same number and name kept over an earlier one",
         oaLinie,
         3,
         {"Dach", "X", "Dach"},
         3,
         false},
        {"same number, other case: the first match", oaLinie, 3, {"dach", "X", "DACH"}, 1, false},
        {"same number, other case, exact kind: new", oaBogen, 3, {"dach", "X", "DACH"}, 4, true},
        {"sublayer 1 is always compared", oaBogen, 5, {"Wände"}, 1, false},
        {"64 named without a match: 64", oaBogen, 5, vollefolien(), 64, false},
        {"a match on 64", oaPolygon, 5, vollefolien().mid(0, 63) << "Wände", 64, false},
    };
    // Each case rebuilds the model, since names and objects of the case before would otherwise
    // take part in the lookup and the move.
    for (const Namensfall& f : faelle) {
        SCOPED_TRACE(f.fall);
        modell_init();
        undoschrittbeginnen();
        folien(1, quellfolien);
        folien(2, f.zielfolien);
        aktplanteil = 2;
        // No case expects sublayer 2, so a move that took the current sublayer instead of looking
        // up the name would fail.
        aktfolie = 2;
        const std::int32_t s = objekt(f.art, 1, f.altefolie);
        auswahlplanteilsetzen(1);
        EXPECT_EQ(planteil(s), 2);
        EXPECT_EQ(folie(s), f.erwartet);
        // With all 64 sublayers named and no match, the object lands on 64 and the count stays 64:
        // nothing is created or renamed.
        EXPECT_EQ(benannte(2), f.zielfolien.size() + (f.neu ? 1 : 0));
        if (f.neu) {
            EXPECT_EQ(folienamen[2][f.erwartet], quellfolien[f.altefolie - 1]);
        }
        EXPECT_EQ(benannte(1), quellfolien.size());
    }
}

// The first arc creates sublayer 3, the first free one after "A" and "B". The second arc and the
// line must then find it by name, so sublayer 4 stays empty.
TEST_F(Ebenenverschieben, ACreatedSublayerIsFoundByTheNextObject) {
    folien(1, quellfolien);
    folien(2, {"A", "B"});
    foliesichtbar[2][3] = 0;  // left over from a removed sublayer
    foliegeschuetzt[2][3] = 1;
    aktplanteil = 2;
    aktfolie = 1;
    std::vector<int> menue;
    shellhooks.foliemenuesetzen = [&](int k) { menue.push_back(k); };
    const std::int32_t a = objekt(oaBogen, 1, 5);
    const std::int32_t b = objekt(oaBogen, 1, 5);
    const std::int32_t c = objekt(oaLinie, 1, 5);
    auswahlplanteilsetzen(1);
    EXPECT_EQ(folie(a), 3);
    EXPECT_EQ(folie(b), 3);
    EXPECT_EQ(folie(c), 3);
    EXPECT_EQ(folienamen[2][3], "Wände");
    EXPECT_TRUE(folienamen[2][4].isEmpty());
    // One entry for three moved objects: the menu hook runs when the sublayer is created, not when
    // it is found again.
    EXPECT_EQ(menue, std::vector<int>{3});
    // Creation resets both flags. Without that, the new sublayer would inherit the hidden and
    // protected state planted above.
    EXPECT_EQ(foliesichtbar[2][3], 1);
    EXPECT_EQ(foliegeschuetzt[2][3], 0);
}

// Mode 0 ignores names and puts the selected objects on the current layer and sublayer, here from
// 1/4 to 3/2, although layer 3 has no "Möbel".
TEST_F(Ebenenverschieben, ModeZeroMovesEveryKindWithARecord) {
    folien(1, quellfolien);
    folien(3, {"X", "Y", "Z"});
    const std::vector<TObjektart> arten = {
        oaLinie,     oaWandlinie,     oaWand,    oaSchraffurlinie, oaLinie15,   oaBogen,
        oaPolygon,   oaSpline,        oaVerlauf, oaBezier,         oaBemassung, oaText,
        oaFliestext, oaGruppenanfang, oaBitmap,  oaFuellung,       oaMetafile};
    std::vector<std::int32_t> slots;
    for (TObjektart a : arten) slots.push_back(objekt(a, 1, 4));
    // The end marker is appended without objekt(), so no layer or sublayer is set on it. Being
    // selected, it still passes through the move, and the test only asks that it keeps its kind.
    const std::int32_t ende = objektanhaengen(oaGruppenende);
    markierungsetzen(ende, 1);
    const std::int32_t fremd = objekt(oaLinie, 1, 4, false);
    aktplanteil = 3;
    aktfolie = 2;
    auswahlplanteilsetzen(0);
    for (std::size_t k = 0; k < arten.size(); ++k) {
        SCOPED_TRACE(int(arten[k]));
        EXPECT_EQ(planteil(slots[k]), 3);
        EXPECT_EQ(folie(slots[k]), 2);
    }
    EXPECT_EQ(objekttyplesen(ende), oaGruppenende);
    EXPECT_EQ(planteil(fremd), 1);
    EXPECT_EQ(folie(fremd), 4);
}

TEST_F(Ebenenverschieben, OtherModesChangeNothing) {
    folien(2, {"A"});
    const std::int32_t s = objekt(oaLinie, 1, 4);
    aktplanteil = 2;
    aktfolie = 1;
    // The current position 2/1 differs from the object's 1/4 in both numbers, so any move would be
    // noticed.
    for (std::uint8_t modus : {2, 3, 255}) {
        auswahlplanteilsetzen(modus);
        EXPECT_EQ(planteil(s), 1);
        EXPECT_EQ(folie(s), 4);
    }
}

// Removing layer 3: the live objects and the undo copies above it move down,
// so an undo after the removal brings the old state back on the new numbers.
TEST_F(Ebenenverschieben, RemovingALayerRenumbersLiveObjectsAndUndoCopies) {
    // Layer 3 is left out because it is the one removed; 1 and 2 lie below it, the others above,
    // up to the top number 64.
    for (std::uint8_t l : {1, 2, 4, 5, 64}) objekt(oaLinie, l, 2, false);
    objekt(oaGruppenanfang, 7, 1, false);
    objektanhaengen(oaGruppenende);
    // An in-place edit of the line on layer 4 moves it to layer 1; the
    // snapshot keeps it on layer 4 as an undo copy.
    markierungsetzen(3, 1);
    undosichern();
    // The snapshot shifts slots, so both are searched again: the edited line by its selection
    // flag, its copy by the negative undo step. 0 means not found, as slots start at 1.
    std::int32_t bearbeitet = 0, kopie = 0;
    for (std::int32_t i = 1; i <= objektende; ++i) {
        if (markierunglesen(i) == 1) bearbeitet = i;
        if (undostufelesen(i) < 0) kopie = i;
    }
    ASSERT_NE(bearbeitet, 0);
    ASSERT_NE(kopie, 0);
    planteilsetzen(bearbeitet, 1);
    auswahlaufheben();

    planteilnummernkorrigieren(3);
    // The copy goes from 4 to 3 although it is hidden, while the edited line on layer 1 lies below
    // the removed layer and keeps its number.
    EXPECT_EQ(planteil(kopie), 3);
    EXPECT_EQ(planteil(bearbeitet), 1);
    for (std::int32_t i = 1; i <= objektende; ++i)
        if (objekttyplesen(i) == oaGruppenanfang) {
            EXPECT_EQ(planteil(i), 6);
        }

    // The undo puts the copy back in place of the edited line. The layers 1, 2, 4, 5, 64 must now
    // read 1, 2, 3, 4, 63; a copy left on 4 would give two lines there.
    undoausfuehren();
    std::vector<int> lebend;
    for (std::int32_t i = 1; i <= objektende; ++i)
        if (objekttyplesen(i) == oaLinie && objektlebt(i)) lebend.push_back(planteil(i));
    EXPECT_EQ(lebend, (std::vector<int>{1, 2, 3, 4, 63}));
}

// The removed number is passed in, but the layer is taken from aktplanteil, which must therefore
// be set before the call.
TEST_F(Ebenenverschieben, RemovingASublayerRenumbersOnlyTheCurrentLayer) {
    struct Fall {
        std::uint8_t planteil, vorher, nachher;
    };
    // On layer 2, numbers above 2 drop by one (3 to 2, 5 to 4, 64 to 63), while 1 and 2 stay. The
    // same kind of numbers on layers 1 and 4 must not change.
    const std::vector<Fall> faelle = {{2, 1, 1},   {2, 2, 2}, {2, 3, 2}, {2, 5, 4},
                                      {2, 64, 63}, {1, 3, 3}, {4, 5, 5}};
    aktplanteil = 2;
    std::vector<std::int32_t> slots;
    for (const Fall& f : faelle) slots.push_back(objekt(oaBogen, f.planteil, f.vorher, false));
    // An undo copy of the arc on sublayer 5 of layer 2.
    markierungsetzen(slots[3], 1);
    undosichern();
    auswahlaufheben();
    std::vector<std::int32_t> kopien;
    for (std::int32_t i = 1; i <= objektende; ++i)
        if (undostufelesen(i) < 0) kopien.push_back(i);
    ASSERT_EQ(kopien.size(), 1u);
    // The snapshot moved the slots behind the copy up by one.
    slots.clear();
    // Live slots have a positive undo step and copies a negative one. Collected in rising order,
    // the live slots line up with faelle again.
    for (std::int32_t i = 1; i <= objektende; ++i)
        if (undostufelesen(i) > 0) slots.push_back(i);
    // The checks below index slots by the position in faelle, so a shorter list would be read past
    // its end.
    ASSERT_EQ(slots.size(), faelle.size());

    folienummernkorrigieren(2);
    for (std::size_t k = 0; k < faelle.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(planteil(slots[k]), faelle[k].planteil);
        EXPECT_EQ(folie(slots[k]), faelle[k].nachher);
    }
    // The copy of the arc follows from 5 to 4, so an undo would bring it back on the sublayer it
    // belongs to.
    EXPECT_EQ(folie(kopien[0]), 4);
}

}  // namespace
