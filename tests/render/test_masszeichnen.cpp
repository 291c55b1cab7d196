// Dimensions on the recording canvas and on images: measure numbers, text
// placement, terminators, leaders, angles, arc lengths, height marks, and
// drawings that stay inside their boxes and pick outlines.
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <cmath>
#include <vector>

#include "model/auswahl.h"
#include "model/global.h"
#include "model/massgeometrie.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "render/bildaufbau.h"
#include "render/masszeichnen.h"
#include "zeichnungsfixture.h"

using platform::CanvasCall;
using platform::RecordingCanvas;
using platform::TargetKind;
using Op = CanvasCall::Op;

namespace {

// Turns an angle in degrees, counted counterclockwise as seen on the canvas, into a step of length
// 1. The sine is negated because y grows downward: 90 gives (0, -1), which points up. Callers
// multiply it by a length and add a start point.
QPointF schritt(double winkel) {
    const double r = winkel * M_PI / 180;
    return {std::cos(r), -std::sin(r)};
}

// Fixture for the tests that draw a stored dimension. Settings live in globals, so a test changes
// the defaults, creates a dimension with mass() or strecke(), and then draws it through aufrufe()
// or zahl() to see what reached the canvas. Every case starts from the values in SetUp.
class Mass : public Zeichnung {
protected:
    void SetUp() override {
        // The base fixture goes first, so the values below win over whatever it sets.
        Zeichnung::SetUp();
        QLocale::setDefault(QLocale::c());
        // With zoom, scale and origin neutral, stored coordinates and canvas pixels are the same
        // numbers, and the tests can compare drawn points directly with the points they passed in.
        zoomfaktor = 1;
        zeichnungsmassstab = 1;
        einheit = 1;
        einheitenfaktor = 0.001;  // stored mm shown in m
        einheitenname = QStringLiteral("m");
        stiftbreitenzeigen = 0;
        Vermassungseinstellungen& v = vermassungsvorgaben;
        v.fontname = QStringLiteral("Arial");
        v.texthoehe = 4;
        v.toleranztexthoehe = 3;
        v.nachkommastellen = 2;
        v.begrenzungsart = 0;
        v.begrenzungsgroesse = 4;
        v.begrenzunggefuellt = 1;
        v.textposition = 0;
        v.masslinienueberstand = 2;
        v.masshilfslinienueberstand = 2;
        v.masshilfslinienlaenge = 8;
        v.masslinienstift = v.masshilfslinienstift = v.begrenzungsstift = 1;
    }
    void TearDown() override {
        // The default locale belongs to the whole process. Without this reset a test that switches
        // to German would leave decimal commas behind for later tests.
        QLocale::setDefault(QLocale::c());
        Zeichnung::TearDown();
    }

    // Stores a dimension of kind art, registers it with undo and returns its slot. Callers must
    // have an undo step open. The optional p5 serves two uses here: the vertex for kind 10, whose
    // legs are then passed as offsets from the origin, and a text position for a linear dimension.
    static std::int32_t mass(std::uint8_t art, QPointF p1, QPointF p2, QPointF p3, QPointF p4,
                             QPointF p5 = {}) {
        const std::int32_t s = vermassunganfuegen(art, 0, p1.x(), p1.y(), p2.x(), p2.y(), p3.x(),
                                                  p3.y(), p4.x(), p4.y(), p5.x(), p5.y());
        undoneuesobjekt(s);
        return s;
    }
    // A horizontal linear dimension of the length at y = 500.
    static std::int32_t strecke(double laenge, std::uint8_t art = 2) {
        // Points 1 and 2 carry the dimension line and points 3 and 4 lie 20 below it, so tests can
        // look for line ends at x = 100 and x = 100 + laenge.
        return mass(art, {100, 500}, {100 + laenge, 500}, {100, 520}, {100 + laenge, 520});
    }

    // Draws a range of one slot, with the view starting at the origin and as large as the canvas,
    // so nothing is shifted or scaled.
    static void zeichnen(platform::Canvas& c, std::int32_t slot) {
        objektbereichzeichnen(c, slot, slot, 0, 0, c.width(), c.height(), 0, 0, c.width(),
                              c.height(), 1.0, 1.0);
    }
    // Draws the slot afresh on a new recording canvas at each call and returns copies of the calls
    // with the wanted operation, in drawing order. Because nothing is cached, a global or a text
    // changed between two calls shows in the second one.
    static std::vector<CanvasCall> aufrufe(std::int32_t slot, Op op,
                                           TargetKind ziel = TargetKind::Printer) {
        RecordingCanvas c(ziel, 2000, 2000);
        zeichnen(c, slot);
        std::vector<CanvasCall> t;
        for (const CanvasCall& k : c.calls())
            if (k.op == op) t.push_back(k);
        return t;
    }
    // Takes the first text drawn as the measure number; units and trailing texts come later. If no
    // text was drawn it returns an empty string, so a comparison fails instead of reading past the
    // end.
    static QString zahl(std::int32_t slot) {
        const std::vector<CanvasCall> t = aufrufe(slot, Op::TextOut);
        return t.empty() ? QString() : t[0].text;
    }
};

}  // namespace

// Follows one number through its formatting: decimals, centimetres, dropped zeros, decimal
// separator, typed text, marks and units, and feet. The blocks build on each other's globals, so
// each puts back what the next one must not inherit.
TEST_F(Mass, MeasureNumbers) {
    struct Fall {
        int d;
        double laenge;
        const char* erwartet;
    };
    // 1234.56 mm in metres; decimals 5 to 9 are centimetres (123.456).
    const Fall faelle[] = {{0, 1234.56, "1"},        {1, 1234.56, "1.2"},
                           {2, 1234.56, "1.23"},     {3, 1234.56, "1.235"},
                           {5, 1234.56, "123"},      {6, 1234.56, "123.5"},
                           {7, 1234.56, "123.46"},   {8, 1234.56, "123.456"},
                           {9, 1234.56, "123.4560"}, {3, 2500, "2.500"}};
    // For d = 6 the length 1234.56 is 123.456 cm and one decimal remains, giving 123.5; d = 3
    // stays in metres and rounds 1.23456 to 1.235. The last case keeps its zeros as 2.500, the
    // counterpart to the dropped zeros below.
    for (const Fall& f : faelle) {
        vermassungsvorgaben.nachkommastellen = static_cast<std::uint8_t>(f.d);
        EXPECT_EQ(zahl(strecke(f.laenge)), f.erwartet) << f.d;
        EXPECT_EQ(einheit, 1);  // the unit comes back after centimetres
        // The comparison is exact, so drawing has to put the old factor back rather than calculate
        // it again with a rounding error.
        EXPECT_EQ(einheitenfaktor, 0.001);
    }
    vermassungsvorgaben.nachkommastellen = 3;
    vermassungsvorgaben.keinenullen = 1;
    EXPECT_EQ(zahl(strecke(2500)), "2.5");
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(zahl(strecke(2500)), "2,5");
    vermassungsvorgaben.keinenullen = 0;
    vermassungsvorgaben.nachkommastellen = 2;
    EXPECT_EQ(zahl(strecke(1234.56)), "1,23");

    // An edited text is rewritten with the decimals; one that is no number
    // is drawn as it stands, and the dimension is still drawn.
    editiertevermassungzeigen = 1;
    // With a factor of 1 the typed number and the shown number have the same size, so the
    // expectations below concern decimals and separator alone.
    einheitenfaktor = 1;
    std::int32_t s = strecke(100);
    vermassungssatz(s)->masstext = "12.5";
    // The typed text has a decimal point although the locale is German; it is still read as a
    // number and comes out with a comma and two decimals.
    EXPECT_EQ(zahl(s), "12,50");
    vermassungssatz(s)->masstext = "abc";
    EXPECT_EQ(zahl(s), "abc");
    EXPECT_FALSE(aufrufe(s, Op::LineTo).empty());
    // The next block expects metres and a decimal point again, and a number measured from the
    // points.
    editiertevermassungzeigen = 0;
    QLocale::setDefault(QLocale::c());
    einheitenfaktor = 0.001;

    // Marks in front, the unit text behind in the drawing colour.
    Vermassungseinstellungen& v = vermassungsvorgaben;
    v.zeichenM = v.zeichenD = v.zeichenDurchmesser = v.zeichenungefaehr = 1;
    v.einheitanzeigen = 1;
    s = mass(5, {100, 500}, {1334.56, 500}, {100, 500}, {1334.56, 500});
    // These texts are set on the stored dimension, not in the defaults, so later dimensions do not
    // carry them.
    masszahltextesetzen(s, "ca", "lang", 1, 1);
    const std::vector<CanvasCall> t = aufrufe(s, Op::TextOut);
    // Number and unit are two separate calls: everything in front of the number shares its text,
    // while the unit and the text behind it follow together.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QString("ca M") + QChar(0xD8) + "D~1.23");
    EXPECT_EQ(t[1].text, " m lang");
    // Marks left on would appear in front of the foot values below.
    v.zeichenM = v.zeichenD = v.zeichenDurchmesser = v.zeichenungefaehr = 0;
    v.einheitanzeigen = 0;

    // Feet: imperial fractions, or decimal feet when asked for.
    einheit = 6;
    einheitenfaktor = 1.0 / 304.8;
    // The length is 1066.8 mm, or 3.5 feet, which is 35000 in ten-thousandths. The expected text
    // comes from zollbruchtext itself, so this checks which value and settings reach it, not how a
    // fraction is written.
    EXPECT_EQ(zahl(strecke(3 * 304.8 + 152.4)), zollbruchtext(35000, 2, 6));
    v.englischdezimal = 1;
    EXPECT_EQ(zahl(strecke(3 * 304.8 + 152.4)), "3.50");
}

TEST_F(Mass, TextTurnsOnlyPast91AndBefore271) {
    struct Fall {
        double a0;
        int escapement;
    };
    // Escapements are tenths of a degree. At exactly 91 the text follows the line with 910; at
    // 91.5 it would stand on its head, so half a turn is added: 91.5 + 180 = 271.5, or 2715. At
    // 271 it is already readable and stays.
    for (const Fall f : {Fall{91, 910}, Fall{91.5, 2715}, Fall{271, 2710}, Fall{0, 0}}) {
        const QPointF p1(1000, 1000);
        const QPointF p2 = p1 + 300 * schritt(f.a0);
        const std::vector<CanvasCall> t = aufrufe(mass(2, p1, p2, p1, p2), Op::TextOut);
        ASSERT_FALSE(t.empty());
        EXPECT_NEAR(t[0].state.font.escapement, f.escapement, 1) << f.a0;
    }
}

TEST_F(Mass, RoomThresholdPutsTheTextOutside) {
    vermassungsvorgaben.textrechts = 1;
    editiertevermassungzeigen = 1;
    // 4 * 1.38 = 5.52 rounds to a font height of 6. This must be the font the drawing picks,
    // because the thresholds below are built from the width W measured with it.
    const platform::Font f{QStringLiteral("Arial"), -platform::round32(4 * 1.38)};
    const int W = platform::fontTextExtent(f, "XXXX").width();
    struct Fall {
        std::uint8_t begrenzung;
        double laenge;
        bool aussen;
    };
    // s = 4: arrows need W < L - 12, the other terminators W < L - 6.
    const Fall faelle[] = {{0, W + 12.0, true}, {0, W + 13.0, false}, {1, W + 6.0, true},
                           {1, W + 7.0, false}, {3, W + 6.0, true},   {3, W + 7.0, false}};
    // Each terminator is tried one pixel apart around its limit. With arrows, L = W + 12 makes W <
    // L - 12 false and the text goes outside; L = W + 13 makes it true and the text stays between
    // the ends.
    for (const Fall& k : faelle) {
        vermassungsvorgaben.begrenzungsart = k.begrenzung;
        const std::int32_t s = strecke(k.laenge);
        // A fixed text keeps the width independent of the length being tested. It is no number, so
        // it is drawn unchanged.
        vermassungssatz(s)->masstext = "XXXX";
        const std::vector<CanvasCall> t = aufrufe(s, Op::TextOut);
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t[0].text, "XXXX");
        // The first point of a text call is where the text starts; beyond 100 + laenge it lies
        // right of the dimension line.
        EXPECT_EQ(t[0].points[0].x() > 100 + k.laenge, k.aussen) << int(k.begrenzung) << k.laenge;
    }
    // Outside with arrows: the line runs on by 2 s and the arrows point in.
    vermassungsvorgaben.begrenzungsart = 0;
    // A length of 10 is below the 12 that arrows need even without a text, so this is outside for
    // any font.
    const std::int32_t s = strecke(10);
    vermassungssatz(s)->masstext = "XXXX";
    const std::vector<CanvasCall> l = aufrufe(s, Op::LineTo);
    bool verlaengert = false;
    // The left extension runs from 100 - 2 * 4 = 92 to the end at 100. Start and end are compared
    // in this order, so a line drawn the other way round would not count.
    for (const CanvasCall& k : l)
        if (k.points[0] == QPoint(92, 500) && k.points[1] == QPoint(100, 500)) verlaengert = true;
    EXPECT_TRUE(verlaengert);
    const std::vector<CanvasCall> pfeile = aufrufe(s, Op::Polygon);
    ASSERT_EQ(pfeile.size(), 2u);
    // The tip is the middle one of the three polygon points.
    EXPECT_EQ(pfeile[0].points[1], QPoint(100, 500));
    EXPECT_LT(pfeile[0].points[0].x(), 100);  // the body outside, the tip inward
}

TEST_F(Mass, RadiusDrawsOneTerminatorAndAStubOutside) {
    vermassungsvorgaben.textrechts = 1;
    // The radius runs from (100, 500) to (110, 500), too short for the text, so the text goes
    // outside.
    const std::int32_t s = mass(6, {100, 500}, {110, 500}, {100, 500}, {110, 500});
    const std::vector<CanvasCall> l = aufrufe(s, Op::LineTo);
    bool stummel = false, masslinie = false;
    for (const CanvasCall& k : l) {
        // The stub starts 2 * 4 = 8 pixels beyond the outer end and runs back to it.
        if (k.points[0] == QPoint(118, 500) && k.points[1] == QPoint(110, 500)) stummel = true;
        // Any line starting at the inner point counts as a dimension line, wherever it ends.
        if (k.points[0] == QPoint(100, 500)) masslinie = true;
    }
    EXPECT_TRUE(stummel);
    EXPECT_FALSE(masslinie);
    EXPECT_EQ(aufrufe(s, Op::Polygon).size(), 1u);
}

// Calls the terminator function directly, without a stored dimension or the fixture's settings.
// Its arguments are kind, tip, angle, size and whether it is filled.
TEST(Masslinienende, Terminators) {
    RecordingCanvas c(TargetKind::Printer, 200, 200);
    masslinienendezeichnen(c, 0, 50, 50, 0, 8, 1);
    masslinienendezeichnen(c, 0, 50, 50, 0, 8, 0);
    masslinienendezeichnen(c, 1, 50, 50, 0, 8, 0);
    // Kind 2 draws nothing.
    masslinienendezeichnen(c, 2, 50, 50, 0, 8, 1);
    masslinienendezeichnen(c, 3, 50, 50, 0, 8, 1);
    masslinienendezeichnen(c, 0, 50, 50, 0, 0, 0);  // size 0: a point, no failure
    const std::vector<CanvasCall>& k = c.calls();
    // Six calls come from six terminators because kind 1 records a move and a line while kind 2
    // records none. The indexes below depend on this count.
    ASSERT_EQ(k.size(), 6u);
    EXPECT_EQ(k[0].op, Op::Polygon);
    // At angle 0 the body extends to the right of the tip: 50 + 8 = 58, with a half width of 8 / 4
    // = 2.
    EXPECT_EQ(k[0].points, (std::vector<QPoint>{{58, 48}, {50, 50}, {58, 52}}));
    EXPECT_EQ(k[0].state.brush.style, platform::BrushStyle::Solid);
    EXPECT_EQ(k[1].op, Op::Polyline);  // closed outline
    EXPECT_EQ(k[1].points, (std::vector<QPoint>{{58, 48}, {50, 50}, {58, 52}, {58, 48}}));
    EXPECT_EQ(k[2].op, Op::MoveTo);
    EXPECT_EQ(k[3].op, Op::LineTo);
    // Half the size is 4, and 4 * cos 45 = 2.83 rounds to 3, hence the ends at 50 - 3 and 50 + 3.
    EXPECT_EQ(k[3].points[0], QPoint(47, 53));  // through the tip, 135 degrees off
    EXPECT_EQ(k[3].points[1], QPoint(53, 47));
    EXPECT_EQ(k[4].op, Op::Ellipse);
    // The circle is centred on the tip, and its diameter is the size, 8.
    EXPECT_EQ(k[4].points, (std::vector<QPoint>{{46, 46}, {54, 54}}));
    EXPECT_EQ(k[5].op, Op::Polyline);
}

TEST_F(Mass, LeaderShoulderAndOpenArrow) {
    vermassungsvorgaben.begrenzunggefuellt = 0;
    vermassungsvorgaben.textposition = 1;
    // Kind 7: tip at the middle of points 1 and 2, elbow (300, 300), a
    // shoulder far shorter than the text.
    const std::int32_t s = mass(7, {100, 500}, {200, 500}, {300, 300}, {303, 300});
    const std::vector<CanvasCall> v = aufrufe(s, Op::Polyline);
    ASSERT_EQ(v.size(), 1u);
    // An unfilled dimension arrow is closed with a fourth point; a leader's arrow stays at three.
    EXPECT_EQ(v[0].points.size(), 3u);  // an open V
    EXPECT_EQ(v[0].points[1], QPoint(150, 500));
    // For a line starting at y = 300 the factor is 1 and its end must not be at 300 too, which
    // rules out a horizontal shoulder. For other lines the comparison is with 0, a height these
    // points do not reach.
    for (const CanvasCall& k : aufrufe(s, Op::LineTo))
        EXPECT_NE(k.points[1].y(), 300 * (k.points[0].y() == 300)) << "no shoulder";
    // With room the shoulder runs to the text's left edge.
    const std::int32_t lang = mass(7, {100, 500}, {200, 500}, {300, 300}, {600, 300});
    // The text ends at the last point, x = 600, so its left edge is 600 minus its width, and the
    // shoulder from the elbow has to stop there.
    const std::vector<CanvasCall> t = aufrufe(lang, Op::TextOut);
    bool schulter = false;
    for (const CanvasCall& k : aufrufe(lang, Op::LineTo))
        if (k.points[0] == QPoint(300, 300) && k.points[1] == QPoint(t[0].points[0].x(), 300))
            schulter = true;
    EXPECT_TRUE(schulter);
    EXPECT_EQ(t[0].points[0].x() + t[0].state.font.height * 0,
              600 - platform::fontTextExtent(t[0].state.font, t[0].text).width());
}

TEST_F(Mass, AnglesRunCounterClockwiseFromTheFirstLeg) {
    vermassungsvorgaben.nachkommastellen = 0;
    const QPointF v(500, 500);
    // The legs point to 30 and 300 degrees, so counterclockwise from the first to the second is
    // 270, not the smaller 90 the other way.
    const std::int32_t s = mass(10, {0, 0}, 10 * schritt(30), 10 * schritt(300), {100, 0}, v);
    const std::vector<CanvasCall> t = aufrufe(s, Op::TextOut);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].text.startsWith("270")) << t[0].text.toStdString();
    // The text lies along the first leg: 30 degrees is 300 tenths.
    EXPECT_EQ(t[0].state.font.escapement, 300);
    // A first leg pointing left turns the text; decimals 7 give two.
    vermassungsvorgaben.nachkommastellen = 7;
    vermassungsvorgaben.gradzeichen = 1;
    const std::int32_t links = mass(10, {0, 0}, 10 * schritt(180), 10 * schritt(200), {100, 0}, v);
    const std::vector<CanvasCall> u = aufrufe(links, Op::TextOut);
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0].text, QString("20.00") + QChar(0xBA) + " ");
    // The first leg at 180 would put the text upside down, so half a turn is added. The sum is
    // passed on as 3600 and not reduced to 0.
    EXPECT_EQ(u[0].state.font.escapement, 3600);
}

TEST_F(Mass, ArcStepsAndTheCentreAtThePixelOrigin) {
    vermassungsvorgaben.masslinienueberstand = 0;
    vermassungsvorgaben.masshilfslinienueberstand = 0;
    vermassungsvorgaben.masshilfslinienlaenge = 0;
    struct Fall {
        double radius;
        int segmente;
    };
    // A quarter circle of radius 10 is about 15.7 pixels long and takes 15 segments. At radius 300
    // and 1000 the count is the same 89, about one a degree, so it no longer grows with the
    // length.
    for (const Fall f : {Fall{10, 15}, Fall{1000, 89}, Fall{300, 89}}) {
        // A centre at (0, 0) is an ordinary point and must give the same counts as one in the
        // middle of the canvas.
        for (const QPointF c : {QPointF(1000, 1000), QPointF(0, 0)}) {
            const std::int32_t s = mass(11, c + 20 * schritt(0), c + f.radius * schritt(0),
                                        c + 20 * schritt(90), c + f.radius * schritt(90));
            // Besides the arc's own segments four empty ones lie on it: both
            // overshoots and both extension lines have length 0 here.
            int n = -4;
            for (const CanvasCall& k : aufrufe(s, Op::LineTo)) {
                const double r0 = std::hypot(k.points[0].x() - c.x(), k.points[0].y() - c.y());
                const double r1 = std::hypot(k.points[1].x() - c.x(), k.points[1].y() - c.y());
                // Rounding both coordinates to whole pixels moves an end by up to 0.71, so a
                // margin of 1.5 still recognises the arc's own segments. Both ends must fit, which
                // leaves out lines that merely touch the arc.
                if (std::fabs(r0 - f.radius) < 1.5 && std::fabs(r1 - f.radius) < 1.5) ++n;
            }
            EXPECT_EQ(n, f.segmente) << f.radius << " centre " << c.x();
        }
    }
    // Parallel radial lines: the centre is midway between points 1 and 3.
    const Bogenlaengenbogen b = bogenlaengenbogen(0, 0, 0, 10, 100, 0, 100, 10);
    // Parallel lines have no crossing point to serve as centre, so the middle of (0, 0) and (100,
    // 0) takes its place.
    EXPECT_EQ(b.mx, 50);
    EXPECT_EQ(b.my, 0);
}

TEST_F(Mass, HeightMarkTexts) {
    struct Fall {
        double y2;
        const char* masstext;
        int d;
        QString erwartet;
    };
    const QString pm = QString(QChar(0xB1));
    const Fall faelle[] = {
        {500, "", 2, pm + "0.00"},  {500, "", 0, pm + "0.00"},  {500, "1", 0, pm + "0"},
        {520, "+1.25", 2, "-1.25"}, {480, "-1.25", 2, "+1.25"}, {1500, "", 2, "-1.00"},
    };
    editiertevermassungzeigen = 1;
    einheitenfaktor = 0.001;
    // The sign comes from the points, the amount from the typed text if there is one. At y2 = 520
    // the second point lies below the first, so a typed +1.25 becomes -1.25; at 480 the reverse
    // happens. Equal heights give a plus-minus zero even with a typed 1. Without a text, 1500 -
    // 500 = 1000 mm downward reads -1.00.
    for (const Fall& f : faelle) {
        vermassungsvorgaben.nachkommastellen = static_cast<std::uint8_t>(f.d);
        const std::int32_t s = mass(12, {100, 500}, {100, f.y2}, {50, 500}, {80, 520});
        if (*f.masstext) {
            // Changed after the dimension is stored but before it is drawn, so that the typed
            // number keeps its size.
            einheitenfaktor = 1;
            vermassungssatz(s)->masstext = f.masstext;
        }
        EXPECT_EQ(zahl(s), f.erwartet) << f.y2 << f.masstext;
        einheitenfaktor = 0.001;
    }
}

TEST_F(Mass, CrosshairQuartersAreFilled) {
    vermassungsvorgaben.stilbyte = 1;
    const std::int32_t s = mass(13, {10, 50}, {10, 40}, {5, 50}, {8, 52});
    QImage bild(400, 800, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        // The canvas lives in its own block, so painting has ended before the pixels are read.
        platform::ImageCanvas c(bild, TargetKind::Printer);
        objektbereichzeichnen(c, s, s, 0, 0, 400, 800, 0, 0, 400, 800, 0.1, 1.0);
    }
    // At a zoom of 0.1 the foot lies at (80, 500) and the 2 mm circle has a
    // radius of 20 pixels: upper right and lower left solid.
    EXPECT_EQ(bild.pixel(86, 494), qRgb(0, 0, 0));
    EXPECT_EQ(bild.pixel(74, 506), qRgb(0, 0, 0));
    EXPECT_EQ(bild.pixel(74, 494), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(86, 506), qRgb(255, 255, 255));
}

TEST_F(Mass, DrawingStaysInTheBoxAndTheTextInThePickOutline) {
    Vermassungseinstellungen& v = vermassungsvorgaben;
    v.obertoleranz = QStringLiteral("+0.1");
    v.untertoleranz = QStringLiteral("-0.2");
    v.einheitanzeigen = 1;
    v.textrechts = 1;
    struct Fall {
        std::uint8_t art;
        QPointF p1, p2, p3, p4, p5;
        std::uint8_t textposition;
    };
    const Fall faelle[] = {
        {0, {100, 300}, {400, 300}, {100, 350}, {400, 350}, {}, 0},
        {1, {100, 300}, {300, 100}, {120, 320}, {320, 120}, {}, 2},
        {2, {300, 300}, {100, 320}, {300, 340}, {100, 360}, {}, 1},
        {3, {100, 300}, {100, 500}, {80, 300}, {80, 500}, {}, 0},
        {4, {100, 300}, {115, 300}, {100, 330}, {115, 330}, {}, 0},
        {5, {100, 300}, {300, 300}, {100, 300}, {300, 300}, {}, 1},
        {6, {200, 300}, {210, 290}, {200, 300}, {210, 290}, {}, 0},
        {2, {100, 300}, {300, 300}, {100, 320}, {300, 320}, {250, 150}, 0},
        {10, {0, 0}, 10 * schritt(20), 10 * schritt(110), {120, 0}, {250, 300}, 0},
        {12, {100, 300}, {100, 250}, {150, 300}, {200, 330}, {}, 0},
        {13, {100, 300}, {100, 350}, {150, 300}, {200, 270}, {}, 0},
    };
    // Each case is drawn once and checked twice: no coloured pixel may lie outside the selection
    // box, and points inside the number's text must lie within the pick outline.
    for (const Fall& f : faelle) {
        v.textposition = f.textposition;
        v.stilbyte = f.art == 13 ? 1 : 0;
        // Each case starts with a new store, and the undo step is opened before mass() registers
        // its object there.
        objektspeicher_init();
        undoschrittbeginnen();
        const std::int32_t s = mass(f.art, f.p1, f.p2, f.p3, f.p4, f.p5);
        ASSERT_GT(s, 0);
        QImage bild(600, 600, QImage::Format_RGB32);
        bild.fill(Qt::white);
        std::vector<CanvasCall> texte;
        {
            platform::ImageCanvas ziel(bild, TargetKind::Printer);
            // The recording canvas passes its calls on to the image canvas, so pixels and text
            // calls come from the same drawing.
            RecordingCanvas c(ziel);
            zeichnen(c, s);
            for (const CanvasCall& k : c.calls())
                if (k.op == Op::TextOut) texte.push_back(k);
        }
        // Exactly one object is marked, so the box evaluated next is that of this dimension alone.
        std::fill(markierungen.begin(), markierungen.end(), 0);
        markierungen[s] = 1;
        auswahlauswerten();
        int aussen = 0, gezeichnet = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                if (bild.pixel(x, y) == qRgb(255, 255, 255)) continue;
                ++gezeichnet;
                // One pixel of margin on each side allows for rounding between the box and the
                // drawn lines.
                if (x < auswahlxmin - 1 || x > auswahlxmax + 1 || y < auswahlymin - 1 ||
                    y > auswahlymax + 1)
                    ++aussen;
            }
        // An empty image would satisfy the box check without proving anything.
        EXPECT_GT(gezeichnet, 0) << int(f.art);
        EXPECT_EQ(aussen, 0) << "kind " << int(f.art) << " box " << auswahlxmin << ","
                             << auswahlymin << " " << auswahlxmax << "," << auswahlymax;
        if (f.art == 10) continue;

        double x1, y1, x2, y2, x3, y3, x4, y4;
        std::uint8_t art = 0;
        vermassunglesen(s, ursprungx, ursprungy, x1, y1, x2, y2, x3, y3, x4, y4, art);
        // The outline is not returned but kept in shared state that punktinpolygon reads, so this
        // call has to come right before the point checks.
        masstextumriss(art, x1, y1, x2, y2, x3, y3, x4, y4);
        ASSERT_FALSE(texte.empty());
        const CanvasCall& t = texte[0];
        const QSize g = platform::fontTextExtent(t.state.font, t.text);
        const double a = t.state.font.escapement / 10.0;
        // One vector runs along the text, the other 90 degrees clockwise from it, down the text's
        // own height. At a = 0 they are (width, 0) and (0, height).
        const QPointF lang = g.width() * schritt(a), runter = g.height() * schritt(a - 90);
        const QPointF mitte = QPointF(t.points[0]) + 0.5 * lang + 0.5 * runter;
        // The samples stay a little inside the text's box. For a text 40 wide and 10 high starting
        // at (200, 300) they are (206, 301.5), (238, 301.5), (238, 309.5) and the middle (220,
        // 305).
        for (const QPointF p : {QPointF(t.points[0]) + 0.15 * (lang + runter),
                                QPointF(t.points[0]) + 0.95 * lang + 0.15 * runter,
                                QPointF(t.points[0]) + 0.95 * (lang + runter), mitte})
            EXPECT_EQ(punktinpolygon(5, std::lround(p.x()), std::lround(p.y())), 1)
                << "kind " << int(f.art) << " at " << p.x() << "," << p.y();
    }
}

// Points far beyond any view (a symbol file may hold 1e300) are drawn, boxed
// and outlined without integer overflow; the test build aborts on any.
TEST_F(Mass, HugeCoordinatesDrawWithoutOverflow) {
    vermassungsvorgaben.obertoleranz = QStringLiteral("+0.1");
    vermassungsvorgaben.einheitanzeigen = 1;
    // 1e300 and 3e9 do not fit a 32-bit integer at all. The last two are its exact limits, which
    // do fit but overflow as soon as an offset is added outward.
    const double weit[] = {1e300, -1e300, 3e9, -3e9, 2147483647.0, -2147483648.0};
    for (const double w : weit)
        for (const std::uint8_t art : {12, 13, 7, 8, 9, 11, 0, 6})
            for (int welcher = 0; welcher < 4; ++welcher) {
                vermassungsvorgaben.stilbyte = art == 13 ? 1 : 0;
                objektspeicher_init();
                undoschrittbeginnen();
                QPointF p[4] = {{100, 300}, {100, 250}, {150, 300}, {200, 330}};
                // One point at a time is moved far away: points 1 and 3 in x alone, points 2 and 4
                // in both coordinates, so level and oblique lines both occur.
                p[welcher] = welcher % 2 ? QPointF(w, w) : QPointF(w, 300);
                const std::int32_t s = mass(art, p[0], p[1], p[2], p[3]);
                // Slot 0 means that the dimension was not stored, so there is nothing to draw or
                // select.
                if (s == 0) continue;
                QImage bild(300, 300, QImage::Format_RGB32);
                bild.fill(Qt::white);
                {
                    platform::ImageCanvas c(bild, TargetKind::Printer);
                    zeichnen(c, s);
                }
                std::fill(markierungen.begin(), markierungen.end(), 0);
                markierungen[s] = 1;
                auswahlauswerten();
                double x1, y1, x2, y2, x3, y3, x4, y4;
                std::uint8_t a = 0;
                vermassunglesen(s, ursprungx, ursprungy, x1, y1, x2, y2, x3, y3, x4, y4, a);
                masstextumriss(a, x1, y1, x2, y2, x3, y3, x4, y4);
                // The comparison itself asks little; the test is that drawing, box and outline all
                // ran through to this point.
                EXPECT_EQ(a, art) << w << " " << welcher;
            }
}

// Dimensions whose lines lie beside the view are dropped before their texts
// are measured; whatever of them reaches into the view (texts outside short
// lines, vertical numbers, terminators) must still be drawn. Each view is
// compared with the same part of one large image.
TEST_F(Mass, DimensionsBesideTheViewDrawWhatReachesIntoIt) {
    vermassungsvorgaben.textrechts = 1;
    vermassungsvorgaben.texthoehe = 12;
    struct Fall {
        QPointF p1, p2, quer;
    };
    const Fall faelle[] = {
        {{400.3, 400.3}, {700.3, 400.3}, {0, 30}},   // long, text above the middle
        {{400.3, 400.3}, {420.3, 400.3}, {0, 30}},   // short: text outside, right
        {{400.3, 500.3}, {400.3, 250.3}, {30, 0}},   // upward, turned by a right angle
        {{400.3, 250.3}, {400.3, 500.3}, {30, 0}},   // downward
        {{380.3, 450.3}, {600.3, 300.3}, {20, 30}},  // oblique
    };
    // Numbers above, on and below the line; with a unit, tolerances and a
    // text before the number, which the texts' reach must cover.
    const auto einstellen = [](int k) {
        // Each step adds reach: k = 0 is the bare number at height 12, k = 1 has a unit and both
        // tolerances at 22, and k = 2 has a unit, one tolerance and a leading text at 32.
        Vermassungseinstellungen& v = vermassungsvorgaben;
        v.textposition = std::uint8_t(k);
        v.einheitanzeigen = k > 0;
        v.obertoleranz = k > 0 ? QStringLiteral("+0,05") : QString();
        v.untertoleranz = k == 1 ? QStringLiteral("-0,02") : QString();
        v.textvor = k == 2 ? QStringLiteral("ca.") : QString();
        v.texthoehe = 12 + 10 * k;
    };
    // All images here share one pixel format, because images of different formats do not compare
    // as equal.
    QImage weiss(160, 120, QImage::Format_BGR888);
    weiss.fill(Qt::white);
    for (int k = 0; k < 3; ++k)
        for (const Fall& f : faelle) {
            einstellen(k);
            // Earlier dimensions stay in the store, but the drawing range s to s leaves them out.
            const std::int32_t s = mass(2, f.p1, f.p2, f.p1 + f.quer, f.p2 + f.quer);
            QImage ganz(1000, 800, QImage::Format_BGR888);
            ganz.fill(Qt::white);
            {
                platform::ImageCanvas c(ganz, TargetKind::Screen);
                objektbereichzeichnen(c, s, s, 0, 0, 1000, 800, 0, 0, 1000, 800, 1.0, 1.0);
            }
            int gesehen = 0;
            // The last view starts at 840, and 840 + 160 = 1000; downward the last one ends at 666
            // + 120 = 786. Every view therefore lies fully inside the large image, and
            // neighbouring views overlap.
            for (int ox = 0; ox <= 840; ox += 40) {
                // Even steps only: halves round to even, so an odd shift of the
                // view may move a text by a pixel.
                for (int oy = 0; oy <= 680; oy += 18) {
                    QImage teil(160, 120, QImage::Format_BGR888);
                    teil.fill(Qt::white);
                    {
                        platform::ImageCanvas c(teil, TargetKind::Screen);
                        // Only the part of the drawing being viewed moves; the target rectangle
                        // stays at the canvas origin.
                        objektbereichzeichnen(c, s, s, ox, oy, 160, 120, 0, 0, 160, 120, 1.0, 1.0);
                    }
                    const QImage soll = ganz.copy(ox, oy, 160, 120);
                    if (soll != weiss) ++gesehen;
                    // Stops at the first difference, since each dimension is compared in 22 * 38 =
                    // 836 views and one cause could repeat in many of them.
                    ASSERT_TRUE(teil == soll) << "settings " << k << ": " << f.p2.x() << ","
                                              << f.p2.y() << " at " << ox << "," << oy;
                }
            }
            // Makes sure that at least one view showed something, as blank parts would all match.
            EXPECT_GT(gesehen, 0);
        }
}
