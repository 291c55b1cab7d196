// The real window with a tool running, driven by mouse events on the
// drawing surface: a move before every click, as a user makes it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/benutzerursprung.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/clock.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"

class Werkzeuglauf : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        werkzeuge_init();
        platform::setTickCount(5'000'000);
        TFenster& f = starten();
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        flaeche = f.zeichenflaeche();
        fensteraktiv = 1;
        eingabepause = 0;
        benutzerwinkel = 0.0f;
        fangaktiv = 0;  // exact pixels unless a test snaps
        // A move to where the cursor already is makes no event.
        QTest::mouseMove(flaeche, QPoint(2, 2));
    }
    void TearDown() override {
        benutzerwinkel = 0.0f;
        fangaktiv = 1;
        fangenendpunkte = 0;
        winkelraster = 0;
        fangcursorlesen = nullptr;
        platform::setTickCount(std::nullopt);
        Programmlauf::TearDown();
    }

    void werkzeug(std::uint16_t code) {
        aktwerkzeug = code;
        fenster->startparameter();
    }
    void bewegen(QPoint p) { QTest::mouseMove(flaeche, p); }
    void klicken(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        bewegen(p);
        QTest::mouseClick(flaeche, b, {}, p);
        // Two clicks at one place are no double click for these tools.
        platform::setTickCount(platform::tickCount() + 1000);
    }
    void klicken(std::initializer_list<QPoint> punkte) {
        for (QPoint p : punkte) klicken(p);
    }
    QImage bild() const { return flaeche->bildschirm().copy(); }

    static double weltx(double px) { return px * zoomfaktor + ursprungx; }
    static double welty(double py) { return py * zoomfaktor + ursprungy; }
    static bool lebt(std::int32_t slot) {
        const int s = undostufelesen(slot);
        return s > 0 && s <= aktundostufe;
    }

    Zeichenflaeche* flaeche = nullptr;
};
