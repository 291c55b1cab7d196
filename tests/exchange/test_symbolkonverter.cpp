// Catalog files: packing and unpacking byte for byte, names that must not
// leave the folder, and a broken catalog that must stay.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "exchange/symbolkonverter.h"
#include "platform/bytestream.h"
#include <gtest/gtest.h>

namespace {

// Byte i is i * 7 + 1 cut to eight bits: 1, 8, 15 and so on. Because 7 is odd, the values repeat
// only after 256 bytes, so a lost or shifted byte shows up in a comparison.
QByteArray inhalt(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i) b += static_cast<char>(i * 7 + 1);
    return b;
}

void schreiben(const QString& pfad, const QByteArray& b) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// A file that can't be opened gives a marker text, not an empty array. Without it a missing
// "s0.qns" would pass for the correct file of 0 bytes.
QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

TEST(Katalog, EinpackenUndAuspackenByteFuerByte) {
    QTemporaryDir t;
    QDir d(t.path());
    // Rising sizes give the names s0, s200, s201, which are also in alphabetical order; the
    // listing below is compared in that order. Size 0 covers an entry without content.
    const int groessen[] = {0, 200, 201};
    QStringList namen;
    for (int g : groessen) {
        const QString n = QStringLiteral("s%1.qns").arg(g);
        schreiben(d.filePath(n), inhalt(g));
        namen += n;
    }
    // Must not appear in the listing, because it does not match "*.qns".
    schreiben(d.filePath(QStringLiteral("bild.jpg")), "x");
    EXPECT_EQ(konverterdateien(t.path(), QStringLiteral("*.qns")), namen);
    EXPECT_TRUE(konvertercheck(t.path(), t.path(), QStringLiteral("*.qns")));
    EXPECT_FALSE(konvertercheck(t.path(), QString(), QStringLiteral("*.qns")));
    ASSERT_TRUE(einpacken(false, t.path(), namen));
    // The expected catalog is built by hand: name, 32-bit length and raw bytes for each entry,
    // with nothing before, between or after them.
    platform::ByteWriter erwartet;
    for (int g : groessen) {
        erwartet.shortString(QStringLiteral("s%1.qns").arg(g));
        erwartet.u32(static_cast<std::uint32_t>(g));
        erwartet.bytes(inhalt(g));
    }
    EXPECT_EQ(lesen(d.filePath(QStringLiteral("Symbole.qnk"))), erwartet.data());
    // Packing removes the packed files, so the contents compared after unpacking can only come
    // from the catalog.
    for (const QString& n : namen) EXPECT_FALSE(d.exists(n));
    EXPECT_TRUE(konverterdateien(t.path(), QStringLiteral("*.qns")).isEmpty());

    ASSERT_TRUE(auspacken(false, t.path()));
    EXPECT_FALSE(d.exists(QStringLiteral("Symbole.qnk")));
    for (int g : groessen) EXPECT_EQ(lesen(d.filePath(QStringLiteral("s%1.qns").arg(g))), inhalt(g));
}

TEST(Katalog, NamenAusserhalbDesOrdnersWerdenUebersprungen) {
    QTemporaryDir t;
    QDir d(t.path());
    ASSERT_TRUE(d.mkdir(QStringLiteral("innen")));
    const QString ordner = d.filePath(QStringLiteral("innen"));
    platform::ByteWriter w;
    // The good entry comes last, so it is reached only if the three bad names are skipped with
    // their data and do not end the reading.
    for (const char* n : {"../x", "/x", "a\\b", "gut.jpg"}) {
        w.shortString(QString::fromLatin1(n));
        w.u32(3);
        w.bytes("abc");
    }
    schreiben(QDir(ordner).filePath(QStringLiteral("Texturen.qnk")), w.data());
    EXPECT_FALSE(auspacken(true, ordner));
    EXPECT_EQ(lesen(QDir(ordner).filePath(QStringLiteral("gut.jpg"))), QByteArray("abc"));
    EXPECT_FALSE(d.exists(QStringLiteral("x")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/x")));
    // The two files are the catalog and "gut.jpg". The count also catches "a\b", which is an
    // ordinary file name on systems where the backslash is no separator.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 2);
    // Not every entry came out: the catalog stays.
    EXPECT_TRUE(QDir(ordner).exists(QStringLiteral("Texturen.qnk")));
}

TEST(Katalog, AbgeschnittenerKatalogBleibt) {
    QTemporaryDir t;
    platform::ByteWriter w;
    w.shortString(QStringLiteral("a.qns"));
    w.u32(3);
    w.bytes("abc");
    w.shortString(QStringLiteral("b.qns"));
    // Announces 1000 bytes, but only the 4 bytes of "kurz" follow.
    w.u32(1000);
    w.bytes("kurz");
    const QString k = QDir(t.path()).filePath(QStringLiteral("Symbole.qnk"));
    schreiben(k, w.data());
    EXPECT_FALSE(auspacken(false, t.path()));
    EXPECT_EQ(lesen(k), w.data());
    // The complete entry before the damage is still written, while the cut one leaves no partial
    // file.
    EXPECT_EQ(lesen(QDir(t.path()).filePath(QStringLiteral("a.qns"))), QByteArray("abc"));
    EXPECT_FALSE(QDir(t.path()).exists(QStringLiteral("b.qns")));
}

}  // namespace
