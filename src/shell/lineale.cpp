/*
 * Works out tick spacing and labels for the current view and paints them into the picture each
 * ruler widget owns. randlinealezeichnen measures how far the drawing surface is shifted against
 * each ruler and hands that to Lineal::zeichnen, which has linealzeichnen fill the picture. There
 * linealteilung gives the spacing, striche the tick positions and lineallabel the texts.
 * paintEvent just copies the finished picture, so a change of zoom, origin, scale or unit shows
 * after the next randlinealezeichnen and not through a repaint.
 */
#include "shell/lineale.h"

#include <QPainter>
#include <cmath>

#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/rounding.h"
#include "shell/fenster.h"
#include "shell/zeichenflaeche.h"

namespace {

constexpr platform::COLORREF knopffarbe = platform::rgb(240, 240, 240);
constexpr platform::COLORREF linealfarbe = 0xFFFFEE;

long double gerundet(long double wert, long double teil) {
    return std::nearbyint(wert * teil) / teil;
}

// One kind of tick: every spacing pixels from zero, within 0..laenge.
template <class F>
void striche(double null, double abstand, int laenge, F&& strich) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(abstand > 0.0) || !std::isfinite(null)) return;
    // First and last tick index inside the ruler: null -1000, spacing 40 and length 100 give 25 to
    // 27, at pixels 0, 40 and 80.
    const double k0 = std::ceil(-null / abstand), k1 = std::floor((laenge - null) / abstand);
    // A ruler far from the user origin still only walks its own ticks.
    for (double k = k0; k <= k1; k += 1.0) strich(k, null + k * abstand);
}

}  // namespace

double einheitinmm(std::uint8_t einheitcode) {
    switch (einheitcode) {
        case 5:
            return 25.4;
        case 6:
            return 304.8;
        case 7:
            return 914.4;
        case 8:
            return 1609344.0;
        case 9:
            return 1852000.0;
        default:
            return 1.0;
    }
}

Linealteilung linealteilung(double zoom, double massstab, std::uint8_t einheitcode, double faktor,
                            bool dezimal, double feingrenze) {
    Linealteilung t;
    // An all-zero spacing tells linealzeichnen to draw no ticks; NaN ends here as well.
    if (!(zoom > 0.0) || !(massstab > 0.0)) return t;
    if (einheitcode <= 4) {
        t.fein = 0.0001 / zoom / massstab;
        t.schritt = faktor * 0.001L;
        // A spacing of zero would stay zero under the multiplication below and the loop would
        // never end.
        if (!(t.fein > 0.0) || !(t.schritt > 0.0)) return Linealteilung{};
        // Pixels and value grow together, so the labels stay true. Zoom 1, scale 100 and factor
        // 0.001 start at 0.000001 for both; seven steps give small ticks every 10 pixels and a
        // labelled one every 100, worth 10.
        while (t.fein < feingrenze) {
            t.fein *= 10.0;
            t.schritt *= 10.0L;
        }
        t.haupt = 10.0 * t.fein;
        t.mittel = 5.0 * t.fein;
        return t;
    }
    const double l = einheitinmm(einheitcode);
    if (dezimal) {
        // Starts at a ten-thousandth of the unit. An inch at zoom 1 and scale 1 grows in four
        // steps to 25.4 pixels per label, worth 1, with small ticks at 2.54.
        t.haupt = l / zoom / massstab / 10000.0;
        t.schritt = 0.0001L;
        t.fein = t.haupt / 10.0;
        t.mittel = t.haupt / 2.0;
        while (t.fein < 2.0) {
            t.haupt *= 10.0;
            t.schritt *= 10.0L;
            t.fein *= 10.0;
            t.mittel *= 10.0;
        }
        return t;
    }
    t.haupt = l / zoom / massstab / 2048.0;
    t.schritt = 1.0L / 2048.0L;
    t.fein = t.haupt / 16.0;
    t.mittel = t.haupt / 2.0;
    while (t.haupt < 36.0) {
        // Doubling keeps the steps at binary fractions; miles and nautical miles go on in tens
        // once a label is worth a whole unit. An inch at zoom 1 and scale 1 stops at 50.8 pixels,
        // worth 2.
        const double f = einheitcode >= 8 && t.schritt >= 1.0L ? 10.0 : 2.0;
        t.haupt *= f;
        t.schritt *= f;
        t.fein *= f;
        t.mittel *= f;
    }
    return t;
}

QString lineallabel(long double wert, const Linealteilung& t, std::uint8_t einheitcode,
                    bool dezimal, bool links) {
    if (std::fabs(wert) < 1e-7L) wert = 0.0L;
    // Pixel rows count downwards, so ticks below the origin have a positive index but a negative
    // value.
    if (links) wert = -wert;
    if (einheitcode > 4 && !dezimal) {
        // The fraction text is for lengths; the ruler adds the sign.
        const std::int64_t v = platform::round64(double(wert) * 10000.0);
        // The value goes in as ten-thousandths without sign: -0.5 is passed as 5000 and gets its
        // minus afterwards, unless the text is just 0.
        const QString t = zollbruchtext(v < 0 ? -v : v);
        return v < 0 && t != u"0" ? u'-' + t : t;
    }
    if (links || einheitcode > 4)
        wert = gerundet(wert, 1000.0L);
    else if (t.schritt < 1.0L)
        wert = gerundet(wert, 100.0L);
    const double w = double(wert);
    // Negating zero for the left ruler leaves a negative zero, which compares equal to 0.0 and is
    // replaced here.
    return allgemeinerzahltext(w == 0.0 ? 0.0 : w);
}

void linealzeichnen(platform::Canvas& c, bool oben, double versatz) {
    const int b = c.width(), h = c.height();
    c.setPen({knopffarbe, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
    c.setBrushStyle(platform::BrushStyle::Solid);
    c.setBrushColor(linealfarbe);
    // The top ruler's frame starts outside the canvas, so its left border is not seen. Painting
    // the ground before the checks also wipes old ticks when none follow.
    c.rectangle(oben ? -24 : 0, 0, b, h);
    c.setPenColor(0);
    if (!(zoomfaktor > 0.0)) return;
    const bool dezimal = vermassungsvorgaben.englischdezimal != 0;
    const Linealteilung t =
        linealteilung(zoomfaktor, zeichnungsmassstab, einheit, einheitenfaktor, dezimal);
    linealfeinabstand = t.fein;
    linealmittelabstand = t.mittel;
    linealhauptabstand = t.haupt;
    if (!(t.haupt > 0.0)) return;
    // Pixel of the user origin along the ruler: offset 25, a distance of 200 and zoom 2 give 125.
    const double null = oben ? versatz + (benutzerursprungx - ursprungx) / zoomfaktor
                             : versatz + (benutzerursprungy - ursprungy) / zoomfaktor;
    const int laenge = oben ? b : h;
    const auto strich = [&](double pos, int laengepx) {
        const int p = platform::round32(pos);
        if (oben) {
            c.moveTo(p, h - laengepx);
            c.lineTo(p, h);
        } else {
            c.moveTo(b - laengepx, p);
            c.lineTo(b, p);
        }
    };
    // Small ticks at 3 pixels or less are left out; middle and labelled ticks remain.
    if (t.fein > 3.0) striche(null, t.fein, laenge, [&](double, double p) { strich(p, 4); });
    striche(null, t.mittel, laenge, [&](double, double p) { strich(p, 8); });
    platform::Font f;
    f.height = oben ? 14 : 12;
    f.escapement = oben ? 0 : 900;
    c.setFont(f);
    c.setBackgroundMode(platform::BackgroundMode::Transparent);
    c.setTextColor(0);
    striche(null, t.haupt, laenge, [&](double k, double p) {
        strich(p, 12);
        // Index times step, not a running sum, so rounding errors do not add up along the ruler.
        const QString text = lineallabel(k * t.schritt, t, einheit, dezimal, !oben);
        const int ip = platform::round32(p);
        if (oben)
            c.textOut(ip, h - 23, text);
        else
            c.textOut(b - 23, ip, text);
    });
}

void randlinealezeichnen() {
    if (vorganglaeuft == 1) return;
    TFenster* f = TFenster::instanz();
    if (!f || !f->zeichenflaeche()) return;
    // Both origins are taken in window coordinates, which makes their difference the offset even
    // if the widgets have different parents.
    const QPoint z = f->zeichenflaeche()->mapTo(f, QPoint(0, 0));
    for (Lineal* l : {f->Linealoben, f->Lineallinks}) {
        if (!l || !l->isVisible()) continue;
        const QPoint p = l->mapTo(f, QPoint(0, 0));
        l->zeichnen(l->oben() ? z.x() - p.x() : z.y() - p.y());
    }
}

Lineal::Lineal(bool oben, QWidget* parent) : QWidget(parent), oben_(oben) {
    setObjectName(oben ? QStringLiteral("Linealoben") : QStringLiteral("Lineallinks"));
    // Qt does not clear the background first; the picture has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (oben)
        setFixedHeight(25);
    else
        setFixedWidth(25);
}

void Lineal::zeichnen(double versatz) {
    if (bild_.size() != size())
        bild_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_BGR888);
    platform::ImageCanvas c(bild_, platform::TargetKind::Other);
    linealzeichnen(c, oben_, versatz);
    update();
}

void Lineal::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, bild_);
}

void Lineal::resizeEvent(QResizeEvent*) {
    // Goes through the window, since the offset cannot be known from the ruler alone.
    randlinealezeichnen();
}
