/*
 * Checks when objektanwaehlbar reports an object as pickable, using small object lists built in a
 * fresh model. The helpers append lines and group markers and enter them in the open undo step,
 * and the tests then set global switches for scope, tool and display and compare the answers.
 * Group membership is not looked up from the slot alone: the caller passes the group depth, and
 * context carries over between calls, so grouped objects have to be tested in scan order. The last
 * test covers marking whole groups around a member.
 */
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "modellfixture.h"

namespace {

class Anwaehlbar : public Modell {
protected:
    // The displays are switched on before a test adds objects, so a test only has to switch off
    // what it studies. The step opened last is the one the helpers enter their objects in.
    void SetUp() override {
        Modell::SetUp();
        attribute_init();
        gruppen_init();
        shellhooks = {};
        alleanzeigeneinschalten();
        undoschrittbeginnen();
    }
    void TearDown() override { shellhooks = {}; }
};

// A line of the current step on a layer and sublayer.
std::int32_t linie(double x, std::uint8_t planteil = 1, std::uint8_t folie = 1,
                   TLinientyp typ = 1) {
    // The new object goes to the end of the list, so objektanzahl read right after the append is
    // its slot. Layer, sublayer and type are then written straight into the record, without
    // passing through the setters.
    linieanfuegen(0, x, 0, x, 10);
    const std::int32_t s = objektanzahl;
    undoneuesobjekt(s);
    TLiniendaten& d = *liniensatz(s);
    d.planteil = planteil;
    d.folie = folie;
    d.linientyp = typ;
    return s;
}

// Writes the type into whichever record the slot has. An accessor that gives null is skipped, so a
// text or bitmap slot simply stays as it is. The direct write also allows negative types, which
// stand for filled shapes.
void linientypstempeln(std::int32_t s, TLinientyp typ) {
    if (TLiniendaten* d = liniensatz(s)) d->linientyp = typ;
    if (tbogendaten* d = bogensatz(s)) d->linientyp = typ;
    if (Tpolygondaten* d = polygonsatz(s)) d->linientyp = typ;
    if (Tbezierdaten* d = beziersatz(s)) d->linientyp = typ;
}

// The name reaches the begin marker through the global neuergruppenname, so it must be set before
// the append. Returns the slot of the marker.
std::int32_t anfang(const QString& name) {
    neuergruppenname = name;
    gruppenanfanganfuegen();
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

// Takes no group: an end marker belongs to the innermost begin marker still open, so nesting
// follows from the order of the calls alone.
std::int32_t ende() {
    gruppenendeanfuegen();
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

// Layer 1 (current) with sublayers 1 (current), 2, 3 protected and 4
// hidden; layer 2 shown, 3 protected, 4 hidden with a protected sublayer 2.
// Layers and sublayers show by their visible flags.
void ebeneneinrichten() {
    for (int p : {2, 3, 4}) {
        planteilanlegen(p);
        folieanlegen(p, 1);
    }
    for (int f : {2, 3, 4}) folieanlegen(1, f);
    folieanlegen(4, 2);
    planteilanzeigemodus = 2;
    folienanzeigemodus[1] = 2;
    planteilgeschuetzt[3] = 1;
    planteilsichtbar[4] = 0;
    foliegeschuetzt[1][3] = 1;
    foliesichtbar[1][4] = 0;
    foliegeschuetzt[4][2] = 1;
    // Three different numbers, so tool 100 matches neither remembered tool and a case has to make
    // one of them current on purpose.
    aktwerkzeug = 100;
    letztestrimmwerkzeug = 111;
    letzteskonstruktionswerkzeug = 222;
}

TEST_F(Anwaehlbar, PickabilityPerSlotAndScope) {
    ebeneneinrichten();
    // The position in this list is the position of the digit in the expected strings, so a new
    // slot needs a new digit in each case.
    const std::vector<std::int32_t> slots = {
        linie(1),             // a: current layer, current sublayer
        linie(2, 1, 2),       // b: current layer, other sublayer
        linie(3, 4, 2, 65),   // help line on a hidden layer, protected sublayer
        linie(4, 2),          // shown layer
        linie(5, 3),          // protected layer
        linie(6, 4),          // hidden layer
        linie(7, 1, 3),       // protected sublayer
        linie(8, 1, 4),       // hidden sublayer
        linie(9),             // fixed
        linie(10, 2, 1, 55),  // help line on a shown layer
    };
    fixiertsetzen(slots[8], 1);

    struct Fall {
        const char* name;
        std::function<void()> setzen;
        std::string erwartet;  // per slot above: 1 pickable
    };
    // Sets the four scope switches together, so no case inherits part of the scope of the one
    // before.
    auto bereich = [](std::uint8_t pfeil, std::uint8_t aktive, std::uint8_t sichtbare,
                      std::uint8_t alle) {
        pfeilwerkzeugaktiv = pfeil;
        auswahlaktiveunterebene = aktive;
        auswahlsichtbareunterebenen = sichtbare;
        auswahlalleebenen = alle;
    };
    // Reading the first row, 0111000001: with the select tool alone, b, c, d and the help line j
    // can be picked, but a cannot, because the current sublayer needs its own switch. The third
    // row turns both on and gains a.
    const Fall faelle[] = {
        {"select tool alone", [&] { bereich(1, 0, 0, 0); }, "0111000001"},
        {"active sublayer only", [&] { bereich(0, 1, 0, 0); }, "1010000001"},
        {"select tool, active sublayer", [&] { bereich(1, 1, 0, 0); }, "1111000001"},
        {"visible sublayers", [&] { bereich(0, 1, 1, 0); }, "1110000001"},
        {"all layers", [&] { bereich(0, 1, 1, 1); }, "1111000001"},
        {"pick-all",
         [&] {
             // Pick-all adds e on the protected layer and the fixed line i. The protected sublayer
             // of g still blocks, and so does hiding for f and h.
             bereich(0, 1, 1, 1);
             allesanwaehlbar = 1;
         },
         "1111100011"},
        {"everything shown",
         [&] {
             // Showing everything adds f and h, the hidden ones, while protection (e, g) and
             // fixing (i) keep their effect.
             bereich(0, 1, 1, 1);
             alleebenensichtbar = 1;
         },
         "1111010101"},
        {"help lines on layers",
         [&] {
             // Help lines now obey their layer: c drops out with hidden layer 4, j stays because
             // layer 2 is shown.
             bereich(0, 1, 1, 1);
             hilfslinienaufebenen = 1;
         },
         "1101000001"},
        // Help lines skip the sublayer scope, so only they gain from the
        // remembered tools.
        {"trim tool, help lines on layers",
         [&] {
             bereich(0, 1, 0, 0);
             hilfslinienaufebenen = 1;
             aktwerkzeug = letztestrimmwerkzeug;
         },
         "1000000001"},
        {"construction tool, help lines on layers",
         [&] {
             bereich(0, 1, 0, 0);
             hilfslinienaufebenen = 1;
             aktwerkzeug = letzteskonstruktionswerkzeug;
         },
         "1000000001"},
        {"other tool, help lines on layers",
         [&] {
             // Tool 100 is not a remembered one, so j on layer 2 is out of scope and only a on the
             // current sublayer remains.
             bereich(0, 1, 0, 0);
             hilfslinienaufebenen = 1;
         },
         "1000000000"},
        {"help lines hidden",
         [&] {
             bereich(0, 1, 1, 1);
             hilfslinienzeigen = 0;
         },
         "1101000000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // These switches are globals and would leak from one case into the next. The scope needs
        // no reset here because each case sets it through bereich.
        allesanwaehlbar = alleebenensichtbar = hilfslinienaufebenen = 0;
        hilfslinienzeigen = 1;
        aktwerkzeug = 100;
        f.setzen();
        std::string ist;
        for (std::int32_t s : slots) ist += objektanwaehlbar(s, 0) ? '1' : '0';
        EXPECT_EQ(ist, f.erwartet);
    }
}

TEST_F(Anwaehlbar, SlotsOutsideTheListOrNotAliveAreNeverPickable) {
    const std::int32_t lebend = linie(1);
    // The second line gets a step of its own, so the undo takes back that line and leaves the
    // first one alive.
    undoschrittbeginnen();
    const std::int32_t rueckgaengig = linie(2);
    undoausfuehren();
    // With pick-all on, neither fixing nor a protected layer can be the reason for a refusal
    // below.
    allesanwaehlbar = 1;
    EXPECT_TRUE(objektanwaehlbar(lebend, 0));
    for (std::int32_t s : {-1, 0, rueckgaengig, objektanzahl + 1, slotkapazitaet})
        EXPECT_FALSE(objektanwaehlbar(s, 0)) << s;
}

// Each row first expects the object to be pickable with everything on, then switches off one
// toggle and expects a refusal, so that toggle alone must be enough. The filled arc appears twice
// because the line toggle and the area toggle each hide it.
TEST_F(Anwaehlbar, DisplayTogglesPerKind) {
    struct Fall {
        const char* name;
        TObjektart art;
        TLinientyp typ;
        const char* schraffur;
        // Address of the global toggle, so one loop can switch off a different display per row.
        std::uint8_t* schalter;
    };
    const Fall faelle[] = {
        {"dimension", oaBemassung, 1, "", &vermassungzeigen},
        {"bitmap fill", oaFuellung, 1, "", &flaechenzeigen},
        {"bitmap", oaBitmap, 1, "", &bitmapszeigen},
        {"metafile", oaMetafile, 1, "", &bitmapszeigen},
        {"text", oaText, 1, "", &beschriftungenzeigen},
        {"flowing text", oaFliestext, 1, "", &beschriftungenzeigen},
        {"gradient", oaVerlauf, 1, "", &verlaeufezeigen},
        {"hatch line", oaSchraffurlinie, 1, "", &schraffurenzeigen},
        {"line", oaLinie, 1, "", &linienzeigen},
        {"help line", oaLinie, 55, "", &hilfslinienzeigen},
        {"arc", oaBogen, 1, "", &linienzeigen},
        {"filled arc hidden with the lines", oaBogen, -1, "", &linienzeigen},
        {"filled arc", oaBogen, -1, "", &flaechenzeigen},
        {"hatched polygon", oaPolygon, -1, "Raster", &schraffurenzeigen},
        {"filled spline", oaSpline, -3, "", &flaechenzeigen},
        {"bezier", oaBezier, 2, "", &linienzeigen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        alleobjekteloeschen();
        const std::int32_t s = objektanhaengen(f.art);
        undoneuesobjekt(s);
        linientypstempeln(s, f.typ);
        if (*f.schraffur) schraffursetzen(s, QString::fromLatin1(f.schraffur));
        // Also brings back the toggle the previous row switched off.
        alleanzeigeneinschalten();
        EXPECT_TRUE(objektanwaehlbar(s, 0));
        *f.schalter = 0;
        EXPECT_FALSE(objektanwaehlbar(s, 0));
    }
    // Markers have no toggle of their own.
    alleobjekteloeschen();
    // The list was just emptied, so this marker is slot 1, the number used in the check below.
    anfang(QStringLiteral("G"));
    linienzeigen = flaechenzeigen = beschriftungenzeigen = symbolezeigen = 0;
    EXPECT_TRUE(objektanwaehlbar(1, 0));
}

// The lines of a scan for which objektanwaehlbar answers true, with the group
// depth of the pick routines: bottom up (begin +1 before, end -1 after the
// test) or top down (end +1, begin -1 before the test).
std::vector<std::int32_t> scannen(bool vonoben) {
    std::vector<std::int32_t> treffer;
    std::int32_t tiefe = 0;
    // For the list begin, line, end the depths passed are 0, 1, 0 bottom up. Top down the end
    // marker comes first and is tested at 1, then the line at 1 and the begin at 0.
    auto pruefen = [&](std::int32_t i) {
        const TObjektart art = objektarten[i];
        if (vonoben && art == oaGruppenende) ++tiefe;
        if (vonoben && art == oaGruppenanfang) --tiefe;
        if (!vonoben && art == oaGruppenende) --tiefe;
        // The pick test stands first because it also updates the group context. With the kind test
        // first, short-circuiting would skip the markers. Top-down hits are inserted at the front,
        // so both directions return ascending slots.
        if (objektanwaehlbar(i, tiefe) && art == oaLinie)
            treffer.insert(vonoben ? treffer.begin() : treffer.end(), i);
        if (!vonoben && art == oaGruppenanfang) ++tiefe;
    };
    if (vonoben)
        for (std::int32_t i = objektanzahl; i >= 1; --i) pruefen(i);
    else
        for (std::int32_t i = 1; i <= objektanzahl; ++i) pruefen(i);
    return treffer;
}

TEST_F(Anwaehlbar, SymbolMembersAreHiddenWithTheSymbolsOnly) {
    anfang(QStringLiteral("Tür_sym"));
    const std::int32_t a = linie(1);
    ende();
    const std::int32_t danach = linie(2);
    anfang(QStringLiteral("Wand"));
    const std::int32_t b = linie(3);
    // A symbol inside an ordinary group: hiding symbols must remove c but keep b before it and
    // nach after it, so the context has to return to the outer group.
    anfang(QStringLiteral("Det 4"));
    const std::int32_t c = linie(4);
    ende();
    const std::int32_t nach = linie(5);
    ende();

    const std::vector<std::int32_t> alle = {a, danach, b, c, nach};
    const std::vector<std::int32_t> ohnesymbole = {danach, b, nach};
    for (bool vonoben : {false, true}) {
        SCOPED_TRACE(vonoben ? "top down" : "bottom up");
        symbolezeigen = 1;
        EXPECT_EQ(scannen(vonoben), alle);
        symbolezeigen = 0;
        // Twice: a scan leaves no context that changes the next one.
        EXPECT_EQ(scannen(vonoben), ohnesymbole);
        EXPECT_EQ(scannen(vonoben), ohnesymbole);
    }
    // A negative mode neither updates the context nor tests symbols.
    EXPECT_TRUE(objektanwaehlbar(c, -1));
}

TEST_F(Anwaehlbar, TheGroupNameFollowsTheInnermostGroup) {
    const std::int32_t g = anfang(QStringLiteral("Aussen"));
    const std::int32_t a = linie(1);
    const std::int32_t i = anfang(QStringLiteral("Innen"));
    const std::int32_t b = linie(2);
    ende();
    const std::int32_t c = linie(3);
    ende();
    const std::int32_t frei = linie(4);
    symbolezeigen = 0;
    // The calls imitate a bottom-up scan, with depths 0, 1, 1, 2, 1, 0. The end markers are left
    // out on purpose: the drop from 2 to 1 at c must be enough to bring back the outer name, and
    // depth 0 must clear it.
    objektanwaehlbar(g, 0);
    EXPECT_EQ(pruefgruppenname, u"Aussen");
    objektanwaehlbar(a, 1);
    objektanwaehlbar(i, 1);
    objektanwaehlbar(b, 2);
    EXPECT_EQ(pruefgruppenname, u"Innen");
    objektanwaehlbar(c, 1);
    EXPECT_EQ(pruefgruppenname, u"Aussen");
    objektanwaehlbar(frei, 0);
    EXPECT_EQ(pruefgruppenname, u"");
    // Upper case counts as well as lower case, whereas the spaced letters in the name below do
    // not.
    for (const char* name : {"SYMBOL", "xqnsx", "sy2", "Detail"})
        EXPECT_TRUE(symbolgruppenname(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(symbolgruppenname(QStringLiteral("Gruppe S Y M")));
}

TEST_F(Anwaehlbar, GroupMarkingByDepthSkipsDeadSlots) {
    const std::int32_t g = anfang(QStringLiteral("Aussen"));
    const std::int32_t a = linie(1);
    const std::int32_t i = anfang(QStringLiteral("Innen"));
    const std::int32_t b = linie(2);
    const std::int32_t tot = linie(3);
    // Undo level -1 makes the slot dead while it stays between the markers of the inner group.
    undostufesetzen(tot, -1);
    const std::int32_t c = linie(4);
    const std::int32_t ie = ende();
    const std::int32_t ge = ende();
    const std::int32_t frei = linie(5);

    std::int32_t beginn = -1;
    // Depth 1 means the innermost group around b. Its markers and c are marked and its begin slot
    // is handed back, but the start slot b itself is left alone.
    gruppemarkieren(b, 1, 1, beginn);
    EXPECT_EQ(beginn, i);
    for (std::int32_t s : {i, c, ie}) EXPECT_EQ(markierungen[s], 1) << s;
    for (std::int32_t s : {g, a, b, tot, ge, frei}) EXPECT_EQ(markierungen[s], 0) << s;

    // The marks of the first call are still set; depth 2 widens them to the outer group.
    gruppemarkieren(b, 2, 1, beginn);
    EXPECT_EQ(beginn, g);
    for (std::int32_t s : {g, a, i, c, ie, ge}) EXPECT_EQ(markierungen[s], 1) << s;
    for (std::int32_t s : {b, tot, frei}) EXPECT_EQ(markierungen[s], 0) << s;

    // Deeper than the nesting: to both ends of the list; begin stays.
    beginn = -1;
    gruppemarkieren(b, 5, 0, beginn);
    EXPECT_EQ(beginn, -1);
    for (std::int32_t s = 1; s <= objektanzahl; ++s) EXPECT_EQ(markierungen[s], 0) << s;
}

}  // namespace
