#include "files/zeichnungsvorschau.h"

#include <QBuffer>
#include <QByteArray>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

#include "files/zeichnungsformat.h"
#include "files/zeichnungspeichern.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "render/bildaufbau.h"
#include "render/linienzeichnen.h"
#include "render/renderzustand.h"
#include "render/zeichentest.h"

namespace {

constexpr int seite = vorschaugroesse;

double vorschauzoom() {
    return std::max(blatthoehe / double(seite), blattbreite / double(seite));
}

// Pen widths and text sizes follow the preview's zoom while it is drawn.
class Zoomwert {
public:
    explicit Zoomwert(double zoom) : alt_(zoomfaktor) { zoomfaktor = zoom; }
    ~Zoomwert() { zoomfaktor = alt_; }
    Zoomwert(const Zoomwert&) = delete;
    Zoomwert& operator=(const Zoomwert&) = delete;

private:
    double alt_;
};

void rendern(platform::Canvas& canvas, std::int32_t erster, std::int32_t letzter, double zoom) {
    objektbereichzeichnen(canvas, erster, letzter, blattlinks, blattoben, seite, seite, 0, 0, seite,
                          seite, zoom, zeichnungsmassstab);
}

QImage weissesbild() {
    QImage bild(seite, seite, QImage::Format_BGR888);
    if (!bild.isNull()) bild.fill(Qt::white);
    return bild;
}

// The pixels of a one-pixel solid segment from a to b, the end left out, as
// the canvas walks it (one step puts down the start alone, a segment without
// length its start too). Both ends lie inside the picture.
template <class Setzen>
void segmentlaufen(int ax, int ay, int bx, int by, Setzen&& setzen) {
    const int dx = bx - ax, dy = by - ay;
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx <= 1 && ady <= 1) {
        setzen(ax, ay);
        return;
    }
    const bool xhaupt = adx > ady;
    const bool ab = dy > 0, links = dx < 0;
    const std::int64_t bias = (ab & (dx <= 0) & (!xhaupt)) | ((!ab) & (links | xhaupt));
    const int sx = links ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const std::int64_t laenge = xhaupt ? adx : ady, m = xhaupt ? ady : adx;
    const std::int64_t flach = -2 * m, stufe = 2 * laenge;
    std::int64_t fehler = -(2 * m - laenge + bias);
    int x = ax, y = ay;
    for (std::int64_t i = 0; i < laenge; ++i) {
        setzen(x, y);
        const bool neben = fehler < 0;
        fehler += flach + (neben ? stufe : 0);
        if (xhaupt) {
            x += sx;
            if (neben) y += sy;
        } else {
            y += sy;
            if (neben) x += sx;
        }
    }
}

// One entry of the walk, in slot order: a thin line inside the picture,
// its pixel ends and colour, or (x1 = anderes) the object of that number of
// the list of other objects. Eight bytes, as there are many.
struct Eintrag {
    std::uint8_t x1, y1, x2, y2;
    std::uint32_t farbe;
};
constexpr std::uint8_t anderes = 255;
static_assert(seite < anderes);

// An object for the renderer, with the box of pixels it may touch when it
// may be left out (else weglassbar is false); slot 0 once left out.
struct Anderes {
    std::int32_t slot;
    std::int16_t x0, y0, x1, y1;
    bool weglassbar;
};

// What the walk keeps: the entries and, per pixel, the last slot whose thin
// line puts it down.
class Vorschauplan {
public:
    explicit Vorschauplan(double zoom)
        : zoom_(zoom), eintraege_(puffer()), besitzer_(std::size_t(seite) * seite, 0), regeln_{} {
        regeln_.fill(-1);
        for (int p = 0; p <= maxstifte; ++p) duenn_[p] = linienstiftbreite(p, 1) == 1;
        eintraege_.clear();
        eintraege_.reserve(std::size_t(std::max(objektanzahl, 0)));
    }

    void planen() {
        // Only selected objects, or one layer's: the renderer's test alone.
        const bool sonderfall = nurauswahlzeichnen == 1 || wmfexport == 1;
        for (std::int32_t s = 1; s <= objektanzahl; ++s) {
            const TObjektart art = objektarten[s];
            if (istlinienart(art) && !sonderfall) {
                if (!objektlebt(s)) continue;
                if (const TLiniendaten* d = liniensatz(s)) {
                    const bool gezeigt =
                        (gruppentiefe == 0 || gruppezeichnen == 1) && linieregel(s, art, *d);
                    if (gezeigt || (auswahlvorhanden == 1 && markierungen[s] == 1))
                        linieaufnehmen(s, art, *d);
                    continue;
                }
            }
            std::uint8_t planteil = 0;
            const TLiniendaten* linie = nullptr;
            if (!objektzeichenbar(s, platform::TargetKind::Preview, planteil, linie)) continue;
            if (istlinienart(art)) {
                // The test of the selection alone reads no record.
                if (!linie) linie = liniensatz(s);
                if (linie) linieaufnehmen(s, art, *linie);
            } else {
                andereaufnehmen(s, art);
            }
        }
    }

    // An object whose box later lines cover wholly cannot show: left out.
    // The box is asked row by row of a table of minima over runs of a power
    // of two pixels, as large boxes are many.
    void verdecktesweglassen() {
        constexpr int stufen = std::bit_width(unsigned(seite));
        std::vector<std::int32_t> minima(std::size_t(stufen) * seite * seite);
        const auto zelle = [&](int l, int y, int x) -> std::int32_t& {
            return minima[(std::size_t(l) * seite + y) * seite + x];
        };
        for (int y = 0; y < seite; ++y)
            for (int x = 0; x < seite; ++x) zelle(0, y, x) = besitzer_[std::size_t(y) * seite + x];
        for (int l = 1; l < stufen; ++l)
            for (int y = 0; y < seite; ++y)
                for (int x = 0; x + (1 << l) <= seite; ++x)
                    zelle(l, y, x) =
                        std::min(zelle(l - 1, y, x), zelle(l - 1, y, x + (1 << (l - 1))));
        for (Anderes& a : andere_) {
            if (!a.weglassbar) continue;
            const int l = std::bit_width(unsigned(a.x1 - a.x0 + 1)) - 1;
            bool verdeckt = true;
            for (int y = a.y0; y <= a.y1 && verdeckt; ++y)
                verdeckt = std::min(zelle(l, y, a.x0), zelle(l, y, a.x1 - (1 << l) + 1)) > a.slot;
            if (verdeckt) a.slot = 0;
        }
    }

    void zeichnen(QImage& bild, Objektfolge& folge) {
        uchar* bits = bild.bits();
        const qsizetype zeile = bild.bytesPerLine();
        for (const Eintrag& e : eintraege_) {
            if (e.x1 == anderes) {
                if (const std::int32_t s = andere_[e.farbe].slot) folge.zeichnen(s);
                continue;
            }
            // Rows of blue, green, red; the value holds red in its third byte.
            const uchar b = static_cast<uchar>(e.farbe), g = static_cast<uchar>(e.farbe >> 8),
                        r = static_cast<uchar>(e.farbe >> 16);
            segmentlaufen(e.x1, e.y1, e.x2, e.y2, [&](int x, int y) {
                uchar* p = bits + y * zeile + 3 * x;
                p[0] = b;
                p[1] = g;
                p[2] = r;
            });
        }
    }

private:
    // The renderer's layer and kind rules for a line, which depend only on
    // whether it is of kind 1, whether it is a help line, and its layer and
    // sublayer: asked once per combination of the draw.
    bool linieregel(std::int32_t s, TObjektart art, const TLiniendaten& d) {
        if (d.planteil > maxplanteile || d.folie > maxfolien) return objektsichtbar(s);
        const std::size_t k =
            ((std::size_t(art == oaLinie) * 2 + std::size_t(hilfslinientyp(d.linientyp))) *
                 (maxplanteile + 1) +
             d.planteil) *
                (maxfolien + 1) +
            d.folie;
        std::int8_t& r = regeln_[k];
        if (r < 0) r = objektsichtbar(s) ? 1 : 0;
        return r == 1;
    }

    void renderer(std::int32_t s, std::int16_t x0 = 0, std::int16_t y0 = 0, std::int16_t x1 = 0,
                  std::int16_t y1 = 0, bool weglassbar = false) {
        eintraege_.push_back({anderes, 0, 0, 0, static_cast<std::uint32_t>(andere_.size())});
        andere_.push_back({s, x0, y0, x1, y1, weglassbar});
    }

    void linieaufnehmen(std::int32_t s, TObjektart art, const TLiniendaten& d) {
        // Kinds 11 and 15 are not drawn; hatch lines only while hatches are.
        if (art == oaWandlinie || art == oaLinie15) return;
        if (art == oaSchraffurlinie && schraffurenzeigen != 1) return;
        const std::uint8_t stift = d.stift <= maxstifte ? d.stift : 0;
        if (d.linientyp != 1 || !duenn_[stift]) return renderer(s);
        const double x1 = (d.x1 - blattlinks) / zoom_, y1 = (d.y1 - blattoben) / zoom_;
        const double x2 = (d.x2 - blattlinks) / zoom_, y2 = (d.y2 - blattoben) / zoom_;
        if (!linieimbereich(x1, y1, x2, y2, 0, 0, seite, seite)) return;
        const auto innen = [](double v) { return v >= -0.5 && v <= seite - 0.5; };
        // Ends beyond the picture (or not numbers): the renderer cuts the walk.
        if (!(innen(x1) && innen(y1) && innen(x2) && innen(y2))) return renderer(s);
        // Half to even, as roundEven gives it, without a call: the values
        // are small here.
        const auto runden = [](double v) {
            constexpr double schieber = 6755399441055744.0;  // 1.5 * 2^52
            return (v + schieber) - schieber;
        };
        const double X1 = runden(x1), Y1 = runden(y1), X2 = runden(x2), Y2 = runden(y2);
        const auto f = static_cast<std::uint32_t>(d.farbe);
        const std::uint32_t wert = ((f & 0xFF) << 16) | (f & 0xFF00) | ((f >> 16) & 0xFF);
        Eintrag e{static_cast<std::uint8_t>(X1), static_cast<std::uint8_t>(Y1),
                  static_cast<std::uint8_t>(X2), static_cast<std::uint8_t>(Y2), wert};
        segmentlaufen(e.x1, e.y1, e.x2, e.y2,
                      [this, s](int x, int y) { besitzer_[std::size_t(y) * seite + x] = s; });
        eintraege_.push_back(e);
        markierungsfarbeaktiv = 0;
    }

    // Arcs, polygons, curves and gradients drawn solid or as areas stay
    // inside their points (the arc inside the square of its larger radius),
    // grown by their pen: their box. Other objects have none.
    bool kasten(std::int32_t s, TObjektart art, double& x0, double& y0, double& x1,
                double& y1) const {
        x0 = y0 = HUGE_VAL;
        x1 = y1 = -HUGE_VAL;
        const auto punkt = [&](double x, double y) {
            x = (x - blattlinks) / zoom_;
            y = (y - blattoben) / zoom_;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        };
        TLinientyp typ = 1;
        std::uint8_t stift = 0;
        if (art == oaBogen) {
            const tbogendaten* d = bogensatz(s);
            if (!d) return false;
            const double r = std::max(std::fabs(d->radiusx), std::fabs(d->radiusy));
            punkt(d->mittex - r, d->mittey - r);
            punkt(d->mittex + r, d->mittey + r);
            typ = d->linientyp, stift = d->stift;
        } else if (art == oaPolygon || art == oaVerlauf) {
            const Tpolygondaten* d = polygonsatz(s);
            if (!d) return false;
            const std::size_t n = std::min({std::size_t(d->anzahl), d->x.size(), d->y.size()});
            if (n == 0) return false;
            for (std::size_t i = 0; i < n; ++i) punkt(d->x[i], d->y[i]);
            if (art == oaPolygon) typ = d->linientyp, stift = d->stift;
        } else if (art == oaBezier) {
            const Tbezierdaten* d = beziersatz(s);
            if (!d) return false;
            punkt(d->x1, d->y1), punkt(d->x2, d->y2), punkt(d->x3, d->y3), punkt(d->x4, d->y4);
            typ = d->linientyp, stift = d->stift;
        } else {
            return false;
        }
        if (typ != 1 && typ >= 0) return false;
        const double rand = 2 + linienstiftbreite(stift <= maxstifte ? stift : 0, 1);
        x0 -= rand, y0 -= rand, x1 += rand, y1 += rand;
        return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
    }

    void andereaufnehmen(std::int32_t s, TObjektart art) {
        // Group markers and single-line texts draw nothing here.
        if (art == oaGruppenanfang || art == oaGruppenende || art == oaText || art == oaFrei)
            return;
        double x0, y0, x1, y1;
        if (!kasten(s, art, x0, y0, x1, y1)) return renderer(s);
        x0 = std::max(x0, 0.0), y0 = std::max(y0, 0.0);
        x1 = std::min(x1, seite - 1.0), y1 = std::min(y1, seite - 1.0);
        if (x0 > x1 || y0 > y1) return;  // wholly beside the picture
        renderer(s, static_cast<std::int16_t>(std::floor(x0)),
                 static_cast<std::int16_t>(std::floor(y0)),
                 static_cast<std::int16_t>(std::ceil(x1)), static_cast<std::int16_t>(std::ceil(y1)),
                 true);
    }

    // The entries' memory is kept from one preview to the next: fresh pages
    // of that size cost more than the walk that fills them.
    static std::vector<Eintrag>& puffer() {
        static std::vector<Eintrag> p;
        return p;
    }

    double zoom_;
    std::vector<Eintrag>& eintraege_;
    std::vector<Anderes> andere_;
    std::vector<std::int32_t> besitzer_;
    std::array<std::int8_t, 4 * (maxplanteile + 1) * (maxfolien + 1)> regeln_;
    std::array<bool, maxstifte + 1> duenn_{};  // pens one pixel wide at this zoom
};

QByteArray alsbmp(const QImage& bild) {
    QByteArray bmp;
    QBuffer puffer(&bmp);
    if (!puffer.open(QIODevice::WriteOnly) || !bild.save(&puffer, "BMP")) return {};
    return bmp;
}

}  // namespace

QImage zeichnungsvorschau() {
    try {
        QImage bild = weissesbild();
        if (bild.isNull()) return {};
        const double zoom = vorschauzoom();
        if (!(zoom > 0) || !std::isfinite(zoom)) return bild;
        Zoomwert zoomwert(zoom);
        platform::ImageCanvas canvas(bild, platform::TargetKind::Preview);
        // The open call sets the render state (pen widths at this zoom, a
        // fresh group nesting) that the walk's tests read.
        Objektfolge folge(canvas, blattlinks, blattoben, seite, seite, zoom, zeichnungsmassstab);
        Vorschauplan plan(zoom);
        plan.planen();
        plan.verdecktesweglassen();
        plan.zeichnen(bild, folge);
        return bild;
    } catch (const std::exception&) {
        return {};
    }
}

QImage zeichnungsvorschauvoll() {
    try {
        QImage bild = weissesbild();
        if (bild.isNull()) return {};
        const double zoom = vorschauzoom();
        Zoomwert zoomwert(zoom);
        platform::ImageCanvas canvas(bild, platform::TargetKind::Preview);
        rendern(canvas, 1, objektanzahl, zoom);
        return bild;
    } catch (const std::exception&) {
        return {};
    }
}

QByteArray zeichnungsvorschaubmp() {
    const QImage bild = zeichnungsvorschau();
    return bild.isNull() ? QByteArray() : alsbmp(bild);
}
