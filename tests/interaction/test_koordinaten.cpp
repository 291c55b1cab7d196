/*
 * Checks the status line's read-outs of a tool's points, lengths, radii, angles and percentages,
 * each as the exact text of one of five fields. A test puts pixel values into one shared record,
 * which a hook hands to the code under test, sets tool, step and unit through globals, calls a
 * fill routine and compares statusfeld(i). Expected points follow from stored = pixel * zoom +
 * view origin, then the turn into the user system, then the unit factor. The last tests cover how
 * the fields are joined and where the finished text goes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/koordinaten.h"
#include "interaction/werkzeugwerte.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "shell/programmeinstellungen.h"

namespace {

// The hook copies this record on each read, so a test can change a value between two calls without
// installing the hook again.
Werkzeugwerte werte;

// A user system turned by 30 degrees about (100, 500), zoom 2 with the view
// origin at (40, 60), the line tool at its second step.
class Koordinaten : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        zoomfaktor = 2;
        ursprungx = 40;
        ursprungy = 60;
        zeichnungsmassstab = 1;
        benutzerursprungx = 100;
        benutzerursprungy = 500;
        benutzerwinkel = 30;
        zolldezimal = 0;
        aktwerkzeug = 1;
        klickschritt1 = 0;
        klickschritt2 = 1;
        koordinatenmodus = 1;
        groessenangaben = 1;
        werte = {};
        werkzeugwertelesen = [](Werkzeugwerte& w) { w = werte; };
        statusfelderleeren();
    }
    // The hook is a global; left in place it would go on feeding this record to tests of other
    // fixtures.
    void TearDown() override { werkzeugwertelesen = {}; }

    // Pixel point of the user point at distance l along direction a of the
    // user system (stored units).
    static void benutzerpunkt(int i, double l, double a) {
        // Stored y grows downwards, hence the minus before the sine. With l = 254 and a = 0 the
        // angle is 30 degrees, the stored point (319.97, 373) and the pixel (139.99, 156.5).
        const double w = (benutzerwinkel + a) * M_PI / 180;
        werte.punktx[i] = (benutzerursprungx + l * std::cos(w) - ursprungx) / zoomfaktor;
        werte.punkty[i] = (benutzerursprungy - l * std::sin(w) - ursprungy) / zoomfaktor;
    }
    static void einheitsetzen(std::uint8_t code, const char* name, double faktor) {
        einheit = code;
        einheitenname = QString::fromUtf8(name);
        einheitenfaktor = faktor;
    }
};

TEST_F(Koordinaten, UnitsInARotatedSystem) {
    const struct {
        std::uint8_t code;
        const char* name;
        double faktor;
        const char16_t *x, *y, *laenge;
    } faelle[] = {
        {1, "mm", 1.0, u"X: 254.0 mm", u"Y: 0.0 mm", u"Länge: 254.0 mm"},
        {2, "cm", 0.1, u"X: 25.40 cm", u"Y: 0.00 cm", u"Länge: 25.40 cm"},
        {3, "m", 0.001, u"X: 0.254 m", u"Y: 0.000 m", u"Länge: 0.254 m"},
        {5, "in", 1 / 25.4, u"X: 10 in", u"Y: 0 in", u"Länge: 10 in"},
        {6, "ft", 1 / 304.8, u"X: 10\" ft", u"Y: 0 ft", u"Länge: 10\" ft"},
    };
    // Point 1 lies on the user origin, so the length must equal the X value. In feet, 254 / 304.8
    // = 0.833 is shown as 10 inches because zolldezimal is 0.
    benutzerpunkt(1, 0, 0);
    benutzerpunkt(2, 254, 0);  // on the rotated x axis
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        einheitsetzen(f.code, f.name, f.faktor);
        ASSERT_TRUE(statusfelderfuellen());
        EXPECT_EQ(statusfeld(1), QString::fromUtf16(f.x));
        EXPECT_EQ(statusfeld(2), QString::fromUtf16(f.y));
        EXPECT_EQ(statusfeld(3), QString::fromUtf16(f.laenge));
    }
}

TEST_F(Koordinaten, DecimalsFollowTheUnitName) {
    benutzerpunkt(2, 12.3456, 90);  // above the origin: y is positive
    const struct {
        const char* name;
        const char16_t* y;
    } faelle[] = {{"mm", u"Y: 12.3 mm"}, {"cm", u"Y: 12.35 cm"},  {"in", u"Y: 12.35 in"},
                  {"m", u"Y: 12.346 m"}, {"ft", u"Y: 12.346 ft"}, {"yd", u"Y: 12.346 yd"}};
    for (const auto& f : faelle) {
        // Code and factor stay at 1 in all six rows, so a change in the number of decimals can
        // come only from the name.
        einheitsetzen(1, f.name, 1.0);
        zolldezimal = 1;
        statuskoordinaten();
        EXPECT_EQ(statusfeld(2), QString::fromUtf16(f.y)) << f.name;
    }
}

TEST_F(Koordinaten, ImperialDecimalsAndPolar) {
    einheitsetzen(5, "in", 1 / 25.4);
    zolldezimal = 1;
    // The 45 degrees count from the turned x axis; on the sheet the direction is 75. The distance
    // is 254 / 25.4 = 10.
    benutzerpunkt(2, 254, 45);
    statuspolar();
    EXPECT_EQ(statusfeld(1), QStringLiteral("Abstand: 10.00 in"));
    EXPECT_EQ(statusfeld(2), QStringLiteral("Winkel: 45.00°"));
    benutzerpunkt(1, 0, 0);
    statusschritt2();
    EXPECT_EQ(statusfeld(4), QStringLiteral("Winkel: 45.00°"));
}

TEST_F(Koordinaten, StepReadOuts) {
    einheitsetzen(1, "mm", 1.0);
    masszahlnachkommastellen = 1;
    werte.radius = 25;  // pixels: 50 mm at zoom 2
    aktwerkzeug = 2;
    statusschritt2();
    EXPECT_EQ(statusfeld(3), QStringLiteral("Radius: 50.0 mm"));
    aktwerkzeug = 4;
    werte.radiusx = 10, werte.radiusy = 5;
    statusschritt2();
    EXPECT_EQ(statusfeld(3), QStringLiteral("X-Radius: 20.0 mm"));
    EXPECT_EQ(statusfeld(4), QStringLiteral("Y-Radius: 10.0 mm"));
    aktwerkzeug = 306;
    statusfeld(1) = QStringLiteral("X");
    // This value is taken as it is: neither zoom 2 (14.5) nor the factor for metres may change it.
    werte.radius = 7.24;
    einheitsetzen(3, "m", 0.001);
    statusschritt2();
    EXPECT_EQ(statusfeld(3), QStringLiteral("Abstand: 7.2 mm")) << "fixed unit";
    EXPECT_TRUE(statusfeld(1).isEmpty());
    // A long caption and number are cut at 20 characters.
    aktwerkzeug = 5;
    // Caption, blank and 123.5 fill the 20 characters, so the degree sign is what gets lost.
    werte.bezugswinkel = 123.456f;
    statusschritt3();
    EXPECT_EQ(statusfeld(3), QStringLiteral("Anfangswinkel: 123.5"));
    // Decimals beyond 3 leave only the caption.
    masszahlnachkommastellen = 4;
    werte.bezugsendwinkel = -30;
    statusschritt4();
    EXPECT_EQ(statusfeld(4), QStringLiteral("Endwinkel: °"));
}

TEST_F(Koordinaten, SelectionStretchAndZeroWidth) {
    einheitsetzen(1, "mm", 1.0);
    masszahlnachkommastellen = 1;
    auswahlxmin = 40, auswahlxmax = 240, auswahlymin = 60, auswahlymax = 160;
    aktwerkzeug = 112;     // right edge dragged
    // 50 * 2 + 40 = 140, and (140 - 40) / (240 - 40) = 50 %.
    werte.punktx[2] = 50;  // pixel of stored x 140: half the box
    statusschritt2();
    EXPECT_EQ(statusfeld(5), QStringLiteral("Größe: 50.0%"));
    // A box without width has nothing to divide by; the read-out must be 0.0%, not infinity.
    auswahlxmax = auswahlxmin;
    statusschritt2();
    EXPECT_EQ(statusfeld(5), QStringLiteral("Größe: 0.0%"));
}

TEST_F(Koordinaten, CaptionJoinsTheFields) {
    statusfeld(1) = QStringLiteral("A");
    statusfeld(2) = QStringLiteral("B");
    statusfeld(5) = QStringLiteral("E");
    // Two blanks lead and three separate the fields, empty ones included: nine between B and E.
    // Five full fields give 2 + 5 * 20 + 4 * 3 = 114.
    EXPECT_EQ(statustext(), QStringLiteral("  A   B         E"));
    for (int i = 1; i <= 5; ++i) statusfeld(i) = QString(20, u'x');
    EXPECT_EQ(statustext().size(), 114);
    // With both switches off the fill routine reports false and must not clear the fields.
    koordinatenmodus = 0;
    groessenangaben = 0;
    EXPECT_FALSE(statusfelderfuellen());
    EXPECT_EQ(statusfeld(1), QString(20, u'x')) << "left as it was";
}

TEST_F(Koordinaten, StatusLineWithoutTheShellsDriver) {
    einheitsetzen(1, "mm", 1.0);
    benutzerwinkel = 0;
    // Only the start of the text is compared, since the length also depends on point 1, which is
    // not placed here.
    werte.punktx[2] = (benutzerursprungx + 10 - ursprungx) / zoomfaktor;
    werte.punkty[2] = (benutzerursprungy - ursprungy) / zoomfaktor;
    QString gezeigt;
    shellhooks.statusanzeigesetzen = [&gezeigt](const QString& t) { gezeigt = t; };
    statuszeileanzeigen();
    EXPECT_TRUE(gezeigt.startsWith(QStringLiteral("  X: 10.0 mm   Y: 0.0 mm   Länge: ")));
    int treiber = 0;
    shellhooks.statuszeileaktualisieren = [&treiber] { ++treiber; };
    statuszeileanzeigen();
    EXPECT_EQ(treiber, 1);
    // The hooks hold references to locals of this test, so they have to go before it returns.
    shellhooks = {};
}

}  // namespace
