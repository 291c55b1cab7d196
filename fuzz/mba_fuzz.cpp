// libFuzzer target: the MBA reader on arbitrary bytes, as a drawing and in
// insert mode, then the drawing written back as MBA.
#include <cstddef>
#include <cstdint>

#include "austauschfuzz.h"
#include "exchange/mbaladen.h"
#include "exchange/mbaspeichern.h"
#include "model/vektorenverwaltung.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    austauschfuzzstart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray daten(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int modus = 0; modus < 2; ++modus) {
        austauschzeichnungneu();
        einfuegemodus = static_cast<std::uint8_t>(modus);
        mbaausdatenladen(daten, QString());
        einfuegemodus = 0;
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (undostufelesen(i) == 0) undostufesetzen(i, aktundostufe);
        (void)mbaspeicherndaten();
    }
    return 0;
}
