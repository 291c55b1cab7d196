// The copy-series dialogs and the four commands of the edit menu on the real
// main window: what the dialogs hand over, where the copies land, one undo
// step per series and nothing at all after a cancel.
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "dialogs/lineardialog.h"
#include "dialogs/matrixdialog.h"
#include "dialogs/zirkulardialog.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "platform/ui/radiogruppe.h"
#include "platform/ui/spinfeld.h"
#include "shell/shellfixture.h"

namespace {

using Felder = std::vector<std::pair<const char*, QString>>;

struct Strecke {
    double x1, y1, x2, y2;
};

class Mehrfachkopie : public Programmlauf {
protected:
    void TearDown() override {
        benutzerwinkel = 0.0f;
        Programmlauf::TearDown();
    }

    // The window at 1:50 in centimetres, the current layer following the
    // drawing scale, the user origin at the stored origin.
    TFenster& fenster1zu50() {
        TFenster& f = starten();
        zeichnungsmassstab = 50.0;
        einheitenfaktor = 0.1;
        einheitenname = QStringLiteral("cm");
        planteilmassstab[aktplanteil] = 0.0;
        benutzerursprungx = benutzerursprungy = 0.0;
        benutzerwinkel = 0.0f;
        return f;
    }

    // One selected line given in stored units, its own undo step.
    static std::int32_t quelle(double x1, double y1, double x2, double y2) {
        undoschrittbeginnen();
        const auto px = [](double x) { return (x - ursprungx) / zoomfaktor; };
        const auto py = [](double y) { return (y - ursprungy) / zoomfaktor; };
        linie(px(x1), py(y1), px(x2), py(y2));
        markierungsetzen(objektanzahl, 1);
        auswahlauswerten();
        return objektanzahl;
    }

    static std::vector<Strecke> lebendelinien() {
        std::vector<Strecke> l;
        for (std::int32_t s = 1; s <= objektanzahl; ++s) {
            if (!objektlebt(s)) continue;
            Strecke k{};
            linienkoordinatenlesen(s, k.x1, k.y1, k.x2, k.y2);
            l.push_back(k);
        }
        return l;
    }

    static void klick(QDialog& d, const char* name) {
        auto* k = d.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(k, nullptr) << name;
        k->click();
    }

    // The user types the texts into the fields (and ticks the full circle
    // when asked) and presses OK; the caption and the tool while the dialog
    // is open are kept.
    void antworten(Felder felder, int vollkreis = -1, int anordnen = -1) {
        dialoge.answerDialog([this, felder, vollkreis, anordnen](QDialog& d) {
            titel = d.windowTitle();
            werkzeugimdialog = aktwerkzeug;
            if (vollkreis >= 0)
                d.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(vollkreis == 1);
            if (anordnen >= 0)
                d.findChild<platform::Radiogruppe*>(QStringLiteral("RadioGroup1"))
                    ->setItemIndex(anordnen);
            for (const auto& [name, text] : felder) {
                auto* f = d.findChild<platform::Spinfeld*>(QString::fromLatin1(name));
                EXPECT_NE(f, nullptr) << name;
                if (f) f->setText(text);
            }
            klick(d, "BitBtn1");
            return d.result();
        });
    }
    void abbrechen() {
        dialoge.answerDialog([this](QDialog& d) {
            werkzeugimdialog = aktwerkzeug;
            klick(d, "BitBtn2");
            return d.result();
        });
    }

    QString titel;
    std::uint16_t werkzeugimdialog = 0;
};

void erwarten(const Strecke& k, double x1, double y1, double x2, double y2) {
    constexpr double eps = 1e-4;
    EXPECT_NEAR(k.x1, x1, eps);
    EXPECT_NEAR(k.y1, y1, eps);
    EXPECT_NEAR(k.x2, x2, eps);
    EXPECT_NEAR(k.y2, y2, eps);
}

// ---- The dialogs -----------------------------------------------------------------------------

TEST_F(Mehrfachkopie, LinearDialogConvertsToStoredUnits) {
    fenster1zu50();
    const struct {
        double ebenenmassstab;
        const char *anzahl, *x, *y;
        std::int32_t n;
        double dx, dy;
    } faelle[] = {
        {0.0, "0", "100", "100", 1, 20.0, -20.0},   // 100 / 50 / 0.1; y points down
        {20.0, "7", "2*50", "-50", 7, 50.0, 25.0},  // the layer's own scale
        {0.0, "12", "0,5", "0", 12, 0.1, 0.0},      // comma as separator
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.x);
        planteilmassstab[aktplanteil] = c.ebenenmassstab;
        TLineardialog d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Mehrfachkopie linear"));
        EXPECT_EQ(d.Label4->text(), QStringLiteral("cm"));
        d.edit1->setText(QString::fromLatin1(c.anzahl));
        d.edit2->setText(QString::fromLatin1(c.x));
        d.edit3->setText(QString::fromLatin1(c.y));
        klick(d, "BitBtn1");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(linearanzahl, c.n);
        EXPECT_NEAR(linearversatzx, c.dx, 1e-9);
        EXPECT_NEAR(linearversatzy, c.dy, 1e-9);
    }
    // A new dialog shows what was confirmed; a cancel leaves no count.
    TLineardialog d;
    EXPECT_EQ(d.edit1->value(), 12.0f);
    EXPECT_EQ(d.edit2->value(), 0.5f);
    klick(d, "BitBtn2");
    EXPECT_EQ(linearanzahl, 0);
    EXPECT_EQ(TLineardialog().edit1->value(), 1.0f);
}

TEST_F(Mehrfachkopie, RadialDialogAngles) {
    starten();
    {
        // The start: full circle ticked, the angle field off, the centre of
        // the selection.
        Tzirkulardialog d;
        EXPECT_TRUE(d.CheckBox1->isChecked());
        EXPECT_FALSE(d.edit2->isEnabled());
        EXPECT_EQ(d.RadioGroup1->itemIndex(), 0);
        d.CheckBox1->setChecked(false);
        EXPECT_TRUE(d.edit2->isEnabled());
    }
    const struct {
        const char *anzahl, *winkel;
        bool vollkreis;
        std::int32_t n;
        float grad;
    } faelle[] = {
        {"5", "0", true, 5, 60.0f},       // the source and 5 copies share the circle
        {"3", "0", true, 3, 90.0f},       //
        {"2", "-30", false, 2, 330.0f},   // below 0: raised by 360
        {"2", "390", false, 2, 360.0f},   // first limited to 360
        {"4", "12,5", false, 4, 12.5f},   //
        {"800", "10", false, 719, 10.0f}  // at most 719 copies
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.winkel);
        Tzirkulardialog d;
        d.CheckBox1->setChecked(c.vollkreis);
        d.edit1->setText(QString::fromLatin1(c.anzahl));
        d.edit2->setText(QString::fromLatin1(c.winkel));
        klick(d, "BitBtn1");
        EXPECT_EQ(radialanzahl, c.n);
        EXPECT_FLOAT_EQ(radialwinkel, c.grad);
        if (c.vollkreis) {
            EXPECT_FLOAT_EQ(d.edit2->value(), c.grad);
        }
    }
    // No copies; the next dialog shows the fields as they were confirmed.
    Tzirkulardialog d;
    d.RadioGroup1->setItemIndex(2);
    d.edit1->setText(QStringLiteral("0"));
    klick(d, "BitBtn1");
    EXPECT_EQ(radialanzahl, 0);
    Tzirkulardialog wieder;
    EXPECT_FALSE(wieder.CheckBox1->isChecked());
    EXPECT_EQ(wieder.RadioGroup1->itemIndex(), 2);
    EXPECT_EQ(wieder.edit2->value(), 10.0f);
}

TEST_F(Mehrfachkopie, RememberedFieldsAreClearedByANewWindow) {
    linearfeldx = 7.0;
    matrixfeldabstandy = 3.0;
    radialvollkreis = 0.0;
    radialanordnen = 2.0;
    radialanzahl = 4;
    starten();
    EXPECT_EQ(linearfeldx, 0.0);
    EXPECT_EQ(matrixfeldabstandy, 0.0);
    EXPECT_EQ(radialvollkreis, 1.0);
    EXPECT_EQ(radialanordnen, 0.0);
    EXPECT_EQ(radialanzahl, 0);
}

// ---- Linear and matrix -----------------------------------------------------------------------

TEST_F(Mehrfachkopie, LinearCopiesAlongTheUserAxesAsOneStep) {
    TFenster& f = fenster1zu50();
    const std::int32_t q = quelle(0, 0, 10, 0);
    antworten({{"edit1", "3"}, {"edit2", "100"}, {"edit3", "50"}});
    f.Linear1Click();
    EXPECT_EQ(titel, QStringLiteral("Mehrfachkopie linear"));
    auto l = lebendelinien();
    ASSERT_EQ(l.size(), 4u);
    for (int k = 0; k <= 3; ++k) erwarten(l[k], 20.0 * k, -10.0 * k, 10 + 20.0 * k, -10.0 * k);
    // The source stays the selection.
    EXPECT_EQ(markierungen[q], 1);
    for (std::int32_t s = q + 1; s <= objektanzahl; ++s) EXPECT_EQ(markierungen[s], 0);
    undoausfuehren();
    EXPECT_EQ(lebendelinien().size(), 1u);

    // User x axis turned by 90 degrees: x offsets go up the screen.
    benutzerwinkel = 90.0f;
    auswahlaufheben();
    quelle(0, 0, 10, 0);
    antworten({{"edit1", "1"}, {"edit2", "100"}, {"edit3", "0"}});
    f.Linear1Click();
    l = lebendelinien();
    ASSERT_EQ(l.size(), 3u);
    erwarten(l.back(), 0, -20, 10, -20);
}

TEST_F(Mehrfachkopie, MatrixGridAndACancelAfterIt) {
    TFenster& f = fenster1zu50();
    quelle(0, 0, 10, 0);
    antworten({{"edit1", "2"}, {"edit2", "100"}, {"edit3", "1"}, {"edit4", "50"}});
    f.Matrix1Click();
    EXPECT_EQ(titel, QStringLiteral("Mehrfachkopie Matrix"));
    auto l = lebendelinien();
    ASSERT_EQ(l.size(), 6u);
    std::vector<std::pair<double, double>> lagen;
    for (const Strecke& k : l) lagen.emplace_back(k.x1, k.y1);
    std::sort(lagen.begin(), lagen.end());
    const std::vector<std::pair<double, double>> erwartet = {{0, -10}, {0, 0},    {20, -10},
                                                             {20, 0},  {40, -10}, {40, 0}};
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_NEAR(lagen[i].first, erwartet[i].first, 1e-6);
        EXPECT_NEAR(lagen[i].second, erwartet[i].second, 1e-6);
    }
    const int schritte = undoschritteanzeige();
    abbrechen();
    f.Matrix1Click();
    EXPECT_EQ(lebendelinien().size(), 6u);
    EXPECT_EQ(undoschritteanzeige(), schritte);
    // The series was one step.
    undoausfuehren();
    EXPECT_EQ(lebendelinien().size(), 1u);
}

// ---- Radial and rotation ---------------------------------------------------------------------

TEST_F(Mehrfachkopie, RadialAndRotationAboutTheChosenCentre) {
    TFenster& f = fenster1zu50();
    // The line from (95, 0) to (105, 0), centre (100, 0); one copy at 90
    // degrees (counter-clockwise on the screen, so towards smaller y).
    const struct {
        bool radial;
        int anordnen;
        double rx, ry;  // reference point, stored units
        Strecke kopie;
    } faelle[] = {
        {true, 2, 0, 0, {-5, -100, 5, -100}},   // about the origin, not turned
        {false, 2, 0, 0, {0, -95, 0, -105}},    // about the origin, turned
        {true, 1, 100, 50, {45, 50, 55, 50}},   // about the reference point
        {false, 1, 100, 50, {50, 55, 50, 45}},  //
        {true, 0, 0, 0, {95, 0, 105, 0}},       // about its own centre: in place
        {false, 0, 0, 0, {100, 5, 100, -5}},    //
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.radial << " " << c.anordnen);
        auswahlaufheben();
        const std::int32_t vorher = objektanzahl;
        quelle(95, 0, 105, 0);
        referenzpunktx = c.rx / zoomfaktor;
        referenzpunkty = c.ry / zoomfaktor;
        antworten({{"edit1", "1"}, {"edit2", "90"}}, 0, c.anordnen);
        if (c.radial)
            f.Radial1Click();
        else
            f.Rotieren2Click();
        EXPECT_EQ(titel, c.radial ? QStringLiteral("Mehrfachkopie radial")
                                  : QStringLiteral("Mehrfachkopie Rotation"));
        EXPECT_EQ(werkzeugimdialog, c.radial ? 604 : 605);
        ASSERT_EQ(objektanzahl, vorher + 2);
        Strecke k{};
        linienkoordinatenlesen(objektanzahl, k.x1, k.y1, k.x2, k.y2);
        erwarten(k, c.kopie.x1, c.kopie.y1, c.kopie.x2, c.kopie.y2);
        EXPECT_EQ(markierungen[objektanzahl - 1], 1);  // the source again
        EXPECT_EQ(markierungen[objektanzahl], 0);
        EXPECT_EQ(aktwerkzeug, 100);
        EXPECT_EQ(klickschritt1, 1);
        EXPECT_FALSE(f.Fortschrittsanzeige->isVisible());
        // Source and copy were separate steps.
        undoausfuehren();
        EXPECT_FALSE(objektlebt(objektanzahl));
        EXPECT_TRUE(objektlebt(objektanzahl - 1));
        redoausfuehren();
    }
}

TEST_F(Mehrfachkopie, UserAngleDoesNotAddToTheStep) {
    TFenster& f = fenster1zu50();
    benutzerwinkel = 30.0f;
    // Two copies at 45 degrees about the origin: at 45 and 90, not 75 and 150.
    quelle(95, 0, 105, 0);
    antworten({{"edit1", "2"}, {"edit2", "45"}}, 0, 2);
    f.Rotieren2Click();
    auto l = lebendelinien();
    ASSERT_EQ(l.size(), 3u);
    const double r = std::sqrt(0.5);
    erwarten(l[1], 95 * r, -95 * r, 105 * r, -105 * r);
    erwarten(l[2], 0, -95, 0, -105);

    // A full circle of three radial copies closes on the source.
    auswahlaufheben();
    quelle(95, 200, 105, 200);
    benutzerursprungy = 200;
    antworten({{"edit1", "3"}}, 1, 2);
    f.Radial1Click();
    l = lebendelinien();
    ASSERT_EQ(l.size(), 7u);
    erwarten(l[4], -5, 100, 5, 100);      // 90
    erwarten(l[5], -105, 200, -95, 200);  // 180
    erwarten(l[6], -5, 300, 5, 300);      // 270
}

TEST_F(Mehrfachkopie, CancelledRadialCopiesNothing) {
    TFenster& f = fenster1zu50();
    quelle(95, 0, 105, 0);
    // An earlier series leaves its angle behind.
    antworten({{"edit1", "1"}, {"edit2", "45"}}, 0, 2);
    f.Radial1Click();
    const std::int32_t anzahl = objektanzahl;
    const int schritte = undoschritteanzeige();
    aktwerkzeug = 1;
    klickschritt1 = 0;
    klickschritt2 = 1;
    abbrechen();
    f.Rotieren2Click();
    EXPECT_EQ(werkzeugimdialog, 605);
    EXPECT_EQ(objektanzahl, anzahl);
    EXPECT_EQ(undoschritteanzeige(), schritte);
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(klickschritt2, 0);
    // No copies asked for: the same.
    antworten({{"edit1", "0"}, {"edit2", "45"}}, 0, 2);
    f.Radial1Click();
    EXPECT_EQ(objektanzahl, anzahl);
    EXPECT_EQ(undoschritteanzeige(), schritte);
}

TEST_F(Mehrfachkopie, EscStopsARotationAfterTheCurrentCopy) {
    TFenster& f = fenster1zu50();
    quelle(95, 0, 105, 0);
    const std::int32_t anzahl = objektanzahl;
    antworten({{"edit1", "100"}, {"edit2", "1"}}, 0, 2);
    // Reaches the window at the first pump, with the gauge up.
    static bool sichtbar = false;
    QMetaObject::invokeMethod(
        &f,
        [] {
            TFenster& w = *TFenster::instanz();
            sichtbar = w.Fortschrittsanzeige->isVisible();
            QCoreApplication::postEvent(
                &w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        },
        Qt::QueuedConnection);
    f.Rotieren2Click();
    EXPECT_TRUE(sichtbar);
    EXPECT_GE(objektanzahl, anzahl + 1);
    EXPECT_LE(objektanzahl, anzahl + 2);
    EXPECT_FALSE(f.Fortschrittsanzeige->isVisible());
    EXPECT_EQ(vorganglaeuft, 0);
    EXPECT_EQ(aktwerkzeug, 100);
    // The copies made form one step.
    undoausfuehren();
    EXPECT_EQ(lebendelinien().size(), 1u);
}

}  // namespace
