/*
 * Checks turning, mirroring, stretching and duplicating of the selected objects. The fixture
 * appends objects with exact coordinates to the global store and marks them; a test transforms
 * them and compares the records by slot. y grows downward here, so a positive angle turns
 * counter-clockwise as seen on the screen. Duplicating hands the selection to the copies, so a
 * transformation called next works on these and leaves the originals alone. SetUp opens the undo
 * step that the appended objects are entered in.
 */
#include "model/auswahlverschieben.h"

#include <cmath>

#include "model/gruppen.h"
#include "model/textbildobjekte.h"
#include "model/vermassung.h"
#include "modellfixture.h"

namespace {

class Auswahltransform : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        undoschrittbeginnen();
    }
    // Selects the slot appended last and gives it back.
    static std::int32_t gewaehlt() {
        undoneuesobjekt(objektanzahl);
        markierungsetzen(objektanzahl, 1);
        return objektanzahl;
    }
    // The coordinates given to the append are overwritten at once, so the ends are exactly the
    // arguments.
    static std::int32_t linie(double x1, double y1, double x2, double y2) {
        linieanfuegen(0, 0, 0, 1, 1);
        linienkoordinatensetzen(objektanzahl, x1, y1, x2, y2);
        return gewaehlt();
    }
    static std::int32_t bogen(double mx, double my, float anfang, float ende, float drehung) {
        boganfuegen(0, 0, 0, 5, 5, 0, 360, 0);
        tbogendaten& d = *bogensatz(objektanzahl);
        d.mittex = mx, d.mittey = my;
        d.anfangswinkel = anfang, d.endwinkel = ende, d.drehung = drehung;
        return gewaehlt();
    }
    static std::int32_t text(double x, double y, float winkel) {
        textanfuegen("Abc", "Arial", 0, 0, 5, 0, winkel, 0, 0, 0, 0, 0, 0, 0);
        textsatz(objektanzahl)->x = x;
        textsatz(objektanzahl)->y = y;
        return gewaehlt();
    }
    // P1 to P4 are fixed at (0,0), (10,0), (10,5) and (20,5). P5 is the text position, and (0,0)
    // means that none is placed.
    static std::int32_t mass(std::uint8_t art, double x5, double y5) {
        const std::int32_t s = vermassunganfuegen(art, 0, 0, 0, 10, 0, 10, 5, 20, 5, 0, 0);
        tmessdaten& d = *vermassungssatz(s);
        d.x1 = 0, d.y1 = 0, d.x2 = 10, d.y2 = 0, d.x3 = 10, d.y3 = 5, d.x4 = 20, d.y4 = 5;
        d.x5 = x5, d.y5 = y5;
        return gewaehlt();
    }
    // Sine and cosine of 90 degrees are not exact in floating point, so turned points are compared
    // with a small tolerance.
    static void punktnahe(double x, double y, double ex, double ey) {
        EXPECT_NEAR(x, ex, 1e-9);
        EXPECT_NEAR(y, ey, 1e-9);
    }
    static std::int32_t lebende() {
        std::int32_t n = 0;
        for (std::int32_t i = 1; i <= objektanzahl; ++i) n += objektlebt(i) ? 1 : 0;
        return n;
    }
};

}  // namespace

// A quarter turn maps (x, y) to (y, -x), so (20, 5) goes to (5, -20). For an arc the turn is added
// to drehung and its own angles stay. The text's angle wraps: 350 + 90 = 440 becomes 80.
TEST_F(Auswahltransform, RotationByNinetyTurnsCounterClockwiseOnTheScreen) {
    const std::int32_t l = linie(10, 0, 20, 5);
    const std::int32_t b = bogen(10, 0, 30, 90, 100);
    const std::int32_t t = text(0, 10, 350);
    linieanfuegen(0, 0, 0, 1, 1);  // not selected: stays
    const std::int32_t frei = objektanzahl;
    // A copy of the record, not a reference, since a reference would change along with the line.
    const TLiniendaten vorher = *liniensatz(frei);

    auswahldrehen(0, 0, 90);

    // y grows downward: a quarter turn takes +x to -y.
    const TLiniendaten& d = *liniensatz(l);
    punktnahe(d.x1, d.y1, 0, -10);
    punktnahe(d.x2, d.y2, 5, -20);
    punktnahe(bogensatz(b)->mittex, bogensatz(b)->mittey, 0, -10);
    EXPECT_FLOAT_EQ(bogensatz(b)->drehung, 190);
    EXPECT_FLOAT_EQ(bogensatz(b)->anfangswinkel, 30);
    punktnahe(textsatz(t)->x, textsatz(t)->y, 10, 0);
    EXPECT_FLOAT_EQ(textsatz(t)->winkel, 80);
    EXPECT_EQ(liniensatz(frei)->x2, vorher.x2);

    // 190 + 300 = 490 wraps to 130. The line has now turned by 390 degrees in all, which equals
    // 30, so (10, 0) ends at (10 * cos 30, -10 * sin 30), or (5 * sqrt(3), -5).
    auswahldrehen(0, 0, 300);
    EXPECT_FLOAT_EQ(bogensatz(b)->drehung, 130);
    auswahldrehen(5, 5, 720);  // a full turn
    punktnahe(d.x1, d.y1, 5 * std::sqrt(3.0), -5);
    EXPECT_FLOAT_EQ(bogensatz(b)->drehung, 130);
}

// An unplaced text must still be at (0,0) after the turn, and kinds 0 to 6 drop a placed one. Kind
// 8 turns its text point, from (4,4) to (4,-4), but not P4: P3 goes from (10,5) to (5,-10) and P4
// keeps its offset of 10, giving (15,-10).
TEST_F(Auswahltransform, RotatedDimensionsKeepTheirKindsRules) {
    const std::int32_t ohne = mass(0, 0, 0);
    const std::int32_t gesetzt = mass(2, 4, 4);
    const std::int32_t hoehe = mass(8, 4, 4);

    auswahldrehen(0, 0, 90);

    const tmessdaten& o = *vermassungssatz(ohne);
    punktnahe(o.x2, o.y2, 0, -10);
    punktnahe(o.x4, o.y4, 5, -20);
    EXPECT_EQ(o.x5, 0);
    EXPECT_EQ(o.y5, 0);
    // Kinds 0..6 place their text anew.
    EXPECT_EQ(vermassungssatz(gesetzt)->x5, 0);
    EXPECT_EQ(vermassungssatz(gesetzt)->y5, 0);
    // A height mark keeps P4's horizontal offset from P3 at P3's new height.
    const tmessdaten& h = *vermassungssatz(hoehe);
    punktnahe(h.x3, h.y3, 5, -10);
    punktnahe(h.x4, h.y4, 15, -10);
    punktnahe(h.x5, h.y5, 4, -4);
}

// In the last case the axis is steep and far from the origin. Written as y = m * x + b it would
// have b = -1e10, where doubles lie about 2e-6 apart, more than the tolerance allows. The sum has
// to be done relative to a point of the axis.
TEST_F(Auswahltransform, MirrorPointAcrossAxes) {
    const struct {
        double x, y, x1, y1, x2, y2, ex, ey;
    } faelle[] = {
        {3, 7, 5, 0, 5, 10, 7, 7},   // vertical
        {3, 7, 0, 2, 10, 2, 3, -3},  // horizontal
        {4, 0, 0, 0, 10, 10, 0, 4},  // diagonal
        {3, 7, 5, 5, 5, 5, 7, 7},    // zero length: vertical through the point
        {1e6 + 3, 0, 1e6, 0, 1e6 + 1, 1e4, 1e6 + 3 - 6 * 1e8 / (1e8 + 1), 6e4 / (1e8 + 1)},
    };
    for (const auto& f : faelle) {
        // spiegelpunkt writes its result into the point it is given, so it works on copies of the
        // table's values.
        double x = f.x, y = f.y;
        spiegelpunkt(x, y, f.x1, f.y1, f.x2, f.y2);
        EXPECT_NEAR(x, f.ex, 1e-6) << f.x1 << " " << f.y1 << " " << f.x2 << " " << f.y2;
        EXPECT_NEAR(y, f.ey, 1e-6) << f.x1 << " " << f.y1 << " " << f.x2 << " " << f.y2;
    }
}

// Across x = 10 each point goes to 20 - x with y unchanged, so the line's ends move from 0 and 4
// to 20 and 16.
TEST_F(Auswahltransform, MirrorAcrossAVerticalAxis) {
    const std::int32_t l = linie(0, 0, 4, 6);
    const std::int32_t b = bogen(2, 3, 30, 90, 0);
    const std::int32_t t = text(1, 1, 0);
    double x[4], y[4];
    // The frame has to be taken before mirroring, as its top left corner decides where the text
    // goes.
    textrahmenberechnen(t, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);

    auswahlspiegeln(10, 0, 10, 20);

    punktnahe(liniensatz(l)->x1, liniensatz(l)->y1, 20, 0);
    punktnahe(liniensatz(l)->x2, liniensatz(l)->y2, 16, 6);
    const tbogendaten& d = *bogensatz(b);
    punktnahe(d.mittex, d.mittey, 18, 3);
    // The angles become 360 - 90 and 360 - 30, and drehung takes a half turn. Together the arc
    // runs from 270 + 180 = 450, that is 90, to 150, the mirror image of 30 to 90.
    EXPECT_FLOAT_EQ(d.anfangswinkel, 270);
    EXPECT_FLOAT_EQ(d.endwinkel, 330);
    EXPECT_FLOAT_EQ(d.drehung, 180);
    // The text turns half round from the mirror of its top left corner.
    punktnahe(textsatz(t)->x, textsatz(t)->y, 20 - x[3], y[3]);
    EXPECT_FLOAT_EQ(textsatz(t)->winkel, 180);

    // Mirrored back, the text reads as before.
    auswahlspiegeln(10, 0, 10, 20);
    EXPECT_NEAR(textsatz(t)->x, 1, 1e-6);
    EXPECT_NEAR(textsatz(t)->y, 1, 1e-6);
    // Two half turns may be stored as 360 or as 0; fmod accepts both.
    EXPECT_FLOAT_EQ(std::fmod(textsatz(t)->winkel, 360.0f), 0);
}

// Unlike the simple text above, a flowing text is not turned by 180 degrees. It starts at the
// mirror image of the frame corner with index 1 and still reads from left to right.
TEST_F(Auswahltransform, AHorizontalFlowingTextAcrossAVerticalAxisKeepsItsAngle) {
    // The append takes no text argument; lines and formats come from these global buffers, which
    // are filled from index 1.
    fliestextzeilen[1] = "Abc";
    fliestextformate[1] = "0";
    fliestextanfuegen("Arial", 1, 0, 0, 40, 5, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::int32_t t = gewaehlt();
    double x[4], y[4];
    fliestextrahmenberechnen(t, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);

    auswahlspiegeln(100, 0, 100, 10);

    EXPECT_NEAR(fliestextsatz(t)->x, 200 - x[1], 1e-9);
    EXPECT_NEAR(fliestextsatz(t)->y, y[1], 1e-9);
    EXPECT_FLOAT_EQ(fliestextsatz(t)->winkel, 0);
}

// For lines each end is judged alone: (5,5) moves to (7,8) while (50,5) stays, and (0,5) on the
// border stays while (8,8) moves to (10,11). The arc moves although its centre lies outside the
// frame. The frame itself shifts by (2, 3).
TEST_F(Auswahltransform, StretchMovesOnlyPointsStrictlyInsideTheFrame) {
    alleanzeigeneinschalten();
    const std::int32_t halb = linie(5, 5, 50, 5);
    const std::int32_t rand = linie(0, 5, 8, 8);  // x = 0 lies on the border
    const std::int32_t b = bogen(50, 50, 0, 360, 0);
    aufgezogenerrahmen = {0, 0, 10, 10};

    auswahlstrecken(2, 3);

    punktnahe(liniensatz(halb)->x1, liniensatz(halb)->y1, 7, 8);
    punktnahe(liniensatz(halb)->x2, liniensatz(halb)->y2, 50, 5);
    punktnahe(liniensatz(rand)->x1, liniensatz(rand)->y1, 0, 5);
    punktnahe(liniensatz(rand)->x2, liniensatz(rand)->y2, 10, 11);
    punktnahe(bogensatz(b)->mittex, bogensatz(b)->mittey, 52, 53);  // arcs move whole
    EXPECT_EQ(aufgezogenerrahmen, (std::array<double, 4>{2, 3, 12, 13}));

    // A frame whose first corner is not its minimum contains no point.
    aufgezogenerrahmen = {100, 100, 0, 0};
    // The point (7, 8) would lie inside if the corners were sorted first, so its staying put shows
    // that they are taken as given.
    auswahlstrecken(1, 1);
    punktnahe(liniensatz(halb)->x1, liniensatz(halb)->y1, 7, 8);
}

// The copies follow directly after the last slot in the order of their sources, so a copied group
// start still comes before its members and its end. The unselected line is passed over.
TEST_F(Auswahltransform, DuplicateSelectsTheCopiesInOrder) {
    gruppenanfanganfuegen();
    const std::int32_t anfang = gewaehlt();
    const std::int32_t l = linie(1, 2, 3, 4);
    punktex[0] = 0, punktey[0] = 0, punktex[1] = 5, punktey[1] = 0;
    punktex[2] = 5, punktey[2] = 5;
    punktanzahl = 2;
    polygonanfuegen(7);
    const std::int32_t p = gewaehlt();
    gruppenendeanfuegen();
    const std::int32_t ende = gewaehlt();
    linieanfuegen(0, 0, 0, 9, 9);  // not selected
    const std::int32_t n = objektanzahl;
    // Neither copying the polygon, whose colour is 7, nor the other copies may leave the current
    // drawing colour changed.
    const std::int32_t farbe = aktfarbe;

    auswahlduplizieren();

    // Stops the test if the number of copies is wrong, because the checks below index the four new
    // slots.
    ASSERT_EQ(objektanzahl, n + 4);
    const TObjektart arten[] = {oaGruppenanfang, oaLinie, oaPolygon, oaGruppenende};
    for (std::int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(objektarten[n + 1 + k], arten[k]) << k;
        EXPECT_EQ(markierunglesen(n + 1 + k), 1) << k;
        // Carrying the current undo level is what ties a copy to the open step.
        EXPECT_EQ(undostufen[n + 1 + k], aktundostufe) << k;
    }
    for (std::int32_t s : {anfang, l, p, ende}) EXPECT_EQ(markierunglesen(s), 0) << s;
    EXPECT_EQ(markierunglesen(n), 0);
    EXPECT_EQ(aktfarbe, farbe);
    EXPECT_EQ(liniensatz(n + 2)->x2, liniensatz(l)->x2);
    // The copy owns its points.
    const double x1 = polygonsatz(p)->x[1];
    EXPECT_EQ(polygonsatz(n + 3)->x[1], x1);
    EXPECT_EQ(polygonsatz(n + 3)->farbe, 7);
    polygonsatz(n + 3)->x[1] = x1 + 99;
    EXPECT_EQ(polygonsatz(p)->x[1], x1);
}

// Only a filled spline carries its fill into the copy; an unfilled one has
// none to show, while a polygon keeps its fill either way.
TEST_F(Auswahltransform, DuplicateKeepsTheFillOfFilledSplinesOnly) {
    // A spline counts as filled with line type -5 but not with 3 or 0. Without a fill the copy
    // must have an empty hatch name and zeros for border, border colour and texture, while
    // splineart and the points are copied regardless.
    const struct {
        TObjektart art;
        TLinientyp linientyp;
        bool behaelt;
    } faelle[] = {
        {oaSpline, -5, true}, {oaSpline, 3, false},  {oaSpline, 0, false},
        {oaPolygon, 3, true}, {oaPolygon, -5, true},
    };
    for (const auto& f : faelle) {
        punktex[0] = 0, punktey[0] = 0, punktex[1] = 5, punktey[1] = 0;
        punktex[2] = 5, punktey[2] = 5;
        punktanzahl = 3;
        // The append takes the line type from this global, so it has to be set first.
        aktlinientyp = f.linientyp;
        if (f.art == oaSpline)
            splineanfuegen(7);
        else
            polygonanfuegen(7);
        const std::int32_t quelle = gewaehlt();
        {
            Tpolygondaten& q = *polygonsatz(quelle);  // the append below may grow the pool
            q.schraffurname = QStringLiteral("Beton()12345678");
            q.rand = 1;
            q.randfarbe = 0x00FF00;
            q.texturnummer = 2;
            q.splineart = 1;
        }

        auswahlduplizieren();

        const std::int32_t kopie = objektanzahl;
        ASSERT_NE(kopie, quelle);
        ASSERT_EQ(objektarten[kopie], f.art);
        const Tpolygondaten& k = *polygonsatz(kopie);
        // Converted to int so that a failure message prints both as numbers.
        const int art = f.art, typ = f.linientyp;
        EXPECT_EQ(k.schraffurname, f.behaelt ? QStringLiteral("Beton()12345678") : QString())
            << art << " " << typ;
        EXPECT_EQ(k.rand, f.behaelt ? 1 : 0) << art << " " << typ;
        EXPECT_EQ(k.randfarbe, f.behaelt ? 0x00FF00 : 0) << art << " " << typ;
        EXPECT_EQ(k.texturnummer, f.behaelt ? 2 : 0) << art << " " << typ;
        EXPECT_EQ(k.linientyp, f.linientyp);
        EXPECT_EQ(k.splineart, 1);
        EXPECT_EQ(k.anzahl, polygonsatz(quelle)->anzahl);
        // The source keeps its own.
        EXPECT_EQ(polygonsatz(quelle)->schraffurname, QStringLiteral("Beton()12345678"));
        // The source lost its mark to the copy. Clearing the copy's too leaves the next round with
        // its own object as the whole selection.
        markierungsetzen(kopie, 0);
    }
}

TEST_F(Auswahltransform, DuplicateThenRotateIsUndoneInOneStep) {
    const std::int32_t l = linie(10, 0, 20, 0);
    const std::int32_t vorher = lebende();
    // Opens a new step after the line was appended, so the undo below removes the copy and its
    // turn but not the line.
    undosichern();
    auswahlduplizieren();
    // Turns the copy, as that is what is selected now. Its start goes to (0, -10), so the last
    // check, y1 equal to 0 for each live line, would reveal a copy that survived the undo.
    auswahldrehen(0, 0, 90);
    EXPECT_EQ(lebende(), vorher + 1);
    EXPECT_NEAR(liniensatz(l)->x1, 10, 1e-12) << "the original stays";

    undoausfuehren();
    EXPECT_EQ(lebende(), vorher);
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (objektlebt(i) && liniensatz(i)) {
            EXPECT_DOUBLE_EQ(liniensatz(i)->y1, 0) << i;
        }
    }
}

// Rotate and mirror give every group the box of its own members (a nested
// group inside another, a second group beside them) without running the
// store-wide group box walk; the selection box stays as it was.
TEST_F(Auswahltransform, TransformedGroupsGetTheBoxesOfTheirMembers) {
    struct Box {
        double x1, y1, x2, y2;
    };
    struct Fall {
        bool spiegeln;
        Box aussen, innen, neben;
    };
    // In the first case the outer line turns to (0,0)-(0,-10) and the inner one to (0,0)-(20,0),
    // so the outer box must join both: 0 to 20 by -10 to 0. In the second case the axis is x = 0
    // and just the sign of x changes.
    const Fall faelle[] = {
        {false, {0, -10, 20, 0}, {0, 0, 20, 0}, {0, -110, 10, -100}},
        {true, {-10, 0, 0, 20}, {0, 0, 0, 20}, {-110, 0, -100, 10}},
    };
    for (const Fall& f : faelle) {
        // Runs the fixture's base set-up again, so the second case starts from an empty store and
        // untransformed lines.
        Modell::SetUp();
        undoschrittbeginnen();
        const auto anfang = [] {
            objektanhaengen(oaGruppenanfang);
            return gewaehlt();
        };
        const auto ende = [] {
            gruppenendeanfuegen();
            return gewaehlt();
        };
        const std::int32_t aussen = anfang();
        linie(0, 0, 10, 0);
        const std::int32_t innen = anfang();
        linie(0, 0, 0, 20);
        // The first call closes the inner group, the second the outer one. The third group then
        // stands beside them and not inside.
        ende();
        ende();
        const std::int32_t neben = anfang();
        linie(100, 0, 110, 10);
        ende();
        linieanfuegen(0, 500, 500, 600, 600);  // outside every group, not selected
        // Marker values that fit none of the objects: if the transformation computed the selection
        // box anew, they would be overwritten.
        auswahlxmin = 1, auswahlymin = 2, auswahlxmax = 3, auswahlymax = 4;
        // Counts runs of the group box walk over the whole store. It must still be 0 afterwards,
        // so the boxes have to come from the transformation itself.
        gruppenrahmenzaehler = 0;

        if (f.spiegeln)
            auswahlspiegeln(0, 0, 0, 10);
        else
            auswahldrehen(0, 0, 90);

        const std::pair<std::int32_t, Box> erwartet[] = {
            {aussen, f.aussen}, {innen, f.innen}, {neben, f.neben}};
        for (const auto& [slot, b] : erwartet) {
            const tgruppendaten& g = *gruppensatz(slot);
            EXPECT_NEAR(g.x1, b.x1, 1e-9) << f.spiegeln << " " << slot;
            EXPECT_NEAR(g.y1, b.y1, 1e-9) << f.spiegeln << " " << slot;
            EXPECT_NEAR(g.x2, b.x2, 1e-9) << f.spiegeln << " " << slot;
            EXPECT_NEAR(g.y2, b.y2, 1e-9) << f.spiegeln << " " << slot;
        }
        EXPECT_EQ(gruppenrahmenzaehler, 0);
        EXPECT_EQ(auswahlxmin, 1);
        EXPECT_EQ(auswahlymax, 4);
        // The selection must survive the transformation. The loop stops before the last slot,
        // which holds the unselected line.
        for (std::int32_t i = 1; i < objektanzahl; ++i) EXPECT_EQ(markierunglesen(i), 1) << i;
    }
}
