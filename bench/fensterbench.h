// What every benchmark of the main window sets up before the window exists:
// the program's files in a temporary folder, and message boxes answered
// with their defaults (none is expected; one is printed). Fensterbench then
// builds the window itself.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "files/einstellungsdatei.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/global.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"

inline void fensterbenchvorbereiten(const QTemporaryDir& ordner) {
    platform::setWritableFolder(ordner.path());
    programmdatei = ordner.path() + QStringLiteral("/quarnel");
    programmargumente = {programmdatei};
    platform::setMessageBackend([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "message box: %s\n", r.text.toUtf8().constData());
        return platform::defaultAnswer(r.buttons);
    });
}

// The main window of a benchmark, made after the set-up above and the
// model's start, at the size given (none: its own), shown and settled.
struct Fensterbench {
    QTemporaryDir ordner;
    bool vorbereitet = (fensterbenchvorbereiten(ordner), modellstarten(), true);
    TFenster fenster;

    explicit Fensterbench(QSize groesse = QSize()) {
        if (groesse.isValid()) fenster.resize(groesse);
        fenster.show();
        QCoreApplication::processEvents();
    }
};

// Every snap mode on, and the cursor read where the last move happened, as a
// user's mouse is: the moves of a benchmark search as hard as they can.
// anzahl short lines at random, spread over spanne times the surface each way
// and centred on it (1: all in view), in one undo step unless told not to.
// The seed gives the same drawing run by run; a benchmark that fills again
// passes another.
inline void linienfuellen(TFenster& f, int anzahl, double spanne, std::uint32_t saat = 12345,
                          bool undoschritt = true) {
    if (undoschritt) undoschrittbeginnen();
    const double b = f.zeichenflaeche()->width(), h = f.zeichenflaeche()->height();
    const double versatz = (spanne - 1) / 2;
    std::uint32_t z = saat;
    const auto zufall = [&z] {
        z = z * 1664525u + 1013904223u;
        return (z >> 8) / double(1 << 24);
    };
    for (int i = 0; i < anzahl; ++i) {
        const double x = (zufall() * spanne - versatz) * b, y = (zufall() * spanne - versatz) * h;
        linieanfuegen(0, x, y, x + zufall() * 40 - 20, y + zufall() * 40 - 20);
        undoneuesobjekt(objektanzahl);
    }
}

inline void allefangartenan(TFenster& f) {
    fangenendpunkte = fangenmittelpunkte = fangenquadranten = fangenlinienschnitt = 1;
    fangenlinienkreisschnitt = fangenkreisschnitt = fangenkanten = 1;
    fangenpolygonlinienschnitt = fangenpolygonschnitt = 1;
    fangcursorlesen = [&f] { return f.zeichenflaeche()->mapToGlobal(QPoint(mausx, mausy)); };
}

// Median and worst wall time of a run of events, in milliseconds.
struct Ereigniszeiten {
    double median = 0, schlechteste = 0;
    int anzahl = 0;
};

// Times each of n calls of arbeit in wall time.
inline Ereigniszeiten ereignissemessen(const std::function<void()>& arbeit, int n = 200) {
    std::vector<double> zeiten;
    zeiten.reserve(n);
    for (int i = 0; i < n; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        arbeit();
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return {zeiten[zeiten.size() / 2], zeiten.back(), n};
}

// Counts the events after which the rubber band stands somewhere else: a
// move that never reached the tool leaves it where it was.
struct Bandzaehler {
    double x = vorschaux, y = vorschauy;
    int bewegt = 0;
    void pruefen() {
        if (vorschaux >= 0.0 && (vorschaux != x || vorschauy != y)) ++bewegt;
        x = vorschaux;
        y = vorschauy;
    }
};

inline void zeitendrucken(const char* was, int objekte, const Ereigniszeiten& z, int bewegt) {
    std::printf(
        "%s, %d objects: median %.3f ms, worst %.3f ms over %d events, %d moved the "
        "rubber band (target < 16 ms)\n",
        was, objekte, z.median, z.schlechteste, z.anzahl, bewegt);
}
