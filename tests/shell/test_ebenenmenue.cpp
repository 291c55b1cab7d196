// A layer move by sublayer name that creates a sublayer shows it in the
// sublayer menu of the main window at once.
#include <QAction>

#include "model/attribute.h"
#include "model/ebenenverschieben.h"
#include "shell/shellfixture.h"

namespace {

class Ebenenmenue : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        starten();
    }
};

TEST_F(Ebenenmenue, ASublayerCreatedByAMoveAppearsInTheMenu) {
    ASSERT_EQ(aktplanteil, 1);
    ASSERT_TRUE(folienamen[1][2].isEmpty());
    ASSERT_FALSE(fenster->foliemenue[2]->isVisible());
    planteilanlegen(2);
    folienamen[2][1] = QStringLiteral("Wände");
    linie(0, 0, 100, 100);
    planteilsetzen(objektanzahl, 2);
    markierungsetzen(objektanzahl, 1);

    auswahlplanteilsetzen(1);

    EXPECT_EQ(folienamen[1][2], "Wände");
    EXPECT_TRUE(fenster->foliemenue[2]->isVisible());
    EXPECT_EQ(fenster->foliemenue[2]->text(), "Wände");
    EXPECT_FALSE(fenster->foliemenue[3]->isVisible());
}

}  // namespace
