// Replacing pens, line styles, help-line styles, colours, text heights, fonts
// and hatches in the selection, and the missing hatch replaced in the whole
// drawing under one undo snapshot.
#include <gtest/gtest.h>

#include "edit/eigenschaftenersetzen.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "render/schraffurneu.h"

namespace {

// Fixture for the replace functions of the property dialogs' model side. A test appends objects to
// a fresh model, selects them through markierungen, calls one replace function and reads the
// result back by slot number. The readers below try one record lookup after another, because a
// slot answers only to the lookup of its own kind.
class Eigenschaftenersetzen : public ::testing::Test {
protected:
    // The model and the settings used here are globals, so each test starts by putting them into a
    // known state. The undo step is opened last, after modell_init, and before objekt() reports
    // new objects to it.
    void SetUp() override {
        modell_init();
        zoomfaktor = 1.0;
        fehlendeschraffuren.clear();
        // Replaced hatches get this number behind "()", so with it fixed "Beton" is expected as
        // "Beton()12345678".
        schraffurkennzahl = QStringLiteral("12345678");
        undoschrittbeginnen();
    }
    // Both lists are globals that outlive the fixture; a name left in fehlendeschraffuren would
    // make a later hatch replacement reach beyond the selection.
    void TearDown() override {
        fehlendeschraffuren.clear();
        bildschraffurnamen.clear();
    }

    // A live object of the kind with line type, colour and pen; selected
    // unless told otherwise.
    static std::int32_t objekt(TObjektart art, TLinientyp typ, std::int32_t farbe = 7,
                               std::uint8_t stift = 2, bool gewaehlt = true) {
        const std::int32_t s = objektanhaengen(art);
        // The lambda is generic because the four records are different types. It is called for all
        // of them and skips the null results, so only the matching record is filled. A text or
        // dimension has none of them and keeps its initial values; tests set those fields
        // themselves.
        const auto fuellen = [&](auto* d) {
            if (d) d->linientyp = typ, d->farbe = farbe, d->stift = stift;
        };
        fuellen(liniensatz(s));
        fuellen(bogensatz(s));
        fuellen(polygonsatz(s));
        fuellen(beziersatz(s));
        undoneuesobjekt(s);
        // The selection is kept per slot. Tests that run several cases in a loop set this entry
        // back to 0 after each one, so the next call works on one selected object only.
        markierungen[s] = gewaehlt ? 1 : 0;
        return s;
    }
    // Line type -1 makes the object a filled area; a negative type stands for a fill, a positive
    // one for an open outline. The name is stored as given, including any "()" and number.
    static std::int32_t schraffiert(TObjektart art, const QString& name, bool gewaehlt = true) {
        const std::int32_t s = objekt(art, -1, 7, 2, gewaehlt);
        flaeche(s).schraffurname = name;
        return s;
    }
    // Gives access to the area attributes shared by arcs, curves and polygons. The last lookup is
    // dereferenced without a test, so the slot must hold one of these kinds; a line has no such
    // record, which is why loops over the whole drawing skip oaLinie first.
    static Flaechenattribute& flaeche(std::int32_t s) {
        if (auto* d = bogensatz(s)) return *d;
        if (auto* d = beziersatz(s)) return *d;
        return *polygonsatz(s);
    }
    static std::uint8_t stift(std::int32_t s) {
        if (auto* d = liniensatz(s)) return d->stift;
        if (auto* d = bogensatz(s)) return d->stift;
        if (auto* d = beziersatz(s)) return d->stift;
        return polygonsatz(s)->stift;
    }
    static TLinientyp typ(std::int32_t s) {
        if (auto* d = liniensatz(s)) return d->linientyp;
        if (auto* d = bogensatz(s)) return d->linientyp;
        if (auto* d = beziersatz(s)) return d->linientyp;
        return polygonsatz(s)->linientyp;
    }
    // Texts and dimensions are included here, unlike in stift() and typ(), because colour
    // replacement reaches them too. A text is judged by farbe1.
    static std::int32_t farbe(std::int32_t s) {
        if (auto* d = liniensatz(s)) return d->farbe;
        if (auto* d = bogensatz(s)) return d->farbe;
        if (auto* d = beziersatz(s)) return d->farbe;
        if (auto* d = fliestextsatz(s)) return d->farbe1;
        if (auto* d = vermassungssatz(s)) return d->farbe;
        return polygonsatz(s)->farbe;
    }
};

// Names the positional order of the classes: lines, arcs, curves, walls. Polygons have no entry.
Stiftklassen klassen(bool linien, bool boegen, bool kurven, bool wand) {
    return {linien, boegen, kurven, wand};
}

// Each case replaces pen 2 by pen 5 on one object, either for an exact match or, with alle,
// whatever pen the object has.
TEST_F(Eigenschaftenersetzen, PensByClass) {
    struct Fall {
        const char* was;
        TObjektart art;
        TLinientyp typ;
        std::uint8_t vorher;
        bool alle;
        Stiftklassen k;
        std::uint8_t nachher;
    };
    const Stiftklassen linien = klassen(true, false, false, false),
                       boegen = klassen(false, true, false, false),
                       allen = klassen(true, true, true, true);
    // A pen of 200 is negative when the byte is read as signed: 200 - 256 = -56. Under Alle, arcs
    // and splines keep such a pen while lines and Béziers take the new one. Help lines (types 52
    // and 53 here) keep their pen in either mode, and a wall outline follows the wall class, not
    // the line class.
    const Fall faelle[] = {
        {"line", oaLinie, 1, 2, false, linien, 5},
        {"help line", oaLinie, 53, 2, false, linien, 2},
        {"wall outline under Linien", oaWand, 1, 2, false, linien, 2},
        {"wall outline under allen", oaWand, 1, 2, false, allen, 5},
        {"polygon under allen", oaPolygon, -1, 2, false, allen, 2},
        {"other pen", oaLinie, 1, 3, false, linien, 3},
        {"Bézier under allen", oaBezier, 1, 2, false, allen, 5},
        {"spline under allen", oaSpline, 1, 2, false, allen, 5},
        {"arc, Alle", oaBogen, 1, 3, true, boegen, 5},
        {"arc with a negative pen, Alle", oaBogen, 1, 200, true, boegen, 200},
        {"arc with a negative pen, exact", oaBogen, 1, 200, false, boegen, 200},
        {"spline with a negative pen, Alle", oaSpline, 1, 200, true, allen, 200},
        {"Bézier with a negative pen, Alle", oaBezier, 1, 200, true, allen, 5},
        {"line with a negative pen, Alle", oaLinie, 1, 200, true, linien, 5},
        {"help arc", oaBogen, 52, 2, true, boegen, 2},
    };
    for (const Fall& f : faelle) {
        const std::int32_t s = objekt(f.art, f.typ, 7, f.vorher);
        stifteersetzen(2, 5, f.alle, f.k);
        EXPECT_EQ(stift(s), f.nachher) << f.was;
        markierungen[s] = 0;
    }
    // An unselected line keeps its pen.
    const std::int32_t frei = objekt(oaLinie, 1, 7, 2, false);
    // Every class and Alle are on, so the missing selection is the only thing that can protect
    // this line.
    stifteersetzen(2, 5, true, allen);
    EXPECT_EQ(stift(frei), 2);
}

// The function takes list positions, while objects store line types, and the two do not run in
// parallel.
TEST_F(Eigenschaftenersetzen, LineStyleItemsBecomeLineTypes) {
    struct Fall {
        std::uint8_t von, nach;
        TLinientyp vorher, nachher;
    };
    // Items 0..30 are types 1..31, 31..79 are 71..119, 80 and 81 are 41 and
    // 42, 82 and above are index + 38.
    const Fall faelle[] = {
        {0, 80, 1, 41}, {30, 81, 31, 42}, {31, 82, 71, 120}, {80, 2, 41, 3}, {82, 89, 120, 127}};
    // The match is exact, so each case checks both conversions: a wrong source type would leave
    // the object unchanged, a wrong target type would show in the result. For {82, 89}, the source
    // is 82 + 38 = 120 and the target 89 + 38 = 127.
    for (const Fall& f : faelle) {
        const std::int32_t s = objekt(oaLinie, f.vorher);
        linienstileersetzen(f.von, f.nach, false, klassen(true, false, false, false));
        EXPECT_EQ(typ(s), f.nachher) << int(f.von) << " -> " << int(f.nach);
        markierungen[s] = 0;
    }
}

// Under Alle the source item 0 does not matter, and item 1 stands for type 2. The help types 55
// and 61 and the fill type -3 must survive, since overwriting them would turn a help line into an
// ordinary one or a filled area into an open outline.
TEST_F(Eigenschaftenersetzen, LineStylesUnderAlleKeepFillsAndHelpLines) {
    const std::int32_t linie = objekt(oaLinie, 7);
    const std::int32_t hilfe = objekt(oaLinie, 61);
    const std::int32_t hilfsbogen = objekt(oaBogen, 55);
    const std::int32_t wand = objekt(oaWand, 3);
    const std::int32_t gefuellt = objekt(oaSpline, -3);
    const std::int32_t offen = objekt(oaBezier, 4);
    const std::int32_t polygon = objekt(oaPolygon, 4);
    linienstileersetzen(0, 1, true, klassen(true, true, true, true));
    EXPECT_EQ(typ(linie), 2);
    EXPECT_EQ(typ(hilfe), 61);
    EXPECT_EQ(typ(hilfsbogen), 55);
    EXPECT_EQ(typ(wand), 2);
    EXPECT_EQ(typ(gefuellt), -3);
    EXPECT_EQ(typ(offen), 2);
    EXPECT_EQ(typ(polygon), 4) << "polygons belong to no class";
}

// Help types come in two families, 50 + item and 60 + item, and only the item changes. Item 2
// turns 63 into 62 but 53 into 52. In an exact search item 1 finds both 51 and 61, and not 52. The
// ordinary type 3 is left alone even under Alle.
TEST_F(Eigenschaftenersetzen, HelpLineStylesKeepTheirFamily) {
    struct Fall {
        TObjektart art;
        TLinientyp vorher;
        std::uint8_t von, nach;
        bool alle;
        TLinientyp nachher;
    };
    const Fall faelle[] = {
        {oaLinie, 63, 1, 2, true, 62},  {oaLinie, 53, 1, 2, true, 52},
        {oaLinie, 51, 1, 4, false, 54}, {oaBogen, 61, 1, 3, false, 63},
        {oaLinie, 52, 1, 4, false, 52}, {oaLinie, 3, 1, 4, true, 3},
    };
    for (const Fall& f : faelle) {
        const std::int32_t s = objekt(f.art, f.vorher);
        hilfslinienstileersetzen(f.von, f.nach, f.alle);
        EXPECT_EQ(typ(s), f.nachher) << f.vorher;
        markierungen[s] = 0;
    }
}

TEST_F(Eigenschaftenersetzen, ColoursByClass) {
    // Colour 7 is the one looked for; the Alle cases start from colour 3.
    struct Fall {
        const char* was;
        TObjektart art;
        TLinientyp typ;
        bool alle;
        Farbklassen k;
        bool ersetzt;
    };
    // The list for allen is positional, and its last entry is false: wall lines are not part of it
    // and need their own class, as the wall cases below show.
    Farbklassen kurven, polygone, allen, wand;
    kurven.ungefuelltekurven = true;
    polygone.gefuelltepolygone = true;
    allen = {true, true, true, true, true, true, true, true, true, true, true, false};
    wand.wandlinien = true;
    // Splines and Béziers differ here. With only the unfilled curves chosen, an exact search also
    // recolours a filled spline but not a filled Bézier; under Alle the filled spline is left
    // alone as well.
    const Fall faelle[] = {
        {"filled spline, exact", oaSpline, -1, false, kurven, true},
        {"filled Bézier, exact", oaBezier, -1, false, kurven, false},
        {"open Bézier, exact", oaBezier, 1, false, kurven, true},
        {"filled spline, Alle", oaSpline, -1, true, kurven, false},
        {"open spline, Alle", oaSpline, 1, true, kurven, true},
        {"filled polygon, Alle", oaPolygon, -1, true, polygone, true},
        {"open polygon, Alle", oaPolygon, 1, true, polygone, false},
        {"wall outline under allen", oaWand, 1, false, allen, false},
        {"wall outline under allen, Alle", oaWand, 1, true, allen, false},
        {"wall outline under Wandlinien", oaWand, 1, false, wand, true},
        {"line under allen", oaLinie, 1, false, allen, true},
        {"help line under allen", oaLinie, 55, false, allen, true},
        {"dimension under allen", oaBemassung, 0, false, allen, true},
        {"flowing text under allen, Alle", oaFliestext, 0, true, allen, true},
    };
    for (const Fall& f : faelle) {
        // Under Alle the object starts from 3, so a change proves that the searched colour 7 was
        // ignored.
        const std::int32_t vorher = f.alle ? 3 : 7;
        const std::int32_t s = objekt(f.art, f.typ, vorher);
        // objekt() fills neither texts nor dimensions, so their starting colour is set here.
        if (auto* d = fliestextsatz(s)) d->farbe1 = vorher;
        if (auto* d = vermassungssatz(s)) d->farbe = vorher;
        farbenersetzen(7, 9, f.alle, f.k);
        EXPECT_EQ(farbe(s), f.ersetzt ? 9 : vorher) << f.was;
        markierungen[s] = 0;
    }
}

// One colour field serves both fill and hatch: a non-empty hatch name decides which class it
// belongs to. The border colour is a separate field with its own class.
TEST_F(Eigenschaftenersetzen, HatchesAndBordersOfAreas) {
    Farbklassen schraffuren, raender, fuellungen;
    schraffuren.schraffuren = true;
    raender.raender = true;
    fuellungen.gefuelltepolygone = fuellungen.gefuelltebogen = fuellungen.gefuelltekurven = true;
    const std::int32_t mit = schraffiert(oaPolygon, QStringLiteral("Beton()1"));
    const std::int32_t ohne = objekt(oaBogen, -1);
    // Borders start with the same 7 as the areas. If the fill or hatch call touched them, the
    // border call would no longer find 7 and the final 6 would not appear.
    flaeche(mit).randfarbe = flaeche(ohne).randfarbe = 7;
    farbenersetzen(7, 9, false, fuellungen);
    EXPECT_EQ(farbe(mit), 7) << "a hatched area is no fill";
    EXPECT_EQ(farbe(ohne), 9);
    // Only the hatched polygon still has colour 7; the plain arc became 9 in the call before.
    farbenersetzen(7, 8, false, schraffuren);
    EXPECT_EQ(farbe(mit), 8);
    farbenersetzen(7, 6, false, raender);
    EXPECT_EQ(flaeche(mit).randfarbe, 6);
    EXPECT_EQ(flaeche(ohne).randfarbe, 6);
}

// The frame of a text grows with its height, so that the line breaks can stay: from 1.8 to 3.6 the
// factor is 2, and the width goes from 40 to 80.
TEST_F(Eigenschaftenersetzen, TextHeightsWidenTheFrame) {
    const std::int32_t text = objektanhaengen(oaFliestext);
    fliestextsatz(text)->groesse = 1.8f;
    fliestextsatz(text)->breite = 40.0f;
    const std::int32_t leer = objektanhaengen(oaFliestext);
    fliestextsatz(leer)->breite = 40.0f;
    const std::int32_t mass = objektanhaengen(oaBemassung);
    vermassungssatz(mass)->texthoehe = 1.8f;
    const std::int32_t anders = objektanhaengen(oaFliestext);
    fliestextsatz(anders)->groesse = 2.5f;
    for (std::int32_t s : {text, leer, mass, anders}) markierungen[s] = 1;

    // The heights are stored as float but searched as double, and 1.8f is not equal to 1.8 in
    // double, so the match must allow for the rounding. The two flags choose texts and dimensions.
    schriftgroessenersetzen(1.8, 3.6, false, {true, false});
    EXPECT_FLOAT_EQ(fliestextsatz(text)->groesse, 3.6f);
    EXPECT_FLOAT_EQ(fliestextsatz(text)->breite, 80.0f);
    EXPECT_FLOAT_EQ(fliestextsatz(anders)->groesse, 2.5f);
    EXPECT_FLOAT_EQ(vermassungssatz(mass)->texthoehe, 1.8f) << "dimensions not chosen";

    // A text of height 0 takes the new height and keeps its frame.
    schriftgroessenersetzen(0.5, 5.0, true, {true, true});
    // The width factor is new height over old height, which has no usable value for an old height
    // of 0. The searched 0.5 matches nothing here; Alle alone brings the change.
    EXPECT_FLOAT_EQ(fliestextsatz(leer)->groesse, 5.0f);
    EXPECT_FLOAT_EQ(fliestextsatz(leer)->breite, 40.0f);
    EXPECT_FLOAT_EQ(vermassungssatz(mass)->texthoehe, 5.0f);
}

// The comparison is case-sensitive: "arial" is not found by "Arial". One call serves both texts
// and dimensions.
TEST_F(Eigenschaftenersetzen, FontsMatchExactly) {
    const std::int32_t a = objektanhaengen(oaFliestext);
    fliestextsatz(a)->fontname = QStringLiteral("Arial");
    const std::int32_t b = objektanhaengen(oaFliestext);
    fliestextsatz(b)->fontname = QStringLiteral("arial");
    const std::int32_t m = objektanhaengen(oaBemassung);
    vermassungssatz(m)->fontname = QStringLiteral("Arial");
    for (std::int32_t s : {a, b, m}) markierungen[s] = 1;
    schriftartenersetzen(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"), false,
                         {true, true});
    EXPECT_EQ(fliestextsatz(a)->fontname, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(fliestextsatz(b)->fontname, QStringLiteral("arial"));
    EXPECT_EQ(vermassungssatz(m)->fontname, QStringLiteral("DejaVu Sans"));
}

// A stored name is compared by the part before "()", as a whole. "Ziegel" finds "Ziegel()12345678"
// and "Ziegel()99", but not "AltZiegel()3", which merely contains it. The replacement carries the
// current number, so the arc's 99 becomes 12345678.
TEST_F(Eigenschaftenersetzen, HatchNamesOfTheSelection) {
    const std::int32_t eigen = schraffiert(oaPolygon, QStringLiteral("Ziegel()12345678"));
    const std::int32_t fremd = schraffiert(oaPolygon, QStringLiteral("AltZiegel()3"));
    const std::int32_t bogen = schraffiert(oaBogen, QStringLiteral("Ziegel()99"));
    const std::int32_t offen = objekt(oaBogen, 1);
    flaeche(offen).schraffurname = QStringLiteral("Ziegel");
    const std::int32_t kurve = schraffiert(oaSpline, QStringLiteral("Ziegel"));
    schraffurenersetzen(QStringLiteral("Ziegel"), QStringLiteral("Beton"), false,
                        {false, false, true});
    EXPECT_EQ(flaeche(eigen).schraffurname, QStringLiteral("Beton()12345678"));
    EXPECT_EQ(flaeche(fremd).schraffurname, QStringLiteral("AltZiegel()3"));
    EXPECT_EQ(flaeche(bogen).schraffurname, QStringLiteral("Beton()12345678"))
        << "Polygonen reaches filled arcs";
    EXPECT_EQ(flaeche(offen).schraffurname, QStringLiteral("Ziegel")) << "open arc";
    EXPECT_EQ(flaeche(kurve).schraffurname, QStringLiteral("Ziegel")) << "curves not chosen";
    // The new full name must also enter the drawing's list of hatch names.
    EXPECT_TRUE(bildschraffurnamen.contains(QStringLiteral("Beton()12345678")));

    // "ohne Schraffur" on either side is no hatch.
    schraffurenersetzen(QStringLiteral("Beton"), ohneschraffur, false, {false, false, true});
    EXPECT_TRUE(flaeche(eigen).schraffurname.isEmpty());
    schraffurenersetzen(ohneschraffur, QStringLiteral("Kies"), false, {false, false, true});
    EXPECT_EQ(flaeche(eigen).schraffurname, QStringLiteral("Kies()12345678"));
}

// A name listed in fehlendeschraffuren lifts the limits seen in the test above: selection, chosen
// classes and fill no longer matter, only the name does.
TEST_F(Eigenschaftenersetzen, MissingHatchReachesTheWholeDrawingUnderOneUndo) {
    // The name is listed twice, so the check at the end shows that every entry goes, not just the
    // first.
    fehlendeschraffuren = {QStringLiteral("Ziegel"), QStringLiteral("Kies"),
                           QStringLiteral("Ziegel")};
    bildschraffurnamen = {QStringLiteral("Ziegel()87654321"), QStringLiteral("AltZiegel()3"),
                          QStringLiteral("Kies()87654321")};
    const std::int32_t gewaehlt = schraffiert(oaPolygon, QStringLiteral("Ziegel()87654321"));
    objekt(oaLinie, 1, 7, 2, false);
    schraffiert(oaBogen, QStringLiteral("Ziegel()87654321"), false);
    // An open outline that still carries a hatch name. With a hatch that is not missing it would
    // be passed over.
    const std::int32_t offen = objekt(oaSpline, 1, 7, 2, false);
    flaeche(offen).schraffurname = QStringLiteral("Ziegel()87654321");
    schraffiert(oaBezier, QStringLiteral("AltZiegel()3"), false);
    const std::int32_t lebend = objektanzahl;
    ASSERT_EQ(gewaehlt, 1);

    const int stufe = aktundostufe;
    // The snapshot has to come before the replacement, and it is given the hatch name because the
    // unselected areas about to change must be covered by it too.
    eigenschaftenundosichern(true, QStringLiteral("Ziegel"), false);
    EXPECT_EQ(aktundostufe, stufe + 1);
    // Only the polygon flag is set, yet the arc and the spline are expected to change as well.
    schraffurenersetzen(QStringLiteral("Ziegel"), QStringLiteral("Beton"), false,
                        {false, false, true});

    QStringList namen;
    std::int32_t gewaehlte = 0;
    // Walks all slots instead of using the numbers returned earlier, so the check does not depend
    // on the objects keeping their slots. Marks are counted before dead slots are skipped, so a
    // mark left on a dead slot would be noticed.
    for (std::int32_t s = 1; s <= objektanzahl; ++s) {
        gewaehlte += markierungen[s] == 1;
        if (!objektlebt(s) || objektarten[s] == oaLinie) continue;
        namen << flaeche(s).schraffurname;
    }
    EXPECT_EQ(gewaehlte, 1) << "only the selection stays selected";
    // In slot order: the selected polygon, the unselected arc, the open spline and the Bézier with
    // the similar name.
    EXPECT_EQ(namen, (QStringList{"Beton()12345678", "Beton()12345678", "Beton()12345678",
                                  "AltZiegel()3"}))
        << "unselected and open areas too, never AltZiegel";
    EXPECT_EQ(fehlendeschraffuren, QStringList{QStringLiteral("Kies")});
    // The old full name is dropped and the new one is appended at the end; the other entries keep
    // their order.
    EXPECT_EQ(bildschraffurnamen,
              (QStringList{"AltZiegel()3", "Kies()87654321", "Beton()12345678"}));

    // A single undo must bring back every area, selected or not.
    undoausfuehren();
    namen.clear();
    std::int32_t lebende = 0;
    for (std::int32_t s = 1; s <= objektanzahl; ++s) {
        if (!objektlebt(s)) continue;
        ++lebende;
        if (objektarten[s] != oaLinie) namen << flaeche(s).schraffurname;
    }
    // An equal count shows that undo neither loses an object nor leaves a changed one alive beside
    // its restored state.
    EXPECT_EQ(lebende, lebend);
    // The old number 87654321 returns with the name, not the current one.
    EXPECT_EQ(namen, (QStringList{"Ziegel()87654321", "Ziegel()87654321", "Ziegel()87654321",
                                  "AltZiegel()3"}));
}

}  // namespace
