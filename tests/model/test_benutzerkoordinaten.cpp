/*
 * Checks the conversion between stored coordinates and the numbers a user reads and types: lengths
 * and points to text, text back to points, and plain numbers. A stored length is multiplied by
 * scale and unit factor; a point is first taken relative to the user origin and its angle, with y
 * pointing up. These parameters are globals that the fixture sets and single tests change. The
 * decimal separator follows the default locale, which a scoped helper swaps and puts back.
 */
#include <QLocale>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/benutzerkoordinaten.h"
#include "model/zahltexte.h"
#include "modellfixture.h"

namespace {

class Gebietsschema {
public:
    explicit Gebietsschema(QLocale::Language sprache) { QLocale::setDefault(QLocale(sprache)); }
    ~Gebietsschema() { QLocale::setDefault(alt_); }

private:
    // Initialised before the constructor's body runs, so it holds the default locale that was in
    // force until then. Nested instances therefore unwind in the right order.
    QLocale alt_;
};

class Benutzerkoordinaten : public Modell {
protected:
    // As a member it is in place before SetUp and goes after TearDown, so a test expects a point
    // as separator unless it swaps the locale itself.
    Gebietsschema punkt_{QLocale::C};

    void SetUp() override {
        Modell::SetUp();
        // Scale 100 times factor 0.001 makes 0.1 user units per stored unit, the ratio behind most
        // numbers here.
        zeichnungsmassstab = 100;
        einheitenfaktor = 0.001;
        benutzerwinkel = 0;
        benutzerursprungx = 0;
        benutzerursprungy = 0;
    }
    void TearDown() override {
        benutzerwinkel = 0;
        benutzerursprungx = 0;
        benutzerursprungy = 0;
    }
};

TEST_F(Benutzerkoordinaten, LengthsInEveryUnit) {
    struct Fall {
        double faktor;
        double laenge;
        const char* text;
    };
    // The text is length * 100 * factor, rounded to three decimals: 12.5 * 100 * 0.001 = 1.25.
    // Results are held within plus and minus 2000000000, a tiny negative value loses its sign, and
    // NaN reads as 0.
    const Fall faelle[] = {
        {1.0, 12.5, "1250"},          // mm
        {0.1, 12.5, "125"},           // cm
        {0.001, 12.5, "1.25"},        // m
        {0.001, 20, "2"},             // no trailing zeros
        {0.001, 12.34567, "1.235"},   // three decimals
        {1e-6, 12.5, "0.001"},        // km
        {0.03937, 10, "39.37"},       // in
        {0.0032786, 10, "3.279"},     // ft
        {0.001094, 10, "1.094"},      // yd
        {5.399568e-07, 10, "0.001"},  // nautical miles
        {0.001, -12.5, "-1.25"},
        {0.001, -1e-9, "0"},
        {0.001, 3e10, "2000000000"},  // clamped
        {0.001, -3e10, "-2000000000"},
        {0.001, std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Fall& f : faelle) {
        einheitenfaktor = f.faktor;
        EXPECT_EQ(laengealstext(f.laenge), f.text) << f.faktor << " " << f.laenge;
    }
}

TEST_F(Benutzerkoordinaten, LengthUsesTheLocaleSeparator) {
    Gebietsschema g(QLocale::German);
    EXPECT_EQ(laengealstext(12.5), "1,25");
}

TEST_F(Benutzerkoordinaten, ScaleOfTheCurrentLayerOrTheDrawing) {
    planteilanlegen(2);
    // The layer's own scale replaces the drawing's: 12.5 * 50 * 0.001 = 0.625.
    planteilmassstab[2] = 50;
    aktplanteil = 2;
    EXPECT_EQ(laengealstext(12.5), "0.625");
    aktplanteil = 1;  // scale 0: the drawing's
    EXPECT_EQ(laengealstext(12.5), "1.25");
}

TEST_F(Benutzerkoordinaten, UserYAxisPointsUp) {
    benutzerursprungx = 20;
    benutzerursprungy = 250;
    QString tx, ty;
    // x is (120 - 20) * 0.1 = 10. For y the difference is turned round, (250 - 150) * 0.1 = 10.
    punktalstext(tx, ty, 120, 150);
    EXPECT_EQ(tx, "10");
    EXPECT_EQ(ty, "10");
    punktalstext(tx, ty, 1e12, 0);
    EXPECT_EQ(tx, "20000000");
}

TEST_F(Benutzerkoordinaten, RotatedOriginTurnsTheAxes) {
    benutzerwinkel = 90;
    double ux = 0, uy = 0;
    punktbenutzerkoord(ux, uy, 0, -10);  // 10 units up on the screen
    EXPECT_NEAR(ux, 1.0, 1e-12);
    EXPECT_NEAR(uy, 0.0, 1e-12);
    // A point on the user x axis reads (d f s, 0) at every angle.
    benutzerursprungx = 30;
    benutzerursprungy = 40;
    for (float w : {15.0f, 135.0f, 300.0f}) {
        benutzerwinkel = w;
        const double a = w * std::numbers::pi / 180;
        // Stored y grows downwards, so the sine is subtracted. Ten stored units along the axis are
        // 1 user unit.
        punktbenutzerkoord(ux, uy, 30 + 10 * std::cos(a), 40 - 10 * std::sin(a));
        EXPECT_NEAR(ux, 1.0, 1e-9) << w;
        EXPECT_NEAR(uy, 0.0, 1e-9) << w;
    }
}

TEST_F(Benutzerkoordinaten, PointsRoundTripThroughTextsOnAMovedRotatedOrigin) {
    benutzerursprungx = 123.4;
    benutzerursprungy = 567.8;
    const double punkte[][2] = {{0, 0}, {123.4, 567.8}, {5000.25, -12.75}, {-300.5, 9999.9}};
    for (auto sprache : {QLocale::C, QLocale::German}) {
        Gebietsschema g(sprache);
        for (float w : {0.0f, 30.0f, 90.0f, 247.5f}) {
            benutzerwinkel = w;
            for (const auto& p : punkte) {
                QString tx, ty;
                punktalstext(tx, ty, p[0], p[1]);
                double x = 0, y = 0;
                textalspunkt(tx, ty, x, y);
                // Three user decimals are 0.005 stored units at f * s = 0.1.
                EXPECT_NEAR(x, p[0], 0.0075) << w << " " << tx.toStdString();
                // With a turned origin both rounded texts affect each coordinate, at most 0.005 *
                // 1.4142 = 0.00707, which stays below 0.0075.
                EXPECT_NEAR(y, p[1], 0.0075) << w << " " << ty.toStdString();
            }
        }
    }
}

TEST_F(Benutzerkoordinaten, ZeroFactorOrScaleKeepsThePoint) {
    // These values must survive the three failing calls, so nothing may be written before both
    // texts and the ratio are known to be usable.
    double x = 7, y = 8;
    einheitenfaktor = 0;
    EXPECT_THROW(textalspunkt("1", "2", x, y), Konvertierungsfehler);
    einheitenfaktor = 0.001;
    zeichnungsmassstab = 0;  // the current layer has none either
    EXPECT_THROW(textalspunkt("1", "2", x, y), Konvertierungsfehler);
    zeichnungsmassstab = 100;
    EXPECT_THROW(textalspunkt("1", "zwei", x, y), Konvertierungsfehler);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    // Dividing by 0.1 gives 10 and 25, and y changes its sign. The comma is accepted although the
    // locale uses a point.
    textalspunkt("1", "2,5", x, y);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, -25);
}

TEST_F(Benutzerkoordinaten, ReadingNumbers) {
    for (auto sprache : {QLocale::C, QLocale::German}) {
        Gebietsschema g(sprache);
        EXPECT_DOUBLE_EQ(zahllesen("1.5"), 1.5);
        EXPECT_DOUBLE_EQ(zahllesen("1,5"), 1.5);
        EXPECT_DOUBLE_EQ(zahllesen(""), 0.0);
    }
    Gebietsschema g(QLocale::C);
    // One separator of either sort is a decimal separator; two different ones in a number are
    // refused, not read as thousands grouping.
    EXPECT_THROW(zahllesen("1,234.5"), Konvertierungsfehler);
}

}  // namespace
