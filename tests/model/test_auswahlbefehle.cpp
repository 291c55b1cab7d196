/*
 * Checks the commands that select, deselect, keep, invert, fix and dissolve objects of a drawing
 * held in global, 1-based slot arrays. Small builders append objects through the model's own
 * functions and return their slots, and the fixture combines them into one drawing whose slot
 * numbers the tests quote. The three command families run from tables: all slots are selected, the
 * command runs, and the marks left in markierungen are compared with the slots the row names.
 * Further tests cover edit mode, layers, fixing and dissolving with undo. Much input goes through
 * globals such as aktfarbe or symbolbearbeitung, so these must be set before the command that
 * reads them.
 */
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/gruppen.h"
#include "model/kurven.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vermassung.h"
#include "modellfixture.h"

namespace {

using Slots = std::vector<std::int32_t>;

// Reports the newest object to undo and returns its slot. It relies on objektanzahl being the slot
// just appended, so call it directly after an append, before anything else adds an object.
std::int32_t neu() {
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

// Horizontal line from x 0 to 100. The line type decides what the object counts as: the tests
// treat 50 and 69 as help lines, but 1 and 70 not.
std::int32_t linie(double y, TLinientyp typ = 1) {
    linieanfuegen(0, 0, y, 100, y);
    liniensatz(objektanzahl)->linientyp = typ;
    return neu();
}

// The type is written straight into the record after appending. The fixture uses 1 for a plain
// arc, 55 for a help line and -1 for the arc that gets a hatch.
std::int32_t bogen(double y, TLinientyp typ) {
    boganfuegen(0, 50, y, 20, 20, 0, 180, 0);
    bogensatz(objektanzahl)->linientyp = typ;
    return neu();
}

// Fills the global point buffer that the polygon, spline and gradient appends work from, as they
// are passed no coordinates. The shape is a rectangle 100 wide and 20 high: y = 100 gives (0,100),
// (100,100), (100,120), (0,120). Call it again before each such append.
void punktesetzen(double y) {
    const double p[4][2] = {{0, y}, {100, y}, {100, y + 20}, {0, y + 20}};
    for (int k = 0; k < 4; ++k) punktex[k] = p[k][0], punktey[k] = p[k][1];
    punktanzahl = 4;
}

// Polygon with line type -1. Transparency stays 0 unless given, so of the fixture's areas only
// transp is expected among the transparent objects.
std::int32_t flaeche(double y, std::uint8_t transparenz = 0) {
    punktesetzen(y);
    polygonanfuegen(0);
    const std::int32_t s = neu();
    polygonsatz(s)->linientyp = -1;
    transparenzsetzen(s, transparenz);
    return s;
}

// The group name travels through the global neuergruppenname, which must be set before the start
// marker is appended. Each call needs a matching ende(), and nested pairs close from the inside
// out.
std::int32_t anfang(const QString& name) {
    neuergruppenname = name;
    gruppenanfanganfuegen();
    return neu();
}

std::int32_t ende() {
    gruppenendeanfuegen();
    return neu();
}

// The tables list slots by kind, while gewaehlt() returns them ascending, so an expected list is
// sorted before the two are compared.
Slots sortiert(Slots s) {
    std::sort(s.begin(), s.end());
    return s;
}

// Reads the marks directly and in ascending slot order, without asking whether an object is alive,
// visible or pickable. A wrongly marked slot therefore shows up in the comparison.
Slots gewaehlt() {
    Slots s;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (markierungen[i] != 0) s.push_back(i);
    return s;
}

Slots alle() {
    Slots s;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) s.push_back(i);
    return s;
}

// Set difference that keeps the order of the first list. Applied to alle() it stays ascending and
// can be compared with gewaehlt() without sorting.
Slots ohne(const Slots& a, const Slots& weg) {
    Slots s;
    for (std::int32_t i : a)
        if (std::find(weg.begin(), weg.end(), i) == weg.end()) s.push_back(i);
    return s;
}

// The kinds of the alive slots in list order.
std::vector<int> lebendearten() {
    // Skipping slots that are no longer alive makes the lists from before and after a dissolve
    // comparable, whether or not a removed object leaves its slot behind.
    std::vector<int> a;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (objektlebt(i)) a.push_back(objektarten[i]);
    return a;
}

// One object of every kind the commands tell apart, on layer 1 sublayer 1
// unless named otherwise; a wall group with a hatched area, a group with wall
// outlines, wall lines and a nested group; a line on a protected layer, one
// on a hidden sublayer and a fixed one.
class Auswahlbefehle : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        attribute_init();
        gruppen_init();
        vermassung_init();
        anklicken_init();
        kurven_init();
        auswahlbefehle_init();
        shellhooks = {};
        // Everything is made visible first; the hidden sublayer is switched off further down, so
        // the order matters.
        alleanzeigeneinschalten();
        planteilanzeigemodus = 2;
        aktwerkzeug = wzAuswahl;
        vermassungsvorgaben.texthoehe = 5;
        vermassungsvorgaben.fontname = "Arial";
        planteilanlegen(3);
        folieanlegen(3, 1);
        folieanlegen(1, 2);
        folieanlegen(1, 3);
        planteilgeschuetzt[3] = 1;
        foliesichtbar[1][3] = 0;
        folienanzeigemodus[1] = 2;
        undoschrittbeginnen();
        // The names are registered before any object uses them, since schraffursetzen below refers
        // to its hatch by name.
        bildschraffurnamen << "Beton";
        bildtexturnamen << "Holz";

        lin = linie(0);
        lin70 = linie(10, 70);
        hl = linie(20, 50);
        hl69 = linie(30, 69);
        bog = bogen(40, 1);
        hbog = bogen(50, 55);
        fbog = bogen(60, -1);
        schraffursetzen(fbog, "Beton");
        fl = flaeche(100);
        transp = flaeche(130, 3);
        punktesetzen(160);
        splineanfuegen(0);
        spl = neu();
        bezieranfuegen(0, 0, 200, 30, 180, 60, 220, 100, 200);
        bez = neu();
        beziersatz(bez)->linientyp = -1;
        textursetzen(bez, 1, 100);
        fliestextanfuegen(QStringLiteral("Arial"), 1, 10, 250, 30, 2, 0, 0, 0, 0, 0, 0, 0, 100);
        text = neu();
        // vermassunganfuegen returns the slot itself, so that slot is reported to undo directly
        // instead of through neu().
        mass = vermassunganfuegen(2, 0, 0, 300, 100, 300, 0, 320, 100, 320, 0, 0);
        undoneuesobjekt(mass);
        punktesetzen(350);
        verlaufanfuegen(1, 0, 0xffffff, 0, 0);
        verl = neu();
        QImage bild(4, 4, QImage::Format_RGB32);
        bild.fill(Qt::white);
        bitmapanfuegen(0, bild, 0, 400, 100, 400, 0, 450, 2);
        bmp = neu();

        // The group name is what the wall-group exclusion in schraffurenauswaehlen is tested with;
        // mschraff is the hatched area inside it.
        mauer = anfang("Mauerlinien");
        mschraff = flaeche(500);
        schraffursetzen(mschraff, "Beton");
        mauerende = ende();

        ga = anfang("G");
        linieanfuegen_typ12(0, 0, 600, 100, 600);
        gw = neu();
        linieanfuegen_typ11(0, 0, 610, 100, 610);
        gwl = neu();
        gi = anfang("H");
        gil = linie(620);
        linieanfuegen_typ11(0, 0, 630, 100, 630);
        giw = neu();
        gie = ende();
        gae = ende();

        // New objects land on the current layer and sublayer, so these are switched around the
        // appends and restored. The layer goes back before verborgen is added, which puts that
        // line on layer 1, sublayer 3 and not on the protected layer 3.
        const std::uint8_t p = aktplanteil, f = aktfolie;
        aktplanteil = 3;
        aktfolie = 1;
        geschuetzt = linie(700);
        aktplanteil = p;
        aktfolie = 3;
        verborgen = linie(710);
        aktfolie = f;
        fixiert = linie(720);
        fixiertsetzen(fixiert, 1);
    }
    void TearDown() override { shellhooks = {}; }

    // Listed in slot order, both markers included, so it can be compared with gewaehlt() as it
    // stands.
    Slots gruppeg() const { return {ga, gw, gwl, gi, gil, giw, gie, gae}; }
    // Three lines that picking must refuse, each for a different reason: protected layer, hidden
    // sublayer, fixed object.
    Slots nichtanwaehlbar() const { return {geschuetzt, verborgen, fixiert}; }

public:
    // Public because the table lambdas read these through a reference to the fixture class, and a
    // test class derived from it has no protected access by that route.
    std::int32_t lin = 0, lin70 = 0, hl = 0, hl69 = 0, bog = 0, hbog = 0, fbog = 0, fl = 0;
    std::int32_t transp = 0, spl = 0, bez = 0, text = 0, mass = 0, verl = 0, bmp = 0;
    std::int32_t mauer = 0, mschraff = 0, mauerende = 0;
    std::int32_t ga = 0, gw = 0, gwl = 0, gi = 0, gil = 0, giw = 0, gie = 0, gae = 0;
    std::int32_t geschuetzt = 0, verborgen = 0, fixiert = 0;
};

// One table row. The command is a plain function pointer, so it takes no arguments and gets its
// settings from globals. The name labels failures, and the keep-only test also uses it to
// recognise the row for lines.
struct Befehlsfall {
    const char* name;
    void (*befehl)();
    std::function<Slots(const Auswahlbefehle&)> slots;
};

using A = const Auswahlbefehle&;

// Help lines, lin70 and the three unpickable lines stay out of the row for lines, while gil is
// found although it sits in a nested group. The colour, pen and line style rows match against
// aktfarbe, aktstift and aktlinientyp, which are set before the table runs.
TEST_F(Auswahlbefehle, SelectionFamilySelectsPickableObjectsOfItsKind) {
    aktfarbe = 0x123456;
    farbesetzen(lin, aktfarbe);
    farbesetzen(bog, aktfarbe);
    farbesetzen(verl, aktfarbe);  // gradients never count by colour
    aktstift = 3;
    stiftsetzen(lin, 3);
    stiftsetzen(hl, 3);  // help lines never count by pen
    aktlinientyp = 70;
    const std::vector<Befehlsfall> faelle = {
        {"hilfslinien", hilfslinienauswaehlen,
         [](A f) {
             return Slots{f.hl, f.hl69, f.hbog};
         }},
        {"linien", linienauswaehlen,
         [](A f) {
             return Slots{f.lin, f.gil};
         }},
        {"kreise", kreiseauswaehlen,
         [](A f) {
             return Slots{f.bog, f.hbog, f.fbog};
         }},
        {"kurven", kurvenauswaehlen,
         [](A f) {
             return Slots{f.spl, f.bez};
         }},
        {"texte", texteauswaehlen, [](A f) { return Slots{f.text}; }},
        {"bemassungen", bemassungenauswaehlen, [](A f) { return Slots{f.mass}; }},
        {"bitmaps", bitmapsauswaehlen, [](A f) { return Slots{f.bmp}; }},
        {"fuellungen", fuellungenauswaehlen, [](A) { return Slots{}; }},
        {"metafiles", metafilesauswaehlen, [](A) { return Slots{}; }},
        {"verlaeufe", verlaeufeauswaehlen, [](A f) { return Slots{f.verl}; }},
        // The hatched area of the wall group stays out.
        {"schraffuren", schraffurenauswaehlen, [](A f) { return Slots{f.fbog}; }},
        {"texturen", texturenauswaehlen, [](A f) { return Slots{f.bez}; }},
        // A bitmap counts with any value other than 0.
        {"transparenzen", transparenzenauswaehlen,
         [](A f) {
             return Slots{f.transp, f.bmp};
         }},
        {"flaechen", flaechenauswaehlen,
         [](A f) {
             // bez has line type -1 and is expected beside the polygons; fbog and the hatched
             // mschraff have -1 too and are not.
             return Slots{f.fl, f.transp, f.bez};
         }},
        {"farbe", farbeauswaehlen,
         [](A f) {
             return Slots{f.lin, f.bog};
         }},
        {"stift", stiftauswaehlen, [](A f) { return Slots{f.lin}; }},
        {"linienstil", linienstilauswaehlen, [](A f) { return Slots{f.lin70}; }},
    };
    for (const Befehlsfall& f : faelle) {
        // Starting with everything marked, unpickable objects included, proves that the command
        // drops the old selection before it selects.
        allesauswaehlen();
        f.befehl();
        const Slots erwartet = sortiert(f.slots(*this));
        EXPECT_EQ(gewaehlt(), erwartet) << f.name;
        // The flag must follow the result: the rows for fuellungen and metafiles find no such
        // object in the fixture and have to leave it at 0.
        EXPECT_EQ(auswahlvorhanden, erwartet.empty() ? 0 : 1) << f.name;
    }
}

TEST_F(Auswahlbefehle, AnyGroupEndClearsTheWallGroupExclusion) {
    // A hatched area behind a nested group, still inside the wall group.
    anfang("Mauerlinien");
    // The empty inner group is there only for its end marker. Passing it ends the exclusion, so
    // dahinter is selected although the wall group is still open, while mschraff, with no inner
    // end before it, stays out.
    anfang("X");
    ende();
    const std::int32_t dahinter = flaeche(800);
    schraffursetzen(dahinter, "Beton");
    ende();
    schraffurenauswaehlen();
    EXPECT_EQ(gewaehlt(), (Slots{fbog, dahinter}));
}

// The mirror of the selection tables: everything is marked, and only the slots in the row may lose
// their mark. Protected, hidden and fixed lines must keep theirs, because these commands also pass
// over what cannot be picked.
TEST_F(Auswahlbefehle, DeselectionFamilyClearsPickableObjectsOfItsKind) {
    const std::vector<Befehlsfall> faelle = {
        {"hilfslinien", hilfslinienabwaehlen,
         [](A f) {
             return Slots{f.hl, f.hl69, f.hbog};
         }},
        {"linien", linienabwaehlen,
         [](A f) {
             return Slots{f.lin, f.gil};
         }},
        {"kreise", kreiseabwaehlen,
         [](A f) {
             return Slots{f.bog, f.hbog, f.fbog};
         }},
        {"kurven", kurvenabwaehlen,
         [](A f) {
             return Slots{f.spl, f.bez};
         }},
        {"texte", texteabwaehlen, [](A f) { return Slots{f.text}; }},
        {"bemassungen", bemassungenabwaehlen, [](A f) { return Slots{f.mass}; }},
        {"bitmaps", bitmapsabwaehlen, [](A f) { return Slots{f.bmp}; }},
        {"verlaeufe", verlaeufeabwaehlen, [](A f) { return Slots{f.verl}; }},
        // No wall-group exclusion here.
        {"schraffuren", schraffurenabwaehlen,
         [](A f) {
             return Slots{f.fbog, f.mschraff};
         }},
        {"texturen", texturenabwaehlen, [](A f) { return Slots{f.bez}; }},
        {"transparenzen", transparenzenabwaehlen,
         [](A f) {
             return Slots{f.transp, f.bmp};
         }},
        {"flaechen", flaechenabwaehlen,
         [](A f) {
             return Slots{f.fl, f.transp, f.bez};
         }},
    };
    for (const Befehlsfall& f : faelle) {
        allesauswaehlen();
        f.befehl();
        EXPECT_EQ(gewaehlt(), ohne(alle(), f.slots(*this))) << f.name;
        EXPECT_EQ(auswahlvorhanden, 1) << f.name;
    }
}

// These commands only remove marks from other kinds and ignore pickability, so geschuetzt,
// verborgen and fixiert survive in the row for lines, as does lin70. The help arc hbog, which
// kreiseauswaehlen does select, is dropped by the row for circles.
TEST_F(Auswahlbefehle, KeepOnlyFamilyKeepsItsKindWithoutPickTest) {
    const std::vector<Befehlsfall> faelle = {
        {"hilfslinien", nurhilfslinienbehalten,
         [](A f) {
             return Slots{f.hl, f.hl69, f.hbog};
         }},
        {"linien", nurlinienbehalten,
         [](A f) { return Slots{f.lin, f.lin70, f.gil, f.geschuetzt, f.verborgen, f.fixiert}; }},
        {"kreise", nurkreisebehalten,
         [](A f) {
             return Slots{f.bog, f.fbog};
         }},
        {"kurven", nurkurvenbehalten,
         [](A f) {
             return Slots{f.spl, f.bez};
         }},
        {"texte", nurtextebehalten, [](A f) { return Slots{f.text}; }},
        {"bemassungen", nurbemassungenbehalten, [](A f) { return Slots{f.mass}; }},
        {"bitmaps", nurbitmapsbehalten, [](A f) { return Slots{f.bmp}; }},
        {"fuellungen", nurfuellungenbehalten, [](A) { return Slots{}; }},
        {"metafiles", nurmetafilesbehalten, [](A) { return Slots{}; }},
        {"verlaeufe", nurverlaeufebehalten, [](A f) { return Slots{f.verl}; }},
        {"schraffuren", nurschraffurenbehalten,
         [](A f) {
             return Slots{f.fbog, f.mschraff};
         }},
        {"texturen", nurtexturenbehalten, [](A f) { return Slots{f.bez}; }},
        {"transparenzen", nurtransparenzenbehalten,
         [](A f) {
             return Slots{f.transp, f.bmp};
         }},
        {"flaechen", nurflaechenbehalten,
         [](A f) {
             return Slots{f.fl, f.transp, f.bez};
         }},
    };
    for (const Befehlsfall& f : faelle) {
        allesauswaehlen();
        f.befehl();
        EXPECT_EQ(gewaehlt(), sortiert(f.slots(*this))) << f.name;
    }
    // Nothing is selected that was not selected before.
    for (const Befehlsfall& f : faelle) {
        // Second pass with only lin marked: the row for lines must leave exactly that mark, and
        // the other rows must end up empty instead of picking up objects of their own kind.
        auswahlaufhebenstill();
        markierungsetzen(lin, 1);
        f.befehl();
        EXPECT_EQ(gewaehlt(), std::string(f.name) == "linien" ? Slots{lin} : Slots{}) << f.name;
    }
}

TEST_F(Auswahlbefehle, EverythingIncludesHiddenProtectedAndFixedObjects) {
    allesauswaehlen();
    EXPECT_EQ(gewaehlt(), alle());
    EXPECT_EQ(auswahlvorhanden, 1);
    // In edit mode only the slots added since it began, without deselecting.
    auswahlaufhebenstill();
    markierungsetzen(lin, 1);
    symbolbearbeitung = 1;
    // Two below fixiert is the slot of geschuetzt, so only verborgen and fixiert lie above the
    // limit. lin appears in the result just because its earlier mark is kept.
    symbolslotanzahl = fixiert - 2;
    allesauswaehlen();
    EXPECT_EQ(gewaehlt(), (Slots{lin, verborgen, fixiert}));
}

// The first inversion leaves the unpickable lines unmarked and the second must not pick them up
// either, so inverting twice returns exactly the group.
TEST_F(Auswahlbefehle, InvertingAWholeGroupSelectsEverythingElsePickable) {
    for (std::int32_t s : gruppeg()) markierungsetzen(s, 1);
    auswahlumkehren();
    EXPECT_EQ(gewaehlt(), ohne(ohne(alle(), gruppeg()), nichtanwaehlbar()));
    EXPECT_EQ(auswahlvorhanden, 1);
    auswahlumkehren();
    EXPECT_EQ(gewaehlt(), gruppeg());
}

// Releasing is global: it also frees fixiert, which was fixed in SetUp and is not part of the
// selection here.
TEST_F(Auswahlbefehle, FixingTakesObjectsOutOfPickingUntilReleased) {
    markierungsetzen(lin, 1);
    auswahlfixieren();
    EXPECT_EQ(ausblendflags[lin], 1);
    linienauswaehlen();
    EXPECT_EQ(gewaehlt(), Slots{gil});
    fixierungaufheben();
    EXPECT_EQ(ausblendflags[lin], 0);
    EXPECT_EQ(ausblendflags[fixiert], 0);
}

TEST_F(Auswahlbefehle, SublayerAndLayerSelection) {
    // Still contains verborgen and fixiert, so the expectations below show that being fixed does
    // not keep an object out of a layer or sublayer selection.
    const Slots layer1 = ohne(alle(), {geschuetzt});
    const Slots hilfe = {hl, hl69, hbog};
    unterebeneauswaehlen(1);
    EXPECT_EQ(gewaehlt(), ohne(layer1, {verborgen}));
    // With this switch on, the same call leaves out the help lines, both the two lines and the
    // arc.
    ebeneverschieben = 1;
    unterebeneauswaehlen(1);
    EXPECT_EQ(gewaehlt(), ohne(ohne(layer1, {verborgen}), hilfe));

    // The layer does not deselect first; help lines go unless they belong to
    // their layers.
    auswahlaufhebenstill();
    // This mark on another layer has to survive the next call, which is why geschuetzt is part of
    // the expected result.
    markierungsetzen(geschuetzt, 1);
    ebeneauswaehlen(1, 0);
    EXPECT_EQ(gewaehlt(), ohne(alle(), hilfe));
    auswahlaufhebenstill();
    // With 1 as second argument the object on the hidden sublayer is left out; with 0, above, it
    // was included.
    ebeneauswaehlen(1, 1);
    EXPECT_EQ(gewaehlt(), ohne(layer1, {verborgen, hl, hl69, hbog}));
    auswahlaufhebenstill();
    hilfslinienaufebenen = 1;
    ebeneauswaehlen(1, 0);
    EXPECT_EQ(gewaehlt(), layer1);
}

TEST_F(Auswahlbefehle, DissolvingKeepsNestedGroupsAndIsUndoable) {
    const std::vector<int> vorher = lebendearten();
    const std::int32_t erster = ga;
    // The whole group is marked, markers and nested group included, and auswahlauswerten() then
    // evaluates the marks before the group is dissolved.
    for (std::int32_t s : gruppeg()) markierungsetzen(s, 1);
    auswahlauswerten();
    gruppeaufloesen();
    EXPECT_EQ(gewaehlt(), Slots{});
    std::vector<int> nachher = lebendearten();
    // Up to the group every slot is alive, so slot s stands at index s - 1 and the untouched part
    // is the first erster - 1 kinds.
    const std::vector<int> anfangsteil(vorher.begin(), vorher.begin() + (erster - 1));
    // The eleven kinds from ga onwards shrink to eight: gw turned into a line (1), the nested
    // group kept as 8, 1, 11, 9, and the three single lines added at the end of SetUp.
    std::vector<int> erwartet = anfangsteil;
    // Outer markers gone, the wall outline a line, the wall line gone; the
    // nested group with its wall line stays.
    for (int a : {1, 8, 1, 11, 9, 1, 1, 1}) erwartet.push_back(a);
    EXPECT_EQ(nachher, erwartet);
    // One undo must bring back the group and nothing less, yet leave the fixture's own objects in
    // place, so dissolving has to form an undo step of its own.
    undoausfuehren();
    EXPECT_EQ(lebendearten(), vorher);
}

TEST_F(Auswahlbefehle, DissolvingWithSubgroupsRemovesEveryLevel) {
    const std::vector<int> vorher = lebendearten();
    for (std::int32_t s : gruppeg()) markierungsetzen(s, 1);
    auswahlauswerten();
    // Has to be set before the call, as gruppeaufloesen() takes no argument.
    untergruppenaufloesen = 1;
    gruppeaufloesen();
    std::vector<int> erwartet(vorher.begin(), vorher.begin() + (ga - 1));
    // What remains is gw as a line, gil and the three single lines; the nested markers and the
    // inner wall line giw are gone as well.
    for (int a : {1, 1, 1, 1, 1}) erwartet.push_back(a);
    EXPECT_EQ(lebendearten(), erwartet);
    undoausfuehren();
    EXPECT_EQ(lebendearten(), vorher);
}

}  // namespace
