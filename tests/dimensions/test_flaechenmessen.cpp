// "Flächen messen" and "Maße addieren" on the real window: the area and
// perimeter texts in metre and millimetre drawings, the flowing text placed
// by the next click, and the running total of clicked dimensions.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "dimensions/flaechenmessen.h"
#include "dimensions/masstexte.h"
#include "dimensions/messwerte.h"
#include "files/einstellungsgruppen.h"
#include "model/global.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/canvas.h"
#include "tools/werkzeugfixture.h"

namespace {

// Drives the area tool and the dimension-sum tool through simulated clicks on the real window and
// reads the results back from globals, the object table and a line edit. A test sets the zoom and
// decimals first, presses the tool's button, clicks points in pixels, and uses a right click to
// close the polygon or end the sum. Unit, origin, scale and text defaults are globals shared with
// the tools, so SetUp fixes them after the base fixture has built its window. With the origin at
// 0, a stored coordinate is the pixel times zoomfaktor.
class Flaechenmessen : public Werkzeuglauf {
protected:
    void SetUp() override {
        Werkzeuglauf::SetUp();
        ursprungx = ursprungy = 0;
        zeichnungsmassstab = 1;
        planteilmassstab.fill(0);
        einheitsetzen(3);
        vermassungsvorgaben.nachkommastellen = 4;
        vermassungsvorgaben.fontname = QStringLiteral("Arial");
        vermassungsvorgaben.texthoehe = 3.5f;
        umfangangeben = 0;
        undoschrittbeginnen();
    }
    void TearDown() override {
        umfangangeben = 0;
        Werkzeuglauf::TearDown();
    }
    // The code, the name and the factor must change together. Stored lengths are millimetres, so 3
    // (metres) goes with 0.001 and any other code is treated as millimetres with 1.0.
    static void einheitsetzen(std::uint8_t e) {
        einheit = e;
        einheitenname = e == 3 ? QStringLiteral("m") : QStringLiteral("mm");
        einheitenfaktor = e == 3 ? 0.001 : 1.0;
    }
    void knopf(const char* name) {
        auto* k = fenster->findChild<QToolButton*>(QString::fromLatin1(name));
        // A failed ASSERT returns from this helper but not from the calling test; it does keep the
        // null pointer from being clicked.
        ASSERT_NE(k, nullptr);
        k->click();
    }
    // The corners (pixels), then the right click that closes the polygon.
    void ecken(std::initializer_list<QPoint> p) {
        for (QPoint q : p) klicken(q);
        klicken(QPoint(600, 380), Qt::RightButton);
    }
    QString summe() { return fenster->findChild<QLineEdit*>(QStringLiteral("Masanzeige"))->text(); }
    // Expected texts are written with a dot, and the copy taken by value gets the separator the
    // program uses.
    static QString komma(QString t) { return t.replace(u'.', dezimaltrenner()); }
};

TEST_F(Flaechenmessen, AreasInSquareMetres) {
    struct Fall {
        std::uint8_t einheit;
        double zoom;  // 2000 x 3000 stored = 200 x 300 px at 10
        std::vector<QPoint> ecken;
        const char* flaeche;
        const char* umfang;
    };
    // At zoom 10 the first rectangle is 2 m by 3 m, hence 6 m² and 2 * (2 + 3) = 10 m. The second
    // row repeats it in a millimetre drawing and must still give metres, because four decimals are
    // set.
    const std::vector<Fall> faelle = {
        {3, 10, {{100, 50}, {300, 50}, {300, 350}, {100, 350}}, "6.00 m²", "10.00 m"},
        {1, 10, {{100, 50}, {300, 50}, {300, 350}, {100, 350}}, "6.00 m²", "10.00 m"},
        {3, 10, {{100, 50}, {350, 50}, {350, 300}, {100, 300}}, "6.25 m²", "10.00 m"},
        {3, 10, {{100, 50}, {250, 50}, {250, 350}, {100, 350}}, "4.50 m²", "9.00 m"},
        {3, 10, {{100, 50}}, "0.00 m²", "0.00 m"},  // one corner
    };
    for (const Fall& f : faelle) {
        einheitsetzen(f.einheit);
        zoomfaktor = f.zoom;
        knopf("ToolButton156");
        for (QPoint q : f.ecken) klicken(q);
        klicken(QPoint(600, 380), Qt::RightButton);
        // The closing right click leaves the tool at the stage where the next click would place
        // the text, even for a single corner.
        EXPECT_EQ(klickschritt5, 1);
        EXPECT_EQ(flaechentext, komma(QString::fromUtf8(f.flaeche)));
        EXPECT_EQ(umfangtext, komma(QString::fromUtf8(f.umfang)));
    }
    // Other decimals: the drawing's unit.
    vermassungsvorgaben.nachkommastellen = 2;
    // The m in both texts comes from the unit of the last table row, so reordering the rows can
    // change it. Trailing zeros are dropped here, where four decimals gave "6.00".
    EXPECT_EQ(flaechenwerttext(6.004), komma(QStringLiteral("6 m²")));
    EXPECT_EQ(umfangwerttext(10.126), komma(QStringLiteral("10.13 m")));
}

TEST_F(Flaechenmessen, TheTextIsPlacedByTheNextClick) {
    zoomfaktor = 10;
    for (const std::uint8_t umfang : {0, 1}) {
        knopf("ToolButton156");
        auto* c17 = fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox17"));
        ASSERT_FALSE(c17->isHidden());
        // If the box is already unchecked, setChecked(false) emits no signal, so the variable must
        // hold 0 beforehand.
        c17->setChecked(umfang == 1);
        EXPECT_EQ(umfangangeben, umfang);
        // Object count and undo level are read in each pass, because the text of the first pass
        // stays in the drawing.
        const std::int32_t vorher = objektanzahl;
        const int stufe = aktundostufe;
        klicken({QPoint(100, 50), QPoint(300, 50), QPoint(300, 350)});
        klicken(QPoint(600, 380), Qt::RightButton);
        klicken(QPoint(400, 100));
        ASSERT_EQ(objektanzahl, vorher + 1);
        EXPECT_EQ(aktundostufe, stufe + 1);
        const Tfliestextdaten& t = *fliestextsatz(objektanzahl);
        // Lines count from 1: the bare area alone, or the area with "F: " followed by the
        // perimeter with "U: ".
        EXPECT_EQ(t.anzahl, umfang == 1 ? 2 : 1);
        EXPECT_EQ(t.zeilen[1], umfang == 1 ? QStringLiteral("F: ") + flaechentext : flaechentext);
        if (umfang == 1) {
            EXPECT_EQ(t.zeilen[2], QStringLiteral("U: ") + umfangtext);
        }
        // The placing click at pixel (400, 100) times zoom 10 gives the stored position.
        EXPECT_NEAR(t.x, 4000, 1e-9);
        EXPECT_NEAR(t.y, 1000, 1e-9);
        // One "1" wider than the longer line.
        platform::Font f;
        f.face = QStringLiteral("Arial");
        // The font height is in pixels, here 3.5 * 1.57 / 10 = 0.55, rounded to 1. The measured
        // width is therefore multiplied by the zoom again to get stored units.
        f.height = static_cast<int>(std::lround(3.5 * 1.57 / zoomfaktor));
        const QString laengste = t.zeilen[umfang == 1 ? 2 : 1];
        EXPECT_NEAR(t.breite, platform::fontTextExtent(f, laengste + u'1').width() * zoomfaktor,
                    1e-3);
        EXPECT_EQ(klickschritt1, 1);
    }
}

TEST_F(Flaechenmessen, DimensionSums) {
    zoomfaktor = 1;
    vermassungsvorgaben.nachkommastellen = 2;
    // A = 2.5 m, B = 1.25 m, their dimension lines at y = 100 and 200.
    const std::int32_t a = vermassunganfuegen(2, 0, 100, 100, 350, 100, 100, 150, 350, 150, 0, 0);
    undoneuesobjekt(a);
    // This dimension line runs at y = 250 from x = 100 to 225, so its length is 125 stored units,
    // which is 125 * 10 * 0.001 = 1.25 m at the scale set below.
    const std::int32_t b = vermassunganfuegen(2, 0, 100, 250, 225, 250, 100, 300, 225, 300, 0, 0);
    undoneuesobjekt(b);
    // Lengths in stored units: 250 mm and 125 mm at a tenth.
    zeichnungsmassstab = 10;
    // The index is worked out before linie appends the object, which takes the next free number.
    const std::int32_t l = objektanzahl + 1;
    linie(400, 350, 600, 350);
    fenster->Figurzeichnen();
    knopf("ToolButton198");
    ASSERT_TRUE(fenster->findChild<QLineEdit*>(QStringLiteral("Masanzeige"))->isReadOnly());
    EXPECT_EQ(fenster->findChild<QLabel*>(QStringLiteral("maslabel"))->text(),
              QStringLiteral("Gesamtmaß:"));
    bewegen(QPoint(500, 50));
    EXPECT_EQ(summe(), QStringLiteral("0"));
    klicken(QPoint(500, 350));  // a line: nothing
    EXPECT_EQ(summe(), QStringLiteral("0"));
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(markierunglesen(l), 0);
    klicken(QPoint(200, 100));
    EXPECT_EQ(summe(), komma(QStringLiteral("2.5")));
    klicken(QPoint(150, 250));
    EXPECT_EQ(summe(), komma(QStringLiteral("3.75")));
    EXPECT_EQ(markierunglesen(a) + markierunglesen(b), 2);
    // A second click on a marked dimension takes it out again: 3.75 - 2.5 = 1.25.
    klicken(QPoint(200, 100));
    EXPECT_EQ(summe(), komma(QStringLiteral("1.25")));
    EXPECT_EQ(markierunglesen(a), 0);
    klicken(QPoint(500, 350));  // a line at step 2 changes no total
    EXPECT_EQ(summe(), komma(QStringLiteral("1.25")));
    klicken(QPoint(600, 380), Qt::RightButton);
    // The right click clears the marks and returns to step 1 but leaves the total on display.
    EXPECT_EQ(markierunglesen(b), 0);
    EXPECT_EQ(summe(), komma(QStringLiteral("1.25")));  // until the next move
    EXPECT_EQ(klickschritt1, 1);
}

}  // namespace
