#include "raster/bitmapvektorisieren.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "model/auswahl.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "raster/bitmapfunktionen.h"

Rasterbild::Rasterbild(QImage& bild)
    : bits_(bild.bits()),
      zeile_(bild.bytesPerLine()),
      breite_(bild.width()),
      hoehe_(bild.height()) {
    if (bits_ == nullptr || bild.format() != QImage::Format_BGR888) throw std::bad_alloc();
}

namespace {

constexpr std::int32_t weiss = 0xffffff;

// A progress value computed per row, sent and pumped only when it changes.
template <class F>
class Durchgangsfortschritt {
public:
    explicit Durchgangsfortschritt(F wert) : wert_(wert) {}
    void zeile(int y) {
        const int w = static_cast<int>(std::nearbyint(wert_(y)));
        if (w == letzter_) return;
        letzter_ = w;
        hookrufen(bitmaphooks.fortschrittsetzen, w);
        hookrufen(bitmaphooks.ereignisseverarbeiten);
    }

private:
    F wert_;
    int letzter_ = -1;
};

// The list is left empty whatever ends the command.
struct Listeleeren {
    ~Listeleeren() { vektorlisteleeren(); }
};

// The bitmap alone is marked for its snapshot, so no slot before it moves
// and its number stays valid; the selection ends with the command anyway.
void bitmapsichern(std::int32_t bitmap) {
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (markierunglesen(s) != 0 && s != bitmap) markierungsetzen(s, 0);
    markierungsetzen(bitmap, 1);
    undosichern();
    markierungsetzen(bitmap, 0);
    bildobjekt = bitmap;
}

}  // namespace

// ---- Analysis ----------------------------------------------------------------

std::int64_t bildanalysieren(const QImage& bild) {
    fortschrittbeginnen(QStringLiteral("Bild analysieren"));
    const int w = bild.width(), h = bild.height();
    Zeilenfortschritt fortschritt(h);
    std::int64_t anzahl = 0;
    for (int y = 0; y < h; ++y) {
        fortschritt.zeile(y);
        const uchar* p = bild.constScanLine(y);
        for (int x = 0; x < w; ++x, p += 3) anzahl += (p[0] & p[1] & p[2]) != 255;
        if (abbruchflag != 0) return -1;
    }
    return anzahl;
}

void bitmapvektorisieren() {
    if (vorganglaeuft != 0) return;
    const std::int32_t bitmap = bildobjekt;
    if (bitmap < 1 || bitmap > objektanzahl || !objektlebt(bitmap) || bitmapsatz(bitmap) == nullptr)
        return;  // a metafile has no pixels
    bitmapbefehlausfuehren([bitmap] {
        QImage bild = arbeitsbildlesen(bitmap);
        bitmapsichern(bitmap);
        hookrufen(shellhooks.wartecursor, true);
        const std::int64_t anzahl = bildanalysieren(bild);
        if (anzahl < 0) return;
        // More than a quarter not white is a photo.
        if (4 * anzahl > std::int64_t(bild.width()) * bild.height())
            fotovektorisieren(std::move(bild));
        else
            zeichnungvektorisieren(std::move(bild));
    });
    // Only deselect: removing the selection would delete what else was marked.
    auswahlaufheben();
    hookrufen(shellhooks.neuzeichnen);
}

// ---- Drawing path ------------------------------------------------------------

Pixelpunkt strichverfolgen(const Rasterbild& r, int x0, int y0) {
    const std::int32_t c = r.farbe(x0, y0);
    const int w = r.breite(), h = r.hoehe();
    // Steps until the first pixel that does not continue the run, that one
    // included.
    auto schritte = [&](int dx, int dy, int xmin) {
        int k = 1;
        for (;; ++k) {
            const int x = x0 + dx * k, y = y0 + dy * k;
            if (x >= w || y >= h || x < xmin || r.farbe(x, y) != c) break;
        }
        return k;
    };
    int kbest = schritte(1, 0, 0);
    Pixelpunkt ende{x0 + kbest - 1, y0};
    auto nehmen = [&](int k, Pixelpunkt p) {
        if (k <= kbest) return;
        kbest = k;
        ende = p;
    };
    int k = schritte(0, 1, 0);
    nehmen(k, {x0, y0 + k - 1});
    k = schritte(1, 1, 0);
    nehmen(k, {x0 + k - 1, y0 + k - 1});
    if (x0 >= 2) {
        // Column 1 ends the walk and is not part of the run.
        k = schritte(-1, 1, 2);
        nehmen(k, {x0 - k + 1, y0 + k - 1});
    }
    return ende;
}

TRastervektorart strichentfernen(const Rasterbild& a, int x1, int y1, int x2, int y2) {
    a.weissmalen(x1, y1);
    if (y2 == y1) {
        for (int x = x1 + 1; x <= x2; ++x) a.weissmalen(x, y1);
        return 1;
    }
    if (x2 == x1) {
        for (int y = y1 + 1; y <= y2; ++y) a.weissmalen(x1, y);
        return 2;
    }
    const int dx = x1 < x2 ? 1 : -1;
    for (int i = 1; i <= y2 - y1; ++i) a.weissmalen(x1 + dx * i, y1 + i);
    return dx > 0 ? 3 : 4;
}

void zeichnungvektorisieren(QImage arbeit) {
    const Listeleeren leeren;
    fortschrittbeginnen(QStringLiteral("Bild vektorisieren"));
    vektorlisteleeren();
    QImage referenzbild = arbeit.copy();
    if (referenzbild.isNull()) throw std::bad_alloc();
    const Rasterbild a(arbeit), r(referenzbild);
    const int w = a.breite(), h = a.hoehe();
    Zeilenfortschritt fortschritt(h);
    for (int y = 1; y < h; ++y) {
        fortschritt.zeile(y);
        for (int x = 1; x < w; ++x) {
            if (a.weiss(x, y)) continue;
            const std::int32_t c = a.farbe(x, y);
            const Pixelpunkt e = strichverfolgen(r, x, y);
            const TRastervektorart art = strichentfernen(a, x, y, e.x, e.y);
            const double dx = x - e.x, dy = y - e.y;
            // Through int: a run longer than 32767 pixels wraps instead of overflowing.
            const auto breite =
                static_cast<std::int16_t>(static_cast<int>(std::sqrt(dx * dx + dy * dy)));
            rastervektoranfuegen(x, y, e.x, e.y, breite, art, c);
        }
        if (abbruchflag != 0) break;  // what was found is still merged and laid out
    }
    vektorenuebertragen();
}

// ---- Photo path --------------------------------------------------------------

bool farbenaehnlich(std::int32_t a, std::int32_t b) {
    if (a == keinefarbe || b == keinefarbe) return false;
    for (int s = 0; s < 24; s += 8)
        if (std::abs(((a >> s) & 0xff) - ((b >> s) & 0xff)) >= 24) return false;
    return true;
}

int farbabstand(std::int32_t a, std::int32_t b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8) d += std::abs(((a >> s) & 0xff) - ((b >> s) & 0xff));
    return d;
}

namespace {

// A pixel unlike all four of its neighbours takes the colour of the nearest
// one (u, l, r, d; a later one only when strictly nearer). A neighbour
// outside the picture is unlike every pixel and never taken.
void pixelglaetten(const Rasterbild& a, int x, int y) {
    const std::int32_t p = a.farbe(x, y);
    const std::int32_t nachbarn[4] = {a.farbeoderkeine(x, y - 1), a.farbeoderkeine(x - 1, y),
                                      a.farbeoderkeine(x + 1, y), a.farbeoderkeine(x, y + 1)};
    for (std::int32_t n : nachbarn)
        if (n == p) return;
    int naechster = -1;
    std::int32_t wahl = p;
    for (std::int32_t n : nachbarn) {
        if (n == keinefarbe) continue;
        const int d = farbabstand(p, n);
        if (naechster < 0 || d < naechster) {
            naechster = d;
            wahl = n;
        }
    }
    a.setzen(x, y, wahl);
}

// True when (x, y) lies on a one-pixel line of colour c that crosses a
// horizontal run: vertical, rising or falling.
bool kreuzendelinie(const Rasterbild& a, int x, int y, std::int32_t c) {
    auto ae = [&](int dx, int dy) { return farbenaehnlich(c, a.farbeoderkeine(x + dx, y + dy)); };
    const bool o = ae(0, -1), u = ae(0, 1), ol = ae(-1, -1), orr = ae(1, -1), ul = ae(-1, 1),
               ur = ae(1, 1);
    return (o && u && !ol && !orr && !ul && !ur) || (orr && ul && !ol && !o && !u && !ur) ||
           (ol && ur && !o && !orr && !ul && !u);
}

// One pass over rows and columns 2 .. size - 1, the progress given per row,
// polling the cancel flag after every row.
template <class W, class F>
void durchgang(const Rasterbild& a, W wert, F pixel) {
    Durchgangsfortschritt<W> fortschritt(wert);
    for (int y = 2; y < a.hoehe(); ++y) {
        fortschritt.zeile(y);
        for (int x = 2; x < a.breite(); ++x) pixel(x, y);
        if (abbruchflag != 0) return;
    }
}

struct Farbebehalten {
    std::int32_t farbe = aktfarbe;
    ~Farbebehalten() { aktfarbe = farbe; }
};

}  // namespace

void zeilenlaufvektorisieren(const Rasterbild& a, int x0, int y0, std::int32_t c) {
    int xe = x0;
    while (xe + 1 < a.breite() && farbenaehnlich(c, a.farbe(xe + 1, y0))) ++xe;
    if (xe == x0) return;  // a single pixel is left for the vertical pass
    rastervektoranfuegen(x0, y0, xe, y0, 0, 1, c);
    a.weissmalen(x0, y0);
    for (int x = x0 + 1; x < a.breite() && farbenaehnlich(c, a.farbe(x, y0)); ++x)
        if (!kreuzendelinie(a, x, y0, c)) a.weissmalen(x, y0);
}

void spaltenlaufvektorisieren(const Rasterbild& a, int x0, int y0, std::int32_t c) {
    int ye = y0;
    while (ye + 1 < a.hoehe() && farbenaehnlich(c, a.farbe(x0, ye + 1))) ++ye;
    rastervektoranfuegen(x0, y0, x0, ye, 0, 2, c);
    a.weissmalen(x0, y0);
    for (int y = y0 + 1; y < a.hoehe() && farbenaehnlich(c, a.farbe(x0, y)); ++y)
        a.weissmalen(x0, y);
}

void fotovektorisieren(QImage arbeit) {
    const Farbebehalten farbe;
    const Listeleeren leeren;
    fortschrittbeginnen(QStringLiteral("Bild vektorisieren"));
    vektorlisteleeren();
    const Rasterbild a(arbeit);
    const double h = a.hoehe();
    durchgang(
        a, [h](int y) { return y / h * 33 / 2; }, [&](int x, int y) { pixelglaetten(a, x, y); });
    durchgang(
        a, [h](int y) { return y / h * 33 + 33; },
        [&](int x, int y) {
            if (!a.weiss(x, y)) zeilenlaufvektorisieren(a, x, y, a.farbe(x, y));
        });
    durchgang(
        a, [h](int y) { return y / h * 33 + 66; },
        [&](int x, int y) {
            if (!a.weiss(x, y)) spaltenlaufvektorisieren(a, x, y, a.farbe(x, y));
        });
    vektorenuebertragen();
}
