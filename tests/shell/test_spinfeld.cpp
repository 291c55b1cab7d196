// The spin edit of the tool panels: its key filter with the refusal beep,
// the up and down steps, and the value shown with seven significant digits.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"

namespace {

class Spinedit : public ::testing::Test {
protected:
    void SetUp() override {
        platform::beepersatz = [this] { ++beeps; };
    }
    void TearDown() override { platform::beepersatz = nullptr; }
    int beeps = 0;
    TFSpinEdit feld;
};

}  // namespace

TEST_F(Spinedit, TypingTakesExpressionsAndRefusesTheRestWithABeep) {
    feld.setText(QString());
    QTest::keyClicks(&feld, QStringLiteral("(2+x)*3.5/1-a"));
    EXPECT_EQ(feld.text(), QStringLiteral("(2+x)*3.5/1-a"));
    EXPECT_EQ(beeps, 0);
    QTest::keyClicks(&feld, QStringLiteral("A#; %"));
    EXPECT_EQ(feld.text(), QStringLiteral("(2+x)*3.5/1-a"));
    EXPECT_EQ(beeps, 5);
    QTest::keyClick(&feld, Qt::Key_Backspace);
    EXPECT_EQ(feld.text(), QStringLiteral("(2+x)*3.5/1-"));
    EXPECT_EQ(beeps, 5) << "control keys pass";
}

TEST_F(Spinedit, ValuesFromCodeAndStepsAreClampedAndShownWithItsPrecision) {
    feld.setRange(0, 180);
    feld.setValue(45);
    EXPECT_EQ(feld.text(), QStringLiteral("45.00")) << "precision 2 by default";
    feld.setValue(270);
    EXPECT_EQ(feld.text(), QStringLiteral("180.00"));
    QTest::keyClick(&feld, Qt::Key_Up);
    EXPECT_FLOAT_EQ(feld.value(), 180.0f);
    QTest::keyClick(&feld, Qt::Key_Down);
    EXPECT_FLOAT_EQ(feld.value(), 179.0f);
    feld.setDecimals(4);
    feld.setValue(123.456789);
    EXPECT_EQ(feld.text(), QStringLiteral("123.4568")) << "seven significant digits";
    // Equal bounds mean no range; a text that is no number reads as the
    // minimum.
    feld.setRange(0, 0);
    feld.setValue(-5000);
    EXPECT_FLOAT_EQ(feld.value(), -5000.0f);
    feld.setText(QStringLiteral("-"));
    EXPECT_FLOAT_EQ(feld.value(), 0.0f);
}

TEST_F(Spinedit, TheSpinCheckEvaluatesAndRounds) {
    feld.setRange(0, 100000);
    feld.setText(QStringLiteral("2*3,5"));
    platform::eingabepruefen_spin(&feld, 0, 100000);
    EXPECT_FLOAT_EQ(feld.value(), 7.0f);
}
