#include "raster/bitmapvektorisieren.h"

#include <array>
#include <cstring>
#include <map>
#include <new>

#include "model/systemtexte.h"
#include "platform/messagebox.h"
#include "rasterfixture.h"

namespace {

struct R {
    int x1, y1, x2, y2, art, breite;
    std::int32_t farbe;
    bool operator==(const R&) const = default;
};

void PrintTo(const R& r, std::ostream* os) {
    *os << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ") art " << r.art
        << " breite " << r.breite << " farbe " << std::hex << r.farbe << std::dec;
}

using Linie = std::array<double, 4>;

constexpr std::int32_t schwarz = 0, rot = 0x0000ff, gruen = 0x008000, blau = 0xc80000;

// A picture drawn in characters: '.' white, '#' black, 'r' red, 'g' green,
// 'b' blue, 'd' a darker blue; 'P' grey and 'A' to 'D' greys leaning to red,
// green, more blue, less blue.
QImage raster(std::initializer_list<const char*> zeilen) {
    static const std::map<char, QColor> farben = {
        {'#', Qt::black},
        {'r', QColor(255, 0, 0)},
        {'g', QColor(0, 128, 0)},
        {'b', QColor(0, 0, 200)},
        {'d', QColor(0, 0, 150)},
        {'P', QColor(100, 100, 100)},
        {'A', QColor(130, 100, 100)},
        {'B', QColor(100, 130, 100)},
        {'C', QColor(100, 100, 160)},
        {'D', QColor(100, 100, 40)},
    };
    const int w = static_cast<int>(std::strlen(*zeilen.begin()));
    QImage b(w, static_cast<int>(zeilen.size()), QImage::Format_BGR888);
    int y = 0;
    for (const char* z : zeilen) {
        for (int x = 0; x < w; ++x) {
            const auto f = farben.find(z[x]);
            b.setPixelColor(x, y, f == farben.end() ? QColor(Qt::white) : f->second);
        }
        ++y;
    }
    return b;
}

class Vektorisieren : public Raster {
protected:
    void SetUp() override {
        Raster::SetUp();
        // The scan's list as the transfer gets it, before any merge.
        bitmaphooks.fortschrittzeigen = [this](const QString& t) {
            titel.push_back(t);
            if (t != "Vektoren optimieren") return;
            gefunden.clear();
            for (std::int32_t i = 1; i <= vektoranzahl; ++i) {
                const TRastervektor& v = vektorliste[i];
                gefunden.push_back({v.x1, v.y1, v.x2, v.y2, v.art, v.breite, v.farbe});
            }
        };
    }

    // A bitmap laid 1:1 (one stored unit per pixel), so lines read in pixels.
    std::int32_t eins(const QImage& b) {
        const std::int32_t s = bitmap(b);
        bitmapkoordinatensetzen(s, 0, 0, b.width(), 0, 0, b.height());
        return s;
    }

    static std::vector<Linie> linien() {
        std::vector<Linie> r;
        for (std::int32_t s = 1; s <= objektanzahl; ++s)
            if (const TLiniendaten* d = liniensatz(s); d && objektlebt(s))
                r.push_back({d->x1, d->y1, d->x2, d->y2});
        return r;
    }
    static std::vector<Linie> alslinien(const std::vector<R>& v) {
        std::vector<Linie> r;
        for (const R& x : v) r.push_back({double(x.x1), double(x.y1), double(x.x2), double(x.y2)});
        return r;
    }

    std::vector<R> gefunden;
};

struct Fall {
    const char* name;
    QImage bild;
    std::vector<R> scan;
    std::vector<Linie> merged;  // empty: the lines are the scan's runs
};

TEST_F(Vektorisieren, ScansGiveTheirExactRunsAndLines) {
    // clang-format off
    const std::vector<Fall> faelle = {
        {"white", raster({
          "......",
          "......",
          "......",
         }), {}, {}},
        {"lone pixel, top row and left column never start",
         raster({
          ".....#..",
          "........",
          "........",
          "........",
          "....r...",
          "#.......",
          "........",
         }),
         {{4, 4, 4, 4, 1, 0, rot}},
         {}},
        {"one-pixel cross stays whole",
         raster({
          "............",
          "............",
          "......#.....",
          "......#.....",
          "......#.....",
          "..########..",
          "......#.....",
          "......#.....",
          "......#.....",
          "......#.....",
          "............",
         }),
         {{6, 2, 6, 9, 2, 7, schwarz}, {2, 5, 9, 5, 1, 7, schwarz}},
         {}},
        {"tie keeps the horizontal run",
         raster({
          "..............",
          "..............",
          "..###########.",
          "..#...........",
          "..#...........",
          "..#...........",
          "..#...........",
          "..#...........",
          "..#...........",
          "..#...........",
          "..#...........",
          "..#...........",
          "..#...........",
          "..............",
         }),
         {{2, 2, 12, 2, 1, 10, schwarz}, {2, 3, 2, 12, 2, 9, schwarz}},
         {}},
        {"diagonals; column 1 ends a run down to the left",
         raster({
          "..........",
          "..........",
          "....#..#..",
          "...#....#.",
          "..#......#",
          ".#........",
          "#.........",
          "..........",
         }),
         {{4, 2, 2, 4, 4, 2, schwarz}, {7, 2, 9, 4, 3, 2, schwarz}, {1, 5, 1, 5, 1, 0, schwarz}},
         {}},
        {"stair merged into one line",
         raster({
          "................",
          "................",
          "..####..........",
          "......####......",
          "..........####..",
          "................",
         }),
         {{2, 2, 5, 2, 1, 3, schwarz}, {6, 3, 9, 3, 1, 3, schwarz}, {10, 4, 13, 4, 1, 3, schwarz}},
         {{2, 2, 13, 4}}},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        modell_init();
        gefunden.clear();
        eins(f.bild);
        bitmapvektorisieren();
        EXPECT_EQ(gefunden, f.scan) << f.name;
        EXPECT_EQ(linien(), f.merged.empty() ? alslinien(f.scan) : f.merged) << f.name;
        EXPECT_EQ(vektoranzahl, 0) << f.name;
        EXPECT_EQ(vorganglaeuft, 0) << f.name;
    }
}

// Rows 10 to 14 of 20 x 20 black: a quarter exactly.
QImage viertel(bool einmehr) {
    QImage b(20, 20, QImage::Format_BGR888);
    b.fill(Qt::white);
    for (int y = 10; y < 15; ++y)
        for (int x = 0; x < 20; ++x) b.setPixelColor(x, y, Qt::black);
    if (einmehr) b.setPixelColor(5, 3, Qt::black);
    return b;
}

TEST_F(Vektorisieren, AQuarterIsADrawingOnePixelMoreAPhoto) {
    std::vector<R> zeichnung, foto;
    for (int y = 10; y < 15; ++y) {
        zeichnung.push_back({1, y, 19, y, 1, 18, schwarz});
        // The photo starts at column 2 and smooths the lone pixel away.
        foto.push_back({2, y, 19, y, 1, 0, schwarz});
    }
    eins(viertel(false));
    bitmapvektorisieren();
    EXPECT_EQ(gefunden, zeichnung);
    EXPECT_EQ(titel.front(), "Bild analysieren");

    modell_init();
    eins(viertel(true));
    bitmapvektorisieren();
    EXPECT_EQ(gefunden, foto);
}

TEST_F(Vektorisieren, PhotoPassesSmoothRunAndKeepCrossingLines) {
    eins(raster({
        "................",  // 0
        ".........g......",  // 1: the top two rows never start
        ".........g......",  // 2
        "......#.....r...",  // 3: the lone red pixel turns white
        "......#.........",  // 4
        "...######.......",  // 5: the vertical line crosses this run
        "......#.........",  // 6
        "......#.........",  // 7
        "......#.........",  // 8
        "................",  // 9
        "bbbbbbbbbbbbbbbb",  // 10
        "bbbbbbbbbbbbbbbb",  // 11
        "bbbbbbbbdbbbbbbb",  // 12: lone darker pixels take the blue,
        "bbbbbbbbbbbbbbbd",  // 13  also at the right edge
        "bbbbbbbbbbbbbbbb",  // 14
        "bbbbbbbbbbdbbbbb",  // 15  and at the bottom
    }));
    const std::int32_t farbe = aktfarbe = 0x123456;
    bitmapvektorisieren();
    std::vector<R> erwartet = {{3, 5, 8, 5, 1, 0, schwarz}};
    for (int y = 10; y < 16; ++y) erwartet.push_back({2, y, 15, y, 1, 0, blau});
    erwartet.push_back({9, 2, 9, 2, 2, 0, gruen});  // nothing similar below: length 0
    erwartet.push_back({6, 3, 6, 8, 2, 0, schwarz});
    EXPECT_EQ(gefunden, erwartet);
    EXPECT_EQ(linien(), alslinien(erwartet));
    EXPECT_EQ(aktfarbe, farbe);
}

TEST_F(Vektorisieren, PhotoKeepsOnePixelDiagonalsThatCrossARun) {
    eins(raster({
        "................",
        "................",
        "................",
        ".......#.#......",  // 3: the diagonals' lone ends are smoothed away
        "......#...#.....",
        "..###########...",  // 5
        "....#.......#...",
        "...#.........#..",
        "................",
        "################",
        "################",
    }));
    bitmapvektorisieren();
    const std::vector<R> erwartet = {
        {2, 5, 12, 5, 1, 0, schwarz},   {2, 9, 15, 9, 1, 0, schwarz},
        {2, 10, 15, 10, 1, 0, schwarz}, {6, 4, 6, 4, 2, 0, schwarz},
        {10, 4, 10, 4, 2, 0, schwarz},  {5, 5, 5, 5, 2, 0, schwarz},  // left by the run
        {11, 5, 11, 5, 2, 0, schwarz},  {4, 6, 4, 6, 2, 0, schwarz},
        {12, 6, 12, 6, 2, 0, schwarz},
    };
    EXPECT_EQ(gefunden, erwartet);
    // Phases 3 and 4 join the dots into the rising and the falling diagonal.
    EXPECT_EQ(linien(),
              (std::vector<Linie>{
                  {2, 5, 12, 5}, {2, 9, 15, 9}, {2, 10, 15, 10}, {6, 4, 4, 6}, {10, 4, 12, 6}}));
}

TEST_F(Vektorisieren, LonePhotoPixelTakesTheNearestNeighbourTheEarlierOnATie) {
    // P is 30 from A above and from B on the left, 60 from C and D.
    eins(raster({
        ".........",
        ".........",
        "....A....",
        "....A....",
        "..BBPCC..",
        "....D....",
        "....D....",
        "#########",
        "#########",
    }));
    bitmapvektorisieren();
    const std::int32_t a = 130 | 100 << 8 | 100 << 16, b = 100 | 130 << 8 | 100 << 16,
                       c = 100 | 100 << 8 | 160 << 16, d = 100 | 100 << 8 | 40 << 16;
    EXPECT_EQ(gefunden, (std::vector<R>{{2, 4, 3, 4, 1, 0, b},
                                        {5, 4, 6, 4, 1, 0, c},
                                        {2, 7, 8, 7, 1, 0, schwarz},
                                        {2, 8, 8, 8, 1, 0, schwarz},
                                        {4, 2, 4, 4, 2, 0, a},
                                        {4, 5, 4, 6, 2, 0, d}}));
}

TEST_F(Vektorisieren, CancelStopsTheScanAfterItsRow) {
    // The drawing: lines in rows 3 and 6; cancelled before row 5.
    QImage zeichnung(20, 20, QImage::Format_BGR888);
    zeichnung.fill(Qt::white);
    for (int x = 2; x < 18; ++x) {
        zeichnung.setPixelColor(x, 3, Qt::black);
        zeichnung.setPixelColor(x, 6, Qt::black);
    }
    // The photo: row pairs 4-5, 8-9, 12-13, 16-17, a vertical pair in rows 2-3
    // and one in rows 18-19; cancelled in the horizontal pass before row 9.
    QImage foto(20, 20, QImage::Format_BGR888);
    foto.fill(Qt::white);
    for (int y : {4, 5, 8, 9, 12, 13, 16, 17})
        for (int x = 0; x < 20; ++x) foto.setPixelColor(x, y, Qt::black);
    for (int y : {2, 3, 18, 19}) foto.setPixelColor(y < 10 ? 5 : 3, y, Qt::black);

    struct Abbruch {
        QImage bild;
        int wert;  // the progress value that cancels
        std::vector<Linie> erwartet;
    };
    const Abbruch faelle[] = {
        {zeichnung, 25, {{2, 3, 17, 3}}},
        // The vertical pass still runs its first row.
        {foto, 48, {{2, 4, 19, 4}, {2, 5, 19, 5}, {2, 8, 19, 8}, {2, 9, 19, 9}, {5, 2, 5, 3}}},
    };
    for (const Abbruch& f : faelle) {
        modell_init();
        eins(f.bild);
        bool abgebrochen = false;
        beiereignis = [&] {
            if (!abgebrochen && titel.back() == "Bild vektorisieren" && werte.back() == f.wert) {
                abbruchflag = 1;
                abgebrochen = true;
            }
        };
        bitmapvektorisieren();
        EXPECT_TRUE(abgebrochen);
        EXPECT_EQ(linien(), f.erwartet);
    }
}

TEST_F(Vektorisieren, CancelledAnalysisMakesNothingButStillDeselects) {
    eins(viertel(false));
    int neugezeichnet = 0;
    shellhooks.neuzeichnen = [&] { ++neugezeichnet; };
    beiereignis = [] { abbruchflag = 1; };
    bitmapvektorisieren();
    shellhooks = {};
    EXPECT_EQ(titel, std::vector<QString>{"Bild analysieren"});
    EXPECT_TRUE(linien().empty());
    EXPECT_EQ(markierunglesen(1), 0);
    EXPECT_GE(neugezeichnet, 1);
    EXPECT_EQ(vorganglaeuft, 0);
}

TEST_F(Vektorisieren, EndsByDeselectingOnlyAndOneUndoTakesTheLinesBack) {
    undoschrittbeginnen();
    linieanfuegen(0, 0, 0, 5, 5);
    linieanfuegen(0, 0, 5, 5, 0);
    undoneuesobjekt(objektanzahl - 1);
    undoneuesobjekt(objektanzahl);
    const std::int32_t linie = 1;
    const std::int32_t s = eins(viertel(false));
    markierungsetzen(linie, 1);  // a line selected with the bitmap, one between
    bitmapvektorisieren();
    EXPECT_EQ(linien().size(), 7u);
    for (std::int32_t i = 1; i <= objektanzahl; ++i) EXPECT_EQ(markierunglesen(i), 0) << i;
    EXPECT_TRUE(objektlebt(linie));
    ASSERT_EQ(lebendesbitmap(), s);

    undoausfuehren();
    EXPECT_EQ(linien().size(), 2u);  // the lines drawn before
    ASSERT_NE(lebendesbitmap(), 0);
    EXPECT_EQ(bildvon(lebendesbitmap()), viertel(false));
}

TEST_F(Vektorisieren, LackOfMemoryIsToldAndLeavesTheListEmpty) {
    platform::MessageQueue fragen;
    eins(viertel(false));
    bitmaphooks.fortschrittzeigen = [](const QString& t) {
        if (t == "Bild vektorisieren") {
            rastervektoranfuegen(1, 1, 2, 2, 0, 3, 0);  // something found already
            throw std::bad_alloc();
        }
    };
    fragen.answer(platform::MsgResult::Ok);
    bitmapvektorisieren();
    ASSERT_EQ(fragen.asked().size(), 1u);
    EXPECT_EQ(fragen.asked()[0].text, systemtext(64003));
    EXPECT_EQ(vektoranzahl, 0);
    EXPECT_EQ(vorganglaeuft, 0);
    EXPECT_TRUE(linien().empty());
}

TEST_F(Vektorisieren, NothingWhileAnotherCommandRunsOrWithoutABitmap) {
    eins(viertel(false));
    vorganglaeuft = 1;
    bitmapvektorisieren();
    vorganglaeuft = 0;
    EXPECT_TRUE(titel.empty());
    bildobjekt = 0;
    bitmapvektorisieren();
    EXPECT_TRUE(titel.empty());
}

}  // namespace
