// Flowing texts on the recording canvas and on images: fonts, placeholders,
// greeking, alignment, spacing, 3-D layers and gradient letters.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "model/global.h"
#include "model/logfont.h"
#include "model/strukturpruefung.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "render/textzeichnen.h"
#include "zeichnungsfixture.h"

using platform::CanvasCall;
using platform::RecordingCanvas;
using platform::TargetKind;

namespace {

class Fliestext : public Zeichnung {
protected:
    void SetUp() override {
        Zeichnung::SetUp();
        fliestextverlaufzeichnen = nullptr;
        zeilen({"Probe"});
    }
    void TearDown() override {
        fliestextverlaufzeichnen = nullptr;
        Zeichnung::TearDown();
    }

    static void zeilen(std::initializer_list<QString> z) {
        int j = 1;
        for (const QString& t : z) {
            fliestextzeilen[j] = t;
            fliestextformate[j] = QString(t.size(), u'0');
            ++j;
        }
    }

    // A text at (100, 100) in a box 100 wide, corners of a 100 x 40 box.
    static void zeichnen(platform::Canvas& c, int n, double groesse, std::uint8_t ausrichtung = 0,
                         std::uint8_t fuellung = 0, double winkel = 0) {
        fliestextzeichnen(c, n, 100, 100, 100, 100, 200, 100, 200, 140, 100, 140, 100, ausrichtung,
                          QStringLiteral("Arial"), groesse, winkel, 0x0000FF, 0xFF0000, fuellung);
    }

    static std::vector<CanvasCall> texte(const RecordingCanvas& c) {
        std::vector<CanvasCall> t;
        for (const CanvasCall& k : c.calls())
            if (k.op == CanvasCall::Op::TextOut) t.push_back(k);
        return t;
    }
};

}  // namespace

TEST(Logfont, FillsEveryFieldAndLeavesTheStoreFlagAlone) {
    speicherumbau = 1;
    logfontsetzen(12, 0, 450, true, false, true, QString(40, u'A'));
    EXPECT_EQ(logfont.lfHeight, -12);
    EXPECT_EQ(logfont.lfWidth, 0);
    EXPECT_EQ(logfont.lfEscapement, 450);
    EXPECT_EQ(logfont.lfOrientation, 450);
    EXPECT_EQ(logfont.lfWeight, 700);
    EXPECT_EQ(logfont.lfItalic, 0);
    EXPECT_EQ(logfont.lfUnderline, 1);
    EXPECT_EQ(logfont.lfStrikeOut, 0);
    EXPECT_EQ(logfont.lfCharSet, 0);
    EXPECT_EQ(logfont.lfOutPrecision, 0);
    EXPECT_EQ(logfont.lfClipPrecision, 2);
    EXPECT_EQ(logfont.lfQuality, 2);
    EXPECT_EQ(logfont.lfPitchAndFamily, 2);
    EXPECT_EQ(logfont.lfFaceName, QString(31, u'A'));
    EXPECT_EQ(speicherumbau, 1);  // a store being rebuilt stays marked
    speicherumbau = 0;
    logfontsetzen(5, 0, 0, false, true, false, QStringLiteral("Arial"));
    EXPECT_EQ(logfont.lfWeight, 400);
    EXPECT_EQ(logfont.lfItalic, 1);
    EXPECT_EQ(logfontschrift().height, -5);
}

TEST_F(Fliestext, PlaceholdersByTargetAndSwitch) {
    projektdaten[1] = {QStringLiteral("$ProjName"), QStringLiteral("Halle 3"),
                       QStringLiteral("Projektname")};
    projektdaten[pdLetzteAenderungDatum][pdName] = QStringLiteral("Datum");
    datumsquelle = [] { return QDate(2024, 3, 5); };
    zeichnungsdateiname = QStringLiteral("/tmp/ordner/Plan 7.qnz");
    planteilnamen[aktplanteil] = QStringLiteral("Erdgeschoss");
    planteilmassstab[aktplanteil] = 0;
    zeichnungsmassstab = 100;
    struct Fall {
        QString zeile;
        TargetKind ziel;
        std::uint8_t zeigen;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"$ProjName", TargetKind::Printer, 0, "Halle 3"},
        {"$ProjName", TargetKind::BackBuffer, 1, "Halle 3"},
        {"$ProjName", TargetKind::BackBuffer, 0, "$Projektname$"},
        {"$LetzteAenderungDatum", TargetKind::Metafile, 0, "05.03.2024"},
        {"$LetzteAenderungDatum", TargetKind::BackBuffer, 0, "$Datum$"},
        {"$MaszStab", TargetKind::Printer, 0, "M 1:100"},
        {"$DateiName", TargetKind::Printer, 0, "Plan 7.qnz"},
        {"$GeschossName", TargetKind::Printer, 0, "Erdgeschoss"},
        {"$Unbekannt", TargetKind::Printer, 0, "$Unbekannt"},
    };
    for (const Fall& f : faelle) {
        platzhalterzeigen = f.zeigen;
        zeilen({f.zeile, "$ProjName"});
        RecordingCanvas c(f.ziel, 400, 400);
        zeichnen(c, 2, 20);
        const std::vector<CanvasCall> t = texte(c);
        ASSERT_EQ(t.size(), 2u) << f.zeile.toStdString();
        EXPECT_EQ(t[0].text, f.erwartet) << f.zeile.toStdString();
        EXPECT_GE(fliestextformate[1].size(), fliestextzeilen[1].size());
        EXPECT_EQ(t[1].text, "$ProjName");  // only line 1 is replaced
    }
    planteilmassstab[aktplanteil] = 50;
    zeilen({"$MaszStab"});
    platzhalterersetzen(TargetKind::Printer);
    EXPECT_EQ(fliestextzeilen[1], "M 1:50");
}

TEST_F(Fliestext, SmallTextIsGreekedInColourOne) {
    zeilen({"abc"});
    RecordingCanvas c(TargetKind::Printer, 400, 400);
    zeichnen(c, 1, 4);  // 1.38 x 4 = 5.52 pixels
    EXPECT_TRUE(texte(c).empty());
    int linien = 0;
    for (const CanvasCall& k : c.calls()) {
        if (k.op != CanvasCall::Op::LineTo) continue;
        ++linien;
        EXPECT_EQ(k.state.pen.color, 0x0000FFu);
        EXPECT_EQ(k.points[0], QPoint(100, 100));
        // Measured at 20 pixels and scaled to 5.52.
        const platform::Font f{QStringLiteral("Arial"), -20};
        const double weite = platform::fontTextExtent(f, "abc").width() / 20.0 * 1.38 * 4;
        EXPECT_EQ(k.points[1].x(), platform::round32(100 + weite));
    }
    EXPECT_EQ(linien, 1);
}

TEST_F(Fliestext, AlignmentSpacingAndRuns) {
    zeilen({"Mitte", "zwei"});
    RecordingCanvas c(TargetKind::Printer, 400, 400);
    const double s = 20, H = 1.38 * s;
    const int h = platform::round32(H);
    const int w = textbreiteberechnen(c, 1, QStringLiteral("Arial"), h, 0);
    c.clear();
    zeichnen(c, 2, s, 1);
    std::vector<CanvasCall> t = texte(c);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].points[0], QPoint(100 + platform::round32((100 - w * H / h) / 2), 100));
    EXPECT_EQ(t[0].state.font.height, -h);
    // Spacing 0 reads as 100; 150 puts the second line 1.5 line heights down.
    EXPECT_EQ(t[1].points[0].y(), 100 + platform::round32(H));
    fliestextzeilenabstand = 150;
    c.clear();
    zeichnen(c, 2, s);
    t = texte(c);
    EXPECT_EQ(t[0].points[0].x(), 100);
    EXPECT_EQ(t[1].points[0].y(), 100 + platform::round32(1.5 * H));

    // A style change starts a run with its own font, drawn where the last
    // one ended; rotated text runs along its angle.
    fliestextzeilen[1] = "ab";
    fliestextformate[1] = "05";  // plain, then bold underlined
    c.clear();
    zeichnen(c, 1, s, 0, 0, 90);
    t = texte(c);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].state.font.weight, 400);
    EXPECT_EQ(t[1].state.font.weight, 700);
    EXPECT_TRUE(t[1].state.font.underline);
    EXPECT_EQ(t[1].state.font.escapement, 900);
    const int a = platform::fontTextExtent(t[0].state.font, "a").width();
    EXPECT_EQ(t[1].points[0], QPoint(100, 100 - a));  // upwards at 90 degrees
}

TEST_F(Fliestext, ThreeDLayersFromFarToNear) {
    fliestextstil2 = 1;  // to the right
    fliestextstil3 = 10;
    RecordingCanvas c(TargetKind::Printer, 400, 400);
    zeichnen(c, 1, 50);
    std::vector<CanvasCall> t = texte(c);
    ASSERT_EQ(t.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(t[k].points[0], QPoint(105 - k, 100)) << k;
    // Farthest in colour 2 (blue), nearest four fifths of the way to colour 1.
    EXPECT_EQ(t[0].state.textColor, 0xFF0000u);
    EXPECT_EQ(t[4].state.textColor, platform::rgb(204, 0, 51));

    fliestextstil2 = 7;  // down
    fliestextstil3 = 1;
    c.clear();
    zeichnen(c, 1, 30);
    t = texte(c);
    ASSERT_EQ(t.size(), 2u);  // at least two layers
    EXPECT_EQ(t[0].points[0], QPoint(100, 102));
    EXPECT_EQ(t[1].points[0], QPoint(100, 101));
}

TEST_F(Fliestext, GradientLettersAreColouredInsideTheGlyphsOnly) {
    QImage bild(300, 200, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        platform::ImageCanvas c(bild, TargetKind::Printer);
        zeilen({"HHHH"});
        zeichnen(c, 1, 20, 0, 1);
        EXPECT_FALSE(c.hasClip());  // the clip is given back
        EXPECT_EQ(c.brush().style, platform::BrushStyle::Solid);
    }
    int farbig = 0, andere = 0;
    for (int y = 100; y < 140; ++y) {
        for (int x = 100; x < 200; ++x) {
            const QRgb p = bild.pixel(x, y);
            if (p == qRgb(255, 255, 255)) continue;
            // Red at the left, shading to blue towards the right.
            if (qGreen(p) == 0)
                ++farbig;
            else
                ++andere;
        }
    }
    EXPECT_GT(farbig, 100);
    EXPECT_EQ(andere, 0);
    EXPECT_GT(qRed(bild.pixel(101, 110)) + qRed(bild.pixel(102, 110)), 0);
    // Nothing outside the letters: the gap above the first line is white.
    for (int x = 100; x < 200; ++x) EXPECT_EQ(bild.pixel(x, 101), qRgb(255, 255, 255));
}

TEST_F(Fliestext, GradientFlagsCornersAndErrors) {
    std::vector<QString> fehler;
    shellhooks.fehleranzeigesetzen = [&](const QString& t) { fehler.push_back(t); };
    struct Aufruf {
        double x1, y1;
        bool hls, gegen;
    };
    std::vector<Aufruf> aufrufe;
    fliestextverlaufzeichnen = [&](platform::Canvas&, std::uint16_t n, std::int32_t, std::int32_t,
                                   bool hls, bool gegen) {
        EXPECT_EQ(n, 3);
        aufrufe.push_back({punktex[1], punktey[1], hls, gegen});
    };
    RecordingCanvas c(TargetKind::Printer, 400, 400);
    zeichnen(c, 1, 20, 0, 151);  // both flags, type 51: corners 1, 4, 3
    zeichnen(c, 1, 20, 0, 51);   // the first flag, type 1: corners 1, 2, 3
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_TRUE(aufrufe[0].hls && aufrufe[0].gegen);
    EXPECT_EQ(aufrufe[0].x1, 100);
    EXPECT_EQ(aufrufe[0].y1, 140);
    EXPECT_TRUE(aufrufe[1].hls && !aufrufe[1].gegen);
    EXPECT_EQ(aufrufe[1].x1, 200);
    EXPECT_EQ(aufrufe[1].y1, 100);
    EXPECT_TRUE(fehler.empty());

    // A failure while drawing goes to the error label and ends the text
    // with its clean-up.
    fliestextverlaufzeichnen = [](platform::Canvas&, std::uint16_t, std::int32_t, std::int32_t,
                                  bool, bool) { throw std::runtime_error("kaputt"); };
    zeichnen(c, 1, 20, 0, 1);
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0], "Fehler in Bereich 3");
    EXPECT_EQ(c.brush().style, platform::BrushStyle::Solid);
    EXPECT_FALSE(c.pathOpen());
}

TEST_F(Fliestext, TextsAtTheEdgeOfTheViewDrawAsInAWholeView) {
    // A text that is left out before it is laid out must have had no pixel
    // in the view: each text is drawn into a small view at many places
    // around it, and into the middle of a large picture at the same place
    // relative to a window of the view's size, whose pixels it must match.
    // The record test beside the view must only leave out texts that show
    // nothing there.
    struct Fall {
        double winkel;
        std::uint8_t ausrichtung, stil2, stil3;
    };
    const Fall faelle[] = {{0, 0, 0, 0},   {0, 2, 0, 0},    {30, 1, 0, 0},  {90, 0, 1, 20},
                           {180, 2, 0, 0}, {270, 1, 4, 30}, {315, 0, 6, 10}};
    zeilen({"Wohnen Äg", "j2"});
    fliestextformate[1] = "000222200";
    constexpr int vb = 60, vh = 40, mitte = 320;
    const double groesse = 20, boxbreite = 20;
    Tfliestextdaten satz;
    satz.anzahl = 2;
    satz.zeilen[1] = fliestextzeilen[1];
    satz.zeilen[2] = fliestextzeilen[2];
    satz.groesse = float(groesse);
    satz.breite = float(boxbreite);
    for (const Fall& f : faelle) {
        fliestextstil2 = satz.stil2 = f.stil2;
        fliestextstil3 = satz.stil3 = f.stil3;
        satz.winkel = float(f.winkel);
        const auto zeichne = [&](platform::Canvas& c, double x, double y) {
            fliestextzeichnen(c, 2, x, y, x, y, x, y, x, y, x, y, boxbreite, f.ausrichtung,
                              QStringLiteral("Arial"), groesse, f.winkel, 0x0000FF, 0xFF0000, 0);
        };
        int gezeigt = 0, ausgelassen = 0;
        // Even steps only: halves round to even, so an odd shift may move a
        // line by a pixel.
        for (int oy = -200; oy <= 240; oy += 14)
            for (int ox = -200; ox <= 260; ox += 18) {
                QImage gross(2 * mitte, 2 * mitte, QImage::Format_BGR888);
                gross.fill(Qt::white);
                platform::ImageCanvas cg(gross);
                zeichne(cg, mitte + ox, mitte + oy);
                const QImage erwartet = gross.copy(mitte, mitte, vb, vh);
                QImage klein(vb, vh, QImage::Format_BGR888);
                klein.fill(Qt::white);
                platform::ImageCanvas ck(klein);
                zeichne(ck, ox, oy);
                ASSERT_TRUE(klein == erwartet) << "angle " << f.winkel << " at " << ox << "," << oy;
                QImage weiss(vb, vh, QImage::Format_BGR888);
                weiss.fill(Qt::white);
                const bool leer = erwartet == weiss;
                gezeigt += !leer;
                if (fliestextausserhalb(ck, satz, ox, oy, 1.0, platzhalterschluessel())) {
                    ++ausgelassen;
                    ASSERT_TRUE(leer) << "angle " << f.winkel << " at " << ox << "," << oy;
                }
            }
        EXPECT_GT(gezeigt, 20) << f.winkel;
        // Turned by a right angle, a text is told apart across its lines.
        if (std::fmod(f.winkel, 90) == 0) {
            EXPECT_GT(ausgelassen, 100) << f.winkel;
        }
    }
}
