// Metafiles: the bytes of a Windows metafile (EMF, or anything else a drawing
// carries) with the picture size taken from an EMF header.
//
// Only the bytes are kept and passed along here; nothing is played back. The
// size comes from the header's frame rectangle (hundredths of a millimetre),
// converted to pixels at 96 dpi, the way a Windows screen reports a
// metafile's size. Bytes that are not an EMF have size 0 x 0.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace platform {

class Metafile {
public:
    Metafile() = default;
    explicit Metafile(QByteArray data) { setData(std::move(data)); }

    const QByteArray& data() const { return data_; }
    void setData(QByteArray data);

    bool isEmpty() const { return data_.isEmpty(); }
    // True when the bytes start with a valid enhanced-metafile header.
    bool isEnhanced() const { return enhanced_; }

    // Picture size in pixels at 96 dpi; 0 when the bytes are no EMF.
    int width() const { return width_; }
    int height() const { return height_; }
    // The header's frame size in 0.01 mm; 0 when the bytes are no EMF.
    std::int32_t frameWidth() const { return frameWidth_; }
    std::int32_t frameHeight() const { return frameHeight_; }

private:
    QByteArray data_;
    bool enhanced_ = false;
    int width_ = 0, height_ = 0;
    std::int32_t frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace platform
