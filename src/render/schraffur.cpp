/*
 * Turns a hatch pattern into line segments inside a polygon and passes them to the line drawer or,
 * during the export, to the writer hook. flaecheschraffieren fixes bildmassstab and copies the
 * point buffers, richtungzeichnen derives period and offset for each sub-line, and
 * schraffurlinienzeichnen fetches the anchor and emits what schraffursegmente cuts. All positions
 * across the lines are measured on one axis, Querachse, so anchor, range and crossings can be
 * compared directly. bildmassstab has to be set before the lower steps run, since they divide by
 * it.
 */
#include "render/schraffur.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "render/linienzeichnen.h"
#include "render/renderzustand.h"

using platform::TargetKind;

namespace {

constexpr double groesstelinienzahl = 1e6;
// Edges this short across the lines run along them and give no crossing.
constexpr double kleinsteskreuzen = 1.05e-15;

// Samples are drawn in a target of their own and anchor to its corner.
bool musterziel(const platform::Canvas& canvas) {
    return canvas.kind() == TargetKind::HatchList || canvas.kind() == TargetKind::HatchPreview;
}

// Lines between 45 and 135 degrees (either way round) are steep: their
// crossings are ordered by y, the others by x.
bool steil(double winkel) {
    // fmod keeps the sign of the angle, so -60 stays -60 and is then lifted to 120, which is
    // steep. Exactly 45 and 135 count as flat; x still changes along such lines, so sorting by x
    // works.
    double r = std::fmod(winkel, 180.0);
    if (r < 0) r += 180.0;
    return 45.0 < r && r < 135.0;
}

// Projects a point onto the axis across the lines; points with equal results lie on the same hatch
// line. With c = 1 and s = 0 the result is y, so the lines are horizontal.
struct Querachse {
    double c, s;
    double operator()(const QPointF& p) const { return p.y() * c + p.x() * s; }
};

// Anchor and crossings must both take their axis from here: the angle is narrowed to float, and a
// second way of computing it could shift the lines against their anchor.
Querachse querachse(double winkel) {
    const auto w = static_cast<float>(winkel);
    return {cosinusgrad(w), sinusgrad(w)};
}

// The range across the lines that both the target and the polygon cover.
bool querbereich(const Querachse& v, std::span<const QPointF> polygon, double breite, double hoehe,
                 double& lo, double& hi) {
    // The projection is linear, so its extremes over the target rectangle lie at the corners.
    const QPointF ecken[] = {{0, 0}, {breite, 0}, {breite, hoehe}, {0, hoehe}};
    double zmin = std::numeric_limits<double>::infinity(), zmax = -zmin;
    for (const QPointF& e : ecken) zmin = std::min(zmin, v(e)), zmax = std::max(zmax, v(e));
    double pmin = std::numeric_limits<double>::infinity(), pmax = -pmin;
    for (const QPointF& p : polygon) {
        const double w = v(p);
        if (std::isfinite(w)) pmin = std::min(pmin, w), pmax = std::max(pmax, w);
    }
    lo = std::max(zmin, pmin);
    hi = std::min(zmax, pmax);
    // An empty polygon leaves pmin and pmax infinite and fails here; lo > hi means that polygon
    // and target do not overlap across the lines.
    return std::isfinite(lo) && std::isfinite(hi) && lo <= hi;
}

// The crossings of the line v = wert with the edges, in edge order.
void kreuzungen(std::span<const QPointF> polygon, const std::vector<double>& quer, double wert,
                std::vector<QPointF>& liste) {
    liste.clear();
    for (std::size_t i = 1; i < polygon.size(); ++i) {
        const double vq = quer[i - 1], vr = quer[i];
        const double d = vr - vq;
        // The negated comparison also skips a NaN difference, and it keeps the division below away
        // from zero.
        if (!(std::fabs(d) > kleinsteskreuzen)) continue;
        // The lower end belongs to the edge, the upper end does not. For an outline with the
        // values 0, 10, 10, 0, 0 the line at 0 gets two crossings and the line at 10 gets none.
        if (!((vq <= wert && wert < vr) || (vr <= wert && wert < vq))) continue;
        const double t = (wert - vq) / d;
        liste.push_back(polygon[i - 1] + t * (polygon[i] - polygon[i - 1]));
    }
}

}  // namespace

std::vector<Schraffursegment> schraffursegmente(std::span<const QPointF> polygon, double winkel,
                                                double periode, double versatz, double anker,
                                                double breite, double hoehe) {
    std::vector<Schraffursegment> teile;
    if (!(periode > 0) || !std::isfinite(periode) || !std::isfinite(versatz) ||
        !std::isfinite(anker) || !std::isfinite(winkel))
        return teile;
    const Querachse v = querachse(winkel);
    double lo = 0, hi = 0;
    if (!querbereich(v, polygon, breite, hoehe, lo, hi)) return teile;
    const double basis = anker + versatz;
    // First and last line number within the range. With lo = 3, hi = 27, basis = 5 and periode =
    // 10, k runs from 0 to 2 and gives lines at 5, 15 and 25.
    const double kmin = std::ceil((lo - basis) / periode);
    const double kmax = std::floor((hi - basis) / periode);
    if (!std::isfinite(kmin) || !std::isfinite(kmax) || kmax - kmin > groesstelinienzahl)
        return teile;

    std::vector<double> quer(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i) quer[i] = v(polygon[i]);
    const bool nachy = steil(winkel);
    const auto vor = [nachy](const QPointF& a, const QPointF& b) {
        return nachy ? a.y() < b.y() : a.x() < b.x();
    };
    std::vector<QPointF> liste;
    for (auto k = static_cast<std::int64_t>(kmin); k <= static_cast<std::int64_t>(kmax); ++k) {
        // Each position is computed afresh from k, so rounding errors do not add up over many
        // lines.
        kreuzungen(polygon, quer, basis + static_cast<double>(k) * periode, liste);
        // Edge order is not order along the line. Crossings at x = 1, 9, 6, 4 must become 1, 4, 6,
        // 9 to give the parts 1-4 and 6-9; a single pair needs no sorting, so a segment may run
        // either way.
        if (liste.size() > 2) std::sort(liste.begin(), liste.end(), vor);
        for (std::size_t j = 0; j + 1 < liste.size(); j += 2)
            teile.push_back({liste[j], liste[j + 1]});
    }
    return teile;
}

double schraffuranker(const platform::Canvas& canvas, double winkel) {
    if (musterziel(canvas) || !(bildmassstab > 0)) return 0.0;
    // The pixel where stored (0, 0) lands, often outside the target: bildursprungx = 500 at
    // bildmassstab = 2 gives -250.
    const QPointF ursprung(-bildursprungx / bildmassstab, -bildursprungy / bildmassstab);
    return querachse(winkel)(ursprung);
}

void schraffurlinienzeichnen(platform::Canvas& canvas, std::span<const QPointF> polygon,
                             std::uint8_t stift, double winkel, double periode, double versatz,
                             TLinientyp linientyp, std::int32_t farbe) {
    const bool muster = musterziel(canvas);
    const double breite = muster ? canvas.width() : zielbreite;
    const double hoehe = muster ? canvas.height() : zielhoehe;
    const auto teile = schraffursegmente(polygon, winkel, periode, versatz,
                                         schraffuranker(canvas, winkel), breite, hoehe);
    if (schraffurlistenmuster) stift = 0;
    for (const Schraffursegment& t : teile) {
        // The writer receives the unrounded ends; the line drawer below gets whole pixels.
        if (exportaktiv) {
            hookrufen(mbalinieschreiben, stift, static_cast<std::uint8_t>(linientyp), t.a.x(),
                      t.a.y(), t.b.x(), t.b.y(), farbe);
            continue;
        }
        using platform::roundEven;
        liniezeichnen(canvas, stift, roundEven(t.a.x()), roundEven(t.a.y()), roundEven(t.b.x()),
                      roundEven(t.b.y()), linientyp, farbe);
    }
}

namespace {

// The layer scale that distances of a scale-dependent pattern are divided by.
double massstabteiler() {
    // The fallback to 1 keeps the divisions by this value defined when neither scale is usable.
    const double m = objektmassstab != 0 ? objektmassstab : zeichnungsmassstab;
    return (m > 0 && std::isfinite(m)) ? m : 1.0;
}

// Draws the drawn sub-lines of one direction; distances in stored units.
void richtungzeichnen(platform::Canvas& canvas, std::span<const QPointF> polygon,
                      const TMBSchraffur& muster, const Tschraffurrichtung& r, double teiler,
                      std::int32_t farbe) {
    // The period is the sum of the active distances, and each line's offset is the running sum up
    // to and including its own. Two lines with aktiv 1 and distances 1.5 and 5 give the period 6.5
    // and the offsets 1.5 and 6.5, so the second family also passes through the anchor.
    double periode = 0;
    bool zaehlt = false;
    for (int k = 1; k <= 5; ++k)
        if (r.linie[k].aktiv > 0) periode += r.linie[k].abstand, zaehlt = true;
    if (!zaehlt) return;
    if (muster.massstab == 1) periode /= teiler;
    double summe = 0;
    for (int k = 1; k <= 5; ++k) {
        const Tschraffurlinie& l = r.linie[k];
        if (l.aktiv != 1) continue;
        summe += l.abstand;
        const double versatz = muster.massstab == 1 ? summe / teiler : summe;
        // Stored units become target pixels here: a period of 6.5 at bildmassstab 0.25 is 26
        // pixels.
        schraffurlinienzeichnen(canvas, polygon, l.stift, r.winkel, periode / bildmassstab,
                                versatz / bildmassstab, static_cast<TLinientyp>(l.art + 1), farbe);
    }
}

}  // namespace

void flaecheschraffieren(platform::Canvas& canvas, const TMBSchraffur& muster, std::int32_t anzahl,
                         std::int32_t farbe) {
    const double teiler = massstabteiler();
    // Both settings come before the check, which therefore tests the value really used. The export
    // comes second and so wins over the hatch list.
    if (canvas.kind() == TargetKind::HatchList) bildmassstab = 0.25;
    if (exportaktiv) bildmassstab = 1.0;
    if (!(bildmassstab > 0) || !std::isfinite(bildmassstab)) return;
    // Keeps the loop within the point buffers; a negative count becomes an empty polygon, which
    // yields no lines.
    anzahl = std::clamp<std::int32_t>(anzahl, 0, punktpuffergroesse);
    std::vector<QPointF> polygon;
    polygon.reserve(static_cast<std::size_t>(anzahl));
    for (std::int32_t i = 0; i < anzahl; ++i) polygon.emplace_back(punktex[i], punktey[i]);
    const bool einzeln = canvas.kind() == TargetKind::HatchPreview && !schraffurkombination;
    for (int d = 1; d <= 6; ++d) {
        if (einzeln && schraffurrichtungstab + 1 != d) continue;
        richtungzeichnen(canvas, polygon, muster, muster.richtung[d], teiler, farbe);
    }
}
