// libFuzzer target: the ini engine and the value lists on arbitrary bytes.
// The bytes are parsed as a profile file; every value found is read as each
// kind of value list and as single numbers, then written back through the
// engine (replacing in place and adding), and the file's bytes are parsed a
// second time.
#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>

#include "files/wertelisten.h"
#include "fuzzstille.h"
#include "model/zahltexte.h"
#include "platform/inifile.h"

namespace {

template <class F>
void versuchen(F&& f) {
    try {
        f();
    } catch (const Konvertierungsfehler&) {
    }
}

void wertlesen(const QString& wert) {
    std::array<double, 12> zahlen{};
    std::array<std::int32_t, 12> ganz{};
    std::array<std::uint8_t, 12> bytes{};
    versuchen([&] { zahlenlistelesen(wert, zahlen); });
    intlistelesen(wert, ganz);
    versuchen([&] { boollistelesen(wert, bytes); });
    versuchen([&] { bytelistelesen(wert, bytes); });
    versuchen([&] { intlistefuellen(wert, ganz); });
    versuchen([&] { listenwertlesen(wert); });
    versuchen([&] { listenganzzahllesen(wert); });
    QString text;
    zahlenlisteschreiben(text, zahlen);
    intlisteschreiben(text, ganz);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qtmeldungenverwerfen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray daten(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    platform::IniFile ini = platform::IniFile::fromBytes(daten);
    const QStringList abschnitte = ini.sections();
    int gelesen = 0;
    for (const QString& a : abschnitte) {
        for (const QString& k : ini.keys(a)) {
            if (++gelesen > 64) break;
            wertlesen(ini.value(a, k));
        }
    }
    const QString abschnitt = abschnitte.isEmpty() ? QStringLiteral("Neu") : abschnitte.first();
    const QStringList schluessel = ini.keys(abschnitt);
    const QString name = schluessel.isEmpty() ? QStringLiteral("Wert") : schluessel.first();
    ini.setValue(abschnitt, name, QStringLiteral("1;2,5;3;"));
    ini.setValue(QStringLiteral("Zusatz"), QStringLiteral("Liste"), QStringLiteral("0;1;"));
    const platform::IniFile wieder = platform::IniFile::fromBytes(ini.bytes());
    wertlesen(wieder.value(abschnitt, name));
    return 0;
}
