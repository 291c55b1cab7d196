// Shared by the fuzz targets: the picture decoders warn about every broken
// PNG, JPEG or BMP through Qt's message log, which would bury libFuzzer's
// own output. Those messages are dropped.
#pragma once

#include <QtGlobal>

inline void qtmeldungenverwerfen() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}
