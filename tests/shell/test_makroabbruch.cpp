// Macro runs on the real main window: an endless start-up macro and a
// RUNFILE wait stopped with Esc through the window's event pump, what the
// pump lets through, and the error box and file dialog of a run going
// through the window's seams. The run clock is the test's: every look at it
// finds 50 ms gone, so the run lets events through at every look.
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "macro/makrochecker.h"
#include "macro/makrohooks.h"
#include "macro/makrointerpreter.h"
#include "macro/makrosteuerung.h"
#include "shell/programmeinstellungen.h"
#include "shell/zeichenflaeche.h"
#include "shellfixture.h"

namespace {

using platform::MsgResult;

// Counts the events of one type that reach an object.
class Zaehler : public QObject {
public:
    explicit Zaehler(QEvent::Type typ) : typ_(typ) {}
    int anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == typ_) ++anzahl;
        return false;
    }

private:
    QEvent::Type typ_;
};

class Makrolauf : public Programmlauf {
protected:
    void TearDown() override {
        makrohooks.laufzeit = nullptr;
        makrohooks.warten = nullptr;
        makrohooks.ereignissedurchlassen = nullptr;
        standardpfade.autostart.clear();
        makrodatei.clear();
        makroordner.clear();
        makroordneralt.clear();
        Programmlauf::TearDown();
    }

    // A source compiled into a macro file of the test folder.
    QString kompiliert(const QString& name, const QString& quelle) {
        EXPECT_TRUE(checksource(quelle, true, false));
        const QString datei = pfad(name);
        EXPECT_TRUE(makrodateischreiben(datei, Programm));
        Programm.leeren();
        tokenanzahl = 0;
        return datei;
    }

    // The window up and active, the source as its start-up macro.
    TFenster& mitautostart(const QString& quelle) {
        TFenster& f = starten();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        standardpfade.autostart = kompiliert(QStringLiteral("start.mak"), quelle);
        return f;
    }

    static void escschicken(QObject* ziel) {
        QCoreApplication::postEvent(
            ziel, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }

    // Wraps the window's pump: counts its calls, lets `beijedem` act first
    // and posts an Esc to the window at call k. A run that the Esc does not
    // stop is ended further on, so the test fails instead of hanging.
    void pumpezaehlen(int k, std::function<void(int)> beijedem = {}) {
        makrohooks.laufzeit = [this] { return uhr += 50; };
        const auto echt = makrohooks.ereignissedurchlassen;
        makrohooks.ereignissedurchlassen = [this, echt, k, beijedem] {
            ++pumpen;
            if (beijedem) beijedem(pumpen);
            if (pumpen == k) escschicken(fenster.get());
            if (echt) echt();
            if (pumpen >= k + 50) makroabbruch = 1;
        };
    }

    // A line as the run's drawing commands make it: the first opens the
    // run's undo step.
    static void strichdeslaufs(int n) {
        if (!makroundooffen) {
            undoschrittbeginnen();
            makroundooffen = 1;
        }
        linie(10, 10 + 20 * n, 200, 10 + 20 * n);
    }

    static int lebende() {
        int n = 0;
        for (std::int32_t s = 1; s <= objektanzahl; ++s) n += objektlebt(s) ? 1 : 0;
        return n;
    }

    QAction* hauptmenue(TFenster& f, const QString& text) {
        for (QAction* a : f.menuBar()->actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no menu " << text.toStdString();
        return nullptr;
    }

    std::int64_t uhr = 0;
    int pumpen = 0;
};

}  // namespace

TEST_F(Makrolauf, EndlessStartupMacroStopsAtEscKeepingWhatItDrewAsOneUndoStep) {
    TFenster& f = mitautostart(QStringLiteral("2147483647 { 1 POP }"));
    QAction* bearbeiten = hauptmenue(f, QStringLiteral("&Bearbeiten"));
    ASSERT_TRUE(bearbeiten);
    bool gesperrt = true;
    pumpezaehlen(3, [&](int n) {
        if (n <= 2) strichdeslaufs(n);
        gesperrt = gesperrt && !bearbeiten->isEnabled();
    });
    f.Neu1Click();

    // Stopped by the pump that carried the Esc, the window locked meanwhile.
    EXPECT_EQ(pumpen, 3);
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(makroinaktiv, 1);
    EXPECT_EQ(makrobeendet, 1);
    EXPECT_EQ(f.statusanzeige->text(), QStringLiteral("Makro abgebrochen."));
    EXPECT_FALSE(boxen.anyAsked());
    // The drawing as the run left it, the window usable again, and one undo
    // takes the whole run back.
    EXPECT_EQ(lebende(), 2);
    EXPECT_TRUE(bearbeiten->isEnabled());
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lebende(), 0);
    QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(lebende(), 2);
}

TEST_F(Makrolauf, EscEndsTheWaitOfRunfile) {
    struct Fall {
        const char* name;
        bool echterprozess;  // a real child that would run half a minute
    };
    for (const Fall& fall : {Fall{"never-ending wait", false}, Fall{"sleep 30", true}}) {
        SCOPED_TRACE(fall.name);
        TFenster& f = mitautostart(QStringLiteral("sleep 30 1 RUNFILE 2147483647 { 1 POP }"));
        int warterunden = 0;
        if (!fall.echterprozess) {
            // A program that never ends: the wait lets events through until
            // the run is stopped.
            makrohooks.warten = [&](const QString&, const QString&) {
                while (!makroabbruch && warterunden < 100) {
                    ++warterunden;
                    makrohooks.ereignissedurchlassen();
                }
                return makroabbruch ? 1 : 0;
            };
        }
        pumpen = 0;
        pumpezaehlen(1);
        f.Neu1Click();
        EXPECT_EQ(pumpen, 1);
        if (!fall.echterprozess) {
            EXPECT_EQ(warterunden, 1);
        }
        EXPECT_EQ(makroabbruch, 1);
        EXPECT_EQ(f.statusanzeige->text(), QStringLiteral("Makro abgebrochen."));
        makrohooks.warten = nullptr;
        makrohooks.ereignissedurchlassen = nullptr;
        fenster.reset();
    }
}

TEST_F(Makrolauf, ThePumpPassesPaintingAndStopsOnlyForEscAndTheCancelButton) {
    TFenster& f = starten();
    ASSERT_TRUE(makrohooks.ereignissedurchlassen);
    auto* knopf = new QToolButton(&f);
    knopf->setObjectName(QStringLiteral("MakroAbbruchbutton"));
    knopf->show();
    auto* flaeche = f.findChild<Zeichenflaeche*>(QStringLiteral("Zeichenflaeche"));
    ASSERT_TRUE(flaeche);
    const QPointF mitte(20, 20);
    struct Fall {
        const char* name;
        QWidget* ziel;
        QEvent::Type typ;
        std::function<void()> ausloesen;
        bool stoppt;
        bool erreicht;  // the event reaches its target
    };
    const auto schicken = [](QWidget* ziel, QEvent* e) {
        return [ziel, e] { QCoreApplication::postEvent(ziel, e); };
    };
    const auto maus = [&](QWidget* ziel) {
        return schicken(ziel, new QMouseEvent(QEvent::MouseButtonPress, mitte, mitte,
                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    };
    const auto taste = [&](QWidget* ziel, int key) {
        return schicken(ziel, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    };
    const Fall faelle[] = {
        {"Esc on the drawing", flaeche, QEvent::KeyPress, taste(flaeche, Qt::Key_Escape), true,
         false},
        {"a letter key", flaeche, QEvent::KeyPress, taste(flaeche, Qt::Key_A), false, false},
        {"a click on the drawing", flaeche, QEvent::MouseButtonPress, maus(flaeche), false, false},
        {"a click on the cancel button", knopf, QEvent::MouseButtonPress, maus(knopf), true, false},
        {"closing the window", &f, QEvent::Close, schicken(&f, new QCloseEvent), false, false},
        {"painting", knopf, QEvent::Paint, [knopf] { knopf->update(); }, false, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Zaehler zaehler(fall.typ);
        fall.ziel->installEventFilter(&zaehler);
        makroabbruch = 0;
        fall.ausloesen();
        makrohooks.ereignissedurchlassen();
        fall.ziel->removeEventFilter(&zaehler);
        EXPECT_EQ(makroabbruch, fall.stoppt ? 1 : 0);
        EXPECT_EQ(zaehler.anzahl > 0, fall.erreicht);
        EXPECT_TRUE(f.isVisible());
    }
    makroabbruch = 0;
}

TEST_F(Makrolauf, ErrorBoxAndFileDialogOfARunGoThroughTheWindow) {
    TFenster& f = mitautostart(
        QStringLiteral("aus.txt (Ergebnis speichern) 1 FILEOPEN POP (fertig) FILEWRITE "
                       "1 FILECLOSE RETURN"));
    dialoge.answerFile(pfad("gewaehlt.txt"));
    boxen.answer(MsgResult::Ok);
    f.Neu1Click();

    ASSERT_FALSE(dialoge.shown().empty());
    EXPECT_EQ(dialoge.shown().back(), QStringLiteral("Ergebnis speichern"));
    QFile geschrieben(pfad("gewaehlt.txt"));
    ASSERT_TRUE(geschrieben.open(QIODevice::ReadOnly));
    EXPECT_EQ(geschrieben.readAll(), QByteArray("fertig\r\n"));
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(boxen.asked()[0].text, QStringLiteral("RETURN ohne CALL"));
    // An error is said by its box, not as a stop.
    EXPECT_NE(f.statusanzeige->text(), QStringLiteral("Makro abgebrochen."));
    // The folder of the macro run last.
    EXPECT_EQ(makroordner, ordner.path() + u'/');
}
