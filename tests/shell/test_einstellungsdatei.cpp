// The settings file: its name, "-i", and the value conventions.
#include <QLocale>

#include "files/einstellungsdatei.h"
#include "shellfixture.h"

using Einstellungsdateitest = Programmlauf;

// Checks how the path of the settings file is built and how values are read from and written to
// it. The path combines a folder, a fixed prefix and the login name; the folder is that of the
// program unless "-i" names another. The value tests write raw text and read it through
// Einstellungsdatei, or write through it and compare the raw bytes. Program path, arguments and
// default locale are global state, so each test sets what it needs before the call.
TEST_F(Einstellungsdateitest, NameFollowsProgramAndLoginName) {
    const QString benutzer = benutzernameholen();
    ASSERT_FALSE(benutzer.isEmpty());
    EXPECT_EQ(inidateinameholen(), ordner.path() + QStringLiteral("/quarnel_") + benutzer + ".ini");
    programmdatei.clear();
    EXPECT_TRUE(inidateinameholen().isEmpty());
}

TEST_F(Einstellungsdateitest, FolderFromTheCommandLine) {
    struct Fall {
        QStringList argumente;
        QString ordner;  // expected folder of the file
    };
    const QString benutzer = benutzernameholen();
    // The switch ignores case, and the last of several wins: "-i /a/ -i /b/" gives "/b/". A "-i"
    // without a value falls back to the program folder.
    const Fall faelle[] = {
        {{"-I", "/cfg/"}, "/cfg/"},
        {{"-i", "/cfg"}, "/cfg/"},  // the closing "/" may be left out
        {{"-i", "/a/", "-i", "/b/"}, "/b/"},
        {{"x.qnz", "-i"}, ordner.path() + "/"},  // "-i" last: no folder
    };
    for (const Fall& f : faelle) {
        programmargumente = QStringList{programmdatei} + f.argumente;
        // The folder is remembered after the first call. Clearing it together with the counter
        // makes the next call evaluate the arguments again; otherwise each row would see the
        // folder of the row before.
        einstellungsordner.clear();
        inidateinamezaehler = 0;
        EXPECT_EQ(inidateinameholen(), f.ordner + "quarnel_" + benutzer + ".ini")
            << f.argumente.join(' ').toStdString();
        // Later calls keep the folder of the first.
        programmargumente = {programmdatei};
        EXPECT_EQ(inidateinameholen(), f.ordner + "quarnel_" + benutzer + ".ini");
    }
}

TEST_F(Einstellungsdateitest, ValueConventions) {
    inischreiben(
        "[A]\r\nja=-1\r\nwort=yes\r\nhex=0x10\r\nkomma=2,5\r\npunkt=2.5\r\nleer=\r\nabc="
        "abc\r\nzahl= 7 \r\n");
    for (const char* name : {"de_DE", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        Einstellungsdatei d;
        // Any -1 comes back as 1, while a word such as "yes" is not understood and gives the
        // default passed in, whichever it is.
        EXPECT_EQ(d.lesebool("A", "ja", false), 1);
        EXPECT_EQ(d.lesebool("A", "wort", true), 1);
        EXPECT_EQ(d.lesebool("A", "wort", false), 0);
        EXPECT_EQ(d.leseint("A", "hex", 0), 16);
        EXPECT_EQ(d.leseint("A", "fehlt", 42), 42);
        EXPECT_DOUBLE_EQ(d.lesereal("A", "komma", 0), 2.5);
        EXPECT_DOUBLE_EQ(d.lesereal("A", "punkt", 0), 2.5);
        // A key that is present but empty reads as 0, not as the default 9; only a missing or
        // unreadable value gives the default.
        EXPECT_DOUBLE_EQ(d.lesereal("A", "leer", 9), 0.0);
        EXPECT_EQ(d.lesestrikt("A", "zahl", 0), 7);
        // The error count is global and runs on, so it is compared with its value here. The two
        // reads of "abc" below, one strict and one real, add one each.
        const int fehler = einstellungsfehler;
        bool fehlerhaft = false;
        EXPECT_EQ(d.lesestrikt("A", "abc", 5, &fehlerhaft), 5);
        EXPECT_TRUE(fehlerhaft);
        EXPECT_DOUBLE_EQ(d.lesereal("A", "abc", 3.0), 3.0);
        EXPECT_EQ(einstellungsfehler, fehler + 2);
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(Einstellungsdateitest, RealsAreWrittenInTheLocaleFormat) {
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    {
        Einstellungsdatei d;
        d.schreibereal("A", "r", 1234.5);
        d.schreibebool("A", "b", true);
        ASSERT_TRUE(d.speichern());
    }
    QLocale::setDefault(QLocale::c());
    // Real numbers take the decimal comma of the German locale but no thousands separator, so
    // 1234.5 becomes "1234,5". A boolean true is stored as 1, and lines end in CR LF.
    EXPECT_EQ(inilesen(), QByteArray("[A]\r\nr=1234,5\r\nb=1\r\n"));
}
