// The model of a new, empty drawing, as the program sets it up at start-up.
#pragma once

#include <gtest/gtest.h>

#include "model/global.h"
#include "model/systemtexte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

inline void modellzuruecksetzen() {
    global_init();
    systemtexteladen();
    zoomfaktor = 1;
    undotiefe = 10;
    undo_init();
    alleobjekteloeschen();
    objektspeicher_init();
    planteileneu();
}

class Modell : public ::testing::Test {
protected:
    void SetUp() override { modellzuruecksetzen(); }
};
