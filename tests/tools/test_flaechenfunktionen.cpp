// The area tools on the real window, driven by mouse and key events on the
// drawing surface: the objects they append with their fill, one undo step
// each, and rubber bands that leave the screen image as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <vector>

#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/attribute.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/clock.h"
#include "render/flaechen.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"
#include "tools/flaechenfunktionen.h"

namespace {

class Flaechenwerkzeuge : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        werkzeuge_init();
        // The clock stands still at a chosen value, so time passes in a test when klicken moves it
        // on.
        platform::setTickCount(5'000'000);
        TFenster& f = starten();
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        flaeche = f.zeichenflaeche();
        // The tools read these globals at each click, so they are put to a known state: snapping
        // off, plain fill without border, no texture chosen, six corners.
        fensteraktiv = 1;
        eingabepause = 0;
        benutzerwinkel = 0.0f;
        fangaktiv = 0;
        flaechenmodus = 1;
        flaechenfuellart = 0;
        transparenzposition = 10;
        texturlistenindex = -1;
        texturlistenpfade.clear();
        katalogtexturen.clear();
        flaecheneckenzahl = 6.0;
        splineart = 0;
    }
    void TearDown() override {
        benutzerwinkel = 0.0f;
        fangaktiv = 1;
        flaechenmodus = 1;
        flaechenfuellart = 0;
        texturlistenpfade.clear();
        katalogtexturen.clear();
        texturlistenindex = -1;
        // Gives up the fixed clock, so that later tests do not run on the frozen time.
        platform::setTickCount(std::nullopt);
        Programmlauf::TearDown();
    }

    // The code is set first, so that startparameter prepares the tool just chosen.
    void werkzeug(std::uint16_t code) {
        aktwerkzeug = code;
        fenster->startparameter();
    }
    void bewegen(QPoint p) { QTest::mouseMove(flaeche, p); }
    // The mouse is moved first, as it would be by hand, so the tool has seen the position before
    // the press. The clock then goes on by 1000 ticks, so that no two clicks share a time.
    void klicken(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        bewegen(p);
        QTest::mouseClick(flaeche, b, {}, p);
        platform::setTickCount(platform::tickCount() + 1000);
    }
    void klicken(std::initializer_list<QPoint> ps) {
        for (const QPoint p : ps) klicken(p);
    }
    // A deep copy: the surface goes on drawing into its own image, and a snapshot must not change
    // with it.
    QImage bild() const { return flaeche->bildschirm().copy(); }

    static double weltx(double px) { return px * zoomfaktor + ursprungx; }
    static double welty(double py) { return py * zoomfaktor + ursprungy; }
    // An object is there while its undo stage is positive and not above the current one. An object
    // of stage 5 is alive at stage 5, gone after an Undo to stage 4, and back after Redo, without
    // its slot being given up.
    static bool lebt(std::int32_t slot) {
        const int s = undostufelesen(slot);
        return s > 0 && s <= aktundostufe;
    }
    static const Tpolygondaten& polygon(std::int32_t s) { return *polygonsatz(s); }
    // The stored points of a polygon, in pixels.
    static std::vector<QPointF> pixelpunkte(std::int32_t s) {
        std::vector<QPointF> p;
        const Tpolygondaten& d = polygon(s);
        // Turns stored units back into surface pixels, so that the results can be compared
        // directly with the clicked points.
        for (int i = 0; i < d.anzahl; ++i)
            p.emplace_back((d.x[i] - ursprungx) / zoomfaktor, (d.y[i] - ursprungy) / zoomfaktor);
        return p;
    }

    // Belongs to the window made by starten and is fetched anew in SetUp, so the fixture does not
    // delete it.
    Zeichenflaeche* flaeche = nullptr;
};

// One area tool with the clicks that bring it to an object of the given type. The finishing right
// click is not among the clicks.
struct Werkzeugfall {
    std::uint16_t code;
    std::vector<QPoint> klicks;
    bool rechtsklick;  // finished by a right click
    TObjektart art;
};

// The list is built once, on first use. Rows without a right click finish with their last click,
// which is why the rubber band test stops one click short of it.
const std::vector<Werkzeugfall>& werkzeugfaelle() {
    static const std::vector<Werkzeugfall> f = {
        {9, {{200, 200}, {300, 200}, {300, 300}}, true, oaPolygon},
        {16, {{200, 200}, {320, 280}}, false, oaPolygon},
        {37, {{250, 250}, {300, 250}}, false, oaPolygon},
        {17, {{250, 250}, {300, 270}}, false, oaBogen},
        {30, {{200, 250}, {250, 200}, {300, 260}}, false, oaBogen},
        {19, {{250, 250}, {300, 250}, {250, 200}, {200, 250}}, false, oaBogen},
        {31, {{200, 250}, {250, 200}, {300, 260}}, false, oaBogen},
        {38, {{200, 250}, {300, 260}, {250, 200}}, false, oaPolygon},
        {18, {{250, 250}, {320, 290}}, false, oaBogen},
        {21, {{250, 250}, {320, 290}, {250, 200}, {200, 250}}, false, oaBogen},
        {23, {{250, 250}, {300, 250}, {330, 250}}, false, oaPolygon},
        {24, {{250, 250}, {300, 250}, {250, 180}, {180, 250}}, false, oaPolygon},
        {34, {{200, 250}, {320, 250}, {240, 200}, {280, 300}}, false, oaBezier},
        {35, {{200, 250}, {260, 200}, {320, 260}}, true, oaSpline},
    };
    return f;
}

}  // namespace

TEST_F(Flaechenwerkzeuge, EveryToolAppendsOneFilledAreaAsOneUndoStep) {
    aktlinientyp = 3;
    aktflaechenfarbe = 0x00FF00;
    aktfarbe = 0x0000FF;
    for (const Werkzeugfall& f : werkzeugfaelle()) {
        werkzeug(f.code);
        const std::int32_t n = objektanzahl;
        const int stufe = aktundostufe;
        for (const QPoint p : f.klicks) {
            // Moving off the point before each click brings up a rubber band first, so the click
            // also has to cope with one on the screen.
            bewegen(p + QPoint(3, 2));
            klicken(p);
        }
        if (f.rechtsklick) klicken(f.klicks.back() + QPoint(20, 30), Qt::RightButton);
        // Stops at a wrong count, because the checks below read the last slot and would otherwise
        // look at the object of an earlier tool.
        ASSERT_EQ(objektanzahl, n + 1) << f.code;
        EXPECT_EQ(aktundostufe, stufe + 1) << f.code;
        EXPECT_EQ(objekttyplesen(objektanzahl), f.art) << f.code;
        TLinientyp typ = 0;
        linientyplesen(objektanzahl, typ);
        // An area is stored with the negated line type: current type 3 becomes -3. The current
        // type itself must be 3 again afterwards, or the next line drawn would be affected.
        EXPECT_EQ(typ, -3) << f.code;
        std::int32_t farbe = 0;
        farbelesen(objektanzahl, farbe);
        // The object takes the area colour 0x00FF00, not the line colour 0x0000FF set beside it.
        EXPECT_EQ(farbe, 0x00FF00) << f.code;
        EXPECT_EQ(aktlinientyp, 3) << "restored after the adder";
        EXPECT_EQ(entscheidenderschritt(), 1) << f.code;
        EXPECT_TRUE(lebt(objektanzahl)) << f.code;
        fenster->Undo1Click();
        EXPECT_FALSE(lebt(n + 1)) << f.code;
        fenster->Redo1Click();
        // Redo leaves the area in the drawing, so the next tool starts from a higher count; this
        // is why n and stufe are read anew in each round.
        EXPECT_TRUE(lebt(n + 1)) << f.code;
    }
}

TEST_F(Flaechenwerkzeuge, EveryRubberBandIsErasedByteForByte) {
    for (const Werkzeugfall& f : werkzeugfaelle()) {
        werkzeug(f.code);
        // Leaves out the click that would finish the object: a tool with four clicks is followed
        // through three steps, a right-click tool through two.
        const std::size_t schritte = f.rechtsklick ? 2 : f.klicks.size() - 1;
        for (std::size_t i = 0; i < schritte; ++i) {
            klicken(f.klicks[i]);
            // Taken after the click and before the next move, so it holds the drawing without a
            // band for this step.
            const QImage vorher = bild();
            bewegen(f.klicks[i + 1 < f.klicks.size() ? i + 1 : i] + QPoint(17, 9));
            // The second move must first erase the band of the first; what it left behind would
            // show in the comparison after clr.
            bewegen(f.klicks[i + 1 < f.klicks.size() ? i + 1 : i] + QPoint(-11, 23));
            EXPECT_NE(bild(), vorher) << f.code << " step " << i + 2;
            fenster->clr();
            EXPECT_EQ(bild(), vorher) << f.code << " step " << i + 2;
        }
        // Esc erases the band of the last step as well.
        const std::int32_t n = objektanzahl;
        const QImage vorher = bild();
        bewegen(f.klicks.back() + QPoint(5, 40));
        if (!f.rechtsklick) {
            QTest::keyClick(fenster.get(), Qt::Key_Escape);
            EXPECT_EQ(bild(), vorher) << f.code;
            EXPECT_EQ(objektanzahl, n) << f.code;
        } else {
            // Tools finished by a right click are cancelled through the window instead, because
            // Esc makes a spline area out of the points set so far.
            fenster->funktionsabbruch();
            EXPECT_EQ(bild(), vorher) << f.code;
            EXPECT_EQ(objektanzahl, n) << "a window cancel drops the points";
        }
        EXPECT_EQ(entscheidenderschritt(), 1) << f.code;
    }
}

TEST_F(Flaechenwerkzeuge, ARightClickErasesTheBandAndFinishesThePolygon) {
    werkzeug(9);
    klicken({{100, 100}, {200, 100}, {200, 200}});
    const QImage vorher = bild();
    bewegen({150, 250});
    const std::int32_t n = objektanzahl;
    klicken({150, 250}, Qt::RightButton);
    ASSERT_EQ(objektanzahl, n + 1);
    // A triangle closed by repeating its first point.
    const std::vector<QPointF> p = pixelpunkte(objektanzahl);
    // Three clicked points and the closing one make four. The place of the right click, (150,
    // 250), is not taken as a vertex, unlike with the spline area.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], QPointF(100, 100));
    EXPECT_EQ(p[2], QPointF(200, 200));
    EXPECT_EQ(p[3], p[0]);
    EXPECT_NE(bild(), vorher) << "the area is drawn";
    // Two clicks and a right click make nothing.
    klicken({{100, 300}, {200, 300}});
    klicken({150, 350}, Qt::RightButton);
    EXPECT_EQ(objektanzahl, n + 1);
    EXPECT_EQ(entscheidenderschritt(), 1);
}

TEST_F(Flaechenwerkzeuge, TheSplineAreaTakesTheCursorPointAndItsType) {
    for (std::uint8_t art : {0, 1}) {
        werkzeug(35);
        splineart = art;
        klicken({{100, 100}, {200, 150}});
        bewegen({260, 90});
        klicken({260, 90}, Qt::RightButton);
        const Tpolygondaten& d = polygon(objektanzahl);
        ASSERT_EQ(objekttyplesen(objektanzahl), oaSpline);
        // Two clicks and the cursor position at the right click make three points.
        EXPECT_EQ(d.anzahl, 3);
        EXPECT_EQ(pixelpunkte(objektanzahl)[2], QPointF(260, 90));
        EXPECT_EQ(d.splineart, art);
    }
    // Esc with the cursor still on the last vertex: two points, no duplicate.
    werkzeug(35);
    klicken({{100, 100}, {200, 150}});
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    // The cursor has not moved since the second click, so taking its position as well would store
    // the last vertex twice.
    EXPECT_EQ(polygon(objektanzahl).anzahl, 2);
}

TEST_F(Flaechenwerkzeuge, PointTables) {
    // Rectangle: five points.
    werkzeug(16);
    klicken({{10, 10}, {50, 30}});
    EXPECT_EQ(pixelpunkte(objektanzahl),
              (std::vector<QPointF>{{10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 10}}));
    // Regular polygon of six corners: seven points, the last on the corner.
    flaecheneckenzahl = 6.4;
    werkzeug(37);
    klicken({{300, 300}, {360, 280}});
    std::vector<QPointF> p = pixelpunkte(objektanzahl);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[0], QPointF(360, 280));
    // The closing corner is calculated from an angle and not copied from the first, hence the
    // tolerance.
    EXPECT_NEAR(p[6].x(), 360, 1e-3);
    EXPECT_NEAR(p[6].y(), 280, 1e-3);
    // Ring: 723 points, the circles joined straight below the centre.
    werkzeug(23);
    klicken({{300, 300}, {340, 300}, {320, 300}});
    p = pixelpunkte(objektanzahl);
    // Each circle has 361 points, one per degree from 0 to 360, and one more closes the outline:
    // 361 + 361 + 1 = 723. The outer circle of radius 40 starts at index 0, the inner one of
    // radius 20 at index 361.
    ASSERT_EQ(p.size(), 723u);
    EXPECT_NEAR(p[0].x(), 300, 1e-9);
    EXPECT_NEAR(p[0].y(), 340, 1e-9);
    EXPECT_NEAR(p[361].y(), 320, 1e-9);
    EXPECT_EQ(p[722], p[0]);
}

TEST_F(Flaechenwerkzeuge, TheRingSegmentRunsInWholeDegreesFromItsStart) {
    werkzeug(24);
    klicken({{300, 300}, {400, 300}, {350, 280}});
    // Three clicks are done and the tool waits for the fourth; only in this state does the direct
    // call below make sense.
    ASSERT_EQ(klickschritt4, 1);
    bewegen({300, 200});
    // The band is taken off the screen before the values behind it are replaced by hand.
    fenster->clr();
    // Clicks on whole pixels would hardly give exactly 10 and 50.5 degrees, so the values are set
    // directly and the handler of the fourth click is called with them.
    startwinkel = 10.0f;
    endwinkel = 50.5f;
    radius = 100.0;
    radius2 = 50.0;
    flaechenmausdown4(nullptr, flaeche, 300, 200);
    const std::vector<QPointF> p = pixelpunkte(objektanzahl);
    std::vector<double> aussen, innen;
    // The loop leaves out the closing point, which would otherwise count as an outer point twice.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // Screen y grows downwards, so it is reversed to make the angles run counter-clockwise.
        // The limit of 75 lies between the radii 50 and 100 and separates the two edges.
        const double dx = p[i].x() - 300, dy = 300 - p[i].y();
        const double a = std::atan2(dy, dx) * 180 / M_PI;
        (std::hypot(dx, dy) > 75 ? aussen : innen).push_back(std::round(a * 1000) / 1000);
    }
    std::vector<double> a1, a2;
    // The outer edge goes 10, 11 ... 50 and then to the odd end at 50.5. The inner edge counts
    // back from there, 50.5, 49.5 ... 11.5, and goes straight to 10: there is no point at 10.5.
    for (int a = 10; a <= 50; ++a) a1.push_back(a);
    a1.push_back(50.5);
    for (double a = 50.5; a >= 11.5; a -= 1) a2.push_back(a);
    a2.push_back(10);
    EXPECT_EQ(aussen, a1);
    EXPECT_EQ(innen, a2);
    EXPECT_EQ(p.back(), p.front());
}

TEST_F(Flaechenwerkzeuge, ARotatedUserSystemTurnsPolygonAndRingSegment) {
    // With the axes turned by 30 degrees the points must still lie where they were clicked. A turn
    // left over would move the corner, at radius 80, by 2 * 80 * sin(15°), about 41 pixels.
    benutzerwinkel = 30.0f;
    werkzeug(37);
    klicken({{300, 300}, {380, 300}});
    std::vector<QPointF> p = pixelpunkte(objektanzahl);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_NEAR(p[6].x(), 380, 1e-3);
    EXPECT_NEAR(p[6].y(), 300, 1e-3);
    werkzeug(24);
    klicken({{300, 300}, {400, 300}, {300, 200}, {200, 300}});
    p = pixelpunkte(objektanzahl);
    // The outer edge starts in the clicked direction (up) and ends at the
    // other (left).
    EXPECT_NEAR(p.front().x(), 300, 1e-6);
    EXPECT_NEAR(p.front().y(), 200, 1e-6);
}

TEST_F(Flaechenwerkzeuge, NoObjectNoUndoStep) {
    // An ellipse whose corner lies level with its centre has a radius of 0.
    werkzeug(18);
    const std::int32_t n = objektanzahl;
    const int stufe = aktundostufe;
    klicken({{300, 300}, {360, 300}});
    EXPECT_EQ(objektanzahl, n);
    // An undo step without an object would make the next Undo appear to do nothing.
    EXPECT_EQ(aktundostufe, stufe);
    EXPECT_EQ(entscheidenderschritt(), 1);
    // Three points on one line give no circle at the third click.
    for (std::uint16_t code : {30, 31, 38}) {
        werkzeug(code);
        klicken({{200, 300}, {250, 300}, {300, 300}});
        EXPECT_EQ(objektanzahl, n) << code;
        EXPECT_EQ(aktundostufe, stufe) << code;
        EXPECT_EQ(entscheidenderschritt(), 1) << code;
    }
}

TEST_F(Flaechenwerkzeuge, AVertexBeyondTheBuffersIsNotAddedAndTheAreaStillFinishes) {
    werkzeug(9);
    klicken({{100, 100}, {200, 100}, {200, 200}});
    // The count is set by hand instead of clicking the buffer full. Two places are still free, yet
    // the next vertex must be refused.
    punktanzahl = punktpuffergroesse - 2;
    punktex[punktanzahl - 1] = 999.0;
    klicken({300, 300});
    EXPECT_EQ(punktanzahl, punktpuffergroesse - 2);
    EXPECT_EQ(klickschritt2, 1);
    const std::int32_t n = objektanzahl;
    klicken({310, 310}, Qt::RightButton);
    ASSERT_EQ(objektanzahl, n + 1);
    // Finishing adds the closing point: (punktpuffergroesse - 2) + 1 = punktpuffergroesse - 1,
    // which still fits into the buffer.
    EXPECT_EQ(polygon(objektanzahl).anzahl, punktpuffergroesse - 1);
}

TEST_F(Flaechenwerkzeuge, FillModeAndTransparencyTables) {
    // Fill kinds 0 and 3 share their modes, 1 without and 4 with a border, so the mode alone does
    // not tell them apart.
    const struct {
        int fuellart;
        bool rand;
        std::uint8_t modus;
    } modi[] = {{0, false, 1}, {0, true, 4}, {1, false, 3}, {1, true, 2},
                {2, false, 5}, {2, true, 6}, {3, false, 1}, {3, true, 4}};
    for (const auto& m : modi) EXPECT_EQ(fuellmodusvon(m.fuellart, m.rand), m.modus);
    // Position 0 stands apart with the value 0; the other positions tested give falling values,
    // from 180 at 6 to 1 at 20.
    const std::pair<int, int> t[] = {{0, 0}, {6, 180}, {10, 128}, {20, 1}};
    for (const auto& [pos, wert] : t) EXPECT_EQ(transparenzvon(pos), wert) << pos;
}

TEST_F(Flaechenwerkzeuge, TheFillSequenceGivesHatchBorderTransparencyAndBorderColour) {
    gewaehlteschraffurname = QStringLiteral("Beton");
    aktfarbe = 0x123456;
    const struct {
        int fuellart;
        bool rand;
        QString schraffur;
        std::uint8_t transparenz;
    } faelle[] = {
        {1, false, "Beton", 0}, {1, true, "Beton", 0}, {3, false, "", 180}, {0, true, "", 0}};
    for (const auto& f : faelle) {
        flaechenfuellart = f.fuellart;
        flaechenmodus = fuellmodusvon(f.fuellart, f.rand);
        // The position is the same in all four cases, yet 180 is stored for fill kind 3 alone. In
        // the same way the chosen hatch name reaches the object for fill kind 1 alone.
        transparenzposition = 6;
        werkzeug(16);
        klicken({{100, 100}, {150, 160}});
        QString name;
        // Preset to 9, a value not expected in any case, so a read that leaves its variable
        // untouched is noticed.
        std::uint8_t rand = 9, transparenz = 9;
        std::int32_t randfarbe = 0;
        std::int16_t textur = 9;
        std::uint8_t faktor = 0;
        schraffurlesen(objektanzahl, name);
        randlesen(objektanzahl, rand);
        transparenzlesen(objektanzahl, transparenz);
        randfarbelesen(objektanzahl, randfarbe);
        texturlesen(objektanzahl, textur, faktor);
        EXPECT_EQ(name, f.schraffur);
        EXPECT_EQ(rand, f.rand ? 1 : 0);
        EXPECT_EQ(transparenz, f.transparenz);
        // The border colour is stored even for an area without a border.
        EXPECT_EQ(randfarbe, 0x123456);
        EXPECT_EQ(textur, 0);
    }
    // The fixture's TearDown does not clear this name, so the test does it.
    gewaehlteschraffurname.clear();
}

TEST_F(Flaechenwerkzeuge, ATextureIsEnteredOnceAndNamesCountWhole) {
    QImage holz(16, 16, QImage::Format_RGB32);
    holz.fill(Qt::darkYellow);
    texturlistenpfade = {"/t/wood.png", "/t/WOOD.BMP", "/t/wood.png"};
    // Pictures and paths belong together by position, and texturlistenindex selects from both.
    katalogtexturen = {holz, holz, holz};
    flaechenmodus = 5;
    texturfaktor = 80;
    // The name list may already hold entries, so the numbers are counted from its present size.
    // They start at 1, because 0 means no texture.
    const qsizetype vorher = bildtexturnamen.size();
    const std::int16_t erwartet[] = {std::int16_t(vorher + 1), std::int16_t(vorher + 2),
                                     std::int16_t(vorher + 1)};
    for (int k = 0; k < 3; ++k) {
        texturlistenindex = k;
        werkzeug(17);
        klicken({{200, 200}, {230, 200}});
        std::int16_t nummer = 0;
        std::uint8_t faktor = 0;
        texturlesen(objektanzahl, nummer, faktor);
        EXPECT_EQ(nummer, erwartet[k]) << k;
        EXPECT_EQ(faktor, 80);
    }
    ASSERT_EQ(bildtexturnamen.size(), vorher + 2);
    // Names are kept without their folder and in capitals. The ending counts, so WOOD.PNG and
    // WOOD.BMP are two entries, while the third area finds the first entry again.
    EXPECT_EQ(bildtexturnamen[vorher], "WOOD.PNG");
    EXPECT_EQ(bildtexturnamen[vorher + 1], "WOOD.BMP");
    EXPECT_EQ(texturliste.size(), std::size_t(vorher + 2));
    // Nothing chosen: texture 0, and the area is still made.
    texturlistenindex = -1;
    const std::int32_t n = objektanzahl;
    klicken({{300, 300}, {330, 300}});
    ASSERT_EQ(objektanzahl, n + 1);
    std::int16_t nummer = 9;
    std::uint8_t faktor = 0;
    texturlesen(objektanzahl, nummer, faktor);
    EXPECT_EQ(nummer, 0);
    EXPECT_TRUE(lebt(objektanzahl));
}

TEST_F(Flaechenwerkzeuge, AVertexSnapsToALinesEndPoint) {
    undoschrittbeginnen();
    linieanfuegen(0, 100, 100, 200, 100);
    // The line is appended directly, so it has to be entered in the undo step and the figure drawn
    // by hand.
    undoneuesobjekt(objektanzahl);
    fenster->Figurzeichnen();
    fangaktiv = 1;
    fangenendpunkte = 1;
    rasterzeigen = 0;
    linealzeigen = 0;
    // The snapping gets its cursor position through this hook. It is answered from mausx and
    // mausy, so it follows the simulated mouse events and not the real pointer.
    fangcursorlesen = [this] { return flaeche->mapToGlobal(QPoint(mausx, mausy)); };
    werkzeug(9);
    // The first click is 3 pixels right of and 2 below the line's end (200, 100), close enough to
    // be drawn onto it.
    klicken({{203, 102}, {300, 300}, {300, 150}});
    klicken({310, 160}, Qt::RightButton);
    // Both are reset ahead of the ASSERT, which would leave the test on failure; the hook refers
    // to the fixture and must not outlive it.
    fangenendpunkte = 0;
    fangcursorlesen = nullptr;
    ASSERT_EQ(objekttyplesen(objektanzahl), oaPolygon);
    const QPointF p = pixelpunkte(objektanzahl)[0];
    EXPECT_NEAR(p.x(), 200, 1e-9);
    EXPECT_NEAR(p.y(), 100, 1e-9);
}

TEST_F(Flaechenwerkzeuge, ThePanelTakesTheFirstTwoClicksButNeverTheThird) {
    std::vector<int> gefragt;
    // Returning true says that the panel has dealt with the click, so the tool sets no point and
    // does not advance.
    flaechenpaneleingabe = [&gefragt](int schritt) {
        gefragt.push_back(schritt);
        return true;
    };
    werkzeug(23);
    klicken({200, 200});
    EXPECT_EQ(klickschritt1, 1) << "the tool stays at its step";
    // Without the hook the next two clicks place centre and first radius, which brings the ring to
    // its third step.
    flaechenpaneleingabe = nullptr;
    klicken({{200, 200}, {240, 200}});
    flaechenpaneleingabe = [&gefragt](int schritt) {
        gefragt.push_back(schritt);
        return true;
    };
    const std::int32_t n = objektanzahl;
    klicken({260, 200});
    // The hook holds a reference to the local list, so it is removed before the test ends.
    flaechenpaneleingabe = nullptr;
    EXPECT_EQ(objektanzahl, n + 1) << "a third click places its point";
    // The list still holds the single entry from the first click: the hook was in place for the
    // third click but was not asked.
    EXPECT_EQ(gefragt, std::vector<int>{1});
}
