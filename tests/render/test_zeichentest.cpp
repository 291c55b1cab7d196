/*
 * Checks which objects the renderer may draw: objektzeichenbar's verdict for a slot, the window
 * tests for segments, arcs, polygons and Bezier curves, and the scan for transparent objects. The
 * tests append objects through the fixture's helpers, set global display state and compare the
 * verdicts with a table of cases. A verdict can depend on the slots before it, because
 * gruppentiefe and gruppezeichnen carry a group's decision from its begin marker to its members.
 * Slots must therefore be asked in ascending order after both have been reset, which zeichenbar
 * does for one slot and durchgang for a run of slots.
 */
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "render/zeichentest.h"
#include "zeichnungsfixture.h"

namespace {

using platform::TargetKind;

// The helpers can be static because the drawing, the display switches and the group state are all
// global.
class Zeichentest : public Zeichnung {
protected:
    // One object tested on its own, outside any group.
    static bool zeichenbar(std::int32_t slot, TargetKind ziel = TargetKind::Screen) {
        // Group state left by an earlier call would make this slot look like a member of a group,
        // so it is cleared before each single question.
        gruppentiefe = 0;
        gruppezeichnen = 0;
        std::uint8_t planteil = 0;
        return objektzeichenbar(slot, ziel, planteil);
    }

    // A pass over slots von..objektanzahl, as the renderer makes it.
    static std::vector<bool> durchgang(TargetKind ziel = TargetKind::Screen, std::int32_t von = 1) {
        // Reset once per pass and not per slot: members need the decision their begin marker left
        // behind. Element 0 of the result belongs to slot von, so a pass from slot 5 to 8 gives
        // four values.
        gruppentiefe = 0;
        gruppezeichnen = 0;
        std::vector<bool> v;
        for (std::int32_t i = von; i <= objektanzahl; ++i) {
            std::uint8_t planteil = 0;
            v.push_back(objektzeichenbar(i, ziel, planteil));
        }
        return v;
    }

    // The stored line type of any kind that has one.
    static void linientypeintragen(std::int32_t slot, TLinientyp typ) {
        // A slot has a record of one kind, so the accessors of the other kinds give null and are
        // passed over. For a slot where all four give null, typ has no effect.
        if (TLiniendaten* d = liniensatz(slot)) d->linientyp = typ;
        if (tbogendaten* d = bogensatz(slot)) d->linientyp = typ;
        if (Tpolygondaten* d = polygonsatz(slot)) d->linientyp = typ;
        if (Tbezierdaten* d = beziersatz(slot)) d->linientyp = typ;
    }

    static void ebenezwei() {
        // Creates layer 2 and its sublayer 1; the layer comes first in folieanlegen. The current
        // layer does not change, so objects appended afterwards still go to the old one unless a
        // test moves them.
        planteilanlegen(2);
        folieanlegen(2, 1);
    }
};

// ---- Alive -----------------------------------------------------------------------

TEST_F(Zeichentest, OnlyObjectsAliveAtTheCurrentStepAreDrawn) {
    struct Fall {
        std::int8_t stufe;
        bool markiert;
        bool erwartet;
    };
    // With the current step at 3, steps 1 to 3 are alive, while 0, negative steps and the later
    // step 4 are not. The two marked rows show that a selection does not bring back an object that
    // is not alive.
    const Fall faelle[] = {
        {0, false, false}, {-1, false, false}, {-2, false, false}, {1, false, true},
        {3, false, true},  {4, false, false},  {4, true, false},   {-2, true, false},
    };
    aktundostufe = maxundostufe = 3;
    auswahlvorhanden = 1;
    for (const Fall& f : faelle) {
        linie(0, 0, 10, 10);
        // linie has already entered the object in the open undo step, so the step under test must
        // be written after it.
        undostufesetzen(objektanzahl, f.stufe);
        markierungsetzen(objektanzahl, f.markiert ? 1 : 0);
        EXPECT_EQ(zeichenbar(objektanzahl), f.erwartet) << "step " << int(f.stufe);
    }
    // Slots count from 1, so 0 and the slot after objektende must be answered with false.
    EXPECT_FALSE(zeichenbar(0));
    EXPECT_FALSE(zeichenbar(objektende + 1));
}

// ---- Selection-only targets and layer export -----------------------------------------

TEST_F(Zeichentest, SelectionOnlyTargetsDrawTheSelectedFlag) {
    struct Fall {
        TargetKind ziel;
        std::uint8_t nurauswahl, auswahldruck;
        bool aufverborgenerebene, markiert, erwartet;
    };
    // The marked rows put the line on hidden layer 2 and still expect it drawn: on a
    // selection-only target the flag alone decides. auswahldrucken makes only the printer such a
    // target, so the unmarked line on the screen with auswahldrucken set is drawn by the plain
    // rules.
    const Fall faelle[] = {
        {TargetKind::SymbolPreview, 0, 0, true, true, true},
        {TargetKind::SymbolPreview, 0, 0, false, false, false},
        {TargetKind::Screen, 1, 0, false, false, false},
        {TargetKind::Screen, 1, 0, true, true, true},
        {TargetKind::Printer, 0, 1, false, false, false},
        {TargetKind::Printer, 0, 1, true, true, true},
        {TargetKind::Screen, 0, 1, false, false, true},
        {TargetKind::Screen, 0, 0, true, true,
         false},  // no selection override without auswahlvorhanden
    };
    ebenezwei();
    planteilanzeigemodus = 0;
    for (const Fall& f : faelle) {
        // linie copies aktplanteil into the record, so the layer is switched just for the append.
        // It must be back at 1 before the question, since an object on the current layer is shown
        // in any layer mode.
        aktplanteil = f.aufverborgenerebene ? 2 : 1;
        linie(0, 0, 10, 10);
        aktplanteil = 1;
        markierungsetzen(objektanzahl, f.markiert ? 1 : 0);
        nurauswahlzeichnen = f.nurauswahl;
        auswahldrucken = f.auswahldruck;
        EXPECT_EQ(zeichenbar(objektanzahl, f.ziel), f.erwartet) << int(f.ziel);
    }
}

TEST_F(Zeichentest, LayerExportDrawsTheCurrentLayerOrSublayerWhateverTheToggles) {
    ebenezwei();
    folieanlegen(1, 2);
    struct Lage {
        std::uint8_t planteil, folie;
    };
    // Slots 1 to 3 become layer 1 sublayer 1, layer 1 sublayer 2 and layer 2 sublayer 1, the order
    // of the expected vectors. The current position is layer 1, sublayer 1.
    for (Lage l : {Lage{1, 1}, Lage{1, 2}, Lage{2, 1}}) {
        TLiniendaten& d = linie(0, 0, 10, 10);
        d.planteil = l.planteil;
        d.folie = l.folie;
    }
    // With lines switched off, a true in the table can only come from the export rule.
    linienzeigen = 0;
    struct Fall {
        std::uint8_t wmf, ebene, unterebene;
        std::vector<bool> erwartet;
    };
    // The layer flag lets slots 1 and 2 through, the sublayer flag only slot 1, and with both set
    // the wider layer flag wins. The last row shows that the flags do nothing without wmfexport,
    // even on a metafile target.
    const Fall faelle[] = {
        {1, 1, 0, {true, true, false}},
        {1, 0, 1, {true, false, false}},
        {1, 1, 1, {true, true, false}},
        {1, 0, 0, {false, false, false}},  // plain rules: lines are hidden
        {0, 1, 0, {false, false, false}},
    };
    for (const Fall& f : faelle) {
        wmfexport = f.wmf;
        nuraktuelleebene = f.ebene;
        nuraktuelleunterebene = f.unterebene;
        EXPECT_EQ(durchgang(TargetKind::Metafile), f.erwartet)
            << int(f.wmf) << int(f.ebene) << int(f.unterebene);
    }
}

// ---- Layers and sublayers ----------------------------------------------------------

TEST_F(Zeichentest, ObjectsOnOtherLayersFollowTheLayerDisplayMode) {
    struct Fall {
        std::uint8_t modus, sichtbar, alle;
        TLinientyp typ;
        std::uint8_t aufebenen, markiert, auswahl;
        bool erwartet;
    };
    // Mode 0 hides the other layers, 1 shows them, 2 follows planteilsichtbar and 3 hides them
    // even where planteilsichtbar is 1. alleebenensichtbar overrides mode 0. Type 55 passes too,
    // unless hilfslinienaufebenen binds it to the layers, and a marked object passes only while
    // auswahlvorhanden is set.
    const Fall faelle[] = {
        {0, 1, 0, 1, 0, 0, 0, false}, {1, 0, 0, 1, 0, 0, 0, true},   {2, 1, 0, 1, 0, 0, 0, true},
        {2, 0, 0, 1, 0, 0, 0, false}, {3, 1, 0, 1, 0, 0, 0, false},  {0, 0, 1, 1, 0, 0, 0, true},
        {0, 0, 0, 55, 0, 0, 0, true}, {0, 0, 0, 55, 1, 0, 0, false}, {0, 0, 0, 1, 0, 1, 1, true},
        {0, 0, 0, 1, 0, 1, 0, false},
    };
    ebenezwei();
    for (const Fall& f : faelle) {
        planteilanzeigemodus = f.modus;
        planteilsichtbar[2] = f.sichtbar;
        alleebenensichtbar = f.alle;
        hilfslinienaufebenen = f.aufebenen;
        auswahlvorhanden = f.auswahl;
        TLiniendaten& d = linie(0, 0, 10, 10, f.typ);
        // Moves the line off the current layer after linie has stored aktplanteil; aktplanteil
        // itself stays, so the layer mode has to decide.
        d.planteil = 2;
        markierungsetzen(objektanzahl, f.markiert);
        EXPECT_EQ(zeichenbar(objektanzahl), f.erwartet)
            << "mode " << int(f.modus) << " type " << f.typ << " marked " << int(f.markiert);
        linie(0, 0, 10, 10, f.typ);  // the current layer is always shown
        EXPECT_TRUE(zeichenbar(objektanzahl));
    }
}

TEST_F(Zeichentest, SublayersOtherThanTheActiveOneFollowTheSublayerMode) {
    struct Fall {
        std::uint8_t modus, sichtbar, aktiv, alle;
        TLinientyp typ;
        bool erwartet;
    };
    // The modes work as for layers: 0 hides, 1 shows, 2 follows foliesichtbar. In the fifth row
    // sublayer 2 is the active one and is shown in spite of mode 0.
    const Fall faelle[] = {
        {0, 1, 1, 0, 1, false}, {1, 0, 1, 0, 1, true}, {2, 1, 1, 0, 1, true},
        {2, 0, 1, 0, 1, false}, {0, 0, 2, 0, 1, true}, {0, 0, 1, 1, 1, true},
        {0, 0, 1, 0, 60, true},  // help lines pass whatever the check box says
    };
    folieanlegen(1, 2);
    // Set so that type 60 cannot pass merely because help lines are exempt from the layers; the
    // last row must hold with the check box on.
    hilfslinienaufebenen = 1;
    for (const Fall& f : faelle) {
        folienanzeigemodus[1] = f.modus;
        foliesichtbar[1][2] = f.sichtbar;
        aktivefolie[1] = f.aktiv;
        alleebenensichtbar = f.alle;
        // The line stays on the current layer, which passes the layer test, so only the sublayer
        // rules can hide it.
        linie(0, 0, 10, 10, f.typ).folie = 2;
        EXPECT_EQ(zeichenbar(objektanzahl), f.erwartet)
            << "mode " << int(f.modus) << " active " << int(f.aktiv) << " type " << f.typ;
    }
}

TEST_F(Zeichentest, ADamagedLayerByteHidesTheObjectInsteadOfReadingPastTheTables) {
    planteilanzeigemodus = 2;
    linie(0, 0, 10, 10).planteil = 200;
    EXPECT_FALSE(zeichenbar(objektanzahl));
    // Mode 1 lets other layers through, so this false has to come from the sublayer step, whereas
    // the one before came from the layer step.
    planteilanzeigemodus = 1;
    EXPECT_FALSE(zeichenbar(objektanzahl));  // its sublayer mode reads as "none"
    // This switch passes both the layer and the sublayer step, so the object shows although its
    // layer does not exist.
    alleebenensichtbar = 1;
    EXPECT_TRUE(zeichenbar(objektanzahl));
}

// ---- Display toggles -------------------------------------------------------------------

TEST_F(Zeichentest, DisplayTogglesOfTheKinds) {
    struct Fall {
        const char* name;
        TObjektart art;
        TLinientyp typ;
        const char* schraffur;
        std::function<void()> schalter;
        bool erwartet;
    };
    // The stored type picks the switch. Type 55 follows the help line switch and not the line
    // switch; negative types count as areas, so a filled arc survives with lines off. A hatched
    // polygon follows the hatch switch instead of the area switch, and schraffurraenderzeigen
    // keeps it visible with hatches off.
    const Fall faelle[] = {
        {"line, lines off", oaLinie, 1, "", [] { linienzeigen = 0; }, false},
        {"help line, lines off", oaLinie, 55, "", [] { linienzeigen = 0; }, true},
        {"help line, help lines off", oaLinie, 55, "", [] { hilfslinienzeigen = 0; }, false},
        {"help line, printing without help lines", oaLinie, 55, "",
         [] { druckaktiv = hilfsliniennichtdrucken = 1; }, false},
        {"help line, screen without help lines in print", oaLinie, 55, "",
         [] { hilfsliniennichtdrucken = 1; }, true},
        {"wall line, lines off", oaWand, 1, "", [] { linienzeigen = 0; }, true},
        {"hatch line, hatches off", oaSchraffurlinie, 1, "", [] { schraffurenzeigen = 0; }, true},
        {"arc, lines off", oaBogen, 1, "", [] { linienzeigen = 0; }, false},
        {"filled arc, lines off", oaBogen, -1, "", [] { linienzeigen = 0; }, true},
        {"filled arc, areas off", oaBogen, -1, "", [] { flaechenzeigen = 0; }, false},
        {"hatched polygon, hatches off", oaPolygon, -1, "Stahl", [] { schraffurenzeigen = 0; },
         false},
        {"hatched polygon, hatches off, outlines on", oaPolygon, -1, "Stahl",
         [] { schraffurenzeigen = 0, schraffurraenderzeigen = 1; }, true},
        {"hatched polygon, areas off", oaPolygon, -1, "Stahl", [] { flaechenzeigen = 0; }, true},
        {"polygon type 0, lines off", oaPolygon, 0, "", [] { linienzeigen = 0; }, true},
        {"spline, lines off", oaSpline, 2, "", [] { linienzeigen = 0; }, false},
        {"filled Bezier, lines off", oaBezier, -3, "", [] { linienzeigen = 0; }, true},
        {"dimension, dimensions off", oaBemassung, 1, "", [] { vermassungzeigen = 0; }, false},
        {"bitmap, bitmaps off", oaBitmap, 1, "", [] { bitmapszeigen = 0; }, false},
        {"bitmap fill, areas off", oaFuellung, 1, "", [] { flaechenzeigen = 0; }, false},
        {"gradient, gradients off", oaVerlauf, 1, "", [] { verlaeufezeigen = 0; }, false},
        {"text, labels off", oaText, 1, "", [] { beschriftungenzeigen = 0; }, false},
        {"flowing text, labels off", oaFliestext, 1, "", [] { beschriftungenzeigen = 0; }, false},
        {"metafile, everything off", oaMetafile, 1, "",
         [] { bitmapszeigen = flaechenzeigen = linienzeigen = 0; }, true},
    };
    for (const Fall& f : faelle) {
        anzeigeneinschalten();
        // anzeigeneinschalten does not cover these three, so without this line the print rows and
        // the outline row would leak into the rows after them.
        druckaktiv = hilfsliniennichtdrucken = schraffurraenderzeigen = 0;
        const std::int32_t slot = objekt(f.art);
        linientypeintragen(slot, f.typ);
        if (*f.schraffur) schraffursetzen(slot, f.schraffur);
        // Runs last, because anzeigeneinschalten would undo what the row switches off.
        f.schalter();
        EXPECT_EQ(zeichenbar(slot), f.erwartet) << f.name;
    }
}

TEST_F(Zeichentest, ASelectedObjectIsShownWhereTheTogglesHideIt) {
    linienzeigen = 0;
    linie(0, 0, 10, 10);
    markierungsetzen(objektanzahl, 1);
    EXPECT_FALSE(zeichenbar(objektanzahl));
    // The mark alone did not override the switch; it counts only while auswahlvorhanden says that
    // a selection exists.
    auswahlvorhanden = 1;
    EXPECT_TRUE(zeichenbar(objektanzahl));
}

// ---- Groups -----------------------------------------------------------------------

TEST_F(Zeichentest, SymbolGroupsAreHiddenWhileSymbolsAreHidden) {
    struct Fall {
        const char* name;
        bool symbol;
    };
    // "mein sym 1" shows that the match may lie inside the name and in lower case. "SY2" counts as
    // a symbol while the bare "Sy" does not.
    const Fall faelle[] = {{"Gruppe", false}, {"mein sym 1", true}, {"SY2", true},
                           {"xqnsx", true},   {"Detail", true},     {"Sy", false}};
    for (const Fall& f : faelle) {
        // Objects pile up from row to row, so the pass starts at this row's begin marker and
        // yields four values: begin, member, end, and the line outside.
        const std::int32_t von = gruppenanfang(f.name, 0, 0, 10, 10);
        linie(0, 0, 10, 10);
        gruppenende();
        linie(0, 0, 10, 10);
        symbolezeigen = 0;
        // The end marker brings the depth back to 0 and passes on to the layer
        // rules; the line after the group is outside it.
        const std::vector<bool> verborgen = {false, false, true, true};
        const std::vector<bool> gezeigt = {true, true, true, true};
        EXPECT_EQ(durchgang(TargetKind::Screen, von), f.symbol ? verborgen : gezeigt) << f.name;
        symbolezeigen = 1;
        EXPECT_EQ(durchgang(TargetKind::Screen, von), gezeigt) << f.name;
    }
}

TEST_F(Zeichentest, TheOutermostGroupDecidesForItsNestedGroups) {
    // symbolezeigen is not set here, and anzeigeneinschalten leaves it alone: the expected values
    // rely on symbols being hidden in the start state. Slots 1 to 5 are hidden by the outer symbol
    // group, and the inner end marker at slot 4 only lowers the depth to 1, so the line at slot 5
    // stays hidden. Slot 6 brings the depth to 0. In the second group the outer name is no symbol,
    // so the nested "SYM" is drawn.
    gruppenanfang("SYM aussen", 0, 0, 10, 10);
    gruppenanfang("innen", 0, 0, 10, 10);
    linie(0, 0, 10, 10);
    gruppenende();
    linie(0, 0, 10, 10);
    gruppenende();
    gruppenanfang("innen", 0, 0, 10, 10);
    gruppenanfang("SYM", 0, 0, 10, 10);
    linie(0, 0, 10, 10);
    gruppenende();
    gruppenende();
    EXPECT_EQ(durchgang(), (std::vector<bool>{false, false, false, false, false, true, true, true,
                                              true, true, true}));
}

TEST_F(Zeichentest, AGroupOutsideTheViewIsSkippedOnlyOnTheBackBuffer) {
    // Stored coordinates are origin plus pixel times scale, so 50 pixels reach 100 + 50 * 2 = 200
    // on both axes.
    bildmassstab = 2;
    bildursprungx = 100;
    bildursprungy = 100;
    zielbreite = 50;
    zielhoehe = 50;
    // The view covers stored 100..200; the stored box lies beyond it, and
    // the member (whose box is stale) inside it.
    gruppenanfang("Gruppe", 210, 100, 300, 150);
    // This line lies in the view, yet the back buffer must skip it: a member takes its group's
    // verdict and is not measured itself.
    linie(120, 120, 130, 130);
    gruppenende();
    gruppenanfang("Gruppe", 200, 200, 300, 300);  // touches the corner: inside
    linie(120, 120, 130, 130);
    gruppenende();
    const std::vector<bool> alle(6, true);
    EXPECT_EQ(durchgang(TargetKind::BackBuffer),
              (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_EQ(durchgang(TargetKind::Screen), alle);
    EXPECT_EQ(durchgang(TargetKind::Printer), alle);
}

TEST_F(Zeichentest, ASelectedMemberOfAHiddenGroupIsShownWhileASelectionExists) {
    gruppenanfang("SYM", 0, 0, 10, 10);
    linie(0, 0, 10, 10);
    linie(0, 0, 10, 10);
    gruppenende();
    // Slot 2 is the first of the two lines. Its mark frees only itself; the begin marker and the
    // other line stay hidden.
    markierungsetzen(2, 1);
    auswahlvorhanden = 1;
    EXPECT_EQ(durchgang(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(Zeichentest, ARangeStartingInsideAGroupSeesItsMembersAsUngrouped) {
    gruppenanfang("SYM", 0, 0, 10, 10);
    linie(0, 0, 10, 10);
    gruppenende();
    linie(0, 0, 10, 10);
    gruppenanfang("SYM", 0, 0, 10, 10);
    linie(0, 0, 10, 10);
    gruppenende();
    // From the member on: the stray end marker does not hide what follows,
    // and the next group is decided afresh.
    EXPECT_EQ(durchgang(TargetKind::Screen, 2),
              (std::vector<bool>{true, true, true, false, false, true}));
}

// ---- Window tests ------------------------------------------------------------------

TEST_F(Zeichentest, SegmentsAndGroupBoxesMeetTheClosedWindow) {
    struct Fall {
        double x1, y1, x2, y2;
        bool erwartet;
    };
    // The window runs from 10 to 20 on both axes and its edges belong to it: a segment starting at
    // x = 20 meets it, one starting at 21 does not. The segment from 0,0 to 30,30 counts although
    // both its ends lie outside.
    const Fall faelle[] = {
        {0, 0, 5, 5, false},   {20, 15, 30, 15, true},  {21, 15, 30, 15, false},
        {0, 0, 30, 30, true},  {0, 25, 30, 25, false},  {0, 0, 30, 5, false},
        {15, 10, 15, 0, true}, {15, 9.5, 15, 0, false}, {12, 12, 18, 18, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(linieimbereich(f.x1, f.y1, f.x2, f.y2, 10, 10, 20, 20), f.erwartet)
            << f.x1 << "," << f.y1 << " " << f.x2 << "," << f.y2;
        EXPECT_EQ(gruppeimbereich(f.x1, f.y1, f.x2, f.y2, 10, 10, 20, 20), f.erwartet);
    }
}

TEST_F(Zeichentest, ArcsAreTestedByTheSquareOfTheLargerRadius) {
    // The arc's square spans -10 to 10 and touches the window's corner at 10,10, which is enough,
    // although a circle of radius 10 would not reach that corner.
    EXPECT_TRUE(bogenimbereich(0, 0, 10, 2, 10, 10, 20, 20));
    // A radius counts by its magnitude, so -10 is the larger one here.
    EXPECT_TRUE(bogenimbereich(0, 0, 2, -10, 10, 10, 20, 20));
    EXPECT_FALSE(bogenimbereich(0, 0, 9, 9, 10, 10, 20, 20));
    // The square's left side is at 40 - 19.9 = 20.1, just past the window's edge at 20.
    EXPECT_FALSE(bogenimbereich(40, 15, 19.9, 0, 10, 10, 20, 20));
    EXPECT_TRUE(bogenimbereich(15, 15, 1, 1, 10, 10, 20, 20));
}

TEST_F(Zeichentest, PolygonsNeedAPointInsideOrPointsOnOppositeSides) {
    struct Fall {
        std::vector<double> x, y;
        bool erwartet;
    };
    // Only the points are looked at, not the edges between them. In the fifth row the points span
    // 5 to 12 on both axes and so overlap the window's range, but none lies inside and no two lie
    // on opposite sides, so the answer is false.
    const Fall faelle[] = {
        {{0, 15, 0}, {0, 15, 30}, true},   // a point inside
        {{0, 5, 0}, {12, 15, 18}, false},  // all left
        {{15, 15}, {0, 30}, true},         // above and below
        {{0, 30}, {15, 15}, true},         // left and right
        {{5, 12, 5}, {12, 5, 5}, false},   // cuts the top-left corner only
        {{20, 30}, {20, 30}, true},        // a point on the corner
        {{}, {}, false},
    };
    for (const Fall& f : faelle) {
        for (std::size_t i = 0; i < f.x.size(); ++i) {
            // polygonimbereich reads its points from these shared arrays and gets only the count.
            // In the empty row they still hold 20,20 from the row before, which lies in the
            // window, so a count of 0 must stop it from looking.
            punktex[i] = f.x[i];
            punktey[i] = f.y[i];
        }
        EXPECT_EQ(polygonimbereich(static_cast<std::int32_t>(f.x.size()), 10, 10, 20, 20),
                  f.erwartet)
            << f.x.size() << " points";
    }
}

TEST_F(Zeichentest, BezierCurvesAreOutsideOnlyWithAllControlPointsOnOneSide) {
    EXPECT_FALSE(bezierimbereich(0, 0, 5, 2, 25, 9, 30, 0, 10, 10, 20, 20));   // all above
    EXPECT_FALSE(bezierimbereich(0, 0, 9, 30, 2, 12, 5, 5, 10, 10, 20, 20));   // all left
    EXPECT_TRUE(bezierimbereich(0, 0, 30, 2, 25, 9, 30, 10, 10, 10, 20, 20));  // one on the edge
    // No control point is in the window, and at its middle the curve is at 22.5,15, right of it.
    // The answer is still true because the points share no side: the test may keep a curve that
    // misses the window.
    EXPECT_TRUE(bezierimbereich(0, 0, 30, 0, 30, 30, 0, 30, 10, 10, 20, 20));
}

// ---- Transparency check -------------------------------------------------------------

TEST_F(Zeichentest, TransparencyCheckLooksAtDrawableObjectsOnly) {
    ebenezwei();
    const std::int32_t flaeche = objekt(oaPolygon);
    polygonsatz(flaeche)->linientyp = -1;
    // Puts the area on the current layer, so that at first neither the layer rules nor a switch
    // hides it.
    polygonsatz(flaeche)->planteil = 1;
    transparenzsetzen(flaeche, 128);

    transparenzzeigen = 0;
    transparenzpruefen(TargetKind::Screen);
    EXPECT_EQ(transparenzvorhanden, 0);

    transparenzzeigen = 1;
    transparenzpruefen(TargetKind::Screen);
    EXPECT_EQ(transparenzvorhanden, 1);
    // The flag was 1 before this call, so the 0 shows that each check starts afresh and does not
    // keep an earlier find.
    transparenzpruefen(TargetKind::SymbolPreview);  // not selected
    EXPECT_EQ(transparenzvorhanden, 0);

    polygonsatz(flaeche)->planteil = 2;  // a hidden layer
    planteilanzeigemodus = 0;
    transparenzpruefen(TargetKind::Screen);
    EXPECT_EQ(transparenzvorhanden, 0);

    // The polygon is still on the hidden layer, so the 1 expected below can come only from the
    // bitmap and its own transparent flag.
    const std::int32_t bild = objekt(oaBitmap);
    bitmapsatz(bild)->transparent = 1;
    transparenzpruefen(TargetKind::Screen);
    EXPECT_EQ(transparenzvorhanden, 1);
}

}  // namespace
