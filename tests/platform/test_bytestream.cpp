/*
 * Writes values with ByteWriter, compares the bytes with hex text and reads them back with
 * ByteReader. The writer tests hold on to copies of its contents while it goes on writing, cutting
 * and patching, to prove that they share nothing visible. The reader tests drive it past the end
 * of small buffers: a read that does not fit returns zero or empty, leaves the position where it
 * was and puts the reader into a failed state that later calls cannot leave. For that reason each
 * failing case gets a reader of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/bytestream.h"

using namespace platform;

namespace {
QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}
}  // namespace

TEST(ByteStream, EveryTypeWritesExactBytesAndReadsBack) {
    ByteWriter w;
    w.u8(0xAB);
    w.i8(-1);
    w.u16(0x1234);
    w.i16(-2);
    w.u32(0x12345678);
    w.i32(-2);
    w.u64(0x0102030405060708ull);
    w.i64(-3);
    w.f32(1.0f);
    w.f64(1.0);
    w.f64(-2.5);
    // Numbers are little-endian and negative ones are in two's complement, so -2 as 16 bits is fe
    // ff. The float 1.0f is 0x3F800000 and comes out as 00 00 80 3f.
    EXPECT_EQ(w.data(), hex("ab"
                            "ff"
                            "3412"
                            "feff"
                            "78563412"
                            "feffffff"
                            "0807060504030201"
                            "fdffffffffffffff"
                            "0000803f"
                            "000000000000f03f"
                            "00000000000004c0"));

    const QByteArray buf = w.take();
    ByteReader r(buf);
    EXPECT_EQ(r.u8(), 0xAB);
    EXPECT_EQ(r.i8(), -1);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.u32(), 0x12345678u);
    EXPECT_EQ(r.i32(), -2);
    EXPECT_EQ(r.u64(), 0x0102030405060708ull);
    EXPECT_EQ(r.i64(), -3);
    EXPECT_EQ(r.f32(), 1.0f);
    EXPECT_EQ(r.f64(), 1.0);
    EXPECT_EQ(r.f64(), -2.5);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
}

// The writer keeps room beyond what was written: what data() shows, what a
// copy of it holds, a cut, a patch and writes after either, bytes taken from
// the writer's own contents and a buffer of many megabytes all stay exact.
TEST(ByteStream, WriterRoomNeverShowsOrLeaks) {
    ByteWriter w;
    w.u32(0x01020304);
    // A QByteArray copy shares its storage with the original until one of them is written, so the
    // writes below must not reach this one.
    const QByteArray erste = w.data();
    EXPECT_EQ(erste, hex("04030201"));
    w.u8(0xAA);
    EXPECT_EQ(erste, hex("04030201")) << "a copy of data() must not change";
    // The patch overwrites the first four bytes in little-endian order and leaves the appended aa
    // behind them.
    EXPECT_TRUE(w.patchU32(0, 0x0A0B0C0D));
    EXPECT_EQ(erste, hex("04030201"));
    EXPECT_EQ(w.data(), hex("0d0c0b0aaa"));
    // Only 0d 0c remain, and 0xBEEF is appended right after the cut as ef be.
    w.truncate(2);
    w.u16(0xBEEF);
    w.truncate(99);  // never grows
    EXPECT_EQ(w.data(), hex("0d0cefbe"));
    w.bytes(w.data());  // its own contents, while the buffer may move
    EXPECT_EQ(w.data(), hex("0d0cefbe0d0cefbe"));

    ByteWriter gross;
    gross.reserve(3);
    gross.u8(1);
    // About 21 million bytes, enough for the 20,000,004 written below: one byte, five million
    // times four, and three fill bytes.
    gross.reserve(20 << 20);
    const qsizetype n = 5'000'000;
    for (qsizetype i = 0; i < n; ++i) gross.u32(static_cast<std::uint32_t>(i));
    gross.fill(3, 'z');
    EXPECT_EQ(gross.size(), 1 + 4 * n + 3);
    const QByteArray alles = gross.take();
    EXPECT_EQ(alles.size(), 1 + 4 * n + 3);
    EXPECT_EQ(gross.size(), 0);
    ByteReader r(alles);
    EXPECT_EQ(r.u8(), 1);
    bool gleich = true;
    // Collected in one flag so that five million values do not need an expectation each.
    for (qsizetype i = 0; i < n; ++i) gleich = gleich && r.u32() == static_cast<std::uint32_t>(i);
    EXPECT_TRUE(gleich);
    EXPECT_EQ(r.bytes(3), "zzz");
    gross.u8(7);  // a taken writer starts afresh
    EXPECT_EQ(gross.data(), hex("07"));

    // Copies and moves keep their own bytes.
    ByteWriter kopie(gross);
    kopie.u8(8);
    gross.u8(9);
    EXPECT_EQ(kopie.data(), hex("0708"));
    EXPECT_EQ(gross.data(), hex("0709"));
    ByteWriter genommen(std::move(kopie));
    genommen.u8(10);
    EXPECT_EQ(genommen.data(), hex("07080a"));
    // Assigning gives the moved-from writer contents again, and the byte added to the source
    // afterwards must not show up in it.
    kopie = genommen;
    genommen.u8(11);
    EXPECT_EQ(kopie.data(), hex("07080a"));
    gross = std::move(genommen);
    EXPECT_EQ(gross.data(), hex("07080a0b"));
}

TEST(ByteStream, StringsFillAndPatch) {
    ByteWriter w;
    w.u32(0);  // length, filled in below
    w.cp1252(QString::fromUtf8("Ø€"));
    w.shortString(QString::fromUtf8("Größe"));
    w.shortString("abcdef", 3);
    w.shortString(QString(300, u'x'));
    w.fill(2, '\x7f');
    EXPECT_TRUE(w.patchI32(0, -2));
    // A patch needs all four bytes inside what is written. At size minus 3 only three are left, so
    // it is refused, as is a negative position.
    EXPECT_FALSE(w.patchU32(w.size() - 3, 1));
    EXPECT_FALSE(w.patchU32(-1, 1));
    // The two characters take one byte each in CP1252. A short string is a length byte plus its
    // text: 1 + 5, 1 + 3 after the cut to three characters, and 1 + 255 because a length byte can
    // say no more than 255.
    EXPECT_EQ(w.size(), 4 + 2 + 6 + 4 + 256 + 2);

    ByteReader r(w.data());
    EXPECT_EQ(r.i32(), -2);
    EXPECT_EQ(r.cp1252(2), QString::fromUtf8("Ø€"));
    EXPECT_EQ(r.shortString(), QString::fromUtf8("Größe"));
    EXPECT_EQ(r.shortString(), "abc");
    EXPECT_EQ(r.shortString(), QString(255, u'x'));
    EXPECT_EQ(r.bytes(2), "\x7f\x7f");
    EXPECT_TRUE(r.ok());
}

TEST(ByteStream, EachReadFailsCleanlyAtTheEndAndStaysFailed) {
    using Read = std::function<void(ByteReader&)>;
    // Each entry pairs the bytes a read needs with a read that expects the zero or empty result of
    // a failure.
    const std::pair<int, Read> reads[] = {
        {1, [](ByteReader& r) { EXPECT_EQ(r.u8(), 0); }},
        {1, [](ByteReader& r) { EXPECT_EQ(r.i8(), 0); }},
        {2, [](ByteReader& r) { EXPECT_EQ(r.u16(), 0); }},
        {2, [](ByteReader& r) { EXPECT_EQ(r.i16(), 0); }},
        {4, [](ByteReader& r) { EXPECT_EQ(r.u32(), 0u); }},
        {4, [](ByteReader& r) { EXPECT_EQ(r.i32(), 0); }},
        {8, [](ByteReader& r) { EXPECT_EQ(r.u64(), 0u); }},
        {8, [](ByteReader& r) { EXPECT_EQ(r.i64(), 0); }},
        {4, [](ByteReader& r) { EXPECT_EQ(r.f32(), 0.0f); }},
        {8, [](ByteReader& r) { EXPECT_EQ(r.f64(), 0.0); }},
        {5, [](ByteReader& r) { EXPECT_TRUE(r.bytes(5).isEmpty()); }},
        {5, [](ByteReader& r) { EXPECT_TRUE(r.cp1252(5).isEmpty()); }},
        {5, [](ByteReader& r) { EXPECT_FALSE(r.skip(5)); }},
    };
    const QByteArray buf = hex("0102030405060708");
    for (const auto& [size, read] : reads) {
        // Exactly one byte short of what the read needs.
        ByteReader r(QByteArrayView(buf).first(size - 1));
        // Skipping nothing is allowed even on an empty view, so the failure seen below comes from
        // the read itself.
        r.skip(0);
        read(r);
        EXPECT_TRUE(r.failed()) << size;
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error().isEmpty());
        EXPECT_EQ(r.pos(), 0) << "a failed read must not move";
        // Sticky: even a read that would fit now gives nothing.
        EXPECT_EQ(r.u8(), 0);
        // Seeking back does not clear the failure either; a failed reader cannot be used again.
        EXPECT_FALSE(r.seek(0));
        EXPECT_TRUE(r.failed());
    }
}

TEST(ByteStream, FirstErrorIsKept) {
    const QByteArray buf = hex("0102");
    ByteReader r(buf);
    r.u32();
    const QString first = r.error();
    // A second failure of another kind, a negative size, must not replace the message of the
    // first.
    r.bytes(-1);
    EXPECT_EQ(r.error(), first);
}

TEST(ByteStream, HugeAndNegativeSizesFailWithoutReading) {
    const QByteArray buf = hex("01020304");
    // With one byte already read, adding the largest 64-bit value to the position would overflow,
    // so a plain sum of position and size cannot serve as the check.
    const std::int64_t sizes[] = {-1, std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max(), 5,
                                  std::int64_t{1} << 40};
    for (std::int64_t n : sizes) {
        ByteReader r(buf);
        r.u8();
        EXPECT_TRUE(r.bytes(n).isEmpty()) << n;
        EXPECT_TRUE(r.failed());
        EXPECT_EQ(r.pos(), 1);
    }
    for (std::int64_t n : sizes) {
        // A fresh reader for each operation: with a shared one, the first failure would make the
        // others fail without testing their size.
        ByteReader r(buf);
        EXPECT_FALSE(r.skip(n)) << n;
        ByteReader s(buf);
        EXPECT_FALSE(s.seek(n)) << n;
        ByteReader t(buf);
        EXPECT_TRUE(t.cp1252(n).isEmpty()) << n;
        EXPECT_TRUE(r.failed() && s.failed() && t.failed());
    }
}

TEST(ByteStream, SeekAndCanRead) {
    const QByteArray buf = hex("0102030405060708");
    ByteReader r(buf);
    // The end itself is a valid position with nothing left to read; one past it, 9, fails further
    // down.
    EXPECT_TRUE(r.seek(8));
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_TRUE(r.seek(6));
    EXPECT_EQ(r.u16(), 0x0807);
    EXPECT_TRUE(r.seek(2));
    EXPECT_TRUE(r.canRead(6));
    EXPECT_FALSE(r.canRead(7));
    // Count times element size: 3 times 2 just fits the six bytes left, 4 times 2 does not.
    EXPECT_TRUE(r.canRead(3, 2));
    EXPECT_FALSE(r.canRead(4, 2));
    // The product would wrap to 0 in 64 bits.
    EXPECT_FALSE(r.canRead(std::uint64_t{1} << 32, std::uint64_t{1} << 32));
    EXPECT_FALSE(r.canRead(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_TRUE(r.ok()) << "canRead only asks";
    EXPECT_FALSE(r.seek(9));
    // After the failed seek even a request for no bytes is denied.
    EXPECT_FALSE(r.canRead(0));
}

TEST(ByteStream, ShortStringLongerThanTheRestFails) {
    const QByteArray buf = hex("0561626364");  // says 5, has 4
    ByteReader r(buf);
    EXPECT_TRUE(r.shortString().isEmpty());
    EXPECT_TRUE(r.failed());
    // The length byte had been read by then, so the failure has to step back over it as well.
    EXPECT_EQ(r.pos(), 0);

    ByteReader empty{QByteArrayView()};
    EXPECT_TRUE(empty.shortString().isEmpty());
    EXPECT_TRUE(empty.failed());
}
