#include <QByteArray>
#include <new>

#include "model/systemtexte.h"
#include "platform/messagebox.h"
#include "raster/bildbereinigung.h"
#include "raster/farbfunktionen.h"
#include "rasterfixture.h"

namespace {

using Bitmapfunktionen = Raster;

QImage verlauf(int w, int h) {
    QImage b(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixelColor(x, y, QColor(x % 256, y % 256, 77));
    return b;
}

TEST_F(Bitmapfunktionen, CancelMidPictureLeavesPictureMaskAndHistory) {
    const std::int32_t s = bitmap(verlauf(20, 10));
    bitmapmaskesetzen(s, bild(20, 10, QColor(100, 100, 100)));
    const QByteArray bildvorher = bitmapsatz(s)->bild, maskevorher = bitmapsatz(s)->maske;
    const std::int32_t anzahl = objektanzahl;
    const std::int8_t stufe = aktundostufe, max = maxundostufe;
    beiereignis = [this] {
        if (werte.back() == 50) abbruchflag = 1;  // "A&bbrechen", then "&Ja"
    };
    for (auto befehl : {graustufenumwandeln, einzelpixelentfernen}) {
        werte.clear();
        befehl();
        EXPECT_EQ(werte.back(), 50);
        EXPECT_EQ(bitmapsatz(s)->bild, bildvorher);
        EXPECT_EQ(bitmapsatz(s)->maske, maskevorher);
        EXPECT_EQ(objektanzahl, anzahl);
        EXPECT_EQ(aktundostufe, stufe);
        EXPECT_EQ(maxundostufe, max);
        EXPECT_EQ(vorganglaeuft, 0);
    }
    alphatransparenzaendern(25.5f);
    EXPECT_EQ(bitmapsatz(s)->maske, maskevorher);
    EXPECT_EQ(geschlossen, 0);  // the window's "&Ja" closed it
}

TEST_F(Bitmapfunktionen, FinishedRunIsOneUndoStep) {
    const QImage vorher = verlauf(30, 7);
    bitmap(vorher, true);
    ASSERT_EQ(objektarten[bildobjekt], oaFuellung);
    std::vector<std::int32_t> gezeichnet;
    shellhooks.objektzeichnen = [&](std::int32_t s, int) { gezeichnet.push_back(s); };
    farbeninvertieren();
    shellhooks.objektzeichnen = nullptr;
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(gezeichnet, std::vector<std::int32_t>{bildobjekt});
    EXPECT_EQ(werte.front(), 0);
    EXPECT_EQ(werte.back(), 86);  // row 6 of 7
    const QImage nachher = bildvon(lebendesbitmap());
    EXPECT_EQ(nachher.pixelColor(3, 2), QColor(252, 253, 178));
    EXPECT_EQ(objektarten[lebendesbitmap()], oaFuellung);
    undoausfuehren();
    EXPECT_EQ(bildvon(lebendesbitmap()), vorher);
    redoausfuehren();
    EXPECT_EQ(bildvon(lebendesbitmap()), nachher);
}

TEST_F(Bitmapfunktionen, PictureOfHeightOneShowsZeroAndIsStored) {
    bitmap(bild(5, 1, Qt::black));
    farbeninvertieren();
    EXPECT_EQ(werte, std::vector<int>{0});
    EXPECT_EQ(bildvon(lebendesbitmap()).pixelColor(4, 0), QColor(Qt::white));
}

TEST_F(Bitmapfunktionen, SecondCommandRefusedWhileOneRuns) {
    bitmap(bild(4, 4, Qt::red));
    beiereignis = [] { farbeninvertieren(); };
    graustufenumwandeln();
    EXPECT_EQ(titel, std::vector<QString>{"Umwandeln in Graustufen"});
    EXPECT_EQ(bildvon(lebendesbitmap()).pixelColor(0, 0), QColor(76, 76, 76));
    vorganglaeuft = 1;
    EXPECT_FALSE(bitmappixelbefehlemoeglich());
    einzelpixelentfernen();
    aufloesungreduzieren(50);
    EXPECT_EQ(bildvon(lebendesbitmap()).size(), QSize(4, 4));
    vorganglaeuft = 0;
    EXPECT_TRUE(bitmappixelbefehlemoeglich());
}

TEST_F(Bitmapfunktionen, MetafileHasNoPixelCommands) {
    metafileanfuegen(0, platform::Metafile(QByteArray("EMF")), 0, 0, 1, 0, 0, 1);
    waehlen(objektanzahl);
    EXPECT_FALSE(bitmappixelbefehlemoeglich());
    const std::int8_t stufe = aktundostufe;
    graustufenumwandeln();
    randweichzeichnen(25);
    aufloesungreduzieren(50);
    EXPECT_TRUE(titel.empty());
    EXPECT_EQ(aktundostufe, stufe);
}

TEST_F(Bitmapfunktionen, UnreadablePictureAndMemoryAreTold) {
    platform::MessageQueue fragen;
    undoschrittbeginnen();
    bitmapstreamanfuegen(0, QByteArray("kein PNG"), 0, 0, 1, 0, 0, 1, 0);
    waehlen(objektanzahl);
    fragen.answer(platform::MsgResult::Ok);
    farbeninvertieren();
    ASSERT_EQ(fragen.asked().size(), 1u);
    EXPECT_EQ(fragen.asked()[0].text, "Das Bild kann nicht gelesen werden.");
    EXPECT_EQ(bitmapsatz(bildobjekt)->bild, QByteArray("kein PNG"));

    bitmap(bild(3, 3));
    bitmaphooks.fortschrittzeigen = [](const QString&) { throw std::bad_alloc(); };
    fragen.answer(platform::MsgResult::Ok);
    bitmapaushoehlen();
    ASSERT_EQ(fragen.asked().size(), 2u);
    EXPECT_EQ(fragen.asked()[1].text, systemtext(64003));
    EXPECT_EQ(geschlossen, 2);  // a failure never leaves the window open
    EXPECT_EQ(vorganglaeuft, 0);
}

// ---- Cleaning --------------------------------------------------------------

struct Filterfall {
    const char* name;
    bool (*filter)(const QImage&, QImage&);
    std::vector<const char*> vorher, nachher;  // '.' white, '#' black, 'r' red
};

QImage ausmuster(const std::vector<const char*>& zeilen) {
    QImage b(int(strlen(zeilen[0])), int(zeilen.size()), QImage::Format_BGR888);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const char c = zeilen[y][x];
            b.setPixelColor(x, y,
                            c == '#'   ? QColor(Qt::black)
                            : c == 'r' ? QColor(Qt::red)
                                       : QColor(Qt::white));
        }
    return b;
}

TEST(Bildbereinigung, FilterFixtures) {
    const std::vector<Filterfall> faelle = {
        {"lone pixel",
         einzelpixelfiltern,
         {".....", "..#..", "....."},
         {".....", ".....", "....."}},
        {"pair stays",
         einzelpixelfiltern,
         {"......", "..##..", "......"},
         {"......", "..##..", "......"}},
        {"in red", einzelpixelfiltern, {"rrr", "r#r", "rrr"}, {"rrr", "rrr", "rrr"}},
        {"last column", einzelpixelfiltern, {"...", "..#", "..."}, {"...", "..#", "..."}},
        {"rectangle",
         aushoehlenfiltern,
         {"......", ".####.", ".####.", ".####.", ".####.", "......"},
         {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}},
        {"thick line",
         aushoehlenfiltern,
         {"......", "######", "######", "......"},
         {"......", "######", "######", "......"}},
        {"all four equal, diagonals differ",
         aushoehlenfiltern,
         {"r#r", "###", "r#r", "..."},
         {"r#r", "###", "r#r", "..."}},
    };
    for (const auto& f : faelle) {
        const QImage q = ausmuster(f.vorher);
        QImage z = q.copy();
        EXPECT_TRUE(f.filter(q, z));
        EXPECT_EQ(z, ausmuster(f.nachher)) << f.name;
    }
}

TEST_F(Bitmapfunktionen, TenByTenAreaBecomesItsOutline) {
    QImage b = bild(14, 14);
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 12; ++x) b.setPixelColor(x, y, Qt::black);
    bitmap(b);
    bitmapaushoehlen();
    const QImage r = bildvon(lebendesbitmap());
    int schwarz = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) schwarz += r.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_EQ(schwarz, 36);
    EXPECT_EQ(r.pixelColor(2, 7), QColor(Qt::black));
    EXPECT_EQ(r.pixelColor(3, 7), QColor(Qt::white));
    EXPECT_EQ(titel, std::vector<QString>{"Flächen in Umrisse umwandeln"});
    EXPECT_EQ(werte.front(), 7);  // row 1 of 14
}

TEST_F(Bitmapfunktionen, LowerResolutionScalesPictureAndMaskInPlace) {
    const std::int32_t s = bitmap(verlauf(200, 100));
    QImage m = bild(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) m.setPixelColor(x, y, Qt::black);
    bitmapmaskesetzen(s, m);
    aufloesungreduzieren(80);
    const std::int32_t neu = lebendesbitmap();
    const QImage r = bildvon(neu);
    ASSERT_EQ(r.size(), QSize(160, 80));
    EXPECT_EQ(r.pixelColor(159, 79), QColor(199, 99, 77));  // nearest pixel, no blending
    const QImage rm = maskevon(neu);
    ASSERT_EQ(rm.size(), QSize(160, 80));
    EXPECT_EQ(rm.pixelColor(79, 40), QColor(Qt::black));
    EXPECT_EQ(rm.pixelColor(80, 40), QColor(Qt::white));
    double x1, y1, x2, y2, x3, y3;
    bitmapkoordinatenlesen(neu, x1, y1, x2, y2, x3, y3);
    EXPECT_EQ(x2, 100);
    EXPECT_EQ(y3, 50);
    EXPECT_TRUE(titel.empty());
    undoausfuehren();
    EXPECT_EQ(bildvon(lebendesbitmap()).size(), QSize(200, 100));
}

TEST_F(Bitmapfunktionen, LowerResolutionKeepsOnePixel) {
    bitmap(bild(2, 1, Qt::blue));
    aufloesungreduzieren(20);
    const QImage r = bildvon(lebendesbitmap());
    EXPECT_EQ(r.size(), QSize(1, 1));
    EXPECT_EQ(r.pixelColor(0, 0), QColor(Qt::blue));
}

}  // namespace
