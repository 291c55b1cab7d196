// The preview of block 1 against the renderer's picture over every object:
// a few drawings of lines, texts, hatches and of everything mixed, with the
// cases where the preview's own road leaves the renderer's (lines it puts
// down itself, objects later lines cover, hidden layers and groups, the
// selection, edges of the picture).
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <vector>

#include "files/zeichnungsformat.h"
#include "files/zeichnungspeichern.h"
#include "files/zeichnungsvorschau.h"
#include "model/attribute.h"
#include "model/gruppen.h"
#include "model/modellfixture.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "render/flaechen.h"
#include "render/schraffurfixture.h"
#include "render/zeichentest.h"

namespace {

class Zeichnungsvorschau : public ::testing::Test {
protected:
    void SetUp() override {
        modellzuruecksetzen();
        attribute_init();
        gruppen_init();
        textbildobjekte_init();
        zeichnungsformat_init();
        zeichentest_init();
        blattbreite = 420;
        blatthoehe = 297;
        weltbreite = welthoehe = 10000;
        blattlageberechnen();
        zeichnungsmassstab = 100;
        zoomfaktor = 1;
        ursprungx = ursprungy = 0;
        linienzeigen = flaechenzeigen = beschriftungenzeigen = hilfslinienzeigen = 1;
        schraffurenzeigen = symbolezeigen = 1;
        for (int p = 1; p <= maxstifte; ++p) stiftbreiten[p] = p * 2500;
        TMBSchraffur m;
        m.zuruecksetzen("Quer");
        m.richtung[1].linie[1] = {1, 4.0, 0, 0};
        ASSERT_TRUE(m.speichern());
        undoschrittbeginnen();
    }
    void TearDown() override { flaechen_init(); }

    static std::int32_t objekt(TObjektart art) {
        const std::int32_t slot = objektanhaengen(art);
        undoneuesobjekt(slot);
        return slot;
    }
    // Sheet coordinates from its top left corner, in millimetres.
    static double x(double v) { return blattlinks + v; }
    static double y(double v) { return blattoben + v; }

    static TLiniendaten& linie(double x1, double y1, double x2, double y2, std::int32_t farbe = 0,
                               TLinientyp typ = 1, std::uint8_t stift = 1,
                               TObjektart art = oaLinie) {
        TLiniendaten& d = *liniensatz(objekt(art));
        d = {x(x1), y(y1), 0, x(x2), y(y2), 0, farbe, typ, stift, 1, 1};
        return d;
    }
    static tbogendaten& bogen(double mx, double my, double r, TLinientyp typ = 1,
                              std::int32_t farbe = 0x00AA00) {
        tbogendaten& d = *bogensatz(objekt(oaBogen));
        d.mittex = x(mx), d.mittey = y(my), d.radiusx = d.radiusy = r;
        d.anfangswinkel = 0, d.endwinkel = 360;
        d.linientyp = typ, d.stift = 1, d.farbe = farbe, d.planteil = 1, d.folie = 1;
        return d;
    }
    static Tpolygondaten& polygon(std::vector<std::pair<double, double>> p, TLinientyp typ,
                                  std::int32_t farbe = 0xCC0000) {
        Tpolygondaten& d = *polygonsatz(objekt(oaPolygon));
        d.x.assign(p.size() + 1, 0.0);
        d.y.assign(p.size() + 1, 0.0);
        for (std::size_t i = 0; i < p.size(); ++i) d.x[i] = x(p[i].first), d.y[i] = y(p[i].second);
        d.anzahl = static_cast<std::uint16_t>(p.size());
        d.linientyp = typ, d.stift = 1, d.farbe = farbe, d.planteil = 1, d.folie = 1;
        return d;
    }
    // Dense lines over a band of the sheet, every 0.5 mm: at 2.5 mm a pixel,
    // they cover every pixel of it.
    static void dichtelinien(double y0, double y1, std::int32_t farbe) {
        for (double v = y0; v <= y1; v += 0.5) linie(0, v, 420, v, farbe);
    }

    static int unterschied(const QImage& a, const QImage& b) {
        int n = 0;
        for (int j = 0; j < a.height(); ++j)
            for (int i = 0; i < a.width(); ++i) n += a.pixel(i, j) != b.pixel(i, j);
        return n;
    }
    static int gefaerbt(const QImage& a) {
        int n = 0;
        for (int j = 0; j < a.height(); ++j)
            for (int i = 0; i < a.width(); ++i) n += a.pixel(i, j) != qRgb(255, 255, 255);
        return n;
    }

    Schraffurordner ordner_;
};

struct Fall {
    const char* name;
    std::function<void()> zeichnen;
};

TEST_F(Zeichnungsvorschau, LooksAsTheRenderersPicture) {
    using T = Zeichnungsvorschau;
    const std::vector<Fall> faelle = {
        {"lines",
         [] {
             // Thin lines of many slopes and colours, one without length, ends
             // beyond the picture, a wide pen, dashes, help lines (one of
             // infinite length), a hatch line and a wall line.
             for (int i = 0; i < 60; ++i)
                 T::linie(10 + 6 * i, 20, 40 + 3 * i, 20 + 4 * (i % 9), 0x10203 * i);
             T::linie(100, 100, 100, 100, 0xFF0000);
             T::linie(-50, 150, 200, 160, 0x0000FF);
             T::linie(300, 200, 700, 400, 0x00FF00);
             T::linie(20, 250, 400, 180, 0x333333, 1, 24);
             T::linie(20, 270, 400, 200, 0x884400, 2);
             T::linie(50, 50, 300, 280, 0x008888, 55);
             T::linie(60, 60, 61, 61, 0x880088, 65);
             T::linie(10, 290, 410, 290, 0x444444, 1, 1, oaSchraffurlinie);
             T::linie(10, 295, 410, 280, 0x555555, 1, 1, oaWandlinie);
         }},
        {"hidden and selected",
         [] {
             // A hidden layer's lines are left out unless selected; a symbol
             // group while symbols are hidden is left out with its members.
             planteilanzeigemodus = 2;
             planteilsichtbar[1] = 1;
             for (int i = 0; i < 10; ++i) T::linie(20 + 20 * i, 30, 40 + 20 * i, 90).planteil = 2;
             markierungsetzen(objektanzahl, 1);
             auswahlvorhanden = 1;
             const std::int32_t g = T::objekt(oaGruppenanfang);
             *gruppensatz(g) = {
                 T::x(0), T::y(100), T::x(420), T::y(200), 1, 1, QStringLiteral("Symbol:Stuhl")};
             T::linie(30, 120, 300, 180, 0x0000FF);
             T::objekt(oaGruppenende);
             symbolezeigen = 0;
             T::linie(30, 220, 300, 240, 0x00FF00);
         }},
        {"texts",
         [] {
             textanfuegen(QStringLiteral("Küche"), QStringLiteral("Arial"), T::x(50), T::y(50), 8,
                          0, 0, 0, 0, 0, 0, 0, 0, 0);
             undoneuesobjekt(objektanzahl);
             fliestextzeilen[1] = QStringLiteral("Grundriss Erdgeschoss");
             fliestextzeilen[2] = QStringLiteral("Maßstab 1:100");
             fliestextanfuegen(QStringLiteral("Arial"), 2, T::x(40), T::y(120), 300, 40, 0, 0, 0, 0,
                               0, 0, 0, 100);
             undoneuesobjekt(objektanzahl);
             T::linie(0, 150, 420, 150, 0x0000FF);
         }},
        {"hatches",
         [] {
             T::polygon({{20, 20}, {200, 30}, {180, 200}, {30, 180}}, -5).schraffurname =
                 QStringLiteral("Quer");
             T::polygon({{220, 40}, {400, 40}, {400, 260}, {220, 260}}, -1, 0x00CCCC);
             T::dichtelinien(100, 140, 0x000000);
             T::polygon({{100, 220}, {300, 220}, {200, 290}}, -5).schraffurname =
                 QStringLiteral("Quer");
         }},
        {"mixed",
         [] {
             // Arcs and areas under a band of lines that covers them wholly,
             // some that stick out of it, and some drawn over it.
             for (int i = 0; i < 30; ++i) T::bogen(20 + 13 * i, 70, 3 + i % 4);
             T::polygon({{40, 60}, {380, 62}, {200, 78}}, 1);
             T::polygon({{50, 60}, {120, 60}, {120, 80}, {50, 80}}, -1, 0x0000CC);
             T::bogen(200, 70, 40);
             T::dichtelinien(50, 90, 0x202020);
             for (int i = 0; i < 10; ++i) T::bogen(30 + 35 * i, 75, 5, 1, 0xCC00CC);
             T::polygon({{10, 200}, {400, 210}, {300, 280}}, -1, 0x00CC00);
             for (int i = 0; i < 40; ++i) T::linie(5 * i, 190, 5 * i + 30, 290, 0x000080);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        f.zeichnen();
        const QImage neu = zeichnungsvorschau(), alt = zeichnungsvorschauvoll();
        ASSERT_FALSE(neu.isNull());
        ASSERT_EQ(neu.size(), alt.size());
        EXPECT_GT(gefaerbt(alt), 100) << "the drawing shows too little to compare";
        EXPECT_EQ(unterschied(neu, alt), 0);
        TearDown();
    }
}

// Only selected objects (the clipboard's and the symbol's pictures): the
// renderer's own test decides, for the lines too.
TEST_F(Zeichnungsvorschau, OnlySelectedObjectsWhenAsked) {
    linie(10, 10, 400, 280, 0x0000FF);
    linie(10, 280, 400, 10, 0xFF0000);
    markierungsetzen(objektanzahl, 1);
    auswahlvorhanden = 1;
    nurauswahlzeichnen = 1;
    const QImage neu = zeichnungsvorschau(), alt = zeichnungsvorschauvoll();
    EXPECT_EQ(unterschied(neu, alt), 0);
    EXPECT_NE(neu.pixel(4, 4), neu.pixel(4, 112));
    nurauswahlzeichnen = 0;
}

}  // namespace
