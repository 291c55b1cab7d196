// What every benchmark of the main window sets up before the window exists:
// the program's files in a temporary folder, and message boxes answered
// with their defaults (none is expected; one is printed).
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdio>

#include "files/einstellungsdatei.h"
#include "platform/folders.h"
#include "platform/messagebox.h"

inline void fensterbenchvorbereiten(const QTemporaryDir& ordner) {
    platform::setWritableFolder(ordner.path());
    programmdatei = ordner.path() + QStringLiteral("/quarnel");
    programmargumente = {programmdatei};
    platform::setMessageBackend([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "message box: %s\n", r.text.toUtf8().constData());
        return platform::defaultAnswer(r.buttons);
    });
}
