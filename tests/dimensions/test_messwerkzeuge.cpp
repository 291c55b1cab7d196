// The dimension tools on the real window, from their buttons, driven by
// mouse events on the drawing surface (a move before every click): the
// dimensions they append and the points of each, refused picks, chains and
// multiple dimensions, hand-placed texts, undo steps, and the rubber bands
// they leave behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "dimensions/masstexte.h"
#include "dimensions/messfunktionen.h"
#include "dimensions/messvorschau.h"
#include "dimensions/messwerte.h"
#include "files/zeichnungsformat.h"
#include "model/global.h"
#include "model/vermassung.h"
#include "tools/werkzeugfixture.h"

namespace {

// Runs the dimension tools from their buttons and checks three things: the records they append,
// the step counters, and the preview drawn between clicks. A test first draws lines or arcs with
// kreis and strich, starts a tool with knopf, clicks pixels, and then looks at the dimensions
// listed by masse. Clicks are in surface pixels while records hold stored units, and w converts
// between them. Tools, preview and defaults share globals, so SetUp fixes them and TearDown puts
// back the switches that tests turn on.
class Messwerkzeuge : public Werkzeuglauf {
protected:
    void SetUp() override {
        Werkzeuglauf::SetUp();
        // A stored value is the origin plus the pixel times 0.5, so pixel (100, 100) is stored
        // (150, 250). Pixel distances are halved in all the expected values below.
        zoomfaktor = 0.5;
        ursprungx = 100;
        ursprungy = 200;
        // With 0 the click that places the dimension line finishes the dimension; with 1 a further
        // click places the text.
        vermassungsoptionen.textautomatisch = 0;
        // The distance between stacked lines, on which the multiple-dimension test counts.
        vermassungsoptionen.mlabstand = 10;
        Vermassungseinstellungen& v = vermassungsvorgaben;
        v.masshilfslinienlaenge = 2.5f;
        v.masshilfslinienueberstand = 2.5f;
        v.masslinienueberstand = 1.5f;
        // Font and height are filled in only when empty, so that there is always a text to
        // measure.
        if (v.fontname.isEmpty()) v.fontname = QStringLiteral("Arial");
        if (v.texthoehe == 0.0f) v.texthoehe = 3.5f;
        // The origin and zoom have just changed, so the picture is redrawn before any test
        // compares or clicks on it.
        fenster->Figurzeichnen();
        undoschrittbeginnen();
    }
    void TearDown() override {
        vermassungsoptionen.textautomatisch = 0;
        numerischeeingabe = 0;
        strgtaste = 0;
        Werkzeuglauf::TearDown();
    }

    void knopf(const char* name) {
        auto* k = fenster->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(k, nullptr) << name;
        // Clicking a disabled button does nothing, which would otherwise show up later as a
        // puzzling missing dimension.
        ASSERT_TRUE(k->isEnabled()) << name;
        k->click();
    }
    // Gives the live dimensions in ascending index order, so back() is the newest one. Objects
    // count from 1, and those removed by undo are passed over.
    static std::vector<std::int32_t> masse() {
        std::vector<std::int32_t> v;
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i) && objektarten[i] == oaBemassung) v.push_back(i);
        return v;
    }
    static const tmessdaten& mass(std::int32_t s) { return *vermassungssatz(s); }
    // Centre and radii are given in pixels, so a radius of 100 is stored as 50 at this zoom. The
    // angles are in degrees, and a negative r2 means a circle.
    static std::int32_t kreis(double mx, double my, double r, float a = 0, float e = 360,
                              double r2 = -1) {
        boganfuegen(aktfarbe, mx, my, r, r2 < 0 ? r : r2, a, e, 0);
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }
    // Takes pixels too; the tests expect its ends at w of the same numbers.
    static std::int32_t strich(double x1, double y1, double x2, double y2) {
        linie(x1, y1, x2, y2);
        return objektanzahl;
    }
    // Stored point of a surface pixel.
    static QPointF w(double px, double py) { return {weltx(px), welty(py)}; }
    // Compares as many leading points as the list holds and leaves the rest unchecked. A record
    // has four points here, so a longer list would read past the array.
    static void punkte(const tmessdaten& m, std::initializer_list<QPointF> p) {
        const double ist[] = {m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4};
        int i = 0;
        for (QPointF q : p) {
            EXPECT_NEAR(ist[i], q.x(), 1e-6) << "point " << i / 2 + 1 << " x";
            EXPECT_NEAR(ist[i + 1], q.y(), 1e-6) << "point " << i / 2 + 1 << " y";
            i += 2;
        }
    }
};

TEST_F(Messwerkzeuge, DistanceFromBothButtons) {
    // The second button appends to the same drawing, so the count goes from 1 to 2.
    for (const char* k : {"ToolButton92", "ToolButton196"}) {
        knopf(k);
        // The offset 20.5 (1 px = 0.5) is whole: 20, halves to even.
        klicken({QPoint(100, 100), QPoint(300, 100), QPoint(200, 141)});
        // Character 10 is the first digit after "ToolButton", which tells 92 from 196.
        ASSERT_EQ(masse().size(), k[10] == '9' ? 1u : 2u) << k;
        const tmessdaten& m = mass(masse().back());
        EXPECT_EQ(m.art, 2);
        // Points 1 and 2 are the ends of the dimension line, 3 and 4 the measured points; the line
        // lies at 250 + 20.
        punkte(m, {{150, 270}, {250, 270}, w(100, 100), w(300, 100)});
        EXPECT_EQ(m.ohnemasslinie, k[10] == '9' ? 0 : 1);
        // A zero here means the text was not placed by hand.
        EXPECT_EQ(m.x5, 0.0);
        EXPECT_EQ(klickschritt1, 1);
    }
}

TEST_F(Messwerkzeuge, HandPlacedTextTakesAFourthClick) {
    vermassungsoptionen.textautomatisch = 1;
    knopf("ToolButton92");
    klicken({QPoint(100, 100), QPoint(300, 100), QPoint(200, 140)});
    // The third click fixes the line but appends nothing yet; the tool waits with klickschritt5 at
    // 1.
    EXPECT_TRUE(masse().empty());
    EXPECT_EQ(klickschritt5, 1);
    EXPECT_GT(masstextpixelbreite, 0);  // the box of "100"
    klicken(QPoint(220, 160));
    ASSERT_EQ(masse().size(), 1u);
    const tmessdaten& m = mass(masse()[0]);
    EXPECT_NEAR(m.x5, weltx(220), 1e-9);
    EXPECT_NEAR(m.y5, welty(160), 1e-9);
    // Placing the text by hand sets its position, not an edited text.
    EXPECT_TRUE(m.masstext.isEmpty());

    // The angle tool places its text with the arc: three clicks.
    strich(400, 100, 600, 100);
    strich(400, 100, 400, 300);
    knopf("ToolButton103");
    // One click on each line, then the arc. The hand-placing switch is still on, yet no further
    // click is needed.
    klicken({QPoint(500, 100), QPoint(400, 200), QPoint(450, 150)});
    ASSERT_EQ(masse().size(), 2u);
    EXPECT_EQ(mass(masse()[1]).art, 10);
    EXPECT_EQ(klickschritt1, 1);
}

TEST_F(Messwerkzeuge, RadiusAndDiameterSnapTo15Degrees) {
    const double r = 100;
    kreis(300, 300, r);
    knopf("ToolButton101");
    struct Fall {
        double grad, erwartet;
    };
    // The angle goes to the nearest multiple of 15: 22 / 15 = 1.47 gives 1, 23 / 15 = 1.53 gives
    // 2, and 352.5 lands on 24 * 15 = 360.
    for (const Fall f : {Fall{22, 15}, Fall{23, 30}, Fall{352.5, 360}}) {
        const double a = f.grad * M_PI / 180;
        // Rounded to whole pixels, so the clicked angle is slightly off the one in the table but
        // still on the same side of the snapping limit.
        klicken(QPoint(int(std::lround(300 + r * std::cos(a))),
                       int(std::lround(300 - r * std::sin(a)))));
        const tmessdaten& m = mass(masse().back());
        EXPECT_EQ(m.art, 6);
        const double e = f.erwartet * M_PI / 180, rs = r * zoomfaktor;
        // Points 1 and 3 are both the centre; point 2 lies on the circle in the snapped direction,
        // not where the click was.
        punkte(m,
               {w(300, 300), QPointF(weltx(300) + rs * std::cos(e), welty(300) - rs * std::sin(e)),
                w(300, 300)});
    }
    // One click made each dimension, and the tool stayed active between them.
    EXPECT_EQ(masse().size(), 3u);

    knopf("ToolButton102");
    // The second click is 100 px above the centre, which is 50 stored units, and the dimension
    // line is expected at that height.
    klicken({QPoint(400, 300), QPoint(350, 200)});
    const tmessdaten& d = mass(masse().back());
    EXPECT_EQ(d.art, 5);
    // Diameter ends: end 1 opposite the click; the line 50 px = 25 up.
    punkte(
        d,
        {{weltx(200), welty(300) - 50}, {weltx(400), welty(300) - 50}, w(200, 300), w(400, 300)});
}

TEST_F(Messwerkzeuge, RefusedPicksStayAtStepOne) {
    // Radii of 80 and 40 px, so there is no single diameter to measure.
    kreis(200, 200, 80, 0, 360, 40);  // an ellipse
    kreis(500, 200, 60);              // a full circle
    const std::int32_t l = strich(100, 300, 300, 300);
    strich(100, 350, 300, 350);  // parallel to it
    struct Fall {
        const char* knopf;
        std::vector<QPoint> klicks;
    };
    const Fall faelle[] = {
        {"ToolButton102", {QPoint(280, 200)}},                    // diameter of an ellipse
        {"ToolButton69", {QPoint(560, 200)}},                     // arc length of a circle
        {"ToolButton103", {QPoint(150, 300), QPoint(250, 300)}},  // one line twice
        {"ToolButton103", {QPoint(150, 300), QPoint(150, 350)}},  // parallel lines
        {"ToolButton70", {QPoint(600, 50)}},                      // no line
    };
    for (const Fall& f : faelle) {
        // Pressing the button again for each row starts the tool from the beginning.
        knopf(f.knopf);
        for (QPoint p : f.klicks) klicken(p);
        EXPECT_EQ(klickschritt1, 1) << f.knopf;
        // In the rows with two clicks the first pick is valid, so the refused second one has to
        // drop it as well.
        EXPECT_EQ(klickschritt2 + klickschritt3, 0) << f.knopf;
    }
    EXPECT_TRUE(masse().empty());
    EXPECT_GT(l, 0);
}

TEST_F(Messwerkzeuge, ArcLengthLeadersAndAngle) {
    kreis(300, 300, 100, 0, 90);
    knopf("ToolButton69");
    // The first click is on the arc at 45 degrees; the second lies 100 px right and 100 px up, or
    // (50, 50) in stored units.
    klicken({QPoint(371, 229), QPoint(400, 200)});
    ASSERT_EQ(masse().size(), 1u);
    const tmessdaten& b = mass(masse()[0]);
    EXPECT_EQ(b.art, 11);
    const double r = 100 * zoomfaktor;
    // The distance from the arc is rounded, not the radius: hypot(50, 50) is 70.71, less 50 is
    // 20.71, rounded to 21, so the outer arc has radius 71.
    const double rr = r + std::nearbyint(std::hypot(50, 50) - r);
    punkte(b, {QPointF(weltx(300) + r, welty(300)), QPointF(weltx(300) + rr, welty(300)),
               QPointF(weltx(300), welty(300) - r), QPointF(weltx(300), welty(300) - rr)});

    // A leader: line, knee, arm in steps of 10 at the knee's height.
    strich(100, 350, 300, 350);
    knopf("ToolButton70");
    // The last click is 47 px right of the knee, 23.5 stored units, which becomes an arm of 20;
    // its y of 320 is ignored.
    klicken({QPoint(200, 350), QPoint(250, 300), QPoint(297, 320)});
    const tmessdaten& p = mass(masse().back());
    EXPECT_EQ(p.art, 7);
    punkte(p, {w(100, 350), w(300, 350), w(250, 300), QPointF(weltx(250) + 20, welty(300))});

    kreis(520, 150, 60);
    knopf("ToolButton71");
    klicken({QPoint(580, 150), QPoint(600, 100), QPoint(630, 110)});
    EXPECT_EQ(mass(masse().back()).art, 8);
    // Kind 8 stores the centre and the clicked point of the circle, whereas kind 9 below stores
    // both ends of the diameter.
    punkte(mass(masse().back()), {w(520, 150), w(580, 150)});
    knopf("ToolButton80");
    klicken({QPoint(580, 150), QPoint(600, 100), QPoint(630, 110)});
    EXPECT_EQ(mass(masse().back()).art, 9);
    punkte(mass(masse().back()), {w(460, 150), w(580, 150)});

    // The angle: vertex, legs on the clicked side, the symbol size, the arc
    // at the third click.
    strich(100, 100, 300, 100);
    strich(200, 50, 200, 250);
    knopf("ToolButton103");
    // The picks right of and above the crossing select the line ends (300, 100) and (200, 50) as
    // legs.
    klicken({QPoint(250, 100), QPoint(200, 60), QPoint(230, 80)});
    const tmessdaten& a = mass(masse().back());
    EXPECT_EQ(a.art, 10);
    // The fourth point of an angle is not a place: its x carries the symbol size and its y is 0.
    punkte(a, {w(200, 100), w(300, 100), w(200, 50), QPointF(symbollaenge, 0)});
    EXPECT_NEAR(a.x5, weltx(230), 1e-9);
}

TEST_F(Messwerkzeuge, VertexOnTheAxesIsAVertex) {
    // Two lines crossing at stored (0, 0), which the old zero test refused.
    ursprungx = -200;
    // With this origin, pixel (400, 200) is stored (400 * 0.5 - 200, 200 * 0.5 - 100) = (0, 0).
    ursprungy = -100;
    fenster->Figurzeichnen();
    strich(300, 200, 500, 200);  // stored y = 0
    strich(400, 100, 400, 300);  // stored x = 0
    knopf("ToolButton103");
    klicken({QPoint(450, 200), QPoint(400, 150), QPoint(430, 170)});
    ASSERT_EQ(masse().size(), 1u);
    EXPECT_NEAR(mass(masse()[0]).x1, 0.0, 1e-9);
    EXPECT_NEAR(mass(masse()[0]).y1, 0.0, 1e-9);
}

TEST_F(Messwerkzeuge, ChainsGoOnUntilCancelled) {
    knopf("ToolButton98");  // horizontal, clicked upwards
    klicken({QPoint(100, 200), QPoint(300, 150), QPoint(200, 240)});
    ASSERT_EQ(masse().size(), 1u);
    // Marks a running chain: from now on a single click adds the next segment.
    EXPECT_EQ(klickschritt4, 1);
    klicken(QPoint(400, 260));
    klicken(QPoint(500, 100));
    ASSERT_EQ(masse().size(), 3u);
    const double y = welty(200);
    double x = weltx(100);
    // The first point was clicked at y = 200 and the second at 150, yet both ends are stored at
    // the first height, so the chain stays level. All lines lie 20 units below it, from the 40 px
    // of the third click.
    for (const std::int32_t s : masse()) {
        const tmessdaten& m = mass(s);
        EXPECT_NEAR(m.y3, y, 1e-9);
        EXPECT_NEAR(m.y4, y, 1e-9);
        EXPECT_NEAR(m.x3, x, 1e-9);  // each segment starts where the last ended
        EXPECT_NEAR(m.y1, y + 20, 1e-9);
        x = m.x4;
    }
    EXPECT_NEAR(x, weltx(500), 1e-9);
    // Ends the chain; the segments already appended stay.
    klicken(QPoint(600, 300), Qt::RightButton);
    EXPECT_EQ(masse().size(), 3u);
    EXPECT_EQ(klickschritt1, 1);

    // Multiple dimensions: one spacing further out, extension lines one
    // spacing longer.
    knopf("ToolButton32");
    // Three clicks make the first dimension, and each later click adds one more.
    klicken(
        {QPoint(100, 330), QPoint(200, 330), QPoint(150, 370), QPoint(300, 350), QPoint(400, 350)});
    const std::vector<std::int32_t> v = masse();
    ASSERT_EQ(v.size(), 6u);
    // The first three entries are the chain from above. The new ones all start at the first
    // clicked point; their lines lie 20, 30 and 40 units out, and their extension lines are 2.5,
    // 12.5 and 22.5 long.
    for (int i = 0; i < 3; ++i) {
        const tmessdaten& m = mass(v[3 + i]);
        EXPECT_NEAR(m.y1, welty(330) + 20 + 10 * i, 1e-9) << i;
        EXPECT_NEAR(m.x3, weltx(100), 1e-9);
        EXPECT_NEAR(m.masshilfslinienlaenge, 2.5 + 10 * i, 1e-6) << i;
    }
    EXPECT_NEAR(mass(v[5]).x4, weltx(400), 1e-9);
}

TEST_F(Messwerkzeuge, OneUndoStepEachAndNoneForNothing) {
    knopf("ToolButton92");
    // Read after the tool has started, so that only the dimensions themselves are counted.
    const int stufe = aktundostufe;
    klicken({QPoint(100, 100), QPoint(300, 100), QPoint(200, 140)});
    // The tool begins again by itself after the third click, so no button is pressed in between.
    klicken({QPoint(100, 300), QPoint(300, 300), QPoint(200, 340)});
    EXPECT_EQ(aktundostufe, stufe + 2);
    const tmessdaten& m = mass(masse()[0]);
    EXPECT_EQ(m.fontname, vermassungsvorgaben.fontname);
    EXPECT_EQ(m.texthoehe, vermassungsvorgaben.texthoehe);
    // Both points on one spot: nothing, and no undo step.
    klicken({QPoint(400, 380), QPoint(400, 380), QPoint(450, 390)});
    EXPECT_EQ(aktundostufe, stufe + 2);
    EXPECT_EQ(masse().size(), 2u);
    QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
    // Undo takes back one whole dimension, and masse no longer lists it.
    EXPECT_EQ(masse().size(), 1u);
}

TEST_F(Messwerkzeuge, StartUpGivesNewDimensionsTheSettings) {
    // Emptied so that the font, height and length found below can come only from the options.
    vermassungsvorgaben = {};
    vermassungsoptionen.schrift = QStringLiteral("Arial");
    vermassungsoptionen.texthoehe = 5.0f;
    vermassungsoptionen.hilfslinienlaenge = 4.0f;
    // Carries the options over into the defaults for new dimensions, so the options must be set
    // before this call.
    vermassungsvorgabenuebernehmen();
    knopf("ToolButton92");
    klicken({QPoint(100, 100), QPoint(300, 100), QPoint(200, 140)});
    const tmessdaten& m = mass(masse()[0]);
    EXPECT_EQ(m.fontname, QStringLiteral("Arial"));
    EXPECT_EQ(m.texthoehe, 5.0f);
    EXPECT_EQ(m.masshilfslinienlaenge, 4.0f);
}

// ---- Rubber bands ---------------------------------------------------------------------

TEST_F(Messwerkzeuge, BandsAreErasedByteForByte) {
    // Against the screen as the last click left it (its reference marker
    // included): the band of every move goes with the next move, a click,
    // Esc, a right click and the end of the tool.
    enum class Ende { Esc, Rechts, Klick, Clr };
    for (const Ende e : {Ende::Esc, Ende::Rechts, Ende::Klick, Ende::Clr}) {
        knopf("ToolButton92");
        klicken(QPoint(100, 100));
        // Taken after the first click, because that click leaves a marker which belongs to the
        // clean picture.
        QImage sauber = bild();
        bewegen(QPoint(300, 120));
        const QImage band = bild();
        // Without a visible band, the comparisons that follow would prove nothing.
        EXPECT_NE(band, sauber);
        bewegen(QPoint(310, 160));
        bewegen(QPoint(300, 120));
        // Going to another point and back must give the same picture, so the band in between left
        // no pixels behind.
        EXPECT_EQ(bild(), band);
        switch (e) {
            case Ende::Esc:
                QTest::keyClick(fenster.get(), Qt::Key_Escape);
                break;
            case Ende::Rechts:
                // Sent straight to the surface at the last position, so that the click itself has
                // to remove the band and not a move before it.
                QTest::mouseClick(flaeche, Qt::RightButton, {}, QPoint(300, 120));
                break;
            case Ende::Klick:
                klicken(QPoint(300, 120));
                // The second click changes the picture, so a new reference is taken; the next band
                // is then measured against it and ended with Esc.
                sauber = bild();
                bewegen(QPoint(200, 150));
                QTest::keyClick(fenster.get(), Qt::Key_Escape);
                break;
            case Ende::Clr:  // as a tool button ends the tool
                fenster->clr();
                break;
        }
        EXPECT_TRUE(bild() == sauber) << int(e);
        // -1 stands for no band on the screen.
        EXPECT_EQ(vorschaux, -1.0);
        EXPECT_TRUE(masse().empty());
    }
}

TEST_F(Messwerkzeuge, FigureRules) {
    knopf("ToolButton92");
    klicken({QPoint(100, 100), QPoint(300, 100)});
    // On the measured line: no extension lines.
    bewegen(QPoint(200, 100));
    // One stroke is the dimension line by itself; off the measured line, two extension lines join
    // it.
    EXPECT_EQ(messvorschaufigur().zuege.size(), 1u);
    // Off the line: whole units, exact with Ctrl.
    bewegen(QPoint(200, 141));
    EXPECT_EQ(messvorschaufigur().zuege.size(), 3u);
    // 41 px are 20.5 units, rounded to the even 20; with Ctrl, 43 px stay at 21.5.
    EXPECT_EQ(vorschaulaenge, 20.0);
    strgtaste = 1;
    bewegen(QPoint(200, 143));
    EXPECT_EQ(vorschaulaenge, 21.5);
    strgtaste = 0;
    QTest::keyClick(fenster.get(), Qt::Key_Escape);

    // A leader's arm moves in steps of 10 and stays level.
    strich(100, 350, 300, 350);
    knopf("ToolButton70");
    klicken({QPoint(200, 350), QPoint(250, 300)});
    // These are 4.5, 6.5 and 30.5 units from the knee, none of them a multiple of 10, so each has
    // to be snapped. The arm keeps the knee's y although the cursor is at 250.
    for (const int x : {259, 263, 311}) {
        bewegen(QPoint(x, 250));
        EXPECT_EQ(std::fmod(vorschaulaenge, 10.0), 0.0) << x;
        EXPECT_EQ(messvorschaufigur().zuege[0].back().y(), 300) << x;
    }
    QTest::keyClick(fenster.get(), Qt::Key_Escape);

    // A typed step-2 point is followed exactly, unsnapped.
    knopf("ToolButton92");
    klicken(QPoint(100, 100));
    numerischeeingabe = 1;
    messpunkt2x = weltx(333);
    messpunkt2y = welty(222);
    // Called directly with position 0, 0: in numeric mode the preview must follow the point set in
    // the globals and not the mouse.
    messenmausmove2(nullptr, nullptr, 0, 0);
    EXPECT_EQ(messvorschaufigur().zuege[0].back(), QPoint(333, 222));
    // The move must not write a rounded value back into the typed point.
    EXPECT_NEAR(messpunkt2x, weltx(333), 1e-9);
    numerischeeingabe = 0;
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
}

TEST_F(Messwerkzeuge, TextBoxTurnsOnlyBetween90And271) {
    // The box size is set by hand, so the result does not depend on any font.
    masstextpixelbreite = 10;
    masstextpixelhoehe = 4;
    struct Fall {
        float winkel;
        QPoint ecke;  // the corner at the text's end
    };
    // Angles from 91 to 270 are turned by 180 degrees to keep the text readable: 180 acts as 0,
    // and 270 acts as 90, so its text runs up. 271 is left as it is and runs down.
    for (const Fall f : {Fall{90, {0, -10}}, Fall{91, {0, 10}}, Fall{270, {0, -10}},
                         Fall{271, {0, 10}}, Fall{0, {10, 0}}, Fall{180, {10, 0}}}) {
        const std::vector<QPoint> r = masstextrahmen({0, 0}, f.winkel);
        ASSERT_EQ(r.size(), 5u);
        EXPECT_EQ(r[1], f.ecke) << f.winkel;
        // The fifth point repeats the first, which closes the outline.
        EXPECT_EQ(r[4], r[0]);
    }
}

TEST_F(Messwerkzeuge, ArcTextBoxFlipsItsRadius) {
    vermassungsoptionen.textautomatisch = 1;
    vermassungsvorgaben.textposition = 0;
    kreis(350, 200, 100, 0, 90);
    knopf("ToolButton69");
    klicken({QPoint(421, 129), QPoint(450, 100)});
    // The arc is fixed and the text box now follows the cursor.
    ASSERT_EQ(klickschritt5, 1);
    // Moves the cursor to the given angle on a circle of 150 px about the arc's centre. The text
    // box is the last stroke of the preview, and the result is the distance from the centre to the
    // middle of the box's first side.
    const auto abstand = [&](double grad) {
        const double a = grad * M_PI / 180;
        bewegen(QPoint(int(std::lround(350 + 150 * std::cos(a))),
                       int(std::lround(200 - 150 * std::sin(a)))));
        const std::vector<QPoint>& box = messvorschaufigur().zuege.back();
        const double mx = (box[0].x() + box[1].x()) / 2.0, my = (box[0].y() + box[1].y()) / 2.0;
        return std::hypot(mx - 350, my - 200);
    };
    // The tangent runs 90 degrees behind the cursor's direction: 135 and
    // 315 are passed at 225 and 45.
    EXPECT_GT(abstand(50), abstand(40) + 1);
    // On the opposite side the jump goes the other way: passing 225 brings the box closer to the
    // centre.
    EXPECT_LT(abstand(230), abstand(220) - 1);
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    // Esc while the text is waiting drops the whole dimension, although its arc was already fixed.
    EXPECT_TRUE(masse().empty());
}

}  // namespace
