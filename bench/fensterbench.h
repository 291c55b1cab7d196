// What every benchmark of the main window sets up before the window exists:
// the program's files in a temporary folder, and message boxes answered
// with their defaults (none is expected; one is printed). Fensterbench then
// builds the window itself.
#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

#include "files/einstellungsdatei.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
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
inline void allefangartenan(TFenster& f) {
    fangenendpunkte = fangenmittelpunkte = fangenquadranten = fangenlinienschnitt = 1;
    fangenlinienkreisschnitt = fangenkreisschnitt = fangenkanten = 1;
    fangenpolygonlinienschnitt = fangenpolygonschnitt = 1;
    fangcursorlesen = [&f] { return f.zeichenflaeche()->mapToGlobal(QPoint(mausx, mausy)); };
}
