/*
 * Fills a small drawing, sends it through objektbereichzeichnen into a QImage and checks single
 * pixels, recorded shell callbacks or the bytes of the whole picture. A test first stores objects
 * with linie, rechteck or objekt, then sets global switches, wraps the image in a canvas and
 * redraws. The TargetKind given to that canvas decides which rules apply, such as selection
 * colours on the screen or no window culling on the printer. Store, switches and hooks are shared
 * globals, so they must be in place before the redraw reads them. The last two tests compare two
 * ways of drawing the same store with each other instead of with fixed pixels.
 */
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/canvas.h"
#include "render/bildaufbau.h"
#include "zeichnungsfixture.h"

namespace {

using platform::COLORREF;
using platform::ImageCanvas;
using platform::TargetKind;

constexpr COLORREF weiss = 0xFFFFFF;
constexpr COLORREF rot = platform::rgb(255, 0, 0);
constexpr COLORREF blau = platform::rgb(0, 0, 255);
constexpr COLORREF gruen = platform::rgb(0, 128, 0);

class Bildaufbau : public Zeichnung {
protected:
    void SetUp() override {
        Zeichnung::SetUp();
        stiftbreitenzeigen = 1;   // stored colours and pen widths
        // Pen widths are stored in units of 1/10000 mm, so 30000 / 10000 = 3 mm.
        stiftbreiten[3] = 30000;  // 3 mm: 3 pixels at 1 mm per pixel
        bild = QImage(100, 80, QImage::Format_RGB32);
        bild.fill(Qt::white);
    }

    // The whole drawing, whole target, whole window.
    void zeichnen(platform::Canvas& c, std::int32_t scrollx = 0, std::int32_t scrolly = 0,
                  double zoom = 1) {
        // Slots 0 to objektanzahl are the range. The canvas size is passed twice, first as the
        // size of the target and then as the right and bottom edge of the window, because here the
        // two coincide. Tests that need a smaller window or a single slot call
        // objektbereichzeichnen directly.
        objektbereichzeichnen(c, 0, objektanzahl, scrollx, scrolly, c.width(), c.height(), 0, 0,
                              c.width(), c.height(), zoom, 1);
    }

    // The pixels of the column x from y0 to y1 that are not white.
    static std::vector<int> gefaerbt(const platform::Canvas& c, int x, int y0, int y1) {
        // Both ends of the range are tested and the rows come out in ascending order, so a result
        // can be compared with a literal list that shows position and thickness of a line at once.
        std::vector<int> v;
        for (int y = y0; y <= y1; ++y)
            if (c.pixel(x, y) != weiss) v.push_back(y);
        return v;
    }

    // The closed rectangle 20..80 x 20..60 on the current layer.
    static Tpolygondaten& rechteck(TLinientyp typ, COLORREF farbe) {
        // objekt appends a slot and polygonsatz gives its record. The first corner is repeated as
        // the fifth point to close the outline. The caller gets the record by reference and sets
        // what is left, such as pen, border or transparency, before drawing.
        Tpolygondaten& d = *polygonsatz(objekt(oaPolygon));
        d.x = {20, 80, 80, 20, 20};
        d.y = {20, 20, 60, 60, 20};
        d.anzahl = 5;
        d.linientyp = typ;
        d.farbe = static_cast<std::int32_t>(farbe);
        d.planteil = aktplanteil;
        d.folie = aktfolie;
        return d;
    }

    QImage bild;
};

TEST_F(Bildaufbau, LinesOfSeveralPensLandWhereTheirStoredPointsSay) {
    // Stored 1000..1100 x 500..580 is the target (scroll 1000, 500).
    linie(1010, 510, 1090, 510, 1, 0, rot);
    // With pen 3 the line is 3 pixels thick around row 530 - 500 = 30, so it covers rows 29 to 31.
    // The column check below finds these together with row 10 of the hairline.
    linie(1010, 530, 1090, 530, 1, 3, blau);
    linie(1050, 540, 1050, 570, 1, 1, gruen);
    ImageCanvas c(bild, TargetKind::Preview);
    zeichnen(c, 1000, 500);
    EXPECT_EQ(c.pixel(10, 10), rot);
    EXPECT_EQ(c.pixel(89, 10), rot);
    EXPECT_EQ(c.pixel(90, 10), weiss);  // a hairline leaves out its end point
    EXPECT_EQ(gefaerbt(c, 20, 0, 39), (std::vector<int>{10, 29, 30, 31}));
    EXPECT_EQ(c.pixel(20, 30), blau);
    EXPECT_EQ(c.pixel(50, 40), gruen);
    // The vertical line runs from 540 - 500 = 40 to 570 - 500 = 70. Row 69 is the last one checked
    // for ink, since the end point itself is left out.
    EXPECT_EQ(c.pixel(50, 69), gruen);
    EXPECT_EQ(c.pixel(51, 55), weiss);
}

TEST_F(Bildaufbau, TheZoomDividesCoordinatesAndPenWidths) {
    // The stored ends 20 and 180 become pixels 10 and 90, and row 40 becomes row 20. Pixel 92 is
    // clear of the scaled end even with a pen of 2 pixels.
    linie(20, 40, 180, 40, 1, 3, blau);  // 3 mm at 2 mm per pixel: 2 pixels (1.5 to even)
    ImageCanvas c(bild, TargetKind::Preview);
    zeichnen(c, 0, 0, 2);
    EXPECT_EQ(stiftpixelbreiten[3], 2);
    // Pen 0 stays at one pixel whatever the zoom divides, so thin lines do not vanish when zoomed
    // out.
    EXPECT_EQ(stiftpixelbreiten[0], 1);
    EXPECT_EQ(c.pixel(10, 20), blau);
    EXPECT_EQ(c.pixel(89, 20), blau);
    EXPECT_EQ(c.pixel(92, 20), weiss);
    // The redraw leaves its zoom and target size in globals, where code running after it can read
    // them.
    EXPECT_EQ(bildmassstab, 2);
    EXPECT_EQ(zielbreite, 100);
    EXPECT_EQ(zielhoehe, 80);
}

TEST_F(Bildaufbau, PensBeyondThePenTableDrawAsPenZero) {
    linie(10, 30, 90, 30, 1, 200, blau);
    ImageCanvas c(bild, TargetKind::Preview);
    zeichnen(c);
    // One single row in the column proves both that the line is drawn in spite of its pen number
    // and that it is one pixel wide, as pen 0 is.
    EXPECT_EQ(gefaerbt(c, 50, 0, 79), (std::vector<int>{30}));
}

TEST_F(Bildaufbau, ObjectsOutsideTheWindowAreSkippedExceptOnThePrinter) {
    linie(10, 10, 30, 10, 1, 0, rot);  // inside the window
    linie(60, 60, 90, 60, 1, 0, rot);  // inside the target, outside the window
    for (TargetKind ziel : {TargetKind::Preview, TargetKind::Printer}) {
        bild.fill(Qt::white);
        ImageCanvas c(bild, ziel);
        // The target is 100 x 80 but the window only 50 x 50. The second line starts at x = 60, so
        // it is culled for the preview, although the target has room for it. The printer draws it
        // because the window does not limit that output.
        objektbereichzeichnen(c, 0, objektanzahl, 0, 0, 100, 80, 0, 0, 50, 50, 1, 1);
        EXPECT_EQ(c.pixel(20, 10), rot);
        EXPECT_EQ(c.pixel(70, 60), ziel == TargetKind::Printer ? rot : weiss) << int(ziel);
    }
}

TEST_F(Bildaufbau, AnEndlessHelpLineCrossesTheWholeTargetWithTheHairline) {
    // Both stored points lie outside the window and the target.
    stiftbreiten[5] = 50000;
    // Type 61 takes only its direction from the stored points and runs on across the target.
    // Culling by its stored box would lose it, since -100 to -50 is left of the window. Pen 5
    // would be 5 pixels wide, yet just row 40 is coloured.
    linie(-100, 40, -50, 40, 61, 5, rot);
    ImageCanvas c(bild, TargetKind::Preview);
    objektbereichzeichnen(c, 0, objektanzahl, 0, 0, 100, 80, 0, 0, 10, 10, 1, 1);
    EXPECT_EQ(c.pixel(1, 40), rot);
    EXPECT_EQ(c.pixel(98, 40), rot);
    EXPECT_EQ(gefaerbt(c, 50, 0, 79), (std::vector<int>{40}));
}

TEST_F(Bildaufbau, HatchLinesAreDrawnOnlyWhileHatchesAreShown) {
    linie(10, 20, 90, 20, 1, 0, rot);
    // The line was appended last, so objektanzahl is its slot. Retyping it in place makes it a
    // hatch line with the same coordinates, pen and colour.
    objekttypsetzen(objektanzahl, oaSchraffurlinie);
    for (std::uint8_t schraffuren : {0, 1}) {
        schraffurenzeigen = schraffuren;
        bild.fill(Qt::white);
        ImageCanvas c(bild, TargetKind::Preview);
        zeichnen(c);
        EXPECT_EQ(c.pixel(50, 20), schraffuren ? rot : weiss);
    }
}

TEST_F(Bildaufbau, XorDrawnTwiceRestoresThePicture) {
    bild.fill(QColor(30, 90, 200));
    // The lines cross and vary in type from 1 to 3 and in pen from 0 to 3. Crossings do no harm:
    // XOR is independent of order, and a pixel hit n times in one pass is hit 2n times after two,
    // which cancels.
    for (int i = 0; i < 8; ++i) linie(5 + i * 10, 5, 95 - i * 7, 75, 1 + i % 3, i % 4, rot);
    linie(5, 40, 95, 40, 2, 3, gruen);  // dashed
    // copy() is deep, so drawing into bild cannot change the reference.
    const QImage vorher = bild.copy();
    ImageCanvas c(bild, TargetKind::Screen);
    c.setPenMode(platform::PenMode::Xor);
    zeichnen(c);
    // Without this check the test would also pass if neither redraw drew anything.
    EXPECT_NE(bild, vorher);
    zeichnen(c);
    EXPECT_EQ(bild, vorher);
}

TEST_F(Bildaufbau, ErasingDrawsLinesWhiteOnTheScreenEvenWhenSelected) {
    linie(10, 20, 90, 20, 1, 0, rot);
    markierungsetzen(objektanzahl, 1);
    // The black ground makes the white of the erasing pass visible. The line is selected as well,
    // so white must win over both the stored red and the selection colour.
    bild.fill(Qt::black);
    radiermodus = 1;
    ImageCanvas c(bild, TargetKind::Screen);
    zeichnen(c);
    EXPECT_EQ(c.pixel(50, 20), weiss);
    // The mode is a global and would turn the lines of later redraws white, so it is switched off
    // by hand.
    radiermodus = 0;
}

TEST_F(Bildaufbau, TheScreenShowsSelectionColoursAndMarksObjectsAsDrawn) {
    linie(10, 20, 90, 20, 1, 0, blau);
    markierungsetzen(objektanzahl, 1);
    markierungsfarbe = 1;
    // linie returns the new record, so the layer can be changed at once. Slot 2 then lies on layer
    // 2 and must keep its drawn mark at 0 on both targets.
    linie(10, 30, 90, 30, 1, 0, blau).planteil = 2;  // a hidden layer: not marked
    for (TargetKind ziel : {TargetKind::Preview, TargetKind::Screen}) {
        // The mark is cleared before each pass, so that a 1 read afterwards comes from this redraw
        // and not from an earlier one.
        gezeichnetsetzen(1, 0);
        bild.fill(Qt::white);
        ImageCanvas c(bild, ziel);
        zeichnen(c);
        const bool schirm = ziel == TargetKind::Screen;
        EXPECT_EQ(c.pixel(50, 20), schirm ? gruen : blau);
        EXPECT_EQ(gezeichnetlesen(1), schirm ? 1 : 0);
        EXPECT_EQ(gezeichnetlesen(2), 0);
    }
}

TEST_F(Bildaufbau, ArcsCurvesAndSplinesReachTheirDrawers) {
    tbogendaten& b = *bogensatz(objekt(oaBogen));
    // The arc, the curve and the spline are stored far from the origin and brought into the
    // picture by the scroll of 1000, 500: the centre 1050, 540 becomes 50, 40.
    b.mittex = 1050;  // a circle of radius 10 around pixel (50, 40)
    b.mittey = 540;
    b.radiusx = b.radiusy = 10;
    b.endwinkel = 360;
    b.linientyp = 1;
    b.farbe = rot;
    b.planteil = b.folie = 1;
    Tbezierdaten& z = *beziersatz(objekt(oaBezier));
    z = {};
    z.x1 = 1010, z.x2 = 1030, z.x3 = 1060, z.x4 = 1090;
    // Four control points at the same height make the curve a straight line, so it must pass
    // through row 570 - 500 = 70 at every x between its ends.
    z.y1 = z.y2 = z.y3 = z.y4 = 570;
    z.linientyp = 1;
    z.farbe = blau;
    z.planteil = z.folie = 1;
    Tpolygondaten& k = *polygonsatz(objekt(oaSpline));
    // Three points in one line leave the spline no bend. Its middle point 1050, 510 is the pixel
    // 50, 10 checked below.
    k.x = {1010, 1050, 1090};
    k.y = {510, 510, 510};
    k.anzahl = 3;
    k.linientyp = 1;
    k.farbe = gruen;
    k.planteil = k.folie = 1;
    ImageCanvas c(bild, TargetKind::Preview);
    zeichnen(c, 1000, 500);
    // The circle crosses its centre column at 40 - 10 = 30 and 40 + 10 = 50. The scan stops at
    // rows 25 and 55 to keep out the spline in row 10 and the curve in row 70.
    EXPECT_EQ(gefaerbt(c, 50, 25, 55), (std::vector<int>{30, 50}));
    EXPECT_EQ(c.pixel(50, 70), blau);
    EXPECT_EQ(c.pixel(50, 10), gruen);
}

TEST_F(Bildaufbau, AFilledPolygonWithBorderIsAFillAndItsOutline) {
    // Pairs a value of the border field with whether an outline is expected: 1 draws it, 2 and 0
    // do not.
    struct Fall {
        std::uint8_t rand;
        bool umriss;
    };
    for (const Fall f : {Fall{1, true}, Fall{2, false}, Fall{0, false}}) {
        Tpolygondaten& d = rechteck(-5, blau);
        d.stift = 3;
        d.rand = f.rand;
        d.randfarbe = rot;
        bild.fill(Qt::white);
        ImageCanvas c(bild, TargetKind::Preview);
        // Each case appends one more rectangle at the same place. Drawing just the last slot keeps
        // the outline of an earlier case out of the picture.
        objektbereichzeichnen(c, objektanzahl, objektanzahl, 0, 0, 100, 80, 0, 0, 100, 80, 1, 1);
        EXPECT_EQ(c.pixel(50, 40), blau) << "border " << int(f.rand);
        int randpixel = 0;
        // Only whether the top edge holds border colour is asked, not how many pixels, so the
        // check does not depend on how the 3 pixel pen treats its ends.
        for (int x = 20; x < 80; ++x) randpixel += c.pixel(x, 20) == rot;
        EXPECT_EQ(randpixel > 0, f.umriss) << "border " << int(f.rand);
    }
}

TEST_F(Bildaufbau, ASelectedTransparentAreaShowsOpaqueOnTheScreenOnly) {
    rechteck(-1, blau).transparenz = 128;
    markierungsetzen(objektanzahl, 1);
    transparenzzeigen = 1;
    ImageCanvas schirm(bild, TargetKind::Screen);
    zeichnen(schirm);
    // The polygon is stored blue with transparency 128, but selection replaces the colour and
    // drops the blending, so the screen shows plain red.
    EXPECT_EQ(schirm.pixel(50, 40), rot);
    bild.fill(Qt::white);
    ImageCanvas vorschau(bild, TargetKind::Preview);
    zeichnen(vorschau);
    const COLORREF p = vorschau.pixel(50, 40);
    // Blue with weight 128 over white leaves 255 - 128 = 127 of red, while blue stays near 255.
    // The tolerance absorbs rounding in the blend.
    EXPECT_NEAR(platform::redOf(p), 127, 2);
    EXPECT_GE(platform::blueOf(p), 253);
}

// ---- Progress, state and failures ----------------------------------------------------

struct Protokoll {
    std::vector<int> fortschritt;
    int ausgeblendet = 0, kopien = 0, status = 0;
    // One entry per progress call, at the same index as in fortschritt: the value of
    // bildaufbauaktiv at that moment.
    std::vector<std::uint8_t> aktivwaehrend;

    // The hooks keep the address of this object, so it must outlive each redraw that may call
    // them.
    void installieren() {
        shellhooks.fortschrittsetzen = [this](int p) {
            fortschritt.push_back(p);
            aktivwaehrend.push_back(bildaufbauaktiv);
        };
        shellhooks.fortschrittausblenden = [this] { ++ausgeblendet; };
        shellhooks.hauptpufferzeigen = [this] { ++kopien; };
        // Counts only calls with an empty text, since isEmpty() adds 1 or 0.
        shellhooks.statusanzeigesetzen = [this](const QString& s) { status += s.isEmpty(); };
    }
};

TEST_F(Bildaufbau, ARangeShowsProgressAndCopiesTheBackBufferInFifths) {
    for (int i = 0; i < 20; ++i) linie(10, i, 90, i, 1, 0, rot);
    Protokoll p;
    p.installieren();
    ImageCanvas c(bild, TargetKind::BackBuffer);
    zeichnen(c);
    // front(), back() and the index below are undefined on an empty vector, hence ASSERT and not
    // EXPECT.
    ASSERT_FALSE(p.fortschritt.empty());
    EXPECT_EQ(p.fortschritt.front(), 0);  // made visible at 0 first
    EXPECT_EQ(p.fortschritt[1], 5);       // slot 1 of 20
    EXPECT_EQ(p.fortschritt.back(), 100);
    EXPECT_EQ(p.aktivwaehrend.front(), 1);
    EXPECT_EQ(p.kopien, 4);  // after every 5th of 20 drawn objects
    EXPECT_EQ(p.ausgeblendet, 1);
    // The status line is emptied exactly once.
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(bildaufbauaktiv, 0);
    EXPECT_EQ(c.pixel(0, 50), 0u);  // the black frame of the back buffer
    EXPECT_EQ(c.pixel(99, 79), 0u);
}

TEST_F(Bildaufbau, OneObjectShowsNoProgressAndCopiesNothing) {
    for (int i = 0; i < 20; ++i) linie(10, i, 90, i, 1, 0, rot);
    Protokoll p;
    p.installieren();
    ImageCanvas c(bild, TargetKind::BackBuffer);
    // First and last slot are the same, which makes this a single-object redraw. Slot 7 is the
    // line with i = 6, because slots count from 1, so row 6 is coloured and its neighbour row 5
    // stays white.
    objektbereichzeichnen(c, 7, 7, 0, 0, 100, 80, 0, 0, 100, 80, 1, 1);
    EXPECT_EQ(c.pixel(50, 6), rot);
    EXPECT_EQ(c.pixel(50, 5), weiss);
    EXPECT_TRUE(p.fortschritt.empty());
    EXPECT_EQ(p.kopien, 0);
    EXPECT_EQ(p.ausgeblendet, 0);
    // The transparency buffer must not outlive the call, here and after failures.
    EXPECT_TRUE(transparenzpuffer.isNull());
}

TEST_F(Bildaufbau, AFailingObjectIsSkippedAndTheCallEndsCleanly) {
    for (int i = 0; i < 10; ++i) linie(10, 10 + i * 5, 90, 10 + i * 5, 1, 0, rot);
    int aufrufe = 0;
    // The first call returns and every second one throws. The exception has to be caught per
    // object: if it ended the whole pass, the cleanup checks below would not even be reached.
    shellhooks.fortschrittsetzen = [&](int) {
        if (++aufrufe % 2 == 0) throw std::runtime_error("kaputt");
    };
    gruppentiefe = 5;  // left over from elsewhere
    ImageCanvas c(bild, TargetKind::Preview);
    zeichnen(c);
    EXPECT_EQ(bildaufbauaktiv, 0);
    EXPECT_TRUE(transparenzpuffer.isNull());
    int gezeichnet = 0;
    for (int i = 0; i < 10; ++i) gezeichnet += c.pixel(50, 10 + i * 5) == rot;
    // The exact number is left open because it depends on how many progress calls a redraw makes.
    // Some lines must survive and some must be lost.
    EXPECT_GT(gezeichnet, 0);
    EXPECT_LT(gezeichnet, 10);  // the objects whose progress step failed
}

TEST_F(Bildaufbau, ABadZoomDrawsNothing) {
    linie(10, 10, 90, 10, 1, 0, rot);
    ImageCanvas c(bild, TargetKind::Preview);
    // NaN needs its own case: every ordered comparison with it is false, so a test such as zoom <=
    // 0 alone would let it through.
    for (double zoom : {0.0, -1.0, std::nan("")}) {
        zeichnen(c, 0, 0, zoom);
        EXPECT_EQ(c.pixel(50, 10), weiss);
        EXPECT_EQ(bildaufbauaktiv, 0);
    }
}

TEST_F(Bildaufbau, GroupsOutsideTheBackBufferAreSkippedWhole) {
    // The box of the group, not its members, decides. It lies at 500 to 600, outside the 100 x 80
    // target, so the line inside is not drawn although its own coordinates are visible.
    gruppenanfang("Gruppe", 500, 500, 600, 600);
    linie(10, 10, 90, 10, 1, 0, rot);  // stale box: the member is in view
    gruppenende();
    // This box has no height, since top and bottom are both 30, and must still count as being in
    // view.
    gruppenanfang("Gruppe", 10, 30, 90, 30);
    linie(10, 30, 90, 30, 1, 0, rot);
    gruppenende();
    ImageCanvas c(bild, TargetKind::BackBuffer);
    zeichnen(c);
    EXPECT_EQ(c.pixel(50, 10), weiss);
    EXPECT_EQ(c.pixel(50, 30), rot);
}

}  // namespace

// A redraw of many objects in one pass draws exactly what drawing them one
// at a time does: line types of every family, pens of 1 to 20 pixels, lines
// in every direction, arcs, in the screen's back buffer.
TEST_F(Bildaufbau, OnePassEqualsOneObjectAtATime) {
    // Fills the dash tables with varied values. Entry r sits at index r - 1: for r = 2 the length
    // is 2 % 3 + 2 = 4 and the first dash is 3 + 2 = 5.
    for (int r = 2; r <= 31; ++r) {
        strichmusterlaengen[r - 1][1] = r % 3 + 2;
        strichmusterstriche[r - 1] = {3.0 + r % 5, 1.5, 0.5, 2.0, 4.0};
    }
    for (auto& zellen : komplexmusterzellen)
        for (int k = 0; k < 12; ++k) zellen[k] = static_cast<std::uint8_t>(0x0003 + 7 * k);
    // The mask keeps bit 15 clear. The largest product, 0x0106 * (124 + 12) = 0x8B30, is cut to
    // 0x0B30.
    for (int t = 91; t <= 124; ++t)
        for (int k = 1; k <= 12; ++k)
            zellenmusterwort[t][k] = static_cast<std::uint16_t>((0x0106 * (t + k)) & 0x7FFF);
    for (int p = 1; p <= 20; ++p) stiftbreiten[p] = p * 10000;  // p pixels at 1 mm per pixel
    std::vector<TLinientyp> typen;
    for (int t = 1; t <= 124; ++t) typen.push_back(static_cast<TLinientyp>(t));
    // A fixed seed gives the same sequence in each run. The unsigned product wraps modulo 2^32 by
    // definition, and the shift by 8 drops the low bits, which repeat after short periods. Results
    // lie in 0 to n - 1.
    std::uint32_t zufall = 12345;
    auto naechste = [&](int n) {
        zufall = zufall * 1103515245u + 12345u;
        return static_cast<int>((zufall >> 8) % static_cast<std::uint32_t>(n));
    };
    const int breite = 320, hoehe = 240;
    // Two rounds over 124 types give 248 lines, so each type occurs twice with different pens and
    // directions.
    for (std::size_t i = 0; i < 2 * typen.size(); ++i) {
        const TLinientyp typ = typen[i % typen.size()];
        const auto stift = static_cast<std::uint8_t>(naechste(21));
        const double x = naechste(breite), y = naechste(hoehe), l = 5 + naechste(120);
        const double w = naechste(360) * 3.14159265358979 / 180;
        linie(x, y, x + l * std::cos(w), y + l * std::sin(w), typ, stift,
              static_cast<std::int32_t>(0x102030u * (i % 7 + 1)));
    }
    for (int i = 0; i < 40; ++i) {
        tbogendaten& b = *bogensatz(objekt(oaBogen));
        b.mittex = naechste(breite);
        b.mittey = naechste(hoehe);
        b.radiusx = 3 + naechste(60);
        b.radiusy = 3 + naechste(60);
        b.anfangswinkel = static_cast<float>(naechste(360));
        // The sweep is 10 to 359 degrees, so no arc is empty or a full circle.
        b.endwinkel = b.anfangswinkel + static_cast<float>(10 + naechste(350));
        b.linientyp = typen[static_cast<std::size_t>(naechste(int(typen.size())))];
        b.stift = static_cast<std::uint8_t>(naechste(21));
        b.farbe = static_cast<std::int32_t>(0x405060u + i);
        b.planteil = b.folie = 1;
    }
    for (std::uint8_t zeigen : {0, 1}) {
        stiftbreitenzeigen = zeigen;
        // Both images share one uninitialised buffer until fill() detaches them, so both must be
        // filled before drawing.
        QImage ganz(breite, hoehe, QImage::Format_BGR888), einzeln = ganz;
        ganz.fill(Qt::white);
        einzeln.fill(Qt::white);
        {
            ImageCanvas c(ganz, TargetKind::Screen);
            zeichnen(c);
        }
        // A new canvas per slot means that no pen or position is carried from one object to the
        // next. The single pass above does carry them, which is the difference being compared.
        for (std::int32_t slot = 1; slot <= objektanzahl; ++slot) {
            ImageCanvas c(einzeln, TargetKind::Screen);
            objektbereichzeichnen(c, slot, slot, 0, 0, breite, hoehe, 0, 0, breite, hoehe, 1, 1);
        }
        ASSERT_EQ(ganz.sizeInBytes(), einzeln.sizeInBytes());
        // A row takes 320 * 3 = 960 bytes, a multiple of four, so the rows have no padding whose
        // content could differ.
        EXPECT_EQ(std::memcmp(ganz.constBits(), einzeln.constBits(), ganz.sizeInBytes()), 0)
            << "pen widths " << int(zeigen);
        int tinte = 0;
        for (int y = 0; y < hoehe; ++y)
            for (int x = 0; x < breite; ++x) tinte += ganz.pixel(x, y) != 0xFFFFFFFF;
        // More than a tenth of the 76800 pixels must be coloured, or two nearly empty pictures
        // would count as equal.
        EXPECT_GT(tinte, breite * hoehe / 10);
    }
}

// The preview draws its thin solid lines straight into the picture; the
// picture is the full line drawer's byte for byte: ends on and beside the
// rounding halves, lines without length, short and long ones in every
// direction, pens of one pixel and wider, other line types, areas and arcs in
// between that change the pen, lines over the edges, with and without a clip,
// and the pen and position the canvas is left with.
TEST_F(Bildaufbau, PreviewShortLinesEqualTheFullLineDrawer) {
    for (int p = 1; p <= 6; ++p) stiftbreiten[p] = p * 5000;  // 0.5 .. 3 pixels
    std::uint32_t zufall = 4711;
    auto naechste = [&](int n) {
        zufall = zufall * 1103515245u + 12345u;
        return static_cast<int>((zufall >> 8) % static_cast<std::uint32_t>(n));
    };
    const int breite = 96, hoehe = 64;
    // Type 1 fills half of the table, so about half of the lines are solid, with other types
    // scattered between them.
    const TLinientyp typen[] = {1, 1, 1, 1, 2, 60, 62, 12};
    for (int i = 0; i < 6000; ++i) {
        // Quarter pixels, so many ends fall on a half.
        const double x = (naechste(4 * (breite + 4)) - 8) / 4.0;
        // The values run from -8 / 4 = -2 to 263 / 4 = 65.75, a little past both edges of the 64
        // rows.
        const double y = (naechste(4 * (hoehe + 4)) - 8) / 4.0;
        // Nine of ten lines get offsets from -10 / 4 = -2.5 to 2.5, among them zero, which yields
        // lines without length. Every tenth reaches from -50 to 49.75.
        const int weit = i % 10 == 0 ? 400 : 21;
        const double dx = (naechste(weit) - weit / 2) / 4.0, dy = (naechste(weit) - weit / 2) / 4.0;
        // The language leaves open in which order the arguments draw their numbers. That does not
        // matter, because both pictures are made from the same stored objects.
        linie(x, y, x + dx, y + dy, typen[naechste(8)], static_cast<std::uint8_t>(naechste(7)),
              static_cast<std::int32_t>(0x010203u * static_cast<std::uint32_t>(naechste(80))));
        // Twelve times in the run a rectangle and an arc are put between the lines. They set pens
        // of their own, which the short way must notice before its next line.
        if (i % 500 == 0) {
            rechteck(i % 1000 == 0 ? 1 : 3, blau).stift = static_cast<std::uint8_t>(naechste(7));
            tbogendaten& b = *bogensatz(objekt(oaBogen));
            b.mittex = naechste(breite), b.mittey = naechste(hoehe);
            b.radiusx = b.radiusy = 1 + naechste(9);
            b.endwinkel = 270;
            b.linientyp = 1, b.stift = 2, b.farbe = static_cast<std::int32_t>(gruen);
            b.planteil = b.folie = 1;
        }
    }
    // Holds the state of the canvas beside the picture, because a drawing step that follows would
    // start from that pen and position.
    struct Ergebnis {
        QImage bild;
        platform::Pen stift;
        QPoint position;
    };
    // Draws the same store with vorschaupixelweg on or off. The switch is global and stays as the
    // last call left it.
    auto malen = [&](bool pixelweg, bool clip) {
        vorschaupixelweg = pixelweg;
        Ergebnis e{QImage(breite, hoehe, QImage::Format_BGR888), {}, {}};
        e.bild.fill(Qt::white);
        ImageCanvas c(e.bild, TargetKind::Preview);
        // The clip lies inside the picture while the window passed below stays whole, so lines
        // reach the drawers and must be cut there.
        if (clip) c.setClipRect(10, 7, 70, 50);
        objektbereichzeichnen(c, 1, objektanzahl, 0, 0, breite, hoehe, 0, 0, breite, hoehe, 1, 1);
        e.stift = c.pen();
        e.position = c.position();
        return e;
    };
    for (std::uint8_t zeigen : {0, 1}) {
        stiftbreitenzeigen = zeigen;
        for (bool clip : {false, true}) {
            const Ergebnis schnell = malen(true, clip), voll = malen(false, clip);
            // The last call left the switch off, so it is set back before an ASSERT can leave the
            // test.
            vorschaupixelweg = true;
            ASSERT_EQ(schnell.bild.sizeInBytes(), voll.bild.sizeInBytes());
            EXPECT_EQ(std::memcmp(schnell.bild.constBits(), voll.bild.constBits(),
                                  voll.bild.sizeInBytes()),
                      0)
                << "pen widths " << int(zeigen) << ", clip " << clip;
            EXPECT_EQ(schnell.stift.color, voll.stift.color);
            EXPECT_EQ(schnell.stift.width, voll.stift.width);
            EXPECT_EQ(schnell.position, voll.position);
            int tinte = 0;
            for (int y = 0; y < hoehe; ++y)
                for (int x = 0; x < breite; ++x) tinte += voll.bild.pixel(x, y) != 0xFFFFFFFF;
            // The bound is 96 * 64 / 4 = 1536 pixels and has to be met with the clip as well.
            EXPECT_GT(tinte, breite * hoehe / 4);
        }
    }
}
