/*
 * Moves, stretches, rotates, mirrors and duplicates the selected objects directly in their
 * records. The walks go up the slots from 1 and hand a point function to allepunkte, which covers
 * the kinds made of points alone; other kinds get their own handling of anchor, angle and text
 * point. The ascending order matters for groups: rotating and mirroring renew the frame at the end
 * record, once the members in front have been transformed. Duplicating deselects the originals and
 * selects the copies, so a following move shifts just the copies.
 */
#include "model/auswahlverschieben.h"

#include <cmath>
#include <numbers>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/auswahlskalieren.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/raumindex.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

template <class F>
void fuerausgewaehlte(F&& f) {
    for (std::int32_t i = 1; i <= objektanzahl && i <= objektende; ++i)
        if (markierunglesen(i) != 0 && objektlebt(i)) f(i);
}

// Applies f to every point of the kinds whose points all follow a
// transformation alike: lines, Bézier curves, polygons, splines, gradients,
// bitmaps and metafiles. False for the other kinds.
template <class F>
bool allepunkte(std::int32_t i, F&& f) {
    if (TLiniendaten* d = liniensatz(i)) {
        f(d->x1, d->y1);
        f(d->x2, d->y2);
    } else if (Tbezierdaten* d = beziersatz(i)) {
        f(d->x1, d->y1);
        f(d->x2, d->y2);
        f(d->x3, d->y3);
        f(d->x4, d->y4);
    } else if (Tpolygondaten* d = polygonsatz(i)) {
        for (std::size_t k = 0; k < d->x.size() && k < d->y.size(); ++k) f(d->x[k], d->y[k]);
    } else if (TBitmapdaten* d = bitmapsatz(i)) {
        f(d->x1, d->y1);
        f(d->x2, d->y2);
        f(d->x3, d->y3);
    } else if (TMetafiledaten* d = metafilesatz(i)) {
        f(d->x1, d->y1);
        f(d->x2, d->y2);
        f(d->x3, d->y3);
    } else {
        return false;
    }
    return true;
}

// (0, 0) marks a text point that was not placed; transforming it would turn the automatic place
// into a fixed one.
bool textpunktgesetzt(const tmessdaten& d) {
    return d.x5 != 0 || d.y5 != 0;
}

// The move of one object: every point; a dimension's P4 unless it is of
// kind 10 and its text point only when set.
template <class F>
void ganzverschieben(std::int32_t i, F&& f) {
    if (allepunkte(i, f)) return;
    if (tbogendaten* d = bogensatz(i)) {
        f(d->mittex, d->mittey);
    } else if (Ttextdaten* d = textsatz(i)) {
        f(d->x, d->y);
    } else if (Tfliestextdaten* d = fliestextsatz(i)) {
        f(d->x, d->y);
    } else if (tmessdaten* d = vermassungssatz(i)) {
        f(d->x1, d->y1);
        f(d->x2, d->y2);
        f(d->x3, d->y3);
        if (d->art != 10) f(d->x4, d->y4);
        if (textpunktgesetzt(*d)) f(d->x5, d->y5);
    } else if (tgruppendaten* d = gruppensatz(i)) {
        f(d->x1, d->y1);
        f(d->x2, d->y2);
    }
}

// 0 <= w <= 360 after one correction either way.
float einmalfalten(float w) {
    if (w < 0.0f) w += 360.0f;
    if (w > 360.0f) w -= 360.0f;
    return w;
}

// Folds only from above: a rotation of 10 turned by -30 is stored as -20. This is why
// bogenskalieren tests -90 and -270 besides 90 and 270.
float unter360(float w) {
    while (w > 360.0f) w -= 360.0f;
    return w;
}

}  // namespace

namespace {

bool hilfslinie(std::int32_t i) {
    if (const TLiniendaten* d = liniensatz(i)) return hilfslinientyp(d->linientyp);
    if (const tbogendaten* d = bogensatz(i)) return hilfslinientyp(d->linientyp);
    return false;
}

// With the frame standing for the current layer (or sublayer) every alive
// object there moves, selected or not.
bool verschiebbar(std::int32_t i) {
    if (markierunglesen(i) != 0) return true;
    if (pfeilteilbereich != 1) return false;
    std::uint8_t planteil = 0, folie = 0;
    planteillesen(i, planteil);
    if (planteil != aktplanteil) return false;
    if (nurfolieverschieben == 1) {
        folielesen(i, folie);
        if (folie != aktfolie) return false;
    }
    return true;
}

}  // namespace

// Moves one slot whether or not it is selected and does not report the change; auswahlausrichten
// calls it per object and reports once at the end.
void objektverschieben(std::int32_t slot, double dx, double dy) {
    ganzverschieben(slot, [dx, dy](double& x, double& y) {
        x += dx;
        y += dy;
    });
}

void auswahlverschieben(double dx, double dy) {
    hookrufen(shellhooks.wartecursor, true);
    const auto schieben = [dx, dy](double& x, double& y) {
        x += dx;
        y += dy;
    };
    for (std::int32_t i = 1; i <= objektanzahl && i <= objektende; ++i) {
        if (!objektlebt(i) || !verschiebbar(i)) continue;
        if (hilfslinienverschiebbar != 1 && hilfslinie(i)) continue;
        ganzverschieben(i, schieben);
    }
    // The known selection box and the drawn frame travel along, so they fit the moved objects
    // without a new evaluation. The frame is stored as left, top, right, bottom.
    auswahlxmin += dx;
    auswahlxmax += dx;
    auswahlymin += dy;
    auswahlymax += dy;
    std::array<double, 4>& r = aufgezogenerrahmen;
    r[0] += dx;
    r[2] += dx;
    r[1] += dy;
    r[3] += dy;
    speichergeaendert();
    hookrufen(shellhooks.wartecursor, false);
}

// ---- Stretch ---------------------------------------------------------------------------------

void auswahlstrecken(double dx, double dy) {
    std::array<double, 4>& r = aufgezogenerrahmen;
    // Strict comparisons: a point on the frame's edge stays put, and the corners must be in
    // ascending order or nothing counts as inside. With a frame from 0 to 10 both ways and dx 3, a
    // line from (5, 5) to (20, 5) becomes (8, 5) to (20, 5).
    const auto innen = [&r](double x, double y) {
        return r[0] < x && x < r[2] && r[1] < y && y < r[3];
    };
    const auto schieben = [dx, dy](double& x, double& y) {
        x += dx;
        y += dy;
    };
    const auto innenschieben = [&](double& x, double& y) {
        if (innen(x, y)) schieben(x, y);
    };
    std::int32_t tiefe = 0;
    for (std::int32_t i = 1; i <= objektanzahl && i <= objektende; ++i) {
        const bool lebt = objektlebt(i);
        // Outside groups tiefe is 0, inside it runs negative: -1 from a group's start record up to
        // its end record, which already counts as 0 again. Dead slots are left out of the count.
        if (lebt && objektarten[i] == oaGruppenanfang) --tiefe;
        if (lebt && objektarten[i] == oaGruppenende) ++tiefe;
        if (!objektanwaehlbar(i, tiefe)) continue;
        if (markierunglesen(i) == 0 && teilmarkierunglesen(i) == 0) continue;
        // Only line and polygon records are stretched point by point. The other kinds, Bézier
        // curves included, move whole even when only partly selected.
        if (liniensatz(i) || polygonsatz(i))
            allepunkte(i, innenschieben);
        else
            ganzverschieben(i, schieben);
    }
    // Shifted after the loop, because innen reads the frame through this reference. The points
    // just moved then lie inside it again, ready for a further stretch.
    r[0] += dx;
    r[2] += dx;
    r[1] += dy;
    r[3] += dy;
    speichergeaendert();
}

void masstextpunktsetzen(std::int32_t slot, double x, double y) {
    // Storing (0, 0) returns the text to its automatic place. A slot without a dimension is
    // ignored and not reported as a change.
    if (tmessdaten* d = vermassungssatz(slot)) {
        d->x5 = x;
        d->y5 = y;
        speichergeaendert();
    }
}

// ---- Rotate ----------------------------------------------------------------------------------

namespace {

struct Drehung {
    double cx, cy, s, c;
    float winkel;
    void operator()(double& x, double& y) const {
        // u and v are taken before x is overwritten. With y growing downward a positive angle
        // turns counterclockwise on the sheet: 90 degrees about (0, 0) takes (10, 0) to (0, -10).
        const double u = x - cx, v = y - cy;
        x = cx + v * s + u * c;
        y = cy + v * c - u * s;
    }
};

void vermassungdrehen(tmessdaten& d, const Drehung& dr) {
    // P3 is overwritten below, so its old x has to be remembered: with P3 at 10 and P4 at 30,
    // kinds 7 to 9 keep the 20 between them wherever P3 lands.
    const double altx3 = d.x3, altx4 = d.x4;
    dr(d.x1, d.y1);
    dr(d.x2, d.y2);
    dr(d.x3, d.y3);
    if (d.art >= 7 && d.art <= 9) {
        // These keep their horizontal offset from P3 at P3's new height.
        d.x4 = d.x3 + altx4 - altx3;
        d.y4 = d.y3;
    } else if (d.art != 10) {
        dr(d.x4, d.y4);
    }
    if (!textpunktgesetzt(d)) return;
    // Kinds up to 6 go back to the automatic text place after a turn; the others take the placed
    // text along.
    if (d.art <= 6)
        d.x5 = d.y5 = 0.0;
    else
        dr(d.x5, d.y5);
}

void objektdrehen(std::int32_t i, const Drehung& dr) {
    if (allepunkte(i, dr)) return;
    if (tbogendaten* d = bogensatz(i)) {
        dr(d->mittex, d->mittey);
        d->drehung = unter360(d->drehung + dr.winkel);
    } else if (Ttextdaten* d = textsatz(i)) {
        dr(d->x, d->y);
        d->winkel = unter360(d->winkel + dr.winkel);
    } else if (Tfliestextdaten* d = fliestextsatz(i)) {
        dr(d->x, d->y);
        d->winkel = unter360(d->winkel + dr.winkel);
    } else if (tmessdaten* d = vermassungssatz(i)) {
        vermassungdrehen(*d, dr);
    } else if (objektarten[i] == oaGruppenende) {
        // The walk reaches the end record after the members, so the frame is renewed when they
        // have already been turned.
        gruppenrahmenneu(i);
    }
}

}  // namespace

void auswahldrehen(double cx, double cy, double winkel) {
    while (winkel > 360.0) winkel -= 360.0;
    while (winkel < -360.0) winkel += 360.0;
    const float w = static_cast<float>(winkel);
    const Drehung dr{cx, cy, sinusgrad(w), cosinusgrad(w), w};
    fuerausgewaehlte([&](std::int32_t i) { objektdrehen(i, dr); });
    speichergeaendert();
}

// ---- Mirror ----------------------------------------------------------------------------------

void spiegelpunkt(double& x, double& y, double x1, double y1, double x2, double y2) {
    // Foot of the perpendicular by projection: exact also for steep axes.
    const double ux = x2 - x1, uy = y2 - y1, l = ux * ux + uy * uy;
    // Two equal axis points stand for a vertical axis through x1: y is kept and x becomes 2 * x1 -
    // x, in step with the 90 degrees from achsenrichtung. Otherwise, for the axis (0, 0) to (10,
    // 10) and the point (4, 0), t is 40 / 200 = 0.2, the foot (2, 2) and the image (0, 4).
    double fx = x1, fy = y;
    if (l > 0.0) {
        const double t = ((x - x1) * ux + (y - y1) * uy) / l;
        fx = x1 + t * ux;
        fy = y1 + t * uy;
    }
    x = 2.0 * fx - x;
    y = 2.0 * fy - y;
}

namespace {

struct Spiegelung {
    double x1, y1, x2, y2;
    float lambda;  // direction of the axis, 0..360
    void operator()(double& x, double& y) const { spiegelpunkt(x, y, x1, y1, x2, y2); }
    // With lambda and w both within 0..360 the difference lies between -360 and 720, so one fold
    // is enough. A vertical axis turns 30 into 180 - 30 = 150.
    float winkel(float w) const { return einmalfalten(2.0f * lambda - w); }
};

// Direction of the axis on the sheet; a degenerate axis is vertical.
float achsenrichtung(double x1, double y1, double x2, double y2) {
    return x1 == x2 && y1 == y2 ? 90.0f : richtungswinkel(x1, y1, x2, y2);
}

void bogenspiegeln(tbogendaten& d, const Spiegelung& sp) {
    sp(d.mittex, d.mittey);
    d.drehung = sp.winkel(d.drehung);
    // Mirroring reverses the sense of rotation, so start and end change places: 30..120 gives s
    // 330 and e 240, stored as 240..330. Both shift together to keep the sweep: 300..400 gives 60
    // and -40, then 420 and 320. A full 0..360 stays 0..360.
    float s = 360.0f - d.anfangswinkel, e = 360.0f - d.endwinkel;
    if (s < 0.0f || e < 0.0f) s += 360.0f, e += 360.0f;
    if (s > 720.0f || e > 720.0f) s -= 360.0f, e -= 360.0f;
    d.anfangswinkel = e;
    d.endwinkel = s;
}

bool nahe(float w, float a) {
    return w > a - 1.0f && w < a + 1.0f;
}
bool waagerecht(float w) {
    return nahe(w, 0.0f) || nahe(w, 180.0f);
}
bool senkrecht(float w) {
    return nahe(w, 90.0f) || nahe(w, 270.0f);
}

void fliestextspiegeln(std::int32_t i, Tfliestextdaten& d, const Spiegelung& sp) {
    double x[4], y[4];
    fliestextrahmenberechnen(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    const float t = d.winkel, l = sp.lambda;
    // An axis-parallel text across an axis-parallel axis keeps reading
    // upright: only its box moves.
    const bool parallel = (waagerecht(t) || senkrecht(t)) && (waagerecht(l) || senkrecht(l));
    const bool quer = (waagerecht(t) && senkrecht(l)) || (senkrecht(t) && waagerecht(l));
    // The corner whose image becomes the new anchor. A level text from x 10 to 30 keeps its angle
    // across a vertical axis at 50, so corner 1 goes from 30 to 70 and the box runs on to 90. In
    // the other cases corner 3 takes over, which lies across the text from the old anchor.
    const int ecke = quer ? 1 : 3;
    sp(x[ecke], y[ecke]);
    d.x = x[ecke];
    d.y = y[ecke];
    if (!parallel) d.winkel = sp.winkel(t);
}

void objektspiegeln(std::int32_t i, const Spiegelung& sp) {
    if (allepunkte(i, sp)) return;
    if (tbogendaten* d = bogensatz(i)) {
        bogenspiegeln(*d, sp);
    } else if (tmessdaten* d = vermassungssatz(i)) {
        sp(d->x1, d->y1);
        sp(d->x2, d->y2);
        sp(d->x3, d->y3);
        if (d->art != 10) sp(d->x4, d->y4);
        if (textpunktgesetzt(*d)) sp(d->x5, d->y5);
    } else if (Ttextdaten* d = textsatz(i)) {
        double x[4], y[4];
        textrahmenberechnen(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
        // Plain text has no exception for axis-parallel cases: a level text across a vertical axis
        // ends up at 180 degrees, anchored at the image of corner 3.
        sp(x[3], y[3]);
        d->x = x[3];
        d->y = y[3];
        d->winkel = sp.winkel(d->winkel);
    } else if (Tfliestextdaten* d = fliestextsatz(i)) {
        fliestextspiegeln(i, *d, sp);
    } else if (objektarten[i] == oaGruppenende) {
        gruppenrahmenneu(i);
    }
}

}  // namespace

void auswahlspiegeln(double x1, double y1, double x2, double y2) {
    const Spiegelung sp{x1, y1, x2, y2, achsenrichtung(x1, y1, x2, y2)};
    fuerausgewaehlte([&](std::int32_t i) { objektspiegeln(i, sp); });
    speichergeaendert();
}

// ---- Duplicate -------------------------------------------------------------------------------

namespace {

// The record is copied before the append, which may grow its pool.
template <class T>
std::int32_t satzkopieren(std::int32_t slot, T* (*satz)(std::int32_t)) {
    // satz has to match the slot's kind, as the choice in objektduplizieren ensures, because its
    // result is dereferenced unchecked.
    T kopie = *satz(slot);
    const std::int32_t neu = objektanhaengen(objektarten[slot]);
    if (neu != 0) *satz(neu) = std::move(kopie);
    return neu;
}

// An unfilled spline shows no fill: its copy carries none.
std::int32_t splineduplizieren(std::int32_t i) {
    const std::int32_t neu = satzkopieren(i, polygonsatz);
    Tpolygondaten* d = neu != 0 ? polygonsatz(neu) : nullptr;
    // A linientyp of 0 or more is the unfilled case; a negative one keeps the fill fields.
    if (d != nullptr && d->linientyp >= 0) {
        d->schraffurname.clear();
        d->rand = 0;
        d->randfarbe = 0;
        d->texturnummer = 0;
    }
    return neu;
}

std::int32_t objektduplizieren(std::int32_t i) {
    const TObjektart art = objektarten[i];
    if (istlinienart(art)) return satzkopieren(i, liniensatz);
    switch (art) {
        case oaBogen:
            return satzkopieren(i, bogensatz);
        case oaBezier:
            return satzkopieren(i, beziersatz);
        case oaSpline:
            return splineduplizieren(i);
        case oaPolygon:
        case oaVerlauf:
            return satzkopieren(i, polygonsatz);
        case oaBemassung:
            return satzkopieren(i, vermassungssatz);
        case oaGruppenanfang:
            return satzkopieren(i, gruppensatz);
        case oaGruppenende:
            return objektanhaengen(oaGruppenende);
        case oaText:
            return satzkopieren(i, textsatz);
        case oaFliestext:
            return satzkopieren(i, fliestextsatz);
        case oaBitmap:
        case oaFuellung:
            return bitmapduplizieren(i);
        case oaMetafile:
            return metafileduplizieren(i);
        default:
            return 0;
    }
}

}  // namespace

void auswahlduplizieren() {
    // The copies land behind n and are not visited again.
    const std::int32_t n = objektanzahl;
    for (std::int32_t i = 1; i <= n && i <= objektende; ++i) {
        if (markierunglesen(i) == 0 || !objektlebt(i)) continue;
        const std::int32_t neu = objektduplizieren(i);
        // The original loses its flags even when no copy came about; otherwise it would be moved
        // by the step meant for the copies.
        markierungen[i] = 0;
        teilmarkierungen[i] = 0;
        if (neu == 0) continue;
        markierungen[neu] = 1;
        undoneuesobjekt(neu);
    }
    // The selection is now exactly the copies: a frame that stood for the
    // whole layer must not drag the originals along with the next move.
    pfeilteilbereich = 0;
    speichergeaendert();
}
