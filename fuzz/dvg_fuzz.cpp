// libFuzzer target: the DVG reader on arbitrary bytes, as a drawing and as
// a symbol.
#include <cstddef>
#include <cstdint>

#include "austauschfuzz.h"
#include "exchange/dvgschnittstelle.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    austauschfuzzstart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray daten(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    austauschzeichnungneu();
    dvgausdatenladen(daten);
    austauschzeichnungneu();
    dvgsymbolausdatenladen(daten);
    return 0;
}
