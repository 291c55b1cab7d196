// The symbol converter form driven with QTest: folders chosen through the
// folder dialog, DVG symbols converted at the current layer's scale, the
// first failing file named, and the catalog buttons.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "dialogs/symbolkonverter.h"
#include "exchange/symbolkonverter.h"
#include "files/symbolfunktionen.h"
#include "model/global.h"
#include "shell/shellfixture.h"

namespace {

using platform::MsgResult;

// A DVG symbol at 1:50: a line from (10, 20) to (30, 25) mm and a circle.
QByteArray dvgsymbol() {
    // The head is text, one value per line; the records after the scale line are binary. Each
    // record starts with a byte for its kind, 76 for the line and 75 for the circle, followed by
    // four numbers, and four zero bytes end the data.
    QByteArray d = "DESIGN SYMBOL\r\n0\r\n";
    for (int i = 0; i < 8; ++i) d += "0\r\n";
    d += "50\r\n";
    auto k = [&d](int mm) {
        // Lengths are written in thousandths of a millimetre as three bytes, lowest first: 10 mm
        // is 10000 or 0x2710, giving 10 27 00 in hex.
        const int u = mm * 1000;
        d += char(u & 0xFF), d += char((u >> 8) & 0xFF), d += char((u >> 16) & 0xFF);
    };
    d += char(76), k(10), k(20), k(30), k(25);
    d += char(75), k(40), k(40), k(5), k(5);
    d += QByteArray(4, '\0');
    return d;
}

class Symbolkonverter : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        // The chosen folders are globals and would carry over from the test before; a new form
        // must start without them so that Button1 is disabled.
        symbolquellordner.clear();
        symbolzielordner.clear();
        QDir(ordner.path()).mkdir(QStringLiteral("quelle"));
        QDir(ordner.path()).mkdir(QStringLiteral("ziel"));
    }
    void TearDown() override {
        symbolquellordner.clear();
        symbolzielordner.clear();
        Programmlauf::TearDown();
    }
    void schreiben(const QString& name, const QByteArray& daten) {
        QFile f(pfad(name));
        // A failed assertion leaves only this helper, not the test. The file is closed when f goes
        // out of scope, so the data is there for the next step.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
    }
    // The folders chosen as the user does.
    void ordnerwaehlen(TSymbolkonverterdialog& d) {
        // Each answer has to be waiting before the click that opens its folder dialog.
        dialoge.answerFile(pfad("quelle"));
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        dialoge.answerFile(pfad("ziel"));
        QTest::mouseClick(d.Button3, Qt::LeftButton);
    }
    // The length of the first line of a symbol file, read into the drawing.
    double linienlaenge(const QString& datei) {
        // Loading appends to the drawing, so the symbol's objects are the slots after vorher. They
        // stay there, so objektanzahl has to be compared before this is called. The result is -1
        // if no line was loaded.
        const std::int32_t vorher = objektanzahl;
        symbolladedateiname = datei;
        EXPECT_EQ(symbolladen(), Symbolstatus::gelesen);
        for (std::int32_t s = vorher + 1; s <= objektanzahl; ++s)
            if (const TLiniendaten* l = liniensatz(s))
                return std::hypot(l->x2 - l->x1, l->y2 - l->y1);
        return -1;
    }
};

}  // namespace

TEST_F(Symbolkonverter, ConvertsEveryListedSymbolAtTheLayerScale) {
    TFenster& f = starten();
    // The mask ignores the case of the extension, so a.sy2 and b.SY2 are listed and c.txt is not.
    schreiben("quelle/a.sy2", dvgsymbol());
    schreiben("quelle/b.SY2", dvgsymbol());
    schreiben("quelle/c.txt", "x");
    TSymbolkonverterdialog d;
    EXPECT_FALSE(d.Button1->isEnabled());
    dialoge.answerFile(pfad("quelle"));
    QTest::mouseClick(d.Button2, Qt::LeftButton);
    EXPECT_EQ(dialoge.shown().back(), "Quellverzeichnis für Symbolkonvertierung auswählen");
    EXPECT_EQ(d.Edit1->text(), pfad("quelle"));
    EXPECT_EQ(d.FileListBox1->count(), 2);
    EXPECT_FALSE(d.Button1->isEnabled());  // no target yet
    dialoge.answerFile(pfad("ziel"));
    QTest::mouseClick(d.Button3, Qt::LeftButton);
    EXPECT_TRUE(d.Button1->isEnabled());
    // Another mask with no files disables it again.
    QTest::mouseClick(d.findChild<QRadioButton*>("RadioGroup1_1"), Qt::LeftButton);
    EXPECT_FALSE(d.Button1->isEnabled());
    QTest::mouseClick(d.findChild<QRadioButton*>("RadioGroup1_0"), Qt::LeftButton);

    // A line of the drawing's own, so that the count of 1 after the run shows that just the
    // symbols were removed.
    linie(1, 1, 2, 2);
    planteilmassstab[aktplanteil] = 100;
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_EQ(boxen.asked().size(), 0u);
    EXPECT_EQ(objektanzahl, 1);  // each symbol left the drawing again
    EXPECT_EQ(d.Label1->text(), "b.SY2");
    EXPECT_EQ(d.Label2->text(), "b.QNS");
    // Made at 1:50, placed on a layer at 1:100: half the size.
    const double laenge = std::hypot(20.0, 5.0) / 2;
    // The line spans 20 by 5 mm and is about 20.616 long, so about 10.308 is expected.
    EXPECT_NEAR(linienlaenge(pfad("ziel/a.QNS")), laenge, 1e-6);
    EXPECT_NEAR(linienlaenge(pfad("ziel/b.QNS")), laenge, 1e-6);
    (void)f;
}

TEST_F(Symbolkonverter, TheFirstFailingFileIsNamedAndEndsTheRun) {
    starten();
    schreiben("quelle/a.sy2", "kein Symbol");
    // b.sy2 is valid and comes second, so its missing target file shows that the run stopped at
    // a.sy2.
    schreiben("quelle/b.sy2", dvgsymbol());
    TSymbolkonverterdialog d;
    ordnerwaehlen(d);
    boxen.answer(MsgResult::Ok);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text, "Die Datei \"a.sy2\" konnte nicht konvertiert werden.");
    EXPECT_FALSE(QFile::exists(pfad("ziel/b.QNS")));
    EXPECT_EQ(objektanzahl, 0);

    // DXF sources wait for the CAD import.
    schreiben("quelle/c.dxf", "0\nEOF\n");
    QTest::mouseClick(d.findChild<QRadioButton*>("RadioGroup1_2"), Qt::LeftButton);
    ASSERT_TRUE(d.Button1->isEnabled());
    boxen.answer(MsgResult::Ok);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    // asked() collects over the whole test, so the second message has index 1.
    ASSERT_EQ(boxen.asked().size(), 2u);
    EXPECT_TRUE(boxen.asked()[1].text.contains("CAD-Import"));
}

TEST_F(Symbolkonverter, PacksAndUnpacksTheListedFiles) {
    starten();
    schreiben("quelle/a.qns", "eins");
    schreiben("quelle/b.QNS", QByteArray(201, 'b'));
    TSymbolkonverterdialog d;
    ordnerwaehlen(d);
    d.findChild<QRadioButton*>("Radiogroup2_0")->click();
    ASSERT_EQ(d.FileListBox1->count(), 2);
    // Packing moves the files into the catalog and empties the list; unpacking puts them back and
    // removes the catalog, so the bytes of b.QNS must survive both ways.
    d.Button5->click();
    EXPECT_EQ(d.Label2->text(), pfad("quelle/") + symbolkatalog);
    EXPECT_EQ(d.FileListBox1->count(), 0);
    EXPECT_TRUE(QFile::exists(pfad("quelle/") + symbolkatalog));
    d.Button6->click();
    EXPECT_EQ(d.FileListBox1->count(), 2);
    EXPECT_FALSE(QFile::exists(pfad("quelle/") + symbolkatalog));
    QFile b(pfad("quelle/b.QNS"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray(201, 'b'));
}

TEST_F(Symbolkonverter, OpensFromTheSymbolMenu) {
    TFenster& f = starten();
    // The hidden key shows the command.
    f.Einschalten1Click();
    ASSERT_TRUE(f.aktion("Konvertieren1")->isEnabled());
    QString titel;
    // titel can be captured by reference because the handler runs inside Konvertieren1Click.
    dialoge.answerDialog([&titel](QDialog& d) {
        titel = d.windowTitle();
        return int(QDialog::Rejected);
    });
    f.Konvertieren1Click();
    EXPECT_EQ(titel, "Symbolkonverter");
}
