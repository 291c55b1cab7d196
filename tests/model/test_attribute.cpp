/*
 * Tests reading and setting the attributes of drawing objects, first for single slots, then as
 * display colours, and last for the whole selection. Objects are built with known values in their
 * fields, chosen to differ from the fallbacks, so a wrong source shows in the result. Many
 * outcomes depend on globals such as the current tool, an open dialog or display flags, which a
 * test sets before the call. Selection-wide setters can open an undo step that replaces the live
 * objects, so afterwards the tests look objects up again by kind or colour instead of reusing old
 * slots.
 */
#include <QString>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/attribute.h"
#include "model/shellhooks.h"
#include "modellfixture.h"

namespace {

class Attribute : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        attribute_init();
        shellhooks = {};
        // Opens step 1. The selection tests count from here: aktundostufe still at 1 means no
        // snapshot was taken, 2 means exactly one.
        undoschrittbeginnen();
    }
    // Some tests install hooks that capture their local variables by reference, so the hooks must
    // be gone before those variables are used again through them.
    void TearDown() override { shellhooks = {}; }
};

// Red sits in the lowest byte: rgb(0x11, 0x22, 0x33) gives 0x332211.
constexpr std::int32_t rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

constexpr std::int32_t gespeichert = rgb(0x11, 0x22, 0x33);
constexpr std::int32_t gespeicherterrand = rgb(0x44, 0x55, 0x66);

// Gives every attribute field the record has a known value, whatever the
// kind reads from it.
template <class D>
void fuellen(D& d) {
    // On a template parameter, a requires expression for a missing field is false rather than a
    // compile error, so this one function fits the different record types.
    if constexpr (requires { d.farbe; }) d.farbe = gespeichert;
    // Of a record with two colours only the first is filled; a test that needs the second sets it
    // itself.
    if constexpr (requires { d.farbe1; }) d.farbe1 = gespeichert;
    if constexpr (requires { d.stift; }) d.stift = 7;
    if constexpr (requires { d.masslinienstift; }) d.masslinienstift = 7;
    if constexpr (requires { d.linientyp; }) d.linientyp = 3;
    if constexpr (requires { d.folie; }) d.folie = 2;
    if constexpr (requires { d.planteil; }) d.planteil = 3;
    // Hatch, edge, texture and transparency come together with this base. Scale 50 and
    // transparency 80 differ from what the readers give when nothing is stored, 100 and 0.
    if constexpr (std::is_base_of_v<Flaechenattribute, D>) {
        d.schraffurname = QStringLiteral("Kreuz");
        d.rand = 1;
        d.randfarbe = gespeicherterrand;
        d.texturnummer = 4;
        d.texturskalierung = 50;
        d.transparenz = 80;
    }
}

// A live object of the current step with every field filled.
std::int32_t objekt(TObjektart art) {
    const std::int32_t s = objektanhaengen(art);
    // The generic lambda is instantiated for the pool of the kind, and poolindizes turns the slot
    // into the index of its record there.
    mitpool(art, [&](auto& pool) { fuellen(*pool.satz(poolindizes[s])); });
    undoneuesobjekt(s);
    return s;
}

// Returns a reference, so tests can store types the setter would refuse and read them back without
// the reader's conversions. The slot must have a line, arc, bezier or polygon record, since the
// last return dereferences unchecked. The polygon record also serves splines and gradients.
TLinientyp& typvon(std::int32_t s) {
    if (auto* d = liniensatz(s)) return d->linientyp;
    if (auto* d = bogensatz(s)) return d->linientyp;
    if (auto* d = beziersatz(s)) return d->linientyp;
    return polygonsatz(s)->linientyp;
}

// Works like typvon, but also accepts dimensions, whose pen is kept in masslinienstift.
std::uint8_t& stiftvon(std::int32_t s) {
    if (auto* d = liniensatz(s)) return d->stift;
    if (auto* d = bogensatz(s)) return d->stift;
    if (auto* d = beziersatz(s)) return d->stift;
    if (auto* d = vermassungssatz(s)) return d->masslinienstift;
    return polygonsatz(s)->stift;
}

// Starts from 0 because the fallback is 1: a reader that wrote nothing would be noticed.
TLinientyp typ(std::int32_t s) {
    TLinientyp t = 0;
    linientyplesen(s, t);
    return t;
}

std::uint8_t stift(std::int32_t s) {
    std::uint8_t p = 0;
    stiftlesen(s, p);
    return p;
}

// The live slot of a kind (the tests keep one live object per kind).
std::int32_t lebend(TObjektart art) {
    // After a snapshot or an undo the old slot may be dead while a copy elsewhere is live, so the
    // list is searched anew. Returns 0, which is no valid slot, if nothing is found.
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (objektlebt(i) && objektarten[i] == art) return i;
    return 0;
}

// ---- Readers over every kind ------------------------------------------------------

struct Artfall {
    TObjektart art;
    // 1 means the reader finds the attribute in the record of this kind, 0 means it falls back.
    bool ebene, farbe, stift, typ, flaeche, transparenz;
};

// For example, a gradient has layer, colour and transparency but no pen, type or hatch. A
// dimension has a pen without a line type, a group begin has only its layers, and a group end has
// nothing.
constexpr Artfall artfaelle[] = {
    {oaLinie, 1, 1, 1, 1, 0, 0},       {oaWandlinie, 1, 1, 1, 1, 0, 0},
    {oaWand, 1, 1, 1, 1, 0, 0},        {oaSchraffurlinie, 1, 1, 1, 1, 0, 0},
    {oaLinie15, 1, 1, 1, 1, 0, 0},     {oaBogen, 1, 1, 1, 1, 1, 1},
    {oaPolygon, 1, 1, 1, 1, 1, 1},     {oaBezier, 1, 1, 1, 1, 1, 1},
    {oaSpline, 1, 1, 1, 1, 1, 1},      {oaVerlauf, 1, 1, 0, 0, 0, 1},
    {oaBemassung, 1, 1, 1, 0, 0, 0},   {oaGruppenanfang, 1, 0, 0, 0, 0, 0},
    {oaGruppenende, 0, 0, 0, 0, 0, 0}, {oaText, 1, 1, 0, 0, 0, 0},
    {oaBitmap, 1, 0, 0, 0, 0, 0},      {oaFliestext, 1, 1, 0, 0, 0, 0},
    {oaMetafile, 1, 0, 0, 0, 0, 0},    {oaFuellung, 1, 0, 0, 0, 0, 0},
};

TEST_F(Attribute, ReadersGiveTheFieldOrTheFallbackOfEveryKind) {
    // Values other than the stored 3 and 2, so a group end, which has no layers, visibly answers
    // with the current layer 8 and sublayer 9.
    aktplanteil = 8;
    aktfolie = 9;
    for (const Artfall& f : artfaelle) {
        SCOPED_TRACE(int(f.art));
        const std::int32_t s = objekt(f.art);
        // The start values match neither the stored value nor the fallback. This separates two
        // behaviours: pen, type, edge and transparency write a fallback, whereas colour, hatch
        // name and texture leave the caller's variable untouched.
        std::uint8_t folie = 0, planteil = 0, rand = 9, transparenz = 9;
        folielesen(s, folie);
        planteillesen(s, planteil);
        EXPECT_EQ(folie, f.ebene ? 2 : 9);
        EXPECT_EQ(planteil, f.ebene ? 3 : 8);
        // For a kind without these fields the object colour stays at -7, but the edge colour is
        // overwritten with 0.
        std::int32_t farbe = -7, randfarbe = -7;
        farbelesen(s, farbe);
        EXPECT_EQ(farbe, f.farbe ? gespeichert : -7);
        EXPECT_EQ(stift(s), f.stift ? 7 : 1);
        EXPECT_EQ(typ(s), f.typ ? 3 : 1);
        QString name = QStringLiteral("x");
        schraffurlesen(s, name);
        EXPECT_EQ(name, f.flaeche ? QStringLiteral("Kreuz") : QStringLiteral("x"));
        randlesen(s, rand);
        randfarbelesen(s, randfarbe);
        EXPECT_EQ(rand, f.flaeche ? 1 : 0);
        EXPECT_EQ(randfarbe, f.flaeche ? gespeicherterrand : 0);
        std::int16_t nummer = 9;
        std::uint8_t skalierung = 33;
        texturlesen(s, nummer, skalierung);
        EXPECT_EQ(nummer, f.flaeche ? 4 : 9);
        EXPECT_EQ(skalierung, f.flaeche ? 50 : 33);
        transparenzlesen(s, transparenz);
        EXPECT_EQ(transparenz, f.transparenz ? 80 : 0);
    }
}

TEST_F(Attribute, SettersChangeOnlyTheKindsThatHaveTheAttribute) {
    for (const Artfall& f : artfaelle) {
        SCOPED_TRACE(int(f.art));
        // A fresh object per kind gets the whole series of setters, including those for attributes
        // it lacks; such calls must change nothing.
        const std::int32_t s = objekt(f.art);
        farbesetzen(s, 5);
        stiftsetzen(s, 5);
        linientypsetzen(s, 5);
        planteilsetzen(s, 5);
        schraffursetzen(s, QStringLiteral("Neu"));
        randsetzen(s, 0);
        randfarbesetzen(s, 5);
        textursetzen(s, 5, 5);
        transparenzsetzen(s, 5);

        std::int32_t farbe = -7;
        farbelesen(s, farbe);
        // A gradient's colour can be read, but farbesetzen does not touch it.
        const bool farbeneu = f.farbe && f.art != oaVerlauf;
        EXPECT_EQ(farbe, farbeneu ? 5 : (f.farbe ? gespeichert : -7));
        // A dimension's pen is read, but not set here.
        EXPECT_EQ(stift(s), f.typ ? 5 : (f.stift ? 7 : 1));
        EXPECT_EQ(typ(s), f.typ ? 5 : 1);
        std::uint8_t planteil = 0, transparenz = 0, rand = 9;
        planteillesen(s, planteil);
        EXPECT_EQ(planteil, f.ebene ? 5 : aktplanteil);
        QString name;
        schraffurlesen(s, name);
        EXPECT_EQ(name, f.flaeche ? QStringLiteral("Neu") : QString());
        randlesen(s, rand);
        // Holds for both groups: the edge was set to 0 where there is one, and 0 is the fallback
        // elsewhere.
        EXPECT_EQ(rand, 0);
        std::int16_t nummer = 0;
        std::uint8_t skalierung = 0;
        texturlesen(s, nummer, skalierung);
        EXPECT_EQ(nummer, f.flaeche ? 5 : 0);
        transparenzlesen(s, transparenz);
        EXPECT_EQ(transparenz, f.transparenz ? 5 : 0);
    }
    // The hatch joins the drawing's list once, whichever kind got it.
    EXPECT_EQ(bildschraffurnamen, QStringList{QStringLiteral("Neu")});
}

TEST_F(Attribute, StoredZeroLayerReadsAsOne) {
    const std::int32_t s = objekt(oaLinie);
    liniensatz(s)->folie = 0;
    liniensatz(s)->planteil = 0;
    std::uint8_t folie = 9, planteil = 9;
    folielesen(s, folie);
    planteillesen(s, planteil);
    EXPECT_EQ(folie, 1);
    EXPECT_EQ(planteil, 1);
}

TEST_F(Attribute, SlotsOutsideTheListReadTheFallbacks) {
    objekt(oaLinie);
    // With one object in the list, slot 2 is the first one past the end.
    for (std::int32_t s : {0, -3, 2, 70000}) {
        std::int32_t farbe = -7;
        farbelesen(s, farbe);
        // No value is expected of the two display readers; with such slots they only have to
        // return.
        anzeigefarbelesen(s, farbe);
        randanzeigefarbelesen(s, farbe);
        stiftsetzen(s, 3);
        EXPECT_EQ(stift(s), 1);
        EXPECT_EQ(typ(s), 1);
    }
}

// ---- Guards of the setters ------------------------------------------------------------

TEST_F(Attribute, PenIsKeptOnHelpLinesAndNegativePenBytes) {
    const std::int32_t hilfslinie = objekt(oaLinie);
    typvon(hilfslinie) = 55;
    const std::int32_t bogen = objekt(oaBogen);
    // As a signed byte 200 is -56, and such a pen is left as it is.
    stiftvon(bogen) = 200;
    const std::int32_t polygon = objekt(oaPolygon);
    for (std::int32_t s : {hilfslinie, bogen, polygon}) stiftsetzen(s, 4);
    EXPECT_EQ(stift(hilfslinie), 7);
    EXPECT_EQ(stift(bogen), 200);
    EXPECT_EQ(stift(polygon), 4);
}

TEST_F(Attribute, LineTypeGuards) {
    struct Fall {
        TObjektart art;
        TLinientyp vorher, neu;
        std::uint16_t werkzeug;
        TLinientyp erwartet;
    };
    // A filled polygon (-3) takes a new type under tools 120 and 140 but not under tool 0. A help
    // line keeps its 55, and a plain line refuses the negative -2 yet accepts 0. The arc and the
    // wall change freely.
    const Fall faelle[] = {
        {oaPolygon, -3, 12, 0, -3}, {oaPolygon, -3, 12, 120, 12}, {oaPolygon, -3, 12, 140, 12},
        {oaBogen, 2, 12, 0, 12},    {oaLinie, 55, 3, 0, 55},      {oaLinie, 3, -2, 0, 3},
        {oaLinie, 3, 0, 0, 0},      {oaWand, 3, 70, 120, 70},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.art) << " " << f.vorher << " " << f.werkzeug);
        const std::int32_t s = objekt(f.art);
        typvon(s) = f.vorher;
        aktwerkzeug = f.werkzeug;
        linientypsetzen(s, f.neu);
        EXPECT_EQ(typvon(s), f.erwartet);
    }
}

TEST_F(Attribute, FillAndUnfill) {
    struct Fall {
        TObjektart art;
        TLinientyp vorher, gefuellt, aufgehoben;
    };
    // Filling makes the type negative on arcs, splines and beziers and leaves one that is negative
    // already. Unfilling restores the sign on arcs and splines (-5 to 5) but gives a bezier type 1
    // whatever it had before (7 and -7 both end at 1). Polygons ignore both calls.
    const Fall faelle[] = {
        {oaBogen, 5, -5, 5},   {oaSpline, -5, -5, 5}, {oaBezier, 7, -7, 1},
        {oaBezier, -7, -7, 1}, {oaPolygon, 3, 3, 3},  {oaPolygon, -3, -3, -3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.art) << " " << f.vorher);
        const std::int32_t s = objekt(f.art);
        typvon(s) = f.vorher;
        flaechesetzen(s);
        EXPECT_EQ(typvon(s), f.gefuellt);
        // Puts the starting type back, so unfilling is tested from the same state as filling and
        // not from its result.
        typvon(s) = f.vorher;
        flaecheaufheben(s);
        EXPECT_EQ(typvon(s), f.aufgehoben);
    }
}

TEST_F(Attribute, ColourIsKeptOnGradientsAndHelpLines) {
    const std::int32_t verlauf = objekt(oaVerlauf);
    const std::int32_t hilfslinie = objekt(oaLinie);
    // Lies within 50 to 69, which makes the line a help line.
    typvon(hilfslinie) = 60;
    farbesetzen(verlauf, 5);
    objektfarbesetzen(hilfslinie, 5);
    std::int32_t f1 = 0, f2 = 0;
    verlauffarbenlesen(verlauf, f1, f2);
    EXPECT_EQ(f1, gespeichert);
    EXPECT_EQ(liniensatz(hilfslinie)->farbe, gespeichert);
}

TEST_F(Attribute, DialogFormOfTheLineType) {
    struct Fall {
        TLinientyp gespeichert;
        std::uint8_t dialog, bildaufbau;
        TLinientyp gelesen;
    };
    // With the dialog open the reader moves some types down by 39 and keeps the sign: 75 becomes
    // 36, 90 becomes 51, -175 becomes -136. The neighbours 69, 100, 169 and -120 pass unchanged.
    // With the dialog closed or a redraw running, the stored type comes back as it is.
    const Fall faelle[] = {
        {75, 1, 0, 36},   {175, 1, 0, 136},   {-75, 1, 0, -36}, {-175, 1, 0, -136},
        {69, 1, 0, 69},   {-69, 1, 0, -69},   {90, 1, 0, 51},   {100, 1, 0, 100},
        {169, 1, 0, 169}, {-120, 1, 0, -120}, {75, 0, 0, 75},   {175, 1, 1, 175},
    };
    const std::int32_t s = objekt(oaBogen);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        typvon(s) = f.gespeichert;
        infodialogoffen = f.dialog;
        bildaufbauaktiv = f.bildaufbau;
        EXPECT_EQ(typ(s), f.gelesen);
    }
}

TEST_F(Attribute, HelpLinesAreLineTypes50To69) {
    const std::int32_t s = objekt(oaLinie);
    // Both limits are tested from each side, so an off-by-one in the range shows up.
    for (auto [t, hilfslinie] : {std::pair{49, false}, {50, true}, {69, true}, {70, false}}) {
        typvon(s) = static_cast<TLinientyp>(t);
        EXPECT_EQ(hilfsliniepruefen(s), hilfslinie) << t;
    }
    EXPECT_FALSE(hilfsliniepruefen(objekt(oaText)));
}

TEST_F(Attribute, NewerLineTypesAreFoundOnLiveObjectsOnly) {
    const std::int32_t linie = objekt(oaLinie);
    typvon(linie) = 90;
    EXPECT_FALSE(linientypenpruefen());
    // A separate step for the arc, so the undo removes it and leaves the line alive.
    undoschrittbeginnen();
    const std::int32_t bogen = objekt(oaBogen);
    // The sign does not matter: -95 counts as a newer type just as 124 does further down, while 90
    // does not.
    typvon(bogen) = -95;
    EXPECT_TRUE(linientypenpruefen());
    undoausfuehren();
    // The line still has type 90 and the arc is no longer alive, so nothing newer may be found.
    EXPECT_FALSE(linientypenpruefen());
    typvon(linie) = 124;
    EXPECT_TRUE(linientypenpruefen());
}

// ---- Hatch names and textures -----------------------------------------------------------

TEST_F(Attribute, HatchNamesBecomeFileNameParts) {
    // Slash, backslash and question mark become a hyphen, an asterisk becomes x and a dot an
    // underscore. The ending .QSC is the exception: it keeps its dot and even regains it from
    // _QSC. Lower-case .qsc is not recognised, so its dot is replaced too.
    const std::pair<const char*, const char*> faelle[] = {
        {"Stahl/Beton", "Stahl-Beton"},
        {"a.b.QSC", "a_b.QSC"},
        {"w\\v?u*t", "w-v-uxt"},
        {"m_QSC", "m.QSC"},
        {"m.qsc", "m_qsc"},
        {"", ""},
    };
    for (const auto& [ein, aus] : faelle) {
        QString name = QString::fromUtf8(ein);
        clrschraffurbezeichnung(name);
        EXPECT_EQ(name, QString::fromUtf8(aus)) << ein;
    }
}

TEST_F(Attribute, HatchIsStoredNormalisedAndListedOnce) {
    const std::int32_t polygon = objekt(oaPolygon);
    schraffursetzen(polygon, QStringLiteral("Ziegel 1.5"));
    // The second call passes the raw name again, so the duplicate can only be found by comparing
    // the normalised form, with 1_5 in place of 1.5.
    schraffursetzen(polygon, QStringLiteral("Ziegel 1.5"));
    QString name;
    schraffurlesen(polygon, name);
    EXPECT_EQ(name, QStringLiteral("Ziegel 1_5"));
    EXPECT_EQ(bildschraffurnamen, QStringList{QStringLiteral("Ziegel 1_5")});
}

TEST_F(Attribute, TextureKeepsWhatIsNotGiven) {
    const std::int32_t s = objekt(oaSpline);
    // -1 keeps the number and 0 keeps the scale, so the filled values 4 and 50 must survive.
    textursetzen(s, -1, 0);
    std::int16_t nummer = 0;
    std::uint8_t skalierung = 0;
    texturlesen(s, nummer, skalierung);
    EXPECT_EQ(nummer, 4);
    EXPECT_EQ(skalierung, 50);
    // Unlike -1, number 0 is a real value and is stored.
    textursetzen(s, 0, 120);
    texturlesen(s, nummer, skalierung);
    EXPECT_EQ(nummer, 0);
    EXPECT_EQ(skalierung, 120);
    // A stored scale of 0 is read as 100.
    polygonsatz(s)->texturskalierung = 0;
    texturlesen(s, nummer, skalierung);
    EXPECT_EQ(skalierung, 100);
}

// ---- Display colours ---------------------------------------------------------------------

constexpr std::int32_t stiftfarbe = rgb(1, 2, 3);
// The colours from here on are pairwise different, so a result tells which source it came from.
constexpr std::int32_t verlaufsfarbe = rgb(7, 8, 9);
constexpr std::int32_t rot = rgb(255, 0, 0), gruen = rgb(0, 128, 0), blau = rgb(0, 0, 255);
constexpr std::int32_t grau = rgb(192, 192, 192);
constexpr std::int32_t hervorhebung = rgb(9, 9, 9);

// One state of the display flags and the colours expected from it. The defaults describe the plain
// case, where nothing is selected and the pen colour is shown, so a row names only what differs
// from that. Designated initialisers must follow the order of the fields.
struct Farbfall {
    const char* name;
    std::uint8_t markiert = 0, teil = 0, bereich = 0, farbe = 0, aus = 0, exportiert = 0,
                 symbol = 0, druck = 0, stiftbreiten = 0;
    std::uint16_t werkzeug = 0;
    std::uint8_t neuzeichnen = 0, pgrau = 0, fgrau = 0, planteil = 1, folie = 1, hervor = 0;
    // Expected results: the object's main colour, its edge colour, and one value for both colours
    // of the gradient. They are kept apart because the rules differ: in the export row the object
    // and its edge show the pen colour while the gradient is still red.
    std::int32_t objekt = stiftfarbe, rand = stiftfarbe, verlauf = verlaufsfarbe;
    // Expected value of markierungsfarbeaktiv after the object's colour has been read.
    std::uint8_t aktiv = 0;
};

// Layer 1 and 2 have two sublayers (the active one of layer 2 is 1), layer 3
// has one; the current layer and sublayer are 1 and 1.
const Farbfall farbfaelle[] = {
    {.name = "pen colour"},
    {.name = "stored colours", .stiftbreiten = 1, .objekt = gespeichert, .rand = gespeicherterrand},
    {.name = "tool 120", .werkzeug = 120, .objekt = gespeichert, .rand = gespeicherterrand},
    {.name = "tool 120 in a redraw", .werkzeug = 120, .neuzeichnen = 1},
    {.name = "red", .markiert = 1, .objekt = rot, .rand = rot, .verlauf = rot, .aktiv = 1},
    {.name = "green",
     .markiert = 1,
     .farbe = 1,
     .objekt = gruen,
     .rand = gruen,
     .verlauf = gruen,
     .aktiv = 1},
    {.name = "blue",
     .markiert = 1,
     .farbe = 2,
     .objekt = blau,
     .rand = blau,
     .verlauf = blau,
     .aktiv = 1},
    {.name = "not coloured", .markiert = 1, .farbe = 3},
    {.name = "colour off", .markiert = 1, .aus = 1},
    {.name = "export", .markiert = 1, .exportiert = 1, .verlauf = rot},
    {.name = "symbol preview", .markiert = 1, .symbol = 1, .verlauf = rot},
    {.name = "partly, range mode",
     .teil = 1,
     .bereich = 1,
     .objekt = rot,
     .rand = rot,
     .verlauf = rot,
     .aktiv = 1},
    {.name = "partly", .teil = 1},
    {.name = "tool highlight",
     .markiert = 1,
     .hervor = 1,
     .objekt = hervorhebung,
     .rand = rot,
     .verlauf = rot,
     .aktiv = 1},
    {.name = "other layer grey",
     .pgrau = 1,
     .planteil = 2,
     .objekt = grau,
     .rand = grau,
     .verlauf = grau},
    {.name = "other layer grey, printing", .druck = 1, .pgrau = 1, .planteil = 2},
    {.name = "other layer grey, export",
     .exportiert = 1,
     .pgrau = 1,
     .planteil = 2,
     .rand = grau,
     .verlauf = grau},
    {.name = "selection beats grey",
     .markiert = 1,
     .pgrau = 1,
     .planteil = 2,
     .objekt = rot,
     .rand = rot,
     .verlauf = rot,
     .aktiv = 1},
    {.name = "other sublayer",
     .fgrau = 1,
     .folie = 2,
     .objekt = grau,
     .rand = grau,
     .verlauf = grau},
    {.name = "other sublayer, layer grey only", .pgrau = 1, .folie = 2},
    {.name = "other layer, its active sublayer",
     .fgrau = 1,
     .planteil = 2,
     .rand = grau,
     .verlauf = grau},
    {.name = "other layer, other sublayer",
     .fgrau = 1,
     .planteil = 2,
     .folie = 2,
     .objekt = grau,
     .rand = grau,
     .verlauf = grau},
    {.name = "layer with one sublayer", .fgrau = 1, .planteil = 3, .folie = 2},
};

TEST_F(Attribute, DisplayColours) {
    planteilanlegen(2);
    planteilanlegen(3);
    folieanlegen(1, 2);
    folieanlegen(2, 2);
    // Pen 7 is the one fuellen stores, so the polygon's pen colour comes from this entry.
    stiftfarben[7] = stiftfarbe;
    werkzeugmarkierungsfarbe = hervorhebung;
    const std::int32_t polygon = objekt(oaPolygon);
    const std::int32_t verlauf = objekt(oaVerlauf);
    // The gradient gets the same value for both colours, which lets one expectation cover v1 and
    // v2.
    polygonsatz(verlauf)->zweitfarbe = verlaufsfarbe;
    polygonsatz(verlauf)->farbe = verlaufsfarbe;
    for (const Farbfall& f : farbfaelle) {
        SCOPED_TRACE(f.name);
        for (std::int32_t s : {polygon, verlauf}) {
            markierungen[s] = f.markiert;
            teilmarkierungen[s] = f.teil;
            // Applied to both objects in every row, because the previous row may have moved them
            // to another layer.
            planteilsetzen(s, f.planteil);
            polygonsatz(s)->folie = f.folie;
        }
        aufgezogenerrahmenzeigen = f.bereich;
        markierungsfarbe = f.farbe;
        markierungsfarbeaus = f.aus;
        exportaktiv = f.exportiert;
        symbolvorschauaktiv = f.symbol;
        druckaktiv = f.druck;
        stiftbreitenzeigen = f.stiftbreiten;
        aktwerkzeug = f.werkzeug;
        neuzeichnenlaeuft = f.neuzeichnen;
        planteilgrau = f.pgrau;
        foliegrau = f.fgrau;
        werkzeugmarkierung = f.hervor;

        std::int32_t farbe = -1, rand = -1, v1 = -1, v2 = -1;
        // Neither 0 nor 1, so the check also notices if the flag is not written at all.
        markierungsfarbeaktiv = 7;
        anzeigefarbelesen(polygon, farbe);
        EXPECT_EQ(farbe, f.objekt);
        // Checked before the edge and gradient readers run, so the flag reflects this one call.
        EXPECT_EQ(markierungsfarbeaktiv, f.aktiv);
        randanzeigefarbelesen(polygon, rand);
        EXPECT_EQ(rand, f.rand);
        verlaufanzeigefarbenlesen(verlauf, v1, v2);
        EXPECT_EQ(v1, f.verlauf);
        EXPECT_EQ(v2, f.verlauf);
    }
}

TEST_F(Attribute, FlowingTextShowsItsFirstColour) {
    const std::int32_t s = objekt(oaFliestext);
    // A different second colour, so the reader cannot pass by returning the wrong one.
    fliestextsatz(s)->farbe2 = 5;
    // With pen widths shown the stored colour counts; without them the colour of a pen is used
    // instead.
    stiftbreitenzeigen = 1;
    std::int32_t farbe = 0;
    anzeigefarbelesen(s, farbe);
    EXPECT_EQ(farbe, gespeichert);
    stiftbreitenzeigen = 0;
    stiftfarben[1] = stiftfarbe;  // no pen of its own: pen 1
    anzeigefarbelesen(s, farbe);
    EXPECT_EQ(farbe, stiftfarbe);
}

TEST_F(Attribute, PenBytesBeyondThePenTableShowPenZero) {
    const std::int32_t s = objekt(oaBogen);
    // Written directly into the record: a pen number with no entry in the table, for which entry 0
    // has to stand in.
    stiftvon(s) = 200;
    stiftfarben[0] = stiftfarbe;
    std::int32_t farbe = 0;
    anzeigefarbelesen(s, farbe);
    EXPECT_EQ(farbe, stiftfarbe);
}

// ---- Selection-wide setters ----------------------------------------------------------------

// An object of the pen test; its colour tells it apart after the snapshot.
struct Stiftbild {
    // Stored as the object's colour, since slots do not survive the snapshot.
    std::int32_t kennung;
    TObjektart art;
    TLinientyp typ;
    std::uint8_t stift;
    std::uint8_t markiert;
    // Pen after the selection has been given pen 9.
    std::uint8_t erwartet;
};

std::int32_t mitkennung(std::int32_t kennung) {
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        // Replaced objects can remain in the list with the same colour, so dead slots must be
        // passed over.
        if (!objektlebt(i)) continue;
        // Reset for every slot: farbelesen leaves it alone on kinds without a colour, and -1
        // matches no identifier.
        std::int32_t f = -1;
        farbelesen(i, f);
        if (f == kennung) return i;
    }
    return 0;
}

TEST_F(Attribute, SelectionPenIsOneUndoStep) {
    // Pen 9 reaches only some of the selected objects. Objects 2 and 4 keep theirs because line
    // and arc have help line type 55, object 3 because pen byte 200 is negative, and object 8
    // because it is a gradient. Polygon 5 changes despite type 55, and object 9 is not selected.
    const Stiftbild bilder[] = {
        {1, oaLinie, 3, 2, 1, 9},  {2, oaLinie, 55, 2, 1, 2},   {3, oaBogen, 3, 200, 1, 200},
        {4, oaBogen, 55, 2, 1, 2}, {5, oaPolygon, 55, 2, 1, 9}, {6, oaBezier, -3, 2, 1, 9},
        {7, oaSpline, 3, 2, 1, 9}, {8, oaVerlauf, 3, 2, 1, 2},  {9, oaLinie, 3, 2, 0, 2},
    };
    for (const Stiftbild& b : bilder) {
        const std::int32_t s = objekt(b.art);
        farbesetzen(s, b.kennung);
        // farbesetzen ignores gradients, so the identifier is written into the record.
        if (b.art == oaVerlauf) polygonsatz(s)->farbe = b.kennung;
        typvon(s) = b.typ;
        stiftvon(s) = b.stift;
        markierungen[s] = b.markiert;
    }
    aktstift = 9;
    auswahlstiftsetzen();
    // One step for the whole selection, however many objects changed.
    EXPECT_EQ(aktundostufe, 2);
    for (const Stiftbild& b : bilder)
        EXPECT_EQ(stiftvon(mitkennung(b.kennung)), b.erwartet) << b.kennung;
    undoausfuehren();
    for (const Stiftbild& b : bilder)
        EXPECT_EQ(stiftvon(mitkennung(b.kennung)), b.stift) << b.kennung;
    redoausfuehren();
    EXPECT_EQ(stiftvon(mitkennung(1)), 9);
}

TEST_F(Attribute, PartialRedrawErasesTheCursorCrossAndFramesTheSelection) {
    std::vector<std::pair<double, double>> kreuze;
    // Records where the cursor cross is drawn, so both the position and the number of draws can be
    // checked.
    shellhooks.fadenkreuzzeichnen = [&](double x, double y) { kreuze.emplace_back(x, y); };
    auswahlxmin = 10.4;
    auswahlymin = 20.5;
    auswahlxmax = 30.5;
    auswahlymax = 40.6;
    zoomfaktor = 1;
    // A position of (-1, -1) means there is no cross. One coordinate at -1 is not enough for that,
    // so this cross still has to be drawn once.
    vorschaux = 5;
    vorschauy = -1;
    auswahlstiftsetzen();  // the store is empty: no step, still the redraw
    EXPECT_EQ(aktundostufe, 1);
    ASSERT_EQ(kreuze.size(), 1u);
    EXPECT_EQ(kreuze[0], std::pair(5.0, -1.0));
    EXPECT_EQ(vorschaux, -1.0);
    EXPECT_EQ(vorschauy, -1.0);
    // The frame is rounded, then widened by 10 units on each side: 10.4 gives 10 and then 0, 40.6
    // gives 41 and then 51. Halves go to the even number, so 20.5 becomes 20 and then 10, and 30.5
    // becomes 30 and then 40.
    EXPECT_EQ(neuzeichnenlinks, 0);
    EXPECT_EQ(neuzeichnenoben, 10);
    EXPECT_EQ(neuzeichnenrechts, 40);
    EXPECT_EQ(neuzeichnenunten, 51);
    EXPECT_EQ(teilneuzeichnen, 1);
    zoomfaktor = 2;
    // The first call reset the cross position to (-1, -1), so this one must not draw it again. The
    // selection limits are now divided by a zoom factor of 2 before rounding.
    auswahltransparenzsetzen(3);
    EXPECT_EQ(kreuze.size(), 1u);
    EXPECT_EQ(neuzeichnenlinks, -5);   // 5.2 rounds to 5
    EXPECT_EQ(neuzeichnenrechts, 25);  // 15.25 rounds to 15
}

TEST_F(Attribute, InformationDialogTakesTheSnapshotExceptForTransparency) {
    const std::int32_t s = objekt(oaPolygon);
    markierungen[s] = 1;
    // While the dialog is open, the pen, gradient and texture setters change the object in place
    // without a step of their own.
    infodialogoffen = 1;
    aktstift = 4;
    auswahlstiftsetzen();
    auswahlverlauffarbensetzen(1, 2);
    auswahltextursetzen(1, 0, 1);
    EXPECT_EQ(aktundostufe, 1);
    // No snapshot was taken, so the original slot is still the live one.
    EXPECT_EQ(stift(s), 4);
    auswahltransparenzsetzen(40);
    EXPECT_EQ(aktundostufe, 2);
    std::uint8_t t = 0;
    // The transparency setter did open step 2, so the polygon has to be looked up again.
    transparenzlesen(lebend(oaPolygon), t);
    EXPECT_EQ(t, 40);
}

TEST_F(Attribute, SelectionHatchGoesOnlyToHatchedObjects) {
    int neuzeichnungen = 0;
    shellhooks.neuzeichnen = [&] { ++neuzeichnungen; };
    const std::int32_t schraffiert = objekt(oaPolygon);
    objekt(oaBogen);  // hatched, not selected
    const std::int32_t ohne = objekt(oaBezier);
    // Selected, but without a hatch; it must not receive one from the selection-wide call.
    beziersatz(ohne)->schraffurname.clear();
    markierungen[schraffiert] = markierungen[ohne] = 1;

    // Opens no undo step, yet the redraw is requested all the same.
    auswahlschraffursetzen();  // no hatch chosen yet
    EXPECT_EQ(aktundostufe, 1);
    EXPECT_EQ(neuzeichnungen, 1);

    gewaehlteschraffurname = QStringLiteral("Holz.QSC");
    auswahlschraffursetzen();
    EXPECT_EQ(aktundostufe, 2);
    EXPECT_EQ(neuzeichnungen, 2);
    QString p, b, z;
    schraffurlesen(lebend(oaPolygon), p);
    schraffurlesen(lebend(oaBogen), b);
    schraffurlesen(lebend(oaBezier), z);
    // Only the polygon meets both conditions, being selected and already hatched. The arc keeps
    // Kreuz and the bezier stays empty.
    EXPECT_EQ(p, QStringLiteral("Holz.QSC"));
    EXPECT_EQ(b, QStringLiteral("Kreuz"));
    EXPECT_EQ(z, QString());
    EXPECT_EQ(bildschraffurnamen, QStringList{QStringLiteral("Holz.QSC")});
}

TEST_F(Attribute, SelectionTransparencyGradientAndTexture) {
    // One object per kind, because lebend returns the first match and could not tell two apart.
    for (TObjektart a : {oaLinie, oaBogen, oaPolygon, oaSpline, oaVerlauf, oaBezier, oaFliestext})
        markierungen[objekt(a)] = 1;
    // Number 0 means no texture, in contrast to the polygon, which keeps its 4.
    polygonsatz(lebend(oaSpline))->texturnummer = 0;
    auswahltransparenzsetzen(60);
    for (TObjektart a : {oaBogen, oaPolygon, oaSpline, oaVerlauf, oaBezier}) {
        std::uint8_t t = 0;
        transparenzlesen(lebend(a), t);
        EXPECT_EQ(t, 60) << int(a);
    }
    // -1 leaves the first colour as it is, so only the second one changes, on the gradient and on
    // the flowing text alike.
    auswahlverlauffarbensetzen(-1, 77);
    for (TObjektart a : {oaVerlauf, oaFliestext}) {
        std::int32_t f1 = 0, f2 = 0;
        verlauffarbenlesen(lebend(a), f1, f2);
        EXPECT_EQ(f1, gespeichert) << int(a);
        EXPECT_EQ(f2, 77) << int(a);
    }
    // Looks the object up on each call, because every setter below may have moved it to a new
    // slot.
    auto nummer = [](TObjektart a) {
        std::int16_t n = 0;
        std::uint8_t sk = 0;
        texturlesen(lebend(a), n, sk);
        return std::pair(int(n), int(sk));
    };
    // The new number goes to the textured polygon and not to the spline. Scale 0 keeps the 50 on
    // both.
    auswahltextursetzen(6, 0, 0);
    EXPECT_EQ(nummer(oaPolygon), std::pair(6, 50));
    EXPECT_EQ(nummer(oaSpline), std::pair(0, 50));
    // The number stays with -1, while the scale of 150 also reaches the spline that has no
    // texture.
    auswahltextursetzen(-1, 150, 1);
    EXPECT_EQ(nummer(oaPolygon), std::pair(6, 150));
    EXPECT_EQ(nummer(oaSpline), std::pair(0, 150));
    // Takes back the last call only: the scale returns to 50, but number 6 from the call before
    // remains.
    undoausfuehren();
    EXPECT_EQ(nummer(oaPolygon), std::pair(6, 50));
}

}  // namespace
