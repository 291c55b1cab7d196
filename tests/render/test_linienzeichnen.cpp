/*
 * Draws single lines of many line types with liniezeichnen and checks the result as pixels on an
 * image or as recorded canvas calls. The type selects the route: solid, thin help lines, dash
 * rows, symbol cells, discs or freehand strokes. The dash and cell tables, pen widths and view
 * scale are globals, which the tests fill before drawing. Helper functions turn recorded calls
 * into lists of strokes that can be compared exactly. Further tests cover invalid numbers, very
 * long lines, dashes that turn corners, and freehand lines that must look the same at each redraw.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>
#include <vector>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/kurven.h"
#include "model/modellfixture.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "render/freihandlinien.h"
#include "render/linienzeichnen.h"
#include "render/renderzustand.h"
#include "render/schraffur.h"

using namespace platform;

namespace {

// Red sits in the lowest byte of this colour format, so the value appears as (255, 0, 0) in the
// image.
constexpr std::int32_t rot = 0x0000FF;

QImage leer(int w, int h) {
    QImage b(w, h, QImage::Format_BGR888);
    b.fill(Qt::white);
    return b;
}

bool tinte(const QImage& b, int x, int y) {
    return b.pixelColor(x, y) != QColor(Qt::white);
}

int tintenpixel(const QImage& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += tinte(b, x, y);
    return n;
}

// Compares three bytes per pixel and leaves out the padding at the end of a row, whose content is
// undefined. Both images must have the same size and a 24-bit format.
bool gleichebytes(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 3) != 0)
            return false;
    }
    return true;
}

// The strokes of every PolyPolyline call, as pairs of points per run.
struct Striche {
    std::vector<std::vector<QPoint>> laeufe;
    // Counted separately from the strokes, because a long line may be split over several calls.
    int aufrufe = 0;
};
Striche striche(const RecordingCanvas& c) {
    Striche s;
    for (const CanvasCall& call : c.calls()) {
        if (call.op != CanvasCall::Op::PolyPolyline) continue;
        ++s.aufrufe;
        std::size_t at = 0;
        // One call holds the points of all its strokes in a single flat list, and counts says how
        // many belong to each. The offset moves on by that number, so the strokes come out in
        // drawing order.
        for (int n : call.counts) {
            s.laeufe.emplace_back(call.points.begin() + at, call.points.begin() + at + n);
            at += n;
        }
    }
    return s;
}

// Builds the expected strokes of a level line from pairs of start and end columns, in the form
// that striche returns.
std::vector<std::vector<QPoint>> horizontal(std::initializer_list<std::pair<int, int>> von_bis,
                                            int y) {
    std::vector<std::vector<QPoint>> r;
    for (auto [a, b] : von_bis) r.push_back({QPoint(a, y), QPoint(b, y)});
    return r;
}

int anzahl(const RecordingCanvas& c, CanvasCall::Op op) {
    int n = 0;
    for (const CanvasCall& call : c.calls()) n += call.op == op;
    return n;
}

// Fills a dash row counted from 1; the table itself counts from 0. The number of valid entries
// sits in a second table and is normally the length of the list, but a test may pass another
// number.
void strichreihe(int reihe, std::initializer_list<double> laengen, double anzahl = -1) {
    int k = 0;
    for (double l : laengen) strichmusterstriche[reihe - 1][k++] = l;
    strichmusterlaengen[reihe - 1][1] = anzahl >= 0 ? anzahl : static_cast<double>(laengen.size());
}

class Linienzeichnen : public Modell {
protected:
    // Starts from a plain state: no preview, pixel widths switched off, scale 1 and origin 0.
    // Tests turn on what they need after this.
    void SetUp() override {
        Modell::SetUp();
        kurven_init();
        freihandlinien_init();
        vorschauaktiv = 0;
        schraffurlistenmuster = 0;
        stiftbreitenzeigen = 0;
        bildaufbauaktiv = 0;
        bildmassstab = 1;
        bildursprungx = bildursprungy = 0;
        // The loop includes maxstifte, as pen 0 is an entry of its own. The real width grows with
        // the pen number while the pixel width stays 1, so a test can tell which of the two a line
        // type uses.
        for (int p = 0; p <= maxstifte; ++p) {
            stiftbreiten[p] = p * 1000;  // 0.1 mm steps
            stiftpixelbreiten[p] = 1;
        }
    }
};

// ---- Solid, help lines, the one-pixel mark ---------------------------------------

TEST_F(Linienzeichnen, SolidLineLeavesOutItsEndPixel) {
    QImage b = leer(64, 24);
    ImageCanvas c(b);
    // Coordinates are rounded to the nearest pixel, so this is the level line from (2, 12) to (40,
    // 12). The last inked pixel is then 39.
    liniezeichnen(c, 1, 2.3, 12.2, 40.4, 11.8, 1, rot);
    EXPECT_TRUE(tinte(b, 2, 12));
    EXPECT_TRUE(tinte(b, 39, 12));
    EXPECT_FALSE(tinte(b, 40, 12));
    EXPECT_FALSE(tinte(b, 20, 11));
    EXPECT_FALSE(tinte(b, 20, 13));
    EXPECT_EQ(b.pixelColor(20, 12), QColor(255, 0, 0));
}

TEST_F(Linienzeichnen, EndsOnOnePixelMarkIt) {
    for (TLinientyp t : {0, 1, 2, 11, 12, 33, 52, 75, 91, 200}) {
        SCOPED_TRACE(t);
        QImage b = leer(24, 24);
        ImageCanvas c(b);
        // Both ends round to (10, 10), a line without length. Each of these types must still leave
        // a mark there, or very short lines would vanish when zoomed out.
        liniezeichnen(c, 1, 10.2, 9.8, 9.9, 10.4, t, rot);
        EXPECT_TRUE(tinte(b, 10, 10));
        EXPECT_FALSE(tinte(b, 11, 11));
    }
}

TEST_F(Linienzeichnen, HelpLinesUseThinStyledPensAndRestoreSolid) {
    stiftbreitenzeigen = 1;
    stiftpixelbreiten[5] = 4;
    struct Fall {
        TLinientyp typ;
        // The value -1 marks a solid type, for which no blank column is checked.
        int an, aus;  // columns expected inked and blank on the line
    };
    // The canvas's dash is 18 on, 6 off; its dot 3 on, 3 off.
    for (Fall f :
         {Fall{51, 30, -1}, Fall{61, 30, -1}, Fall{52, 10, 22}, Fall{62, 10, 22}, Fall{53, 3, 5}}) {
        SCOPED_TRACE(f.typ);
        QImage b = leer(64, 24);
        ImageCanvas c(b);
        c.setBrushStyle(BrushStyle::Solid);
        liniezeichnen(c, 5, 2, 12, 62, 12, f.typ, rot);
        EXPECT_TRUE(tinte(b, f.an, 12));
        if (f.aus >= 0) {
            EXPECT_FALSE(tinte(b, f.aus, 12));
        }
        EXPECT_FALSE(tinte(b, f.an, 11));  // width 1 whatever the pen
        EXPECT_FALSE(tinte(b, f.an, 13));
        EXPECT_EQ(c.pen().style, PenStyle::Solid);
        EXPECT_EQ(c.brush().style, BrushStyle::Solid);
        EXPECT_EQ(c.pen().width, 1);
    }
}

TEST_F(Linienzeichnen, PenWidthsAndPensBeyondTheTable) {
    stiftbreitenzeigen = 1;
    stiftpixelbreiten[0] = 2;
    stiftpixelbreiten[7] = 5;
    stiftpixelbreiten[3] = 0;
    EXPECT_EQ(linienstiftbreite(7, 1), 5);
    EXPECT_EQ(linienstiftbreite(3, 1), 1);   // raised to 1
    EXPECT_EQ(linienstiftbreite(50, 1), 2);  // beyond the table: pen 0
    EXPECT_EQ(linienstiftbreite(7, 55), 1);  // help line
    EXPECT_EQ(linienstiftbreite(99, 12), 1);
    EXPECT_EQ(linienstiftbreite(99, 2), 2);
    // No table entry in this test holds 3, so this width belongs to pen 98 itself and does not
    // come from the table.
    EXPECT_EQ(linienstiftbreite(98, 2), 3);
    stiftbreitenzeigen = 0;
    EXPECT_EQ(linienstiftbreite(7, 1), 1);

    stiftbreitenzeigen = 1;
    RecordingCanvas r(TargetKind::Screen, 64, 64);
    // Pen 200 is beyond the table, so the line must get pen 0's width of 2 on the canvas too, not
    // just in the calculation.
    liniezeichnen(r, 200, 0, 0, 30, 0, 1, rot);
    ASSERT_FALSE(r.calls().empty());
    EXPECT_EQ(r.calls().back().state.pen.width, 2);
}

// ---- Dash rows ---------------------------------------------------------------------

TEST_F(Linienzeichnen, DashRowInPenWidthsScalesWithThePen) {
    strichreihe(2, {4, 2});
    bildmassstab = 0.05;  // 20 pixels per millimetre
    RecordingCanvas duenn(TargetKind::Screen, 128, 32);
    // The dash lengths are multiples of the pen's real width: 0.1 mm at 20 pixels per millimetre
    // is 2 pixels, so 4 and 2 become 8 and 4. The last dash starts at 96 and is cut at the end of
    // the line.
    liniezeichnen(duenn, 1, 0, 5, 100, 5, 2, rot);  // 0.1 mm: 8 on, 4 off
    Striche s = striche(duenn);
    EXPECT_EQ(s.aufrufe, 1);
    EXPECT_EQ(s.laeufe, horizontal({{0, 8},
                                    {12, 20},
                                    {24, 32},
                                    {36, 44},
                                    {48, 56},
                                    {60, 68},
                                    {72, 80},
                                    {84, 92},
                                    {96, 100}},
                                   5));

    RecordingCanvas dick(TargetKind::Screen, 128, 32);
    liniezeichnen(dick, 5, 0, 5, 100, 5, 2, rot);  // 0.5 mm: five times as long
    EXPECT_EQ(striche(dick).laeufe, horizontal({{0, 40}, {60, 100}}, 5));
}

TEST_F(Linienzeichnen, DashRowInMillimetresIgnoresThePen) {
    strichreihe(16, {2, 1});  // line type 75
    bildmassstab = 0.2;       // 5 pixels per millimetre
    // Three very different pens have to give the same strokes, since this row is measured in
    // millimetres: 2 and 1 become 10 and 5 pixels.
    for (std::uint8_t stift : {1, 10, 24}) {
        RecordingCanvas r(TargetKind::Printer, 64, 16);
        liniezeichnen(r, stift, 0, 3, 27, 3, 75, rot);
        // Ends in a gap: the last complete dash is the last one.
        EXPECT_EQ(striche(r).laeufe, horizontal({{0, 10}, {15, 25}}, 3));
    }
}

TEST_F(Linienzeichnen, DashRowOnImage) {
    strichreihe(16, {2, 1});
    bildmassstab = 0.2;
    QImage b = leer(64, 16);
    ImageCanvas c(b);
    liniezeichnen(c, 1, 2, 8, 62, 8, 75, rot);
    // From x = 2 the dashes cover 2 to 11 and 17 to 26, with gaps at 12 to 16 and 27 to 31. The
    // probes sit on the first and last pixel of each stretch, so an error of one pixel shows.
    for (int x : {2, 11, 17, 26}) EXPECT_TRUE(tinte(b, x, 8)) << x;
    for (int x : {12, 16, 27, 31}) EXPECT_FALSE(tinte(b, x, 8)) << x;
}

TEST_F(Linienzeichnen, DashesAreExactOnDiagonalsAndOddRows) {
    schraffurlistenmuster = 1;  // lengths in pixels
    RecordingCanvas r(TargetKind::Screen, 64, 64);
    strichreihe(3, {10, 5});
    // The line is 50 long with direction (0.6, 0.8), which gives whole numbers: 10 along it is (6,
    // 8), 15 is (9, 12). The fourth dash starts at 45 and has just 5 left.
    liniezeichnen(r, 1, 0, 0, 30, 40, 3, rot);
    const std::vector<std::vector<QPoint>> schraeg = {
        {{0, 0}, {6, 8}}, {{9, 12}, {15, 20}}, {{18, 24}, {24, 32}}, {{27, 36}, {30, 40}}};
    EXPECT_EQ(striche(r).laeufe, schraeg);

    // Three entries: dash and gap swap roles on every repetition.
    r.clear();
    strichreihe(4, {6, 3, 2});
    // The lengths 6, 3, 2 run on as dash 6, gap 3, dash 2, then gap 6, dash 3, gap 2. The pattern
    // therefore repeats after 22 pixels and not after 11.
    liniezeichnen(r, 1, 0, 1, 60, 1, 4, rot);
    EXPECT_EQ(
        striche(r).laeufe,
        horizontal({{0, 6}, {9, 11}, {17, 20}, {22, 28}, {31, 33}, {39, 42}, {44, 50}, {53, 55}},
                   1));

    // A zero-length dash shows as a dot one pixel long.
    r.clear();
    strichreihe(5, {0, 4});
    liniezeichnen(r, 1, 0, 2, 20, 2, 5, rot);
    // The dot is one pixel long, but the position moves on by the stored 0 and the gap of 4, so
    // the dots stay exactly 4 apart.
    EXPECT_EQ(striche(r).laeufe, horizontal({{0, 1}, {4, 5}, {8, 9}, {12, 13}, {16, 17}}, 2));
}

// A row that cannot give a usable pattern falls back to one solid stroke, and the calculation must
// end in any case. Rows with single bad entries are still drawn dashed.
TEST_F(Linienzeichnen, DegenerateDashRowsEndAndDrawSolid) {
    schraffurlistenmuster = 1;
    struct Fall {
        std::vector<double> laengen;
        double anzahl;
        bool solide;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Fall> faelle = {
        {{0, 0}, 2, true},     // adds up to 0
        {{-5, -3}, 2, true},   // adds up to less
        {{5, 5}, 0, true},     // no entries
        {{1.4, 1}, 2, true},   // longest below 1.5 pixels
        {{5, 5}, nan, true},   // count not a number
        {{-5, 3}, 2, false},   // the negative entry counts as 0
        {{nan, 3}, 2, false},  //
        {{4, 4}, 1e9, false},  // count held at 12
    };
    for (const Fall& f : faelle) {
        // Entries beyond the listed ones are set to 4, so that the last case, whose count is far
        // too large, reads valid lengths up to the limit.
        for (int k = 1; k <= 12; ++k)
            strichmusterstriche[5][k - 1] = k <= int(f.laengen.size()) ? f.laengen[k - 1] : 4;
        strichmusterlaengen[5][1] = f.anzahl;
        RecordingCanvas r(TargetKind::Screen, 64, 16);
        liniezeichnen(r, 1, 0, 4, 50, 4, 6, rot);
        EXPECT_EQ(anzahl(r, CanvasCall::Op::LineTo) == 1, f.solide) << f.laengen[0];
        EXPECT_EQ(anzahl(r, CanvasCall::Op::PolyPolyline) == 1, !f.solide) << f.laengen[0];
    }
    // The table still holds the count of 1e9 from the last case above, and it is cut down to the
    // 12 entries a row can have.
    EXPECT_EQ(strichmusterberechnen(1, 6).anzahl, 12);
}

TEST_F(Linienzeichnen, LongDashedLinesKeepTheirPhaseWhereTheyShow) {
    schraffurlistenmuster = 1;
    strichreihe(7, {7, 3, 2, 3});
    // Without a size the canvas takes every stroke, in chunks.
    RecordingCanvas alles(TargetKind::Other, 0, 0);
    liniezeichnen(alles, 1, -100000, 10, 100000, 10, 7, rot);
    const Striche voll = striche(alles);
    EXPECT_GT(voll.aufrufe, 1);
    // A period is 7 + 3 + 2 + 3 = 15 pixels with two dashes. 200000 pixels hold 13333 periods, or
    // 26666 dashes, and the remaining 5 pixels start one more.
    EXPECT_EQ(voll.laeufe.size(), 2u * 200000 / 15 + 1);
    // A small canvas gets only what can show there, the same strokes.
    RecordingCanvas klein(TargetKind::Screen, 64, 20);
    liniezeichnen(klein, 1, -100000, 10, 100000, 10, 7, rot);
    std::vector<std::vector<QPoint>> erwartet;
    for (const auto& lauf : voll.laeufe) {
        // Keeps the strokes that touch the picture or the three pixels beside it, as both canvases
        // must agree there. Equal positions show that skipping the hidden part did not shift the
        // pattern.
        if (lauf[1].x() >= -3 && lauf[0].x() <= 67) erwartet.push_back(lauf);
    }
    const Striche sicht = striche(klein);
    for (const auto& lauf : sicht.laeufe) {
        // The small canvas may receive strokes a little outside its edges, but not more than 16
        // pixels away.
        EXPECT_TRUE(lauf[1].x() >= -16 && lauf[0].x() <= 80);
    }
    std::vector<std::vector<QPoint>> gezeigt;
    for (const auto& lauf : sicht.laeufe) {
        if (lauf[1].x() >= -3 && lauf[0].x() <= 67) gezeigt.push_back(lauf);
    }
    EXPECT_EQ(gezeigt, erwartet);
}

TEST_F(Linienzeichnen, HugeAndInvalidCoordinates) {
    strichreihe(2, {4, 2});
    bildmassstab = 0.05;  // 8 on, 4 off
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (TLinientyp t : {1, 2, 10, 11, 12, 52, 75}) {
        SCOPED_TRACE(t);
        RecordingCanvas r(TargetKind::Screen, 64, 64);
        liniezeichnen(r, 1, nan, 0, 10, 10, t, rot);
        liniezeichnen(r, 1, 0, 0, inf, 10, t, rot);
        // One coordinate that is not finite is enough to drop the line altogether, for each of the
        // types in the list.
        EXPECT_TRUE(r.calls().empty());
    }
    // Line type 12 takes its cells from entry 0 of this table; without cells there would be little
    // to see for it below.
    komplexmusterzellen[0].fill(0x04);
    for (TLinientyp t : {1, 2, 12}) {
        SCOPED_TRACE(t);
        QImage b = leer(64, 24);
        ImageCanvas c(b);
        // These ends are far beyond the range of int, so the line has to be shortened before it is
        // turned into pixels. The part that crosses the picture must still appear, with nothing
        // astray in row 4.
        liniezeichnen(c, 1, -1e15, 12, 1e15, 12, t, rot);
        EXPECT_GT(tintenpixel(b), 10);
        for (int x = 0; x < 64; ++x) EXPECT_FALSE(tinte(b, x, 4));
    }
}

TEST_F(Linienzeichnen, DashesRunOnAroundTheCornersOfAPolyline) {
    schraffurlistenmuster = 1;
    strichreihe(3, {12, 4});
    RecordingCanvas r(TargetKind::Screen, 64, 64);
    const QPointF zug[] = {{0, 0}, {10, 0}, {10, 20}};
    strichlinienzugzeichnen(r, zug, strichmusterberechnen(1, 3));
    // The first dash is 12 long: 10 to the corner and 2 downwards, in one stroke of three points.
    // The gap runs from y = 2 to 6 and the second dash to 18, so the rest of the line lies in a
    // gap.
    const std::vector<std::vector<QPoint>> erwartet = {{{0, 0}, {10, 0}, {10, 2}},
                                                       {{10, 6}, {10, 18}}};
    EXPECT_EQ(striche(r).laeufe, erwartet);
}

// ---- Symbol cells ------------------------------------------------------------------

std::vector<std::vector<QPoint>> polylinien(const RecordingCanvas& c) {
    std::vector<std::vector<QPoint>> r;
    for (const CanvasCall& call : c.calls()) {
        if (call.op == CanvasCall::Op::Polyline) r.push_back(call.points);
    }
    return r;
}

TEST_F(Linienzeichnen, SymbolCellsEveryTwoCellSizes) {
    komplexmusterzellen[0].fill(0x04);  // a stroke across the line
    QImage b = leer(48, 32);
    ImageCanvas c(b);
    liniezeichnen(c, 1, 0, 20, 40, 20, 12, rot);
    // Pen width 1, cell size 2: centres at 2, 6, ..., 38.
    for (int x : {2, 6, 38}) {
        EXPECT_TRUE(tinte(b, x, 18)) << x;
        // The stroke reaches two pixels to either side of the line, from 18 to 22, and leaves out
        // its end pixel; hence 21 is inked and 22 is not.
        EXPECT_TRUE(tinte(b, x, 21)) << x;
        EXPECT_FALSE(tinte(b, x, 22)) << x;
    }
    // Checked in row 19, beside the line. These columns lie between the cells, and 40 is where the
    // next one would start.
    for (int x : {0, 4, 8, 40}) EXPECT_FALSE(tinte(b, x, 19)) << x;

    // Shorter than one cell size: no cell.
    RecordingCanvas r(TargetKind::Screen, 48, 32);
    liniezeichnen(r, 1, 0, 20, 1.6, 20, 12, rot);
    EXPECT_TRUE(polylinien(r).empty());
}

TEST_F(Linienzeichnen, FixedCellSizeFollowsTheTarget) {
    komplexmusterzellen[1].fill(0x04);
    komplexmusterlaengefest[1] = 1;
    komplexmusterlaenge[1] = 8;  // mm: s = 4 mm on the sheet
    zoomfaktor = 1;
    struct Fall {
        std::uint8_t aktiv;
        double massstab;
        int s;
    };
    // When bildaufbauaktiv is 0 the scale is ignored and 4 mm give 4 pixels. Otherwise the size is
    // divided by the scale: 4 / 0.5 = 8 and 4 / 2 = 2.
    for (Fall f : {Fall{0, 0.5, 4}, Fall{1, 1.0, 4}, Fall{1, 0.5, 8}, Fall{1, 2.0, 2}}) {
        bildaufbauaktiv = f.aktiv;
        bildmassstab = f.massstab;
        RecordingCanvas r(TargetKind::Printer, 128, 64);
        liniezeichnen(r, 1, 0, 30, 100, 30, 13, rot);
        const auto p = polylinien(r);
        ASSERT_FALSE(p.empty());
        // The first centre lies one cell size from the start of the line, and the stroke reaches
        // one cell size to both sides, so a single cell shows position and size together.
        EXPECT_EQ(p[0], (std::vector<QPoint>{{f.s, 30 - f.s}, {f.s, 30 + f.s}}));
    }
}

TEST_F(Linienzeichnen, EndMarkerRepeatsTheCellsBeforeIt) {
    zellenmusterwort[91] = {};
    zellenmusterwort[91][1] = 0x0004;
    zellenmusterwort[91][2] = 0x0010;
    zellenmusterwort[91][3] = 0x8000;
    RecordingCanvas r(TargetKind::Screen, 64, 64);
    liniezeichnen(r, 1, 0, 30, 40, 30, 91, rot);
    const auto p = polylinien(r);
    // Cells stand 4 pixels apart, so a line of 40 holds ten. The two cells before the marker take
    // turns, and the marker itself leaves no gap in the row.
    ASSERT_EQ(p.size(), 10u);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int x = 2 + 4 * static_cast<int>(i);
        const std::vector<QPoint> quer = {{x, 28}, {x, 32}};             // LM -> RM
        const std::vector<QPoint> schraeg = {{x - 2, 28}, {x + 2, 32}};  // BL -> FR
        EXPECT_EQ(p[i], i % 2 == 0 ? quer : schraeg) << i;
    }

    // A row that starts with the end marker draws nothing and ends.
    zellenmusterwort[92] = {};
    // Nothing comes before the marker, so there is no cell to repeat. The drawing must stop here
    // and not search for one forever.
    zellenmusterwort[92][1] = 0x8000;
    r.clear();
    liniezeichnen(r, 1, 0, 30, 40, 30, 92, rot);
    EXPECT_TRUE(polylinien(r).empty());
}

TEST_F(Linienzeichnen, CellsBesideTheLine) {
    struct Fall {
        TLinientyp typ;
        std::uint8_t stift;
        int dy;  // where the centre lies relative to the line
    };
    // Positive values lie below the line, as y grows downwards. Types 122 and 100 move the cells
    // by one cell size of 2 to that side, 120 and 123 to the other. With pen 99 type 122 stays on
    // the line.
    for (Fall f :
         {Fall{122, 1, 2}, Fall{100, 1, 2}, Fall{120, 1, -2}, Fall{123, 1, -2}, Fall{122, 99, 0}}) {
        SCOPED_TRACE(f.typ);
        zellenmusterwort[f.typ] = {};
        zellenmusterwort[f.typ].fill(0x0001);  // the one-pixel mark
        RecordingCanvas r(TargetKind::Screen, 64, 64);
        liniezeichnen(r, f.stift, 0, 30, 40, 30, f.typ, rot);
        const auto p = polylinien(r);
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p[0][0].y(), 30 + f.dy);
    }
}

TEST_F(Linienzeichnen, FilledAndOutlinedGlyphs) {
    zellenmusterwort[95] = {};
    // This is the square of the next pattern with the lowest bit added. On its own that bit gives
    // the one-pixel mark; together with a shape it fills the shape.
    zellenmusterwort[95].fill(0x0021);  // filled square
    zellenmusterwort[96] = {};
    zellenmusterwort[96].fill(0x0020);  // outlined square
    stiftbreitenzeigen = 1;
    stiftpixelbreiten[2] = 3;  // w = 3, s = 6: the cells touch
    QImage gefuellt = leer(64, 32), umriss = leer(64, 32);
    ImageCanvas a(gefuellt), b(umriss);
    liniezeichnen(a, 2, 0, 16, 60, 16, 95, rot);
    liniezeichnen(b, 2, 0, 16, 60, 16, 96, rot);
    EXPECT_EQ(gefuellt.pixelColor(6, 16), QColor(255, 0, 0));  // inside a cell
    EXPECT_FALSE(tinte(umriss, 6, 16));
    // The first cell is centred on (6, 16) and reaches 6 pixels to each side, so its upper edge is
    // at y = 10.
    EXPECT_TRUE(tinte(umriss, 6, 10));  // its outline
    EXPECT_EQ(b.brush().style, BrushStyle::Clear);
}

// ---- Dotted and freehand -----------------------------------------------------------

TEST_F(Linienzeichnen, DottedLineOfDiscs) {
    stiftbreitenzeigen = 1;
    stiftpixelbreiten[3] = 10;
    RecordingCanvas r(TargetKind::Screen, 64, 64);
    // Sets an unusual pen style beforehand, so the check at the end can tell whether the caller's
    // style is restored.
    r.setPenStyle(PenStyle::Dash);
    liniezeichnen(r, 3, 10, 20, 40, 20, 11, rot);
    std::vector<QPoint> ecken;
    for (const CanvasCall& call : r.calls()) {
        if (call.op != CanvasCall::Op::Ellipse) continue;
        ecken.push_back(call.points[0]);
        EXPECT_EQ(call.points[1] - call.points[0], QPoint(10, 10));
        EXPECT_EQ(call.state.brush.style, BrushStyle::Pattern);
        EXPECT_EQ(call.state.pen.style, PenStyle::Null);
    }
    // These are the upper left corners of discs 10 pixels wide. Their centres run from 10 to 40 in
    // steps of 5, so both ends of the line carry a disc and neighbours overlap by half.
    EXPECT_EQ(ecken, (std::vector<QPoint>{
                         {5, 15}, {10, 15}, {15, 15}, {20, 15}, {25, 15}, {30, 15}, {35, 15}}));
    EXPECT_EQ(r.pen().style, PenStyle::Dash);

    QImage b = leer(64, 32);
    ImageCanvas c(b);
    liniezeichnen(c, 3, 10, 16, 50, 16, 11, rot);
    EXPECT_GT(tintenpixel(b), 100);
    for (int x = 0; x < 64; ++x) EXPECT_FALSE(tinte(b, x, 4));
}

TEST_F(Linienzeichnen, FreehandLineIsTheSameAtEveryRedraw) {
    // Without a seed the line goes the normal way, where the seed follows from the line itself.
    // With one it calls the freehand function directly, so that another seed can be tried on the
    // same line.
    auto zeichnen = [](std::uint64_t* saat = nullptr) {
        QImage b = leer(200, 100);
        ImageCanvas c(b);
        if (saat)
            freihandliniezeichnen(c, 1, 20, 50, 180, 50, 42, rot, *saat);
        else
            liniezeichnen(c, 1, 20, 50, 180, 50, 42, rot);
        return b;
    };
    // Marks the shared point buffers before drawing. Freehand lines may be drawn while another
    // object's points are stored there, so both values must be the same afterwards.
    punktanzahl = 3;
    punktex[5] = 7;
    const QImage eins = zeichnen(), zwei = zeichnen();
    EXPECT_TRUE(gleichebytes(eins, zwei));
    EXPECT_EQ(punktanzahl, 3);
    EXPECT_EQ(punktex[5], 7);
    // Somewhere near the line, nowhere far off it.
    EXPECT_GT(tintenpixel(eins), 150);
    for (int x = 0; x < 200; ++x) {
        EXPECT_FALSE(tinte(eins, x, 20));
        EXPECT_FALSE(tinte(eins, x, 80));
    }
    std::uint64_t andere = 12345;
    // Shows that the seed really shapes the line; otherwise the equal pictures above would prove
    // little.
    EXPECT_FALSE(gleichebytes(eins, zeichnen(&andere)));

    // The seed is the object's, not the view's.
    const std::uint64_t s = freihandsaat(20, 50, 180, 50, 42);
    // Moving the view changes the screen coordinates of the same object: 20 - 100 = -80 and 50 +
    // 40 = 90. The seed must not change with it, or the line would wobble differently after each
    // scroll.
    bildursprungx = 100, bildursprungy = -40;
    EXPECT_EQ(freihandsaat(-80, 90, 80, 90, 42), s);
    // The line type is part of the seed, so two types on the same line get different strokes.
    EXPECT_NE(freihandsaat(-80, 90, 80, 90, 41), s);
}

TEST_F(Linienzeichnen, FreehandWithoutAmplitudeStaysOnTheLine) {
    freihandauslenkungsfaktor = 0.1;  // amplitude rounds to 0, held at 1: no jitter
    // Both the normal and the accelerated way of drawing have to keep a line without jitter
    // straight.
    for (std::uint8_t schnell : {0, 1}) {
        freihandbeschleunigt = schnell;
        QImage b = leer(220, 40);
        ImageCanvas c(b);
        liniezeichnen(c, 1, 20, 20, 200, 20, 10, rot);
        for (int x = 0; x < 220; ++x) {
            EXPECT_FALSE(tinte(b, x, 19));
            EXPECT_FALSE(tinte(b, x, 21));
        }
        // Overshoot of a tenth of the length at both ends.
        EXPECT_TRUE(tinte(b, 5, 20));
        EXPECT_TRUE(tinte(b, 100, 20));
        EXPECT_FALSE(tinte(b, 0, 20));
        // The setting must read 1 after the draw in both modes, so later curves are refined as
        // usual.
        EXPECT_EQ(kurvenverfeinerung, 1);
    }
}

TEST_F(Linienzeichnen, FreehandCircle) {
    auto zeichnen = [] {
        QImage b = leer(120, 120);
        ImageCanvas c(b);
        freihandbogenzeichnen(c, 1, 60, 60, 40, 40, 0, 360, 0, 41, rot);
        return b;
    };
    const QImage b = zeichnen();
    // Unlike the freehand line, the arc leaves its points in the shared buffer, so their number
    // can be read here. It varies a little, hence a range.
    EXPECT_GE(punktanzahl, 38);
    EXPECT_LE(punktanzahl, 41);
    EXPECT_TRUE(gleichebytes(b, zeichnen()));
    int n = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (!tinte(b, x, y)) continue;
            ++n;
            // Distance from the centre at (60, 60). The circle has a radius of 40, and the allowed
            // band is wider on the inside than on the outside.
            const double r = std::hypot(x - 60, y - 60);
            // One B-spline over all the points runs a little inside them.
            EXPECT_TRUE(r > 28 && r < 44) << x << "," << y;
        }
    }
    EXPECT_GT(n, 150);
}

}  // namespace
