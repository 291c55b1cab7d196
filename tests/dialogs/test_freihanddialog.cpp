/*
 * Checks the freehand line form: how its fields turn typed text into numbers, and what Cancel, OK
 * and a program restart do to the global settings. The getters are tested on the shown form
 * directly, while the dialog tests go through the main window's menu action. The globals outlive
 * the window, so each test ends by initialising them again.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "dialogs/freihanddialog.h"
#include "platform/ui/radiogruppe.h"
#include "platform/ui/spinfeld.h"
#include "render/freihandlinien.h"
#include "shell/fenster.h"
#include "shell/shellfixture.h"

namespace {

class Freihanddialog : public Programmlauf {
protected:
    void TearDown() override {
        freihandlinien_init();
        Programmlauf::TearDown();
    }
    Tfreihand_form& form() {
        starten();
        Tfreihand_form* f = Tfreihand_form::instanz();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    void oeffnen(std::function<void(Tfreihand_form&)> handeln) {
        // The result is whatever the form holds after handeln, so handeln has to click OK or
        // Cancel itself.
        dialoge.answerDialog([handeln](QDialog& d) {
            auto& f = static_cast<Tfreihand_form&>(d);
            f.show();
            handeln(f);
            return f.result();
        });
        fenster->aktion("Linienstilbearbeiten1")->trigger();
    }
};

TEST_F(Freihanddialog, GettersCheckEachFieldFirst) {
    Tfreihand_form& f = form();
    f.show();
    // The fields accept simple arithmetic and both decimal signs: "2*4" reads as 8, "2,5" and
    // "1.5+1" as 2.5. The factor 150 is cut to 100, and text that is no number reads as 0.
    const struct {
        TFSpinEdit* feld;
        const char* text;
        double wert;
    } faelle[] = {{f.ausl_val, "2*4", 8},
                  {f.faktor_val, "150", 100},
                  {f.ueb_val2, "2,5", 2.5},
                  {f.ueb_val, "1.5+1", 2.5},
                  {f.ausl_val, "x", 0}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.text);
        c.feld->setText(c.text);
        const double gelesen = c.feld == f.ausl_val     ? f.auslenkungenlesen()
                               : c.feld == f.faktor_val ? f.auslenkungsfaktorlesen()
                               : c.feld == f.ueb_val2   ? f.ueberstandabsolutlesen()
                                                        : f.ueberstandrelativlesen();
        EXPECT_DOUBLE_EQ(gelesen, c.wert);
    }
    // The overshoot follows the kind.
    f.freihandart_radiogrp->setItemIndex(0);
    EXPECT_TRUE(f.ueberstandrelativ());
    EXPECT_DOUBLE_EQ(f.ueberstandlesen(), 2.5);
    // Both overshoot fields hold 2.5 after the table, so the 7 is what shows which one is read:
    // kind 0 takes ueb_val and gives 7, kind 1 takes ueb_val2 and still gives 2.5.
    f.ueb_val->setText("7");
    EXPECT_DOUBLE_EQ(f.ueberstandlesen(), 7);
    f.freihandart_radiogrp->setItemIndex(1);
    EXPECT_DOUBLE_EQ(f.ueberstandlesen(), 2.5);
}

TEST_F(Freihanddialog, CancelKeepsTheValuesAndOkSurvivesARestart) {
    form();
    // No settings yet: absolute overshoot, accelerated display.
    EXPECT_EQ(freihandueberstandrelativ, 0);
    EXPECT_EQ(freihandbeschleunigt, 1);
    oeffnen([](Tfreihand_form& f) {
        EXPECT_EQ(f.freihandart_radiogrp->itemIndex(), 1);
        EXPECT_EQ(f.ausl_val->text(), "8");
        f.ausl_val->setText("12");
        QTest::mouseClick(f.Button2, Qt::LeftButton);
    });
    EXPECT_DOUBLE_EQ(freihandauslenkungen, 8);
    oeffnen([](Tfreihand_form& f) {
        EXPECT_EQ(f.ausl_val->text(), "8");  // the field is back too
        f.ausl_val->setText("2*6");
        f.faktor_val->setText("5");
        f.ueb_val->setText("20");
        f.ueb_val2->setText("1,5");
        // The item index runs opposite to the flag: item 0 is the relative overshoot and sets
        // freihandueberstandrelativ to 1.
        f.freihandart_radiogrp->setItemIndex(0);
        QTest::mouseClick(f.CheckBox1, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(f.Button1, Qt::LeftButton);
    });
    EXPECT_DOUBLE_EQ(freihandauslenkungen, 12);
    EXPECT_DOUBLE_EQ(freihandauslenkungsfaktor, 5);
    EXPECT_DOUBLE_EQ(freihandueberstandteiler, 20);
    EXPECT_DOUBLE_EQ(freihandueberstandmm, 1.5);
    EXPECT_EQ(freihandueberstandrelativ, 1);
    EXPECT_EQ(freihandbeschleunigt, 0);

    // Imitates a restart: the window goes and the globals are initialised. The extra 0 differs
    // from both the initial 8 and the saved 12, so 12 can only come from the settings that
    // starten() reads.
    fenster.reset();
    freihandlinien_init();
    freihandauslenkungen = 0;
    starten();
    EXPECT_DOUBLE_EQ(freihandauslenkungen, 12);
    EXPECT_DOUBLE_EQ(freihandauslenkungsfaktor, 5);
    EXPECT_DOUBLE_EQ(freihandueberstandteiler, 20);
    EXPECT_DOUBLE_EQ(freihandueberstandmm, 1.5);
    EXPECT_EQ(freihandueberstandrelativ, 1);
    EXPECT_EQ(freihandbeschleunigt, 0);
}

}  // namespace
