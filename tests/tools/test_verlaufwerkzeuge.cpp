// The gradient tools and the gradient panel on the real window: the point
// lists and type bytes the tools append, their cancel, their rubber bands,
// and the preview strip of the panel.
#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <vector>

#include "model/attribute.h"
#include "shell/panelwerte.h"
#include "shell/verlaufpanel.h"
#include "tools/verlauffunktionen.h"
#include "tools/werkzeugfixture.h"
#include "tools/zeichenfunktionen.h"

namespace {

// Feeds clicks to the gradient tools and checks the polygon records they append, their rubber
// bands and the controls of the gradient panel. eingeben() turns a list of points into mouse
// input, and verlauf() reads back the record in the last slot. Type, transparency and corner count
// come from globals that the panel also writes, so TearDown resets them. Expected positions are
// given in pixels and converted with weltx() and welty() before comparing.
class Verlaufwerkzeuge : public Werkzeuglauf {
protected:
    void TearDown() override {
        verlaufhls = verlaufgegenuhrzeigersinn = verlauftransparenz = 0;
        eckenzahl = 6;
        Werkzeuglauf::TearDown();
    }
    // Left clicks, and a right click where the point is negated.
    void eingeben(const std::vector<QPoint>& punkte) {
        for (QPoint p : punkte) {
            // Only x decides, so a point for a right click needs an x above 0 and both coordinates
            // negated. The cursor is moved there first, because some tools take the cursor
            // position at the right click as a point.
            if (p.x() < 0) {
                bewegen(-p);
                QTest::mouseClick(flaeche, Qt::RightButton, {}, -p);
            } else {
                klicken(p);
            }
        }
    }
    static const Tpolygondaten& verlauf(std::int32_t slot) { return *polygonsatz(slot); }
};

// One run of a tool with its expected record. anzahl counts all points, zweitanzahl those of the
// second polygon, so two triangles give 6 and 3.
struct Verlauffall {
    std::uint16_t werkzeug;
    std::vector<QPoint> eingaben;
    std::uint8_t art;
    std::vector<QPointF> punkte;  // pixels; empty: only the count is checked
    std::uint16_t anzahl, zweitanzahl;
};

}  // namespace

TEST_F(Verlaufwerkzeuge, EachToolAppendsItsPointListInOneUndoStep) {
    // The third click of 400 only sets the height, and the rectangle repeats its first corner: 4 +
    // 1 = 5. Tool 404 stores 36 rim points and the centre, 405 two rings of 36, and 406 six
    // corners, the repeated first one and the centre. For 402 and 403 the right click at (250,
    // 250) adds no point; it only ends the outline.
    const Verlauffall faelle[] = {
        {400,
         {{100, 100}, {200, 100}, {150, 140}},
         1,
         {{100, 100}, {200, 100}, {200, 140}, {100, 140}, {100, 100}},
         5,
         0},
        {401,
         {{100, 100}, {300, 250}, {150, 150}, {250, 200}},
         2,
         {{100, 100},
          {300, 100},
          {300, 250},
          {100, 250},
          {150, 150},
          {250, 150},
          {250, 200},
          {150, 200}},
         8,
         0},
        {402,
         {{100, 100}, {200, 100}, {200, 200}, {-250, -250}, {150, 150}},
         3,
         {{100, 100}, {200, 100}, {200, 200}, {150, 150}},
         4,
         0},
        {403, {{100, 100}, {200, 100}, {200, 200}, {-250, -250}, {150, 150}}, 4, {}, 4, 0},
        {404, {{300, 300}, {300, 350}}, 5, {}, 37, 0},
        {405, {{200, 200}, {200, 250}, {400, 300}, {400, 320}}, 6, {}, 72, 0},
        {406, {{300, 300}, {400, 300}}, 3, {}, 8, 0},
        // The second polygon ends at the cursor of the right click.
        {407,
         {{100, 100}, {200, 100}, {150, 200}, {-260, -260}, {120, 120}, {180, 120}, {-150, -170}},
         7,
         {{100, 100}, {200, 100}, {150, 200}, {120, 120}, {180, 120}, {150, 170}},
         6,
         3},
    };
    // Two different colours, so a swap of farbe and zweitfarbe would show.
    aktfarbe = 0x0000FF;
    aktflaechenfarbe = 0xFF0000;
    for (const Verlauffall& f : faelle) {
        SCOPED_TRACE(f.werkzeug);
        werkzeug(f.werkzeug);
        const std::int32_t n = objektanzahl;
        const int stufe = aktundostufe;
        eingeben(f.eingaben);
        ASSERT_EQ(objektanzahl, n + 1);
        EXPECT_EQ(aktundostufe, stufe + 1);
        EXPECT_EQ(entscheidenderschritt(), 1);
        ASSERT_EQ(objekttyplesen(n + 1), oaVerlauf);
        const Tpolygondaten& d = verlauf(n + 1);
        EXPECT_EQ(d.verlaufart, f.art);
        ASSERT_EQ(d.anzahl, f.anzahl);
        EXPECT_EQ(d.zweitanzahl, f.zweitanzahl);
        EXPECT_EQ(d.farbe, 0x0000FF);
        EXPECT_EQ(d.zweitfarbe, 0xFF0000);
        // Without listed points the loop does nothing, and the count above is the only check of
        // the shape.
        for (std::size_t i = 0; i < f.punkte.size(); ++i) {
            EXPECT_NEAR(d.x[i], weltx(f.punkte[i].x()), 1e-6) << i;
            EXPECT_NEAR(d.y[i], welty(f.punkte[i].y()), 1e-6) << i;
        }
        EXPECT_TRUE(lebt(n + 1));
        fenster->Undo1Click();
        EXPECT_FALSE(lebt(n + 1));
        // Undo and redo leave the object alive again, and the next tool starts from the new count.
        fenster->Redo1Click();
        EXPECT_TRUE(lebt(n + 1));
    }
}

TEST_F(Verlaufwerkzeuge, CircleAndCornerGradientsLayOutTheirPoints) {
    werkzeug(404);
    eingeben({{300, 300}, {300, 350}});
    const Tpolygondaten& k = verlauf(objektanzahl);
    EXPECT_NEAR(k.x[0], weltx(300), 1e-6) << "the first point straight below the centre";
    EXPECT_NEAR(k.y[0], welty(350), 1e-6);
    // The rim takes the indexes 0 to 35, so the centre has index 36.
    EXPECT_NEAR(k.x[36], weltx(300), 1e-6) << "the centre last";
    EXPECT_NEAR(k.y[36], welty(300), 1e-6);

    eckenzahl = 6;
    werkzeug(406);
    eingeben({{300, 300}, {400, 300}});
    const Tpolygondaten& e = verlauf(objektanzahl);
    EXPECT_NEAR(e.x[0], weltx(400), 1e-6);
    // Corner 0 is the clicked point itself, while corner 6 is calculated round the full circle,
    // hence the wider tolerance.
    EXPECT_NEAR(e.x[6], weltx(400), 1e-3 * zoomfaktor) << "the sixth corner on the clicked one";
    EXPECT_NEAR(e.y[6], welty(300), 1e-3 * zoomfaktor);
    // The corners are 60 degrees apart: 300 + 100 * cos 60 = 350.
    EXPECT_NEAR(e.x[1], weltx(350), 1e-3 * zoomfaktor);
    EXPECT_NEAR(e.x[7], weltx(300), 1e-6);

    // A rotated user system turns the corners, the clicked one first.
    benutzerwinkel = 30.0f;
    werkzeug(406);
    eingeben({{300, 300}, {400, 300}});
    const Tpolygondaten& g = verlauf(objektanzahl);
    EXPECT_NEAR(g.x[0], weltx(400), 1e-6);
    EXPECT_NEAR(g.x[1], weltx(350), 1e-3 * zoomfaktor);
    // The corner lies 60 degrees on from the clicked one, about 87 pixels above the centre, so y
    // is near 213. Screen y grows downwards, which is why it is subtracted.
    EXPECT_NEAR(g.y[1], welty(300 - 100 * std::sin(M_PI / 3)), 1e-3 * zoomfaktor);
}

TEST_F(Verlaufwerkzeuge, TypeByteAndTransparencyFollowThePanel) {
    struct Fall {
        std::uint8_t hls, gegen, position;
        std::uint8_t art, transparenz;
    };
    // HLS adds 50 to the tool's type 2 and counter-clockwise another 100, giving 52 and 152;
    // without HLS the direction is ignored and the type stays 2. Position 0 stores 0, but from
    // there on a higher position stores a smaller byte: 180 at 6, 128 at 10 and 1 at 20.
    const Fall faelle[] = {
        {0, 1, 0, 2, 0}, {1, 0, 6, 52, 180}, {1, 1, 10, 152, 128}, {0, 0, 20, 2, 1}};
    for (const Fall& f : faelle) {
        verlaufhls = f.hls;
        verlaufgegenuhrzeigersinn = f.gegen;
        verlauftransparenz = f.position;
        werkzeug(401);
        eingeben({{100, 100}, {300, 250}, {150, 150}, {250, 200}});
        ASSERT_EQ(objekttyplesen(objektanzahl), oaVerlauf);
        EXPECT_EQ(verlauf(objektanzahl).verlaufart, f.art);
        // 99 is none of the expected values, so a read that leaves it unset fails.
        std::uint8_t t = 99;
        transparenzlesen(objektanzahl, t);
        EXPECT_EQ(t, f.transparenz) << int(f.position);
    }
}

TEST_F(Verlaufwerkzeuge, OnlyARightClickEndsAnOutline) {
    for (const std::uint16_t t : {402, 403, 407}) {
        werkzeug(t);
        const std::int32_t n = objektanzahl;
        // Neither an abandoned outline nor an abandoned second stage may open an undo step, so the
        // number is taken once for both.
        const int stufe = aktundostufe;
        eingeben({{100, 100}, {200, 100}, {200, 200}});
        bewegen({220, 220});
        // The cursor leaving the surface, a tool change: nothing is made.
        fenster->funktionsabbruch();
        EXPECT_EQ(entscheidenderschritt(), 1) << t;
        EXPECT_EQ(objektanzahl, n);
        // A right click only moves on to the centre or the second polygon.
        eingeben({{100, 100}, {200, 100}, {200, 200}, {-220, -220}});
        // The outline is closed and the tool waits for its next stage, with nothing appended yet.
        EXPECT_EQ(klickschritt3, 1) << t;
        EXPECT_EQ(objektanzahl, n);
        // Aborting in this later stage must also return the tool to its first step and drop the
        // outline.
        bewegen({150, 150});
        fenster->funktionsabbruch();
        EXPECT_EQ(objektanzahl, n) << t;
        EXPECT_EQ(aktundostufe, stufe);
        EXPECT_EQ(entscheidenderschritt(), 1);
    }
}

TEST_F(Verlaufwerkzeuge, EveryBandIsErasedByteForByte) {
    struct Fall {
        std::uint16_t werkzeug;
        std::vector<QPoint> eingaben;  // each followed by a check
    };
    // The points stop before the input that would complete the object, so a band is always pending
    // when it is checked.
    const Fall faelle[] = {
        {400, {{200, 200}, {300, 200}}},
        {401, {{200, 200}, {350, 300}, {250, 240}}},
        {402, {{200, 200}, {300, 200}, {-300, -300}}},
        {403, {{200, 200}, {300, 200}, {320, 280}, {-300, -300}}},
        {404, {{300, 300}}},
        {405, {{300, 300}, {300, 350}, {400, 300}}},
        {406, {{300, 300}}},
        {407, {{200, 200}, {300, 200}, {-300, -300}, {220, 220}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.werkzeug);
        werkzeug(f.werkzeug);
        for (QPoint p : f.eingaben) {
            eingeben({p});
            // Taken after the click and before any move, so it holds the lasting marks but no
            // band.
            const QImage vorher = bild();
            bewegen({340, 180});
            // The second move must erase the band of the first before drawing its own; a leftover
            // would still be there after clr().
            bewegen({420, 240});
            EXPECT_NE(bild(), vorher);
            fenster->clr();
            EXPECT_EQ(bild(), vorher) << p.x();
        }
        // Esc ends the tool's input; the bands are gone.
        bewegen({410, 250});
        const std::int32_t n = objektanzahl;
        // Takes the current band away so the picture shows the surface without one; the next move
        // draws it again for Esc to remove.
        fenster->clr();
        const QImage vorher = bild();
        bewegen({400, 250});
        QTest::keyClick(fenster.get(), Qt::Key_Escape);
        EXPECT_EQ(bild(), vorher);
        EXPECT_EQ(objektanzahl, n);
        fenster->funktionsabbruch();
    }
}

TEST_F(Verlaufwerkzeuge, APointBeyondTheBuffersIsNotAdded) {
    werkzeug(402);
    klicken({100, 100});
    // The cursor is put where the clicks will be, since the handler is called directly and no
    // mouse move comes with it.
    bewegen({200, 100});
    // Clicks without moves draw no band, so the buffers fill quickly.
    while (punktanzahl + 3 <= punktpuffergroesse)
        fenster->ZeichenflaecheMouseDown(flaeche, Qt::LeftButton, {}, 200, 100);
    // Fewer than three places are free now, and the next left click must leave the count as it is.
    const std::uint16_t voll = punktanzahl;
    bewegen({250, 250});
    fenster->ZeichenflaecheMouseDown(flaeche, Qt::LeftButton, {}, 250, 250);
    EXPECT_EQ(punktanzahl, voll);
    // The full outline can still be finished: the right click closes it and the centre takes one
    // of the places kept free, hence voll + 1.
    eingeben({{-260, -260}, {150, 150}});
    ASSERT_EQ(objekttyplesen(objektanzahl), oaVerlauf);
    EXPECT_EQ(verlauf(objektanzahl).anzahl, voll + 1);
}

// ---- The panel ------------------------------------------------------------------

TEST_F(Verlaufwerkzeuge, ThePreviewInterpolatesAsTheToolsDo) {
    QImage b(127, 24, QImage::Format_RGB32);
    verlaufvorschaumalen(b, 0x000000, 0xFFFFFF);
    EXPECT_EQ(b.pixel(0, 5), qRgb(0, 0, 0));
    // The strip divides by its width of 127, so the last column reaches 126/127 of 255, about 253,
    // and not the full end colour.
    EXPECT_EQ(b.pixel(126, 5), qRgb(253, 253, 253));
    verlaufvorschaumalen(b, 0x3366CC, 0x3366CC);
    // Equal colours must stay constant in every column. The low byte is red, so 0x3366CC has red
    // CC, green 66 and blue 33.
    for (int x = 0; x < 127; x += 21) EXPECT_EQ(b.pixel(x, 12), qRgb(0xCC, 0x66, 0x33));

    // Red to blue in HLS passes magenta; counter-clockwise it passes green.
    verlaufhls = 1;
    verlaufvorschaumalen(b, 0x0000FF, 0xFF0000);
    // Column 63 is the middle of the strip. Red has hue 0 and blue 240: the short way passes 300,
    // magenta, and the other way passes 120, green.
    QColor mitte = QColor::fromRgb(b.pixel(63, 12));
    EXPECT_GT(mitte.red(), 200);
    EXPECT_GT(mitte.blue(), 200);
    EXPECT_LT(mitte.green(), 40);
    // HLS is still on from above; the direction matters only there.
    verlaufgegenuhrzeigersinn = 1;
    verlaufvorschaumalen(b, 0x0000FF, 0xFF0000);
    mitte = QColor::fromRgb(b.pixel(63, 12));
    EXPECT_GT(mitte.green(), 200);
    EXPECT_LT(mitte.red(), 40);
    EXPECT_LT(mitte.blue(), 40);
}

TEST_F(Verlaufwerkzeuge, ThePanelSetsItsValues) {
    auto* hls = fenster->findChild<QRadioButton*>("vHLS");
    auto* rgb = fenster->findChild<QRadioButton*>("vRGB");
    auto* gegen = fenster->findChild<QCheckBox*>("CheckBox9");
    auto* ecken = fenster->findChild<QWidget*>("Eckenpanel3");
    auto* regler = fenster->findChild<QSlider*>("TrackBar3");
    auto* feld = fenster->findChild<QSpinBox*>("FSpinEdit19");
    // Checked before the first use, since findChild() returns null for a name it does not find.
    ASSERT_TRUE(hls && rgb && gegen && ecken && regler && feld);
    EXPECT_TRUE(rgb->isChecked());
    EXPECT_EQ(feld->value(), 6);
    hls->click();
    EXPECT_EQ(verlaufhls, 1);
    EXPECT_FALSE(gegen->isHidden());
    // The direction box takes up room only in HLS, so the corner panel moves right to 813 and
    // returns to 635 for RGB.
    EXPECT_EQ(ecken->x(), 813);
    gegen->click();
    EXPECT_EQ(verlaufgegenuhrzeigersinn, 1);
    rgb->click();
    EXPECT_EQ(verlaufhls, 0);
    EXPECT_TRUE(gegen->isHidden());
    EXPECT_EQ(ecken->x(), 635);
    regler->setValue(7);
    // Each slider position stands for 5 percent, so 7 shows 35%, while the global keeps the
    // position itself.
    EXPECT_EQ(regler->toolTip(), QStringLiteral("Transparenz 35%"));
    EXPECT_EQ(verlauftransparenz, 7);
    feld->setValue(9);
    EXPECT_EQ(eckenzahl, 9);
    // The box shows the current colours.
    aktfarbe = 0x000000;
    aktflaechenfarbe = 0xFFFFFF;
    // Writing the colour globals does not repaint the strip; this call does.
    fenster->verlaufberechnen();
    auto* box = fenster->findChild<Verlaufpaintbox*>("verlaufpaintbox");
    ASSERT_NE(box, nullptr);
    // White as the end colour again gives 253 in the last column, so the box paints as
    // verlaufvorschaumalen() does.
    EXPECT_EQ(box->bild.pixel(126, 3), qRgb(253, 253, 253));
}
