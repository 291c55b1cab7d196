// libFuzzer target: the drawing reader on arbitrary bytes.
//
// Every input is read as a fresh drawing. Message boxes are answered with
// their default and the load-cancel question, when the last byte of the
// input asks for it at that progress step, with "Alles verwerfen", all
// silently. The hatch folders are left empty, so no hatch file is written or
// looked up: the target exercises the parsing, not the disk.
#include <QByteArray>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "fuzzstille.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/systemtexte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/messagebox.h"
#include "render/flaechen.h"
#include "render/schraffurneu.h"

namespace {

int schritte = 0;
int abbruchschritt = -1;

void zeichnungleeren() {
    alleobjekteloeschen();
    undo_init();
    planteileneu();
    attribute_init();
    zeichnungsformat_init();
    vermassung_init();
    texturliste.clear();
    zoomfaktor = 1;
    weltbreite = welthoehe = 10000;
    blattbreite = 420;
    blatthoehe = 297;
    zuladenaktiv = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    qtmeldungenverwerfen();
    platform::setMessageBackend(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    schraffurordner.clear();
    zeichnungsschraffurordner.clear();
    schraffurkennzahl = QStringLiteral("12345678");
    global_init();
    systemtexteladen();
    objektspeicher_init();
    shellhooks.ladenabbruchfragen = [] {
        return ++schritte == abbruchschritt ? Ladenabbruchwahl::allesverwerfen
                                            : Ladenabbruchwahl::weiterladen;
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zeichnungleeren();
    schritte = 0;
    abbruchschritt = size > 0 && data[size - 1] < 100 ? data[size - 1] : -1;
    const QByteArray daten(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    zeichnungausdatenladen(daten, QString());
    ladefehler = 0;
    return 0;
}
