// Little-endian reading and writing over memory, for the binary file formats.
//
// Files are read whole and parsed with a ByteReader that never reads past its
// view: a read that does not fit returns 0 (or empty), reads nothing, and
// leaves the reader failed for good, so a parser can read a whole record and
// check ok() once. Records are written field by field with a ByteWriter.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>

namespace platform {

class ByteWriter {
public:
    ByteWriter() = default;
    ByteWriter(const ByteWriter& other);
    ByteWriter(ByteWriter&& other) noexcept;
    ByteWriter& operator=(const ByteWriter& other);
    ByteWriter& operator=(ByteWriter&& other) noexcept;
    ~ByteWriter() = default;

    void u8(std::uint8_t v) { put(v, 1); }
    void i8(std::int8_t v) { put(static_cast<std::uint8_t>(v), 1); }
    void u16(std::uint16_t v) { put(v, 2); }
    void i16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
    void u64(std::uint64_t v) { put(v, 8); }
    void i64(std::int64_t v) { put(static_cast<std::uint64_t>(v), 8); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }

    void bytes(QByteArrayView data);
    // Raw code-page bytes, no length.
    void cp1252(const QString& text);
    // Pascal short string: a length byte, then at most maxLen (<= 255) bytes.
    void shortString(const QString& text, int maxLen = 255);
    void fill(qsizetype n, char byte = 0);

    qsizetype size() const { return size_; }
    // Room for n bytes in all, so a file whose size is known up front is
    // laid out without moving. Large buffers ask for huge pages.
    void reserve(qsizetype n);
    // Drops what was written after the first n bytes.
    void truncate(qsizetype n) { size_ = std::clamp<qsizetype>(n, 0, size_); }
    // What was written. The reference stays valid until the next write.
    const QByteArray& data() const;
    QByteArray take();

    // Overwrites four bytes written earlier (a length known only later).
    // Returns false, changing nothing, if they do not lie inside the buffer.
    bool patchU32(qsizetype offset, std::uint32_t v);
    bool patchI32(qsizetype offset, std::int32_t v) {
        return patchU32(offset, static_cast<std::uint32_t>(v));
    }

private:
    // Inline: every field of a record goes through here. The buffer's bytes
    // beyond size_ are room: a field is stored straight into it.
    void put(std::uint64_t v, int n) {
        if (room_ - size_ < n) grow(n);
        char* b = begin_ + size_;
        for (int i = 0; i < n; ++i) b[i] = static_cast<char>(v >> (8 * i));
        size_ += n;
    }
    // Room for n more bytes: the buffer doubles (or takes what is asked).
    void grow(qsizetype n);

    // buf_ holds room_ bytes whenever begin_ is set; data() trims it to the
    // bytes written (and drops the room, so nothing writes into a buffer it
    // may share).
    mutable QByteArray buf_;
    mutable char* begin_ = nullptr;
    mutable qsizetype room_ = 0;
    qsizetype size_ = 0;
};

class ByteReader {
public:
    explicit ByteReader(QByteArrayView data) : data_(data) {}

    std::uint8_t u8() { return static_cast<std::uint8_t>(get(1)); }
    std::int8_t i8() { return static_cast<std::int8_t>(get(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(get(2)); }
    std::int16_t i16() { return static_cast<std::int16_t>(get(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
    std::int32_t i32() { return static_cast<std::int32_t>(get(4)); }
    std::uint64_t u64() { return get(8); }
    std::int64_t i64() { return static_cast<std::int64_t>(get(8)); }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(u64()); }

    // These read all n bytes or nothing; n < 0 fails.
    QByteArray bytes(std::int64_t n);
    QString cp1252(std::int64_t n);
    // A length byte and that many code-page bytes.
    QString shortString();
    bool skip(std::int64_t n);
    // Moves to an absolute position; the end itself is allowed.
    bool seek(std::int64_t pos);

    // True when n more bytes (or count items of itemSize bytes) are left;
    // never fails the reader. For capping counts taken from the file.
    bool canRead(std::uint64_t n) const { return !failed_ && n <= remaining(); }
    bool canRead(std::uint64_t count, std::uint64_t itemSize) const;

    qsizetype pos() const { return pos_; }
    qsizetype size() const { return data_.size(); }
    std::uint64_t remaining() const { return static_cast<std::uint64_t>(data_.size() - pos_); }

    bool ok() const { return !failed_; }
    bool failed() const { return failed_; }
    // Why the first failure happened, for logs.
    const QString& error() const { return error_; }

private:
    // Inline: every field of a record comes through here; only a read past
    // the end (or after a failure) takes the slow path.
    std::uint64_t get(int n) {
        if (failed_ || n > data_.size() - pos_) return getFailed(n);
        const auto* p = reinterpret_cast<const unsigned char*>(data_.data()) + pos_;
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= std::uint64_t{p[i]} << (8 * i);
        pos_ += n;
        return v;
    }
    std::uint64_t getFailed(int n);
    // Checks that n bytes can be taken; on failure records why.
    bool need(std::int64_t n, const char* what);
    void fail(const QString& why);

    QByteArrayView data_;
    qsizetype pos_ = 0;
    bool failed_ = false;
    QString error_;
};

}  // namespace platform
