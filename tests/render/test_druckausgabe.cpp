// The print job's output as pixels: raster bands against the whole page, and
// PDF files read back with QPdfDocument.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>

#include "druckfixture.h"
#include "goldszene.h"
#include "model/attribute.h"
#include "platform/messagebox.h"
#include "render/schraffurneu.h"
#include "schraffurfixture.h"

namespace {

using platform::FakePrinter;
using platform::MessageQueue;
using platform::MsgResult;

class Druckausgabe : public Druck {
protected:
    void SetUp() override {
        Druck::SetUp();
        TMBSchraffur m;
        m.zuruecksetzen("Quer");
        m.richtung[1].linie[1] = {1, 3.0, 0, 0};
        ASSERT_TRUE(m.speichern());
    }

    // A polygon in sheet millimetres.
    Tpolygondaten& flaeche(const std::vector<std::pair<double, double>>& p, std::int32_t farbe,
                           TLinientyp typ) {
        Tpolygondaten& d = goldszene::polygon(
            oaPolygon, p, {static_cast<double>(blattlinks), static_cast<double>(blattoben)});
        d.farbe = farbe;
        d.linientyp = typ;
        d.stift = 3;
        return d;
    }

    // Lines of every slope across the band joins and hatch lines. (Freehand
    // lines and the edges and corners of filled areas come out differently
    // at band joins by single pixels: the curve and area drawers clip to the
    // window they draw.)
    void szene() {
        for (int i = 0; i < 12; ++i) blattlinie(5 + i * 30, 2, 20 + i * 25, 95, 1 + i % 5);
        // Hatched over the whole page; its corners lie off the page.
        Tpolygondaten& s =
            flaeche({{-20, -20}, {420, -10}, {430, 120}, {-10, 130}, {-20, -20}}, 0, -1);
        s.schraffurname = QStringLiteral("Quer");
    }

    QImage drucken(std::uint8_t segmente) {
        FakePrinter& p = drucker(100, 400, 254, 0, true);
        druckmethode = 2;
        drucksegmente = segmente;
        zeichnungdrucken();
        EXPECT_EQ(p.pages.size(), 1u);
        return p.pages.empty() ? QImage() : p.pages[0].image;
    }

    Gebietsschema deutsch_{QLocale::German};
    Schraffurordner ordner_;
};

TEST_F(Druckausgabe, RasterInSmallBandsEqualsThePageRenderedWhole) {
    blatt(400, 100);  // landscape: 4000 x 1000 pixels at 254 dpi
    szene();
    const QImage ganz = drucken(0);
    EXPECT_EQ(druckpuffermaximum(), 4000LL * 1000 * 3);
    const QImage baender = drucken(3);  // 1 MByte: 8 mm bands, 13 of them
    EXPECT_EQ(druckpuffermaximum(), 4000LL * 80 * 3);
    ASSERT_EQ(ganz.size(), QSize(4000, 1000));
    ASSERT_EQ(baender.size(), ganz.size());
    int anders = 0;
    for (int y = 0; y < ganz.height(); ++y)
        for (int x = 0; x < ganz.width(); ++x) anders += ganz.pixel(x, y) != baender.pixel(x, y);
    EXPECT_EQ(anders, 0);
    // The hatch is there.
    int schwarz = 0;
    for (int y = 200; y < 700; ++y) schwarz += qGray(ganz.pixel(800, y)) < 50;
    EXPECT_GT(schwarz, 10);
}

// ---- PDF ---------------------------------------------------------------------------

class Pdfdruck : public Druck {
protected:
    void SetUp() override {
        Druck::SetUp();
        stiftbreitenzeigen = 1;  // the line is 0.5 mm wide on paper
    }
    void TearDown() override {
        stiftbreitenzeigen = 0;
        Druck::TearDown();
    }

    QString datei() const { return ordner_.filePath(QStringLiteral("druck.pdf")); }

    // Prints into the PDF file and renders its pages at 100 dpi.
    std::vector<QImage> drucken(std::vector<MsgResult> antworten = {}) {
        platform::setCurrentPrinter(
            std::make_unique<platform::PdfFilePrinter>(datei(), 210, 297, 300, 5, 5));
        MessageQueue boxen;
        for (MsgResult a : antworten) boxen.answer(a);
        zeichnungdrucken();
        platform::setCurrentPrinter(nullptr);
        QPdfDocument pdf;
        EXPECT_EQ(pdf.load(datei()), QPdfDocument::Error::None);
        std::vector<QImage> seiten;
        for (int i = 0; i < pdf.pageCount(); ++i) {
            const QSizeF pt = pdf.pagePointSize(i);
            seiten.push_back(
                pdf.render(i, (pt * 100 / 72).toSize()).convertToFormat(QImage::Format_RGB32));
        }
        return seiten;
    }

    QTemporaryDir ordner_;
};

// Pixel of a sheet millimetre on an A4 page rendered at 100 dpi.
int px(double mm) {
    return static_cast<int>(std::lround(mm * 100 / 25.4));
}

bool dunkel(const QImage& b, int x, int y) {
    return qGray(b.pixel(x, y)) < 100;
}

TEST_F(Pdfdruck, A4ByVectorsAndByRaster) {
    blatt(210, 297);
    blattlinie(50, 100, 150, 100, 5);  // 100 mm, 0.5 mm wide
    Tpolygondaten& t = *polygonsatz(objektanhaengen(oaPolygon));
    undoneuesobjekt(objektanzahl);
    for (auto [x, y] :
         {std::pair{60.0, 150.0}, {120.0, 150.0}, {120.0, 200.0}, {60.0, 200.0}, {60.0, 150.0}}) {
        t.x.push_back(blattlinks + x);
        t.y.push_back(blattoben + y);
    }
    t.anzahl = 4;
    t.farbe = 0xFF;  // red
    t.linientyp = -1;
    t.transparenz = 128;
    t.planteil = aktplanteil;
    t.folie = aktfolie;
    for (std::uint8_t methode : {1, 2}) {
        SCOPED_TRACE(int(methode));
        druckmethode = methode;
        // Method 1 asks about the transparent area: No keeps the vectors.
        const auto seiten =
            drucken(methode == 1 ? std::vector{MsgResult::No} : std::vector<MsgResult>{});
        ASSERT_EQ(seiten.size(), 1u);
        const QImage& b = seiten[0];
        ASSERT_NEAR(b.width(), px(210), 1);
        // The line lies where the sheet says, within a pixel.
        const int y = px(100);
        const int zeile = dunkel(b, px(100), y) ? y : dunkel(b, px(100), y - 1) ? y - 1 : y + 1;
        ASSERT_TRUE(dunkel(b, px(100), zeile));
        EXPECT_TRUE(dunkel(b, px(50) + 1, zeile));
        EXPECT_TRUE(dunkel(b, px(150) - 2, zeile));
        // Within a pixel, beyond the half pen width of the ends.
        EXPECT_FALSE(dunkel(b, px(50) - 3, zeile));
        EXPECT_FALSE(dunkel(b, px(150) + 3, zeile));
        // The transparent area: blended only by the raster.
        const QRgb innen = b.pixel(px(90), px(175));
        EXPECT_GT(qRed(innen), 200);
        if (methode == 2)
            EXPECT_GT(qGreen(innen), 100);
        else
            EXPECT_LT(qGreen(innen), 40);
    }
}

TEST_F(Pdfdruck, TwoSheetsAreTwoPagesOfOneFile) {
    blatt(380, 200);  // portrait 2 x 1 beats landscape 2 x 2
    blattlinie(10, 10, 370, 190, 5);
    const auto seiten = drucken({MsgResult::Yes});
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_NEAR(seiten[0].width(), px(210), 1);
}

}  // namespace
