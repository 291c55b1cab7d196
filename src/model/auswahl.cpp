#include "model/auswahl.h"

#include <algorithm>

#include "model/attribute.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"

namespace {

void ecken(double x1, double y1, double x2, double y2, double x3, double y3) {
    grenzenerweitern(x1, y1);
    grenzenerweitern(x2, y2);
    grenzenerweitern(x3, y3);
    grenzenerweitern(x3 + (x2 - x1), y3 + (y2 - y1));
}

// The stored points of one object grow the selection box.
void objektgrenzenerweitern(std::int32_t slot) {
    if (const TLiniendaten* d = liniensatz(slot)) {
        grenzenerweitern(d->x1, d->y1);
        grenzenerweitern(d->x2, d->y2);
    } else if (const tbogendaten* b = bogensatz(slot)) {
        grenzenerweitern(b->mittex - b->radiusx, b->mittey - b->radiusy);
        grenzenerweitern(b->mittex + b->radiusx, b->mittey + b->radiusy);
    } else if (const Tpolygondaten* p = polygonsatz(slot)) {
        const std::size_t n = std::min({std::size_t(p->anzahl), p->x.size(), p->y.size()});
        for (std::size_t i = 0; i < n; ++i) grenzenerweitern(p->x[i], p->y[i]);
    } else if (const Tbezierdaten* z = beziersatz(slot)) {
        grenzenerweitern(z->x1, z->y1);
        grenzenerweitern(z->x2, z->y2);
        grenzenerweitern(z->x3, z->y3);
        grenzenerweitern(z->x4, z->y4);
    } else if (const tmessdaten* m = vermassungssatz(slot)) {
        grenzenerweitern(m->x1, m->y1);
        grenzenerweitern(m->x2, m->y2);
        grenzenerweitern(m->x3, m->y3);
        grenzenerweitern(m->x4, m->y4);
    } else if (const TBitmapdaten* bm = bitmapsatz(slot)) {
        ecken(bm->x1, bm->y1, bm->x2, bm->y2, bm->x3, bm->y3);
    } else if (const TMetafiledaten* mf = metafilesatz(slot)) {
        ecken(mf->x1, mf->y1, mf->x2, mf->y2, mf->x3, mf->y3);
    } else if (const Tfliestextdaten* f = fliestextsatz(slot)) {
        // Stands in for the box of its lines until text measuring is here.
        grenzenerweitern(f->x, f->y);
    }
    // Single-line texts and group markers contribute nothing.
}

bool lebendigbei(std::int32_t slot) {
    return slot >= 1 && slot <= objektende && objektlebt(slot);
}

}  // namespace

void grenzenerweitern(double x, double y) {
    if (x < auswahlxmin) auswahlxmin = x;
    if (y < auswahlymin) auswahlymin = y;
    if (x > auswahlxmax) auswahlxmax = x;
    if (y > auswahlymax) auswahlymax = y;
}

void auswahlauswerten() {
    auswahlxmin = auswahlymin = 1e9;
    auswahlxmax = auswahlymax = -1e9;
    auswahlvorhanden = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (markierungen[i] != 1) continue;
        auswahlvorhanden = 1;
        if (objektlebt(i)) objektgrenzenerweitern(i);
    }
}

bool objektanwaehlbar(std::int32_t slot, std::int32_t /*modus*/) {
    if (slot < 1 || slot > objektende) return false;
    if (fixiertlesen(slot) != 0) return false;
    if (!objektlebt(slot)) return false;
    std::uint8_t planteil = 1, folie = 1;
    planteillesen(slot, planteil);
    folielesen(slot, folie);
    if (planteil > maxplanteile || folie > maxfolien) return false;
    if (planteilgeschuetzt[planteil] != 0) return false;
    if (planteil != aktplanteil && planteilsichtbar[planteil] == 0) return false;
    return foliegeschuetzt[planteil][folie] == 0;
}

void gruppemarkieren(std::int32_t slot, std::int32_t tiefe, std::uint8_t wert,
                     std::int32_t& anfang) {
    if (slot > 1) {
        std::int32_t n = tiefe;
        for (std::int32_t i = std::min(slot - 1, objektende); i >= 1 && n != 0; --i) {
            if (!lebendigbei(i)) continue;
            markierungen[i] = wert;
            if (objektarten[i] == oaGruppenanfang && --n == 0) anfang = i;
            if (objektarten[i] == oaGruppenende) ++n;
        }
    }
    if (slot < objektanzahl) {
        std::int32_t n = tiefe;
        for (std::int32_t i = std::max(slot + 1, 1); i <= objektanzahl && n != 0; ++i) {
            if (!lebendigbei(i)) continue;
            markierungen[i] = wert;
            if (objektarten[i] == oaGruppenanfang) ++n;
            if (objektarten[i] == oaGruppenende) --n;
        }
    }
}
