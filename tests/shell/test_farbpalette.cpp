// The colour palette of the main window: palette files read and written
// byte for byte, the enable state per tool group, and colours given to the
// selection as one undo step.
#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "files/einstellungsgruppen.h"
#include "model/auswahl.h"
#include "shell/farbpalette.h"
#include "shell/shellfixture.h"

namespace {

// Each test starts the whole main window and works it from outside: it clicks colour fields and
// tool buttons found by object name, then compares globals such as standardfarben and aktfarbe
// with what the fields show. Answers to file dialogs, colour dialogs and message boxes are queued
// before the click that opens them, because the click runs straight into the dialog. Colours are
// integers with red in the low byte, so 0x0000FF is red and 0xFF0000 is blue. The globals outlive
// the window, which lets a test destroy it, clear them and see what a second start brings back.
class Farbpalette : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        // Reset before starten(), so the window is built on an empty palette state and not on what
        // an earlier test left.
        palettenzustand = {};
        starten();
    }
    void TearDown() override {
        // EnableStateFollowsTheToolGroup hangs lambdas here that refer to locals of its test body.
        // They have to go before the base class tears down, or a late call would read a dead stack
        // frame.
        flaechenrandgewaehlt = nullptr;
        flaechentexturgewaehlt = nullptr;
        Programmlauf::TearDown();
    }
    Farbfeld* feld(int n, bool links) const {
        // The name is built from the number and the column, so feld(9, true) looks for "color9a"
        // and feld(9, false) for "color9b". A name without a widget gives null, which the callers
        // dereference unchecked.
        return fenster->findChild<Farbfeld*>(
            QStringLiteral("color%1%2").arg(n).arg(QLatin1Char(links ? 'a' : 'b')));
    }
    void klicken(QWidget* w, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(w, b); }
    void knopf(const char* name) {
        fenster->findChild<QToolButton*>(QString::fromLatin1(name))->click();
    }
    // A checked tool group button with the hint (the group buttons'
    // stand-in: the palette finds them by hint).
    // Presses the window's group button with that hint (its exclusive group
    // releases the others); a stand-in where the window has none.
    QToolButton* gruppe(const QString& hinweis) {
        for (QAction* a : fenster->findChildren<QAction*>())
            if (a->isCheckable() && a->toolTip() == hinweis && a->actionGroup()) {
                a->setChecked(true);
                // Null means there is nothing to remove. Callers delete the result either way,
                // which does nothing for null.
                return nullptr;
            }
        auto* b = new QToolButton(fenster.get());
        b->setToolTip(hinweis);
        b->setCheckable(true);
        b->setChecked(true);
        return b;
    }
    QByteArray datei(const QString& name) {
        QFile f(name);
        // A missing file and an empty one both give an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The assertion leaves only this helper, not the calling test. The file is closed when f goes
    // out of scope, so the bytes are on disk before the program opens it.
    void schreiben(const QString& name, const QByteArray& d) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d);
    }
    static QByteArray kopf(std::uint8_t anzahl) {
        // The explicit length counts 1 + 5 + 2 bytes. The last two are 7 and 9 where a saved file
        // has zeros; ReadCases expects such headers to load without a message, so their value must
        // not matter.
        QByteArray d("\x05MKPAL\x07\x09", 8);
        d.append(static_cast<char>(anzahl));
        return d;
    }
};

}  // namespace

TEST_F(Farbpalette, SavingWritesTheHeaderAndFortyFiveColours) {
    EXPECT_EQ(standardfarben[9], 0x0000FF);
    EXPECT_EQ(standardfarben[34], 0xFF0000);
    EXPECT_EQ(feld(9, true)->farbe(), 0x0000FF);
    EXPECT_EQ(feld(9, true)->grab().toImage().pixelColor(15, 7), QColor(255, 0, 0));
    // The answer has no extension, yet the file is looked for as farben.qnp: the program has to
    // add it.
    dialoge.answerFile(pfad("farben"));
    knopf("SpeedButton2");
    const QByteArray d = datei(pfad("farben.qnp"));
    // 9 header bytes and 45 entries of 4 bytes make 189. Entry n starts at 9 + 4 * (n - 1), as
    // entries count from 1.
    ASSERT_EQ(d.size(), 189);
    EXPECT_EQ(d.left(9), QByteArray("\x05MKPAL\0\0\x2D", 9));
    EXPECT_EQ(d.mid(9 + 4 * 8, 4), QByteArray("\xFF\0\0\0", 4));   // entry 9: red
    EXPECT_EQ(d.mid(9 + 4 * 33, 4), QByteArray("\0\0\xFF\0", 4));  // entry 34: blue
}

TEST_F(Farbpalette, ReadCases) {
    // More entries than the palette holds: the first 45 are taken and the rest must do no harm.
    QByteArray zweihundert = kopf(200);
    for (int i = 0; i < 200; ++i) zweihundert.append(QByteArray("\x01\x02\x03\x00", 4));
    // Three entries are announced but only six bytes follow. The first entry is complete and
    // becomes 0x11; the second breaks off after two bytes and keeps its default 0x404040.
    QByteArray kurz = kopf(3);
    kurz.append(QByteArray("\x11\x00\x00\x00\x22\x00", 6));
    struct Fall {
        QByteArray daten;
        bool meldung;
        std::int32_t eintrag1, eintrag2, eintrag45;
    };
    const Fall faelle[] = {
        {kopf(0), false, 0x000000, 0x404040, 0x8000FF},
        {zweihundert, false, 0x030201, 0x030201, 0x030201},
        {kurz, false, 0x11, 0x404040, 0x8000FF},
        {QByteArray("\x05MKPAX\0\0\x01\x01\x01\x01\x01", 13), true, 0, 0x404040, 0x8000FF},
    };
    for (const Fall& f : faelle) {
        // Every case starts from the default colours, otherwise the 200 entries of one case would
        // still stand in the next.
        standardpalettesetzen();
        schreiben(pfad("p.qnp"), f.daten);
        dialoge.answerFile(pfad("p.qnp"));
        if (f.meldung) boxen.answer(platform::MsgResult::Ok);
        knopf("SpeedButton1");
        EXPECT_EQ(boxen.asked().size(), f.meldung ? 1u : 0u);
        if (f.meldung) {
            EXPECT_EQ(boxen.asked()[0].text, "Die gewählte Datei ist keine gültige Farbpalette.");
        }
        boxen.clear();
        EXPECT_EQ(standardfarben[1], f.eintrag1);
        EXPECT_EQ(standardfarben[2], f.eintrag2);
        EXPECT_EQ(standardfarben[45], f.eintrag45);
        EXPECT_EQ(feld(1, true)->farbe(), f.eintrag1);
        EXPECT_EQ(feld(1, false)->farbe(), f.eintrag1);
    }
}

TEST_F(Farbpalette, AFailedWriteSaysSoAndKeepsTheOldFile) {
    QDir().mkdir(pfad("fest"));
    // A real save would write zeros and 45 after the letters, so this content differs from it and
    // any overwriting would show.
    const QByteArray alt = kopf(0);
    schreiben(pfad("fest/alt.qnp"), alt);
    // An immutable folder takes no new file, not even a temporary one.
    const int ordnerfd = ::open(pfad("fest").toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (ordnerfd < 0 || ioctl(ordnerfd, FS_IOC_GETFLAGS, &flags) != 0) GTEST_SKIP();
    // Only the one bit is added; flags keeps the old value for the way back.
    const int fest = flags | FS_IMMUTABLE_FL;
    if (ioctl(ordnerfd, FS_IOC_SETFLAGS, &fest) != 0) {
        ::close(ordnerfd);
        GTEST_SKIP() << "the file system cannot make a folder immutable";
    }
    dialoge.answerFile(pfad("fest/alt.qnp"));
    boxen.answer(platform::MsgResult::Ok);
    knopf("SpeedButton2");
    // Restored before the checks, because a failing ASSERT leaves the test at once and the folder
    // could then not be removed.
    ioctl(ordnerfd, FS_IOC_SETFLAGS, &flags);
    ::close(ordnerfd);
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text, "Die Farbpalette konnte nicht gespeichert werden.");
    EXPECT_EQ(datei(pfad("fest/alt.qnp")), alt);
}

TEST_F(Farbpalette, EnableStateFollowsTheToolGroup) {
    struct Fall {
        const char* hinweis;
        bool rand, textur;
        bool linien, flaechen;
        std::int32_t primaer;
    };
    // Three different values, so the primary field tells which variable it was filled from.
    textfarbe1 = 0x111111;
    bemassungsfarbe1 = 0x222222;
    aktfarbe = 0x333333;
    // The two area tool rows turn both flags together: with border and texture only the line
    // column is on, with neither only the area column. knopffarbe() is expected exactly where the
    // line column is off.
    const Fall faelle[] = {
        {"Zeichenfunktionen", false, false, true, false, 0x333333},
        {"Bitmapfunktionen", false, false, false, false, knopffarbe()},
        {"Flächenfunktionen", true, true, true, false, 0x333333},
        {"Flächenfunktionen", false, false, false, true, knopffarbe()},
        {"Textfunktionen", false, false, true, true, 0x111111},
        {"Bemaßungsfunktionen", false, false, true, false, 0x222222},
        {"Zoomfunktionen", false, false, false, false, knopffarbe()},
        {"Bearbeitungsfunktionen", false, false, true, true, 0x333333},
    };
    for (const Fall& f : faelle) {
        flaechenrandgewaehlt = [&] { return f.rand; };
        flaechentexturgewaehlt = [&] { return f.textur; };
        QToolButton* g = gruppe(QString::fromUtf8(f.hinweis));
        fenster->refreshpalette();
        EXPECT_EQ(feld(7, true)->isEnabled(), f.linien) << f.hinweis;
        EXPECT_EQ(feld(7, false)->isEnabled(), f.flaechen) << f.hinweis;
        EXPECT_EQ(fenster->Primaerfarbe->farbe(), f.primaer) << f.hinweis;
        // A column that does not apply shows its colours greyed, not empty.
        EXPECT_EQ(feld(7, false)->farbe(),
                  f.flaechen ? standardfarben[7] : ausgegraut(standardfarben[7]));
        // Entries 7 and 8 must still differ when greyed, which one common grey would fail.
        if (!f.flaechen) {
            EXPECT_NE(feld(7, false)->farbe(), feld(8, false)->farbe());
        }
        delete g;
    }
    // With no group button down the state stays.
    fenster->refreshpalette();
    // The last case left both columns enabled, so this is the state to be kept.
    EXPECT_TRUE(feld(7, false)->isEnabled());
    // A disabled column takes no click.
    QToolButton* g = gruppe(QStringLiteral("Bitmapfunktionen"));
    fenster->refreshpalette();
    const std::int32_t alt = aktflaechenfarbe;
    klicken(feld(9, false));
    EXPECT_EQ(aktflaechenfarbe, alt);
    delete g;
}

TEST_F(Farbpalette, TwoRecolouredLinesComeBackWithOneUndo) {
    undoschrittbeginnen();
    linie(10, 10, 50, 50);
    linie(20, 10, 60, 50);
    liniensatz(1)->farbe = 0x123456;
    liniensatz(2)->farbe = 0x654321;
    markierungen[1] = markierungen[2] = 1;
    auswahlauswerten();
    ASSERT_EQ(auswahlvorhanden, 1);
    const int stufe = aktundostufe;
    klicken(feld(9, true));
    EXPECT_EQ(aktfarbe, 0x0000FF);
    EXPECT_EQ(primaerfarbegesetzt, 1);
    EXPECT_EQ(fenster->Primaerfarbe->farbe(), 0x0000FF);
    std::vector<std::int32_t> farben;
    // All live slots are searched, since a recoloured line need not stay in slot 1 or 2.
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (objektlebt(s)) farben.push_back(liniensatz(s)->farbe);
    EXPECT_EQ(farben, (std::vector<std::int32_t>{0xFF, 0xFF}));
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_EQ(sammelaenderung, 0);
    fenster->Undo1Click();
    farben.clear();
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (objektlebt(s)) farben.push_back(liniensatz(s)->farbe);
    // Sorted because the slot order after the undo is not part of what is tested.
    std::sort(farben.begin(), farben.end());
    EXPECT_EQ(farben, (std::vector<std::int32_t>{0x123456, 0x654321}));
}

TEST_F(Farbpalette, TextToolsTakeTheColourForThemselves) {
    QToolButton* g = gruppe(QStringLiteral("Textfunktionen"));
    // 5 and 6 are markers: a click that also reached the drawing colours would replace them with
    // 0xFF.
    aktfarbe = 5;
    aktflaechenfarbe = 6;
    klicken(feld(9, true));
    EXPECT_EQ(textfarbe1, 0x0000FF);
    EXPECT_EQ(aktfarbe, 5);
    EXPECT_EQ(aktflaechenfarbe, 6);
    EXPECT_EQ(fenster->Primaerfarbe->farbe(), 0x0000FF);
    delete g;
}

TEST_F(Farbpalette, SwapAndTheColourDialogs) {
    aktfarbe = 1;
    aktflaechenfarbe = 2;
    // The globals were assigned directly, so the fields are set by hand to match before the swap.
    fenster->Primaerfarbe->farbesetzen(1);
    fenster->Sekundaerfarbe->farbesetzen(2);
    knopf("SpeedButton3");
    EXPECT_EQ(aktfarbe, 2);
    EXPECT_EQ(aktflaechenfarbe, 1);
    EXPECT_EQ(fenster->Primaerfarbe->farbe(), 2);
    // A confirmed dialog changes the entry, a cancelled one nothing.
    dialoge.answerDialog([](QDialog& d) {
        // QColor(1, 2, 3) becomes 0x030201, with blue 3 in the high byte and red 1 in the low one.
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(1, 2, 3));
        return int(QDialog::Accepted);
    });
    klicken(feld(5, true), Qt::RightButton);
    EXPECT_EQ(standardfarben[5], 0x030201);
    EXPECT_EQ(feld(5, false)->farbe(), 0x030201);
    dialoge.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    klicken(feld(5, true), Qt::RightButton);
    EXPECT_EQ(standardfarben[5], 0x030201);
    dialoge.answerDialog([](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(0, 0, 9));
        return int(QDialog::Accepted);
    });
    klicken(fenster->Primaerfarbe, Qt::RightButton);
    EXPECT_EQ(aktfarbe, 0x090000);
}

TEST_F(Farbpalette, CurrentColoursRoundTripThroughTheSettings) {
    dialoge.answerDialog([](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(10, 20, 30));
        return int(QDialog::Accepted);
    });
    klicken(fenster->Sekundaerfarbe, Qt::RightButton);
    klicken(feld(9, true));
    ASSERT_TRUE(fenster->FormCloseQuery());
    fenster.reset();
    // Zeroed after the window is gone, so the values found after the second start can only come
    // from the saved settings. The 10, 20, 30 chosen above are 0x0A, 0x14, 0x1E and return as
    // 0x1E140A.
    aktfarbe = aktflaechenfarbe = 0;
    inidateinamezaehler = 0;
    starten();
    EXPECT_EQ(aktfarbe, 0x0000FF);
    EXPECT_EQ(aktflaechenfarbe, 0x1E140A);
    EXPECT_EQ(fenster->Primaerfarbe->farbe(), 0x0000FF);
    EXPECT_EQ(fenster->Sekundaerfarbe->farbe(), 0x1E140A);
}
