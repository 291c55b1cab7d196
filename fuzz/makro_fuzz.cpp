// libFuzzer target: a compiled macro file of arbitrary bytes, read and run
// for at most 100,000 tokens. The host refuses everything outside the run:
// no macro folder (so no file opens), no program starts, every dialog
// cancelled.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

#include "macro/makrohooks.h"
#include "macro/makrointerpreter.h"
#include "model/global.h"
#include "model/modell.h"
#include "platform/folders.h"

namespace {

QString pfad;
std::int64_t blicke = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    modell_init();
    zeichnungsmassstab = 1.0;
    einheitenfaktor = 1.0;
    pfad = platform::tempFolder() + QStringLiteral("fuzz.MAK");
    makrohooks.starten = [](const QString&, const QString&) { return false; };
    makrohooks.warten = [](const QString&, const QString&) { return 254; };
    makrohooks.dateiwaehlen = [](bool, const QString&, const QString&, const QString&,
                                 const QString&, const QString&) { return QString(); };
    makrohooks.zufallssaat = [] { return 1u; };
    makrohooks.jetzt = [] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); };
    makrohooks.systemticks = [] { return 12345u; };
    // The clock is looked at every 64 tokens; each look is 50 ms later, so
    // the filter runs each time and stops the run after 100,000 tokens.
    makrohooks.laufzeit = [] { return (++blicke) * 50; };
    makrohooks.ereignissedurchlassen = [] {
        if (blicke * 64 > 100'000) makroabbruch = 1;
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    makroordner.clear();
    makroordneralt.clear();
    aktwerkzeug = 0;
    makrowartet = 0;
    einheit = 1;
    einheitenfaktor = 1.0;
    blicke = 0;
    makrodatei = pfad;
    makrostarten(QString());
    makrodatei.clear();
    return 0;
}
