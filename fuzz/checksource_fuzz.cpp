// libFuzzer target: the macro checker on arbitrary source text (bytes read
// as Windows-1252): compiling, colouring every line, and colouring only the
// lines that changed against the last check.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "macro/makrochecker.h"
#include "platform/cp1252.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString quelle = platform::fromCp1252(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    puffer.clear();
    if (checksource(quelle, true, false)) {
        // The list always ends with the two closing rows.
        if (Programm.anzahl() < 2 || Programm.text(Programm.anzahl() - 1) != QStringLiteral("#") ||
            tokenanzahl != Programm.anzahl() - 2)
            std::abort();
    }
    std::vector<Gefaerbtezeile> gefaerbt;
    checksource(quelle, true, true, &gefaerbt);
    puffer = quelle.left(quelle.size() / 2).split(u'\n');
    checksource(quelle, false, true, &gefaerbt);
    for (const auto& z : gefaerbt)
        for (const auto& s : z.spannen)
            if (s.anfang < 0 || s.laenge < 0) std::abort();
    return 0;
}
