// The surface's cursor as the pointer moves: the zoom window's own cursor,
// the no-entry cursor while coordinates are typed, the sheet-edge cursor of
// the layout view, and the crosshair's hidden cursor left alone.
#include <QTest>

#include "files/zeichnungsformat.h"
#include "interaction/werkzeuge.h"
#include "model/global.h"
#include "shell/anwendungscursor.h"
#include "tools/werkzeugfixture.h"

namespace {

class Anwendungscursor : public Werkzeuglauf {
protected:
    void SetUp() override {
        Werkzeuglauf::SetUp();
        rasterzeigen = 0;
        linealzeigen = 0;
        if (fadenkreuz == 1) fenster->Fadenkreuz2Click();
    }
    void TearDown() override {
        numerischeeingabe = 0;
        layoutmodus = 0;
        blattrandgriff = 0;
        Werkzeuglauf::TearDown();
    }
    // The shape the surface shows (its own, or the window's it inherits).
    Qt::CursorShape form() const {
        return flaeche->testAttribute(Qt::WA_SetCursor) ? flaeche->cursor().shape()
                                                        : Qt::ArrowCursor;
    }
    // Screen pixel of the sheet's left edge and vertical middle.
    static QPoint linkerblattrand() {
        return {static_cast<int>((blattlinks - ursprungx) / zoomfaktor),
                static_cast<int>((blattoben + blatthoehe / 2.0 - ursprungy) / zoomfaktor)};
    }
};

TEST(AnwendungscursorBilder, OwnCursorsLoadWithTheirHotSpots) {
    for (const auto& [nummer, hot] : {std::pair{cursorverschieben, QPoint(16, 16)},
                                      std::pair{cursorzoomfenster, QPoint(6, 6)}}) {
        ASSERT_TRUE(anwendungscursorvorhanden(nummer)) << nummer;
        const QCursor c = anwendungscursor(nummer);
        EXPECT_EQ(c.shape(), Qt::BitmapCursor) << nummer;
        EXPECT_EQ(c.hotSpot(), hot) << nummer;
        const QImage bild = c.pixmap().toImage();
        int deckend = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) deckend += qAlpha(bild.pixel(x, y)) > 128;
        EXPECT_GT(deckend, 40) << nummer;
    }
    EXPECT_FALSE(anwendungscursorvorhanden(3));
    EXPECT_EQ(anwendungscursor(3).shape(), Qt::ArrowCursor);
}

TEST_F(Anwendungscursor, ZoomWindowAndTypedCoordinatesShowTheirShapes) {
    werkzeug(107);
    bewegen({300, 300});
    EXPECT_EQ(form(), Qt::BitmapCursor);
    numerischeeingabe = 1;
    bewegen({310, 300});
    EXPECT_EQ(form(), Qt::ForbiddenCursor);
    numerischeeingabe = 0;
    werkzeug(1);
    bewegen({320, 300});
    EXPECT_EQ(form(), Qt::ArrowCursor);
    EXPECT_FALSE(flaeche->testAttribute(Qt::WA_SetCursor));  // the window's shape shows
}

TEST_F(Anwendungscursor, SheetEdgeInTheLayoutViewOnlyWithThePointer) {
    layoutmodus = 1;
    werkzeug(100);
    const QPoint rand = linkerblattrand();
    ASSERT_GT(rand.x(), 5);
    ASSERT_LT(rand.x(), flaeche->width() - 5);
    bewegen(rand + QPoint(1, 0));
    EXPECT_EQ(form(), Qt::BitmapCursor);
    EXPECT_EQ(blattrandgriff, 1);
    bewegen(rand + QPoint(40, 0));  // away from the edge: the pointer restarts
    EXPECT_EQ(form(), Qt::ArrowCursor);
    EXPECT_EQ(blattrandgriff, 0);
    EXPECT_EQ(aktwerkzeug, 100);

    werkzeug(1);
    bewegen(rand);
    EXPECT_EQ(form(), Qt::ArrowCursor);  // another tool draws over the edge
    layoutmodus = 0;
    werkzeug(100);
    bewegen(rand);
    EXPECT_EQ(form(), Qt::ArrowCursor);
}

TEST_F(Anwendungscursor, TheCrosshairKeepsTheSystemCursorHidden) {
    fenster->Fadenkreuz2Click();
    ASSERT_EQ(fadenkreuz, 1);
    werkzeug(107);
    bewegen({300, 300});
    EXPECT_EQ(form(), Qt::BlankCursor);
    numerischeeingabe = 1;
    bewegen({310, 300});
    EXPECT_EQ(form(), Qt::BlankCursor);
    fenster->Fadenkreuz2Click();  // off again: the shape of the tool shows
    bewegen({320, 300});
    EXPECT_EQ(form(), Qt::ForbiddenCursor);
}

TEST_F(Anwendungscursor, TheWindowsWaitCursorShowsOnTheSurface) {
    werkzeug(107);
    bewegen({300, 300});
    fenster->wartecursor(1);
    bewegen({305, 300});
    EXPECT_FALSE(flaeche->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(fenster->cursor().shape(), Qt::WaitCursor);
    fenster->wartecursor(0);
}

}  // namespace
