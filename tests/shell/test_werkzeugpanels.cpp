// The tool parameter panels on the real window: which panel a tool shows,
// the exit checks of the fields with their ranges and unit conversion, the
// count fields, the coordinate rotation, the rotate panel's track bar and
// the undo depth.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "files/zeichnungsformat.h"
#include "interaction/werkzeuge.h"
#include "model/benutzerursprung.h"
#include "model/shellhooks.h"
#include "platform/ui/spinfeld.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"

namespace {

// Opens the real main window for each test and gives the helpers that play the keyboard: a field's
// exit check hangs on its focus events, so setting a text alone does not run it.
class Werkzeugpanels : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        werkzeuge_init();
        TFenster& f = starten();
        QApplication::setActiveWindow(&f);
    }
    void TearDown() override {
        // The user angle and the turning grid are globals and would otherwise carry over into the
        // next test.
        benutzerwinkel = 0.0f;
        rastermitdrehen = 0;
        Programmlauf::TearDown();
    }
    bool gezeigt(const char* name) const {
        const auto* w = fenster->findChild<QWidget*>(QString::fromLatin1(name));
        return w && !w->isHidden();
    }
    // Leaves a field as the keyboard would.
    static void verlassen(QWidget* feld) {
        // Sent straight to the field, so the exit check runs before sendEvent returns and whether
        // or not the field really had the focus.
        QFocusEvent aus(QEvent::FocusOut);
        QApplication::sendEvent(feld, &aus);
    }
    // Goes through the whole visit to a field: entering, putting in the text, leaving. The order
    // matters, because entering saves the old value and leaving checks the new one.
    static void tippen(platform::Spinfeld* feld, const char* text) {
        QFocusEvent ein(QEvent::FocusIn);
        QApplication::sendEvent(feld, &ein);
        feld->setText(QString::fromUtf8(text));
        verlassen(feld);
    }
};

}  // namespace

TEST_F(Werkzeugpanels, EachToolShowsItsOwnPanels) {
    // Every tool is checked against this whole list, not just against the panels it should show,
    // so a panel left open by the tool before is found too.
    const std::vector<const char*> alle = {
        "CheckBox17",    "winkelpanel",  "Winkelpanel2", "Teilerpanel",   "Anzahlpanel",
        "Teilerpanel2",  "Anzahlpanel2", "Abstandpanel", "Abstandpanel2", "fasenpanel",
        "Abrundenpanel", "CheckBox15",   "teilerpanel3", "RadioButton7",  "RadioButton8"};
    struct Fall {
        std::uint16_t werkzeug;
        std::vector<const char*> panels;
    };
    const Fall faelle[] = {
        {313, {"CheckBox17"}},
        {804, {"winkelpanel"}},
        {209, {"Winkelpanel2"}},
        {806, {"Teilerpanel", "Anzahlpanel"}},
        {210, {"Teilerpanel2", "Anzahlpanel2"}},
        {807, {"Abstandpanel"}},
        {812, {"Abstandpanel"}},
        {208, {"Abstandpanel2"}},
        {213, {"Abstandpanel2"}},
        {103, {"fasenpanel", "CheckBox15"}},
        {102, {"Abrundenpanel", "CheckBox15"}},
        {123, {"teilerpanel3"}},
        {126, {"RadioButton7", "RadioButton8"}},
        {1, {}},
    };
    for (const Fall& f : faelle) {
        aktwerkzeug = f.werkzeug;
        fenster->startparameter();
        for (const char* p : alle) {
            // Compares the text of the names; comparing the bare pointers would compare addresses.
            const bool soll = std::find_if(f.panels.begin(), f.panels.end(), [p](const char* q) {
                                  return std::string_view(p) == q;
                              }) != f.panels.end();
            EXPECT_EQ(gezeigt(p), soll) << f.werkzeug << " " << p;
        }
    }
}

TEST_F(Werkzeugpanels, TheExitChecksClampConvertAndRound) {
    aktplanteil = 1;
    planteilmassstab[1] = 50.0;
    zeichnungsmassstab = 100.0;
    einheitenfaktor = 1.0;
    einheitenname = QStringLiteral("mm");
    fenster->initfasenpanel();
    fenster->initabrundenpanel();
    // The field shows the length times the scale of the layer. The stored limits 0.01 and 1000
    // thus become 0.5 and 50000 at a scale of 50.
    EXPECT_EQ(fenster->FSpinEdit8->minimum(), 0.5);
    EXPECT_EQ(fenster->FSpinEdit8->maximum(), 50000.0);
    EXPECT_EQ(fenster->findChild<QLabel*>("Label36")->text(), "mm");

    // feldwert is what the field shows after leaving, soll what the program stores. The two differ
    // where the scale comes in. The stored value is fetched through a function because it must be
    // read after the exit check has run.
    struct Fall {
        platform::Spinfeld* feld;
        const char* text;
        float feldwert;
        std::function<double()> wert;
        double soll;
    };
    TFenster& f = *fenster;
    // Values out of range go to the nearer limit, and an empty field to the lower one. Sums are
    // worked out and a comma or a point may mark the decimals: 2*3,5 gives 7. Lengths are divided
    // by the scale of 50, so 25 is stored as 0.5 and 3,5 as 0.07. The number of pieces is rounded,
    // 7.6 to 8, and is at least 2.
    const Fall faelle[] = {
        {f.FSpinEdit1, "270", 180, [] { return hilfslinienwinkel; }, 180},
        {f.FSpinEdit1, "-30", 0, [] { return hilfslinienwinkel; }, 0},
        {f.FSpinEdit1, "2*3,5", 7, [] { return hilfslinienwinkel; }, 7},
        {f.FSpinEdit6, "400", 180, [] { return konstruktionswinkel; }, 180},
        {f.FSpinEdit2, "150000", 100000, [] { return hilfslinienteilung; }, 100000},
        {f.FSpinEdit7, "150", 100, [] { return konstruktionsteilung; }, 100},
        {f.FSpinEdit8, "0,1", 0.5f, [] { return fasenlaenge; }, 0.01},
        {f.FSpinEdit8, "100000", 50000, [] { return fasenlaenge; }, 1000},
        {f.FSpinEdit8, "", 0.5f, [] { return fasenlaenge; }, 0.01},
        {f.FSpinEdit8, "25", 25, [] { return fasenlaenge; }, 0.5},
        {f.FSpinEdit9, "3,5", 3.5f, [] { return abrundungsradius; }, 0.07},
        {f.FSpinEdit9, "7/2", 3.5f, [] { return abrundungsradius; }, 0.07},
        {f.FSpinEdit10, "7.6", 8, [] { return double(teilstueckanzahl); }, 8},
        {f.FSpinEdit10, "1", 2, [] { return double(teilstueckanzahl); }, 2},
    };
    for (const Fall& c : faelle) {
        tippen(c.feld, c.text);
        SCOPED_TRACE(c.feld->objectName().toStdString() + " " + c.text);
        EXPECT_FLOAT_EQ(c.feld->value(), c.feldwert);
        EXPECT_NEAR(c.wert(), c.soll, 1e-6);
    }
    tippen(f.FSpinEdit10, "7.6");
    EXPECT_EQ(f.FSpinEdit10->text(), "8") << "a whole number of pieces";

    // A layer without a scale of its own takes the drawing's.
    planteilmassstab[1] = 0.0;
    // The limits are worked out when the panel is set up, so a change of scale needs this call.
    // With the drawing's 100 the lower limit is 0.01 times 100, which is 1, and 50 is stored as
    // 0.5.
    fenster->initfasenpanel();
    EXPECT_EQ(fenster->FSpinEdit8->minimum(), 1.0);
    tippen(f.FSpinEdit8, "50");
    EXPECT_NEAR(fasenlaenge, 0.5, 1e-9);
}

TEST_F(Werkzeugpanels, EnteringAFieldTakesTheDeleteKeyAndLeavingGivesItBack) {
    // A text the program would not set, so that the empty one expected below proves that the hook
    // was called.
    QString kuerzel = QStringLiteral("unberuehrt");
    shellhooks.loeschenkuerzelsetzen = [&](const QString& k) { kuerzel = k; };
    fenster->FSpinEdit3->setValue(12.5);
    QFocusEvent ein(QEvent::FocusIn);
    QApplication::sendEvent(fenster->FSpinEdit3, &ein);
    EXPECT_EQ(tastenbeitextfeld, 1);
    EXPECT_EQ(panelwertgesichert, 1);
    EXPECT_TRUE(kuerzel.isEmpty());
    // The value on entry is kept as a property of the field itself.
    EXPECT_DOUBLE_EQ(fenster->FSpinEdit3->property("eintrittswert").toDouble(), 12.5);
    verlassen(fenster->FSpinEdit3);
    EXPECT_EQ(tastenbeitextfeld, 0);
    EXPECT_DOUBLE_EQ(hilfslinienabstand, 12.5);
    // The hook refers to a local variable and must not outlive it.
    shellhooks.loeschenkuerzelsetzen = nullptr;
}

TEST_F(Werkzeugpanels, ACountOtherThanOneGreysTheRatioField) {
    struct Fall {
        platform::Spinfeld* anzahl;
        platform::Spinfeld* verhaeltnis;
        std::int32_t* wert;
    };
    for (const Fall& f : {Fall{fenster->hlanzahl, fenster->FSpinEdit2, &hlanzahl},
                          Fall{fenster->lanzahl, fenster->FSpinEdit7, &lanzahl}}) {
        // The count works as soon as the text changes, without the field being left.
        f.anzahl->setText("2");
        EXPECT_EQ(*f.wert, 2);
        EXPECT_FALSE(f.verhaeltnis->isEnabled());
        // The colour is checked besides the enabled state, because the field sets its text colour
        // itself: grey while locked, black again once the count is 1.
        EXPECT_EQ(f.verhaeltnis->palette().color(QPalette::Text), QColor(192, 192, 192));
        f.anzahl->setText("1");
        EXPECT_EQ(*f.wert, 1);
        EXPECT_TRUE(f.verhaeltnis->isEnabled());
        EXPECT_EQ(f.verhaeltnis->palette().color(QPalette::Text), QColor(0, 0, 0));
    }
}

TEST_F(Werkzeugpanels, TheCoordinateRotationTurnsTheUserSystemAndSwitchesTheRulersOff) {
    linealzeigen = 1;
    // While this is 1, the grid takes over every new angle of the user system.
    rastermitdrehen = 1;
    rasterwinkel = 0.0f;
    fenster->FSpinEdit4->setText("30");
    EXPECT_FLOAT_EQ(benutzerwinkel, 30.0f);
    EXPECT_FLOAT_EQ(rasterwinkel, 30.0f);
    EXPECT_EQ(linealzeigen, 0);
    fenster->FSpinEdit4->setText("-");
    EXPECT_FLOAT_EQ(benutzerwinkel, -360.0f) << "a lone minus is the minimum for the moment";
    // From here on the grid must keep the -360 that the lone minus gave it, whatever the three
    // buttons do to the user angle.
    rastermitdrehen = 0;
    for (const auto& [knopf, winkel] :
         {std::pair{"SpeedButton8", -180.0f}, std::pair{"SpeedButton10", 45.0f},
          std::pair{"SpeedButton13", 0.0f}}) {
        fenster->findChild<QAbstractButton*>(knopf)->click();
        EXPECT_FLOAT_EQ(benutzerwinkel, winkel) << knopf;
    }
    EXPECT_FLOAT_EQ(rasterwinkel, -360.0f) << "the grid stays when it does not turn along";
    // While the lock is set, a new text in the field does not reach the angle, which stays at the
    // 0 of the last button.
    spinsperre = 1;
    fenster->FSpinEdit4->setText("90");
    EXPECT_FLOAT_EQ(benutzerwinkel, 0.0f);
    spinsperre = 0;
}

TEST_F(Werkzeugpanels, TheRotationAngleMovesItsTrackBarWithinAHalfTurn) {
    // The rotate panel's field and track bar, as that panel names them.
    auto* feld = new platform::Spinfeld(fenster.get());
    feld->setObjectName("FSpinEdit11");
    feld->setRange(-360, 360);
    auto* regler = new QSlider(fenster.get());
    regler->setObjectName("TrackBar4");
    regler->setRange(-180, 180);
    // Moving the track bar writes its position into the field. The exit check moves the track bar
    // in turn, so this connection also tests that the two do not overwrite each other.
    QObject::connect(regler, &QSlider::valueChanged, [this] { fenster->TrackBar4Change(); });
    struct Fall {
        const char* winkel;
        int position;
    };
    // The position is the rounded angle brought into the half turn by a full turn: 270 - 360 =
    // -90, and -200 + 360 = 160. Both ends, 180 and -180, stay as they are.
    for (const Fall& f : {Fall{"45", 45}, Fall{"270", -90}, Fall{"-200", 160}, Fall{"180", 180},
                          Fall{"-180", -180}, Fall{"44,6", 45}, Fall{"360", 0}}) {
        // Starts away from all the expected positions, so even the 0 expected for 360 needs a real
        // move.
        regler->setValue(7);
        feld->setText(QString::fromLatin1(f.winkel));
        fenster->FSpinEdit11Exit(feld);
        EXPECT_EQ(regler->value(), f.position) << f.winkel;
        // The field keeps 270 although the track bar stands at -90; its own change must not be
        // written back here.
        EXPECT_EQ(feld->text(), QString::fromLatin1(f.winkel)) << "the angle stays";
    }
    // Moved by hand, the track bar does set the field.
    regler->setValue(-30);
    EXPECT_FLOAT_EQ(feld->value(), -30.0f);
    // 190.4 less a full turn is -169.6, rounded to -170.
    EXPECT_EQ(drehreglerposition(190.4), -170);
}

TEST_F(Werkzeugpanels, TheUndoTrackBarStartsAtTheDepthInForce) {
    ASSERT_NE(fenster->TrackBar2, nullptr);
    EXPECT_EQ(undotiefe, 10);
    EXPECT_EQ(fenster->TrackBar2->value(), 3);
    // The scale runs backwards: the higher the position, the fewer steps can be undone.
    for (const auto& [position, tiefe] : {std::pair{1, 100}, std::pair{2, 50}, std::pair{3, 10}}) {
        fenster->TrackBar2->setValue(position);
        EXPECT_EQ(undotiefe, tiefe) << position;
    }
}

TEST_F(Werkzeugpanels, ThePenAndLineStyleCombosSetTheCurrentAttributes) {
    auto* stift = fenster->findChild<QComboBox*>("ComboBox10");
    auto* stil = fenster->findChild<QComboBox*>("ComboBox11");
    auto* stil2 = fenster->findChild<QComboBox*>("ComboBox7");
    ASSERT_TRUE(stift && stil && stil2);
    stift->setCurrentIndex(5);
    fenster->ComboBox10Click();
    EXPECT_EQ(aktstift, 5);
    // The index is not the line type. The types follow it by one up to index 30, which is type 31,
    // and then jump: index 31 is type 71.
    for (const auto& [index, typ] : {std::pair{2, 3}, std::pair{30, 31}, std::pair{31, 71}}) {
        stil->setCurrentIndex(index);
        fenster->ComboBox11Change();
        EXPECT_EQ(aktlinientyp, typ) << index;
        // The second line style box has to follow the first, as both show the same current type.
        EXPECT_EQ(stil2->currentIndex(), index);
    }
    aktwerkzeug = 102;
    fenster->startparameter();
    EXPECT_FALSE(stift->isHidden());
    EXPECT_FALSE(stil->isHidden());
    aktwerkzeug = 1;
    fenster->startparameter();
    EXPECT_TRUE(stil->isHidden());
}

TEST_F(Werkzeugpanels, EscPutsBackTheValueAFieldHadWhenEntered) {
    // Brings up the group that holds the field, since Qt gives the focus only to a visible widget.
    fenster->aktion("Toolbutton160")->trigger();
    aktwerkzeug = 807;
    fenster->startparameter();
    // Set before the field is entered, so 4 is the value that entering saves.
    fenster->FSpinEdit3->setValue(4);
    fenster->FSpinEdit3->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), fenster->FSpinEdit3);
    fenster->FSpinEdit3->setText("9");
    // The key goes to the window and not to the field: the window has to find out which field is
    // being edited, put its value back and take the focus away.
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    EXPECT_FLOAT_EQ(fenster->FSpinEdit3->value(), 4.0f);
    EXPECT_EQ(panelwertgesichert, 0);
    EXPECT_NE(QApplication::focusWidget(), fenster->FSpinEdit3);
}

TEST_F(Werkzeugpanels, TheSelectionGetsThePenAndLineStyleButTheCurrentOnesStay) {
    aktstift = 1;
    aktlinientyp = 1;
    std::vector<int> typen;
    // Notes the current line type at the moment the selection is changed. The chosen type is in
    // force only during this call, and afterwards the old one must be back.
    auswahllinientypsetzenaufruf = [&] { typen.push_back(aktlinientyp); };
    auto* stil = fenster->findChild<QComboBox*>("ComboBox13");
    // The list of this box is ordered differently from the types: index 5 is type 6, 40 is 80, but
    // 80 goes back to 41 and 85 is 123.
    for (const auto& [index, typ] : {std::pair{80, 41}, std::pair{81, 42}, std::pair{5, 6},
                                     std::pair{40, 80}, std::pair{85, 123}}) {
        stil->setCurrentIndex(index);
        fenster->ComboBox13Change();
        EXPECT_EQ(typen.back(), typ) << index;
    }
    EXPECT_EQ(aktlinientyp, 1);
    // The hook refers to the local list, so it is cleared before the test ends.
    auswahllinientypsetzenaufruf = nullptr;
    auto* stift = fenster->findChild<QComboBox*>("ComboBox12");
    stift->setCurrentIndex(4);
    // A tool other than the pointer, to show that giving the selection a pen does not change the
    // tool.
    aktwerkzeug = 1;
    fenster->ComboBox12Click();
    EXPECT_EQ(aktstift, 1);
    EXPECT_EQ(aktwerkzeug, 1);
}

TEST_F(Werkzeugpanels, StartingAGroupsLastToolShowsWhatItMakes) {
    hilfslinienzeigen = 0;
    vermassungzeigen = 0;
    // Takes the code from the slot of the group instead of a fixed number, because the layer is
    // switched on only when the started tool is the one in the slot.
    aktwerkzeug = static_cast<std::uint16_t>(letzteswerkzeughilfslinien);
    fenster->startparameter();
    EXPECT_EQ(hilfslinienzeigen, 1);
    // Starting a construction line tool must leave the dimensions hidden.
    EXPECT_EQ(vermassungzeigen, 0);
    aktwerkzeug = 305;  // not the dimension group's last tool
    fenster->startparameter();
    EXPECT_EQ(vermassungzeigen, 0);
    aktwerkzeug = static_cast<std::uint16_t>(letzteswerkzeugbemassung);
    fenster->startparameter();
    EXPECT_EQ(vermassungzeigen, 1);
}
