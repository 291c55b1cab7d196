#include "platform/bytestream.h"

#include <algorithm>
#include <bit>

#include "platform/cp1252.h"

namespace platform {

// ---- ByteWriter ------------------------------------------------------------

void ByteWriter::cp1252(const QString& text) {
    buf_.append(toCp1252(text));
}

void ByteWriter::shortString(const QString& text, int maxLen) {
    QByteArray b = toCp1252(text);
    const qsizetype len = std::min<qsizetype>(b.size(), std::clamp(maxLen, 0, 255));
    u8(static_cast<std::uint8_t>(len));
    buf_.append(b.constData(), len);
}

void ByteWriter::fill(qsizetype n, char byte) {
    if (n > 0) buf_.append(n, byte);
}

bool ByteWriter::patchU32(qsizetype offset, std::uint32_t v) {
    if (offset < 0 || offset > buf_.size() - 4) return false;
    for (int i = 0; i < 4; ++i) buf_[offset + i] = static_cast<char>(v >> (8 * i));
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
    if (pos < 0 || pos > data_.size()) {
        fail(QStringLiteral("seek to %1 outside %2 bytes").arg(pos).arg(data_.size()));
        return false;
    }
    pos_ = static_cast<qsizetype>(pos);
    return true;
}

bool ByteReader::canRead(std::uint64_t count, std::uint64_t itemSize) const {
    if (itemSize == 0) return !failed_;
    // count * itemSize <= remaining, without overflowing the product.
    return !failed_ && count <= remaining() / itemSize;
}

}  // namespace platform
