// A new drawing with bitmaps to work on, and the progress seam recorded.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <functional>
#include <vector>

#include "model/auswahl.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/objektdaten.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "raster/bitmapfunktionen.h"
#include "raster/vektorscanner.h"

class Raster : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        vektorlisteleeren();
        zusammengefasst = 0;
        bitmaphooks = {};
        bitmaphooks.fortschrittzeigen = [this](const QString& t) { titel.push_back(t); };
        bitmaphooks.fortschrittsetzen = [this](int w) { werte.push_back(w); };
        bitmaphooks.ereignisseverarbeiten = [this] {
            if (beiereignis) beiereignis();
        };
        bitmaphooks.fortschrittschliessen = [this] { ++geschlossen; };
    }
    void TearDown() override {
        bitmaphooks = {};
        vektorlisteleeren();
    }

    // A new bitmap (kind 39 with fuellung) in its own undo step, selected
    // alone for the bitmap commands.
    std::int32_t bitmap(const QImage& bild, bool fuellung = false) {
        undoschrittbeginnen();
        naechstesbitmapfuellung = fuellung ? 1 : 0;
        bitmapanfuegen(0, bild, 0, 0, 100, 0, 0, 50, 0);
        undoneuesobjekt(objektanzahl);
        waehlen(objektanzahl);
        return objektanzahl;
    }
    void waehlen(std::int32_t s) {
        markierungsetzen(s, 1);
        auswahlvorhanden = 1;
        bildobjekt = s;
        bitmapfunktionenaktiv = 1;
    }
    static QImage bild(int w, int h, QColor c = Qt::white) {
        QImage b(w, h, QImage::Format_BGR888);
        b.fill(c);
        return b;
    }
    static QImage bildvon(std::int32_t s) {
        QImage b;
        bitmapbildlesen(s, b);
        return b.convertToFormat(QImage::Format_BGR888);
    }
    static QImage maskevon(std::int32_t s) {
        return bitmapmaskelesen(s).convertToFormat(QImage::Format_BGR888);
    }
    // The only live bitmap slot.
    static std::int32_t lebendesbitmap() {
        for (std::int32_t s = 1; s <= objektanzahl; ++s)
            if (objektlebt(s) && bitmapsatz(s)) return s;
        return 0;
    }

    std::vector<QString> titel;
    std::vector<int> werte;
    int geschlossen = 0;
    std::function<void()> beiereignis;
};
