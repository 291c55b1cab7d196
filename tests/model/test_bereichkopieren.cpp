/*
 * Checks how copying and cutting a rectangle out of a drawing clips lines, arcs and polygons and
 * how it treats pictures. A test appends its source objects to an empty drawing, opens a new undo
 * step, runs bereichkopieren or bereichausschneiden and inspects the slots after the source, where
 * the pieces are appended. The drawing, its marks, the current attributes and the point buffer
 * punktex/punktey are global state: the buffer feeds polygonanfuegen and is overwritten by
 * polygonpunktelesen, so it must be filled or read anew for each polygon.
 */
#include "model/bereichkopieren.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/berechnungen.h"
#include "model/textbildobjekte.h"
#include "modellfixture.h"

namespace {

// The rectangle of every test: x 10..20, y 10..20 stored units.
constexpr double rx1 = 10, ry1 = 10, rx2 = 20, ry2 = 20;

class Bereich : public Modell {
protected:
    // The reset sits in a static function of its own because tests that loop over several cases
    // repeat it before each one.
    void SetUp() override { frisch(); }
    // An empty drawing with everything shown, in its first step.
    static void frisch() {
        modellzuruecksetzen();
        alleanzeigeneinschalten();
        weltbreite = welthoehe = 1000;
        undoschrittbeginnen();
    }
    // Finishes the object appended last: enters it in the current undo step, sets its mark either
    // way and returns its slot. Slots count from 1, so the newest one equals objektanzahl.
    static std::int32_t neu(bool gewaehlt = false) {
        undoneuesobjekt(objektanzahl);
        markierungsetzen(objektanzahl, gewaehlt ? 1 : 0);
        return objektanzahl;
    }
    static std::int32_t linie(double x1, double y1, double x2, double y2) {
        // The pen reaches the new line through the global aktstift, which goes back to 0
        // afterwards; the line type is written straight into the record.
        aktstift = 3;
        linieanfuegen(0x0000FF, x1, y1, x2, y2);
        liniensatz(objektanzahl)->linientyp = 4;
        aktstift = 0;
        return neu();
    }
    static std::int32_t bild(bool gewaehlt) {
        QImage b(4, 4, QImage::Format_BGR888);
        b.fill(Qt::red);
        // All coordinates lie between 12 and 16, inside the rectangle, so only the mark decides
        // whether the picture is taken.
        bitmapanfuegen(0, b, 12, 12, 16, 12, 12, 16, 0);
        return neu(gewaehlt);
    }
    // Counts living objects only: a deleted object keeps its slot, so objektanzahl alone does not
    // tell what is left.
    static int lebende(TObjektart art) {
        int n = 0;
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            n += objektlebt(i) && objekttyplesen(i) == art ? 1 : 0;
        return n;
    }
};

TEST_F(Bereich, CopyTakesTheInsideSegmentOfALineWithItsAttributes) {
    const std::int32_t quelle = linie(0, 15, 30, 15);
    markierungsetzen(quelle, 1);
    // These current attributes differ from the line's own 0x0000FF, 4 and 3. The copy must take
    // its values from the source record, and the globals must hold 7, 200 and 2 again afterwards.
    aktfarbe = 7;
    aktlinientyp = 200;  // above 127: must come back unchanged
    aktstift = 2;
    undoschrittbeginnen();
    bereichkopieren(rx1, ry1, rx2, ry2);

    ASSERT_EQ(objektanzahl, quelle + 1);
    const TLiniendaten& d = *liniensatz(objektanzahl);
    EXPECT_DOUBLE_EQ(d.x1, 10);
    EXPECT_DOUBLE_EQ(d.x2, 20);
    EXPECT_DOUBLE_EQ(d.y1, 15);
    EXPECT_EQ(d.farbe, 0x0000FF);
    EXPECT_EQ(d.linientyp, 4);
    EXPECT_EQ(d.stift, 3);
    EXPECT_EQ(markierunglesen(objektanzahl), 1);
    EXPECT_EQ(markierunglesen(quelle), 0);
    EXPECT_EQ(undostufelesen(objektanzahl), aktundostufe);
    EXPECT_TRUE(objektlebt(quelle));
    EXPECT_EQ(aktfarbe, 7);
    EXPECT_EQ(aktlinientyp, 200);
    EXPECT_EQ(aktstift, 2);
}

TEST_F(Bereich, ARectangleMeetingNothingAppendsNothing) {
    const std::int32_t l = linie(100, 100, 200, 100);
    // Read before the new step opens, so that a source stamped with the new step by either call
    // would show up below.
    const std::int8_t stufe = undostufelesen(l);
    undoschrittbeginnen();
    bereichkopieren(rx1, ry1, rx2, ry2);
    bereichausschneiden(rx1, ry1, rx2, ry2);
    EXPECT_EQ(objektanzahl, l);
    EXPECT_EQ(undostufelesen(l), stufe);
    EXPECT_EQ(undotauschstufelesen(l), 0);
}

TEST_F(Bereich, AnArcBecomesAPolygonOfPointsFiveDegreesApart) {
    // Centre (15, 15) and radius 4 keep the arc within 11..19. A quarter turn in steps of 5
    // degrees gives 90 / 5 + 1 = 19 points.
    boganfuegen(0, 15, 15, 4, 4, 0, 90, 0);
    neu();
    undoschrittbeginnen();
    bereichkopieren(rx1, ry1, rx2, ry2);
    ASSERT_EQ(objekttyplesen(objektanzahl), oaPolygon);
    std::uint16_t n = 0;
    polygonpunktelesen(objektanzahl, n);
    // Wholly inside: the flattened arc itself, 0, 5, ..., 85 and 90 degrees,
    // left open as the arc was.
    ASSERT_EQ(n, 19);
    for (int i = 0; i < 19; ++i) {
        const double t = i * 5 * M_PI / 180;
        EXPECT_NEAR(punktex[i], 15 + 4 * std::cos(t), 1e-6) << i;
        EXPECT_NEAR(punktey[i], 15 - 4 * std::sin(t), 1e-6) << i;
    }
}

TEST_F(Bereich, AnOpenLineLeavingAndEnteringGivesOneOpenPiecePerStretch) {
    // The path enters at (10, 12), leaves at (15, 20), runs outside along y = 30, comes back at
    // (18, 20) and leaves at (20, 12). That makes two pieces of three points each.
    const double zug[][2] = {{0, 12}, {15, 12}, {15, 30}, {18, 30}, {18, 12}, {30, 12}};
    for (int i = 0; i < 6; ++i) punktex[i] = zug[i][0], punktey[i] = zug[i][1];
    punktanzahl = 6;
    aktlinientyp = 1;
    polygonanfuegen(0);
    const std::int32_t quelle = neu();
    undoschrittbeginnen();
    bereichkopieren(rx1, ry1, rx2, ry2);
    ASSERT_EQ(objektanzahl, quelle + 2);
    const std::vector<std::vector<double>> erwartet{{10, 12, 15, 12, 15, 20},
                                                    {18, 20, 18, 12, 20, 12}};
    for (int k = 0; k < 2; ++k) {
        std::uint16_t n = 0;
        // Loads this piece into the shared point buffer and its point count into n, replacing the
        // piece before it.
        polygonpunktelesen(quelle + 1 + k, n);
        ASSERT_EQ(n, 3) << k;
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(punktex[i], erwartet[k][2 * i]) << k << i;
            EXPECT_DOUBLE_EQ(punktey[i], erwartet[k][2 * i + 1]) << k << i;
        }
        EXPECT_EQ(markierunglesen(quelle + 1 + k), 1);
    }
}

TEST_F(Bereich, CutSplitsALineAtTheEdgeAndUndoBringsItBack) {
    // The line crosses the rectangle's edge once, at x = 10, so it falls into 0..10 outside and
    // 10..15 inside.
    const std::int32_t quelle = linie(0, 15, 15, 15);
    undoschrittbeginnen();
    bereichausschneiden(rx1, ry1, rx2, ry2);

    EXPECT_FALSE(objektlebt(quelle));
    ASSERT_EQ(lebende(oaLinie), 2);
    // Left part first, then the inside part, which alone is selected.
    const TLiniendaten& links = *liniensatz(quelle + 1);
    const TLiniendaten& innen = *liniensatz(quelle + 2);
    EXPECT_DOUBLE_EQ(links.x1, 0);
    EXPECT_DOUBLE_EQ(links.x2, 10);
    EXPECT_DOUBLE_EQ(innen.x1, 10);
    EXPECT_DOUBLE_EQ(innen.x2, 15);
    EXPECT_EQ(markierunglesen(quelle + 1), 0);
    EXPECT_EQ(markierunglesen(quelle + 2), 1);

    undoausfuehren();
    EXPECT_TRUE(objektlebt(quelle));
    // Back to one living line: the undo also takes away both pieces.
    EXPECT_EQ(lebende(oaLinie), 1);
}

// The pieces of a cut together are the whole line, also where it leaves
// the world's rectangle (1000 x 1000) on any side.
TEST_F(Bereich, CutKeepsThePartsBeyondTheWorld) {
    struct Fall {
        double x1, y1, x2, y2;
    };
    // Each line has one end at (15, 15) and the other beyond a different side of the world, so it
    // crosses the rectangle's edge once and must give two pieces.
    const Fall faelle[] = {
        {-50, 15, 15, 15}, {15, -50, 15, 15}, {15, 15, 1100, 15}, {15, 15, 15, 1100}};
    for (const Fall& f : faelle) {
        frisch();
        const std::int32_t quelle = linie(f.x1, f.y1, f.x2, f.y2);
        undoschrittbeginnen();
        bereichausschneiden(rx1, ry1, rx2, ry2);
        // The summed length together with the outer bounds shows that nothing was lost. In the
        // first case 60 units outside (-50..10) and 5 inside (10..15) add up to the original 65.
        double laenge = 0, xmin = 1e9, ymin = 1e9, xmax = -1e9, ymax = -1e9;
        for (std::int32_t i = quelle + 1; i <= objektanzahl; ++i) {
            if (!objektlebt(i) || objekttyplesen(i) != oaLinie) continue;
            const TLiniendaten& d = *liniensatz(i);
            laenge += std::hypot(d.x2 - d.x1, d.y2 - d.y1);
            xmin = std::min({xmin, d.x1, d.x2}), xmax = std::max({xmax, d.x1, d.x2});
            ymin = std::min({ymin, d.y1, d.y2}), ymax = std::max({ymax, d.y1, d.y2});
        }
        EXPECT_EQ(lebende(oaLinie), 2) << f.x1 << "," << f.y1;
        EXPECT_DOUBLE_EQ(laenge, std::hypot(f.x2 - f.x1, f.y2 - f.y1)) << f.x1 << "," << f.y1;
        EXPECT_DOUBLE_EQ(xmin, std::min(f.x1, f.x2));
        EXPECT_DOUBLE_EQ(ymin, std::min(f.y1, f.y2));
        EXPECT_DOUBLE_EQ(xmax, std::max(f.x1, f.x2));
        EXPECT_DOUBLE_EQ(ymax, std::max(f.y1, f.y2));
    }
}

TEST_F(Bereich, CutOfAnAreaWhollyInsideGivesOnlyItsInsidePiece) {
    punktex[0] = 12, punktey[0] = 12;
    punktex[1] = 18, punktey[1] = 12;
    punktex[2] = 18, punktey[2] = 18;
    punktex[3] = 12, punktey[3] = 18;
    punktanzahl = 4;
    aktlinientyp = -1;
    polygonanfuegen(0);
    const std::int32_t quelle = neu();
    undoschrittbeginnen();
    bereichausschneiden(rx1, ry1, rx2, ry2);
    EXPECT_FALSE(objektlebt(quelle));
    // One new slot only: with nothing left outside the rectangle, no empty remainder may be
    // appended.
    EXPECT_EQ(objektanzahl, quelle + 1);
    EXPECT_EQ(lebende(oaPolygon), 1);
}

TEST_F(Bereich, SelectedPicturesAreCopiedWholeOnceUnselectedOnesNot) {
    struct Fall {
        bool gewaehlt;
        bool ausschneiden;
        int bilder;
    };
    // The counts include the source. A copy of a selected picture leaves two, a cut leaves just
    // the new one, and an unselected picture stays alone in both modes.
    for (const Fall f :
         {Fall{true, false, 2}, Fall{true, true, 1}, Fall{false, false, 1}, Fall{false, true, 1}}) {
        frisch();
        const std::int32_t quelle = bild(f.gewaehlt);
        undoschrittbeginnen();
        if (f.ausschneiden)
            bereichausschneiden(rx1, ry1, rx2, ry2);
        else
            bereichkopieren(rx1, ry1, rx2, ry2);
        EXPECT_EQ(lebende(oaBitmap), f.bilder) << f.gewaehlt << f.ausschneiden;
        const bool kopiert = f.gewaehlt;
        // Tells the two cuts apart, which both leave one living picture: the selected one was
        // replaced in a new slot, the unselected one was never touched.
        EXPECT_EQ(objektanzahl, kopiert ? quelle + 1 : quelle);
        if (kopiert) {
            EXPECT_EQ(markierunglesen(objektanzahl), 1);
        }
    }
}

TEST_F(Bereich, FilledPiecesKeepTheirHatchOutlinesLoseIt) {
    // Type -1 makes a filled area, type 1 an outline. Either way the square 0..15 has a single
    // piece in the rectangle, reaching from 10 to 15 on both axes.
    for (const TLinientyp typ : {TLinientyp(-1), TLinientyp(1)}) {
        frisch();
        punktex[0] = 0, punktey[0] = 0;
        punktex[1] = 15, punktey[1] = 0;
        punktex[2] = 15, punktey[2] = 15;
        punktex[3] = 0, punktey[3] = 15;
        punktanzahl = 4;
        aktlinientyp = typ;
        polygonanfuegen(0x00FF00);
        polygonsatz(objektanzahl)->schraffurname = QStringLiteral("Kreuz");
        const std::int32_t quelle = neu();
        undoschrittbeginnen();
        bereichkopieren(rx1, ry1, rx2, ry2);
        ASSERT_EQ(objektanzahl, quelle + 1) << typ;
        const Tpolygondaten& d = *polygonsatz(objektanzahl);
        EXPECT_EQ(d.schraffurname, typ < 0 ? QStringLiteral("Kreuz") : QString()) << typ;
        EXPECT_EQ(d.farbe, 0x00FF00);
        // The piece lies within the rectangle.
        for (int i = 0; i < d.anzahl; ++i) {
            EXPECT_GE(d.x[i], rx1 - 1e-9);
            // The upper limit is the square's own side at 15, which is tighter than the
            // rectangle's 20.
            EXPECT_LE(d.x[i], 15 + 1e-9);
            EXPECT_GE(d.y[i], ry1 - 1e-9);
        }
    }
}

}  // namespace
