#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/inifile.h"

using namespace platform;

namespace {

const QByteArray beispiel =
    "; comment\r\n"
    "[Linien]\r\n"
    "Version = 1.03 \r\n"
    "\r\n"
    "[namen]\r\n"
    "Strich lang=1\r\n"
    "strich LANG=2\r\n"
    "Gr\xFCn=\"quoted\"\r\n"
    "ohne Wert\r\n"
    "\r\n"
    "[NAMEN]\r\n"
    "Zweiter=3\r\n";

}  // namespace

TEST(IniFile, LooksUpLikeWindows) {
    const IniFile ini = IniFile::fromBytes(beispiel);
    struct Fall {
        const char* section;
        const char* key;
        QString expected;
    };
    const Fall faelle[] = {
        {"Linien", "Version", "1.03"},       // blanks around the value dropped
        {"LINIEN", "version", "1.03"},       // names without case
        {"Namen", "strich lang", "1"},       // the first match wins
        {"Namen", "Gr\xC3\xBCn", "quoted"},  // Windows-1252 name, quotes removed
        {"Namen", "ohne Wert", "-"},         // a line without "=" has no value
        {"Namen", "Zweiter", "-"},           // only the first section of a name counts
        {"Fehlt", "Version", "-"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ini.value(QString::fromUtf8(f.section), QString::fromUtf8(f.key), "-"),
                  f.expected)
            << f.section << "/" << f.key;
    EXPECT_EQ(ini.keys("NAMEN"),
              (QStringList{"Strich lang", QString::fromUtf8("Gr\xC3\xBCn"), "ohne Wert"}));
    EXPECT_EQ(ini.sections(), (QStringList{"Linien", "namen"}));
    EXPECT_FALSE(ini.contains("Namen", "ohne Wert"));
    EXPECT_TRUE(ini.contains("namen", "GR\xC3\x9CN"));
}

TEST(IniFile, MissingFileReadsEmpty) {
    const IniFile ini = IniFile::load("/nonexistent/quarnel/x.ini");
    EXPECT_TRUE(ini.bytes().isEmpty());
    EXPECT_EQ(ini.value("a", "b", "vorgabe"), "vorgabe");
    EXPECT_TRUE(ini.sections().isEmpty());
}

TEST(IniFile, WritingKeepsEveryOtherByte) {
    struct Fall {
        const char* section;
        const char* key;
        const char* value;
        QByteArray expected;
    };
    const QByteArray kurz = "[A]\r\nk = alt\r\n\r\n[B]\nx=1";
    const Fall faelle[] = {
        // Replaced in place: the key as the file spells it, the LF line end kept.
        {"a", "K", "neu", "[A]\r\nk =neu\r\n\r\n[B]\nx=1"},
        // Added after the section's last entry, before the blank line.
        {"A", "m", "2", "[A]\r\nk = alt\r\nm=2\r\n\r\n[B]\nx=1"},
        // The last line had no line end: it gets one before the new line.
        {"b", "y", "\xE4", "[A]\r\nk = alt\r\n\r\n[B]\nx=1\r\ny=\xE4\r\n"},
        {"C", "z", "3", "[A]\r\nk = alt\r\n\r\n[B]\nx=1\r\n[C]\r\nz=3\r\n"},
    };
    for (const Fall& f : faelle) {
        IniFile ini = IniFile::fromBytes(kurz);
        EXPECT_EQ(ini.bytes(), kurz);
        ini.setValue(f.section, f.key, QString::fromLatin1(f.value));
        EXPECT_EQ(ini.bytes(), f.expected) << f.section << "/" << f.key;
        EXPECT_EQ(ini.value(f.section, f.key), QString::fromLatin1(f.value));
    }
    IniFile leer;
    leer.setValue("S", "k", "v");
    EXPECT_EQ(leer.bytes(), "[S]\r\nk=v\r\n");
}

TEST(IniFile, SavesAtomicallyAndRoundTrips) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath("test.ini");
    IniFile ini = IniFile::fromBytes(beispiel);
    QString fehler;
    ASSERT_TRUE(ini.save(pfad, &fehler)) << fehler.toStdString();
    EXPECT_EQ(IniFile::load(pfad).bytes(), beispiel);

    EXPECT_FALSE(ini.save(dir.filePath("fehlt/test.ini"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("fehlt/test.ini")));
}
