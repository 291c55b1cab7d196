/*
 * Decides for each slot whether its object goes into the picture, and whether pixel coordinates
 * can touch a window. The full test drops slots that are out of range or dead, lets selection-only
 * targets and layer export answer alone, and otherwise combines group nesting, layer, sublayer and
 * kind toggles. Layer, sublayer and line type are read once into a Merkmale record that these
 * rules share. The nesting lives in gruppentiefe and gruppezeichnen between calls, so a pass has
 * to start from a reset state and visit the slots in ascending order.
 */
#include "render/zeichentest.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "model/attribute.h"
#include "model/global.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "render/renderzustand.h"

namespace {

using platform::TargetKind;

bool markiert(std::int32_t slot) {
    return markierungen[slot] == 1;
}

// Layer and sublayer tables hold 1..64; a damaged byte beyond them reads as
// a layer with nothing shown.
bool planteilgueltig(std::uint8_t planteil) {
    return planteil <= maxplanteile;
}
bool foliegueltig(std::uint8_t folie) {
    return folie <= maxfolien;
}

// Whether the members of an outermost group are drawn: not when its stored
// box misses the back buffer, not when it is a symbol while symbols are
// hidden.
std::uint8_t gruppeentscheiden(std::int32_t slot, TargetKind ziel) {
    const tgruppendaten* g = gruppensatz(slot);
    // The stored box is turned into target pixels first: with bildursprungx 500 and bildmassstab
    // 2, an x1 of 1000 becomes 250. The check on bildmassstab keeps the division away from zero;
    // without a record or a usable scale the box test is left out.
    if (ziel == TargetKind::BackBuffer && g && bildmassstab > 0) {
        const double x1 = (g->x1 - bildursprungx) / bildmassstab;
        const double y1 = (g->y1 - bildursprungy) / bildmassstab;
        const double x2 = (g->x2 - bildursprungx) / bildmassstab;
        const double y2 = (g->y2 - bildursprungy) / bildmassstab;
        if (!gruppeimbereich(x1, y1, x2, y2, 0, 0, zielbreite, zielhoehe)) return 0;
    }
    if (symbolezeigen == 1) return 1;
    // A group without a record is drawn even while symbols are hidden, since the name to be tested
    // comes from the record.
    return g && symbolgruppenname(g->name) ? 0 : 1;
}

// Keeps the nesting of the pass; false for the markers and members of a
// hidden group. A range that starts inside a group meets an end marker
// first: the depth stays at 0 then, so the objects after it are not taken
// for members of a hidden group.
bool gruppenregel(std::int32_t slot, TObjektart art, TargetKind ziel) {
    if (art == oaGruppenanfang) {
        // Only the step from depth 0 to 1 decides. An inner group at depth 2 takes over the answer
        // of the outermost one; its own box and name are not looked at.
        if (++gruppentiefe == 1) gruppezeichnen = gruppeentscheiden(slot, ziel);
    } else if (art == oaGruppenende && gruppentiefe > 0) {
        --gruppentiefe;
    }
    return gruppentiefe == 0 || gruppezeichnen == 1;
}

// Layer, sublayer and line type of a slot, as the attribute readers give them
// during a render. This runs for every slot of every redraw and most objects
// are lines, so a line's record is read once, directly.
struct Merkmale {
    std::uint8_t planteil = 1, folie = 1;
    TLinientyp typ = 1;
};

// linie is set for the caller: the record of a line kind, otherwise nullptr. A layer or sublayer
// byte of 0 in a line record counts as 1. A line kind without a record goes through the general
// readers like the other objects.
Merkmale merkmalelesen(std::int32_t slot, TObjektart art, const TLiniendaten*& linie) {
    Merkmale m;
    linie = istlinienart(art) ? liniensatz(slot) : nullptr;
    if (linie) {
        m.planteil = linie->planteil != 0 ? linie->planteil : 1;
        m.folie = linie->folie != 0 ? linie->folie : 1;
        m.typ = linie->linientyp;
        return m;
    }
    planteillesen(slot, m.planteil);
    folielesen(slot, m.folie);
    linientyplesen(slot, m.typ);
    return m;
}

// Mode 1 shows all layers, mode 2 adds the flagged ones to the current one, other values leave the
// current one. The range check has to stand before the index into planteilsichtbar. Help lines of
// other layers get through while hilfslinienaufebenen is 0.
bool planteilgezeigt(const Merkmale& m) {
    if (m.planteil == aktplanteil || planteilanzeigemodus == 1) return true;
    if (planteilanzeigemodus == 2 && planteilgueltig(m.planteil) &&
        planteilsichtbar[m.planteil] == 1)
        return true;
    return hilfslinienaufebenen == 0 && hilfslinientyp(m.typ);
}

// Display mode and active sublayer are kept per layer, so the layer number is checked before it
// serves as an index. Help lines pass whatever their sublayer, which leaves planteilgezeigt to
// decide about them.
bool foliegezeigt(const Merkmale& m) {
    if (planteilgueltig(m.planteil)) {
        const std::uint8_t modus = folienanzeigemodus[m.planteil];
        if (m.folie == aktivefolie[m.planteil] || modus == 1) return true;
        if (modus == 2 && foliegueltig(m.folie) && foliesichtbar[m.planteil][m.folie] == 1)
            return true;
    }
    return hilfslinientyp(m.typ);
}

bool ebenenregel(const Merkmale& m) {
    return alleebenensichtbar == 1 || (planteilgezeigt(m) && foliegezeigt(m));
}

bool flaechenart(TObjektart art) {
    return art == oaBogen || art == oaPolygon || art == oaSpline || art == oaBezier;
}

// The display toggles of the kinds.
bool artregel(std::int32_t slot, TObjektart art, TLinientyp typ) {
    bool r = true;
    switch (art) {
        case oaBemassung:
            r = vermassungzeigen == 1;
            break;
        case oaBitmap:
            r = bitmapszeigen == 1;
            break;
        case oaVerlauf:
            r = verlaeufezeigen == 1;
            break;
        case oaFuellung:
            r = flaechenzeigen == 1;
            break;
        case oaText:
        case oaFliestext:
            r = beschriftungenzeigen == 1;
            break;
        default:
            break;
    }
    if (art != oaLinie && !flaechenart(art)) return r;
    if (art == oaLinie || art == oaBogen) {
        if (hilfslinientyp(typ))
            r = r && hilfslinienzeigen == 1 && !(druckaktiv == 1 && hilfsliniennichtdrucken == 1);
        else
            r = r && linienzeigen == 1;
    }
    if (!flaechenart(art)) return r;
    if (typ < 0) {
        // A filled object is an area: the line toggles above do not count.
        QString schraffur;
        // Without a hatch text the area follows flaechenzeigen; with one, either of the two hatch
        // toggles keeps it in the picture.
        schraffurlesen(slot, schraffur);
        return schraffur.isEmpty() ? flaechenzeigen == 1
                                   : (schraffurenzeigen == 1 || schraffurraenderzeigen == 1);
    }
    // Above 0 the outline also needs linienzeigen; type 0 adds no condition here.
    return typ > 0 ? r && linienzeigen == 1 : r;
}

bool auswahlnurziel(TargetKind ziel) {
    return ziel == TargetKind::SymbolPreview || nurauswahlzeichnen == 1 ||
           (ziel == TargetKind::Printer && auswahldrucken == 1);
}

bool ebenenexport() {
    return wmfexport == 1 && (nuraktuelleunterebene == 1 || nuraktuelleebene == 1);
}

// nuraktuelleebene wins when both flags are set: the sublayer is compared only while it is off.
bool nurdieseebene(const Merkmale& m) {
    return m.planteil == aktplanteil && (nuraktuelleebene == 1 || m.folie == aktfolie);
}

// Outside the window on one side: both values beyond the same edge.
bool ausserhalb(double a, double b, double links, double rechts) {
    return (links > a && links > b) || (rechts < a && rechts < b);
}

}  // namespace

void zeichentest_init() {
    nurauswahlzeichnen = auswahldrucken = 0;
    wmfexport = nuraktuelleebene = nuraktuelleunterebene = 0;
    hilfsliniennichtdrucken = 0;
    schraffurraenderzeigen = 0;
    gruppentiefe = 0;
    gruppezeichnen = 0;
}

bool objektzeichenbar(std::int32_t slot, platform::TargetKind ziel, std::uint8_t& planteil,
                      const TLiniendaten*& linie) {
    linie = nullptr;
    if (slot < 1 || slot > objektende) return false;
    if (!objektlebt(slot)) return false;
    // This return and the layer export below come before gruppenregel, so the group state does not
    // move on such targets; their answers do not use it.
    if (auswahlnurziel(ziel)) return markiert(slot);
    const TObjektart art = objekttyplesen(slot);
    const Merkmale m = merkmalelesen(slot, art, linie);
    planteil = m.planteil;
    if (ebenenexport()) return nurdieseebene(m);
    // gruppenregel has to stand first because && stops at the first false. Behind ebenenregel, a
    // group marker on a hidden layer would not be counted and the depth would be wrong for the
    // slots after it. A selected object is drawn even when one of these rules hides it.
    const bool gezeigt =
        gruppenregel(slot, art, ziel) && ebenenregel(m) && artregel(slot, art, m.typ);
    return gezeigt || (auswahlvorhanden == 1 && markiert(slot));
}

// Leaves the group state alone, so it can be asked for a single slot in any order, even in the
// middle of a pass.
bool objektsichtbar(std::int32_t slot) {
    if (slot < 1 || slot > objektende || !objektlebt(slot)) return false;
    const TObjektart art = objekttyplesen(slot);
    const TLiniendaten* linie = nullptr;
    const Merkmale m = merkmalelesen(slot, art, linie);
    return ebenenregel(m) && artregel(slot, art, m.typ);
}

bool objektzeichenbar(std::int32_t slot, platform::TargetKind ziel, std::uint8_t& planteil) {
    const TLiniendaten* linie = nullptr;
    return objektzeichenbar(slot, ziel, planteil, linie);
}

// ---- Window tests -------------------------------------------------------------------

bool linieimbereich(double x1, double y1, double x2, double y2, std::int32_t links,
                    std::int32_t oben, std::int32_t rechts, std::int32_t unten) {
    // Compares boxes only, so true does not prove contact: with a window of 0 to 100 the segment
    // from (-50, 80) to (20, 150) is accepted although it passes outside the corner.
    return !ausserhalb(y1, y2, oben, unten) && !ausserhalb(x1, x2, links, rechts);
}

bool gruppeimbereich(double x1, double y1, double x2, double y2, std::int32_t links,
                     std::int32_t oben, std::int32_t rechts, std::int32_t unten) {
    return linieimbereich(x1, y1, x2, y2, links, oben, rechts, unten);
}

bool bogenimbereich(double mx, double my, double r1, double r2, std::int32_t links,
                    std::int32_t oben, std::int32_t rechts, std::int32_t unten) {
    // A negative radius counts by its size. With r = 20 and rechts = 100, a centre at mx = 115 is
    // kept, since its left side 95 is not beyond 100; one at 125 is dropped.
    const double r = std::max(std::abs(r1), std::abs(r2));
    return !(oben > my + r || unten < my - r || links > mx + r || rechts < mx - r);
}

bool polygonimbereich(std::int32_t anzahl, std::int32_t links, std::int32_t oben,
                      std::int32_t rechts, std::int32_t unten) {
    // The limit keeps the loop inside punktex and punktey; a count of 0 or less gives false.
    const std::int32_t n = std::min<std::int32_t>(anzahl, punktpuffergroesse);
    bool links_ = false, rechts_ = false, oben_ = false, unten_ = false;
    for (std::int32_t i = 0; i < n; ++i) {
        const double x = punktex[i], y = punktey[i];
        const bool waagrecht = x >= links && x <= rechts;
        const bool senkrecht = y >= oben && y <= unten;
        if (waagrecht && senkrecht) return true;
        links_ |= x < links;
        rechts_ |= x > rechts;
        oben_ |= y < oben;
        unten_ |= y > unten;
    }
    return (oben_ && unten_) || (links_ && rechts_);
}

bool bezierimbereich(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, std::int32_t links, std::int32_t oben, std::int32_t rechts,
                     std::int32_t unten) {
    const double xs[] = {x1, x2, x3, x4};
    const double ys[] = {y1, y2, y3, y4};
    bool l = true, r = true, o = true, u = true;
    for (int i = 0; i < 4; ++i) {
        l = l && xs[i] < links;
        r = r && xs[i] > rechts;
        o = o && ys[i] < oben;
        u = u && ys[i] > unten;
    }
    // A Bezier curve stays within the hull of its control points, so four points beyond one side
    // rule out the whole curve. Points spread over different outer sides give true, even if the
    // curve itself misses the window.
    return !(l || r || o || u);
}

// ---- Transparency check ----------------------------------------------------------------

void transparenzpruefen(platform::TargetKind ziel) {
    transparenzvorhanden = 0;
    if (transparenzzeigen != 1) return;
    gruppentiefe = 0;
    gruppezeichnen = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        std::uint8_t planteil = 0;
        // The draw test has to be the left operand: it counts group markers and must run for each
        // slot up to the hit. Returning at the hit can leave gruppentiefe above 0, so the next
        // pass has to reset it.
        if (objektzeichenbar(i, ziel, planteil) && objekttransparent(i)) {
            transparenzvorhanden = 1;
            return;
        }
    }
}

void transparenzpruefen(const platform::Canvas& canvas) {
    transparenzpruefen(canvas.kind());
}

bool objekttransparent(std::int32_t slot) {
    std::uint8_t wert = 0;
    transparenzlesen(slot, wert);
    if (wert != 0) return true;
    const TBitmapdaten* b = bitmapsatz(slot);
    return b && b->transparent == 1;
}
