/*
 * Runs whole print jobs through zeichnungdrucken against a FakePrinter and reads back what reached
 * it: pages, document titles, orientation and the recorded canvas calls. A test usually sets the
 * sheet, installs the printer, adds content, queues the answers to the expected message boxes and
 * then prints; the answers must be queued before the job starts. Small helpers pick calls by kind,
 * pen width and colour, which is how cut marks, frames and drawing lines are told apart. Only the
 * band heights are tested without a job.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "druckfixture.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/strukturpruefung.h"
#include "platform/messagebox.h"
#include "render/zeichentest.h"

namespace {

using platform::CanvasCall;
using platform::FakePrinter;
using platform::MessageQueue;
using platform::MsgResult;
using platform::PageOrientation;

// The points of every line call drawn with a pen of that width (and colour).
std::vector<QPoint> punkte(const FakePrinter::Page& p, int breite, int farbe = -1) {
    // The points of the matching calls are joined in drawing order, so the result tells where ink
    // was set but not where one line ends and the next begins. A negative farbe accepts any
    // colour.
    std::vector<QPoint> r;
    for (const CanvasCall& c : p.calls)
        if ((c.op == CanvasCall::Op::LineTo || c.op == CanvasCall::Op::Polyline ||
             c.op == CanvasCall::Op::PolyPolyline || c.op == CanvasCall::Op::Polygon) &&
            c.state.pen.width == breite && (farbe < 0 || int(c.state.pen.color) == farbe))
            r.insert(r.end(), c.points.begin(), c.points.end());
    return r;
}

// The black line segments drawn with a pen of that width.
std::vector<std::pair<QPoint, QPoint>> striche(const FakePrinter::Page& p, int breite) {
    // Only LineTo counts here. The border test relies on that: its frame is a polyline of the same
    // width and must not be mistaken for fold marks.
    std::vector<std::pair<QPoint, QPoint>> r;
    for (const CanvasCall& c : p.calls)
        if (c.op == CanvasCall::Op::LineTo && c.state.pen.width == breite && c.state.pen.color == 0)
            r.emplace_back(c.points[0], c.points[1]);
    return r;
}

bool hat(const std::vector<std::pair<QPoint, QPoint>>& s, QPoint a, QPoint b) {
    // The direction counts: a segment from a to b is not found as b to a.
    return std::find(s.begin(), s.end(), std::make_pair(a, b)) != s.end();
}

int anzahl(const FakePrinter::Page& p, CanvasCall::Op op) {
    return static_cast<int>(std::count_if(p.calls.begin(), p.calls.end(),
                                          [&](const CanvasCall& c) { return c.op == op; }));
}

using DruckJob = Druck;

TEST_F(DruckJob, SheetCountsAndOrientations) {
    // A margin of 5 mm leaves 200 x 287 mm of an A4 page. For A3 that makes 3 x 2 pages in
    // portrait and 2 x 2 in landscape, hence the four landscape sheets of the first row.
    const struct Fall {
        const char* name;
        int breite, hoehe;  // sheet (mm)
        double papierb, papierh, rand;
        int dpi;
        std::uint8_t angepasst, auswahl;
        int blaetter;
        PageOrientation lage;
    } faelle[] = {
        // A3 landscape on A4: portrait 3 x 2, landscape 2 x 2 wins.
        {"A3 on A4", 420, 297, 210, 297, 5, 600, 0, 0, 4, PageOrientation::Landscape},
        // Exactly two page widths: three columns (portrait 3 x 1, landscape 2 x 2).
        {"two widths", 420, 290, 210, 297, 0, 254, 0, 0, 3, PageOrientation::Portrait},
        // Within a millimetre of the paper: one sheet, no question.
        {"near paper", 211, 297, 210, 297, 0, 254, 0, 0, 1, PageOrientation::Portrait},
        {"fitted", 420, 297, 210, 297, 5, 600, 1, 0, 1, PageOrientation::Landscape},
        {"selection", 420, 297, 210, 297, 5, 600, 0, 1, 1, PageOrientation::Landscape},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        blatt(f.breite, f.hoehe);
        FakePrinter& p = drucker(f.papierb, f.papierh, f.dpi, f.rand);
        blattlinie(10, 10, 50, 20);
        // The object just added has the highest slot. Lines from earlier rows stay in the drawing,
        // so each round marks its own new one.
        const std::int32_t slot = objektanzahl;
        markierungsetzen(slot, f.auswahl);
        angepasstdrucken = f.angepasst;
        auswahldrucken = f.auswahl;
        MessageQueue boxen;
        // An answer is queued only where a question is due; a single sheet has to print without
        // asking.
        if (f.blaetter > 1) boxen.answer(MsgResult::Yes);
        zeichnungdrucken();
        EXPECT_EQ(static_cast<int>(p.pages.size()), f.blaetter);
        EXPECT_EQ(p.orientation(), f.lage);
        ASSERT_EQ(boxen.asked().size(), f.blaetter > 1 ? 1u : 0u);
        if (f.blaetter > 1) {
            EXPECT_EQ(boxen.asked()[0].text, QStringLiteral("Quarnel wird jetzt %1 Seiten drucken. "
                                                            "Wollen Sie das wirklich?")
                                                 .arg(f.blaetter));
        }
        // The job works with shared globals, and these must be back at their resting values when
        // it returns.
        EXPECT_EQ(weltbreite, 10000);
        EXPECT_EQ(druckjobaktiv, 0);
        // The mark is taken off again so that it does not count as part of the selection in the
        // next row.
        markierungsetzen(slot, 0);
    }
}

TEST_F(DruckJob, SelectionAreaStartsOneUnitBeforeTheBox) {
    blatt(420, 297);
    FakePrinter& p = drucker(210, 297, 254, 0);
    blattlinie(100, 100, 150, 100, 10);  // pen 10: 1 mm, 10 pixels
    markierungsetzen(objektanzahl, 1);
    auswahldrucken = 1;
    zeichnungdrucken();
    // At 254 dpi a millimetre is ten pixels. The line starts at (100, 100) on the sheet but is
    // expected at pixel (10, 10), so the printed area begins one millimetre before it and not at
    // the sheet's corner.
    ASSERT_EQ(p.pages.size(), 1u);
    // The area begins one unit left of and above the line: the line is at 10 px.
    const auto s = punkte(p.pages[0], 1);  // pen widths not shown: hairlines
    ASSERT_FALSE(s.empty());
    EXPECT_NE(std::find(s.begin(), s.end(), QPoint(10, 10)), s.end());
}

TEST_F(DruckJob, BandHeights) {
    // The values match buffers of 8, 256, 64 and 1 million bytes at three bytes per pixel, cut
    // down to a multiple of eight rows. For setting 2, 8,000,000 / (4960 * 3) is 537 rows, which
    // becomes 536.
    EXPECT_EQ(druckbandhoehe(2, 4960), 536);  // 8 x 67
    EXPECT_EQ(druckbandhoehe(0, 4960), 8 * 2150);
    EXPECT_EQ(druckbandhoehe(1, 4960), 8 * 537);
    EXPECT_EQ(druckbandhoehe(3, 4960), 8 * 8);
}

TEST_F(DruckJob, TitlesOriginsAndCutMarksOnSharedEdgesOnly) {
    blatt(420, 297);
    FakePrinter& p = drucker(210, 297, 600, 5);
    // The line is red because the cut marks are black and equally one pixel wide; the colour is
    // what separates them below.
    blattlinie(5, 5, 15, 5).farbe = 0xFF;
    zeichnungsdateiname = QStringLiteral("/tmp/plan.qnz");
    MessageQueue boxen;
    boxen.answer(MsgResult::Yes);
    zeichnungdrucken();
    zeichnungsdateiname.clear();
    ASSERT_EQ(p.pages.size(), 4u);
    ASSERT_EQ(p.documents.size(), 4u);  // each sheet its own document
    EXPECT_EQ(p.documents[0], QStringLiteral("/tmp/plan.qnz 1"));
    EXPECT_EQ(p.documents[3], QStringLiteral("/tmp/plan.qnz 4"));
    const int pw = p.page(PageOrientation::Landscape).printableWidth;
    const int ph = p.page(PageOrientation::Landscape).printableHeight;
    const int m = 236;  // 10 mm at 600 dpi
    // Column by column, top to bottom: sheets 1, 2 in column 0, 3, 4 in column 1.
    const struct {
        bool links, oben, rechts, unten;
    } kanten[] = {{false, false, true, true},
                  {false, true, true, false},
                  {true, false, false, true},
                  {true, true, false, false}};
    // The marks run one pixel inside the printable area. Each shared edge is probed through one of
    // its two strokes.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto s = striche(p.pages[i], 1);
        EXPECT_EQ(hat(s, {1, m}, {1, 1}), kanten[i].links);
        EXPECT_EQ(hat(s, {1, 1}, {m, 1}), kanten[i].oben);
        EXPECT_EQ(hat(s, {pw - 1, m}, {pw - 1, 1}), kanten[i].rechts);
        EXPECT_EQ(hat(s, {1, ph - 1}, {m, ph - 1}), kanten[i].unten);
        // The total rules out marks on outer edges: sheet 1 shares its right and lower edge, so it
        // must have exactly four strokes.
        EXPECT_EQ(s.size(),
                  2u * (kanten[i].links + kanten[i].oben + kanten[i].rechts + kanten[i].unten));
    }
    // The line near the sheet's corner is on sheet 1, 5 mm in.
    const auto linie = punkte(p.pages[0], 1, 0xFF);
    ASSERT_FALSE(linie.empty());
    // 5 mm at 600 dpi is 118.1 pixels, rounded to 118.
    EXPECT_NE(std::find(linie.begin(), linie.end(), QPoint(118, 118)), linie.end());
}

TEST_F(DruckJob, BorderFrameAndFoldMarksBySize) {
    const struct Fall {
        int breite, hoehe;
        bool linkerrand;  // the 20 mm margin on the left (else on top)
        int ticks;
    } faelle[] = {
        {210, 297, true, 0},   // A4 portrait
        {297, 210, false, 0},  // A4 landscape
        {420, 297, true, 4},   // A3: 125, 230
        {594, 420, true, 8},   // A2: 210, 402 and y = 123, -174
        {400, 400, false, 0},  // square: none
        {297, 420, false, 4},  // A3 portrait: 125, 230 on the long side
    };
    blattrandzeigen = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.breite << " x " << f.hoehe);
        blatt(f.breite, f.hoehe);
        // The paper is larger than each sheet in the table, so one page is enough and neither a
        // question nor cut marks get in the way. At 254 dpi the expected pixels are simply tenths
        // of a millimetre.
        FakePrinter& p = drucker(700, 900, 254, 0);
        blattlinie(50, 50, 60, 50, 24);
        zeichnungdrucken();
        ASSERT_EQ(p.pages.size(), 1u);
        const FakePrinter::Page& seite = p.pages[0];
        EXPECT_EQ(anzahl(seite, CanvasCall::Op::Rectangle), 1);
        std::vector<QPoint> rahmen;
        for (const CanvasCall& c : seite.calls)
            if (c.op == CanvasCall::Op::Polyline && c.state.pen.width == 2) rahmen = c.points;
        // Five points make a closed rectangle, the last one returning to the first.
        ASSERT_EQ(rahmen.size(), 5u);
        const int w = f.breite * 10, h = f.hoehe * 10;
        // The wide margin is 20 mm, or 200 pixels, and the others are 5 mm. Point 2 is the corner
        // opposite point 0, for A4 portrait (2050, 2920).
        EXPECT_EQ(rahmen[0], f.linkerrand ? QPoint(200, 50) : QPoint(50, 200));
        EXPECT_EQ(rahmen[2], QPoint(w - 50, h - 50));
        EXPECT_EQ(static_cast<int>(striche(seite, 2).size()), f.ticks);  // 0.25 mm: 2 px
        leeren();
    }
    // Border display off: cut marks would stay, border and frame go.
    blattrandzeigen = 0;
    blatt(210, 297);
    FakePrinter& p = drucker(700, 900, 254, 0);
    blattlinie(50, 50, 60, 50, 24);
    zeichnungdrucken();
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_EQ(anzahl(p.pages[0], CanvasCall::Op::Rectangle), 0);
    EXPECT_TRUE(punkte(p.pages[0], 2).empty());
}

TEST_F(DruckJob, MethodTable) {
    // Method 0 switches to the raster by itself when something is transparent, method 1 asks in
    // that case and follows the answer, and method 2 uses the raster regardless. An opaque drawing
    // never brings up the question.
    const struct Fall {
        std::uint8_t methode;
        bool transparent;
        int antwort;  // -1: no question, else Yes (1) / No (0)
        std::uint8_t rastern;
    } faelle[] = {
        {0, false, -1, 0}, {0, true, -1, 1},  {1, false, -1, 0}, {1, true, 1, 1},
        {1, true, 0, 0},   {2, false, -1, 1}, {2, true, -1, 1},
    };
    blatt(100, 80);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.methode) << f.transparent << f.antwort);
        FakePrinter& p = drucker(210, 297, 100, 5);
        blattflaeche({{10, 10}, {50, 10}, {30, 40}}, 0xFF, f.transparent ? 128 : 0);
        druckmethode = f.methode;
        MessageQueue boxen;
        if (f.antwort >= 0) boxen.answer(f.antwort == 1 ? MsgResult::Yes : MsgResult::No);
        zeichnungdrucken();
        EXPECT_EQ(boxen.asked().size(), f.antwort >= 0 ? 1u : 0u);
        EXPECT_EQ(druckrastern, f.rastern);
        EXPECT_EQ(druckmethode, f.methode);  // the setting itself stays
        ASSERT_EQ(p.pages.size(), 1u);
        // The raster reaches the page as stretched bitmaps, so StretchBlt calls show which way the
        // job really went.
        EXPECT_EQ(anzahl(p.pages[0], CanvasCall::Op::StretchBlt) > 0, f.rastern == 1);
        // A transparent area left over from one row would change the outcome of the opaque rows
        // after it.
        leeren();
    }
}

TEST_F(DruckJob, NoToTheSheetQuestionAndEmptyDrawingPrintNothing) {
    // The sheet is larger than the paper, so that the question about several sheets comes up once
    // there is something to print.
    blatt(420, 297);
    FakePrinter& p = drucker(210, 297, 600, 5);
    zeichnungdrucken();  // empty: nothing, no question
    EXPECT_TRUE(p.pages.empty());
    blattlinie(10, 10, 20, 20);
    MessageQueue boxen;
    boxen.answer(MsgResult::No);
    zeichnungdrucken();
    EXPECT_EQ(boxen.asked().size(), 1u);
    EXPECT_TRUE(p.pages.empty());
    // The answer has to be respected before the printer is touched at all, not by aborting a job
    // already begun.
    EXPECT_EQ(p.calls, 0);
}

TEST_F(DruckJob, AFailedJobAbortsRestoresAndSaysSoOnce) {
    blatt(420, 297);
    blattlinie(10, 10, 20, 20);
    // With 1 the very first begin is refused. With 2 the failure comes while a document is open,
    // which then has to be aborted once.
    for (int bei : {1, 2}) {
        SCOPED_TRACE(bei);
        FakePrinter& p = drucker(210, 297, 600, 5);
        p.failAt = bei;
        druckmethode = 2;
        stiftmindestbreite = 0;
        pdfoptimieren = 1;
        MessageQueue boxen;
        boxen.answer(MsgResult::Yes);
        // Two answers are queued, one for the question about the sheets and one for the failure
        // message. More boxes would mean that the job had gone on to further sheets or reported
        // the failure again.
        boxen.answer(MsgResult::Ok);
        zeichnungdrucken();
        ASSERT_EQ(boxen.asked().size(), 2u);
        EXPECT_EQ(boxen.asked()[1].text, QStringLiteral("Der Ausdruck ist fehlgeschlagen."));
        EXPECT_FALSE(p.documentOpen());
        EXPECT_EQ(p.aborted, bei == 1 ? 0 : 1);  // a refused first begin leaves nothing open
        // A failed job has to put the scale, the world size and the pen setting back just as a
        // finished one does, or the next drawing would start from the values of the print.
        EXPECT_EQ(weltbreite, 10000);
        EXPECT_EQ(welthoehe, 10000);
        EXPECT_EQ(zeichnungsmassstab, 100);
        EXPECT_EQ(druckjobaktiv, 0);
        EXPECT_EQ(stiftmindestbreite, 0);
    }
}

}  // namespace
