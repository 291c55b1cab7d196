// Dimensions in the MBA export: taken apart into lines, circles and texts.
#include <cmath>
#include <vector>

#include "exchange/mbavermassung.h"
#include "mbafixture.h"
#include "model/vermassung.h"
#include "platform/fonts.h"

namespace {

// One record in parsed form. For "D", werte holds the five numbers before the font, and texte the
// font, the text line and its format. "B" and "F" keep only their code.
struct Satz {
    QString code;
    std::vector<double> werte;
    QStringList texte;
};

double zahl(const QString& t) {
    QString s = t;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble();
}

// The "L" and "D" records of the export.
std::vector<Satz> saetze(const QByteArray& daten) {
    // Walks over the flat list of lines and skips the values of each "L" and "D". Without the
    // skip, a text that reads "L" would be taken for a record.
    const QStringList z = mbasaetze(daten);
    std::vector<Satz> r;
    for (qsizetype i = 0; i < z.size(); ++i) {
        if (z[i] == QLatin1String("L")) {
            r.push_back({z[i], {zahl(z[i + 1]), zahl(z[i + 2]), zahl(z[i + 3]), zahl(z[i + 4])}, {}});
            i += 4;
        } else if (z[i] == QLatin1String("D")) {
            r.push_back({z[i],
                         {zahl(z[i + 1]), zahl(z[i + 2]), zahl(z[i + 3]), zahl(z[i + 4]), zahl(z[i + 5])},
                         {z[i + 6], z[i + 9], z[i + 10]}});
            // A "D" with one text line has ten value lines: five numbers, font, alignment, line
            // count, text and format. A text of several lines would need a longer skip.
            i += 10;
        } else if (z[i] == QLatin1String("B") || z[i] == QLatin1String("F")) {
            r.push_back({z[i], {}, {}});
        }
    }
    return r;
}

// Direction counts: a line from 62 to 60 is not found when asked for as 60 to 62. The tolerance of
// 1e-4 absorbs the rounding of written numbers.
bool hatlinie(const std::vector<Satz>& s, double x1, double y1, double x2, double y2) {
    for (const Satz& l : s)
        if (l.code == QLatin1String("L") && std::fabs(l.werte[0] - x1) < 1e-4 &&
            std::fabs(l.werte[1] - y1) < 1e-4 && std::fabs(l.werte[2] - x2) < 1e-4 &&
            std::fabs(l.werte[3] - y2) < 1e-4)
            return true;
    return false;
}

class Vermassungsexport : public Austausch {
protected:
    // Tests that reset the drawing in between call this again, since the expected coordinates
    // depend on these defaults.
    void SetUp() override {
        Austausch::SetUp();
        Vermassungseinstellungen& v = vermassungsvorgaben;
        v.fontname = QStringLiteral("Arial");
        v.texthoehe = 3.5f;
        v.toleranztexthoehe = 2.5f;
        v.nachkommastellen = 2;
        v.begrenzungsgroesse = 3;
        v.begrenzungsart = 0;
        v.textposition = 0;
        v.masslinienueberstand = 2;
        v.masshilfslinienueberstand = 2;
        v.masshilfslinienlaenge = 8;
        v.begrenzungsstift = 1;
    }
    // A dimension at sheet coordinates.
    void masz(std::uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
              double x4, double y4) {
        const double bx = blattlinks, by = blattoben;
        // For kind 10 the last pair is no point on the sheet, so it is passed on without adding
        // the sheet corner.
        vermassunganfuegen(art, 0, x1 + bx, y1 + by, x2 + bx, y2 + by, x3 + bx, y3 + by,
                           art == 10 ? x4 : x4 + bx, art == 10 ? y4 : y4 + by, 0, 0);
    }
};

// Measures with the same font size as the export is expected to use, so the tests don't depend on
// the metrics of one installed font. For a height of 3.5 that is 3.5 * 157 = 549.5, rounded to
// 550, and the result is divided by 100.
double breite(const QString& text, double hoehe) {
    return platform::textWidth(platform::windowsFont(QStringLiteral("Arial"),
                                                     static_cast<int>(std::nearbyint(hoehe * 157))),
                               text) /
           100;
}
double hoehe(double h) {
    return platform::textHeight(
               platform::windowsFont(QStringLiteral("Arial"), static_cast<int>(std::nearbyint(h * 157)))) /
           100;
}

// The measured length is 60 - 10 = 50, written with two decimals. The overhang of 2 gives the
// short pieces from 8 and 62, and the extension lines run from 50 - 2 to 50 + 8.
TEST_F(Vermassungsexport, WaagrechteVermassung) {
    masz(0, 10, 50, 60, 50, 10, 70, 60, 70);
    const auto s = saetze(mbaschreiben());
    ASSERT_FALSE(s.empty());
    // The text first, centred over (35, 50).
    ASSERT_EQ(s[0].code, QStringLiteral("D"));
    EXPECT_EQ(s[0].texte[1], QStringLiteral("50.00"));
    const double w = breite(QStringLiteral("50.00"), 3.5), h = hoehe(3.5);
    EXPECT_NEAR(s[0].werte[0], 35 - w / 2, 1e-4);
    // The y axis points down, so subtracting 1.1 text heights puts the text above the line.
    EXPECT_NEAR(s[0].werte[1], 50 - 1.1 * h, 1e-4);
    EXPECT_TRUE(hatlinie(s, 10, 50, 60, 50));
    EXPECT_TRUE(hatlinie(s, 8, 50, 10, 50));
    EXPECT_TRUE(hatlinie(s, 62, 50, 60, 50));
    // Arrows with their bases s inside the ends.
    EXPECT_TRUE(hatlinie(s, 10, 50, 13, 49.25));
    EXPECT_TRUE(hatlinie(s, 60, 50, 57, 50.75));
    EXPECT_TRUE(hatlinie(s, 10, 48, 10, 58));
    EXPECT_TRUE(hatlinie(s, 60, 48, 60, 58));
    // One text, three pieces of dimension line, two arrows of three lines each and two extension
    // lines: 12 records.
    EXPECT_EQ(s.size(), 1u + 3 + 6 + 2);
}

// With no overhang the arrows flip to the outside: their bases lie at 10 - 3 = 7 and 60 + 3 = 63,
// and the short pieces beyond the ends disappear.
TEST_F(Vermassungsexport, OhneUeberstandLiegenDiePfeileAussen) {
    vermassungsvorgaben.masslinienueberstand = 0;
    masz(0, 10, 50, 60, 50, 10, 70, 60, 70);
    const auto s = saetze(mbaschreiben());
    EXPECT_TRUE(hatlinie(s, 10, 50, 7, 50.75));
    EXPECT_TRUE(hatlinie(s, 60, 50, 63, 49.25));
    EXPECT_FALSE(hatlinie(s, 8, 50, 10, 50));
}

// The line is split around the text. The gap is the text width plus 1, centred on 35, and both
// pieces are drawn from the gap towards the ends.
TEST_F(Vermassungsexport, TextAufDerMasslinieLaesstEineLuecke) {
    vermassungsvorgaben.textposition = 1;
    masz(0, 10, 50, 60, 50, 10, 70, 60, 70);
    const auto s = saetze(mbaschreiben());
    const double w = breite(QStringLiteral("50.00"), 3.5);
    EXPECT_FALSE(hatlinie(s, 10, 50, 60, 50));
    EXPECT_TRUE(hatlinie(s, 35 - (w + 1) / 2, 50, 10, 50));
    EXPECT_TRUE(hatlinie(s, 35 + (w + 1) / 2, 50, 60, 50));
}

// Dimension numbers keep the point even where the locale uses a comma; the coordinates in the same
// export follow the locale.
TEST_F(Vermassungsexport, ZahlMitPunktAuchImKommaGebietsschema) {
    QLocale::setDefault(QLocale(QLocale::German));
    masz(0, 0, 50, 12.5, 50, 0, 70, 12.5, 70);
    // Centimetre decimals give the number as the height markers do.
    const auto s = saetze(mbaschreiben());
    ASSERT_EQ(s[0].code, QStringLiteral("D"));
    EXPECT_EQ(s[0].texte[1], QStringLiteral("12.50"));
    austauschzuruecksetzen();
    SetUp();
    vermassungsvorgaben.nachkommastellen = 6;
    masz(0, 0, 50, 12.5, 50, 0, 70, 12.5, 70);
    // Setting 6 shows centimetres with one decimal: 12.5 / 10 = 1.25, with the half rounded up to
    // 1.3.
    EXPECT_EQ(saetze(mbaschreiben())[0].texte[1], QStringLiteral("1.3"));
}

// The radius is only 2, too short for the text. The line from the centre is dropped, and a leader
// comes in from the right, from 18 to the point on the circle at 12.
TEST_F(Vermassungsexport, RadiusOhnePlatzSchreibtFuehrungslinie) {
    vermassungsvorgaben.textrechts = 1;
    masz(6, 10, 50, 12, 50, 10, 50, 12, 50);
    const auto s = saetze(mbaschreiben());
    EXPECT_FALSE(hatlinie(s, 10, 50, 12, 50));
    EXPECT_TRUE(hatlinie(s, 18, 50, 12, 50));
    int pfeillinien = 0;
    for (const Satz& l : s)
        if (l.code == QLatin1String("L") && std::fabs(l.werte[0] - 12) < 1e-9) ++pfeillinien;
    EXPECT_EQ(pfeillinien, 2 + 1);  // one arrow, and the leader ends there too
}

TEST_F(Vermassungsexport, WinkelUeberNull) {
    vermassungsvorgaben.nachkommastellen = 0;
    const double c = std::cos(10 * M_PI / 180), sn = std::sin(10 * M_PI / 180);
    // Builds an angle at (100, 100) from two legs and returns its text. Each call starts from an
    // empty drawing, so the first "D" belongs to this angle; without one the empty result fails
    // the comparison.
    auto winkel = [&](double y2, double y3) {
        austauschzuruecksetzen();
        SetUp();
        vermassungsvorgaben.nachkommastellen = 0;
        const double bx = blattlinks, by = blattoben;
        vermassunganfuegen(10, 0, 100 + bx, 100 + by, 100 + 10 * c + bx, 100 + y2 + by,
                           100 + 10 * c + bx, 100 + y3 + by, 20, 0, 100 + bx, 100 + by);
        for (const Satz& d : saetze(mbaschreiben()))
            if (d.code == QLatin1String("D")) return d.texte[1];
        return QString();
    };
    // First leg at 350 degrees, second at 10: 20; exchanged: 340.
    EXPECT_EQ(winkel(10 * sn, -10 * sn), QStringLiteral("20"));
    EXPECT_EQ(winkel(-10 * sn, 10 * sn), QStringLiteral("340"));
}

// Returns the text of a height marker whose reference lies at y = 100. Smaller y is higher up, so
// y2 = 88 means +12 and 112 means -12. A given text takes the place of the measured height.
QString kote(double y2, int stellen, const QString& text = {}) {
    vermassungsvorgaben.nachkommastellen = static_cast<std::uint8_t>(stellen);
    vermassungsvorgaben.masstext = text;
    const double bx = blattlinks, by = blattoben;
    vermassunganfuegen(12, 0, 50 + bx, 100 + by, 50 + bx, y2 + by, 60 + bx, 80 + by, 70 + bx,
                       90 + by, 0, 0);
    QString r;
    for (const Satz& d : saetze(mbaschreiben()))
        if (d.code == QLatin1String("D")) r = d.texte[1];
    return r;
}

// Zero carries its own sign, and unlike lengths the heights use the decimal sign of the locale.
// The given "12.5" is filled up to two decimals, while the measured height would read 12.00.
TEST_F(Vermassungsexport, Hoehenkoten) {
    EXPECT_EQ(kote(100, 2), QStringLiteral("±0.00"));
    austauschzuruecksetzen();
    SetUp();
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(kote(88, 2, QStringLiteral("12.5")), QStringLiteral("+12,50"));
    austauschzuruecksetzen();
    SetUp();
    EXPECT_EQ(kote(88, 2), QStringLiteral("+12,00"));
    austauschzuruecksetzen();
    SetUp();
    // Resetting the drawing leaves the locale alone, as the comma in the check before shows. It
    // has to be set back here to get a point.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(kote(112, 1), QStringLiteral("-12.0"));
}

// The marker runs level from P3 to the x of P4 and carries a triangle there, with its tip on the
// line and its base below.
TEST_F(Vermassungsexport, KoteAlsDreieckUnterDerLinie) {
    vermassungsvorgaben.nachkommastellen = 2;
    const double bx = blattlinks, by = blattoben;
    // P3 (60, 80), P4 below the horizontal through P3.
    vermassunganfuegen(12, 0, 50 + bx, 100 + by, 50 + bx, 90 + by, 60 + bx, 80 + by, 70 + bx,
                       90 + by, 0, 0);
    const auto s = saetze(mbaschreiben());
    EXPECT_TRUE(hatlinie(s, 60, 80, 70, 80));
    // Height of an equilateral triangle with side 4, the distance from 68 to 72: the root of 16 -
    // 4 = 12 is about 3.46, so the base is rounded to y = 83.
    const double ay = std::nearbyint(80 + std::sqrt(12.0));
    EXPECT_TRUE(hatlinie(s, 70, 80, 72, ay));
    EXPECT_TRUE(hatlinie(s, 72, ay, 68, ay));
    EXPECT_TRUE(hatlinie(s, 68, ay, 70, 80));
    // The text is the last record of a height marker, whereas a length writes it first. It starts
    // at the left corner of the triangle and lies below its base.
    const Satz& d = s.back();
    ASSERT_EQ(d.code, QStringLiteral("D"));
    EXPECT_EQ(d.werte[0], 68);
    EXPECT_GE(d.werte[1], ay);
}

}  // namespace
