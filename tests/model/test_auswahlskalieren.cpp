/*
 * Checks how the selected objects are scaled, by a factor for each axis about the origin or to a
 * new drawing scale about the sheet corner. A test appends objects to the global store, marks
 * them, scales once or repeatedly and reads the records again by slot number. The slot number
 * stays valid throughout, but the kind of object in it may change, since a tilted ellipse becomes
 * a spline under unequal factors. That is why the type is asserted before such a record is read.
 */
#include "model/auswahlskalieren.h"

#include <cmath>
#include <numbers>

#include "model/benutzerkoordinaten.h"
#include "model/textbildobjekte.h"
#include "modellfixture.h"

namespace {

class Skalieren : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        undoschrittbeginnen();
    }
    // Selects the slot appended last and gives it back.
    static std::int32_t neuesgewaehlt() {
        undoneuesobjekt(objektanzahl);
        markierungsetzen(objektanzahl, 1);
        return objektanzahl;
    }
    // The centre is fixed at (10, 20), which the expected values below rely on.
    static std::int32_t bogen(double rx, double ry, float anfang, float ende, float drehung) {
        boganfuegen(0, 10, 20, rx, ry, anfang, ende, drehung);
        return neuesgewaehlt();
    }
};

// Depth has no factor of its own: z2 goes from 6 to 12 under (2, 2) and stays 12 under (2, 1). A
// text grows from 5 to 10 under equal factors with zweitgroesse still 0.
TEST_F(Skalieren, UniformFactorsScaleHeightsAndDepthsOthersKeepThem) {
    linie3danfuegen(0, 1, 2, 3, 4, 5, 6);
    const std::int32_t linie = neuesgewaehlt();
    textanfuegen("Abc", "Arial", 10, 10, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::int32_t text = neuesgewaehlt();

    auswahlskalieren(2, 2);
    EXPECT_DOUBLE_EQ(liniensatz(linie)->x2, 8);
    EXPECT_DOUBLE_EQ(liniensatz(linie)->z1, 6);
    EXPECT_DOUBLE_EQ(liniensatz(linie)->z2, 12);
    EXPECT_FLOAT_EQ(textsatz(text)->groesse, 10);
    EXPECT_FLOAT_EQ(textsatz(text)->zweitgroesse, 0);

    // The text keeps its height because the y factor is 1, and the ratio 2 to 1 is stored as 200
    // in zweitgroesse.
    auswahlskalieren(2, 1);
    EXPECT_DOUBLE_EQ(liniensatz(linie)->z2, 12);
    EXPECT_DOUBLE_EQ(liniensatz(linie)->x2, 16);
    EXPECT_DOUBLE_EQ(liniensatz(linie)->y2, 10);
    // A horizontal text twice as wide and as high as before.
    EXPECT_FLOAT_EQ(textsatz(text)->groesse, 10);
    EXPECT_NEAR(textsatz(text)->zweitgroesse, 200, 1e-3);
    EXPECT_FLOAT_EQ(textsatz(text)->winkel, 0);
}

// Unequal factors keep an arc only if its axes can lie along x and y. A circle always allows that
// and an ellipse turned by 90 degrees does too, but one turned by 45 degrees has to become a
// spline.
TEST_F(Skalieren, ArcsUnderUnequalFactors) {
    const std::int32_t kreis = bogen(5, 5, 10, 100, 30);
    const std::int32_t schraeg = bogen(8, 4, 0, 180, 45);
    const std::int32_t quer = bogen(8, 4, 0, 90, 90);
    const std::int32_t voll = bogen(8, 4, 0, 360, 90);
    const std::int32_t danach = objektanzahl;
    linieanfuegen(0, 0, 0, 1, 1);  // not selected: stays

    auswahlskalieren(2, 1);

    ASSERT_EQ(objekttyplesen(kreis), oaBogen);
    const tbogendaten& k = *bogensatz(kreis);
    // A circle's rotation is folded into its angles before scaling: 10 + 30 and 100 + 30, with
    // rotation 0 left. The radii then become 5 * 2 and 5 * 1.
    EXPECT_FLOAT_EQ(k.anfangswinkel, 40);
    EXPECT_FLOAT_EQ(k.endwinkel, 130);
    EXPECT_FLOAT_EQ(k.drehung, 0);
    EXPECT_DOUBLE_EQ(k.radiusx, 10);
    EXPECT_DOUBLE_EQ(k.radiusy, 5);
    EXPECT_DOUBLE_EQ(k.mittex, 20);

    ASSERT_EQ(objekttyplesen(schraeg), oaSpline);
    const Tpolygondaten& p = *polygonsatz(schraeg);
    EXPECT_GE(p.anzahl, 9);
    EXPECT_LE(p.anzahl, 12);
    // First point: the arc's start (t = 0) turned by 45 degrees, then scaled.
    const double c = std::cos(std::numbers::pi / 4);
    EXPECT_NEAR(p.x[0], (10 + 8 * c) * 2, 1e-9);
    EXPECT_NEAR(p.y[0], 20 - 8 * c, 1e-9);

    ASSERT_EQ(objekttyplesen(quer), oaBogen);
    EXPECT_FLOAT_EQ(bogensatz(quer)->drehung, 0);
    EXPECT_FLOAT_EQ(bogensatz(quer)->anfangswinkel, 90);
    EXPECT_DOUBLE_EQ(bogensatz(quer)->radiusx, 8);  // 4 swapped in, then doubled
    EXPECT_DOUBLE_EQ(bogensatz(quer)->radiusy, 8);

    // A full ellipse keeps 0 to 360 instead of being shifted to 90 to 450.
    EXPECT_FLOAT_EQ(bogensatz(voll)->anfangswinkel, 0);
    EXPECT_FLOAT_EQ(bogensatz(voll)->endwinkel, 360);
    // The spline takes over the slot of its arc, so no object is added besides the unselected
    // line.
    EXPECT_EQ(objektanzahl, danach + 1);
    EXPECT_DOUBLE_EQ(liniensatz(objektanzahl)->x2, 1);
}

// The spline of a rotated ellipse runs to the arc's end: a full ellipse
// closes, a quarter ends at its 90 degree point.
TEST_F(Skalieren, EllipseSplineReachesTheEnd) {
    const struct { float anfang, ende; } faelle[] = {{0, 360}, {0, 90}, {30, 200}};
    const double r = 45 * std::numbers::pi / 180;
    for (const auto& f : faelle) {
        const std::int32_t slot = bogen(8, 4, f.anfang, f.ende, 45);
        auswahlskalieren(2, 1);
        // Takes the finished spline out of the selection, so that the next round scales just its
        // own arc.
        markierungsetzen(slot, 0);
        ASSERT_EQ(objekttyplesen(slot), oaSpline) << f.ende;
        const Tpolygondaten& p = *polygonsatz(slot);
        ASSERT_GE(p.anzahl, 2);
        EXPECT_EQ(p.splineart, 1) << f.ende;  // the points lie on the curve
        ASSERT_GE(p.x.size(), std::size_t{p.anzahl});
        ASSERT_GE(p.y.size(), std::size_t{p.anzahl});
        const double t = f.ende * std::numbers::pi / 180;
        // The ellipse point at parameter t, with y growing downward, is then turned by 45 degrees
        // and its x doubled. For 90 degrees u is 0 and v is -4, which gives about (14.34, 17.17).
        const double u = 8 * std::cos(t), v = -4 * std::sin(t);
        const double ex = (10 + u * std::cos(r) + v * std::sin(r)) * 2;
        const double ey = 20 + v * std::cos(r) - u * std::sin(r);
        const int letzter = p.anzahl - 1;
        EXPECT_NEAR(p.x[letzter], ex, 1e-9) << f.ende;
        EXPECT_NEAR(p.y[letzter], ey, 1e-9) << f.ende;
        if (f.ende - f.anfang == 360) {
            EXPECT_NEAR(p.x[letzter], p.x[0], 1e-9);
            EXPECT_NEAR(p.y[letzter], p.y[0], 1e-9);
        }
    }
}

// Kind 10 keeps its points under scaling. Kind 0 scales its points, here x2 from 3 to 6 and y5
// from 5 to 10, and its typed value from 2,5 to 5.
TEST_F(Skalieren, DimensionsFollowTheirKind) {
    const std::int32_t m = objektanhaengen(oaBemassung);
    tmessdaten& d = *vermassungssatz(m);
    d.art = 10;
    d.x1 = 1, d.y1 = 2, d.x4 = 7;
    undoneuesobjekt(m);
    // Appending may move the records in memory, so d is not used from here on and the checks fetch
    // each record anew.
    const std::int32_t n = objektanhaengen(oaBemassung);
    undoneuesobjekt(n);
    tmessdaten& e = *vermassungssatz(n);
    e.art = 0;
    e.x2 = 3, e.x5 = 4, e.y5 = 5;
    e.masstext = "2,5";
    e.texthoehe = 3;
    markierungsetzen(m, 1);
    markierungsetzen(n, 1);

    auswahlskalieren(2, 2);
    EXPECT_DOUBLE_EQ(vermassungssatz(m)->x1, 1);
    EXPECT_DOUBLE_EQ(vermassungssatz(m)->x4, 7);
    EXPECT_DOUBLE_EQ(vermassungssatz(m)->x5, 0);
    EXPECT_DOUBLE_EQ(vermassungssatz(m)->y5, 0);
    EXPECT_DOUBLE_EQ(vermassungssatz(n)->x2, 6);
    EXPECT_DOUBLE_EQ(vermassungssatz(n)->y5, 10);
    EXPECT_DOUBLE_EQ(zahllesen(vermassungssatz(n)->masstext), 5);
    EXPECT_FLOAT_EQ(vermassungssatz(n)->texthoehe, 3);  // only on a change of scale
}

// A value text that is no number stays as typed; the objects after it are
// scaled all the same.
TEST_F(Skalieren, AMeasureTextThatIsNoNumberStaysAndTheWalkGoesOn) {
    const char* const texte[] = {"abc", "--", "x1"};
    for (const char* t : texte) {
        // Starts each text with a fresh store, so the objects of the round before are not scaled
        // along.
        Modell::SetUp();
        undoschrittbeginnen();
        const auto mass = [](const QString& text) {
            const std::int32_t m = objektanhaengen(oaBemassung);
            vermassungssatz(m)->masstext = text;
            vermassungssatz(m)->x2 = 3;
            return neuesgewaehlt();
        };
        // The unreadable text comes first on purpose: a walk that stopped there would leave the
        // second dimension and the line unscaled.
        const std::int32_t falsch = mass(QString::fromLatin1(t));
        const std::int32_t richtig = mass(QStringLiteral("2,5"));
        linieanfuegen(0, 1, 2, 3, 4);
        const std::int32_t l = neuesgewaehlt();
        const double x2 = liniensatz(l)->x2;

        EXPECT_NO_THROW(auswahlskalieren(2, 2)) << t;
        EXPECT_EQ(vermassungssatz(falsch)->masstext, QString::fromLatin1(t));
        EXPECT_DOUBLE_EQ(vermassungssatz(falsch)->x2, 6) << t;
        EXPECT_DOUBLE_EQ(zahllesen(vermassungssatz(richtig)->masstext), 5) << t;
        EXPECT_DOUBLE_EQ(liniensatz(l)->x2, 2 * x2) << t;
    }
}

// The factor is the layer's old scale divided by the new one: 100 / 50 doubles the distances from
// the sheet corner, 50 / 50 leaves them. So y2 goes from oy + 40 to oy + 80 on layer 1 and stays
// on layer 2.
TEST_F(Skalieren, RescaleWorksAboutTheSheetCornerPerLayer) {
    planteilmassstab[1] = 100;
    planteilmassstab[2] = 50;
    const double ox = blattlinks, oy = blattoben;
    linieanfuegen(0, ox + 10, oy + 20, ox + 30, oy + 40);
    const std::int32_t hundert = neuesgewaehlt();
    liniensatz(hundert)->planteil = 1;
    linieanfuegen(0, ox + 10, oy + 20, ox + 30, oy + 40);
    const std::int32_t fuenfzig = neuesgewaehlt();
    liniensatz(fuenfzig)->planteil = 2;

    auswahlmassstabanpassen(50);
    EXPECT_DOUBLE_EQ(liniensatz(hundert)->x1, ox + 20);
    EXPECT_DOUBLE_EQ(liniensatz(hundert)->y2, oy + 80);
    EXPECT_DOUBLE_EQ(liniensatz(fuenfzig)->x1, ox + 10);
    EXPECT_DOUBLE_EQ(liniensatz(fuenfzig)->y2, oy + 40);
}

}  // namespace
