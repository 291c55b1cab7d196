// libFuzzer target: the ZVG reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "austauschfuzz.h"
#include "exchange/zvgfilter.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    austauschfuzzstart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    austauschzeichnungneu();
    // The constructor copies the bytes, so the reader gets a buffer of exactly this size instead
    // of a view of the fuzzer's memory.
    zvgausdatenladen(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                     QString());
    return 0;
}
