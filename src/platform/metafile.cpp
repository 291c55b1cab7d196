/*
 * Stores a byte array and reads the frame rectangle of an EMF header to get the picture size in
 * 0.01 mm and in pixels. The fields are reset first, so an early return leaves size 0 and
 * enhanced_ false while the bytes stay stored.
 */
#include "platform/metafile.h"

#include <cmath>
#include <cstdlib>

#include "platform/bytestream.h"

namespace platform {

namespace {

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kMinHeaderSize = 88;
constexpr double kHundredthMmPerInch = 2540.0;
constexpr double kScreenDpi = 96.0;

// A frame extent in 0.01 mm as 96-dpi pixels, rounded half away from zero.
int framePixels(std::int64_t extent) {
    // A frame 21000 wide, or 210 mm, gives 21000 * 96 / 2540 = 793.7, so 794 pixels.
    return static_cast<int>(
        std::lround(static_cast<double>(extent) * kScreenDpi / kHundredthMmPerInch));
}

}  // namespace

void Metafile::setData(QByteArray data) {
    data_ = std::move(data);
    enhanced_ = false;
    width_ = height_ = 0;
    frameWidth_ = frameHeight_ = 0;

    ByteReader r(data_);
    const std::uint32_t type = r.u32();
    const std::uint32_t size = r.u32();
    r.skip(16);  // rclBounds, device pixels
    const std::int32_t left = r.i32(), top = r.i32(), right = r.i32(), bottom = r.i32();
    const std::uint32_t signature = r.u32();
    // The reads above are not checked one by one; r.ok() covers them together before a value is
    // used.
    if (!r.ok() || type != kEmrHeader || signature != kEmfSignature || size < kMinHeaderSize ||
        size > static_cast<std::uint64_t>(data_.size()))
        return;
    // 64-bit differences: a hostile frame cannot overflow.
    const std::int64_t w = std::llabs(static_cast<std::int64_t>(right) - left);
    const std::int64_t h = std::llabs(static_cast<std::int64_t>(bottom) - top);
    if (w > INT32_MAX || h > INT32_MAX) return;
    enhanced_ = true;
    frameWidth_ = static_cast<std::int32_t>(w);
    frameHeight_ = static_cast<std::int32_t>(h);
    width_ = framePixels(w);
    height_ = framePixels(h);
}

}  // namespace platform
