/*
 * Writes binary records into a growing byte buffer and reads them back from a view with bounds
 * checks. The writer stores through begin_ into spare room; when that runs out, grow and reserve
 * enlarge the block. data() and take() trim the buffer and drop the room, so the next write goes
 * through reserve again. In the reader, a read or skip that does not fit ends in need, which
 * records the first failure; from then on reads yield nothing and the position stays put.
 */
#include "platform/bytestream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/cp1252.h"

namespace platform {

// ---- ByteWriter ------------------------------------------------------------

// A copy shares the bytes written (and neither keeps room in them); a move
// takes the buffer, room and all.
ByteWriter::ByteWriter(const ByteWriter& other) : buf_(other.data()), size_(other.size_) {}

// begin_ stays valid because moving a QByteArray hands over its heap block; the source is zeroed
// so that its next write reserves afresh.
ByteWriter::ByteWriter(ByteWriter&& other) noexcept
    : buf_(std::move(other.buf_)), begin_(other.begin_), room_(other.room_), size_(other.size_) {
    other.begin_ = nullptr;
    other.room_ = other.size_ = 0;
}

ByteWriter& ByteWriter::operator=(const ByteWriter& other) {
    if (this != &other) {
        buf_ = other.data();
        begin_ = nullptr;
        room_ = 0;
        size_ = other.size_;
    }
    return *this;
}

ByteWriter& ByteWriter::operator=(ByteWriter&& other) noexcept {
    if (this != &other) {
        buf_ = std::move(other.buf_);
        begin_ = other.begin_;
        room_ = other.room_;
        size_ = other.size_;
        other.begin_ = nullptr;
        other.room_ = other.size_ = 0;
    }
    return *this;
}

void ByteWriter::grow(qsizetype n) {
    // After data() room_ is 0, so size_ carries the doubling. Written byte by byte, the first byte
    // gets a room of 64 and the 65th one of 128.
    reserve(std::max<qsizetype>({2 * std::max(room_, size_), size_ + n, 64}));
}

void ByteWriter::reserve(qsizetype n) {
    n = std::max(n, size_);
    if (n <= room_ && begin_) return;
    buf_.resize(size_);  // only what was written moves
    buf_.reserve(n);
    buf_.resize(n);  // the new bytes are left unset
    begin_ = buf_.data();
    room_ = n;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A million objects' records: tens of megabytes touched once each; huge
    // pages take the fault per 4 KiB away. Only whole pages inside the block.
    constexpr qsizetype gross = qsizetype{8} << 20;
    if (n >= gross) {
        const auto seite = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        // madvise wants a page-aligned start: rounding up here and down at the end turns 10000 to
        // 20000 into 12288 to 16384 with 4096-byte pages. It is only a hint, so its result is not
        // used.
        const auto anfang =
            (reinterpret_cast<std::uintptr_t>(begin_ + size_) + seite - 1) / seite * seite;
        const auto ende = reinterpret_cast<std::uintptr_t>(begin_ + n) / seite * seite;
        if (ende > anfang) madvise(reinterpret_cast<void*>(anfang), ende - anfang, MADV_HUGEPAGE);
    }
#endif
}

const QByteArray& ByteWriter::data() const {
    buf_.resize(size_);
    begin_ = nullptr;
    // With no room, the test room_ - size_ < n sends the next write to grow before begin_, now
    // null, is used.
    room_ = 0;
    return buf_;
}

QByteArray ByteWriter::take() {
    data();
    // Zeroed only after data() has trimmed the buffer to it; the writer is then empty and can be
    // filled again.
    size_ = 0;
    return std::move(buf_);
}

void ByteWriter::bytes(QByteArrayView data) {
    const qsizetype n = data.size();
    if (n <= 0) return;
    if (room_ - size_ < n) {
        // The source may lie in this very buffer.
        const char* alt = buf_.constData();
        // Growing may free the block the source points into, as in w.bytes(w.data()), so such
        // bytes are copied out first.
        if (data.data() >= alt && data.data() < alt + buf_.size()) {
            const QByteArray kopie = data.toByteArray();
            bytes(kopie);
            return;
        }
        grow(n);
    }
    std::memcpy(begin_ + size_, data.data(), static_cast<std::size_t>(n));
    size_ += n;
}

void ByteWriter::cp1252(const QString& text) {
    bytes(toCp1252(text));
}

void ByteWriter::shortString(const QString& text, int maxLen) {
    QByteArray b = toCp1252(text);
    // Cut in code-page bytes, and held to 255 because the length must fit one byte; a negative
    // maxLen writes just a zero length.
    const qsizetype len = std::min<qsizetype>(b.size(), std::clamp(maxLen, 0, 255));
    u8(static_cast<std::uint8_t>(len));
    bytes(QByteArrayView(b.constData(), len));
}

void ByteWriter::fill(qsizetype n, char byte) {
    if (n <= 0) return;
    if (room_ - size_ < n) grow(n);
    std::memset(begin_ + size_, byte, static_cast<std::size_t>(n));
    size_ += n;
}

bool ByteWriter::patchU32(qsizetype offset, std::uint32_t v) {
    // With fewer than four bytes written size_ - 4 is negative, so every offset fails.
    if (offset < 0 || offset > size_ - 4) return false;
    if (!begin_) reserve(size_ + 64);  // after data(): the buffer may be shared
    for (int i = 0; i < 4; ++i) begin_[offset + i] = static_cast<char>(v >> (8 * i));
    return true;
}

// ---- ByteReader ------------------------------------------------------------

void ByteReader::fail(const QString& why) {
    if (failed_) return;
    failed_ = true;
    error_ = why;
}

bool ByteReader::need(std::int64_t n, const char* what) {
    if (failed_) return false;
    if (n < 0) {
        fail(QStringLiteral("%1: negative size %2 at offset %3").arg(what).arg(n).arg(pos_));
        return false;
    }
    if (static_cast<std::uint64_t>(n) > remaining()) {
        fail(QStringLiteral("%1: %2 bytes needed at offset %3, %4 left")
                 .arg(what)
                 .arg(n)
                 .arg(pos_)
                 .arg(remaining()));
        return false;
    }
    return true;
}

std::uint64_t ByteReader::getFailed(int n) {
    need(n, "read past end");
    return 0;
}

QByteArray ByteReader::bytes(std::int64_t n) {
    if (!need(n, "byte block")) return {};
    QByteArray out(data_.data() + pos_, static_cast<qsizetype>(n));
    pos_ += static_cast<qsizetype>(n);
    return out;
}

QString ByteReader::cp1252(std::int64_t n) {
    if (!need(n, "text")) return {};
    QString out = fromCp1252(data_.sliced(pos_, static_cast<qsizetype>(n)));
    pos_ += static_cast<qsizetype>(n);
    return out;
}

QString ByteReader::shortString() {
    if (!need(1, "short string")) return {};
    const unsigned char len = static_cast<unsigned char>(data_[pos_]);
    // The length byte is counted in but not yet consumed, so a text that does not fit leaves pos_
    // on it.
    if (!need(1 + std::int64_t{len}, "short string")) return {};
    QString out = fromCp1252(data_.sliced(pos_ + 1, len));
    pos_ += 1 + len;
    return out;
}

bool ByteReader::skip(std::int64_t n) {
    if (!need(n, "skip")) return false;
    pos_ += static_cast<qsizetype>(n);
    return true;
}

bool ByteReader::seek(std::int64_t pos) {
    if (failed_) return false;
    // A bad position fails the reader for good; seeking back does not revive it.
    if (pos < 0 || pos > data_.size()) {
        fail(QStringLiteral("seek to %1 outside %2 bytes").arg(pos).arg(data_.size()));
        return false;
    }
    pos_ = static_cast<qsizetype>(pos);
    return true;
}

bool ByteReader::canRead(std::uint64_t count, std::uint64_t itemSize) const {
    // Any number of zero-size items fits, and the division below must not see 0.
    if (itemSize == 0) return !failed_;
    // count * itemSize <= remaining, without overflowing the product.
    return !failed_ && count <= remaining() / itemSize;
}

}  // namespace platform
