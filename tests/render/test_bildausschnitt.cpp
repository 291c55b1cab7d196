// Redraws that walk only what the spatial index finds in the window give the
// picture of the walk over every slot, byte for byte: whole view, zoomed in,
// scrolled, partial windows, after moves and removals.
#include <QImage>
#include <cstdint>
#include <random>

#include "model/raumindex.h"
#include "platform/canvas.h"
#include "render/bildaufbau.h"
#include "zeichnungsfixture.h"

namespace {

using platform::ImageCanvas;
using platform::TargetKind;

// Builds one mixed drawing of 600 objects and renders it with the index on and off. The walk over
// every slot serves as the reference, so no expected pixels are stored.
class Bildausschnitt : public Zeichnung {
protected:
    void SetUp() override {
        Zeichnung::SetUp();
        stiftbreitenzeigen = 1;
        raumindexrest = 8;  // index even this small drawing
        std::mt19937 z(77);
        // Positions reach from -50 to 450, so zoomed views leave many objects outside for the
        // index to sort out.
        std::uniform_real_distribution<double> ort(-50, 450), weg(-40, 40);
        for (int i = 0; i < 600; ++i) {
            const double x = ort(z), y = ort(z);
            if (i % 5 == 4) {
                boganfuegen(0x2040A0, x, y, 3 + i % 30, 3 + i % 17, float(i % 360),
                            float((i * 7) % 360), float(i % 45));
                tbogendaten& b = *bogensatz(objektanzahl);
                b.stift = std::uint8_t(i % 4);
                b.planteil = aktplanteil;
                b.folie = aktfolie;
                undoneuesobjekt(objektanzahl);
            } else {
                // Solid, dashed, help lines and one across the view.
                const TLinientyp typ = TLinientyp(i % 50 == 0 ? 61 : i % 7 == 0 ? 55 : 1 + i % 4);
                // Multiples of 50 are tested first, so i = 0 becomes type 61 and not 55. None of
                // them is taken by the arc branch, which gives 600 / 50 = 12 endless lines.
                linie(x, y, x + weg(z), y + weg(z), typ, std::uint8_t(i % 5), 0x10 * (i % 16));
            }
        }
    }

    QImage zeichnen(TargetKind ziel, std::int32_t sx, std::int32_t sy, double zoom, int l, int o,
                    int r, int u) {
        QImage bild(200, 150, QImage::Format_RGB32);
        bild.fill(Qt::white);
        ImageCanvas c(bild, ziel);
        objektbereichzeichnen(c, 1, objektanzahl, sx, sy, 200, 150, l, o, r, u, zoom, 1);
        return bild;
    }

    void vergleichen(const char* was) {
        struct Fall {
            std::int32_t sx, sy;
            double zoom;
            int l, o, r, u;
        };
        // The zoom is stored units per pixel: at 2.5 the 200 pixels span 500 units, at 0.4 only
        // 80. The last two cases also use a window smaller than the target.
        for (const Fall& f :
             {Fall{0, 0, 2.5, 0, 0, 200, 150}, Fall{100, 80, 0.4, 0, 0, 200, 150},
              Fall{150, 120, 0.25, 40, 30, 120, 90}, Fall{-30, 10, 1, 10, 10, 60, 140}}) {
            for (TargetKind ziel : {TargetKind::BackBuffer, TargetKind::Preview}) {
                // Both pictures differ only in this switch, which is left on so that the edits
                // between comparisons run with the index active.
                raumindexaktiv = true;
                const QImage mit = zeichnen(ziel, f.sx, f.sy, f.zoom, f.l, f.o, f.r, f.u);
                raumindexaktiv = false;
                const QImage ohne = zeichnen(ziel, f.sx, f.sy, f.zoom, f.l, f.o, f.r, f.u);
                raumindexaktiv = true;
                EXPECT_TRUE(mit == ohne) << was << " zoom " << f.zoom << " window " << f.l;
            }
        }
    }
};

TEST_F(Bildausschnitt, IndexedRedrawEqualsTheFullWalk) {
    vergleichen("as drawn");
    // Moves every eleventh slot, lines and arcs in different directions. An index still holding
    // the old boxes would lose objects or miss new ones.
    for (std::int32_t s = 3; s <= objektanzahl; s += 11) {
        if (const TLiniendaten* d = liniensatz(s))
            linienkoordinatensetzen(s, d->x1 + 60, d->y1 - 45, d->x2 + 60, d->y2 - 45);
        else if (const tbogendaten* b = bogensatz(s))
            bogensetzen(s, b->mittex - 70, b->mittey + 30, b->radiusx, b->radiusy, b->anfangswinkel,
                        b->endwinkel, b->drehung);
    }
    vergleichen("after moves");
    // Going down, each slot still to be removed lies below those already gone.
    for (std::int32_t s = objektanzahl; s >= 1; s -= 9) objektentfernen(s);
    vergleichen("after removals");
}

}  // namespace
