// Print job tests: a drawing on a sheet of chosen size and a fake printer as
// the current one; the settings and job flags in their start state.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "model/global.h"
#include "platform/printer.h"
#include "render/drucken.h"
#include "render/renderzustand.h"
#include "zeichnungsfixture.h"

class Druck : public Zeichnung {
protected:
    void SetUp() override {
        Zeichnung::SetUp();
        druckmethode = 1;
        drucksegmente = 1;
        pdfoptimieren = 0;
        druckbereichpasst = 0;
        angepasstdrucken = 0;
        schnittmarken = 1;
        blattrandzeigen = 0;
        transparenzzeigen = 1;
        zeichnungsmassstab = 100;
        weltbreite = welthoehe = 10000;
        blatt(297, 210);
    }
    void TearDown() override {
        platform::setCurrentPrinter(nullptr);
        auswahldrucken = 0;
        blattrandzeigen = 0;
        Zeichnung::TearDown();
    }

    static void blatt(int breite, int hoehe) {
        blattbreite = breite;
        blatthoehe = hoehe;
        blattlinks = weltbreite / 2 - breite / 2;
        blattoben = welthoehe / 2 - hoehe / 2;
    }

    // An empty store for the next case of a table.
    static void leeren() {
        alleobjekteloeschen();
        objektspeicher_init();
        undoschrittbeginnen();
    }

    // A fake printer (paper given portrait) made current.
    static platform::FakePrinter& drucker(double b, double h, int dpi, double rand,
                                          bool pixel = false) {
        auto p = std::make_unique<platform::FakePrinter>(b, h, dpi, rand, rand, pixel);
        platform::FakePrinter& r = *p;
        platform::setCurrentPrinter(std::move(p));
        return r;
    }

    // A filled polygon in sheet millimetres (COLORREF colour).
    static Tpolygondaten& blattflaeche(const std::vector<std::pair<double, double>>& p,
                                       std::int32_t farbe, std::uint8_t transparenz = 0) {
        Tpolygondaten& d = *polygonsatz(objekt(oaPolygon));
        for (auto [x, y] : p) {
            d.x.push_back(blattlinks + x);
            d.y.push_back(blattoben + y);
        }
        // Closed: the first point again, and the spare cell.
        for (int i = 0; i < 2; ++i) {
            d.x.push_back(d.x.front());
            d.y.push_back(d.y.front());
        }
        d.anzahl = static_cast<std::uint16_t>(p.size() + 1);
        d.farbe = farbe;
        d.linientyp = -1;
        d.stift = 3;
        d.transparenz = transparenz;
        d.planteil = aktplanteil;
        d.folie = aktfolie;
        return d;
    }

    // A line in sheet millimetres (from the sheet's top-left corner).
    static TLiniendaten& blattlinie(double x1, double y1, double x2, double y2,
                                    std::uint8_t stift = 1) {
        return linie(blattlinks + x1, blattoben + y1, blattlinks + x2, blattoben + y2, 1, stift);
    }
};
