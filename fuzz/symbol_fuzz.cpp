// libFuzzer target: the symbol reader on arbitrary bytes, read once as a
// ".QNS" file and once as a ".SY2" file (their magic fields differ), into a
// fresh drawing. Message boxes answer at once.
#include <QByteArrayView>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

#include "files/symbolfunktionen.h"
#include "fuzzstille.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/messagebox.h"
#include "render/flaechen.h"

void auswahl_init();

namespace {

void zeichnungneu() {
    alleobjekteloeschen();
    undo_init();
    attribute_init();
    vermassung_init();
    gruppen_init();
    textbildobjekte_init();
    flaechen_init();
    auswahl_init();
    symbolfunktionen_init();
    aktfarbe = 0;
    aktlinientyp = 1;
    aktstift = 1;
    undoschrittbeginnen();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    qtmeldungenverwerfen();
    platform::setMessageBackend(
        [](const platform::MessageRequest&) { return platform::MsgResult::Ok; });
    global_init();
    systemtexteladen();
    zoomfaktor = 0.37;
    undotiefe = 10;
    objektspeicher_init();
    planteileneu();
    for (int p = 1; p <= maxstifte; ++p) stiftbreiten[p] = p * 1000;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView daten(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* name : {"fuzz.QNS", "fuzz.SY2"}) {
        zeichnungneu();
        symbolausdaten(daten, QString::fromLatin1(name));
    }
    return 0;
}
