// The display toggles and view commands of the main window, walked row by
// row through their actions, plus the rules between them and the layer lists.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "files/zeichnungsformat.h"
#include "interaction/werkzeuge.h"
#include "model/global.h"
#include "render/renderzustand.h"
#include "shell/anzeigeschalter.h"
#include "shell/ebenenlisten.h"
#include "shell/programmeinstellungen.h"
#include "shell/zeichenflaeche.h"
#include "shellfixture.h"

namespace {

// Triggers the display commands of the main window by action, by key and by direct call, and
// checks that the global switches, menu items and tool buttons agree afterwards. One test walks
// the table from anzeigeschalter() and compares the switches with the values erwartet predicts;
// others cover rules between commands, such as one grid pushing out the other. Tests that send
// keys start the window through aktiv, as shortcuts need an active window. The last test closes
// the window and starts a second one to see which button states come back.
class Anzeigeschaltertest : public Programmlauf {
protected:
    TFenster& aktiv() {
        TFenster& f = starten();
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }
    // A button another bar would build, as a child of the window.
    // The window's button of that name when it has one, else a stand-in.
    QToolButton* knopf(TFenster& f, const char* name, bool gedrueckt = false) {
        // The action is set first, so a window button tied to it shows the state too. Otherwise a
        // new button becomes a child of the window, which then owns it and can find it by its
        // object name.
        if (QAction* a = f.aktion(QString::fromLatin1(name))) {
            a->setChecked(gedrueckt);
            if (auto* b = f.findChild<QToolButton*>(QString::fromLatin1(name))) return b;
        }
        auto* b = new QToolButton(&f);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        b->setChecked(gedrueckt);
        return b;
    }
};

// Predicts a switch after one trigger, independently of the program's own handlers: a wahl row
// ends at its wahlwert, an eigen row at 0, and the rest flip, where a value other than 1 becomes
// 1.
std::uint8_t erwartet(const Anzeigeschalter& s, std::uint8_t vorher) {
    switch (s.art) {
        case Schalterart::wahl:
            return s.wahlwert;
        case Schalterart::eigen:
            return 0;  // the normal view
        default:
            return vorher == 1 ? 0 : 1;
    }
}

}  // namespace

TEST_F(Anzeigeschaltertest, EveryRowFlipsItsSwitchAndShowsIt) {
    TFenster& f = starten();
    // Old values are noted in row order and written back in reverse. When several rows point to
    // one variable, the earliest value is written last, so the state from before the loop returns.
    std::vector<std::pair<std::uint8_t*, std::uint8_t>> gemerkt;
    for (const Anzeigeschalter& s : anzeigeschalter()) {
        const QString name = QString::fromUtf16(s.name);
        QAction* a = f.aktion(name);
        ASSERT_TRUE(a) << name.toStdString();
        EXPECT_EQ(a->text(), QString::fromUtf16(s.titel));
        // The view mode gives the Home key to one of the two whole views.
        if (name != u"GesamtesBlatt1" && name != u"GesamteZeichnung2") {
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf16(s.kuerzel)))
                << name.toStdString();
        }
        // Every redraw shows the lines again: that item has no lasting effect.
        if (!s.wert || name == u"Linien1") continue;
        gemerkt.emplace_back(s.wert, *s.wert);
        for (int mal = 0; mal < 2; ++mal) {
            const std::uint8_t vorher = *s.wert;
            a->trigger();
            EXPECT_EQ(*s.wert, erwartet(s, vorher)) << name.toStdString();
            if (s.art == Schalterart::umschalten || s.art == Schalterart::umgekehrt) {
                // For umgekehrt rows the menu item is ticked while the switch is off. With *s.wert
                // at 1 an umschalten item must be checked and an umgekehrt item must not.
                EXPECT_EQ(a->isChecked(), (*s.wert == 1) == (s.art == Schalterart::umschalten))
                    << name.toStdString();
            }
            if (*s.knopf) {
                EXPECT_EQ(f.aktion(QString::fromUtf16(s.knopf))->isChecked(), *s.wert == 1)
                    << name.toStdString();
            }
        }
    }
    // The three read-out modes act as one radio group.
    f.aktion("polar1")->trigger();
    EXPECT_EQ(koordinatenmodus, 2);
    EXPECT_TRUE(f.aktion("polar1")->isChecked());
    EXPECT_FALSE(f.aktion("kar1")->isChecked());
    EXPECT_FALSE(f.aktion("Keine1")->isChecked());
    for (auto it = gemerkt.rbegin(); it != gemerkt.rend(); ++it) *it->first = it->second;
}

TEST_F(Anzeigeschaltertest, HelpModeShowsTheTopicAndLeavesTheSwitch) {
    TFenster& f = starten();
    const std::uint8_t vorher = platzhalterzeigen;
    f.kontexthilfeein();
    f.aktion("Projektdaten1")->trigger();
    EXPECT_EQ(hilfekontext, 10711);
    EXPECT_EQ(platzhalterzeigen, vorher);
    EXPECT_FALSE(f.kontexthilfeaktiv());
    // A checkable QAction flips its own tick on trigger. Since help mode leaves the switch alone,
    // the tick has to be put back to match it.
    EXPECT_EQ(f.aktion("Projektdaten1")->isChecked(), platzhalterzeigen == 0);
}

TEST_F(Anzeigeschaltertest, HelpLinesStayWhileTheirToolsAreInUseExceptByF7) {
    TFenster& f = aktiv();
    // The pressed button tells the window that its tool is in use: the menu command then refuses
    // to hide the help lines, while F7 hides them regardless.
    knopf(f, "Toolbutton160", true);
    hilfslinienzeigen = 1;
    f.aktion("Hilfslinien2")->trigger();
    EXPECT_EQ(hilfslinienzeigen, 1);
    QTest::keyClick(&f, Qt::Key_F7);
    EXPECT_EQ(hilfslinienzeigen, 0);
    EXPECT_FALSE(f.aktion("Hilfslinien2")->isChecked());
    EXPECT_FALSE(f.aktion("ToolButton12")->isChecked());
}

TEST_F(Anzeigeschaltertest, GridPushesTheAngleGridOutButNotTheOtherWay) {
    TFenster& f = aktiv();
    rasterzeigen = 0;
    winkelraster = 1;
    f.Raster3Click();
    EXPECT_EQ(rasterzeigen, 1);
    EXPECT_EQ(winkelraster, 0);
    EXPECT_TRUE(f.aktion("ToolButton11")->isChecked());
    EXPECT_FALSE(f.aktion("ToolButton185")->isChecked());
    // The shortcut turns the angle grid on and leaves the other grid, so both can be on at once;
    // the tool button further down clears it.
    QTest::keyClick(&f, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(winkelraster, 1);
    EXPECT_EQ(rasterzeigen, 1);
    EXPECT_TRUE(f.aktion("ToolButton185")->isChecked());
    // The button of the angle grid does push the grid out.
    winkelraster = 0;
    f.aktion("ToolButton185")->trigger();
    EXPECT_EQ(winkelraster, 1);
    EXPECT_EQ(rasterzeigen, 0);
    EXPECT_FALSE(f.aktion("Raster3")->isChecked());
}

TEST_F(Anzeigeschaltertest, HomeShowsTheSheetOnlyInTheLayoutView) {
    TFenster& f = aktiv();
    undoschrittbeginnen();
    const double mx = blattlinks + blattbreite / 2.0, my = blattoben + blatthoehe / 2.0;
    // The line measures a fiftieth of the sheet in each direction. Fitting it needs a far smaller
    // zoom than the sheet does, and the bound of a fifth below leaves room for margins.
    linie(mx, my, mx + blattbreite / 50.0, my + blatthoehe / 50.0);
    f.Normalansicht1Click();
    EXPECT_FALSE(f.aktion("GesamtesBlatt1")->isEnabled());
    EXPECT_FALSE(f.aktion("ToolButton8")->isEnabled());
    EXPECT_EQ(f.aktion("GesamteZeichnung2")->shortcut(), QKeySequence(Qt::Key_Home));
    f.blattzeigen();
    const double blatt = zoomfaktor;
    QTest::keyClick(&f, Qt::Key_Home);
    const double objekte = zoomfaktor;
    EXPECT_LT(objekte, blatt / 5) << "Home in the normal view shows all objects";

    f.Layoutansicht1Click();
    EXPECT_EQ(layoutmodus, 1);
    EXPECT_TRUE(f.aktion("Layoutansicht1")->isChecked());
    EXPECT_TRUE(f.aktion("ToolButton8")->isEnabled());
    EXPECT_EQ(f.aktion("GesamtesBlatt1")->shortcut(), QKeySequence(Qt::Key_Home));
    EXPECT_TRUE(f.aktion("GesamteZeichnung2")->shortcut().isEmpty());
    QTest::keyClick(&f, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(zoomfaktor, blatt);
    // Leaving the layout view by its own item leaves "&Normalansicht" alone.
    f.aktion("Normalansicht1")->setChecked(false);
    f.Layoutansicht1Click();
    EXPECT_EQ(layoutmodus, 0);
    EXPECT_FALSE(f.aktion("Normalansicht1")->isChecked());
}

TEST_F(Anzeigeschaltertest, F3WithoutSnapScopeDisablesTheSnapButtons) {
    TFenster& f = aktiv();
    QToolButton* b = knopf(f, "ToolButton24");
    // The button needs both snapping on and a scope set. The three key presses give on without a
    // scope, off with one, and on with one; only the last enables it.
    fangaktiv = 0;
    fangenafap = fangensfap = fangensfsp = 0;
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(fangaktiv, 1);
    EXPECT_FALSE(b->isEnabled());
    fangensfap = 1;
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(fangaktiv, 0);
    EXPECT_FALSE(b->isEnabled());
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_TRUE(b->isEnabled());
}

TEST_F(Anzeigeschaltertest, ReferencePointTwiceLeavesTheScreenAsItWas) {
    TFenster& f = starten();
    for (std::uint8_t puffer : {1, 0}) {
        doppelpufferung = puffer;
        referenzpunktzeigen = 1;
        // World pixels of the view's point (200, 150).
        referenzpunktx = ursprungx / zoomfaktor + 200;
        referenzpunkty = ursprungy / zoomfaktor + 150;
        f.Figurzeichnen();
        const QImage vorher = f.zeichenflaeche()->bildschirm().copy();
        // The first click takes the mark off, and the second has to restore the very same pixels,
        // with and without double buffering.
        f.Referenzpunkt1Click();
        EXPECT_EQ(referenzpunktzeigen, 0);
        EXPECT_NE(f.zeichenflaeche()->bildschirm(), vorher) << "the mark is erased";
        f.Referenzpunkt1Click();
        EXPECT_EQ(f.zeichenflaeche()->bildschirm(), vorher) << int(puffer);
    }
    doppelpufferung = 1;
}

TEST_F(Anzeigeschaltertest, SlowRefreshTurnsTheCornerBlue) {
    TFenster& f = aktiv();
    QWidget* ecke = f.findChild<QWidget*>("Eckpanel");
    QTest::keyClick(&f, Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(doppelpufferung, 0);
    EXPECT_TRUE(ecke->autoFillBackground());
    EXPECT_EQ(ecke->palette().color(QPalette::Window), QColor(0, 0, 255));
    QTest::keyClick(&f, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(doppelpufferung, 1);
    EXPECT_FALSE(ecke->autoFillBackground());
}

TEST_F(Anzeigeschaltertest, LayerListsShowScaleAndProtection) {
    starten();
    zeichnungsmassstab = 100;
    planteilnamen[1] = "Grundriss";
    planteilmassstab[1] = 100;
    planteilnamen[2] = "Details";
    planteilmassstab[2] = 20;
    planteilnamen[3] = "Lageplan";
    planteilmassstab[3] = 0;
    planteilgeschuetzt[3] = 1;
    // List index 0 stands for layer 1. The scale is added only if the layer has one that differs
    // from the drawing's: 100 equals it, 0 means none, and 20 shows as [M 1:20].
    const struct {
        int index;
        const char* text;
        QColor farbe;
    } ebenen[] = {{0, "Grundriss", Qt::black},
                  {1, "Details   [M 1:20]", Qt::black},
                  {2, "Lageplan", QColor(255, 0, 0)}};
    for (const auto& e : ebenen) {
        const Ebeneneintrag x = ebeneneintrag(e.index);
        EXPECT_EQ(x.text, QString::fromUtf8(e.text));
        EXPECT_EQ(x.farbe, e.farbe) << e.index;
    }
    aktplanteil = 3;
    folienamen[3][1] = "Bestand";
    folienamen[3][2] = "Neu";
    foliegeschuetzt[3][2] = 1;
    EXPECT_EQ(unterebeneneintrag(0).text, "Bestand");
    // Orange marks a sublayer that is protected through its layer, red one protected itself. Red
    // wins for sublayer 2 although layer 3 is protected as well.
    EXPECT_EQ(unterebeneneintrag(0).farbe, QColor(255, 128, 0));
    EXPECT_EQ(unterebeneneintrag(1).farbe, QColor(255, 0, 0));
    planteilgeschuetzt[3] = 0;
    EXPECT_EQ(unterebeneneintrag(0).farbe, QColor(Qt::black));
}

TEST_F(Anzeigeschaltertest, VisibilityButtonsSurviveACloseAndAStart) {
    const char* knoepfe[] = {"ToolButton10",  "ToolButton11", "ToolButton12", "ToolButton14",
                             "ToolButton15",  "ToolButton16", "ToolButton17", "ToolButton18",
                             "ToolButton152", "ToolButton178"};
    TFenster& f = starten();
    // Steps of two switch off the buttons at even places and leave the others on, so after the
    // restart both a lost change and a wrongly cleared button would show.
    for (std::size_t i = 0; i < std::size(knoepfe); i += 2) {
        ASSERT_TRUE(f.aktion(knoepfe[i])->isChecked()) << knoepfe[i];
        f.aktion(knoepfe[i])->trigger();
    }
    ASSERT_TRUE(f.FormCloseQuery());
    fenster.reset();
    inidateinamezaehler = 0;
    TFenster& g = starten();
    for (std::size_t i = 0; i < std::size(knoepfe); ++i)
        EXPECT_EQ(g.aktion(knoepfe[i])->isChecked(), i % 2 == 1) << knoepfe[i];
    EXPECT_EQ(verlaeufezeigen, 0);
    EXPECT_EQ(schraffurenzeigen, 0);
    EXPECT_EQ(texturenzeigen, 1);
}
