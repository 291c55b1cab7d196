/*
 * Scales objects in place, either by free factors about (0, 0) or by one factor per object,
 * derived from its layer's scale, about the sheet corner. Both ways build a Skalierung and send it
 * through objektskalieren, which picks the treatment by the kind of record in the slot. Plain
 * points just go through punkt; texts, arcs and dimensions also need sizes, angles or values
 * adjusted, often differently for equal and unequal factors. massstabwechsel and
 * texthoehenmassstab are only read here, so they must be set before the call.
 */
#include "model/auswahlskalieren.h"

#include <cmath>
#include <numbers>

#include "model/attribute.h"
#include "model/benutzerkoordinaten.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "model/zahltexte.h"
#include "platform/rounding.h"

float richtungswinkel(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0.0f;
    // y1 - y2 turns the downward axis around, so a line going up the sheet from (0, 5) to (0, 0)
    // gives 90.
    double a = std::atan2(y1 - y2, x2 - x1) * 180.0 / std::numbers::pi;
    if (a < 0.0) a += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which has to become 0.
    if (a >= 360.0) a -= 360.0;
    return static_cast<float>(a);
}

namespace {

// A scaling: p -> (p - o) * s + o per axis.
struct Skalierung {
    double sx, sy;
    double ox = 0.0, oy = 0.0;
    bool massstab = false;  // a rescale: arcs keep their angles and rotation
    bool gleich() const { return sx == sy; }
    void punkt(double& x, double& y) const {
        x = (x - ox) * sx + ox;
        y = (y - oy) * sy + oy;
    }
};

double abstandodereins(double x1, double y1, double x2, double y2) {
    const double d = std::hypot(x2 - x1, y2 - y1);
    return d == 0.0 ? 1.0 : d;
}

void linieskalieren(TLiniendaten& d, const Skalierung& s) {
    s.punkt(d.x1, d.y1);
    s.punkt(d.x2, d.y2);
    if (s.gleich()) {
        d.z1 *= s.sx;
        d.z2 *= s.sx;
    }
}

void textskalieren(std::int32_t slot, Ttextdaten& d, const Skalierung& s) {
    if (s.gleich()) {
        s.punkt(d.x, d.y);
        d.groesse = static_cast<float>(d.groesse * s.sx);
        return;
    }
    double x[4], y[4];
    // The frame must be measured before the record changes. Edge 0-1 runs along the text, edge 0-3
    // across it; their lengths before and after give the new size and the width ratio. A level 40
    // x 10 frame with sx 2 and sy 1 becomes 80 x 10: the size stays and verhaeltnis is 8 / 4 = 2.
    textrahmenberechnen(slot, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    const double l12 = abstandodereins(x[0], y[0], x[1], y[1]);
    const double l14 = abstandodereins(x[0], y[0], x[3], y[3]);
    for (int i = 0; i < 4; ++i) s.punkt(x[i], y[i]);
    const double n12 = abstandodereins(x[0], y[0], x[1], y[1]);
    const double n14 = abstandodereins(x[0], y[0], x[3], y[3]);
    const double verhaeltnis = (n12 / n14) / (l12 / l14);
    s.punkt(d.x, d.y);
    d.winkel = richtungswinkel(x[0], y[0], x[1], y[1]);
    d.groesse = static_cast<float>(d.groesse * n14 / l14);
    // A stored 0 counts as 100: a ratio of 2 turns it into 200, while a stored 50 becomes 100.
    d.zweitgroesse = d.zweitgroesse == 0.0f ? static_cast<float>(100.0 * verhaeltnis)
                                            : static_cast<float>(d.zweitgroesse * verhaeltnis);
}

void fliestextskalieren(std::int32_t slot, Tfliestextdaten& d, const Skalierung& s) {
    double x[4], y[4];
    fliestextrahmenberechnen(slot, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    s.punkt(d.x, d.y);
    s.punkt(x[0], y[0]);
    s.punkt(x[1], y[1]);
    const double breite = abstandodereins(x[0], y[0], x[1], y[1]);
    if (s.gleich()) {
        d.groesse = static_cast<float>(d.groesse * s.sx);
        d.vorzeichenbreite = static_cast<float>(d.vorzeichenbreite * s.sx);
    } else {
        d.winkel = richtungswinkel(x[0], y[0], x[1], y[1]);
    }
    d.breite = static_cast<float>(breite);
    // With equal factors width and font size grow together, so the line breaks can stay. Otherwise
    // only the width has changed and the lines are wrapped anew. Without a positive zoomfaktor
    // there is no pixel width to pass on.
    if (!s.gleich() && fliestextumbrechenhook && zoomfaktor > 0.0)
        fliestextumbrechenhook(slot, platform::roundPixel(breite / zoomfaktor),
                               platform::roundPixel(d.groesse * 1.38 / zoomfaktor));
}

// Brings the angles of an arc into 0..360 after a shift.
void winkelfalten(tbogendaten& d) {
    // Both angles shift together, which keeps the sweep: 400..450 becomes 40..90. Only the start
    // is brought into range; the end may stay above 360, as in 300..400.
    while (d.anfangswinkel < 0.0f) {
        d.anfangswinkel += 360.0f;
        d.endwinkel += 360.0f;
    }
    while (d.anfangswinkel > 360.0f) {
        d.anfangswinkel -= 360.0f;
        d.endwinkel -= 360.0f;
    }
}

bool vollellipse(const tbogendaten& d) {
    return d.anfangswinkel == 0.0f && d.endwinkel == 360.0f;
}

// A quarter turn folded into the angles, the radii swapped.
void vierteldrehungfalten(tbogendaten& d, float verschiebung) {
    // A full ellipse keeps its 0..360, since swapping the radii already turns it. An arc 0..90
    // with radii 30 and 10, turned by 90, becomes 90..180 with radii 10 and 30.
    if (!vollellipse(d)) {
        d.anfangswinkel += verschiebung;
        d.endwinkel += verschiebung;
        winkelfalten(d);
    }
    d.drehung = 0.0f;
    std::swap(d.radiusx, d.radiusy);
}

// The arc as a spline of about eleven points in the same slot.
void bogenzuspline(std::int32_t slot, const Skalierung& s) {
    const tbogendaten b = *bogensatz(slot);
    // The cell is secured before anything changes, so if the pool cannot grow the arc stays as it
    // was, unscaled.
    std::int32_t zelle = polygonpool.freiezelle(1);
    while (zelle == 0) {
        if (!polygonpoolvergroessern()) return;
        zelle = polygonpool.freiezelle(1);
    }
    Tpolygondaten p;
    static_cast<Flaechenattribute&>(p) = b;
    p.x.reserve(256);
    p.y.reserve(256);
    const double r = b.drehung * std::numbers::pi / 180.0;
    auto punkt = [&](float t) {
        const double u = b.radiusx * cosinusgrad(t), v = -b.radiusy * sinusgrad(t);
        double x = b.mittex + u * std::cos(r) + v * std::sin(r);
        double y = b.mittey + v * std::cos(r) - u * std::sin(r);
        s.punkt(x, y);
        p.x.push_back(x);
        p.y.push_back(y);
    };
    const float h = std::fabs(b.endwinkel - b.anfangswinkel) / 10.0f;
    float t = b.anfangswinkel;
    punkt(t);
    if (h > 0.0f) {
        for (t += h; t < b.endwinkel - h && p.x.size() < 255; t += h) punkt(t);
    }
    punkt(b.endwinkel);
    // The end point is the last one counted; one spare cell follows as in
    // every polygon record.
    p.anzahl = static_cast<std::uint16_t>(p.x.size());
    p.x.push_back(0.0);
    p.y.push_back(0.0);
    p.punkte.assign(p.x.size(), 0);
    p.farbe = b.farbe;
    p.folie = b.folie;
    p.planteil = b.planteil;
    p.linientyp = b.linientyp;
    p.stift = b.stift;
    // The points lie on the curve: the interpolating form keeps its shape.
    p.splineart = 1;
    // The old cell index has to be read before the slot is pointed at the new record, or the arc's
    // cell could not be released.
    const std::int32_t alt = poolindizes[slot];
    polygonpool.anlegen(zelle, std::move(p));
    poolindizes[slot] = zelle;
    objekttypsetzen(slot, oaSpline);
    bogenpool.freigeben(alt);
}

void bogenskalieren(std::int32_t slot, tbogendaten& d, const Skalierung& s) {
    if (s.massstab) {
        s.punkt(d.mittex, d.mittey);
        d.radiusx *= s.sx;
        d.radiusy *= s.sy;
        return;
    }
    const bool ungleicheradien = d.radiusx != d.radiusy;
    // A quarter turn of an ellipse can be expressed by swapped radii, which leaves an arc parallel
    // to the axes that scales without becoming a spline.
    if ((d.drehung == 90.0f || d.drehung == -270.0f) && ungleicheradien)
        vierteldrehungfalten(d, 90.0f);
    else if ((d.drehung == 270.0f || d.drehung == -90.0f) && ungleicheradien)
        vierteldrehungfalten(d, -90.0f);
    const bool gedreht = d.drehung != 0.0f && d.drehung != 360.0f && d.drehung != 180.0f;
    if (gedreht && !s.gleich() && d.radiusx != d.radiusy) {
        // Unequal factors shear the axes of a tilted ellipse, for example at 30 degrees with sx 2
        // and sy 1, so scaling the two radii would give the wrong curve. The record behind d may
        // have been released by this call and must not be touched afterwards.
        bogenzuspline(slot, s);
        return;
    }
    // Left here are circles at any rotation and ellipses at 180 or 360 degrees; their rotation can
    // move into the angles without changing the shape.
    if (d.drehung != 0.0f && !s.gleich()) {
        d.anfangswinkel += d.drehung;
        d.endwinkel += d.drehung;
        winkelfalten(d);
        d.drehung = 0.0f;
    }
    s.punkt(d.mittex, d.mittey);
    d.radiusx *= s.sx;
    d.radiusy *= s.sy;
}

// The typed measure value follows a uniform scaling.
void masswertskalieren(tmessdaten& d, double f) {
    if (d.masstext.isEmpty()) return;
    double wert = 0.0;
    try {
        wert = zahllesen(d.masstext) * f;
    } catch (const Konvertierungsfehler&) {
        // A text the user typed in place of the value stays as typed; the
        // walk goes on with the other objects.
        return;
    }
    // Fifteen digits drop binary noise from the product; with a comma as separator, 12,5 times 0.5
    // is written as 6,25.
    d.masstext = QString::number(wert, 'g', 15).replace(QLatin1Char('.'), dezimaltrenner());
}

void vermassungskalieren(tmessdaten& d, const Skalierung& s) {
    const int art = d.art;
    if (art != 10) {
        s.punkt(d.x1, d.y1);
        s.punkt(d.x2, d.y2);
        s.punkt(d.x3, d.y3);
        s.punkt(d.x4, d.y4);
    }
    // (0, 0) is the automatic text place and stays so under every scaling.
    if (d.x5 != 0.0 || d.y5 != 0.0) s.punkt(d.x5, d.y5);
    if (art <= 11 && massstabwechsel && texthoehenmassstab)
        d.texthoehe = static_cast<float>(d.texthoehe * s.sy);
    if ((art <= 6 || art == 11) && massstabwechsel)
        d.masshilfslinienlaenge = static_cast<float>(d.masshilfslinienlaenge * s.sy);
    // Under unequal factors the change of a length depends on its direction, so the typed value
    // follows only equal ones.
    if (art != 10 && s.gleich()) masswertskalieren(d, s.sx);
}

void objektskalieren(std::int32_t i, const Skalierung& s) {
    if (TLiniendaten* d = liniensatz(i)) {
        linieskalieren(*d, s);
    } else if (tbogendaten* d = bogensatz(i)) {
        bogenskalieren(i, *d, s);
    } else if (Tbezierdaten* d = beziersatz(i)) {
        s.punkt(d->x1, d->y1);
        s.punkt(d->x2, d->y2);
        s.punkt(d->x3, d->y3);
        s.punkt(d->x4, d->y4);
    } else if (Tpolygondaten* d = polygonsatz(i)) {
        for (std::size_t k = 0; k < d->x.size() && k < d->y.size(); ++k) s.punkt(d->x[k], d->y[k]);
    } else if (Ttextdaten* d = textsatz(i)) {
        textskalieren(i, *d, s);
    } else if (Tfliestextdaten* d = fliestextsatz(i)) {
        fliestextskalieren(i, *d, s);
    } else if (tmessdaten* d = vermassungssatz(i)) {
        vermassungskalieren(*d, s);
    } else if (tgruppendaten* d = gruppensatz(i)) {
        s.punkt(d->x1, d->y1);
        s.punkt(d->x2, d->y2);
    } else if (TBitmapdaten* d = bitmapsatz(i)) {
        s.punkt(d->x1, d->y1);
        s.punkt(d->x2, d->y2);
        s.punkt(d->x3, d->y3);
    } else if (TMetafiledaten* d = metafilesatz(i)) {
        s.punkt(d->x1, d->y1);
        s.punkt(d->x2, d->y2);
        s.punkt(d->x3, d->y3);
    }
}

template <class F>
void fuerausgewaehlte(F&& f) {
    for (std::int32_t i = 1; i <= objektanzahl && i <= objektende; ++i)
        if (markierunglesen(i) != 0 && objektlebt(i)) f(i);
}

}  // namespace

void auswahlskalieren(double sx, double sy) {
    const Skalierung s{sx, sy};
    fuerausgewaehlte([&](std::int32_t i) { objektskalieren(i, s); });
    speichergeaendert();
}

void auswahlmassstabanpassen(double neuermassstab) {
    fuerausgewaehlte([&](std::int32_t i) {
        std::uint8_t planteil = 0;
        planteillesen(i, planteil);
        const double m = planteilmassstablesen(planteil);
        // An object whose layer has scale 100 grows by 100 / 50 = 2 when the new scale is 50. A
        // new scale of 0 gives factor 1 instead of a division by 0.
        const double f = (m != neuermassstab && neuermassstab != 0.0) ? m / neuermassstab : 1.0;
        const Skalierung s{f, f, static_cast<double>(blattlinks), static_cast<double>(blattoben),
                           true};
        objektskalieren(i, s);
    });
    speichergeaendert();
}
