/*
 * Checks the size of the preview boxes and then the texture dialog in a started main window. The
 * fixture supplies a folder of two pictures and a selected area, and opens the dialog in one of
 * two ways: from the menu, where OK sets the choice into the selected areas, or directly, where it
 * goes to objekttexturnummer and objekttexturfaktor. A picture is added to bildtexturnamen and
 * texturliste at its first use, and its texture number is its place there counted from 1; 0 is no
 * texture. texturen() has to run before a dialog opens, because the tests pick by row.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "dialogs/texturendialog.h"
#include "model/attribute.h"
#include "model/auswahlbefehle.h"
#include "platform/ui/spinfeld.h"
#include "render/flaechen.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"

namespace {

TEST(Texturvorschau, BoxesKeepThePicturesShape) {
    const QRect item(100, 76, 82, texturzeilenhoehe);
    // The longer side becomes 70 and the other follows: 200 x 100 gives 70 x 35, and 30 x 100
    // gives 21 x 70. The height is then capped at 64, so 21 x 64 remains. The box starts 6 in from
    // the item's corner, at 106, 82.
    const struct {
        QSize bild;
        QRect box;
    } faelle[] = {{{200, 100}, {106, 82, 70, 35}},
                  {{50, 50}, {106, 82, 70, 64}},
                  {{32, 64}, {106, 82, 35, 64}},
                  {{30, 100}, {106, 82, 21, 64}}};
    for (const auto& f : faelle) EXPECT_EQ(texturvorschaubox(item, f.bild), f.box) << f.box.width();
}

class Texturendialog : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        objekttexturnummer = 0;
        objekttexturfaktor = 100;
    }
    void TearDown() override {
        texturliste.clear();
        Programmlauf::TearDown();
    }
    // A texture folder of two pictures, made the current one.
    void texturen() {
        ASSERT_TRUE(QDir(ordner.path()).mkpath("tex"));
        // The sizes differ so that the size of Image1 tells which picture is shown.
        QImage a(40, 20, QImage::Format_RGB32), b(16, 16, QImage::Format_RGB32);
        a.fill(Qt::red);
        b.fill(Qt::blue);
        ASSERT_TRUE(a.save(pfad("tex/Backstein.png")));
        ASSERT_TRUE(b.save(pfad("tex/Kies.png")));
        texturordner = pfad("tex/");
        // Reads the folder, so the files must be saved first. Row 0 is then Backstein and row 1
        // Kies.
        fenster->refreshtexturen();
        ASSERT_EQ(texturlistenpfade.size(), 2);
    }
    // An area, selected.
    std::int32_t flaeche(std::int16_t textur) {
        const std::int32_t slot = gefuelltesrechteck(10, 10, 60, 60);
        textursetzen(slot, textur, 100);
        allesauswaehlen();
        return slot;
    }
    // Opens "Te&xturen..." (the menu item follows the selection) and lets
    // handeln act.
    void oeffnen(std::function<void(TTexturendialog&)> handeln, bool menue = true) {
        // The queued answer serves both ways of opening. handeln has to press a button itself,
        // since the dialog's own result is what gets returned.
        dialoge.answerDialog([handeln](QDialog& d) {
            auto& t = static_cast<TTexturendialog&>(d);
            t.show();
            handeln(t);
            return t.result();
        });
        if (menue)
            fenster->Texturen1Click();
        else  // an information dialog's use
            platform::execDialog(*TTexturendialog::instanz());
    }
    static void waehlen(TTexturendialog& t, int zeile) {
        QListWidget* l = t.texturListBox;
        // Item views take mouse input at the viewport, and visualItemRect gives viewport
        // coordinates. The row must exist and be laid out, hence the shown dialog.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(zeile)).center());
    }
    static std::pair<int, int> textur(std::int32_t slot) {
        std::int16_t n = 0;
        std::uint8_t f = 0;
        texturlesen(slot, n, f);
        return {n, f};
    }
};

TEST_F(Texturendialog, APickedTextureIsAddedOnceAndSetIntoTheSelection) {
    starten();
    texturen();
    const std::int32_t slot = flaeche(0);
    ASSERT_EQ(auswahlvorhanden, 1);
    const auto nehmen = [](TTexturendialog& t) {
        EXPECT_TRUE(t.CheckBox1->isVisibleTo(&t));
        EXPECT_TRUE(t.SpinEdit2->text().isEmpty());
        waehlen(t, 0);
        EXPECT_EQ(t.Panel1->text(), " " + texturlistenpfade[0]);
        EXPECT_EQ(t.Image1->size(), QSize(40, 20));
        t.CheckBox1->setChecked(true);  // the area has no texture yet
        QTest::mouseClick(t.Button1, Qt::LeftButton);
    };
    oeffnen(nehmen);
    // The name is kept without its folder and in capitals. The second run finds the picture there
    // and reuses number 1.
    EXPECT_EQ(bildtexturnamen, QStringList{"BACKSTEIN.PNG"});
    ASSERT_EQ(texturliste.size(), 1u);
    EXPECT_EQ(texturliste[0].size(), QSize(40, 20));
    EXPECT_EQ(textur(slot).first, 1);
    oeffnen(nehmen);
    EXPECT_EQ(bildtexturnamen.size(), 1);
    EXPECT_EQ(textur(slot).first, 1);

    // Only the factor: each area keeps its texture.
    oeffnen([](TTexturendialog& t) {
        t.SpinEdit2->setText("40");
        QTest::mouseClick(t.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(textur(slot), std::make_pair(1, 40));
}

TEST_F(Texturendialog, NothingChangesWithoutSelectionOrChoice) {
    starten();
    texturen();
    const std::int32_t slot = flaeche(0);
    // The area stays in the drawing but is no longer selected; OK then must not even add the
    // chosen picture.
    auswahlaufheben();
    griffeangezeigt = 0;
    oeffnen([](TTexturendialog& t) {
        waehlen(t, 1);
        t.CheckBox1->setChecked(true);
        QTest::mouseClick(t.Button1, Qt::LeftButton);
    });
    EXPECT_TRUE(bildtexturnamen.isEmpty());
    EXPECT_EQ(textur(slot).first, 0);
    // An untextured area is left alone unless the box says otherwise.
    allesauswaehlen();
    oeffnen([](TTexturendialog& t) {
        waehlen(t, 1);
        t.CheckBox1->setChecked(false);
        QTest::mouseClick(t.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(textur(slot).first, 0);
}

TEST_F(Texturendialog, ObjectUseWritesTheChoiceBack) {
    starten();
    texturen();
    flaeche(0);
    // The drawing holds Kies as its texture 1 while the catalog has it in row 1, which is the
    // second row, so the picked row must be turned into the drawing's number.
    bildtexturnamen = QStringList{"KIES.PNG"};
    texturliste = {katalogtexturen[1].copy()};
    objekttexturnummer = 1;
    objekttexturfaktor = 70;
    oeffnen(
        [](TTexturendialog& t) {
            EXPECT_FALSE(t.CheckBox1->isVisibleTo(&t));
            EXPECT_EQ(t.SpinEdit2->text(), "70");
            EXPECT_EQ(t.Image1->size(), QSize(16, 16));
            waehlen(t, 1);  // the drawing has it already
            t.SpinEdit2->setText("150");
            QTest::mouseClick(t.Button1, Qt::LeftButton);
        },
        false);
    EXPECT_EQ(objekttexturnummer, 1);
    EXPECT_EQ(objekttexturfaktor, 150);
    EXPECT_EQ(bildtexturnamen.size(), 1);
}

}  // namespace
