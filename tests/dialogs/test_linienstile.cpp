/*
 * Checks the window for user-defined line styles in the running program, and the cell and rounding
 * rules behind it without a window. A click on a box changes a cell of komplexmusterzellen, a
 * typed length changes strichmusterstriche, and the small pictures of the patterns are drawn from
 * these global tables. Cancel has to bring back tables, names and pictures together, while OK
 * keeps them. The main window's combo box shows the same pictures, so it is compared with the form
 * after the start and after a drawing is loaded.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "dialogs/linienstile.h"
#include "files/linienmuster.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "platform/ui/spinfeld.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"

namespace {

using platform::MsgResult;

// Black pixels of a picture: what a drawn line left in it.
int schwarz(const QImage& bild) {
    // A pixel counts when its grey value is below 128, so light edge pixels are left out. A null
    // picture has no rows and gives 0.
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) n += qGray(bild.pixel(x, y)) < 128;
    return n;
}

// The form is reached through its static instance, so it is hidden after each test before the
// program is taken down; a test that made none gets null there.
class Linienstile : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        // German number format: the comma in a typed length such as "2,346" is the decimal
        // separator. TearDown sets the C locale again for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::German));
    }
    void TearDown() override {
        if (auto* l = Tlinien_form::instanz()) l->hide();
        QLocale::setDefault(QLocale::c());
        Programmlauf::TearDown();
    }
    Tlinien_form& form() {
        starten();
        Tlinien_form* l = Tlinien_form::instanz();
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_NE(l, nullptr);
        return *l;
    }
    // Box column sp (0..9) of section s (1..12).
    static QCheckBox* box(Tlinien_form& l, int s, int sp) { return l.CheckBox[10 * s - 9 + sp]; }
};

TEST(Linienzellen, AClickChangesTheCellAsTheColumnSays) {
    // The low two bits hold one choice: 1 point, 2 long line, 3 short line. Together with a shape
    // (32, 64 or 128) a 1 means filled instead. So a square on 3 gives 32, as the line gives way.
    // Removing the square from 33 gives 0, as the filling goes with its last shape, but from 97 it
    // gives 65, since the diamond is still there to be filled.
    const struct {
        int zelle, spalte, neu;
    } faelle[] = {
        {0, zsPunkt, 1},     {1, zsPunkt, 0},      {0, zsKurz, 3},       {1, zsKurz, 3},
        {2, zsKurz, 3},      {3, zsKurz, 0},       {7, zsKurz, 7},       {0, zsLang, 2},
        {3, zsLang, 2},      {1, zsLang, 2},       {6, zsLang, 4},       {33, zsLang, 34},
        {0, zsSenkrecht, 4}, {12, zsSchraeg1, 4},  {16, zsSchraeg2, 0},  {3, zsQuadrat, 32},
        {1, zsRaute, 64},    {33, zsQuadrat, 0},   {36, zsQuadrat, 4},   {4, zsKreis, 132},
        {97, zsQuadrat, 65}, {32, zsFuellung, 33}, {33, zsFuellung, 32},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zelle << " column " << f.spalte);
        EXPECT_EQ(zelleklicken(static_cast<std::uint8_t>(f.zelle), f.spalte), f.neu);
    }
    // What the boxes show of a cell.
    EXPECT_TRUE(zellespalte(1, zsPunkt));
    // 3 is the short line as a value of its own, not a point and a long line together.
    EXPECT_FALSE(zellespalte(3, zsPunkt));
    EXPECT_TRUE(zellespalte(3, zsKurz));
    EXPECT_FALSE(zellespalte(3, zsLang));
    EXPECT_TRUE(zellespalte(33, zsFuellung));
    // Beside a square the 1 is read as filling, so the point column stays unchecked.
    EXPECT_FALSE(zellespalte(33, zsPunkt));
    EXPECT_FALSE(zellespalte(33, zsKurz));
}

// 2.346 becomes 234.6 hundredths and rounds to 235. 0.125 is exact in binary and gives a true
// half, 12.5, which goes to the even 12.
TEST(Linienzellen, DashLengthsKeepHundredthsHalvesToEven) {
    EXPECT_DOUBLE_EQ(strichlaengerunden(2.346), 2.35);
    EXPECT_DOUBLE_EQ(strichlaengerunden(0.125), 0.12);
    EXPECT_DOUBLE_EQ(strichlaengerunden(100.0), 100.0);
}

TEST_F(Linienstile, SquareOverAShortLineAndTheEnableRules) {
    Tlinien_form& l = form();
    // Section 1 gets a short line and section 2 a filled square, set before the window is shown so
    // that the boxes open on them.
    komplexmusterzellen[0] = {3, 33, 0};
    l.show();
    l.PageControl1->setCurrentIndex(1);
    // Section 1: a short line; checking the square replaces it.
    EXPECT_TRUE(box(l, 1, zsKurz)->isChecked());
    QTest::mouseClick(box(l, 1, zsQuadrat), Qt::LeftButton);
    EXPECT_EQ(komplexmusterzellen[0][0], 32);
    EXPECT_FALSE(box(l, 1, zsKurz)->isChecked());
    // While a shape is in the cell, point and short line are locked and the filling is free;
    // section 2 below goes the opposite way.
    EXPECT_FALSE(box(l, 1, zsKurz)->isEnabled());
    EXPECT_FALSE(box(l, 1, zsPunkt)->isEnabled());
    EXPECT_TRUE(box(l, 1, zsFuellung)->isEnabled());
    // Section 2: unchecking the filled square empties the section.
    EXPECT_TRUE(box(l, 2, zsFuellung)->isChecked());
    // By the index rule of box(), section 2 starts at 10 * 2 - 9 = 11.
    QTest::mouseClick(box(l, 2, zsQuadrat), Qt::LeftButton);
    EXPECT_EQ(komplexmusterzellen[0][1], 0);
    EXPECT_FALSE(box(l, 2, zsFuellung)->isChecked());
    EXPECT_FALSE(box(l, 2, zsFuellung)->isEnabled());
    EXPECT_TRUE(box(l, 2, zsPunkt)->isEnabled());
    // The pattern's list picture follows at once.
    QImage erwartet;
    // The expected picture is drawn separately for line type 12, which is complex pattern 1.
    linienbildzeichnen(erwartet, 12);
    EXPECT_EQ(l.ExtraImage(1), erwartet);
}

TEST_F(Linienstile, DashLengthsAreRoundedAndSummed) {
    Tlinien_form& l = form();
    l.show();
    l.ComboBox1->setCurrentIndex(2);  // pattern 3, line type 73
    // The handler is called by hand so that the length fields belong to the newly chosen pattern
    // before one is edited.
    l.ComboBox1Change();
    platform::Spinfeld* f = l.abstand[0];
    f->setText("2,346");
    f->editingFinished();  // the field is left
    // Line type 73 is kept in row 13 of the dash tables.
    const int r = 13;
    EXPECT_DOUBLE_EQ(strichmusterstriche[r][0], 2.35);
    // The total is compared with a sum over the whole row, so it must have been renewed after the
    // rounding.
    double summe = 0;
    for (double x : strichmusterstriche[r]) summe += x;
    EXPECT_DOUBLE_EQ(strichmusterlaengen[r][0], summe);
    EXPECT_DOUBLE_EQ(strichmusterlaengen[r][1], 12);
    // A text that is no expression becomes 0.
    f->setText("2x");
    f->editingFinished();
    EXPECT_DOUBLE_EQ(strichmusterstriche[r][0], 0.0);
}

// Changes both pattern tables and a name, then cancels; a second round with OK shows that the same
// click does last.
TEST_F(Linienstile, CancelRestoresTablesNamesAndPictures) {
    Tlinien_form& l = form();
    const auto zellen = komplexmusterzellen;
    const auto striche = strichmusterstriche;
    const QImage bild1 = l.ExtraImage(1), bild21 = l.ExtraImage(21);
    l.show();
    l.PageControl1->setCurrentIndex(1);
    QTest::mouseClick(box(l, 1, zsKreis), Qt::LeftButton);
    QTest::mouseClick(box(l, 3, zsSenkrecht), Qt::LeftButton);
    l.PageControl1->setCurrentIndex(0);
    l.abstand[0]->setText("9");
    l.abstand[0]->editingFinished();
    // Queued before the rename button is clicked, since that click opens the dialog.
    dialoge.answerDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Linienstil-Namen ändern");
        EXPECT_EQ(d.findChild<QLineEdit*>("schraffurname_neu")->text(), "Einfaches Muster 1");
        d.findChild<QLineEdit*>("schraffurname_neu")->setText("Zaun");
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(l.Button5, Qt::LeftButton);
    // The names of complex and dash patterns share one list: index 20 is the first dash pattern,
    // whose picture is ExtraImage(21).
    EXPECT_EQ(linienmusternamen[20], "Zaun");
    EXPECT_EQ(l.ComboBox1->itemText(0), "Zaun");
    // Makes sure the edits reached the pictures; otherwise finding the old ones after Cancel would
    // prove nothing.
    EXPECT_NE(l.ExtraImage(1), bild1);
    EXPECT_NE(l.ExtraImage(21), bild21);

    QTest::mouseClick(l.Button2, Qt::LeftButton);
    EXPECT_FALSE(l.isVisible());
    EXPECT_EQ(komplexmusterzellen, zellen);
    EXPECT_EQ(strichmusterstriche, striche);
    EXPECT_EQ(linienmusternamen[20], "Einfaches Muster 1");
    EXPECT_EQ(l.ExtraImage(1), bild1);
    EXPECT_EQ(l.ExtraImage(21), bild21);

    // OK keeps the changes.
    l.show();
    l.PageControl1->setCurrentIndex(1);
    QTest::mouseClick(box(l, 1, zsKreis), Qt::LeftButton);
    QTest::mouseClick(l.ok_button, Qt::LeftButton);
    EXPECT_EQ(komplexmusterzellen[0][0], 128);
}

TEST_F(Linienstile, TheListsShowThePicturesAfterStartAndAfterALoad) {
    Tlinien_form& l = form();
    auto* liste = fenster->findChild<QComboBox*>("ComboBox6");
    ASSERT_NE(liste, nullptr);
    ASSERT_GE(liste->count(), 51);
    // The stored pixmap is converted to one fixed format because images of different formats do
    // not compare as equal.
    const auto bild = [&](int eintrag) {
        return liste->itemData(eintrag, Qt::DecorationRole)
            .value<QPixmap>()
            .toImage()
            .convertToFormat(QImage::Format_BGR888);
    };
    for (int i = 0; i < 51; ++i) EXPECT_FALSE(bild(i).isNull()) << i;
    EXPECT_GT(schwarz(bild(0)), 50);        // solid
    EXPECT_EQ(bild(11), l.ExtraImage(1));   // type 12
    EXPECT_EQ(bild(31), l.ExtraImage(21));  // type 71
    // Every picture of a dash or built-in type shows its line (the complex
    // patterns start without cells).
    int gezeichnet = 0;
    // Each picture with at least one dark pixel adds 1, and 21 to 74 are 54 pictures.
    for (int n = 21; n <= 74; ++n) gezeichnet += schwarz(l.ExtraImage(n)) > 0;
    EXPECT_EQ(gezeichnet, 54);
    const int leer = schwarz(l.ExtraImage(2));  // complex pattern 2 starts empty

    // A drawing carries its own patterns: after its load the lists show them.
    komplexmusterzellen[1] = {128, 128, 128, 128};
    linie(10, 10, 100, 10);
    dialoge.answerFile(pfad("muster.qnz"));
    fenster->Sichernunter1Click();
    // Table and pictures are emptied after saving, so what appears after the load can only have
    // come from the file.
    komplexmusterzellen[1] = {};
    shellhooks.linienstilbilderneuzeichnen();
    ASSERT_EQ(schwarz(l.ExtraImage(2)), leer);
    ASSERT_TRUE(fenster->zeichnungsdateioeffnen(pfad("muster.qnz")));
    EXPECT_EQ(komplexmusterzellen[1][0], 128);
    EXPECT_GT(schwarz(l.ExtraImage(2)), leer);
    EXPECT_EQ(bild(12), l.ExtraImage(2));
}

// The file is written with changed values and memory is then reset, so the values found after the
// load must come from the file.
TEST_F(Linienstile, LoadAsksOverADrawingAndReadsTheFile) {
    Tlinien_form& l = form();
    komplexmusterzellen[4][0] = 4;
    linienmusternamen[4] = "Pfosten";
    ASSERT_TRUE(linienmusterdateischreiben(pfad("eigen.qlm")));
    komplexmusterzellen[4][0] = 0;
    linienmusternamen[4] = "Komplexes Muster 5";
    l.show();
    // An empty drawing: no question.
    dialoge.answerFile(pfad("eigen.qlm"));
    QTest::mouseClick(l.Button1, Qt::LeftButton);
    EXPECT_EQ(komplexmusterzellen[4][0], 4);
    EXPECT_EQ(l.namen->item(4)->text(), "Pfosten");
    EXPECT_EQ(linienmusterdatei, pfad("eigen.qlm"));
    QImage erwartet;
    // Complex pattern 5 is line type 16, in the same way as pattern 1 is type 12.
    linienbildzeichnen(erwartet, 16);
    EXPECT_EQ(l.ExtraImage(5), erwartet);
    // With objects the user is asked; No stops before the file dialog.
    linie(0, 0, 10, 10);
    // No file answer is queued, because No has to end the command before it asks for a file.
    boxen.answer(MsgResult::No);
    QTest::mouseClick(l.Button1, Qt::LeftButton);
    // The count covers both loads, so 1 also shows that the first, on an empty drawing, asked
    // nothing.
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text,
              "Laden neuer Linienmuster überschreibt die vorhandenen selbstdefinierten "
              "Linienmuster in der Zeichnung! Fortfahren?");
}

// No dialog answer is queued: trigger() has to return while the window is still open.
TEST_F(Linienstile, TheMenuShowsTheWindowWithoutWaiting) {
    starten();
    fenster->aktion("EigeneLinienstile1")->trigger();
    Tlinien_form* l = Tlinien_form::instanz();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    EXPECT_FALSE(l->isModal());
    EXPECT_EQ(l->windowTitle(), "Eigene Linienstile");
}

}  // namespace
