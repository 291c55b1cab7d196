// The golden scene: a drawing with one cell per object kind the renderer
// draws, for the byte-for-byte comparison with the committed picture. Each
// part fills its own 100 x 100 cell (stored units are pixels at zoom 1);
// a new kind is one more row in goldszenenteile().
#pragma once

#include <QBuffer>
#include <QImage>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vermassung.h"
#include "model/vektorenverwaltung.h"
#include "platform/emfbau.h"
#include "platform/wmfbau.h"

namespace goldszene {

// Cell size and column count fix the place of every part, so changing either moves the whole
// picture away from the committed one.
inline constexpr int zelle = 100, spalten = 6;

// Top-left corner of a cell in stored units.
struct Zelle {
    double x, y;
};

// Objects are appended and then registered with the undo step, which needs the slot number.
// Callers fetch the record through this slot and fill it in.
inline std::int32_t neu(TObjektart art) {
    const std::int32_t slot = objektanhaengen(art);
    undoneuesobjekt(slot);
    return slot;
}

// A template, because the records share these two field names. Builders call it so that an object
// lands on the plan part and layer current at that moment.
template <class D>
void lage(D& d) {
    d.planteil = aktplanteil;
    d.folie = aktfolie;
}

inline Tpolygondaten& polygon(TObjektart art, const std::vector<std::pair<double, double>>& p,
                              Zelle z) {
    Tpolygondaten& d = *polygonsatz(neu(art));
    for (auto [x, y] : p) {
        d.x.push_back(z.x + x);
        d.y.push_back(z.y + y);
    }
    // The last point is repeated as a spare cell that anzahl doesn't count: five points give six
    // cells and an anzahl of 5. The list must not be empty, and an outline is closed only if the
    // caller repeats its first point.
    d.x.push_back(d.x.back());
    d.y.push_back(d.y.back());
    d.anzahl = static_cast<std::uint16_t>(p.size());
    lage(d);
    return d;
}

// The point list carries outline and inner or focus points in one run, and their meaning depends
// on art. The record is returned so that a caller can set more fields, such as the transparency.
inline Tpolygondaten& verlauf(std::uint8_t art, const std::vector<std::pair<double, double>>& p,
                              Zelle z, std::int32_t f1, std::int32_t f2, std::uint16_t zweit = 0) {
    Tpolygondaten& d = polygon(oaVerlauf, p, z);
    d.farbe = f1;
    d.zweitfarbe = f2;
    d.verlaufart = art;
    d.zweitanzahl = zweit;
    return d;
}

// Outline of n points on an ellipse and its centre as the focus.
inline std::vector<std::pair<double, double>> kreis(double mx, double my, double r, int n,
                                                    bool fokus = true) {
    std::vector<std::pair<double, double>> p;
    // The angle stops one step before the full turn, so the first point isn't repeated: with n = 6
    // the last one is at 300 degrees. As y grows downwards, the points run clockwise on the
    // picture. The focus makes it n + 1 points.
    for (int i = 0; i < n; ++i) {
        const double w = 2 * M_PI * i / n;
        p.emplace_back(mx + r * std::cos(w), my + r * std::sin(w));
    }
    if (fokus) p.emplace_back(mx, my);
    return p;
}

inline QImage testbild() {
    QImage b(16, 12, QImage::Format_BGR888);
    // Red grows with x and green with y, so a mirrored, turned or shifted drawing shows in the
    // result. The largest values are 240 and 220, within the range of a colour part.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) b.setPixelColor(x, y, QColor(x * 16, y * 20, 255 - x * 10));
    for (int x = 4; x < 12; ++x) b.setPixelColor(x, 6, QColor(137, 129, 253));
    b.setPixelColor(0, 11, QColor(0, 0, 0));
    return b;
}

inline void bitmap(TObjektart art, const QImage& b, std::uint8_t transparent, Zelle z, double x1,
                   double y1, double x2, double y2, double x3, double y3) {
    TBitmapdaten& d = *bitmapsatz(neu(art));
    // The buffer writes straight into the record's byte array. PNG is lossless, so the renderer
    // gets back exactly the colours set in the test picture.
    QBuffer puffer(&d.bild);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, "PNG");
    d.transparent = transparent;
    // The points are the top-left, top-right and bottom-left corners; the fourth follows from
    // them. Unequal sides or a slant therefore stretch and turn the picture without any angle
    // being stored.
    d.x1 = z.x + x1, d.y1 = z.y + y1, d.x2 = z.x + x2, d.y2 = z.y + y2;
    d.x3 = z.x + x3, d.y3 = z.y + y3;
    lage(d);
}

// Pen and brush are set ahead of the shape they are meant for, so the order of the calls is part
// of the picture. Line, filled polygon, text and a small bitmap give one record kind each to play
// back.
inline QByteArray testmetafile() {
    Emfbau e(80, 60);
    e.stift(0x0000C0, 2);
    e.linie({{4, 4}, {76, 4}, {76, 56}});
    e.pinsel(0x00A000);
    e.stift(0, 1);
    e.polygon({{8, 12}, {40, 12}, {24, 40}});
    e.text(44, 14, QStringLiteral("Ab"), 18, 0x800080);
    QImage dib(2, 2, QImage::Format_BGR888);
    dib.fill(QColor(250, 200, 0));
    dib.setPixelColor(1, 1, QColor(0, 0, 0));
    e.dib(dib, 50, 40, 20, 14);
    return e.bytes();
}

inline QByteArray testwmf() {
    // The same 80 x 60 extent as the other metafile, so both fill the frame from (10, 20) to (90,
    // 80) at a scale of 1.
    Wmfbau w(80, 60);
    w.stift(0xC00000, 2);
    w.linie({{4, 56}, {76, 56}, {76, 4}});
    w.pinsel(0x00C0C0);
    w.stift(0, 1);
    w.ellipse(8, 8, 40, 40);
    w.rechteck(44, 30, 70, 50);
    w.text(44, 8, "Wmf", 14, 0x008000);
    return w.bytes();
}

inline void metafile(Zelle z, double x1, double y1, double x2, double y2, double x3, double y3,
                     bool wmf = false) {
    TMetafiledaten& d = *metafilesatz(neu(oaMetafile));
    d.metafile = wmf ? testwmf() : testmetafile();
    d.x1 = z.x + x1, d.y1 = z.y + y1, d.x2 = z.x + x2, d.y2 = z.y + y2;
    d.x3 = z.x + x3, d.y3 = z.y + y3;
    lage(d);
}

// A flowing text of the lines at (x, y) in the cell, each letter plain.
inline Tfliestextdaten& fliestext(Zelle z, double x, double y, std::vector<QString> zeilen,
                                  double groesse, double winkel, std::int32_t f1,
                                  std::int32_t f2, std::uint8_t stil1 = 0) {
    Tfliestextdaten& d = *fliestextsatz(neu(oaFliestext));
    d.x = z.x + x, d.y = z.y + y;
    // Lines and formats are stored from index 1, and cell 0 stays unused.
    int j = 1;
    for (const QString& t : zeilen) {
        d.zeilen[j] = t;
        // One format character per letter: the string must be as long as its line, so "HHH" gets
        // "000".
        d.formate[j] = QString(t.size(), u'0');
        ++j;
    }
    d.anzahl = static_cast<std::uint8_t>(zeilen.size());
    d.breite = 90;
    d.fontname = QStringLiteral("Arial");
    d.groesse = static_cast<float>(groesse);
    d.winkel = static_cast<float>(winkel);
    d.farbe1 = f1, d.farbe2 = f2;
    d.stil1 = stil1;
    lage(d);
    return d;
}

// A dimension of the kind through four points of the cell, in a plain style.
inline tmessdaten& mass(std::uint8_t art, Zelle z, std::pair<double, double> p1,
                        std::pair<double, double> p2, std::pair<double, double> p3,
                        std::pair<double, double> p4) {
    // All dimensions share this style, so rows of the table differ in kind and points only. The
    // fifth point isn't set here; a kind that needs it has to fill it in afterwards.
    tmessdaten& m = *vermassungssatz(neu(oaBemassung));
    m.fontname = QStringLiteral("Arial");
    m.texthoehe = 10;
    m.toleranztexthoehe = 8;
    m.nachkommastellen = 2;
    m.begrenzungsgroesse = 6;
    m.begrenzunggefuellt = 1;
    m.masslinienueberstand = 3;
    m.masshilfslinienueberstand = 3;
    m.masshilfslinienlaenge = 10;
    m.masslinienstift = m.masshilfslinienstift = m.begrenzungsstift = 1;
    m.art = art;
    m.farbe = 0x600000;
    m.x1 = z.x + p1.first, m.y1 = z.y + p1.second;
    m.x2 = z.x + p2.first, m.y2 = z.y + p2.second;
    m.x3 = z.x + p3.first, m.y3 = z.y + p3.second;
    m.x4 = z.x + p4.first, m.y4 = z.y + p4.second;
    lage(m);
    return m;
}

// An angle: its vertex is the text point, legs 1 and 2 give the directions
// from point 1, point 4 holds the leg length.
inline tmessdaten& winkelmass(Zelle z, double x, double y, double a1, double a2, double schenkel) {
    // The sine is negated because y grows downwards, so angles count anticlockwise: 60 degrees
    // gives (5, -8.66). Only the direction from point 1 matters, and the 10 is an arbitrary
    // length.
    const auto strahl = [](double w) {
        return std::pair{10 * std::cos(w * M_PI / 180), -10 * std::sin(w * M_PI / 180)};
    };
    tmessdaten& m = mass(10, z, {0, 0}, strahl(a1), strahl(a2), {0, 0});
    m.nachkommastellen = 0;
    // Here x4 is a length and not a place, so the cell offset that mass() added has to be
    // overwritten. Left in, the legs would grow with the column of the cell.
    m.x4 = schenkel, m.y4 = 0;
    m.x5 = z.x + x, m.y5 = z.y + y;
    return m;
}

using Teil = std::pair<const char*, std::function<void(Zelle)>>;

// The position in this table decides the cell, so a new row belongs at the end; one put in between
// would move all later parts. The names are not drawn.
inline std::vector<Teil> goldszenenteile() {
    return {
        {"Linien",
         [](Zelle z) {
             // Five lines with types 1 to 5, pens 1, 5, 9, 13 and 17 and greys from 0 to 0x808080.
             // The last one ends at y = 92, still inside the cell.
             for (int i = 0; i < 5; ++i) {
                 TLiniendaten& d = *liniensatz(neu(oaLinie));
                 d.x1 = z.x + 10, d.y1 = z.y + 10 + 18 * i;
                 d.x2 = z.x + 90, d.y2 = z.y + 20 + 18 * i;
                 d.linientyp = static_cast<TLinientyp>(1 + i);
                 d.stift = static_cast<std::uint8_t>(1 + 4 * i);
                 d.farbe = 0x202020 * i;
                 lage(d);
             }
         }},
        {"Boegen",
         [](Zelle z) {
             tbogendaten& b = *bogensatz(neu(oaBogen));
             b.mittex = z.x + 50, b.mittey = z.y + 50, b.radiusx = 40, b.radiusy = 25;
             b.anfangswinkel = 20, b.endwinkel = 300, b.drehung = 30;
             b.linientyp = 1, b.stift = 5, b.farbe = 0xC00000;
             lage(b);
             // Drawn after the arc and in its middle: a full circle with line type -1, which
             // stands for a filled shape without a line of its own, as in the areas below.
             tbogendaten& k = *bogensatz(neu(oaBogen));
             k.mittex = z.x + 50, k.mittey = z.y + 50, k.radiusx = k.radiusy = 15;
             k.endwinkel = 360, k.linientyp = -1, k.farbe = 0x00C0C0;
             lage(k);
         }},
        {"Flaechen",
         [](Zelle z) {
             Tpolygondaten& d =
                 polygon(oaPolygon, {{10, 10}, {90, 20}, {60, 90}, {15, 70}, {10, 10}}, z);
             d.linientyp = -1, d.farbe = 0x4080FF, d.rand = 1, d.randfarbe = 0;
             // Overlaps the polygon before it, so the transparency of 128 has something to blend
             // with. Swapping the two would change the picture.
             Tpolygondaten& t =
                 polygon(oaPolygon, {{40, 40}, {95, 40}, {95, 95}, {40, 95}, {40, 40}}, z);
             t.linientyp = -1, t.farbe = 0x0000FF, t.transparenz = 128;
         }},
        {"Kurven",
         [](Zelle z) {
             Tbezierdaten& b = *beziersatz(neu(oaBezier));
             b.x1 = z.x + 10, b.y1 = z.y + 90, b.x2 = z.x + 30, b.y2 = z.y + 10;
             b.x3 = z.x + 70, b.y3 = z.y + 10, b.x4 = z.x + 90, b.y4 = z.y + 90;
             b.linientyp = 1, b.stift = 3, b.farbe = 0x008000;
             lage(b);
             // An open run of five points: unlike the areas above, the first point isn't repeated
             // at the end.
             Tpolygondaten& s =
                 polygon(oaSpline, {{10, 50}, {30, 80}, {50, 40}, {70, 90}, {90, 50}}, z);
             s.linientyp = 1, s.farbe = 0x800000;
         }},
        {"Verlauf linear",
         [](Zelle z) {
             verlauf(1, {{5, 5}, {95, 5}, {95, 95}}, z, 0x0000FF, 0xFF0000);
         }},
        {"Verlauf rechteckig",
         [](Zelle z) {
             // Four outer corners, then four inner ones, both starting at the top left and running
             // the same way round.
             verlauf(2,
                     {{5, 5}, {95, 5}, {95, 95}, {5, 95}, {40, 40}, {60, 40}, {60, 60}, {40, 60}},
                     z, 0x00FFFF, 0x400000);
         }},
        {"Verlauf Polygon",
         [](Zelle z) {
             verlauf(3, {{5, 5}, {95, 20}, {70, 95}, {10, 80}, {30, 40}}, z, 0xFFFFFF, 0x008000);
         }},
        {"Verlauf Kurve HLS",
         [](Zelle z) { verlauf(54, kreis(50, 50, 40, 6), z, 0xFF0000, 0x0000FF); }},
        {"Verlauf Kreis gegen den Uhrzeigersinn",
         [](Zelle z) { verlauf(155, kreis(50, 50, 45, 36), z, 0xFF0000, 0x0000FF); }},
        {"Verlauf radial",
         [](Zelle z) {
             // Two rings with 36 points each, the small one off centre. Both leave out the focus,
             // as a centre point would land between the rings and upset the equal halves.
             auto p = kreis(50, 50, 45, 36, false);
             for (auto q : kreis(60, 40, 8, 36, false)) p.push_back(q);
             verlauf(6, p, z, 0x202020, 0xF0F0F0);
         }},
        {"Verlauf Formwechsel",
         [](Zelle z) {
             // The only gradient that passes a second count: 4 of the 8 points belong to the
             // second shape. Whoever adds or removes points there has to adjust it.
             verlauf(7, {{5, 5}, {95, 5}, {95, 95}, {5, 95}, {50, 30}, {70, 70}, {30, 70}, {0, 0}},
                     z, 0x0000C0, 0xC0C000, 4);
         }},
        {"Verlauf transparent",
         [](Zelle z) {
             // The black bar must come first. It shines through the gradient drawn over it and
             // sticks out above and below, so covered and free parts can be compared.
             Tpolygondaten& l =
                 polygon(oaPolygon, {{30, 0}, {70, 0}, {70, 100}, {30, 100}, {30, 0}}, z);
             l.linientyp = -1, l.farbe = 0;
             verlauf(1, {{5, 20}, {95, 20}, {95, 80}}, z, 0x00FF00, 0xFF00FF).transparenz = 140;
         }},
        {"Bitmap", [](Zelle z) { bitmap(oaBitmap, testbild(), 0, z, 10, 10, 90, 10, 10, 70); }},
        {"Bitmap gedreht",
         [](Zelle z) { bitmap(oaBitmap, testbild(), 0, z, 30, 5, 95, 40, 5, 50); }},
        {"Bitmap transparent gedreht",
         [](Zelle z) { bitmap(oaBitmap, testbild(), 1, z, 50, 5, 95, 50, 5, 50); }},
        {"Bitmapfuellung",
         [](Zelle z) { bitmap(oaFuellung, testbild(), 1, z, 5, 30, 95, 30, 5, 90); }},
        {"Metafile", [](Zelle z) { metafile(z, 10, 20, 90, 20, 10, 80); }},
        {"Metafile gedreht", [](Zelle z) { metafile(z, 20, 5, 95, 45, 0, 40); }},
        {"Metafile WMF", [](Zelle z) { metafile(z, 10, 20, 90, 20, 10, 80, true); }},
        {"Fliesstext",
         [](Zelle z) {
             fliestext(z, 5, 5, {"Fliesstext", "zwei Zeilen"}, 12, 0, 0x000000, 0x000000);
             fliestext(z, 15, 80, {"gedreht"}, 12, 45, 0xC00000, 0xC00000);
         }},
        {"Fliesstext Verlaufsbuchstaben",
         [](Zelle z) { fliestext(z, 5, 20, {"HHH"}, 30, 0, 0x0000FF, 0xFF0000, 1); }},
        {"Bemassung linear",
         [](Zelle z) {
             mass(2, z, {10, 70}, {90, 70}, {10, 40}, {90, 40});
             mass(6, z, {40, 85}, {70, 85}, {40, 85}, {70, 85});
         }},
        {"Bemassung Winkel",
         [](Zelle z) {
             // From the vertex (15, 85) the leg at 0 degrees reaches (85, 85) and the one at 60
             // degrees about (50, 24), so both stay inside the cell.
             winkelmass(z, 15, 85, 0, 60, 70);
         }},
        {"Hoehenkote", [](Zelle z) { mass(12, z, {60, 70}, {60, 50}, {10, 70}, {25, 80}); }},
    };
}

// Builds the scene: cells in rows of spalten, in the order of the table.
inline QSize goldszeneaufbauen() {
    const auto teile = goldszenenteile();
    for (std::size_t i = 0; i < teile.size(); ++i)
        teile[i].second(Zelle{double(i % spalten) * zelle, double(i / spalten) * zelle});
    // Rounds up, so a row that isn't full still counts: 24 parts give 4 rows and a picture of 600
    // x 400, and a 25th would add a fifth row.
    const int zeilen = static_cast<int>((teile.size() + spalten - 1) / spalten);
    return {spalten * zelle, zeilen * zelle};
}

}  // namespace goldszene
