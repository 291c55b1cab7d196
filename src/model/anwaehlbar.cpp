/*
 * Decides slot by slot whether an object can be picked, and marks the group around a slot.
 * objektanwaehlbar reads layer, sublayer and line type and passes them through the layer test, the
 * sublayer test and the display toggles; the first failure ends it. Enclosing groups cannot be
 * read from the slot itself, so pruefkette remembers them between calls. It must be brought to the
 * slot before insymbolgruppe is asked, and a scan has to meet one of a group's markers before its
 * members.
 */
#include "model/anwaehlbar.h"

#include <algorithm>
#include <vector>

#include "model/attribute.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"

namespace {

// ---- Group context of the symbol test ---------------------------------------------

// A group around the slots tested lately: the slots of its markers (ende =
// the list end when its end marker is missing) and whether it is a symbol.
struct Pruefgruppe {
    std::int32_t anfang = 0;
    std::int32_t ende = 0;
    bool symbol = false;
    QString name;
};

// Outermost first. Entries nest, so those that hold a slot are a prefix.
std::vector<Pruefgruppe> pruefkette;

bool lebendemarke(std::int32_t slot, TObjektart art) {
    return slot >= 1 && slot <= objektanzahl && objektarten[slot] == art && objektlebt(slot);
}

// Starts on the begin marker itself, so the depth is 1 before anything can close it. With begin
// markers at 3 and 5 and end markers at 7 and 9, a search from 3 counts 1, 2, 1, 0 and returns 9.
std::int32_t gruppenendesuchen(std::int32_t anfang) {
    std::int32_t tiefe = 0;
    for (std::int32_t i = anfang; i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        if (objektarten[i] == oaGruppenanfang) ++tiefe;
        if (objektarten[i] == oaGruppenende && --tiefe == 0) return i;
    }
    return objektanzahl;
}

// 0 when the end marker closes no group.
std::int32_t gruppenanfangsuchen(std::int32_t ende) {
    std::int32_t tiefe = 0;
    for (std::int32_t i = std::min(ende, objektanzahl); i >= 1; --i) {
        if (!objektlebt(i)) continue;
        if (objektarten[i] == oaGruppenende) ++tiefe;
        if (objektarten[i] == oaGruppenanfang && --tiefe == 0) return i;
    }
    return 0;
}

void pruefnamesetzen() {
    if (pruefkette.empty())
        pruefgruppenname.clear();
    else
        pruefgruppenname = pruefkette.back().name;
}

// Drops the groups that do not hold the slot (or whose begin marker is gone).
void ketteanpassen(std::int32_t slot) {
    while (!pruefkette.empty()) {
        const Pruefgruppe& g = pruefkette.back();
        if (g.anfang <= slot && slot <= g.ende && lebendemarke(g.anfang, oaGruppenanfang)) break;
        pruefkette.pop_back();
    }
}

void gruppemerken(std::int32_t anfang, std::int32_t ende) {
    QString name;
    if (const tgruppendaten* d = gruppensatz(anfang)) name = d->name;
    pruefkette.push_back({anfang, ende, symbolgruppenname(name), name});
}

// Plain objects only remove entries; new ones come from markers. Going up through begin markers 3
// and 5 with ends 7 and 9, the chain grows to {3,9}, {5,7}; slot 8 drops {5,7}, and end marker 9
// finds its group already on top. Going down, 9 and 7 build the same chain.
void gruppenkontextpflegen(std::int32_t slot, std::int32_t modus) {
    const TObjektart art = objektarten[slot];
    if (art == oaGruppenanfang) {
        ketteanpassen(slot);
        if (pruefkette.empty() || pruefkette.back().anfang != slot)
            gruppemerken(slot, gruppenendesuchen(slot));
    } else if (art == oaGruppenende) {
        ketteanpassen(slot);
        if (pruefkette.empty() || pruefkette.back().ende != slot) {
            if (const std::int32_t anfang = gruppenanfangsuchen(slot); anfang != 0)
                gruppemerken(anfang, slot);
        }
    } else if (modus == 0) {
        pruefkette.clear();  // the caller says: outside every group
    } else {
        ketteanpassen(slot);
    }
    pruefnamesetzen();
}

// Called after gruppenkontextpflegen for the same slot.
bool insymbolgruppe() {
    // Asks every level, so a plain group nested in a symbol group is hidden with it.
    return std::any_of(pruefkette.begin(), pruefkette.end(),
                       [](const Pruefgruppe& g) { return g.symbol; });
}

// ---- Layer and sublayer ---------------------------------------------------------

bool hilfslinie(TLinientyp t) {
    return t >= 50 && t <= 69;
}

// Indexes the layer table, so the caller has to check maxplanteile first. Modes other than 1 and 2
// show no layer.
bool planteilgezeigt(std::uint8_t planteil) {
    return planteilanzeigemodus == 1 ||
           (planteilanzeigemodus == 2 && planteilsichtbar[planteil] == 1);
}

// Protection is asked first, so it blocks even the current layer unless pick-all is on. The
// current layer and help lines off the layers need not be shown; the remaining ways in require it.
bool planteilpasst(std::uint8_t planteil, TLinientyp typ) {
    if (planteilgeschuetzt[planteil] != 0 && allesanwaehlbar != 1) return false;
    if (planteil == aktplanteil) return true;
    if (hilfslinie(typ) && hilfslinienaufebenen == 0) return true;
    if ((pfeilwerkzeugaktiv == 1 || auswahlalleebenen == 1) &&
        (planteilgezeigt(planteil) || alleebenensichtbar == 1))
        return true;
    if (aktwerkzeug == letztestrimmwerkzeug || aktwerkzeug == letzteskonstruktionswerkzeug)
        return planteilgezeigt(planteil);
    return false;
}

bool foliepasst(std::uint8_t planteil, std::uint8_t folie) {
    if (foliegeschuetzt[planteil][folie] != 0) return false;  // even in pick-all mode
    bool bereich = false;
    // pfeilwerkzeugaktiv widens the scope for other layers and other sublayers, not for the active
    // sublayer, which depends on its own switch alone.
    if (planteil != aktplanteil)
        bereich = auswahlalleebenen == 1 || pfeilwerkzeugaktiv == 1;
    else if (folie == aktfolie)
        bereich = auswahlaktiveunterebene == 1;
    else
        bereich = auswahlsichtbareunterebenen == 1 || pfeilwerkzeugaktiv == 1;
    const bool gezeigt = folie == aktivefolie[planteil] || folienanzeigemodus[planteil] == 1 ||
                         alleebenensichtbar == 1 ||
                         (folienanzeigemodus[planteil] == 2 && foliesichtbar[planteil][folie] == 1);
    return bereich && gezeigt;
}

// ---- Display toggles -------------------------------------------------------------

bool flaechengezeigt(std::int32_t slot) {
    // schraffurlesen leaves the name alone when the slot has no area attributes, so it has to
    // start empty and then counts as a plain fill.
    QString schraffur;
    schraffurlesen(slot, schraffur);
    return schraffur.isEmpty() ? flaechenzeigen != 0 : schraffurenzeigen != 0;
}

bool artgezeigt(std::int32_t slot, TObjektart art, TLinientyp typ) {
    switch (art) {
        case oaBemassung:
            return vermassungzeigen != 0;
        case oaFuellung:
            return flaechenzeigen != 0;
        case oaBitmap:
        case oaMetafile:
            return bitmapszeigen != 0;
        case oaText:
        case oaFliestext:
            return beschriftungenzeigen != 0;
        case oaVerlauf:
            return verlaeufezeigen != 0;
        case oaSchraffurlinie:
            return schraffurenzeigen != 0;
        default:
            break;
    }
    if (art == oaLinie || art == oaBogen) {
        if (hilfslinie(typ) ? hilfslinienzeigen == 0 : linienzeigen == 0) return false;
    }
    // The sign of the type tells area from outline: -3 asks the fill or hatch toggle, 3 asks
    // linienzeigen.
    if (art == oaBogen || art == oaBezier || art == oaSpline || art == oaPolygon) {
        if (typ < 0 && !flaechengezeigt(slot)) return false;
        if (typ >= 1 && typ <= 49 && linienzeigen == 0) return false;
    }
    return true;
}

}  // namespace

void anwaehlbar_init() {
    allesanwaehlbar = 0;
    pfeilwerkzeugaktiv = 0;
    auswahlaktiveunterebene = auswahlsichtbareunterebenen = auswahlalleebenen = 1;
    letztestrimmwerkzeug = letzteskonstruktionswerkzeug = 0;
    alleebenensichtbar = 0;
    hilfslinienaufebenen = 0;
    pruefkette.clear();
    pruefgruppenname.clear();
}

// Matches anywhere in the name: "Detail 4" becomes "DETAIL 4" and holds DET, and "Asymmetrie"
// counts through SYM.
bool symbolgruppenname(const QString& name) {
    const QString gross = name.toUpper();
    for (const char16_t* kennung : {u"SYM", u"QNS", u"SY2", u"DET"})
        if (gross.contains(QStringView(kennung))) return true;
    return false;
}

bool objektanwaehlbar(std::int32_t slot, std::int32_t modus) {
    if (slot < 1 || slot > objektanzahl) return false;
    const bool lebt = objektlebt(slot);
    // The context follows every live marker, whatever the result; it only
    // matters, and is only kept, while symbols are hidden.
    if (lebt && modus >= 0 && symbolezeigen == 0) gruppenkontextpflegen(slot, modus);
    if (fixiertlesen(slot) != 0 && allesanwaehlbar != 1) return false;
    if (!lebt) return false;

    std::uint8_t planteil = 1;
    std::uint8_t folie = 1;
    TLinientyp typ = 1;
    planteillesen(slot, planteil);
    folielesen(slot, folie);
    linientyplesen(slot, typ);
    // The limits guard the table lookups: planteil and folie are used as indexes in the two tests
    // that follow.
    bool ergebnis = planteil <= maxplanteile && folie <= maxfolien && planteilpasst(planteil, typ);
    // Help lines skip the sublayer test; for them the layer decides.
    if (ergebnis && !hilfslinie(typ)) ergebnis = foliepasst(planteil, folie);
    if (!ergebnis) return false;
    // A marker tested with modus 0 is not stopped here, although its own group is on the chain.
    if (modus > 0 && symbolezeigen == 0 && insymbolgruppe()) return false;
    return artgezeigt(slot, objektarten[slot], typ);
}

// Walks away from the slot in both directions, counting down at markers that leave a group and up
// at markers that enter a neighbouring one. With begins at 2 and 4, slot 6, ends at 7 and 9 and
// tiefe 2, the first pass marks 5 down to 2 and sets anfang to 2, the second marks 7 to 9. A tiefe
// of 0 marks nothing.
void gruppemarkieren(std::int32_t slot, std::int32_t tiefe, std::uint8_t wert,
                     std::int32_t& anfang) {
    if (slot > 1) {
        std::int32_t n = tiefe;
        for (std::int32_t i = std::min(slot - 1, objektanzahl); i >= 1 && n != 0; --i) {
            if (!objektlebt(i)) continue;
            markierungen[i] = wert;
            if (objektarten[i] == oaGruppenanfang && --n == 0) anfang = i;
            if (objektarten[i] == oaGruppenende) ++n;
        }
    }
    if (slot < objektanzahl) {
        std::int32_t n = tiefe;
        for (std::int32_t i = std::max(slot + 1, 1); i <= objektanzahl && n != 0; ++i) {
            if (!objektlebt(i)) continue;
            markierungen[i] = wert;
            if (objektarten[i] == oaGruppenanfang) ++n;
            if (objektarten[i] == oaGruppenende) --n;
        }
    }
}
