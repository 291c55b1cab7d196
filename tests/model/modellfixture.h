// The model of a new, empty drawing, as the program sets it up at start-up.
#pragma once

#include <gtest/gtest.h>

#include "model/auswahl.h"
#include "model/modell.h"
#include "model/global.h"
#include "model/systemtexte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

inline void modellzuruecksetzen() { modell_init(); }

// Every kind shown, symbols included (the start-up settings of a new user).
inline void alleanzeigeneinschalten() {
    linienzeigen = flaechenzeigen = schraffurenzeigen = beschriftungenzeigen = 1;
    vermassungzeigen = bitmapszeigen = verlaeufezeigen = hilfslinienzeigen = symbolezeigen = 1;
}

class Modell : public ::testing::Test {
protected:
    void SetUp() override { modellzuruecksetzen(); }
};
