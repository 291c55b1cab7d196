// The area fill panel of the real window: the fill-mode table through its
// controls, the texture list read from a folder, the hatch list set up from
// its folder, its previews, and hatches and textures dropped onto areas with
// their undo.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "model/anklicken.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "render/flaechen.h"
#include "render/renderzustand.h"
#include "render/schraffurneu.h"
#include "shell/farbpalette.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"

namespace {

// Runs the real window in a temporary program folder and works its fill panel through ComboBox1
// (the kind of fill) and Randcheckbox (the border), then reads the outcome from globals such as
// flaechenmodus and from which panels are visible. Lists have to be filled before anything can be
// picked or dropped: hatch files are written first and read by schraffuren_init(), textures come
// from texturordner through refreshtexturen() or are put into the lists by hand. Drop tests create
// their objects, draw them and then call the end-of-drag methods with a point. Since the globals
// outlive the window, TearDown puts back those that later tests would trip over.
class Flaechenpanel : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        // Hatch patterns and textures stay in the test's own folder.
        platform::setProgramFolder(ordner.path());
        // Only after the program folder is set, so that the start already works in the test's
        // folder.
        starten();
        QCoreApplication::processEvents();
        modus = fenster->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        rand = fenster->findChild<QCheckBox*>(QStringLiteral("Randcheckbox"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(modus, nullptr);
        ASSERT_NE(rand, nullptr);
    }
    void TearDown() override {
        // The paths, the pictures and the index belong together and are emptied together; an index
        // left at 0 would point into empty lists.
        texturlistenpfade.clear();
        katalogtexturen.clear();
        texturlistenindex = -1;
        flaechenmodus = 1;
        flaechenfuellart = 0;
        flaechenrand = 0;
        texturbibliotheken = {};
        Programmlauf::TearDown();
        platform::setProgramFolder({});
    }
    // The format is passed on explicitly, so the suffix in the name does not decide what is
    // written. A failed assertion leaves only this helper.
    static void bildschreiben(const QString& pfad, int b, int h, const char* format) {
        QImage bild(b, h, QImage::Format_RGB32);
        bild.fill(Qt::darkCyan);
        ASSERT_TRUE(bild.save(pfad, format)) << pfad.toStdString();
    }
    // A pattern of this installation with one line direction.
    static void musterschreiben(const QString& name) {
        TMBSchraffur m;
        // The name becomes "Beton()" followed by schraffurkennzahl, the form in which
        // schraffuren_init() keeps its files. Callers create schraffurordner first, as the file is
        // saved there.
        m.zuruecksetzen(name + QStringLiteral("()") + schraffurkennzahl);
        m.richtung[1].winkel = 45;
        m.richtung[1].linie[1].aktiv = 1;
        m.richtung[1].linie[1].abstand = 2.0;
        ASSERT_TRUE(m.speichern());
    }
    // A slot counts as live when its undo step lies between 1 and the current one. With
    // aktundostufe at 2, an object of step 3 is not live, and neither is one of step 0.
    static bool lebt(std::int32_t slot) {
        const int s = undostufelesen(slot);
        return s > 0 && s <= aktundostufe;
    }
    // The hatch names of the live polygons.
    static QStringList lebendeschraffuren() {
        QStringList namen;
        for (std::int32_t s = 1; s <= objektanzahl; ++s)
            if (objekttyplesen(s) == oaPolygon && lebt(s)) {
                QString n;
                schraffurlesen(s, n);
                namen.append(n);
            }
        return namen;
    }

    bool sichtbar(const char* name) const {
        const auto* w = fenster->findChild<QWidget*>(QString::fromLatin1(name));
        // Asks whether the widget would show if the window did, so the answer does not depend on
        // the window being on screen. An unknown name counts as not visible.
        return w && w->isVisibleTo(fenster.get());
    }
    // Chooses an entry as the user does.
    static void waehlen(QComboBox* c, int eintrag) {
        c->setCurrentIndex(eintrag);
        // setCurrentIndex() does not emit activated, which Qt keeps for choices by the user; code
        // listening to that signal would otherwise not run.
        Q_EMIT c->activated(eintrag);
    }

    QComboBox* modus = nullptr;
    QCheckBox* rand = nullptr;
};

}  // namespace

TEST_F(Flaechenpanel, FillModeTableThroughTheControls) {
    // Each entry of the box has one mode with a border and one without: 4 and 1, 2 and 3, 6 and 5.
    // The last entry shares 1 and 4 with the first and differs only in showing the transparency
    // panel.
    const struct {
        int item;
        bool rand;
        std::uint8_t modus;
        bool schraffuren, texturen, transparenz;
    } faelle[] = {{0, false, 1, false, false, false}, {0, true, 4, false, false, false},
                  {1, false, 3, true, false, false},  {1, true, 2, true, false, false},
                  {2, true, 6, false, true, false},   {2, false, 5, false, true, false},
                  {3, false, 1, false, false, true},  {3, true, 4, false, false, true}};
    // The area group shows its panel.
    fenster->aktion(QStringLiteral("Toolbutton163"))->trigger();
    for (const auto& f : faelle) {
        modus->setCurrentIndex(f.item);
        // Clicked only when the state differs, because a click toggles and the box keeps its state
        // from the row before. Unlike setChecked(), click() also emits clicked.
        if (rand->isChecked() != f.rand) rand->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(flaechenmodus, f.modus) << f.item << f.rand;
        EXPECT_EQ(fenster->Schraffurpanel->isVisibleTo(fenster.get()), f.schraffuren);
        EXPECT_EQ(fenster->Texturpanel->isVisibleTo(fenster.get()), f.texturen);
        EXPECT_EQ(fenster->transparenzpanel->isVisibleTo(fenster.get()), f.transparenz);
    }
    auto* regler = fenster->findChild<QSlider*>(QStringLiteral("TrackBar1"));
    regler->setValue(6);
    EXPECT_EQ(transparenzposition, 6);
    EXPECT_EQ(regler->toolTip(), QStringLiteral("Transparenz 30%"));
    auto* faktor = fenster->findChild<QSpinBox*>(QStringLiteral("SpinEdit2"));
    faktor->setValue(40);
    EXPECT_EQ(texturfaktor, 40);
    // texturfaktor is not among the globals TearDown resets, so the test puts the factor to 100
    // itself.
    faktor->setValue(100);
}

TEST_F(Flaechenpanel, TheTextureListTakesPicturesWithinTheSizeLimits) {
    QDir(ordner.path()).mkpath(QStringLiteral("tex"));
    const QString d = pfad(QStringLiteral("tex/"));
    // The widths sit on both sides of the limits: 8 and 1024 are taken, 7 and 1025 are not. A
    // height of 4 is accepted with the width of 1024, so a low picture is no reason to refuse it.
    bildschreiben(d + "schmal8.png", 8, 20, "PNG");
    bildschreiben(d + "breit1024.PNG", 1024, 4, "PNG");
    bildschreiben(d + "zu_schmal.png", 7, 7, "PNG");
    bildschreiben(d + "winzig.png", 4, 4, "PNG");
    bildschreiben(d + "zu_breit.jpg", 2000, 10, "JPEG");
    bildschreiben(d + "zu_breit1025.bmp", 1025, 2, "BMP");
    bildschreiben(d + "Ziegel.bmp", 16, 16, "BMP");
    // The suffix fits but the content cannot be decoded, so a choice by name alone would list it.
    QFile kaputt(d + "kaputt.png");
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("not a picture");
    kaputt.close();
    texturordner = d;
    fenster->refreshtexturen();
    QStringList namen;
    for (const QString& p : texturlistenpfade) namen.append(QFileInfo(p).fileName());
    // The order ignores case: a plain comparison of characters would put "Ziegel.bmp" first, since
    // capitals come before small letters. The capital suffix of breit1024.PNG is accepted too.
    EXPECT_EQ(namen, (QStringList{"breit1024.PNG", "schmal8.png", "Ziegel.bmp"}));
    // Paths, pictures and list box rows share one index, so all three must have the same length.
    EXPECT_EQ(katalogtexturen.size(), 3u);
    EXPECT_EQ(fenster->texturListBox->count(), 3);
    EXPECT_EQ(texturlistenindex, 0);
    // A folder that cannot be listed empties the list.
    texturordner = pfad(QStringLiteral("fehlt/"));
    fenster->refreshtexturen();
    EXPECT_TRUE(texturlistenpfade.isEmpty());
    EXPECT_EQ(texturlistenindex, -1);
}

TEST_F(Flaechenpanel, HatchFilesAreTidiedAndListed) {
    QDir().mkpath(schraffurordner);
    musterschreiben(QStringLiteral("Beton"));
    // A valid pattern under a plain name. schraffuren_init() has to rename it to the form with
    // "()" and the mark, not copy it, so the old name must be gone afterwards.
    QFile::copy(schraffurordner + "Beton()" + schraffurkennzahl + ".QSC",
                schraffurordner + "Ziegel.QSC");
    QFile klein(schraffurordner + "Klein.QSC");
    ASSERT_TRUE(klein.open(QIODevice::WriteOnly));
    // Nine bytes that make no pattern: the file is neither renamed nor listed.
    klein.write("123456789");
    klein.close();
    fenster->schraffuren_init();
    EXPECT_TRUE(QFile::exists(schraffurordner + "Ziegel()" + schraffurkennzahl + ".QSC"));
    EXPECT_FALSE(QFile::exists(schraffurordner + "Ziegel.QSC"));
    EXPECT_FALSE(QFile::exists(schraffurordner + "Klein()" + schraffurkennzahl + ".QSC"));
    // The list holds the bare names, while gewaehlteschraffurname keeps the full one with "()" and
    // the mark. The first entry is chosen on its own.
    EXPECT_EQ(schraffurnamenliste, (QStringList{"Beton", "Ziegel"}));
    EXPECT_EQ(gewaehlteschraffurname, "Beton()" + schraffurkennzahl);
    // Choosing an entry makes it the pattern of new areas.
    modus->setCurrentIndex(1);
    ASSERT_EQ(fenster->schraffurlistbox->count(), 2);
    fenster->schraffurlistbox->setCurrentRow(1);
    EXPECT_EQ(gewaehlteschraffurname, "Ziegel()" + schraffurkennzahl);
    // The list shows a hatched preview in every entry.
    fenster->resize(1000, 700);
    // Lets the new size reach the layout, so that visualRect() and the grabbed picture agree.
    QCoreApplication::processEvents();
    const QImage bild = fenster->schraffurlistbox->viewport()->grab().toImage();
    const QRect eintrag =
        fenster->schraffurlistbox->visualRect(fenster->schraffurlistbox->model()->index(0, 0));
    // Counts dark pixels (grey below 100) inside the first entry, 8 pixels in from its left, top
    // and right edges, so a frame drawn there does not pass for hatching. The limit on x keeps
    // pixel() within the grabbed picture.
    int schwarz = 0;
    for (int y = eintrag.top() + 8; y < eintrag.top() + 60; ++y)
        for (int x = eintrag.left() + 8; x < eintrag.right() - 8 && x < bild.width(); ++x)
            schwarz += qGray(bild.pixel(x, y)) < 100;
    EXPECT_GT(schwarz, 50) << "hatch lines in the preview";
}

TEST_F(Flaechenpanel, ADroppedHatchChangesOnlyTheAreaUnderItAndOneUndoTakesItBack) {
    QDir().mkpath(schraffurordner);
    musterschreiben(QStringLiteral("Beton"));
    fenster->schraffuren_init();
    modus->setCurrentIndex(1);
    const std::int32_t a = gefuelltesrechteck(100, 100, 200, 200);
    const std::int32_t b = gefuelltesrechteck(300, 100, 400, 200);
    fenster->Figurzeichnen();
    // An earlier selection is cleared first.
    markierungsetzen(b, 1);
    auswahlvorhanden = 1;
    const int stufe = aktundostufe;
    // The point lies on the left edge of a, half way down, and far from b. As b was the selected
    // one, a drop that went by the selection would hatch the wrong area.
    fenster->schraffurlistboxEndDrag({100, 150});
    EXPECT_EQ(aktundostufe, stufe + 1);
    QString na, nb;
    schraffurlesen(a, na);
    schraffurlesen(b, nb);
    EXPECT_EQ(na, "Beton()" + schraffurkennzahl);
    EXPECT_TRUE(nb.isEmpty());
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(ziehenablegen, 0);
    // Both areas must still be there, one with the hatch and one with an empty name. The undo is
    // checked the same way, so a lost or doubled polygon would show as well.
    EXPECT_EQ(lebendeschraffuren(), (QStringList{"Beton()" + schraffurkennzahl, ""}));
    fenster->Undo1Click();
    EXPECT_EQ(lebendeschraffuren(), (QStringList{"", ""}));
    fenster->Redo1Click();
    // Only the number of hatched areas is compared, since the redo need not give back the same
    // slot order.
    EXPECT_EQ(lebendeschraffuren().count("Beton()" + schraffurkennzahl), 1);
}

TEST_F(Flaechenpanel, ADroppedTextureGoesOnAnAreaAndNotOnALine) {
    QImage holz(16, 16, QImage::Format_RGB32);
    holz.fill(Qt::darkYellow);
    // No such file is written; the path and the picture are entered by hand, and index 0 must be
    // valid in both lists.
    texturlistenpfade = {"/t/holz.png"};
    katalogtexturen = {holz};
    texturlistenindex = 0;
    flaechenmodus = 5;
    undoschrittbeginnen();
    linieanfuegen(0, 500, 300, 600, 300);
    // Registers the line with the step begun above. Its slot is read right after, because the next
    // object raises objektanzahl.
    undoneuesobjekt(objektanzahl);
    const std::int32_t linie = objektanzahl;
    const std::int32_t a = gefuelltesrechteck(100, 100, 200, 200);
    fenster->Figurzeichnen();
    const int stufe = aktundostufe;
    // The middle of the line. The drop must leave no trace: no new undo step, no selection and no
    // mark on the line.
    fenster->texturListBoxEndDrag({550, 300});
    EXPECT_EQ(aktundostufe, stufe);
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(markierunglesen(linie), 0);
    fenster->texturListBoxEndDrag({100, 150});
    std::int16_t nummer = 0;
    std::uint8_t faktor = 0;
    texturlesen(a, nummer, faktor);
    // Texture numbers count from 1, and the name is held in capitals.
    EXPECT_EQ(nummer, bildtexturnamen.indexOf("HOLZ.PNG") + 1);
    // Needed beside the line above: if the name were not in the list, indexOf() would give -1 and
    // a number of 0 would pass there.
    EXPECT_GT(nummer, 0);
}

TEST_F(Flaechenpanel, ALibraryButtonKeepsTheFolderItWasGiven) {
    QDir(ordner.path()).mkpath(QStringLiteral("bib"));
    const QString bib = pfad(QStringLiteral("bib/"));
    bildschreiben(bib + "stein.png", 16, 16, "PNG");
    auto* knopf = fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton37"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("Zweite Texturbibliothek"));
    texturordner = bib;
    // Emitting the signal takes the place of a right click, which stores the current texturordner
    // in the button.
    Q_EMIT knopf->customContextMenuRequested({2, 2});
    // A folder that does not exist empties the list, so the picture found after the left click can
    // only come from the folder stored in the button.
    texturordner = pfad(QStringLiteral("anders/"));
    fenster->refreshtexturen();
    EXPECT_TRUE(texturlistenpfade.isEmpty());
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(texturordner, bib);
    ASSERT_EQ(texturlistenpfade.size(), 1);
    EXPECT_EQ(QFileInfo(texturlistenpfade[0]).fileName(), QStringLiteral("stein.png"));
}

TEST_F(Flaechenpanel, AreaAndGradientFieldsShowWithTheirGroup) {
    // Exactly one widget for each name: findChild() returns a single match, and with duplicates
    // the tests could look at the wrong one.
    for (const char* n : {"Flaechen1panel", "Verlaufpanel", "Eckenpanel2", "FSpinEdit17",
                          "ComboBox3", "ComboBox20"})
        EXPECT_EQ(fenster->findChildren<QWidget*>(QString::fromLatin1(n)).size(), 1) << n;
    fenster->aktion(QStringLiteral("Toolbutton164"))->trigger();
    EXPECT_TRUE(sichtbar("vRGB"));
    EXPECT_TRUE(sichtbar("TrackBar3"));
    EXPECT_FALSE(sichtbar("ComboBox1"));
    fenster->aktion(QStringLiteral("Toolbutton163"))->trigger();
    EXPECT_TRUE(sichtbar("ComboBox1"));
    EXPECT_TRUE(sichtbar("Randcheckbox"));
    EXPECT_FALSE(sichtbar("vRGB"));
    // The corner field follows the last visible field.
    fenster->Eckenpanel2->show();
    modus->setCurrentIndex(3);
    // Computes the positions at once; without it x() could still hold the values from before the
    // switch to the transparency panel.
    fenster->Flaechen1panel->layout()->activate();
    EXPECT_GT(fenster->Eckenpanel2->x(), fenster->transparenzpanel->x());
    fenster->aktion(QStringLiteral("Toolbutton161"))->trigger();
    EXPECT_FALSE(sichtbar("ComboBox1"));
}

TEST_F(Flaechenpanel, TheBorderBringsItsPenAndStyleFieldsAndTheLineColours) {
    fenster->aktion(QStringLiteral("Toolbutton163"))->trigger();
    const Farbfeld* linienfarbe = fenster->farbfelderlinks[7];
    modus->setCurrentIndex(2);
    EXPECT_FALSE(sichtbar("ComboBox3"));
    EXPECT_FALSE(sichtbar("ComboBox20"));
    // Called by hand for the state without a border. After the click below the line colours must
    // be enabled without such a call, so the border box has to refresh the palette itself.
    fenster->refreshpalette();
    EXPECT_FALSE(linienfarbe->isEnabled());

    rand->click();
    EXPECT_EQ(flaechenmodus, 6);
    EXPECT_TRUE(sichtbar("ComboBox3"));
    EXPECT_TRUE(sichtbar("ComboBox20"));
    EXPECT_FALSE(sichtbar("ComboBox23"));
    EXPECT_TRUE(linienfarbe->isEnabled());
    // The border's fields set the current pen and style as every list does.
    waehlen(fenster->findChild<QComboBox*>(QStringLiteral("ComboBox3")), 5);
    // The pen equals the entry's index, while the line style below is one higher: entry 2 gives
    // style 3. ComboBox9 and ComboBox6 show the same two values elsewhere and must follow.
    EXPECT_EQ(aktstift, 5);
    EXPECT_EQ(fenster->findChild<QComboBox*>(QStringLiteral("ComboBox9"))->currentIndex(), 5);
    waehlen(fenster->findChild<QComboBox*>(QStringLiteral("ComboBox20")), 2);
    EXPECT_EQ(aktlinientyp, 3);
    EXPECT_EQ(fenster->findChild<QComboBox*>(QStringLiteral("ComboBox6"))->currentIndex(), 2);
    // With the imported styles the border shows their box instead.
    fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton63"))->click();
    EXPECT_TRUE(sichtbar("ComboBox23"));
    EXPECT_FALSE(sichtbar("ComboBox20"));

    // Clearing "Rand" keeps the texture list and drops the border.
    rand->click();
    // Back from 6 to 5: the texture stays chosen and only the border goes.
    EXPECT_EQ(flaechenmodus, 5);
    EXPECT_TRUE(sichtbar("Texturpanel"));
    for (const char* n :
         {"ComboBox3", "ComboBox20", "ComboBox23", "SpeedButton64", "SpeedButton65"})
        EXPECT_FALSE(sichtbar(n)) << n;
    EXPECT_FALSE(linienfarbe->isEnabled());
    fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton62"))->click();
}

TEST_F(Flaechenpanel, AFillModeSwitchesTheDisplayOfWhatItMakes) {
    const struct {
        int item;
        std::uint8_t* zeigen;
        const char* knopf;
    } faelle[] = {{0, &flaechenzeigen, "ToolButton14"},
                  {1, &schraffurenzeigen, "ToolButton15"},
                  {2, &texturenzeigen, "ToolButton178"},
                  {3, &flaechenzeigen, "ToolButton14"}};
    for (const auto& f : faelle) {
        // Moves to another entry first, because setting the index a box already has emits nothing.
        // For entry 3 the neighbour is (3 + 1) % 4 = 0, which switches on the same flaechenzeigen,
        // so the flag may be cleared only after this move.
        modus->setCurrentIndex((f.item + 1) % 4);
        *f.zeigen = 0;
        // Brings the buttons in line with the cleared flag, so a button found checked below was
        // not simply left that way.
        fenster->anzeigeschalterzeigen();
        modus->setCurrentIndex(f.item);
        EXPECT_EQ(*f.zeigen, 1) << f.item;
        EXPECT_TRUE(fenster->aktion(QString::fromLatin1(f.knopf))->isChecked()) << f.item;
    }
}

TEST_F(Flaechenpanel, TextureFoldersAndTheDefaultHatchSurviveACloseAndAStart) {
    QDir().mkpath(schraffurordner);
    musterschreiben(QStringLiteral("Beton"));
    musterschreiben(QStringLiteral("Ziegel"));
    fenster->schraffuren_init();
    modus->setCurrentIndex(1);
    fenster->schraffurlistbox->setCurrentRow(1);
    QDir(ordner.path()).mkpath(QStringLiteral("tex"));
    QDir(ordner.path()).mkpath(QStringLiteral("bib"));
    const QString tex = pfad(QStringLiteral("tex/")), bib = pfad(QStringLiteral("bib/"));
    bildschreiben(tex + "stein.png", 16, 16, "PNG");
    texturordner = bib;
    auto* dritte = fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton38"));
    // Stores bib in the third button; texturordner then returns to tex, so the two settings differ
    // and cannot be mistaken for each other.
    Q_EMIT dritte->customContextMenuRequested({2, 2});
    texturordner = tex;
    ASSERT_TRUE(fenster->FormCloseQuery());
    fenster.reset();

    // Everything to be restored is cleared between the two windows, so the values below can only
    // come from the saved settings.
    texturordner.clear();
    texturbibliotheken = {};
    schraffurlistenindex = -1;
    gewaehlteschraffurname.clear();
    inidateinamezaehler = 0;
    starten();
    EXPECT_EQ(texturordner, tex);
    // The folder returns under index 3, and index 1 stays empty: the libraries must not move up to
    // fill gaps.
    EXPECT_EQ(texturbibliotheken[3], bib);
    EXPECT_TRUE(texturbibliotheken[1].isEmpty());
    ASSERT_EQ(texturlistenpfade.size(), 1);
    EXPECT_EQ(QFileInfo(texturlistenpfade[0]).fileName(), QStringLiteral("stein.png"));
    // Row 1 is Ziegel because the list runs Beton, Ziegel. The index and the full name must both
    // come back and fit each other.
    EXPECT_EQ(schraffurlistenindex, 1);
    EXPECT_EQ(gewaehlteschraffurname, "Ziegel()" + schraffurkennzahl);
}
