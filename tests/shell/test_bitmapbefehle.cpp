// The picture menus and the progress window on the real main window: every
// item's routine and argument, the pixel items following the selection, and
// the routines run through the progress window's buttons.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/objektdaten.h"
#include "model/textbildobjekte.h"
#include "platform/ui/spinfeld.h"
#include "raster/bitmapfunktionen.h"
#include "shell/befehlstabellen.h"
#include "shell/bitmapstatusanzeige.h"
#include "shellfixture.h"

namespace {

using R = Bildroutine;

// Kept at namespace scope so that the recording lambda can reach it without a capture. SetUp
// empties it for each test.
std::vector<Bildaufruf> gerufen;

// The helpers put objects into the drawing, select them and hook clicks into the event polls of a
// running routine. That way a test can act as the user does in the middle of a command, although
// the command itself blocks until it is done.
class Bitmapbefehle : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        gerufen.clear();
    }
    void TearDown() override {
        // A test may have replaced this global hook. Without putting the real routine back, the
        // next test would record or fake its commands instead of running them.
        bildroutinerufen = bildroutineausfuehren;
        Programmlauf::TearDown();
    }

    // Colour changes with column and row, so a picture changed only in part differs from both the
    // old and the finished one. Pixel (3, 50) is red 21, green 50, blue 40.
    static QImage bild(int w, int h) {
        QImage b(w, h, QImage::Format_BGR888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b.setPixelColor(x, y, QColor(x * 7 % 256, y % 256, 40));
        return b;
    }
    static std::int32_t bitmap(const QImage& b, bool fuellung = false) {
        undoschrittbeginnen();
        // Written in both cases, so a value of 1 from an earlier fill cannot turn a plain bitmap
        // into a fill.
        naechstesbitmapfuellung = fuellung ? 1 : 0;
        bitmapanfuegen(0, b, 0, 0, 100, 0, 0, 50, 0);
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }
    static std::int32_t metafile() {
        undoschrittbeginnen();
        // One byte of content is enough, as the tests only compare it before and after.
        metafileanfuegen(0, platform::Metafile(QByteArray("m")), 0, 0, 10, 0, 0, 10);
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }
    static void waehlen(std::initializer_list<std::int32_t> slots) {
        // Old marks are cleared first, so exactly the given slots end up marked.
        // auswahlauswerten() has to come last, because it works on the marks as they then stand.
        for (std::int32_t s = 1; s <= objektanzahl; ++s) markierungsetzen(s, 0);
        for (std::int32_t s : slots) markierungsetzen(s, 1);
        auswahlauswerten();
    }
    static QImage bildvon(std::int32_t s) {
        QImage b;
        bitmapbildlesen(s, b);
        // QImage counts pictures of different formats as unequal, so the stored one is brought to
        // the format bild() uses before it is compared.
        return b.convertToFormat(QImage::Format_BGR888);
    }
    // Undo brings an object back in a slot of its own: the only live one of
    // its kind.
    static std::int32_t lebend(TObjektart art) {
        // Slots count from 1, which leaves 0 free as the answer when no live object of the kind is
        // found. Slots of deleted objects are still within objektanzahl and have to be skipped.
        for (std::int32_t s = 1; s <= objektanzahl; ++s)
            if (objektlebt(s) && objektarten[s] == art) return s;
        return 0;
    }
    // The picture comes in by value because invertPixels() works in place; the caller's original
    // stays as it was for later comparisons.
    static QImage invertiert(QImage b) {
        b.invertPixels();
        return b;
    }
    // trigger() runs the command before it returns, and does nothing when the action is disabled.
    void klicken(const char* name) { fenster->aktion(QString::fromLatin1(name))->trigger(); }
    TBitmapstatus& status() { return *fenster->Bitmapstatus; }
    // Runs f at the n-th time the routine lets events through.
    void beiereignis(int n, std::function<void()> f) {
        // The hook in place is kept and still called after f, so the clicks f makes are followed
        // by normal event handling. The count lives in the closure, and f runs once, at poll n. If
        // the routine polls fewer times, f never runs.
        auto pumpe = bitmaphooks.ereignisseverarbeiten;
        bitmaphooks.ereignisseverarbeiten = [this, n, f, pumpe, zaehler = 0]() mutable {
            if (++zaehler == n) f();
            pumpe();
        };
    }
    bool menuefrei(const char* titel) {
        for (QAction* a : fenster->menuBar()->actions())
            if (a->text() == QString::fromUtf8(titel)) return a->isEnabled();
        // A plain false would look like a locked menu to the callers, so a misspelt title is
        // reported as a failure of its own.
        ADD_FAILURE() << titel;
        return false;
    }
};

TEST_F(Bitmapbefehle, EveryItemCallsItsRoutineWithItsArgument) {
    // The argument cannot be read off the name: N801 carries 80 but N101 carries 20. In the colour
    // items 25.5 is ten percent of 255 and 2.55 one percent, with the sign giving the direction.
    const struct {
        const char* name;
        Bildaufruf aufruf;
    } faelle[] = {
        {"UmwandelninGraustufen1", {R::graustufenumwandeln}},
        {"Stufenreduzieren1", {R::farbanzahlreduzieren}},
        {"Invertieren1", {R::farbeninvertieren}},
        {"Aushhlen1", {R::bitmapaushoehlen}},
        {"Filtern1", {R::einzelpixelentfernen}},
        {"Vektorisieren1", {R::bitmapvektorisieren}},
        {"N801", {R::aufloesungreduzieren, 80}},
        {"N751", {R::aufloesungreduzieren, 75}},
        {"N671", {R::aufloesungreduzieren, 67}},
        {"N501", {R::aufloesungreduzieren, 50}},
        {"N331", {R::aufloesungreduzieren, 33}},
        {"N251", {R::aufloesungreduzieren, 25}},
        {"N101", {R::aufloesungreduzieren, 20}},
        {"N1013", {R::alphatransparenzaendern, 25.5f}},
        {"N122", {R::alphatransparenzaendern, 2.55f}},
        {"N123", {R::alphatransparenzaendern, -2.55f}},
        {"N1014", {R::alphatransparenzaendern, -25.5f}},
        {"Transparenzmaskelschen1", {R::alphatransparenzaendern, 255}},
        {"Schmal1", {R::randweichzeichnen, 25}},
        {"Mittel1", {R::randweichzeichnen, 128}},
        {"Breit1", {R::randweichzeichnen, 255}},
        {"N104", {R::farbenhsvaendern, -36, 0, 0}},
        {"N112", {R::farbenhsvaendern, -3.6f, 0, 0}},
        {"N113", {R::farbenhsvaendern, 3.6f, 0, 0}},
        {"N105", {R::farbenhsvaendern, 36, 0, 0}},
        {"N103", {R::farbenhsvaendern, 0, -25.5f, 0}},
        {"N110", {R::farbenhsvaendern, 0, -2.55f, 0}},
        {"N111", {R::farbenhsvaendern, 0, 2.55f, 0}},
        {"N102", {R::farbenhsvaendern, 0, 25.5f, 0}},
        {"N106", {R::farbenhsvaendern, 0, 0, -25.5f}},
        {"N114", {R::farbenhsvaendern, 0, 0, -2.55f}},
        {"N115", {R::farbenhsvaendern, 0, 0, 2.55f}},
        {"N107", {R::farbenhsvaendern, 0, 0, 25.5f}},
        {"N108", {R::farbenrgbaendern, -25.5f, 0, 0}},
        {"N116", {R::farbenrgbaendern, -2.55f, 0, 0}},
        {"N117", {R::farbenrgbaendern, 2.55f, 0, 0}},
        {"N109", {R::farbenrgbaendern, 25.5f, 0, 0}},
        {"N1051", {R::farbenrgbaendern, 0, -25.5f, 0}},
        {"N118", {R::farbenrgbaendern, 0, -2.55f, 0}},
        {"N119", {R::farbenrgbaendern, 0, 2.55f, 0}},
        {"N1010", {R::farbenrgbaendern, 0, 25.5f, 0}},
        {"N1011", {R::farbenrgbaendern, 0, 0, -25.5f}},
        {"N120", {R::farbenrgbaendern, 0, 0, -2.55f}},
        {"N121", {R::farbenrgbaendern, 0, 0, 2.55f}},
        {"N1012", {R::farbenrgbaendern, 0, 0, 25.5f}},
    };
    starten();
    // Calls are recorded and not carried out, so the bitmap and its selection stay the same for
    // all the cases.
    bildroutinerufen = [](const Bildaufruf& a) { gerufen.push_back(a); };
    // The pixel items are enabled only for a single selected bitmap, and a disabled action would
    // ignore trigger().
    waehlen({bitmap(bild(4, 4))});
    for (const auto& f : faelle) {
        gerufen.clear();
        QAction* a = fenster->aktion(QString::fromLatin1(f.name));
        ASSERT_TRUE(a) << f.name;
        a->trigger();
        // Comparing with a list of one element also catches an item that calls its routine twice.
        EXPECT_EQ(gerufen, std::vector<Bildaufruf>{f.aufruf}) << f.name;
    }
    // No item calls a routine without a case above.
    std::size_t zeilen = 0;
    // Held in a std::function because it calls itself for the entries of submenus. Rows with
    // R::keine, such as those that only open a submenu, are not counted.
    std::function<void(std::span<const Befehl>)> zaehlen = [&](std::span<const Befehl> t) {
        for (const Befehl& b : t) {
            zeilen += b.aufruf.routine != R::keine ? 1 : 0;
            zaehlen(b.eintraege);
        }
    };
    for (const Menuetabelle& t : hauptmenues()) zaehlen(t.befehle);
    EXPECT_EQ(zeilen, std::size(faelle));
    // The menus the items sit in.
    EXPECT_EQ(fenster->menue(QStringLiteral("Bitmap1"))->title(), QStringLiteral("B&itmaps"));
    EXPECT_EQ(fenster->menue(QStringLiteral("Farbton1"))->menuAction()->text(),
              QStringLiteral("Farbton"));
}

TEST_F(Bitmapbefehle, PixelItemsNeedOneBitmapOrBitmapFill) {
    starten();
    // The helpers return the slots, which the cases below combine. Both bitmaps have the same
    // pixels, so only their kind differs.
    const std::int32_t b = bitmap(bild(4, 4)), f = bitmap(bild(4, 4), true), m = metafile();
    undoschrittbeginnen();
    linie(0, 0, 10, 10);
    const std::int32_t l = objektanzahl;
    const struct {
        const char* fall;
        // The cases cover both conditions: exactly one object, and that object a bitmap or a
        // bitmap fill. One bitmap with a line fails the first, a lone metafile the second.
        std::vector<std::int32_t> auswahl;
        bool frei;
    } faelle[] = {
        {"one bitmap", {b}, true},
        {"one bitmap fill", {f}, true},
        {"a bitmap and a line", {b, l}, false},
        {"nothing", {}, false},
        {"a metafile", {m}, false},
    };
    // The last three have no case in the table of the test above. They must follow the selection
    // just like the items that call a routine.
    const char* neun[] = {
        "UmwandelninGraustufen1", "Stufenreduzieren1",   "Invertieren1", "Aushhlen1",   "Filtern1",
        "Vektorisieren1",         "Auflsungreduzieren1", "Al1",          "WeicherRand1"};
    for (const auto& c : faelle) {
        // The same steps as waehlen(), which takes only a braced list and not the vector held in a
        // case.
        for (std::int32_t s = 1; s <= objektanzahl; ++s) markierungsetzen(s, 0);
        for (std::int32_t s : c.auswahl) markierungsetzen(s, 1);
        auswahlauswerten();
        for (const char* n : neun)
            EXPECT_EQ(fenster->aktion(QString::fromLatin1(n))->isEnabled(), c.frei)
                << c.fall << " " << n;
    }
}

TEST_F(Bitmapbefehle, CancelMidPictureLeavesPictureMaskAndHistory) {
    starten();
    const QImage vorher = bild(8, 100);
    const std::int32_t s = bitmap(vorher);
    QImage maske(8, 100, QImage::Format_BGR888);
    maske.fill(QColor(90, 90, 90));
    // The mask is stored apart from the picture, so it gets one colour of its own and is checked
    // separately after the cancel.
    bitmapmaskesetzen(s, maske);
    waehlen({s});
    // Both counters are noted before the command, so the check at the end shows that the cancelled
    // run left neither the current nor the highest step moved.
    const std::int8_t stufe = aktundostufe, oberste = maxundostufe;
    bool gesperrt = false, frageda = false;
    // Poll 40 must come while the picture is still being worked on, which its 100 rows allow. Both
    // flags start false, so a poll that never comes fails the test.
    beiereignis(40, [&] {
        EXPECT_TRUE(status().isVisible());
        gesperrt = !menuefrei("&Datei") && !menuefrei("B&itmaps") &&
                   !fenster->findChild<QToolBar*>(QStringLiteral("ToolBar3_Linien"))->isEnabled();
        QTest::mouseClick(status().BitBtn1, Qt::LeftButton);
        // The first click does not cancel yet. It only opens the question: the window grows to its
        // long form, BitBtn2 appears and BitBtn1 is locked until there is an answer.
        frageda = status().height() == TBitmapstatus::lang && status().BitBtn2->isVisible() &&
                  !status().BitBtn1->isEnabled();
        QTest::mouseClick(status().BitBtn2, Qt::LeftButton);
        // The menus come back at once, before the routine's next poll.
        EXPECT_TRUE(menuefrei("&Datei"));
    });
    // The lambda above runs inside this call. When it returns, the routine has ended and the
    // checks can follow directly.
    klicken("Invertieren1");
    EXPECT_TRUE(gesperrt);
    EXPECT_TRUE(frageda);
    EXPECT_FALSE(status().isVisible());
    EXPECT_EQ(bildvon(s), vorher);
    EXPECT_EQ(bitmapmaskelesen(s).convertToFormat(QImage::Format_BGR888), maske);
    EXPECT_EQ(aktundostufe, stufe);
    EXPECT_EQ(maxundostufe, oberste);
    EXPECT_EQ(vorganglaeuft, 0);
    EXPECT_TRUE(fenster->aktion(QStringLiteral("Invertieren1"))->isEnabled());
}

TEST_F(Bitmapbefehle, NoFinishesAndOneUndoStepRestores) {
    const struct {
        const char* fall;
        int w, h;
        bool fuellung;
    } faelle[] = {{"bitmap", 8, 60, false}, {"bitmap fill", 8, 60, true}, {"one row", 5, 1, false}};
    for (const auto& c : faelle) {
        starten();
        const QImage vorher = bild(c.w, c.h);
        const std::int32_t s = bitmap(vorher, c.fuellung);
        waehlen({s});
        std::vector<int> werte;
        // The wrapper notes each progress value and passes it on, so the progress window behaves
        // as usual.
        auto setzen = bitmaphooks.fortschrittsetzen;
        bitmaphooks.fortschrittsetzen = [&](int w) {
            werte.push_back(w);
            setzen(w);
        };
        bool kurz = false;
        // The first poll is used because a picture of one row cannot be counted on for a later
        // one.
        beiereignis(1, [&] {
            QTest::mouseClick(status().BitBtn1, Qt::LeftButton);
            QTest::mouseClick(status().BitBtn3, Qt::LeftButton);
            // After No the window must be back in its short form with BitBtn1 ready for another
            // try and BitBtn2 gone.
            kurz = status().height() == TBitmapstatus::kurz && status().BitBtn1->isEnabled() &&
                   !status().BitBtn2->isVisible();
        });
        const std::int8_t stufe = aktundostufe;
        klicken("Invertieren1");
        EXPECT_TRUE(kurz) << c.fall;
        EXPECT_FALSE(status().isVisible()) << c.fall;
        EXPECT_EQ(bildvon(s), invertiert(vorher)) << c.fall;
        // With a single row the only progress value is 0.
        if (c.h == 1) {
            EXPECT_EQ(werte, std::vector<int>{0});
        }
        EXPECT_EQ(aktundostufe, stufe + 1) << c.fall;
        fenster->Undo1Click();
        // The restored object sits in another slot than s, so it is looked up by kind: oaFuellung
        // for the fill, oaBitmap otherwise.
        EXPECT_EQ(bildvon(lebend(c.fuellung ? oaFuellung : oaBitmap)), vorher) << c.fall;
        // The next case calls starten() again, so the window is destroyed first and then the model
        // is reset beneath it.
        fenster.reset();
        modell_init();
    }
}

TEST_F(Bitmapbefehle, ColourChangeOverTheSelectionChangesTheLineOnly) {
    starten();
    const QImage vorher = bild(8, 60);
    const std::int32_t b = bitmap(vorher), m = metafile();
    undoschrittbeginnen();
    linie(0, 0, 10, 10);
    const std::int32_t l = objektanzahl;
    waehlen({b, l, m});
    platform::Metafile mvorher;
    double k[6];
    metafilelesen(m, k[0], k[1], k[2], k[3], k[4], k[5], mvorher);
    const std::int8_t stufe = aktundostufe;
    // The cancel stops the bitmap's part of the command. The line is changed all the same, and
    // this counts as one undo step.
    beiereignis(10, [&] {
        QTest::mouseClick(status().BitBtn1, Qt::LeftButton);
        QTest::mouseClick(status().BitBtn2, Qt::LeftButton);
    });
    klicken("N109");  // red +10 %
    EXPECT_EQ(bildvon(b), vorher);
    // Starts at a value that is no colour, so a read that fails cannot pass for black or for the
    // expected 26.
    std::int32_t farbe = -1;
    farbelesen(l, farbe);
    EXPECT_EQ(farbe, 26);  // 25.5 rounds to the even 26
    platform::Metafile mnachher;
    metafilelesen(m, k[0], k[1], k[2], k[3], k[4], k[5], mnachher);
    // The raw bytes are compared, since a metafile must pass through the colour change untouched.
    EXPECT_EQ(mnachher.data(), mvorher.data());
    EXPECT_EQ(aktundostufe, stufe + 1);
    fenster->Undo1Click();
    farbelesen(lebend(oaLinie), farbe);
    EXPECT_EQ(farbe, 0);
}

TEST_F(Bitmapbefehle, SecondCommandIsRefusedWhileOneRuns) {
    starten();
    const QImage vorher = bild(8, 60);
    const std::int32_t s = bitmap(vorher);
    waehlen({s});
    // Starts true, so the check below also proves that the lambda ran.
    bool frei = true;
    beiereignis(5, [&] {
        // The close box gives the menus back; the items stay off.
        status().close();
        frei = fenster->aktion(QStringLiteral("Invertieren1"))->isEnabled();
        // The menu item is disabled at this point, so the click tests only the item. The two
        // direct calls go past it and must be turned away by bildroutinestarten() itself. A second
        // inversion would give the old picture back, and a reduction would change its size, so the
        // comparison below notices either.
        klicken("N113");
        fenster->bildroutinestarten({R::aufloesungreduzieren, 50});
        fenster->bildroutinestarten({R::farbeninvertieren});
    });
    const std::int8_t stufe = aktundostufe;
    klicken("Invertieren1");
    EXPECT_FALSE(frei);
    EXPECT_TRUE(menuefrei("B&itmaps"));
    EXPECT_EQ(bildvon(s), invertiert(vorher));  // once, at its size
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_TRUE(fenster->aktion(QStringLiteral("Invertieren1"))->isEnabled());
}

TEST_F(Bitmapbefehle, VectorisingShowsItsCountsAndHidesThem) {
    starten();
    // Static, so the lambda without a capture can fill them while the checks stay outside it.
    static QString text, label;
    // This stands in for the vectorising itself. It first reads what the start of the command put
    // on the status bar, then drives the transfer hooks in the order a run uses them: begin,
    // progress, end.
    bildroutinerufen = [](const Bildaufruf&) {
        TFenster& f = *TFenster::instanz();
        text = f.statusanzeige->text();
        // A hidden label gives an empty text, so the check below asks for the right words and for
        // visibility at once.
        label = f.Label16->isVisible() ? f.Label16->text() : QString();
        bitmaphooks.uebertragungzeigen(0, 0);
        EXPECT_EQ(f.Label16->text(), QStringLiteral("0 Objekte"));
        bitmaphooks.uebertragungzeigen(50, 7);
        EXPECT_EQ(f.Label16->text(), QStringLiteral("7 Vektoren"));
        EXPECT_EQ(f.statusanzeige->text(), QStringLiteral("Vektoren übertragen"));
        bitmaphooks.uebertragungbeenden();
    };
    // Measured before the command, so that the same call afterwards shows whether the bar went
    // back to its old height.
    const int hoehe = fenster->statusBar()->sizeHint().height();
    waehlen({bitmap(bild(4, 4))});
    klicken("Vektorisieren1");
    EXPECT_EQ(text, QStringLiteral(" Bitmap umwandeln"));
    EXPECT_EQ(label, QStringLiteral("Bild optimieren"));
    EXPECT_FALSE(fenster->Fortschrittsanzeige->isVisible());
    EXPECT_FALSE(fenster->Label16->isVisible());
    EXPECT_EQ(fenster->statusBar()->sizeHint().height(), hoehe);

    bitmaphooks.fortschrittzeigen(QStringLiteral("Vektoren optimieren"));
    bitmaphooks.vektoranzahlzeigen(42);
    EXPECT_EQ(status().windowTitle(), QStringLiteral("Vektoren optimieren"));
    EXPECT_TRUE(status().Label3->isVisible());
    EXPECT_EQ(status().Label3->text(), QStringLiteral("42"));
    bitmaphooks.fortschrittschliessen();
    // The window is shown a second time under another title and without a count. Label2 and Label3
    // must not carry over from the showing before.
    bitmaphooks.fortschrittzeigen(QStringLiteral("Farben invertieren"));
    EXPECT_FALSE(status().Label2->isVisible());
    EXPECT_FALSE(status().Label3->isVisible());
    bitmaphooks.fortschrittschliessen();
    EXPECT_FALSE(status().isVisible());
}

TEST_F(Bitmapbefehle, TransparencyButtonStoresTheByte) {
    starten();
    const struct {
        // The values fit 256 minus 2.55 times the percentage, kept in one byte: 100 gives 1, 50
        // gives 128.5 and so the even 128, 1 gives 253.45 and so 253, and 0 gives 256, which wraps
        // to 0.
        double prozent;
        int wert;
    } faelle[] = {{100, 1}, {50, 128}, {0, 0}, {1, 253}};
    undoschrittbeginnen();
    polygonanfuegen(0);
    undoneuesobjekt(objektanzahl);
    const std::int32_t s = objektanzahl;
    auto* feld = fenster->findChild<platform::Spinfeld*>(QStringLiteral("SpinEdit3"));
    auto* knopf = fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton39"));
    ASSERT_TRUE(feld && knopf);
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("Neue Transparenz zuweisen"));
    for (const auto& c : faelle) {
        // Selected anew in each round, so no case depends on what the click before it left
        // selected.
        waehlen({s});
        feld->setValue(c.prozent);
        fenster->SpeedButton39Click();
        // 77 is none of the expected bytes, so a read that writes nothing shows up as a failure.
        std::uint8_t t = 77;
        transparenzlesen(s, t);
        EXPECT_EQ(t, c.wert) << c.prozent;
    }
}

}  // namespace
