#include "raster/vektorscanner.h"

#include <QImage>
#include <cmath>
#include <cstdlib>

#include "model/global.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "raster/bitmapfunktionen.h"

void vektorlisteleeren() {
    std::vector<TRastervektor>().swap(vektorliste);
    vektoranzahl = 0;
}

void rastervektoranfuegen(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::int16_t breite, TRastervektorart art, std::int32_t farbe) {
    if (vektorliste.empty()) vektorliste.emplace_back();
    vektorliste.push_back({x1, y1, x2, y2, art, breite, farbe, 0});
    vektoranzahl = static_cast<std::int32_t>(vektorliste.size()) - 1;
}

namespace {

// One phase: the kind it merges, the key taken from i's end (or start, phase
// 2) moved by (kx, ky), the point of j compared with it (its start, or its end
// in phase 2) allowed to lie at a or a + dx and b or b + dy, and the point of
// i that j takes over.
struct Phase {
    TRastervektorart art;
    bool schluesselvomende;
    int kx, ky;
    int dx, dy;
    bool jende;
    int versatz;  // progress offset
};

constexpr Phase phasen[8] = {
    {1, true, 0, 1, 1, 0, false, 0},   {1, false, 0, 1, -1, 0, true, 12},
    {2, true, 1, 0, 0, 1, false, 25},  {2, true, -1, 0, 0, 1, false, 37},
    {3, true, 0, 0, 1, 1, false, 50},  {3, true, 0, 0, 1, -1, false, 62},
    {4, true, 0, 0, -1, 1, false, 75}, {3, true, 0, 0, -1, -1, false, 87},
};

bool passt(int wert, int a, int d) {
    return wert == a || (d != 0 && wert == a + d);
}

}  // namespace

void vektorenzusammenfassen(int phase) {
    if (phase < 1 || phase > 8) return;
    const Phase& p = phasen[phase - 1];
    if (phase == 1) abbruchflag = 0;
    const std::int32_t n = vektoranzahl;
    int letzter = -1, zaehler = 0;
    for (std::int32_t i = 1; i < n; ++i) {
        const int wert = static_cast<int>(std::nearbyint(100.0 * i / n / 8.0)) + p.versatz;
        if (wert != letzter) {
            letzter = wert;
            hookrufen(bitmaphooks.fortschrittsetzen, wert);
            hookrufen(bitmaphooks.ereignisseverarbeiten);
        }
        TRastervektor& vi = vektorliste[i];
        if (vi.geloescht == 0 && vi.art == p.art) {
            const int a = (p.schluesselvomende ? vi.x2 : vi.x1) + p.kx;
            const int b = (p.schluesselvomende ? vi.y2 : vi.y1) + p.ky;
            const int bi = static_cast<std::uint16_t>(vi.breite);
            bool gefunden = false;
            for (std::int32_t j = i + 1; j <= n; ++j) {
                TRastervektor& vj = vektorliste[j];
                if (vj.geloescht != 0 || vj.art != p.art || vj.farbe != vi.farbe) continue;
                if (std::abs(static_cast<std::uint16_t>(vj.breite) - bi) >= 3) continue;
                const int jx = p.jende ? vj.x2 : vj.x1, jy = p.jende ? vj.y2 : vj.y1;
                if (!passt(jx, a, p.dx) || !passt(jy, b, p.dy)) continue;
                if (p.jende) {
                    vj.x2 = vi.x2;
                    vj.y2 = vi.y2;
                } else {
                    vj.x1 = vi.x1;
                    vj.y1 = vi.y1;
                }
                vi.geloescht = 1;
                ++zusammengefasst;
                gefunden = true;
            }
            if (gefunden && zaehler > 25) {
                hookrufen(bitmaphooks.vektoranzahlzeigen, vektoranzahl - zusammengefasst);
                hookrufen(bitmaphooks.ereignisseverarbeiten);
                zaehler = 0;
            } else {
                ++zaehler;
            }
        }
        if (abbruchflag != 0) return;
    }
}

void vektorenuebertragen() {
    hookrufen(bitmaphooks.fortschrittzeigen, QStringLiteral("Vektoren optimieren"));
    hookrufen(bitmaphooks.vektoranzahlzeigen, vektoranzahl);
    hookrufen(shellhooks.wartecursor, true);
    zusammengefasst = 0;
    hookrufen(bitmaphooks.fortschrittsetzen, 0);
    hookrufen(bitmaphooks.zeitgeberanhalten, true);
    vektorenzusammenfassen(1);
    for (int phase = 2; phase <= 8 && abbruchflag == 0; ++phase) vektorenzusammenfassen(phase);
    hookrufen(bitmaphooks.zeitgeberanhalten, false);

    if (bitmapsatz(bildobjekt) == nullptr) {  // nowhere to lay the lines
        hookrufen(shellhooks.wartecursor, false);
        if (abbruchflag == 0) hookrufen(bitmaphooks.fortschrittschliessen);
        vektorlisteleeren();
        return;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    std::uint8_t transparenz = 0;
    QImage bild;
    bitmaplesen(bildobjekt, x1, y1, x2, y2, x3, y3, transparenz, bild);
    const double w = bild.width() > 0 ? bild.width() : 1, h = bild.height() > 0 ? bild.height() : 1;
    const double ux = (x2 - x1) / w, uy = (y2 - y1) / w;  // one pixel to the right
    const double vx = (x3 - x1) / h, vy = (y3 - y1) / h;  // one pixel down

    undoschrittbeginnen();
    hookrufen(bitmaphooks.uebertragungzeigen, 0, 0);
    int letzter = -1;
    std::int32_t uebertragen = 0;
    const std::int32_t n = vektoranzahl;
    for (std::int32_t i = 1; i <= n; ++i) {
        const int wert = static_cast<int>(std::nearbyint(100.0 * i / n));
        if (wert != letzter) {
            letzter = wert;
            hookrufen(bitmaphooks.uebertragungzeigen, wert, uebertragen);
            hookrufen(bitmaphooks.ereignisseverarbeiten);
        }
        const TRastervektor& v = vektorliste[i];
        if (v.geloescht != 0) continue;
        ++uebertragen;
        linieanfuegen(v.farbe, 0, 0, 0, 0);
        undoneuesobjekt(objektanzahl);
        linienkoordinatensetzen(objektanzahl, x1 + ux * v.x1 + vx * v.y1,
                                y1 + uy * v.x1 + vy * v.y1, x1 + ux * v.x2 + vx * v.y2,
                                y1 + uy * v.x2 + vy * v.y2);
    }
    hookrufen(shellhooks.wartecursor, false);
    hookrufen(bitmaphooks.uebertragungbeenden);
    if (abbruchflag == 0) hookrufen(bitmaphooks.fortschrittschliessen);
    vektorlisteleeren();
}
