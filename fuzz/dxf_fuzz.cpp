// libFuzzer target: our DXF reader and its block walk on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "exchange/dxf/dxfleser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dxf::Zeichnung z;
    if (!dxf::lesen(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), z)
             .isEmpty())
        return 0;
    QString meldung;
    std::size_t n = 0;
    dxf::ablaufen(z, [&n](const dxf::Element& e) { n += e.punkte.size(); }, 100000, meldung);
    return 0;
}
