// libFuzzer target: the older WMF import on arbitrary bytes. The metafile is
// played onto the recording canvas, its calls become MBA records and those
// are read into a fresh drawing, as the import does through its temporary
// file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "austauschfuzz.h"
#include "exchange/konverter.h"
#include "exchange/mbaladen.h"
#include "exchange/wmfelemente.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    austauschfuzzstart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<dxf::Element> elemente;
    if (!metafileelemente(bytes, elemente)) return 0;
    austauschzeichnungneu();
    wmfimport = 1;
    mbaausdatenladen(elementembadaten(elemente), QString());
    wmfimport = 0;
    return 0;
}
