// Set-up shared by the exchange fuzz targets: an offscreen application,
// message boxes answered at once, and a fresh drawing per input.
#pragma once

#include <QGuiApplication>

#include "model/auswahlbefehle.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/undo.h"
#include "platform/messagebox.h"

inline void austauschfuzzstart(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    platform::setMessageBackend(
        [](const platform::MessageRequest&) { return platform::MsgResult::Ok; });
}

inline void austauschzeichnungneu() {
    modell_init();
    weltbreite = welthoehe = 4000;
    blattbreite = 420;
    blatthoehe = 297;
    blattlageberechnen();
    einheitenfaktor = 1;
    zeichnungsmassstab = 1;
    undoschrittbeginnen();
}
