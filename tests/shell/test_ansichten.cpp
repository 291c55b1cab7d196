// The saved views: stored, recalled by key and tab, and what a recall keeps
// when layers were renamed or the record is unusable.
#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "files/zeichnungsformat.h"
#include "model/global.h"
#include "shell/ansicht.h"
#include "shell/ansichten.h"
#include "shellfixture.h"

namespace {

// Stores views of the drawing, disturbs the state they hold and checks what a recall brings back,
// by key and by menu action. A view covers the origin, the zoom, display switches, layer
// visibility and the current layer and sublayer. Names and records sit in global arrays indexed by
// view number, and TearDown empties both so that no view reaches the next test.
class Ansichten : public Programmlauf {
protected:
    void TearDown() override {
        ansichtsnamen = {};
        ansichten = {};
        Programmlauf::TearDown();
    }
    TFenster& aktiv() {
        TFenster& f = starten();
        QApplication::setActiveWindow(&f);
        // Qt delivers shortcuts to the active window, so the key test has to wait for activation.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }
};

}  // namespace

TEST_F(Ansichten, ShiftF5RecallsViewFiveWithItsLayers) {
    TFenster& f = aktiv();
    planteilnamen[2] = "Möbel";
    folienamen[2][3] = "Tische";
    const double zoom = zoomfaktor;
    ursprungx += 40;
    schraffurenzeigen = 0;
    planteilsichtbar[2] = 0;
    foliesichtbar[2][3] = 0;
    aktplanteil = 2;
    aktfolie = 3;
    ansichtsnamen[5] = "Grundriss";
    ansichtmerken(5);
    f.ansichtentabsfuellen();
    const std::int32_t x = ursprungx;

    zoomfaktor = zoom * 2;
    ursprungx = 0;
    schraffurenzeigen = 1;
    planteilsichtbar[2] = foliesichtbar[2][3] = 1;
    aktplanteil = aktfolie = 1;
    QTest::keyClick(&f, Qt::Key_F5, Qt::ShiftModifier);

    EXPECT_EQ(zoomfaktor, zoom);
    EXPECT_EQ(ursprungx, x);
    EXPECT_EQ(schraffurenzeigen, 0);
    EXPECT_FALSE(f.aktion("Schraffuren1")->isChecked());
    EXPECT_EQ(planteilsichtbar[2], 0);
    EXPECT_EQ(foliesichtbar[2][3], 0);
    EXPECT_EQ(aktplanteil, 2);
    EXPECT_EQ(aktfolie, 3);
    // Only view 5 was given a name here, and its tab is at index 1: tab positions do not follow
    // the view numbers.
    EXPECT_EQ(f.ansichtencontrol->currentIndex(), 1);
    EXPECT_EQ(ansichtaufruf, 0);
}

TEST_F(Ansichten, UndefinedOrDamagedViewsChangeNothingUnsafe) {
    TFenster& f = starten();
    const double zoom = zoomfaktor;
    ansichtmerken(2);  // stored, but without a name
    zoomfaktor = zoom * 3;
    EXPECT_FALSE(ansichtuebernehmen(2));
    EXPECT_FALSE(ansichtuebernehmen(0));
    EXPECT_FALSE(ansichtuebernehmen(13));
    EXPECT_EQ(zoomfaktor, zoom * 3);

    // A record with no zoom and a current layer that has lost its name.
    planteilnamen[4] = "";
    ansichtsnamen[7] = "Alt";
    ansichten[7] = {};
    ansichten[7].aktplanteil = 4;
    ansichten[7].schalter[0] = 0;
    aktplanteil = 1;
    f.aktion("Ansicht7aufrufen1")->trigger();
    // The parts of a record are judged one by one: zoom 0 and the nameless layer 4 are passed
    // over, while the switch still takes effect.
    EXPECT_EQ(zoomfaktor, zoom * 3);
    EXPECT_EQ(flaechenzeigen, 0);
    EXPECT_EQ(aktplanteil, 1);
}
