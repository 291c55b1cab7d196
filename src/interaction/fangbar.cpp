/*
 * Judges one slot by a chain of rejections, running from slot range and kind through life, layer
 * and sublayer to the display toggle of the kind. The small predicates combine the display modes
 * with the snap switches and change nothing, so the answer depends on the globals at the moment of
 * the call. Help lines pass the scope tests more easily than other objects, and their visibility
 * is therefore tested beforehand.
 */
#include "interaction/fangbar.h"

#include <QString>

#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "shell/programmeinstellungen.h"

namespace {

bool planteilgezeigt(std::uint8_t l) {
    return l == aktplanteil || planteilanzeigemodus == 1 ||
           (planteilanzeigemodus == 2 && l <= maxplanteile && planteilsichtbar[l] == 1);
}

bool foliegezeigt(std::uint8_t l, std::uint8_t s) {
    if (l > maxplanteile || s > maxfolien) return false;
    return s == aktivefolie[l] || folienanzeigemodus[l] == 1 ||
           (folienanzeigemodus[l] == 2 && foliesichtbar[l][s] == 1);
}

// A help line that the user cannot see must not attract the cursor.
bool hilfsliniesichtbar(std::uint8_t l, std::uint8_t s) {
    return alleebenensichtbar == 1 || (planteilgezeigt(l) && foliegezeigt(l, s));
}

// The current layer needs just one of the three switches, and a help line is treated as if it lay
// there. Another layer needs fangensfsp and must also be displayed, by mode 1 or by its own flag
// in mode 2.
bool planteilimbereich(std::uint8_t l, bool hilfslinie) {
    if ((l == aktplanteil || hilfslinie) && (fangenafap == 1 || fangensfap == 1 || fangensfsp == 1))
        return true;
    if (l != aktplanteil && planteilanzeigemodus == 1 && fangensfsp == 1) return true;
    return planteilanzeigemodus == 2 && l <= maxplanteile && planteilsichtbar[l] == 1 &&
           fangensfsp == 1;
}

// The range test comes first because l and s index the tables below. Then fangenafap admits the
// active sublayer, fangensfap the displayed sublayers of the current layer, and fangensfsp those
// of other layers.
bool folieimbereich(std::uint8_t l, std::uint8_t s, bool hilfslinie) {
    if (l > maxplanteile || s > maxfolien) return false;
    if (((s == aktfolie && l == aktplanteil) || hilfslinie) && fangenafap == 1) return true;
    const std::uint8_t modus = folienanzeigemodus[l];
    if (((foliesichtbar[l][s] == 1 && modus == 2) || modus == 1) && l == aktplanteil &&
        fangensfap == 1)
        return true;
    return (s == aktivefolie[l] || foliesichtbar[l][s] == 1 || modus == 1) && l != aktplanteil &&
           fangensfsp == 1;
}

// The sign of typ chooses the toggle: from 1 up it counts as a line, 0 always shows, and a
// negative value is an area, where an empty hatch text means a plain fill.
bool flaechegezeigt(std::int32_t slot, TLinientyp typ) {
    if (typ >= 1) return linienzeigen != 0;
    if (typ == 0) return true;
    QString schraffur;
    schraffurlesen(slot, schraffur);
    return schraffur.isEmpty() ? flaechenzeigen != 0 : schraffurenzeigen != 0;
}

bool artgezeigt(std::int32_t slot, TObjektart art, TLinientyp typ) {
    switch (art) {
        case oaBemassung:
            return vermassungzeigen != 0;
        case oaBitmap:
            return bitmapszeigen != 0;
        case oaVerlauf:
            return verlaeufezeigen != 0;
        case oaText:
            return beschriftungenzeigen != 0;
        case oaLinie:
        case oaWand:
            return hilfslinientyp(typ) ? hilfslinienzeigen != 0 : linienzeigen != 0;
        case oaBogen:
        case oaPolygon:
        case oaBezier:
        case oaSpline:
            return flaechegezeigt(slot, typ);
        default:
            return true;
    }
}

}  // namespace

bool objektfangbar(void*, std::int32_t slot) {
    if (slot < 1 || slot > objektende) return false;
    const TObjektart art = objekttyplesen(slot);
    if (art == oaGruppenanfang || art == oaGruppenende || art == oaSchraffurlinie) return false;
    if (!objektlebt(slot)) return false;
    std::uint8_t l = 1, s = 1;
    planteillesen(slot, l);
    folielesen(slot, s);
    TLinientyp typ = 0;
    linientyplesen(slot, typ);
    const bool hilfslinie = hilfslinientyp(typ);
    if (hilfslinie && !hilfsliniesichtbar(l, s)) return false;
    if (!planteilimbereich(l, hilfslinie)) return false;
    if (!folieimbereich(l, s, hilfslinie)) return false;
    return artgezeigt(slot, art, typ);
}
