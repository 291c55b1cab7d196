// The quick transforms of the selection on the real window, driven by their
// buttons as a user clicks them, with the store's own operations; and the
// mirror dial on an axis that lies on y = 0.
#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/undo.h"
#include "shell/transformpanels.h"
#include "shell/zeichenflaeche.h"
#include "shellfixture.h"

namespace {

// Each test starts with bereit(), which gives a window with two selected lines, then clicks
// through klicken() and compares copies from linien() taken before and after. The lines, the
// selection box and the undo level are global, so the helpers need only the window passed to them.
class Schnelltransform : public Programmlauf {
protected:
    void TearDown() override {
        // The operations are global as well and are put back before the base class clears up, so
        // the next test does not depend on this one.
        transformoperationen_init();
        Programmlauf::TearDown();
    }
    // Two lines from y = 0 down, selected, in the middle of the view.
    TFenster& bereit() {
        TFenster& f = starten();
        QCoreApplication::processEvents();
        // Called after the start, so that the store's own operations are the ones in force when a
        // button is clicked.
        transformoperationen_init();
        f.transformfreigabe();
        undoschrittbeginnen();
        // The longer line alone spans the selection box, x from 10 to 110 and y from 0 to 60. Its
        // centre (60, 30) is the one all turns and mirrors below refer to.
        gerade(10, 0, 110, 60);
        gerade(20, 10, 60, 40);
        allesauswaehlen();
        // The box has to be evaluated before the next line reads it to centre the view, which is
        // placed on the box's top edge, y = 0.
        auswahlauswerten();
        f.zentriere((auswahlxmin + auswahlxmax) / 2, auswahlymin);
        f.Figurzeichnen();
        return f;
    }
    // A line at stored coordinates.
    static void gerade(double x1, double y1, double x2, double y2) {
        // linie() takes view coordinates, so a placeholder is added first and its ends are then
        // overwritten with the stored values. The new line is the last object, hence the index
        // objektanzahl.
        linie(0, 0, 1, 1);
        linienkoordinatensetzen(objektanzahl, x1, y1, x2, y2);
    }
    // The button a user finds by its hint.
    QToolButton* knopf(TFenster& f, const char* hinweis) {
        for (QToolButton* b : f.findChildren<QToolButton*>())
            if (b->accessibleName() == QString::fromUtf8(hinweis)) return b;
        return nullptr;
    }
    void klicken(TFenster& f, const char* hinweis) {
        QToolButton* b = knopf(f, hinweis);
        // A failed ASSERT leaves only this function, not the test that called it; the caller goes
        // on and fails at its own checks.
        ASSERT_NE(b, nullptr) << hinweis;
        // Visibility is asked relative to the window, which also works when the window itself is
        // not shown on a screen.
        ASSERT_TRUE(b->isVisibleTo(&f)) << hinweis;
        ASSERT_TRUE(b->isEnabled()) << hinweis;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static std::vector<TLiniendaten> linien() {
        std::vector<TLiniendaten> v;
        // Objects count from 1. Deleted ones and those without a line record are skipped, and the
        // records are copied, so a list taken earlier keeps its values through later transforms
        // and undos.
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (objektlebt(i) && liniensatz(i)) v.push_back(*liniensatz(i));
        return v;
    }
    static void nahe(const TLiniendaten& a, const TLiniendaten& b) {
        EXPECT_NEAR(a.x1, b.x1, 1e-6);
        EXPECT_NEAR(a.y1, b.y1, 1e-6);
        EXPECT_NEAR(a.x2, b.x2, 1e-6);
        EXPECT_NEAR(a.y2, b.y2, 1e-6);
    }
    // A deep copy is needed because the surface goes on painting into its own image.
    QImage bild(TFenster& f) { return f.zeichenflaeche()->bildschirm().copy(); }
};

}  // namespace

TEST_F(Schnelltransform, TheRowShowsOnlyWithASelection) {
    const char* const hinweise[] = {"Drehen um 90 Grad", "Drehen um -90 Grad",
                                    "Horizontal Spiegeln", "Vertikal Spiegeln"};
    {
        TFenster& f = starten();
        QCoreApplication::processEvents();
        for (const char* h : hinweise) {
            ASSERT_NE(knopf(f, h), nullptr) << h;
            EXPECT_FALSE(knopf(f, h)->isVisibleTo(&f)) << "a new drawing has no selection";
        }
    }
    // bereit() starts a second window, so the block above keeps the reference to the first one
    // from being used any further.
    TFenster& f = bereit();
    for (const char* h : hinweise) {
        QToolButton* b = knopf(f, h);
        ASSERT_NE(b, nullptr) << h;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(h));
        EXPECT_TRUE(b->isVisibleTo(&f)) << h;
        EXPECT_FALSE(b->isCheckable()) << h;
    }
    auswahlaufheben();
    for (const char* h : hinweise) EXPECT_FALSE(knopf(f, h)->isVisibleTo(&f)) << h;
}

TEST_F(Schnelltransform, PlusThenMinusNinetyAreTwoStepsAndComeBack) {
    TFenster& f = bereit();
    const std::vector<TLiniendaten> vorher = linien();
    // The centre is taken before the click, because the transform changes the box it is computed
    // from.
    const double cx = (auswahlxmin + auswahlxmax) / 2, cy = (auswahlymin + auswahlymax) / 2;
    const int schritte = aktundostufe;

    klicken(f, "Drehen um 90 Grad");
    EXPECT_EQ(aktundostufe, schritte + 1);
    EXPECT_EQ(aktwerkzeug, 100);
    const std::vector<TLiniendaten> gedreht = linien();
    ASSERT_EQ(gedreht.size(), 2u);
    // A quarter turn counter-clockwise on the screen (y grows downward).
    EXPECT_NEAR(gedreht[0].x1, cx + (vorher[0].y1 - cy), 1e-6);
    // With the centre (60, 30) the end (10, 0) goes to x = 60 + (0 - 30) = 30 and y = 30 - (10 -
    // 60) = 80. The box was 100 wide and 60 high, so it is 60 wide afterwards.
    EXPECT_NEAR(gedreht[0].y1, cy - (vorher[0].x1 - cx), 1e-6);
    EXPECT_NEAR(auswahlxmax - auswahlxmin, 60, 1e-6) << "the box is the turned one";

    klicken(f, "Drehen um -90 Grad");
    EXPECT_EQ(aktundostufe, schritte + 2);
    const std::vector<TLiniendaten> zurueck = linien();
    ASSERT_EQ(zurueck.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) nahe(zurueck[i], vorher[i]);

    // The first undo takes back only the second turn and the next one the first, which shows that
    // the two clicks were not merged into one step.
    undoausfuehren();
    nahe(linien()[0], gedreht[0]);
    undoausfuehren();
    nahe(linien()[0], vorher[0]);
}

TEST_F(Schnelltransform, MirrorAboutEachCentreLineIsOneStep) {
    struct Fall {
        const char* hinweis;
        bool waagerecht;  // left and right change places
    };
    const Fall faelle[] = {{"Horizontal Spiegeln", true}, {"Vertikal Spiegeln", false}};
    TFenster& f = bereit();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.hinweis);
        const std::vector<TLiniendaten> vorher = linien();
        const double cx = (auswahlxmin + auswahlxmax) / 2, cy = (auswahlymin + auswahlymax) / 2;
        const int schritte = aktundostufe;
        klicken(f, fall.hinweis);
        EXPECT_EQ(aktundostufe, schritte + 1);
        EXPECT_EQ(aktwerkzeug, 100);
        const std::vector<TLiniendaten> neu = linien();
        ASSERT_EQ(neu.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            // The expected line is the old one reflected about the centre: for x = 10 and cx = 60
            // the result is 2 * 60 - 10 = 110. The other coordinate stays as it was.
            TLiniendaten e = vorher[i];
            if (fall.waagerecht)
                e.x1 = 2 * cx - e.x1, e.x2 = 2 * cx - e.x2;
            else
                e.y1 = 2 * cy - e.y1, e.y2 = 2 * cy - e.y2;
            nahe(neu[i], e);
        }
        undoausfuehren();
        nahe(linien()[0], vorher[0]);
        // The next round needs a selection again: without it the buttons are hidden, and the box
        // for the next centre would not be up to date.
        allesauswaehlen();
        auswahlauswerten();
    }
}

TEST_F(Schnelltransform, TheDialsAxisOnYZeroMirrorsAndItsPreviewGoes) {
    TFenster& f = bereit();
    // The whole test rests on the top edge lying exactly on 0, where an axis could be mistaken for
    // one that is not set.
    ASSERT_EQ(auswahlymin, 0);
    const std::vector<TLiniendaten> vorher = linien();
    // The image before the dial is opened is the reference for the cancel, which must restore it
    // pixel for pixel.
    const QImage leer = bild(f);
    f.ToolButton146Click();
    f.Image17MouseDown(14, 2);  // the top edge: the axis y = 0
    EXPECT_EQ(spiegelachse[1], 0);
    EXPECT_EQ(spiegelachse[3], 0);
    EXPECT_NE(bild(f), leer) << "the preview is drawn";
    f.SpeedButton30Click(&f);
    EXPECT_EQ(bild(f), leer) << "and erased by the cancel";

    const int schritte = aktundostufe;
    // The cancel dropped the axis, so it has to be picked again before the mirror is applied. On
    // the axis y = 0 only the sign of y changes: 60 becomes -60.
    f.ToolButton146Click();
    f.Image17MouseDown(14, 2);
    f.SpeedButton29Click();
    EXPECT_EQ(aktundostufe, schritte + 1);
    const std::vector<TLiniendaten> neu = linien();
    ASSERT_EQ(neu.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        TLiniendaten e = vorher[i];
        e.y1 = -e.y1, e.y2 = -e.y2;
        nahe(neu[i], e);
    }
}
