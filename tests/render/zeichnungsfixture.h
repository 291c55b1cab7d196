// A fresh drawing for the renderer's tests: the model as at start-up, every
// display toggle on, one open undo step, pens 1..24 of 0.1 mm steps, and
// helpers that append objects of the current step.
#pragma once

#include <QString>
#include <cstdint>

#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/modellfixture.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "render/renderzustand.h"
#include "render/zeichentest.h"

inline void anzeigeneinschalten() {
    linienzeigen = flaechenzeigen = schraffurenzeigen = beschriftungenzeigen = 1;
    vermassungzeigen = bitmapszeigen = verlaeufezeigen = hilfslinienzeigen = 1;
}

class Zeichnung : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        attribute_init();
        anwaehlbar_init();
        zeichentest_init();
        shellhooks = {};
        anzeigeneinschalten();
        stiftmindestbreite = 0;
        radiermodus = 0;
        texturenzeigen = 0;
        for (int p = 1; p <= maxstifte; ++p) stiftbreiten[p] = p * 1000;  // 0.1 mm steps
        undoschrittbeginnen();
    }
    void TearDown() override { shellhooks = {}; }

    // An object of the kind with a default record, alive in the current step.
    static std::int32_t objekt(TObjektart art) {
        const std::int32_t slot = objektanhaengen(art);
        undoneuesobjekt(slot);
        return slot;
    }

    static TLiniendaten& linie(double x1, double y1, double x2, double y2, TLinientyp typ = 1,
                               std::uint8_t stift = 1, std::int32_t farbe = 0) {
        TLiniendaten& d = *liniensatz(objekt(oaLinie));
        d.x1 = x1;
        d.y1 = y1;
        d.x2 = x2;
        d.y2 = y2;
        d.linientyp = typ;
        d.stift = stift;
        d.farbe = farbe;
        d.planteil = aktplanteil;
        d.folie = aktfolie;
        return d;
    }

    // A group begin marker with its stored box and name.
    static std::int32_t gruppenanfang(const QString& name, double x1, double y1, double x2,
                                      double y2) {
        const std::int32_t slot = objekt(oaGruppenanfang);
        tgruppendaten& g = *gruppensatz(slot);
        g.name = name;
        g.x1 = x1;
        g.y1 = y1;
        g.x2 = x2;
        g.y2 = y2;
        g.planteil = aktplanteil;
        g.folie = aktfolie;
        return slot;
    }
    static std::int32_t gruppenende() { return objekt(oaGruppenende); }
};
