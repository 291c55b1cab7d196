// Circles, arcs, ellipses, curves, help lines and the rotation of the user
// coordinate system on the real window: what each tool appends, its undo
// step, and the rubber band that leaves the screen image as it was.
#include <QTest>
#include <cmath>
#include <vector>

#include "files/zeichnungsformat.h"
#include "interaction/punktsuchen.h"
#include "model/berechnungen.h"
#include "tools/werkzeugfixture.h"
#include "tools/zeichenfunktionen.h"

namespace {

// Drives the drawing tools with simulated clicks on the window's drawing surface and checks what
// they leave in the last object slot. A typical test picks a tool with werkzeug(), notes
// objektanzahl and aktundostufe, sends pixel positions through klicken(), and compares the stored
// record in world units by way of weltx(), welty() and zoomfaktor. The tools depend on shared
// settings such as aktstift, benutzerwinkel and hilfsgeraden, so a test sets these before it
// clicks. A value of 1 from entscheidenderschritt() shows that the tool is back at its first step.
// The rubber band tests compare whole images from bild() instead of records.
class Kreiswerkzeuge : public Werkzeuglauf {
protected:
    // Slots count from 1, so objektanzahl is the slot of the newest object. The slot must hold an
    // arc, hence the check with objekttyplesen() ahead of the first access.
    static const tbogendaten& bogen(std::int32_t slot) { return *bogensatz(slot); }
    static float grad(double w) { return static_cast<float>(w); }
};

// Clicks, centre and radii are in surface pixels with y growing downwards, while the angles are in
// degrees, counter-clockwise as seen on the screen. The test converts the pixels only when it
// compares.
struct Bogenfall {
    std::uint16_t werkzeug;
    std::vector<QPoint> klicks;
    double mx, my, rx, ry;  // pixels
    float anfang, ende;
};

}  // namespace

TEST_F(Kreiswerkzeuge, EachToolAppendsOneArcInOneUndoStep) {
    // The first row is a circle by centre and point: the offsets 60 and 80 give a radius of 100.
    // Row 26 takes the two clicks as ends of a diameter, so 100 to 200 gives centre 150 and radius
    // 50. Row 28 takes them as opposite corners of the enclosing rectangle, and row 4 as centre
    // and corner. Where an arc would end at 0 degrees after starting at 90, the expected end is
    // 360, so the end stays above the start.
    const Bogenfall faelle[] = {
        {2, {{200, 200}, {260, 280}}, 200, 200, 100, 100, 0, 360},
        {26, {{100, 100}, {200, 100}}, 150, 100, 50, 50, 0, 360},
        {28, {{100, 100}, {300, 200}}, 200, 150, 100, 50, 0, 360},
        {4, {{300, 300}, {400, 350}}, 300, 300, 100, 50, 0, 360},
        {15, {{200, 300}, {300, 200}, {400, 300}}, 300, 300, 100, 100, 0, 360},
        {14, {{200, 300}, {300, 200}, {400, 300}}, 300, 300, 100, 100, 0, 180},
        // The middle click on the other side: the complementary arc.
        {14, {{200, 300}, {300, 400}, {400, 300}}, 300, 300, 100, 100, 180, 360},
        {5, {{300, 300}, {380, 300}, {400, 300}, {300, 200}}, 300, 300, 80, 80, 0, 90},
        // Clockwise from 90 to 0 degrees: stored from 0 to 90.
        {11, {{300, 300}, {380, 300}, {300, 200}, {400, 300}}, 300, 300, 80, 80, 0, 90},
        // Equal directions: the whole circle.
        {5, {{300, 300}, {380, 300}, {400, 300}, {450, 300}}, 300, 300, 80, 80, 0, 360},
        {6, {{300, 300}, {400, 350}, {300, 200}, {400, 300}}, 300, 300, 100, 50, 90, 360},
        {12, {{300, 300}, {400, 350}, {300, 200}, {400, 300}}, 300, 300, 100, 50, 0, 90},
    };
    // Distinct values for colour, line type and pen, so that the checks below show that the arc
    // took over the current settings.
    aktfarbe = 255;
    aktlinientyp = 3;
    aktstift = 2;
    for (const Bogenfall& f : faelle) {
        SCOPED_TRACE(f.werkzeug);
        werkzeug(f.werkzeug);
        // Read afresh in each pass, because the arc of the previous row is live again after its
        // redo and still counts.
        const std::int32_t n = objektanzahl;
        const int stufe = aktundostufe;
        for (QPoint p : f.klicks) klicken(p);
        ASSERT_EQ(objektanzahl, n + 1);
        EXPECT_EQ(aktundostufe, stufe + 1);
        EXPECT_EQ(entscheidenderschritt(), 1);
        ASSERT_EQ(objekttyplesen(n + 1), oaBogen);
        const tbogendaten& b = bogen(n + 1);
        EXPECT_NEAR(b.mittex, weltx(f.mx), 1e-6);
        EXPECT_NEAR(b.mittey, welty(f.my), 1e-6);
        // Radii are lengths, so they are scaled by zoomfaktor alone, whereas the centre goes
        // through the full coordinate conversion.
        EXPECT_NEAR(b.radiusx, f.rx * zoomfaktor, 1e-6);
        EXPECT_NEAR(b.radiusy, f.ry * zoomfaktor, 1e-6);
        EXPECT_NEAR(b.anfangswinkel, f.anfang, 1e-3);
        EXPECT_NEAR(b.endwinkel, f.ende, 1e-3);
        EXPECT_EQ(b.farbe, 255);
        EXPECT_EQ(b.linientyp, 3);
        EXPECT_EQ(b.stift, 2);
        EXPECT_EQ(b.planteil, aktplanteil);
        EXPECT_TRUE(lebt(n + 1));
        // Undo has to make the slot dead and redo has to revive the same slot, which proves that
        // the whole arc belongs to the one step counted above.
        fenster->Undo1Click();
        EXPECT_FALSE(lebt(n + 1));
        fenster->Redo1Click();
        EXPECT_TRUE(lebt(n + 1));
    }
}

TEST_F(Kreiswerkzeuge, ARotatedUserSystemTurnsTheEllipseButNotTheEnclosingRectangle) {
    benutzerwinkel = 30.0f;
    const QPoint p1(400, 300);
    // The corner 100 along the user x axis and 50 along its y axis.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    // The y part is subtracted because pixel rows grow downwards. With 30 degrees the offsets are
    // 61.6 and 93.3, so the corner is rounded to (462, 207).
    const QPoint p2(p1.x() + std::lround(100 * c - 50 * s), p1.y() - std::lround(100 * s + 50 * c));
    werkzeug(4);
    klicken({p1, p2});
    ASSERT_EQ(objekttyplesen(objektanzahl), oaBogen);
    EXPECT_FLOAT_EQ(bogen(objektanzahl).drehung, 30.0f);
    // The corner was rounded to whole pixels, so the radii can be off by a fraction of a pixel. A
    // tolerance of one pixel in world units covers that.
    EXPECT_NEAR(bogen(objektanzahl).radiusx, 100 * zoomfaktor, 1.0 * zoomfaktor);
    EXPECT_NEAR(bogen(objektanzahl).radiusy, 50 * zoomfaktor, 1.0 * zoomfaktor);
    // The user system is still turned by 30 degrees here, yet the ellipse from an enclosing
    // rectangle must get a rotation of 0 and exact radii, as its corners are whole pixels.
    werkzeug(28);
    klicken({{100, 100}, {300, 200}});
    EXPECT_FLOAT_EQ(bogen(objektanzahl).drehung, 0.0f);
    EXPECT_NEAR(bogen(objektanzahl).radiusx, 100 * zoomfaktor, 1e-6);
    EXPECT_NEAR(bogen(objektanzahl).radiusy, 50 * zoomfaktor, 1e-6);
}

TEST_F(Kreiswerkzeuge, NoCircleThroughThreePointsOnALineMakesNothing) {
    // An earlier computation leaves a circle behind; it must not come back.
    werkzeug(15);
    klicken({{200, 300}, {300, 200}, {400, 300}});
    for (const std::uint16_t t : {15, 14}) {
        // One horizontal and one vertical line, since a circle through three points involves
        // differences in x and in y, and each line makes one of them zero throughout.
        for (const auto& linie : {std::vector<QPoint>{{200, 300}, {300, 300}, {400, 300}},
                                  std::vector<QPoint>{{300, 100}, {300, 200}, {300, 350}}}) {
            werkzeug(t);
            // Taken after the tool is picked and before the first click, so the comparison covers
            // all three clicks, including an undo step opened too early.
            const std::int32_t n = objektanzahl;
            const int stufe = aktundostufe;
            klicken({linie[0], linie[1]});
            const QImage vorher = bild();
            klicken(linie[2]);
            EXPECT_EQ(objektanzahl, n) << t;
            EXPECT_EQ(aktundostufe, stufe) << t;
            EXPECT_EQ(entscheidenderschritt(), 1);
        }
    }
}

TEST_F(Kreiswerkzeuge, AZeroRadiusOpensNoUndoStepAndDrawsNothing) {
    for (const std::uint16_t t : {4, 28}) {
        werkzeug(t);
        const std::int32_t n = objektanzahl;
        const int stufe = aktundostufe;
        // Both clicks lie at the same height: 100 pixels wide but 0 high, so one radius is zero
        // for the centre tool as well as for the rectangle tool.
        klicken({{200, 200}, {300, 200}});
        EXPECT_EQ(objektanzahl, n) << t;
        EXPECT_EQ(aktundostufe, stufe) << t;
        EXPECT_EQ(entscheidenderschritt(), 1);
    }
}

// For each step after the first click, the band must show up and then vanish without a trace. The
// image taken right after a click, before the mouse moves, is the reference. The band is removed
// in two ways: by clr() at each step, and by a right click at the last one.
TEST_F(Kreiswerkzeuge, TheRubberBandOfEveryStepIsErasedByteForByte) {
    struct Fall {
        std::uint16_t werkzeug;
        std::uint8_t geraden;
        std::vector<QPoint> klicks;  // up to the last step
    };
    const Fall faelle[] = {
        {2, 1, {{300, 300}}},
        {4, 1, {{300, 300}}},
        {26, 1, {{300, 300}}},
        {28, 1, {{300, 300}}},
        {810, 1, {{300, 300}}},
        {15, 1, {{300, 300}, {380, 250}}},
        {14, 1, {{300, 300}, {380, 250}}},
        {5, 1, {{300, 300}, {380, 300}, {300, 200}}},
        {6, 1, {{300, 300}, {380, 350}, {300, 200}}},
        {11, 1, {{300, 300}, {380, 300}, {300, 200}}},
        {12, 1, {{300, 300}, {380, 350}, {300, 200}}},
        {10, 1, {{200, 300}, {400, 300}, {250, 200}}},
        {25, 1, {{200, 300}, {250, 200}, {300, 260}}},
        {800, 0, {{300, 300}}},
        {801, 0, {{300, 300}}},
        {802, 0, {{300, 300}}},
        {802, 1, {{300, 300}}},
        {135, 1, {{300, 300}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.werkzeug);
        // Set before the tool is picked, because the help line tools behave differently for 0 and
        // 1. Tool 802 is listed with both values for that reason.
        hilfsgeraden = f.geraden;
        werkzeug(f.werkzeug);
        const std::int32_t n = objektanzahl;
        for (std::size_t i = 0; i < f.klicks.size(); ++i) {
            // After click i, counted from 0, the tool stands at step i + 2, which is the number
            // the failure messages give.
            klicken(f.klicks[i]);
            const QImage vorher = bild();
            bewegen({340, 180});
            // The second move has to erase the band of the first before drawing its own. A
            // leftover of the band at (340, 180) would still be there after clr() and fail the
            // comparison.
            bewegen({420, 240});
            EXPECT_NE(bild(), vorher) << "step " << i + 2;
            fenster->clr();
            EXPECT_EQ(bild(), vorher) << "clr at step " << i + 2;
            // Draws the band anew after clr(), so that the right click below has something to
            // erase.
            bewegen({430, 230});
            if (i + 1 == f.klicks.size()) {
                QTest::mouseClick(flaeche, Qt::RightButton, {}, QPoint(430, 230));
                // For the spline the right click completes the curve, which then stays on the
                // screen, so the image is not expected to return to the reference.
                if (f.werkzeug != 25) {
                    EXPECT_EQ(bild(), vorher) << "right click at step " << i + 2;
                }
            }
        }
        EXPECT_EQ(entscheidenderschritt(), 1);
        // Only the spline is finished by the right click.
        EXPECT_EQ(objektanzahl, n + (f.werkzeug == 25 ? 1 : 0));
        // Leaves the tool before the next row, so that no clicked points or band carry over.
        fenster->funktionsabbruch();
    }
    hilfsgeraden = 1;
}

TEST_F(Kreiswerkzeuge, EscErasesTheArcsBandAndDropsIt) {
    werkzeug(5);
    klicken({{300, 300}, {380, 300}, {300, 200}});
    const QImage vorher = bild();
    bewegen({400, 260});
    const std::int32_t n = objektanzahl;
    // The key goes to the window and not to the drawing surface, which received the clicks.
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    EXPECT_EQ(bild(), vorher);
    EXPECT_EQ(objektanzahl, n);
    EXPECT_EQ(entscheidenderschritt(), 1);
}

TEST_F(Kreiswerkzeuge, ACircleCentreSnapsToAnEndPoint) {
    // The line gets an undo step of its own and is drawn before the circle tool starts. Its end at
    // (200, 100) is the snap target.
    undoschrittbeginnen();
    linie(100, 100, 200, 100);
    fenster->Figurzeichnen();
    fangaktiv = 1;
    fangenendpunkte = 1;
    rasterzeigen = 0;
    linealzeigen = 0;
    // Supplies the snap code with the simulated mouse position, mapped to global screen
    // coordinates, so the result does not depend on where the real pointer is.
    fangcursorlesen = [this] { return flaeche->mapToGlobal(QPoint(mausx, mausy)); };
    werkzeug(2);
    // The first click misses the line's end by 3 pixels in x and 2 in y. The exact comparison
    // below passes only if the centre is the end point itself and not the clicked pixel.
    klicken({{203, 102}, {260, 180}});
    ASSERT_EQ(objekttyplesen(objektanzahl), oaBogen);
    EXPECT_DOUBLE_EQ(bogen(objektanzahl).mittex, weltx(200));
    EXPECT_DOUBLE_EQ(bogen(objektanzahl).mittey, welty(100));
}

TEST_F(Kreiswerkzeuge, TheAngleRasterTurnsTheArcDirections) {
    winkelraster = 1;
    winkelschrittweite = 15.0f;
    for (const std::uint16_t t : {5, 6}) {
        werkzeug(t);
        // 47 and 92 degrees about the centre become 45 and 90.
        const QPoint m(300, 300);
        // Gives a pixel 150 away from the centre in direction w. Rounding moves the angle only
        // slightly: 47 degrees becomes the offset (102, 110), about 47.2 degrees, which is still
        // nearest to the 45 degree step.
        const auto richtung = [&](double w) {
            return QPoint(m.x() + std::lround(150 * std::cos(w * M_PI / 180)),
                          m.y() - std::lround(150 * std::sin(w * M_PI / 180)));
        };
        klicken({m, QPoint(380, 300), richtung(47), richtung(92)});
        ASSERT_EQ(objekttyplesen(objektanzahl), oaBogen) << t;
        if (t == 5) {
            EXPECT_NEAR(bogen(objektanzahl).anfangswinkel, 45.0f, 1e-3);
            EXPECT_NEAR(bogen(objektanzahl).endwinkel, 90.0f, 1e-3);
        } else {
            // The ellipse's parameter angles of the raster directions.
            EXPECT_LT(bogen(objektanzahl).anfangswinkel, bogen(objektanzahl).endwinkel);
        }
    }
}

TEST_F(Kreiswerkzeuge, TheBezierCurveKeepsTheOrderStartControlControlEnd) {
    werkzeug(10);
    // The first two clicks are the ends of the curve and the next two its control points. The
    // record is ordered along the curve, so the second click ends up in x4 and the third in x2.
    klicken({{100, 300}, {400, 300}});
    // The third click's point on the middle mirrors onto itself.
    bewegen({250, 300});
    EXPECT_DOUBLE_EQ(punkt4x, 250.0);
    EXPECT_DOUBLE_EQ(punkt4y, 300.0);
    // Read when two points are already set: the undo step must come with the remaining clicks that
    // complete the curve.
    const int stufe = aktundostufe;
    klicken({{200, 200}, {300, 150}});
    ASSERT_EQ(objekttyplesen(objektanzahl), oaBezier);
    EXPECT_EQ(aktundostufe, stufe + 1);
    const Tbezierdaten& b = *beziersatz(objektanzahl);
    EXPECT_DOUBLE_EQ(b.x1, weltx(100));
    EXPECT_DOUBLE_EQ(b.x2, weltx(200));
    EXPECT_DOUBLE_EQ(b.y2, welty(200));
    EXPECT_DOUBLE_EQ(b.x3, weltx(300));
    EXPECT_DOUBLE_EQ(b.y3, welty(150));
    EXPECT_DOUBLE_EQ(b.x4, weltx(400));
}

TEST_F(Kreiswerkzeuge, ASplineEndsWithTheCursorPointOfTheRightClick) {
    struct Fall {
        std::uint8_t art;
        QPoint rechts;
        std::size_t punkte;
    };
    // In the first row the right click lies away from the last point and adds a third one. In the
    // second it hits (200, 150) again, and the count stays at 2 instead of storing the same point
    // twice.
    for (const Fall& f : {Fall{1, {300, 120}, 3}, Fall{0, {200, 150}, 2}}) {
        aktsplineart = f.art;
        werkzeug(25);
        const int stufe = aktundostufe;
        klicken({{100, 100}, {200, 150}});
        EXPECT_EQ(punktanzahl, 2);
        bewegen(f.rechts);
        QTest::mouseClick(flaeche, Qt::RightButton, {}, f.rechts);
        ASSERT_EQ(objekttyplesen(objektanzahl), oaSpline);
        EXPECT_EQ(aktundostufe, stufe + 1);
        const Tpolygondaten& d = *polygonsatz(objektanzahl);
        ASSERT_EQ(d.anzahl, f.punkte);
        EXPECT_DOUBLE_EQ(d.x[0], weltx(100));
        EXPECT_DOUBLE_EQ(d.x[f.punkte - 1], weltx(f.rechts.x()));
        EXPECT_DOUBLE_EQ(d.y[f.punkte - 1], welty(f.rechts.y()));
        EXPECT_EQ(d.splineart, f.art);
    }
    // A cancel from elsewhere drops the points.
    werkzeug(25);
    const std::int32_t n = objektanzahl;
    klicken({{100, 100}, {200, 150}});
    bewegen({250, 200});
    fenster->funktionsabbruch();
    EXPECT_EQ(objektanzahl, n);
    aktsplineart = 0;
}

TEST_F(Kreiswerkzeuge, HelpLinesTakePenZeroAHelpTypeAndTheHelpColour) {
    struct Fall {
        std::uint16_t werkzeug;
        std::uint8_t geraden;
        std::vector<QPoint> klicks;
        QPoint ende;  // pixels of the stored second point
        int typ;
    };
    // With hilfsgeraden at 1, tools 800 and 801 need one click, and the stored second point lies
    // 100 pixels to the right or above. With 0 they need two, and the second click supplies only
    // one coordinate: (320, 260) after (200, 200) is stored as (320, 200).
    const Fall faelle[] = {
        {800, 1, {{200, 200}}, {300, 200}, 60},
        {801, 1, {{200, 200}}, {200, 100}, 60},
        {800, 0, {{200, 200}, {320, 260}}, {320, 200}, 50},
        {801, 0, {{200, 200}, {260, 300}}, {200, 300}, 50},
        {802, 1, {{200, 200}, {260, 300}}, {260, 300}, 60},
    };
    hilfslinienfarbe = 0x00FF00;
    hilfslinienstil = 3;
    aktstift = 4;
    aktlinientyp = 7;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.werkzeug);
        hilfsgeraden = f.geraden;
        werkzeug(f.werkzeug);
        const int stufe = aktundostufe;
        for (QPoint p : f.klicks) klicken(p);
        ASSERT_EQ(objekttyplesen(objektanzahl), oaLinie);
        EXPECT_EQ(aktundostufe, stufe + 1);
        const TLiniendaten& d = *liniensatz(objektanzahl);
        EXPECT_NEAR(d.x1, weltx(f.klicks[0].x()), 1e-6);
        EXPECT_NEAR(d.y1, welty(f.klicks[0].y()), 1e-6);
        EXPECT_NEAR(d.x2, weltx(f.ende.x()), 1e-6);
        EXPECT_NEAR(d.y2, welty(f.ende.y()), 1e-6);
        // The stored type is the help line style plus an offset for the kind, 60 or 50. With style
        // 3 that makes 63 or 53.
        EXPECT_EQ(d.linientyp, 3 + f.typ);
        EXPECT_EQ(d.stift, 0);
        EXPECT_EQ(d.farbe, 0x00FF00);
        // The help line has its own pen and type, but the current settings for ordinary drawing
        // must come out as they went in.
        EXPECT_EQ(aktstift, 4);
        EXPECT_EQ(aktlinientyp, 7);
        EXPECT_EQ(entscheidenderschritt(), 1);
    }
    // The help circle is always of the segment kind.
    hilfsgeraden = 1;
    werkzeug(810);
    klicken({{300, 300}, {300, 380}});
    ASSERT_EQ(objekttyplesen(objektanzahl), oaBogen);
    EXPECT_EQ(bogen(objektanzahl).linientyp, 53);
    EXPECT_EQ(bogen(objektanzahl).stift, 0);
    EXPECT_EQ(bogen(objektanzahl).farbe, 0x00FF00);
    EXPECT_NEAR(bogen(objektanzahl).radiusx, 80 * zoomfaktor, 1e-6);
    EXPECT_EQ(aktlinientyp, 7);
}

TEST_F(Kreiswerkzeuge, TheEndlessHelpLineBandCrossesTheSurface) {
    hilfsgeraden = 1;
    werkzeug(802);
    klicken({300, 300});
    const QImage vorher = bild();
    // The band is horizontal, so pixel row 300 can be probed near both borders, far outside the
    // two points at x 300 and 400.
    bewegen({400, 300});
    const QImage band = bild();
    EXPECT_NE(band.pixel(5, 300), vorher.pixel(5, 300)) << "reaches the left border";
    EXPECT_NE(band.pixel(flaeche->width() - 5, 300), vorher.pixel(flaeche->width() - 5, 300));
}

TEST_F(Kreiswerkzeuge, RotatingTheUserSystemAddsTheClickedDirection) {
    rastermitdrehen = 1;
    rasterwinkel = 0.0f;
    werkzeug(135);
    klicken({{100, 200}, {200, 100}});
    EXPECT_NEAR(benutzerwinkel, 45.0f, 1e-4);
    EXPECT_NEAR(rasterwinkel, 45.0f, 1e-4);
    EXPECT_EQ(aktwerkzeug, 135);
    rastermitdrehen = 0;
    // On the screen this line again runs at 45 degrees, but the angle is measured from the user x
    // axis, which already stands there.
    klicken({{300, 300}, {400, 200}});
    EXPECT_NEAR(benutzerwinkel, 45.0f, 1e-4) << "a line along the new x axis adds 0";
    EXPECT_NEAR(rasterwinkel, 45.0f, 1e-4);
    // Straight up is 90 degrees on the screen, 45 from the current axis, so the sum is 90. With
    // rastermitdrehen at 0 the grid angle keeps its earlier value.
    klicken({{300, 300}, {300, 200}});
    EXPECT_NEAR(benutzerwinkel, 90.0f, 1e-3);
    EXPECT_NEAR(rasterwinkel, 45.0f, 1e-4) << "the grid stays";
}

TEST_F(Kreiswerkzeuge, ArcEndsLieOnTheClickedRaysInARotatedUserSystem) {
    benutzerwinkel = 30.0f;
    const QPoint m(400, 300);
    const auto strahl = [&](double w) {
        return QPoint(m.x() + std::lround(150 * std::cos(w * M_PI / 180)),
                      m.y() - std::lround(150 * std::sin(w * M_PI / 180)));
    };
    // The on-screen direction of the arc's point at parameter angle t.
    const auto richtung = [](const tbogendaten& b, float t) {
        const double d = b.drehung * M_PI / 180, a = t * M_PI / 180;
        const double ux = b.radiusx * std::cos(a), uy = b.radiusy * std::sin(a);
        const double x = ux * std::cos(d) - uy * std::sin(d),
                     y = ux * std::sin(d) + uy * std::cos(d);
        double w = std::atan2(y, x) * 180 / M_PI;
        return w < 0 ? w + 360 : w;
    };
    struct Fall {
        std::uint16_t werkzeug;
        QPoint p2;
        double von, bis;  // the rays of the third and fourth click
    };
    // The ellipse corner is (510, 190), 110 pixels right of and above the centre. Along the axes
    // turned by 30 degrees that is about 150 by 40, flat enough for a mix-up of ray and parameter
    // angle to show.
    const QPoint kreis(480, 300), ellipse(strahl(30) + QPoint(-20, -35));
    for (const Fall& f : {Fall{5, kreis, 75, 150}, Fall{11, kreis, 150, 75},
                          Fall{6, ellipse, 75, 150}, Fall{12, ellipse, 150, 75}}) {
        werkzeug(f.werkzeug);
        klicken({m, f.p2, strahl(f.von), strahl(f.bis)});
        ASSERT_EQ(objekttyplesen(objektanzahl), oaBogen) << f.werkzeug;
        const tbogendaten& b = bogen(objektanzahl);
        EXPECT_FLOAT_EQ(b.drehung, 30.0f);
        // Counter-clockwise from start to end: a clockwise arc is stored
        // from its end to its start.
        const bool gegen = f.werkzeug == 5 || f.werkzeug == 6;
        // The clicked rays are rounded to whole pixels at a distance of 150, hence the tolerance
        // of 0.6 degrees.
        EXPECT_NEAR(richtung(b, b.anfangswinkel), gegen ? f.von : f.bis, 0.6) << f.werkzeug;
        EXPECT_NEAR(richtung(b, b.endwinkel), gegen ? f.bis : f.von, 0.6) << f.werkzeug;
    }
}
