#include "model/ebenenverschieben.h"

#include <QString>

#include "model/attribute.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"

namespace {

// A stored layer or sublayer byte can come from a damaged file; outside the
// tables it has no name.
QString folienname(int planteil, int folie) {
    if (planteil < 1 || planteil > maxplanteile || folie < 1 || folie > maxfolien) return {};
    return folienamen[planteil][folie];
}

bool linienart(TObjektart a) {
    return a == oaLinie || a == oaWandlinie || a == oaWand || a == oaSchraffurlinie ||
           a == oaLinie15;
}

// Whether the slot's kind keeps a layer byte (the group end does not).
bool hatsatz(std::int32_t slot) {
    return mitpool(objekttyplesen(slot), [](auto&) {});
}

// The sublayer of target layer t for an object that sat on sublayer s0 of
// layer l0; may create the sublayer behind the last named one.
std::uint8_t gleichnamigefolie(std::int32_t slot, int l0, int s0, int t) {
    const QString name = folienname(l0, s0);
    if (s0 >= 1 && s0 <= maxfolien && folienname(t, s0) == name) return std::uint8_t(s0);
    const Qt::CaseSensitivity fall =
        linienart(objekttyplesen(slot)) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int m = 1;; ++m) {
        if (QString::compare(folienname(t, m), name, fall) == 0) return std::uint8_t(m);
        if (m == maxfolien) return std::uint8_t(maxfolien);
        if (folienname(t, m + 1).isEmpty()) {
            // Created as the sublayer dialog would: visible and open, or the
            // moved objects could vanish under "sichtbare Unterebenen".
            folienamen[t][m + 1] = name;
            foliesichtbar[t][m + 1] = 1;
            foliegeschuetzt[t][m + 1] = 0;
            hookrufen(shellhooks.foliemenuesetzen, m + 1);
            return std::uint8_t(m + 1);
        }
    }
}

}  // namespace

void auswahlplanteilsetzen(std::uint8_t modus) {
    if (modus > 1) return;
    const int t = aktplanteil;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (markierunglesen(i) != 1 || !hatsatz(i)) continue;
        if (modus == 0) {
            planteilsetzen(i, aktplanteil);
            foliesetzen(i, aktfolie);
            continue;
        }
        std::uint8_t l0 = 0, s0 = 0;
        planteillesen(i, l0);
        folielesen(i, s0);
        planteilsetzen(i, aktplanteil);
        // Only the current layer's names exist in a valid table.
        if (t >= 1 && t <= maxplanteile) foliesetzen(i, gleichnamigefolie(i, l0, s0, t));
    }
}

// Both renumberings run over the undo copies too (slots up to objektende):
// an undo must bring an object back onto the layer number its layer has now.
void planteilnummernkorrigieren(std::uint8_t n) {
    for (std::int32_t i = 1; i <= objektende; ++i) {
        if (!hatsatz(i)) continue;
        std::uint8_t l = 0;
        planteillesen(i, l);
        if (l > n) planteilsetzen(i, std::uint8_t(l - 1));
    }
}

void folienummernkorrigieren(std::uint8_t n) {
    for (std::int32_t i = 1; i <= objektende; ++i) {
        if (!hatsatz(i)) continue;
        std::uint8_t l = 0, f = 0;
        planteillesen(i, l);
        if (l != aktplanteil) continue;
        folielesen(i, f);
        if (f > n) foliesetzen(i, std::uint8_t(f - 1));
    }
}
