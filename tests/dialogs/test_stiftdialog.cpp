/*
 * Drives the pen dialog from the main window's menu and checks where its values end up: the global
 * pen tables, the pen lists of the window and the settings read at the next start. The dialog is
 * modal, so a test queues a handler first and then triggers the action; the handler edits the form
 * and presses a button, and the globals are checked afterwards. Widths are stored as integers with
 * 10000 to the millimetre, so 0,35 mm is 3500.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "dialogs/stiftdialog.h"
#include "files/einstellungsgruppen.h"
#include "model/global.h"
#include "platform/ui/spinfeld.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "shell/shellfixture.h"

namespace {

class Stiftdialog : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        // The expected width texts carry a decimal comma, such as "0,35". TearDown puts the C
        // locale back, since the default holds for the whole process.
        QLocale::setDefault(QLocale(QLocale::German));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        Programmlauf::TearDown();
    }
    // Opens "&Stifte..." and lets handeln do what the user does.
    void oeffnen(std::function<int(TStifte&)> handeln) {
        // Must be queued before the trigger below, which runs the dialog. A dialog of another type
        // fails the expectation and is rejected, so handeln never gets a null form.
        dialoge.answerDialog([handeln](QDialog& d) {
            auto* s = dynamic_cast<TStifte*>(&d);
            EXPECT_NE(s, nullptr);
            d.show();
            return s ? handeln(*s) : int(QDialog::Rejected);
        });
        fenster->aktion("Zeichenstifte1")->trigger();
    }
    static void tippen(TStifte& s, int stift, const QString& text) {
        // setText emits no editingFinished, so the signal is called by hand to have the entry
        // evaluated and limited.
        s.edit[stift]->setText(text);
        s.edit[stift]->editingFinished();  // the field is left
    }
    QStringList listentexte(const char* name, int stift) {
        auto* c = fenster->findChild<QComboBox*>(name);
        return c ? QStringList{c->itemText(stift), QString::number(c->currentIndex())}
                 : QStringList{};
    }
};

TEST_F(Stiftdialog, EveryPenListShowsNumberAndWidth) {
    starten();
    EXPECT_TRUE(fenster->aktion("Zeichenstifte1")->isEnabled());
    aktstift = 3;
    stiftlistenfuellen(*fenster);
    for (const char* name : {"ComboBox9", "ComboBox4", "ComboBox10", "ComboBox3", "ComboBox12"}) {
        SCOPED_TRACE(name);
        auto* c = fenster->findChild<QComboBox*>(name);
        ASSERT_NE(c, nullptr);
        // Row 0 is the hairline and rows 1 to 24 are the pens, so a row index is also the pen
        // number.
        ASSERT_EQ(c->count(), 25);
        EXPECT_EQ(c->itemText(0), "Haarlinie");
        EXPECT_EQ(c->itemText(1), "Stift 1   0,18 mm");
        EXPECT_EQ(c->itemText(8), "Stift 8   2 mm");
        EXPECT_EQ(c->itemText(24), "Stift 24   1 mm");
    }
    EXPECT_EQ(fenster->findChild<QComboBox*>("ComboBox9")->currentIndex(), 3);
}

TEST_F(Stiftdialog, OkTakesWidthsAndColoursIntoTableListsAndSettings) {
    starten();
    stiftnormbreite = 0;
    aktstift = 2;
    oeffnen([](TStifte& s) {
        EXPECT_TRUE(s.edit[1]->isEnabled());
        // Input may be a calculation with a decimal point: 0.7/2 gives 0,35, stored as 3500. Pen 9
        // below shows the upper limit, where 12 comes back as 10 mm.
        tippen(s, 1, "0.7/2");
        EXPECT_EQ(s.edit[1]->text(), "0,35");
        tippen(s, 2, "0,6");
        tippen(s, 9, "12");
        EXPECT_EQ(s.edit[9]->text(), "10");
        s.Shape[2]->farbesetzen(0x0000FF);
        QTest::mouseClick(s.Button1, Qt::LeftButton);
        return s.result();
    });
    EXPECT_EQ(stiftbreiten[1], 3500);
    EXPECT_EQ(stiftbreiten[2], 6000);
    EXPECT_EQ(stiftbreiten[9], 100000);
    EXPECT_EQ(stiftfarben[2], 0x0000FF);
    EXPECT_EQ(listentexte("ComboBox9", 1), (QStringList{"Stift 1   0,35 mm", "2"}));
    EXPECT_EQ(listentexte("ComboBox10", 9), (QStringList{"Stift 9   10 mm", "2"}));
    // Del deletes the selection again.
    EXPECT_FALSE(fenster->aktion("MarkiertenBereich1")->shortcut().isEmpty());

    // A restart reads them back.
    fenster.reset();
    // The globals outlive the window, so they are emptied, and the switch is set to the opposite
    // of the saved 0, to show that the values come from the settings.
    stiftbreiten = {};
    stiftfarben = {};
    stiftnormbreite = 1;
    starten();
    EXPECT_EQ(stiftbreiten[1], 3500);
    EXPECT_EQ(stiftbreiten[9], 100000);
    EXPECT_EQ(stiftfarben[2], 0x0000FF);
    EXPECT_EQ(stiftnormbreite, 0);
    EXPECT_EQ(listentexte("ComboBox4", 1)[0], "Stift 1   0,35 mm");
}

TEST_F(Stiftdialog, NormPensAndCancelChangeNothing) {
    starten();
    stiftnormbreite = 0;
    stiftbreiten[1] = 5000;
    const auto breiten = stiftbreiten;
    oeffnen([](TStifte& s) {
        EXPECT_EQ(s.edit[1]->text(), "0,5");
        // A click at the middle of a wide check box can miss its clickable part, so it goes near
        // the left edge.
        QTest::mouseClick(s.CheckBox1, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(s.edit[1]->text(), "0,18");
        EXPECT_EQ(s.edit[8]->text(), "2");
        // The standard covers pens 1 to 8; pen 9 stays editable.
        EXPECT_FALSE(s.edit[1]->isEnabled());
        EXPECT_FALSE(s.edit[8]->isEnabled());
        EXPECT_TRUE(s.edit[9]->isEnabled());
        tippen(s, 9, "3");
        QTest::mouseClick(s.Button2, Qt::LeftButton);
        return s.result();
    });
    EXPECT_EQ(stiftbreiten, breiten);
    EXPECT_EQ(stiftnormbreite, 0);
    // With the switch taken by OK the first eight are the standard widths.
    oeffnen([](TStifte& s) {
        QTest::mouseClick(s.CheckBox1, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(s.Button1, Qt::LeftButton);
        return s.result();
    });
    EXPECT_EQ(stiftnormbreite, 1);
    EXPECT_EQ(stiftbreiten[1], 1800);
    EXPECT_EQ(stiftbreiten[7], 14000);
}

}  // namespace
