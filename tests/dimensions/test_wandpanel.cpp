// The architecture panel of the real window: its presets in the drawing
// unit, typed sizes with either decimal separator and their fallbacks, the
// wall side through Ctrl+M, and "Wände berechnen" and undo, which merge the
// walls again.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "dimensions/architektur.h"
#include "files/einstellungsgruppen.h"
#include "interaction/werkzeuge.h"
#include "model/global.h"
#include "model/zahltexte.h"
#include "shell/shellfixture.h"
#include "test_wandhilfen.h"

namespace {

// Fixture for tests that drive the panel through the running window: actions are triggered, keys
// typed and buttons clicked, and the results are read from the model's globals. Those globals are
// shared state, so each test sets the ones it depends on before it acts.
class Wandpanel : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        starten();
        QCoreApplication::processEvents();
        // Set last, once the window is up, because the Ctrl+M test counts its steps from 0.
        mauerbezug = 0;
    }
    QComboBox* box(const char* name) {
        return fenster->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    void oeffnen() { fenster->aktion(QStringLiteral("Toolbutton76"))->trigger(); }
    // Types key by key with no Enter or change of focus, so a caller that reads the size straight
    // afterwards relies on it following the text itself.
    void tippen(QComboBox* b, const QString& text) {
        b->lineEdit()->clear();
        QTest::keyClicks(b->lineEdit(), text);
    }
};

TEST_F(Wandpanel, PresetsShowInTheDrawingUnit) {
    einheitenfaktor = 0.001;
    einheitenname = QStringLiteral("m");
    // Unit and thickness must be in place before the panel opens, since its texts are built from
    // them: 365 mm times 0.001 shows as 0.365.
    wanddicke = 0;
    oeffnen();
    EXPECT_EQ(aktwerkzeug, 701);
    QComboBox* wand = box("ComboBox14");
    ASSERT_NE(wand, nullptr);
    ASSERT_EQ(wand->count(), 6);
    const QString t = dezimaltrenner();
    EXPECT_EQ(wand->itemText(0), QStringLiteral("0") + t + QStringLiteral("365"));
    EXPECT_EQ(wand->itemText(5), QStringLiteral("0") + t + QStringLiteral("1"));
    EXPECT_EQ(wand->currentText(), wand->itemText(0));  // 0 became 365 mm
    EXPECT_EQ(wanddicke, 365.0);
    EXPECT_EQ(wand->toolTip(), QStringLiteral("Wandstärke in m"));
    EXPECT_EQ(box("ComboBox16")->count(), 5);
    ASSERT_EQ(box("ComboBox17")->count(), 14);
    EXPECT_EQ(box("ComboBox17")->itemText(13), QStringLiteral("0") + t + QStringLiteral("385"));
}

// At factor 0.1 a typed 24 means 24 / 0.1 = 240 mm. Text that is no number gives the box's own
// fallback: 365, 1010 or 1260.
TEST_F(Wandpanel, TypedSizesInCentimetresAndTheirFallbacks) {
    einheitenfaktor = 0.1;
    einheitenname = QStringLiteral("cm");
    oeffnen();
    struct Fall {
        const char* box;
        const char* text;
        double* wert;
        double erwartet;
    } faelle[] = {
        {"ComboBox14", "24", &wanddicke, 240},     {"ComboBox14", "36,5", &wanddicke, 365},
        {"ComboBox14", "36.5", &wanddicke, 365},   {"ComboBox14", "x", &wanddicke, 365},
        {"ComboBox16", "a", &tuerbreite, 1010},    {"ComboBox16", "88,5", &tuerbreite, 885},
        {"ComboBox17", "b", &fensterbreite, 1260},
    };
    // Neighbouring rows expect the same 365, so the reset keeps a value left by the row before
    // from passing.
    for (const Fall& f : faelle) {
        *f.wert = -1;
        tippen(box(f.box), QString::fromLatin1(f.text));
        EXPECT_NEAR(*f.wert, f.erwartet, 1e-9) << f.box << " " << f.text;
        EXPECT_EQ(box(f.box)->currentText(), QString::fromLatin1(f.text));  // kept as typed
    }
    EXPECT_FALSE(boxen.anyAsked());
}

TEST_F(Wandpanel, CtrlMCyclesTheWallSideOnlyForTheWallTools) {
    oeffnen();
    auto* knoepfe = fenster->findChild<QButtonGroup*>(QStringLiteral("RadioGroup1Knoepfe"));
    ASSERT_NE(knoepfe, nullptr);
    // Button ids indexed by mauerbezug: side 0 is button 1, side 1 is button 0, side 2 is button
    // 2.
    const int knopf[] = {1, 0, 2};
    for (const std::uint8_t erwartet : {1, 2, 0}) {
        QTest::keyClick(fenster.get(), Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(mauerbezug, erwartet);
        EXPECT_EQ(knoepfe->checkedId(), knopf[erwartet]);
    }
    fenster->aktion(QStringLiteral("Toolbutton161"))->trigger();  // the drawing tools
    ASSERT_NE(aktwerkzeug, 701);
    QTest::keyClick(fenster.get(), Qt::Key_M, Qt::ControlModifier);
    // Button 1 is checked by now, so this click is a real change, yet the side must stay 0 outside
    // the wall tool.
    knoepfe->button(2)->click();
    EXPECT_EQ(mauerbezug, 0);
}

TEST_F(Wandpanel, MergeCommandAndUndoRebuildTheOutlines) {
    undoschrittbeginnen();
    wandplan::wand(0, 0, 4000, 0);
    fenster->aktion(QStringLiteral("Wndeberechnen1"))->trigger();
    const auto allein = wandplan::umrisse();
    ASSERT_EQ(allein.size(), 4u);
    // A step of its own lets the undo below take back the second wall and keep the first.
    undoschrittbeginnen();
    wandplan::wand(4000, 0, 4000, 3000);
    fenster->aktion(QStringLiteral("Wndeberechnen1"))->trigger();
    ASSERT_EQ(wandplan::umrisse().size(), 6u);
    fenster->Undo1Click();
    const auto u = wandplan::umrisse();
    ASSERT_EQ(u.size(), 4u);
    // No merge command follows the undo, so Undo1Click has to rebuild the outlines. The x2 values
    // show it: at the corner the first wall's faces end at 4120 and 3880, when free both end at
    // 4000.
    for (std::size_t i = 0; i < u.size(); ++i) EXPECT_EQ(u[i].x2, allein[i].x2) << i;
    fenster->Redo1Click();
    EXPECT_EQ(wandplan::umrisse().size(), 6u);
}

}  // namespace
