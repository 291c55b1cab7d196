// For the file tests: the smallest enhanced metafile the store takes, a
// header record with a 1 x 1 cm frame.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "platform/bytestream.h"

inline QByteArray kleinesemf() {
    platform::ByteWriter w;
    w.u32(1);
    w.u32(88);
    w.fill(16);
    for (std::int32_t v : {0, 0, 1000, 1000}) w.i32(v);
    w.u32(0x464D4520);
    w.fill(88 - 44);
    return w.take();
}
