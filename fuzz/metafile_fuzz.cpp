// libFuzzer target: the metafile player on arbitrary bytes.
//
// Every input is played twice onto a small picture: once into a plain
// rectangle and once into a mirrored one, which runs the other branches of
// the mapping. Nothing may be read past the input.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"
#include "platform/metafileplayer.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of its own, so the bytes end exactly where the input does.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QImage bild(64, 48, QImage::Format_BGR888);
    bild.fill(Qt::white);
    platform::ImageCanvas canvas(bild, platform::TargetKind::Other);
    platform::playMetafile(canvas, bytes, 0, 0, 64, 48);
    platform::playMetafile(canvas, bytes, 60, 40, 4, 8);
    return 0;
}
