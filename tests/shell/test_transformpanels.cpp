// The transform panels on the real window with recording operations: the
// undo steps of execute and cancel, the copy, the move under a rotated user
// system, the scale factors, the XOR preview and the panel mode; then the
// store's own operations behind the panels.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <string>

#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/auswahlvorschau.h"
#include "model/benutzerursprung.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "platform/ui/spinfeld.h"
#include "shell/transformpanels.h"
#include "shell/zeichenflaeche.h"
#include "shellfixture.h"

namespace {

// Fixture for the panels with recording operations. Rotate, copy and scale are logged as text in
// one list, so a test can compare their order, while moves are kept as number pairs that can be
// compared with a tolerance.
class Transformpanels : public Programmlauf {
protected:
    // The operations and the user angle are globals that outlive a test. The recorders capture
    // this fixture, so they must be replaced before it is destroyed.
    void TearDown() override {
        benutzerwinkel = 0.0;
        transformoperationen_init();
        Programmlauf::TearDown();
    }
    // A window with two lines selected and operations that record.
    TFenster& bereit() {
        TFenster& f = starten();
        QCoreApplication::processEvents();
        f.Figurzeichnen();
        undoschrittbeginnen();
        linie(x(100), y(100), x(300), y(200));
        linie(x(150), y(120), x(250), y(250));
        allesauswaehlen();
        auswahlauswerten();
        // The selection in the middle of the surface.
        f.zentriere((auswahlxmin + auswahlxmax) / 2, (auswahlymin + auswahlymax) / 2);
        // QString::number writes six significant digits by default, so an expected text must be
        // built with the same call to match.
        transformoperationen.drehen = [this](double x, double y, double w) {
            rufe.push_back("drehen " + QString::number(x) + " " + QString::number(y) + " " +
                           QString::number(w));
        };
        transformoperationen.duplizieren = [this] { rufe.push_back("duplizieren"); };
        transformoperationen.skalieren = [this](double x, double y) {
            rufe.push_back("skalieren " + QString::number(x) + " " + QString::number(y));
        };
        transformoperationen.verschieben = [this](double x, double y) {
            verschoben.emplace_back(x, y);
        };
        // Must follow the assignments above, because the commands are enabled according to which
        // operations are set.
        f.transformfreigabe();
        return f;
    }
    // findChild gives null for an unknown name and the callers dereference the result at once, so
    // the names must match the widgets exactly.
    platform::Spinfeld* feld(TFenster& f, const char* name) {
        return f.findChild<platform::Spinfeld*>(name);
    }
    // Stored units of a pixel of the view.
    static double x(double px) { return ursprungx + px * zoomfaktor; }
    static double y(double py) { return ursprungy + py * zoomfaktor; }
    // The copy detaches the picture from the screen buffer. Later drawing therefore cannot change
    // a picture that was kept for comparison.
    QImage bild(TFenster& f) { return f.zeichenflaeche()->bildschirm().copy(); }
    QStringList rufe;
    std::vector<std::pair<double, double>> verschoben;
};

}  // namespace

TEST_F(Transformpanels, NeutralExecuteAndCancelLeaveNoUndoStep) {
    TFenster& f = bereit();
    // Counted after bereit() has opened its own step for the two lines, so a further step can come
    // only from the panels.
    const int schritte = aktundostufe;
    f.ToolButton77Click();
    EXPECT_EQ(aktwerkzeug, 600);
    f.SpeedButton23Click();  // angle 0
    EXPECT_EQ(aktwerkzeug, 100);
    f.ToolButton77Click();
    // The angle is no longer neutral here, but the panel is cancelled, so 45 must not reach the
    // rotate operation.
    feld(f, "FSpinEdit11")->setValue(45);
    f.SpeedButton24Click(&f);
    f.ToolButton36Click();
    // The move is executed with nothing entered, which has to count as neutral just like the angle
    // 0.
    f.SpeedButton25Click();
    EXPECT_EQ(aktundostufe, schritte);
    EXPECT_TRUE(rufe.isEmpty());
    EXPECT_TRUE(verschoben.empty());
}

TEST_F(Transformpanels, NinetyDegreesWithACopyIsOneStep) {
    TFenster& f = bereit();
    const int schritte = aktundostufe;
    // Set before the panel opens, which takes its pivot from this mode. Mode 1 is the corner of
    // the smallest x and y, as the expected text below shows.
    drehpunktmodus = 1;  // top left
    f.ToolButton77Click();
    f.findChild<QCheckBox*>("CheckBox12")->setChecked(true);
    f.findChild<QToolButton*>("SpeedButton20")->click();  // the preset 90
    f.SpeedButton23Click();
    const QString drehen =
        "drehen " + QString::number(auswahlxmin) + " " + QString::number(auswahlymin) + " 90";
    // Comparing the whole list also fixes the order: the copy is made first and the rotation
    // follows, with both in a single undo step.
    EXPECT_EQ(rufe, QStringList({"duplizieren", drehen}));
    EXPECT_EQ(aktundostufe, schritte + 1);
    EXPECT_EQ(aktwerkzeug, 100);
}

TEST_F(Transformpanels, MoveFollowsTheRotatedUserAxes) {
    TFenster& f = bereit();
    benutzerwinkel = 90.0;
    f.ToolButton36Click();
    feld(f, "FSpinEdit12")->setValue(10);
    // The field holds display units, and dividing by the unit factor and by the scale of the plan
    // part gives stored units. With a factor of 0.1 and a scale of 0.5, an entry of 10 would
    // become 10 / 0.1 / 0.5 = 200.
    const double u = 10.0 / einheitenfaktor / planteilmassstablesen(aktplanteil);
    // The vector is already up to date when the field changes, before the panel is executed.
    EXPECT_DOUBLE_EQ(verschiebungx, u);
    f.SpeedButton25Click();
    ASSERT_EQ(verschoben.size(), 1u);
    // The vector (u, 0) turned by 90 degrees is (u cos 90, -u sin 90) = (0, -u), with y growing
    // downwards. The cosine of 90 degrees is not exactly 0 in floating point, hence the tolerance.
    EXPECT_NEAR(verschoben[0].first, 0.0, 1e-9);
    EXPECT_NEAR(verschoben[0].second, -u, 1e-9);
    EXPECT_DOUBLE_EQ(verschiebungx, u) << "the vector is kept unrotated";
}

TEST_F(Transformpanels, ThePreviewDrawnTwiceLeavesTheSurface) {
    TFenster& f = bereit();
    f.Figurzeichnen();
    // The selection has to lie at least 10 pixels inside the left and right edges. Otherwise the
    // preview could fall outside the surface and the picture comparisons would prove nothing.
    ASSERT_GT((auswahlxmin - ursprungx) / zoomfaktor, 10);
    ASSERT_LT((auswahlxmax - ursprungx) / zoomfaktor, f.zeichenflaeche()->width() - 10);
    const QImage vorher = bild(f);
    f.ToolButton36Click();
    feld(f, "FSpinEdit12")->setValue(5);
    feld(f, "FSpinEdit13")->setValue(-3);
    EXPECT_NE(bild(f), vorher);
    // Setting the fields one after the other passes through the vector (0, -3) before it reaches
    // (0, 0). Each change must erase the old preview at exactly the place where it was drawn, or
    // traces of it would remain.
    feld(f, "FSpinEdit12")->setValue(0);
    feld(f, "FSpinEdit13")->setValue(0);
    EXPECT_EQ(bild(f), vorher);
    // Pressing "Drehen" cancels the move and opens the rotation directly.
    f.findChild<QToolButton*>("Toolbutton77")->click();
    EXPECT_EQ(aktwerkzeug, 600);
    feld(f, "FSpinEdit11")->setValue(30);
    EXPECT_NE(bild(f), vorher);
    f.Image15MouseDown(2, 2);  // a new pivot moves the preview
    EXPECT_EQ(drehpunktmodus, 1);
    // At angle 0 nothing may be left on the surface, even though the pivot changed while a preview
    // was showing.
    feld(f, "FSpinEdit11")->setValue(0);
    EXPECT_EQ(bild(f), vorher);
    f.SpeedButton24Click(&f);
}

TEST_F(Transformpanels, ScaleFactorsOfZeroAreNotApplied) {
    TFenster& f = bereit();
    f.ToolButton72Click();
    // Relative: an empty width field reads as 1 %.
    feld(f, "FSpinEdit14")->setText(QString());
    EXPECT_DOUBLE_EQ(skalierungx, 0.01);
    // The two factors are not linked yet, so the change of width leaves the height alone.
    EXPECT_DOUBLE_EQ(skalierungy, 1.0);
    // Switches the fields from percent to sizes. The factor 0.01 is kept, so the width field now
    // shows a hundredth of the selection's width.
    f.findChild<QRadioButton*>("RadioButton4")->click();
    EXPECT_NEAR(feld(f, "FSpinEdit14")->value(), auswahlbreite * 0.01, 1e-3);
    // A width of 0 would mean a factor of 0 and flatten the selection, so the factor falls back to
    // 1. The empty height field below has to end at 1 as well.
    feld(f, "FSpinEdit14")->setText("0");
    EXPECT_DOUBLE_EQ(skalierungx, 1.0);
    feld(f, "FSpinEdit15")->setText(QString());
    EXPECT_DOUBLE_EQ(skalierungy, 1.0);
    // The text has four decimals, so the width can be off by up to 0.00005 and the factor is
    // compared with a tolerance.
    feld(f, "FSpinEdit14")->setText(QString::number(auswahlbreite * 2, 'f', 4));
    EXPECT_NEAR(skalierungx, 2.0, 1e-4);
    // Proportions: the field edited last wins.
    f.findChild<QToolButton*>("SpeedButton31")->click();
    EXPECT_DOUBLE_EQ(skalierungy, skalierungx);
    EXPECT_NEAR(feld(f, "FSpinEdit15")->value(), auswahlhoehe * skalierungx, 1e-3);
    // The factors are set directly, past the fields, so that the recorded text is exactly
    // "skalieren 2 2" without the rounding of the width typed above.
    skalierungx = skalierungy = 2.0;
    f.Image16MouseDown(2, 25);  // bottom left
    EXPECT_EQ(fixpunktmodus, 4);
    f.SpeedButton27Click();
    EXPECT_EQ(rufe, QStringList({"skalieren 2 2"}));
    // Scaling works about the origin, so the anchor is moved there first and back afterwards. With
    // the anchor (100, 200) and factor 2, the point (150, 150) goes to (50, -50), then (100,
    // -100), and ends at (200, 100).
    ASSERT_EQ(verschoben.size(), 2u);
    EXPECT_EQ(verschoben[0], std::make_pair(-auswahlxmin, -auswahlymax));
    EXPECT_EQ(verschoben[1], std::make_pair(auswahlxmin, auswahlymax));
}

// A horizontal line has height 0, so a typed height cannot be turned into a factor: 77 / 0 has no
// finite value. bereit() is not used here because its two lines give a selection with a height.
TEST_F(Transformpanels, ZeroHeightKeepsItsFactor) {
    TFenster& f = starten();
    undoschrittbeginnen();
    linie(x(100), y(100), x(300), y(100));
    allesauswaehlen();
    auswahlauswerten();
    transformoperationen.skalieren = [](double, double) {};
    f.ToolButton72Click();
    f.findChild<QRadioButton*>("RadioButton4")->click();
    // Typing a width must not touch the height factor either, so both fields are tried.
    for (const char* n : {"FSpinEdit14", "FSpinEdit15"}) {
        feld(f, n)->setText("77");
        EXPECT_DOUBLE_EQ(skalierungy, 1.0) << n;
    }
    f.SpeedButton28Click(&f);
}

TEST_F(Transformpanels, PanelModeLocksTheMenusUntilClosed) {
    TFenster& f = bereit();
    QAction* datei = f.menue("Datei1")->menuAction();
    f.ToolButton146Click();
    EXPECT_EQ(aktwerkzeug, 610);
    EXPECT_FALSE(datei->isEnabled());
    EXPECT_FALSE(f.menue("Ansicht1")->menuAction()->isEnabled());
    // isVisibleTo asks about the panel relative to the window, so the answer does not depend on
    // whether the window itself is on screen.
    EXPECT_FALSE(f.findChild<QWidget*>("Parameterpanel")->isVisibleTo(&f));
    f.SpeedButton30Click(&f);
    EXPECT_TRUE(datei->isEnabled());
    EXPECT_EQ(aktwerkzeug, 100);
    // Without a rotate operation the rotation cannot be started.
    transformoperationen.drehen = nullptr;
    // The commands are not enabled anew by the assignment itself, so the release has to run again.
    // Only the missing operation's command is locked, and the move stays available.
    f.transformfreigabe();
    EXPECT_FALSE(f.aktion("Drehen1")->isEnabled());
    EXPECT_TRUE(f.findChild<QToolButton*>("Toolbutton36")->isEnabled());
}

namespace {

// The store's own operations on a line, a circle arc and a text.
class Transformieren : public Programmlauf {
protected:
    // Tests of this class work on the store's operations, and setting them up again leaves the
    // next test a known state.
    void TearDown() override {
        transformoperationen_init();
        Programmlauf::TearDown();
    }
    TFenster& bereit() {
        TFenster& f = starten();
        QCoreApplication::processEvents();
        transformoperationen_init();
        f.transformfreigabe();
        undoschrittbeginnen();
        linie(10, 10, 110, 60);
        boganfuegen(0, 60, 40, 20, 20, 0, 90, 0);
        // The arc and the text are entered into the open undo step by hand. The number of the last
        // slot is the object just added, so the call must come before the next object is created.
        undoneuesobjekt(objektanzahl);
        textanfuegen("Abc", "Arial", 30, 80, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        undoneuesobjekt(objektanzahl);
        allesauswaehlen();
        auswahlauswerten();
        return f;
    }
    // The live records of a kind, in slot order.
    template <class T>
    static std::vector<T> lebende(T* (*satz)(std::int32_t)) {
        // The records are copied out, so values taken before an operation can still be compared
        // after the store has changed.
        std::vector<T> v;
        // Slots count from 1, and a slot within the range may hold a dead object. The reader gives
        // null for a slot of another kind, which is how the kinds are told apart.
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (objektlebt(i) && satz(i)) v.push_back(*satz(i));
        return v;
    }
    // (x, y) turned by 90 degrees about (cx, cy), counter-clockwise on screen.
    static QPointF gedreht(double x, double y, double cx, double cy) {
        // With y growing downwards, (10, 0) turned about (0, 0) becomes (0, -10), which is
        // straight up on the screen.
        return {cx + (y - cy), cy - (x - cx)};
    }
    // The tolerance absorbs the rounding of sines and cosines. Values restored by undo are
    // compared exactly instead.
    static void nahe(double x, double y, QPointF p) {
        EXPECT_NEAR(x, p.x(), 1e-6);
        EXPECT_NEAR(y, p.y(), 1e-6);
    }
    platform::Spinfeld* feld(TFenster& f, const char* name) {
        return f.findChild<platform::Spinfeld*>(name);
    }
};

}  // namespace

TEST_F(Transformieren, RotateNinetyIsOneStepAndUndoneWhole) {
    TFenster& f = bereit();
    const TLiniendaten l = lebende(liniensatz).at(0);
    const tbogendaten b = lebende(bogensatz).at(0);
    const Ttextdaten t = lebende(textsatz).at(0);
    const int schritte = aktundostufe;
    // Both rounds start from the same drawing because the undo at the end takes the first one
    // back. That is also why the step count is the same in both.
    for (const bool kopie : {false, true}) {
        SCOPED_TRACE(kopie);
        drehpunktmodus = 0;
        f.ToolButton77Click();
        f.findChild<QCheckBox*>("CheckBox12")->setChecked(kopie);
        // Taken while the panel is open, because the expected positions need the pivot that the
        // execution will use.
        const double cx = drehpunktx, cy = drehpunkty;
        feld(f, "FSpinEdit11")->setValue(90);
        f.SpeedButton23Click();
        EXPECT_EQ(aktundostufe, schritte + 1);
        const auto linien = lebende(liniensatz);
        ASSERT_EQ(linien.size(), kopie ? 2u : 1u);
        // A copy gets a higher slot than its original, so the last line is the turned one. Without
        // a copy it is the only line.
        const TLiniendaten& neu = linien.back();
        nahe(neu.x1, neu.y1, gedreht(l.x1, l.y1, cx, cy));
        nahe(neu.x2, neu.y2, gedreht(l.x2, l.y2, cx, cy));
        if (kopie) {
            EXPECT_EQ(linien.front().x1, l.x1) << "the original stays";
        }
        const tbogendaten nb = lebende(bogensatz).back();
        nahe(nb.mittex, nb.mittey, gedreht(b.mittex, b.mittey, cx, cy));
        // The arc's turn is kept in a value of its own beside the start and end angles, so a
        // rotation moves the centre and changes this value.
        EXPECT_FLOAT_EQ(nb.drehung, 90);
        EXPECT_FLOAT_EQ(lebende(textsatz).back().winkel, 90);
        // With a copy six objects are alive, but only the line, arc and text that were turned may
        // be marked.
        int gewaehlt = 0;
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            gewaehlt += objektlebt(i) && markierunglesen(i) != 0;
        EXPECT_EQ(gewaehlt, 3) << "the turned objects are the selection";

        undoausfuehren();
        ASSERT_EQ(lebende(liniensatz).size(), 1u);
        // Compared exactly: undo has to bring back the stored values, while a rotation backwards
        // would leave rounding errors.
        EXPECT_EQ(lebende(liniensatz)[0].x2, l.x2);
        EXPECT_EQ(lebende(bogensatz)[0].drehung, b.drehung);
        EXPECT_EQ(lebende(textsatz)[0].x, t.x);
        // The next round needs a selection again, and its bounds must be evaluated anew before a
        // panel opens.
        allesauswaehlen();
        auswahlauswerten();
    }
}

TEST_F(Transformieren, MirrorAboutTheDialsAxis) {
    TFenster& f = bereit();
    const TLiniendaten l = lebende(liniensatz).at(0);
    const double cx = (auswahlxmin + auswahlxmax) / 2;
    const int schritte = aktundostufe;
    for (const bool kopie : {false, true}) {
        SCOPED_TRACE(kopie);
        f.ToolButton146Click();
        f.findChild<QCheckBox*>("CheckBox8")->setChecked(kopie);
        f.Image17MouseDown(0, 0);  // a corner: no axis
        // Four zeros stand for no axis, so the corner click must also clear an axis left from the
        // round before.
        EXPECT_EQ(spiegelachse, (std::array<double, 4>{}));
        f.Image17MouseDown(14, 10);  // the vertical centre line
        EXPECT_EQ(spiegelachse[0], cx);
        // The axis begins one unit above the selection, so it reaches beyond the objects.
        EXPECT_EQ(spiegelachse[1], auswahlymin - 1);
        f.SpeedButton29Click();
        EXPECT_EQ(aktundostufe, schritte + 1);
        EXPECT_EQ(aktwerkzeug, 100);
        const auto linien = lebende(liniensatz);
        ASSERT_EQ(linien.size(), kopie ? 2u : 1u);
        // Mirroring across x = cx maps x to 2 cx - x and leaves y alone. With cx = 60, an x of 10
        // becomes 110.
        nahe(linien.back().x1, linien.back().y1, {2 * cx - l.x1, l.y1});
        // Start 0, end 90 mirrored across a vertical axis: 90..180.
        const tbogendaten b = lebende(bogensatz).back();
        // The angles count together with the turn: 270 + 180 = 450 and 360 + 180 = 540, which are
        // 90 and 180 after taking off a full circle.
        EXPECT_FLOAT_EQ(b.anfangswinkel, 270);
        EXPECT_FLOAT_EQ(b.endwinkel, 360);
        EXPECT_FLOAT_EQ(b.drehung, 180);
        undoausfuehren();
        ASSERT_EQ(lebende(liniensatz).size(), 1u);
        EXPECT_EQ(lebende(liniensatz)[0].x1, l.x1);
        allesauswaehlen();
        auswahlauswerten();
    }
}

TEST_F(Transformieren, ScaleAboutTheAnchorWithACopy) {
    TFenster& f = bereit();
    const TLiniendaten l = lebende(liniensatz).at(0);
    const int schritte = aktundostufe;
    fixpunktmodus = 1;  // top left
    f.ToolButton72Click();
    const double ox = fixpunktx, oy = fixpunkty;
    f.findChild<QCheckBox*>("CheckBox14")->setChecked(true);
    // The fields are switched to percent, so that 200 below means twice the width and not a width
    // of 200 units.
    f.findChild<QRadioButton*>("RadioButton3")->click();
    feld(f, "FSpinEdit14")->setValue(200);
    f.SpeedButton27Click();
    EXPECT_EQ(aktundostufe, schritte + 1);
    const auto linien = lebende(liniensatz);
    ASSERT_EQ(linien.size(), 2u);
    EXPECT_EQ(linien[0].x2, l.x2);
    // Only the distance from the anchor in x is doubled: an end 100 to the right of it moves to
    // 200, and y stays as it was.
    nahe(linien[1].x2, linien[1].y2, {ox + (l.x2 - ox) * 2, oy + (l.y2 - oy)});
    undoausfuehren();
    EXPECT_EQ(lebende(liniensatz).size(), 1u);
}

TEST_F(Transformpanels, EnterExecutesTheOpenPanel) {
    TFenster& f = bereit();
    f.ToolButton36Click();
    feld(f, "FSpinEdit12")->setValue(10);
    // The key handler has to take the same path as the panel's own button: the move is carried out
    // once and the panel closes.
    f.Tastatur1Click();
    EXPECT_EQ(verschoben.size(), 1u);
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_FALSE(f.findChild<QWidget*>("Verschiebenpanel")->isVisibleTo(&f));
}

namespace {

// The panels on the store's operations with their ghost: how each one is
// opened, given a value and executed, and the copy switch it has.
struct Panelfall {
    const char* name;
    void (TFenster::*oeffnen)();
    // A std::function, because the setters for the number fields carry a captured name and value,
    // which a plain function pointer cannot hold.
    std::function<void(TFenster&)> setzen;
    void (TFenster::*ausfuehren)();
    const char* kopie;
};

std::vector<Panelfall> panelfaelle() {
    // Builds the setter for a number field. The name is captured as a pointer, so it must outlive
    // the table, as the string literals here do.
    const auto wert = [](const char* feld, double v) {
        return [feld, v](TFenster& f) { f.findChild<platform::Spinfeld*>(feld)->setValue(v); };
    };
    return {
        {"rotate", &TFenster::ToolButton77Click, wert("FSpinEdit11", 30),
         &TFenster::SpeedButton23Click, "CheckBox12"},
        {"move", &TFenster::ToolButton36Click, wert("FSpinEdit12", 7),
         &TFenster::SpeedButton25Click, "CheckBox13"},
        {"scale", &TFenster::ToolButton72Click, wert("FSpinEdit14", 150),
         &TFenster::SpeedButton27Click, "CheckBox14"},
        {"mirror", &TFenster::ToolButton146Click, [](TFenster& f) { f.Image17MouseDown(14, 10); },
         &TFenster::SpeedButton29Click, "CheckBox8"},
    };
}

std::int32_t lebend() {
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) n += objektlebt(i) ? 1 : 0;
    return n;
}

QImage bildschirm(TFenster& f) {
    return f.zeichenflaeche()->bildschirm().copy();
}

// The screen with the selection's ghost drawn over it as the open panel
// shows it.
QImage mitgeist(QImage bild) {
    // The offset is needed for the move alone. The vector is in stored units and the ghost is
    // drawn in pixels, so 70 units at a zoom of 10 become 7 pixels.
    double dx = 0.0, dy = 0.0;
    if (aktwerkzeug == 608) {
        verschiebungsvektor(dx, dy);
        dx /= zoomfaktor, dy /= zoomfaktor;
    }
    // The picture came in by value, so drawing on it leaves the caller's own picture unchanged.
    platform::ImageCanvas c(bild, platform::TargetKind::Screen);
    auswahlvorschauzeichnen(c, dx, dy);
    return bild;
}

}  // namespace

TEST_F(Transformieren, EachPanelShowsTheGhostAndLeavesNoneBehind) {
    TFenster& f = bereit();
    f.zentriere((auswahlxmin + auswahlxmax) / 2, (auswahlymin + auswahlymax) / 2);
    for (const Panelfall& p : panelfaelle()) {
        for (const bool kopie : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (kopie ? " with a copy" : ""));
            f.Figurzeichnen();
            (f.*p.oeffnen)();
            f.findChild<QCheckBox*>(p.kopie)->setChecked(kopie);
            // The comparison below expects the ghost, which requires the three slow preview
            // switches to be off.
            ASSERT_EQ(langsamevorschau1 + langsamevorschau2 + langsamevorschau3, 0);
            const QImage vorher = bildschirm(f);
            const int schritte = aktundostufe;
            const std::int32_t anzahl = lebend();
            p.setzen(f);
            // Checked first, because the next comparison would also hold if no ghost were drawn on
            // either side.
            EXPECT_NE(bildschirm(f), vorher);
            // The expected picture is built after the value is set, since the ghost is drawn from
            // the panel's current state.
            EXPECT_EQ(bildschirm(f), mitgeist(vorher)) << "the ghost, not the frame";
            (f.*p.ausfuehren)();
            EXPECT_EQ(aktundostufe, schritte + 1);
            EXPECT_EQ(lebend(), kopie ? 2 * anzahl : anzahl);
            const QImage nachher = bildschirm(f);
            // A complete redraw contains no ghost. If the screen before it differs, something of
            // the preview was left behind by the execution.
            f.Figurzeichnen();
            EXPECT_EQ(nachher, bildschirm(f)) << "a ghost is left";
            undoausfuehren();
            allesauswaehlen();
            auswahlauswerten();
        }
    }
}

TEST_F(Transformieren, ATextThatIsNoNumberDrawsNoGhostAndChangesNothing) {
    TFenster& f = bereit();
    f.zentriere((auswahlxmin + auswahlxmax) / 2, (auswahlymin + auswahlymax) / 2);
    // The move and the scaling appear twice, once for each of their fields, because each field has
    // to handle unreadable text itself.
    const struct {
        void (TFenster::*oeffnen)();
        const char* feld;
        void (TFenster::*ausfuehren)();
    } faelle[] = {{&TFenster::ToolButton77Click, "FSpinEdit11", &TFenster::SpeedButton23Click},
                  {&TFenster::ToolButton36Click, "FSpinEdit12", &TFenster::SpeedButton25Click},
                  {&TFenster::ToolButton36Click, "FSpinEdit13", &TFenster::SpeedButton25Click},
                  {&TFenster::ToolButton72Click, "FSpinEdit14", &TFenster::SpeedButton27Click},
                  {&TFenster::ToolButton72Click, "FSpinEdit15", &TFenster::SpeedButton27Click}};
    const TLiniendaten linie = lebende(liniensatz).at(0);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        f.Figurzeichnen();
        (f.*fall.oeffnen)();
        const QImage vorher = bildschirm(f);
        const int schritte = aktundostufe;
        f.findChild<platform::Spinfeld*>(fall.feld)->setText(QStringLiteral("abc"));
        EXPECT_EQ(bildschirm(f), vorher);
        (f.*fall.ausfuehren)();
        // Unreadable text must leave the panel neutral, so executing it opens no undo step. The
        // loop therefore needs neither an undo nor a new selection between rounds.
        EXPECT_EQ(aktundostufe, schritte);
        const TLiniendaten jetzt = lebende(liniensatz).at(0);
        EXPECT_EQ(jetzt.x1, linie.x1);
        EXPECT_EQ(jetzt.y2, linie.y2);
    }
}
