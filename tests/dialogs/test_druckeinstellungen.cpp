/*
 * Drives the print settings dialog with simulated mouse clicks on child widgets found by object
 * name, then checks the global print settings and the exact bytes of the ini file. The dialog
 * takes its state from the globals when it is shown, so a test sets them before show(), even after
 * construction. SetUp puts five of these globals to known values, because they outlive the dialog
 * and a click on a check box only toggles what it finds.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QRadioButton>
#include <QTest>

#include "dialogs/druckeinstellungen.h"
#include "render/drucken.h"
#include "render/flaechen.h"
#include "render/zeichentest.h"
#include "shell/shellfixture.h"

namespace {

class Druckeinstellungen : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        druckmethode = 0;
        drucksegmente = 1;
        pdfoptimieren = 0;
        texturgrenze = 1;
        hilfsliniennichtdrucken = 0;
    }
    void TearDown() override {
        pdfoptimieren = 0;
        texturgrenze = 1;
        hilfsliniennichtdrucken = 0;
        Programmlauf::TearDown();
    }

    // Clicks 5 pixels from the left edge at half height, where a check box or radio button has its
    // indicator; the middle of a wide widget could lie beside its label. A failed ASSERT_NE leaves
    // only this helper, so the test itself runs on.
    static void klick(QWidget& d, const char* name) {
        QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }
    static bool sichtbar(QWidget& d, const char* name) {
        return d.findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&d);
    }
};

TEST_F(Druckeinstellungen, PanelsFollowTheMethod) {
    TDruckeinstellungen d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Erweiterte Druckeinstellungen"));
    druckmethode = 2;
    d.show();
    EXPECT_FALSE(sichtbar(d, "Panel1"));
    EXPECT_TRUE(sichtbar(d, "Panel2"));
    // Clicking a method switches the panels at once, without OK. The PDF box goes with Panel2:
    // both show for RadioGroup1_2 and for neither of the others.
    const struct {
        const char* knopf;
        bool panel1, panel2, pdf;
    } faelle[] = {{"RadioGroup1_0", false, false, false},
                  {"RadioGroup1_1", true, false, false},
                  {"RadioGroup1_2", false, true, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        klick(d, f.knopf);
        EXPECT_EQ(sichtbar(d, "Panel1"), f.panel1);
        EXPECT_EQ(sichtbar(d, "Panel2"), f.panel2);
        EXPECT_EQ(sichtbar(d, "CheckBox2"), f.pdf);
    }
    d.hide();
    druckmethode = 0;
    d.show();  // automatic: both panels hidden
    EXPECT_FALSE(sichtbar(d, "Panel1"));
    EXPECT_FALSE(sichtbar(d, "Panel2"));
}

TEST_F(Druckeinstellungen, OkWritesTheSevenKeys) {
    TDruckeinstellungen d;
    druckmethode = 1;
    d.show();
    klick(d, "RadioGroup1_2");
    klick(d, "RadioGroup2_2");
    d.CheckBox3->setChecked(false);
    klick(d, "CheckBox1");
    klick(d, "CheckBox2");
    klick(d, "Button1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(druckmethode, 2);
    EXPECT_EQ(drucksegmente, 2);
    EXPECT_EQ(texturgrenze, 0);
    EXPECT_EQ(hilfsliniennichtdrucken, 1);
    EXPECT_EQ(pdfoptimieren, 1);
    // Key order, letter case and CRLF line ends are all compared. Both stretch keys are 0 since no
    // click here concerns them.
    EXPECT_EQ(inilesen(), QByteArray("[Drucken]\r\nFunktion=2\r\nSegmente=2\r\nStretch0=0\r\n"
                                     "stretch1=0\r\nTexturgrenze=0\r\nHilfslinien=1\r\n"
                                     "PDFoptimieren=1\r\n"));
}

TEST_F(Druckeinstellungen, CancelWritesNothingAndTakesPdfBack) {
    TDruckeinstellungen d;
    d.show();
    klick(d, "CheckBox2");
    EXPECT_EQ(pdfoptimieren, 1);  // at once
    klick(d, "Button2");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // The click had already changed the global from 0 to 1, so Cancel has to put the old value
    // back as well as skip the ini file.
    EXPECT_EQ(pdfoptimieren, 0);
    EXPECT_FALSE(QFile::exists(inidatei()));
}

TEST_F(Druckeinstellungen, TextureBoxShowsTheLimitInForce) {
    TDruckeinstellungen d;
    texturgrenze = 0;
    d.show();
    EXPECT_FALSE(d.CheckBox3->isChecked());
    d.hide();
    texturgrenze = 1;
    d.show();
    EXPECT_TRUE(d.CheckBox3->isChecked());
}

}  // namespace
