/*
 * Tests the macro commands that open, read, write and close text files. FILEOPEN takes a name, a
 * title and a mode (1 writes, 0 reads) and pushes the full path. With a blank title it looks in
 * the macro's folder; with a real title it asks through the hook dateiwaehlen. One file for
 * reading and one for writing can be open, and the end of a run closes both.
 */
#include <gtest/gtest.h>

#include "macro/makrotextdateien.h"
#include "makrofixture.h"

namespace {

TEST_F(Makro, TextdateiSchreibenUndLesen) {
    // The file is closed before it is read again, and AUS.TXT finds it despite the different case.
    // Two lines were written, so the third and fourth reads give EOF.
    const QStringList r = lauf(
        "aus.txt ( ) 1 FILEOPEN (eins zwei) FILEWRITE (Grüße) FILEWRITE 1 FILECLOSE "
        "AUS.TXT ( ) 0 FILEOPEN FILEREAD FILEREAD FILEREAD FILEREAD 0 FILECLOSE");
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(
        r, (QStringList{datei("aus.txt"), datei("aus.txt"), "eins zwei", "Grüße", "EOF", "EOF"}));
    EXPECT_EQ(lesen("aus.txt"), QByteArray("eins zwei\r\nGr\xFC\xDF"
                                           "e\r\n"));
}

TEST_F(Makro, LeereZeilenUndEinrueckungWerdenUebersprungen) {
    // Leading blanks go, trailing ones stay, as in "erste  ". The third read returns a line that
    // really says EOF, and the fourth is the true end of the file; a macro cannot tell them apart.
    schreiben("in.txt", "\r\n  \t erste  \r\n\r\n\n zweite\nEOF\n   ");
    EXPECT_EQ(lauf("in.txt ( ) 0 FILEOPEN POP FILEREAD FILEREAD FILEREAD FILEREAD"),
              (QStringList{"erste  ", "zweite", "EOF", "EOF"}));
}

TEST_F(Makro, DateifehlerUndAbgelehnteNamen) {
    // Three outcomes are kept apart. A missing file or a name outside the folder pushes Error and
    // the run goes on, so in the first case the message comes from FILEREAD. A second open stops
    // the run with its operands already taken, while a bad mode or too few operands leave them.
    struct Fall {
        const char* quelle;
        QStringList stapel;
        QString fehler;
    } faelle[] = {
        {"fehlt.txt ( ) 0 FILEOPEN FILEREAD", {"Error"}, "Es ist keine Datei zum Laden geöffnet."},
        {"(../x.txt) ( ) 1 FILEOPEN", {"Error"}, ""},
        {"(/tmp/x.txt) ( ) 1 FILEOPEN", {"Error"}, ""},
        {"(..\\..\\x.txt) ( ) 0 FILEOPEN", {"Error"}, ""},
        {"a.txt ( ) 1 FILEOPEN POP b.txt ( ) 1 FILEOPEN",
         {},
         "Es ist bereits eine Datei zum Speichern geöffnet."},
        {"a.txt ( ) 0 FILEOPEN POP a.txt ( ) 0 FILEOPEN",
         {},
         "Es ist bereits eine Datei zum Laden geöffnet."},
        {"0 FILECLOSE", {}, "Es ist keine Datei zum Laden geöffnet."},
        {"1 FILECLOSE", {}, "Es ist keine Datei zum Speichern geöffnet."},
        {"x FILEWRITE", {"x"}, "Es ist keine Datei zum Speichern geöffnet."},
        {"a b x FILEOPEN", {"a", "b", "x"}, "Schwerer Fehler bei FILEOPEN"},
        {"a b FILEOPEN", {"a", "b"}, "Zuwenig Parameter für FILEOPEN"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.quelle);
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel);
        EXPECT_EQ(fehler, f.fehler.isEmpty() ? QStringList{} : QStringList{f.fehler});
        EXPECT_EQ(lesedateioffen + schreibdateioffen, 0);  // closed at the end of every run
    }
    // The name with ".." must not have created a file beside the folder.
    EXPECT_FALSE(QFile::exists(ordner.path() + QStringLiteral("/../x.txt")));
}

TEST_F(Makro, DateidialogAbbrechenUndWaehlen) {
    QStringList gefragt;
    // The hook reads this by reference, so assigning it later changes the answer of the next
    // dialog.
    QString antwort;
    makrohooks.dateiwaehlen = [&](bool speichern, const QString& o, const QString& t,
                                  const QString& n, const QString& filter, const QString& endung) {
        gefragt << QStringList{speichern ? "speichern" : "laden", o, t, n, filter, endung}.join(
            u'|');
        return antwort;
    };
    // With no file chosen, FILEOPEN pushes nothing and gives no error, so just the 7 below
    // remains.
    EXPECT_EQ(lauf("7 liste.txt (Liste wählen) 0 FILEOPEN"), QStringList{"7"});
    EXPECT_EQ(gefragt,
              QStringList{QStringLiteral("laden|") + makroordner +
                          QStringLiteral("|Liste wählen|liste.txt|.txt-Dateien|*.txt|.txt")});
    // A picked file is taken as picked, even outside the folder.
    QTemporaryDir anderswo;
    antwort = anderswo.filePath(QStringLiteral("neu.csv"));
    gefragt.clear();
    // The filter follows the proposed name: liste.txt above asks for *.txt, x.* here for all
    // files.
    EXPECT_EQ(lauf("x.* (Ziel) 1 FILEOPEN (a;b) FILEWRITE"), QStringList{antwort});
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("speichern|") + makroordner +
                                   QStringLiteral("|Ziel|x.*|Alle Dateien|*.*|.*")});
    QFile f(antwort);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a;b\r\n"));
    // A file to read that does not exist pushes nothing.
    antwort = anderswo.filePath(QStringLiteral("fehlt.txt"));
    EXPECT_EQ(lauf("x.txt (T) 0 FILEOPEN"), QStringList{});
    EXPECT_TRUE(fehler.isEmpty());
}

}  // namespace
