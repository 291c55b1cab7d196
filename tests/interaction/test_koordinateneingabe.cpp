// Typed points on the real window: the conversion of typed texts, the panel
// laid out per tool and step, every replay, preview and cancel row routed to
// recorders in place of the families, the texts written back into the
// edits, OK's focus, and the line tool driven from the keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "interaction/koordinateneingabe.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/clock.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"

namespace {

using W = Werkzeugstamm;

// What the recorders saw: stem, kind ("k" click, "b" move, "a" cancel) and
// step; and the arguments of the last call.
std::vector<std::string> protokoll;
QObject* letztersender = nullptr;
std::int32_t letztesx = 0, letztesy = 0;
// Sampled inside the click, because the flag is already back at 0 when OK returns. -1 means that
// no click has been recorded yet.
int wiedergabeimruf = -1;

// The tables hold plain function pointers, which cannot carry data, so stem and step are baked in
// as template arguments. Each pair is a function of its own and can name itself in the log.
template <int S, int N>
void klickrecorder(void*, QObject* sender, std::int32_t x, std::int32_t y) {
    protokoll.push_back(std::to_string(S) + "k" + std::to_string(N));
    letztersender = sender;
    letztesx = x;
    letztesy = y;
    wiedergabeimruf = eingabewiedergabe;
}
// Works like the click recorder but leaves wiedergabeimruf alone, so a preview cannot overwrite
// what the last click saw.
template <int S, int N>
void bewegungrecorder(void*, QObject* sender, std::int32_t x, std::int32_t y) {
    protokoll.push_back(std::to_string(S) + "b" + std::to_string(N));
    letztersender = sender;
    letztesx = x;
    letztesy = y;
}
template <int S>
void abbruchrecorder(void*) {
    protokoll.push_back(std::to_string(S) + "a");
}

// Writes into the live table through the reference, so the real family is out of action until
// TearDown resets the routines. Steps count from 1, hence the empty slot 0 in both arrays.
template <int S>
void recordereinsetzen() {
    Stammroutinen& r = stammroutinen(static_cast<W>(S));
    r.mausdown = {nullptr,
                  klickrecorder<S, 1>,
                  klickrecorder<S, 2>,
                  klickrecorder<S, 3>,
                  klickrecorder<S, 4>,
                  klickrecorder<S, 5>};
    r.mausmove = {nullptr,
                  bewegungrecorder<S, 1>,
                  bewegungrecorder<S, 2>,
                  bewegungrecorder<S, 3>,
                  bewegungrecorder<S, 4>,
                  bewegungrecorder<S, 5>};
    r.abbruch = abbruchrecorder<S>;
    r.vorschauloeschen = nullptr;
}
// Fills the table for stems 0 up to the last one. All of them need recorders, or a call routed to
// the wrong family would run real tool code instead of showing up in the log.
template <int... S>
void allerecorder(std::integer_sequence<int, S...>) {
    (recordereinsetzen<S>(), ...);
}

// Expands a list such as "1-3,9" to 1, 2, 3, 9. A part without a dash is a range from the number
// to itself.
std::vector<int> codesvon(const char* text) {
    std::vector<int> codes;
    for (const QString& teil : QString::fromLatin1(text).split(QLatin1Char(','))) {
        const QStringList r = teil.split(QLatin1Char('-'));
        const int von = r[0].toInt(), bis = r.size() > 1 ? r[1].toInt() : von;
        for (int c = von; c <= bis; ++c) codes.push_back(c);
    }
    return codes;
}

// At most one flag is 1 afterwards, so no step of an earlier case lingers.
void schrittsetzen(int n) {
    klickschritt1 = n == 1;
    klickschritt2 = n == 2;
    klickschritt3 = n == 3;
    klickschritt4 = n == 4;
    klickschritt5 = n == 5;
}

// A transcription of the panel's tables: step, stem (with its routine's
// step where it differs) and codes. The foot-point tools 209, 803 and 804
// also take a typed point as their click.
struct Zeile {
    // The cancel table has 0 here, because cancelling does not depend on the step; its lookup asks
    // for step 0 too.
    int schritt;
    W stamm;
    const char* codes;
    // 0 stands for the same number as schritt. The one row that sets it expects tools 23, 24 and
    // 34 at step 4 to call the move routine of step 3.
    int routine = 0;
};

const Zeile wiedergabe[] = {
    {1, W::zeichen, "1-8,10-12,14,15,25,26,28,36,802,810"},
    {1, W::flaechen, "9,16-19,21,23,24,30,31,34,35,37,38"},
    {1, W::pfeil, "100,107,108,120,132,600-602"},
    {1, W::werkzeug, "101-106,123,125-127"},
    {1, W::konstruktion, "200-206,209,803-805"},
    {1, W::messen, "300-312"},
    {1, W::verlauf, "400-406"},
    {1, W::text, "500,501"},
    {1, W::archi, "701,702"},
    {2, W::zeichen, "1-8,10-12,14,15,25,26,28,36,802,810"},
    {2, W::flaechen, "9,16-19,21,23,24,30,31,34,35,37,38"},
    {2, W::pfeil, "107,110-112,114-119,600-602,606"},
    {2, W::werkzeug, "101-106,126,127"},
    {2, W::konstruktion, "200-206,209,803-805"},
    {2, W::messen, "300-312"},
    {2, W::verlauf, "400-406"},
    {2, W::text, "501"},
    {2, W::archi, "701,702"},
    {3, W::zeichen, "5,6,10-12,14,15"},
    {3, W::flaechen, "19,21,23,24,30,31,34,38"},
    {3, W::messen, "300-303,306-312"},
    {3, W::verlauf, "400-406"},
    {4, W::zeichen, "5,6,10-12,14,15"},
    {4, W::flaechen, "19,21,23,24,30,31,34,38"},
    {4, W::messen, "300-303,306-312"},
    {4, W::verlauf, "400-406"},
};

// Not the replay table over again: 134 and 135 have a preview but no replayed click, while 209,
// 802, 803 and 804 take a click without a preview. Steps 3 and 4 have no rows for the dimension
// tools here.
const Zeile vorschau[] = {
    {1, W::zeichen, "1-8,10-12,14,15,25,26,28,36,135,810"},
    {1, W::flaechen, "9,16-19,21,23,24,30,31,34,35,37,38"},
    {1, W::pfeil, "100,107,108,120,132,134,600-602"},
    {1, W::werkzeug, "101-106,123,125-127"},
    {1, W::konstruktion, "200-206,805"},
    {1, W::messen, "300-312"},
    {1, W::verlauf, "400-406"},
    {1, W::text, "500,501"},
    {1, W::archi, "701,702"},
    {2, W::zeichen, "1-8,10-12,14,15,25,26,28,36,135,810"},
    {2, W::flaechen, "9,16-19,21,23,24,30,31,34,35,37,38"},
    {2, W::pfeil, "107,110-112,114-119,600-602,606"},
    {2, W::werkzeug, "101-106,126,127"},
    {2, W::konstruktion, "200-206,805"},
    {2, W::messen, "300-312"},
    {2, W::verlauf, "400-406"},
    {2, W::text, "501"},
    {2, W::archi, "701,702"},
    {3, W::zeichen, "5,6,11,12,14,15"},
    {3, W::flaechen, "19,21,23,24,30,31,34,38"},
    {3, W::verlauf, "400-406"},
    {4, W::zeichen, "5,6,11,12"},
    {4, W::flaechen, "19,21,30,31,38"},
    {4, W::flaechen, "23,24,34", 3},
    {4, W::verlauf, "400-406"},
};

// Codes missing here must reach no family at all on cancel; 100, 120, 132, 701 and 702 are such
// codes although they have replay rows.
const Zeile abbruch[] = {
    {0, W::zeichen, "1-8,10-12,14,15,25,26,28,36,135,800-802,810"},
    {0, W::flaechen, "9,16-19,21,23,24,30,31,34,35,37,38"},
    {0, W::werkzeug, "101-106,123,125-127,137"},
    {0, W::pfeil, "107,108,110-112,114-119,142,600-602,606"},
    {0, W::konstruktion, "200-206,208-213,803-809,811,812"},
    {0, W::messen, "300-316"},
    {0, W::verlauf, "400-407"},
    {0, W::bitmap, "450-455"},
    {0, W::text, "500-503"},
};

// The expected entry of a code at a step, or "".
std::string erwartet(const Zeile* tabelle, std::size_t n, int code, int schritt, char art) {
    // The first row with this step and code wins, so a code must not stand in two rows of one
    // step. An empty result is an expectation too: nothing may be called.
    for (std::size_t i = 0; i < n; ++i) {
        const Zeile& z = tabelle[i];
        if (z.schritt != schritt) continue;
        for (int c : codesvon(z.codes))
            if (c == code) {
                std::string s = std::to_string(static_cast<int>(z.stamm)) + art;
                // Builds the same text as the recorders: tool 1 at step 2 gives "1k2" for a click
                // and "1b2" for a move, while a cancel is just "1a" without a step.
                if (art != 'a') s += std::to_string(z.routine ? z.routine : schritt);
                return s;
            }
    }
    return {};
}

// Entries are digits around a single letter, so searching for the letter picks the kind. Order and
// repeats are kept, which lets a test count calls.
std::vector<std::string> nur(char art) {
    std::vector<std::string> r;
    for (const std::string& s : protokoll)
        if (s.find(art) != std::string::npos) r.push_back(s);
    return r;
}

class Koordinatenpanel : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        werkzeuge_init();
        // The tick count is fixed here and moves on only where a test sets it, so waiting times do
        // not depend on the speed of the machine.
        platform::setTickCount(5'000'000);
        TFenster& f = starten();
        // A widget reports hasFocus() only in the active window, and many tests below ask for it;
        // the events are processed so that the activation has taken effect.
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        fensteraktiv = 1;
        eingabepause = 0;
        fangaktiv = 0;
        benutzerwinkel = 0.0f;
        // With factor, plan part scale and user angle neutral, one typed unit is one stored unit.
        // Tests that need other values set them after this.
        einheitenfaktor = 1.0;
        einheitenname = QStringLiteral("mm");
        einheit = 2;
        planteilmassstab[aktplanteil] = 1.0;
        protokoll.clear();
    }
    void TearDown() override {
        // The recorders go before the base class takes the program down, so that closing the
        // window runs with the real routines again.
        stammroutinenzuruecksetzen();
        benutzerwinkel = 0.0f;
        fangaktiv = 1;
        // A test puts its own reference line here; the next one must not see it.
        bezugslinielesen = nullptr;
        platform::setTickCount(std::nullopt);
        Programmlauf::TearDown();
    }

    TFenster& f() { return *fenster; }
    // Triggers the action only when the panel is hidden, as it switches the panel over and would
    // otherwise close it. The assertion leaves only this helper on failure; the calling test runs
    // on.
    void panelzeigen() {
        if (!f().Koordinateneingabe->isVisible())
            f().aktion(QStringLiteral("ToolButton83"))->trigger();
        ASSERT_TRUE(f().Koordinateneingabe->isVisible());
    }
    // Goes straight to a tool and step without its button or earlier clicks. The layout is fitted
    // last because it is derived from these globals.
    void werkzeug(int code, int schritt) {
        aktwerkzeug = static_cast<std::uint16_t>(code);
        schrittsetzen(schritt);
        koordinateneingabeanpassen();
    }
    void recorder() {
        allerecorder(std::make_integer_sequence<int, static_cast<int>(W::anzahl)>());
    }
    // Pixel to stored units, the inverse of what the panel does with a typed point. Both use the
    // zoom and view origin of the moment.
    static double weltx(double px) { return px * zoomfaktor + ursprungx; }
    static double welty(double py) { return py * zoomfaktor + ursprungy; }
};

}  // namespace

// ---- Conversions ----------------------------------------------------------------------------

TEST_F(Koordinatenpanel, TypedTextsBecomeStoredPoints) {
    struct Fall {
        const char *a, *b;
        bool relativ, polar;
        float winkel;
        double x, y;  // offsets from the base point, stored units
    };
    const Fall faelle[] = {
        {"0", "0", false, false, 0.0f, 0.0, 0.0},  // the user origin itself
        {"10", "0", true, false, 0.0f, 10.0, 0.0},
        {"10", "5", true, false, 0.0f, 10.0, -5.0},   // user y points up
        {"10", "0", true, false, 90.0f, 0.0, -10.0},  // along the rotated x axis
        {"10", "90", true, true, 0.0f, 0.0, -10.0},   // polar: 10 above
        {"10", "0", true, true, 90.0f, 0.0, -10.0},
        {"4", "3", false, false, 0.0f, 4.0, -3.0},
    };
    // Absolute input counts from this origin, relative input from the reference point. The two lie
    // far apart, so a mix-up of the bases cannot pass.
    benutzerursprungx = 150.0;
    benutzerursprungy = 250.0;
    // The reference point is kept in pixels that include the view origin, so zoom alone turns it
    // into stored units: here (40, 60).
    referenzpunktx = 40.0 / zoomfaktor;
    referenzpunkty = 60.0 / zoomfaktor;
    einheitenfaktor = 0.5;  // 2 stored units per user unit
    for (const Fall& c : faelle) {
        benutzerwinkel = c.winkel;
        double x = 0, y = 0;
        eingabepunktberechnen(QString::fromLatin1(c.a), QString::fromLatin1(c.b), c.relativ,
                              c.polar, x, y);
        const double bx = c.relativ ? 40.0 : 150.0, by = c.relativ ? 60.0 : 250.0;
        // The table's offset is doubled because of the factor 0.5. Relative "10";"5" gives x = 40
        // + 20 = 60 and y = 60 - 10 = 50; with the system turned by 90 degrees, "10";"0" gives
        // (40, 40).
        EXPECT_NEAR(x, bx + 2 * c.x, 1e-6) << c.a << ";" << c.b;
        EXPECT_NEAR(y, by + 2 * c.y, 1e-6) << c.a << ";" << c.b;
    }
}

TEST_F(Koordinatenpanel, OkChecksTheEditsClampsAndReplaysThePixelPoint) {
    recorder();
    panelzeigen();
    // Switches to absolute input, so the typed values count from the user origin set below, at
    // pixel (100, 200).
    f().CheckBox1->setChecked(false);
    benutzerursprungx = weltx(100);
    benutzerursprungy = welty(200);
    werkzeug(1, 1);
    // Checks two things at once: edits accept a calculation, and a comma as decimal sign. OK
    // writes the result 7 back into the edit.
    f().x1eingabe->setText(QStringLiteral("2*3,5"));
    f().y1eingabe->setText(QStringLiteral("99999"));
    f().Button2Click();
    EXPECT_EQ(f().x1eingabe->text(), QStringLiteral("7"));
    EXPECT_EQ(f().y1eingabe->text(), QStringLiteral("10000")) << "clamped to 10000 user units";
    ASSERT_EQ(nur('k'), std::vector<std::string>{"1k1"});
    EXPECT_EQ(letztersender, f().Button2);
    EXPECT_EQ(wiedergabeimruf, 1);
    EXPECT_EQ(eingabewiedergabe, 0);
    // The exact point lies in the globals; the click's own arguments are whole pixels. A tool that
    // used only the arguments would lose the fraction that was typed.
    EXPECT_NEAR(weltx(punkt1x), benutzerursprungx + 7, 1e-6);
    EXPECT_NEAR(welty(punkt1y), benutzerursprungy - 10000, 1e-6);
    EXPECT_EQ(letztesx, std::lround(punkt1x));
    EXPECT_EQ(letztesy, std::lround(punkt1y));
    // The placed point becomes the new reference point, so the next relative input counts from it.
    // Adding the view origin in pixels keeps it valid when the view is moved.
    EXPECT_DOUBLE_EQ(referenzpunktx, punkt1x + ursprungx / zoomfaktor);
}

TEST_F(Koordinatenpanel, ArcAnglesAreClampedAndTheEndFollowsTheStart) {
    recorder();
    panelzeigen();
    punkt1x = 200;
    punkt1y = 200;
    radiusx = radiusy = 50;
    werkzeug(11, 3);
    // The start is clamped from 370 to 360 first. The end, 10, is then below it and becomes 370,
    // so that the arc runs on for 10 degrees instead of backwards.
    f().x3eingabe->setText(QStringLiteral("370"));
    f().y3eingabe->setText(QStringLiteral("10"));
    f().Button2Click();
    EXPECT_EQ(f().x3eingabe->text(), QStringLiteral("360"));
    EXPECT_FLOAT_EQ(bezugswinkel, 360.0f);
    EXPECT_FLOAT_EQ(bezugsendwinkel, 370.0f) << "an end below the start gets 360 more";
    EXPECT_EQ(nur('k'), std::vector<std::string>{"1k3"});
    // The replayed click lies on the circle at the start angle: 360 degrees is to the right of the
    // centre, at 200 + 50 = 250.
    EXPECT_EQ(letztesx, 250);
    EXPECT_EQ(letztesy, 200);
}

TEST_F(Koordinatenpanel, ATypedRadiusIgnoresTheHiddenYEdit) {
    recorder();
    panelzeigen();
    werkzeug(2, 2);
    EXPECT_TRUE(f().y2eingabe->isHidden());
    f().x2eingabe->setText(QStringLiteral("25"));
    // No valid number on purpose: were the hidden edit checked, OK would have to reject or rewrite
    // it.
    f().y2eingabe->setText(QStringLiteral("abc"));
    f().Button2Click();
    // The radius is held in pixels, so it is multiplied by the zoom before it is compared with the
    // typed 25. Both radii get the value, as this tool draws a circle.
    EXPECT_DOUBLE_EQ(radiusx * zoomfaktor, 25.0);
    EXPECT_DOUBLE_EQ(radiusy, radiusx);
    EXPECT_EQ(f().y2eingabe->text(), QStringLiteral("abc")) << "never read";
}

// ---- The tables, row by row --------------------------------------------------------------------

TEST_F(Koordinatenpanel, EveryReplayRowReachesItsFamilyWithTheOkButton) {
    recorder();
    panelzeigen();
    // Runs far past the codes in the table, so that codes and steps without a row are shown to
    // replay nothing. That also catches a row too many in the panel.
    for (int code = 0; code <= 1000; ++code)
        for (int schritt = 1; schritt <= 5; ++schritt) {
            werkzeug(code, schritt);
            protokoll.clear();
            eingabeuebernehmen(f().Button2);
            const std::string soll =
                erwartet(wiedergabe, std::size(wiedergabe), code, schritt, 'k');
            // Compares clicks alone, since taking over a point may also move a rubber band. An
            // exact list fails on a second click as well as on a missing one.
            EXPECT_EQ(nur('k'),
                      soll.empty() ? std::vector<std::string>{} : std::vector<std::string>{soll})
                << code << " " << schritt;
            if (!soll.empty()) {
                EXPECT_EQ(letztersender, f().Button2);
            }
        }
}

TEST_F(Koordinatenpanel, EveryPreviewRowMovesItsFamilysRubberBand) {
    recorder();
    panelzeigen();
    // Gives each edit a plain number, so that the outcome depends only on tool and step and not on
    // texts left over from the start.
    for (QLineEdit* e :
         {f().x1eingabe, f().y1eingabe, f().x2eingabe, f().y2eingabe, f().x3eingabe, f().y3eingabe})
        e->setText(QStringLiteral("3"));
    for (int code = 0; code <= 1000; ++code)
        for (int schritt = 1; schritt <= 5; ++schritt) {
            // Sets the globals without fitting the layout: the preview has to find its family from
            // tool and step, whatever the panel shows.
            aktwerkzeug = static_cast<std::uint16_t>(code);
            schrittsetzen(schritt);
            protokoll.clear();
            eingabevorschau(f().x1eingabe);
            const std::string soll = erwartet(vorschau, std::size(vorschau), code, schritt, 'b');
            EXPECT_EQ(nur('b'),
                      soll.empty() ? std::vector<std::string>{} : std::vector<std::string>{soll})
                << code << " " << schritt;
        }
}

TEST_F(Koordinatenpanel, CancelReachesTheOwningFamilyAndEndsTyping) {
    recorder();
    panelzeigen();
    for (int code = 0; code <= 1000; ++code) {
        aktwerkzeug = static_cast<std::uint16_t>(code);
        schrittsetzen(2);
        // Raised again for each code, so the checks below prove that this very cancel cleared
        // them, even for a tool without a family to tell.
        paneleingabe.fill(1);
        numerischeeingabe = 1;
        protokoll.clear();
        f().BitBtn2Click();
        const std::string soll = erwartet(abbruch, std::size(abbruch), code, 0, 'a');
        // Takes the whole log, not just the cancels: a cancel must not replay a click or move a
        // band on its way.
        EXPECT_EQ(protokoll,
                  soll.empty() ? std::vector<std::string>{} : std::vector<std::string>{soll})
            << code;
        EXPECT_EQ(paneleingabe, (std::array<std::uint8_t, 6>{})) << code;
        EXPECT_EQ(numerischeeingabe, 0) << code;
    }
}

// ---- Layout per tool and step
// ----------------------------------------------------------------------

TEST_F(Koordinatenpanel, TheLayoutFollowsToolAndStep) {
    panelzeigen();
    struct Fall {
        int code, schritt;
        const char *titel1, *titel2;
        // maus1 marks a first point that is picked with the mouse: a label stands in place of its
        // edits. okfrei is whether OK is enabled, which is checked even where the button is
        // hidden.
        bool gruppe3, y2, maus1, ok, abbrechen, okfrei;
        // OK moves along with the groups: it stands at 496 in the rows with the third group, and
        // at 332 or 168 in those without.
        int okx;
    };
    const Fall faelle[] = {
        {1, 1, "1.) Startpunkt", "2.) Endpunkt", false, true, false, true, true, true, 332},
        {3, 2, "1.) Erster Eckpunkt", "2.) Zweiter Eckpunkt", false, true, false, true, true, true,
         332},
        {2, 2, "1.) Mittelpunkt", "2.) Radius", false, false, false, true, true, true, 332},
        {206, 1, "1.) Kreis wählen", "2.) Radius", false, false, true, false, false, true, 332},
        {200, 2, "1.) Linie wählen", "Länge bestimmen", false, false, true, true, true, true, 332},
        {14, 3, "1.) Erster Punkt", "2.) Zweiter Punkt", true, true, false, true, true, true, 496},
        {10, 3, "1.) Startpunkt", "2.) Endpunkt", true, true, false, true, true, false, 496},
        {106, 1, "1.) Kreis wählen", "2.) Linie wählen", false, false, true, false, false, true,
         332},
        {100, 2, "Selektieren", "2.) Linie wählen", false, true, true, false, false, true, 168},
        {130, 1, "Funktion ausführen", "2.) Linie wählen", false, false, true, false, false, true,
         168},
        {134, 1, "Referenzpunkt", "2.) Linie wählen", false, true, false, true, true, true, 168},
    };
    for (const Fall& c : faelle) {
        werkzeug(c.code, c.schritt);
        EXPECT_EQ(f().GroupBox1->title(), QString::fromUtf8(c.titel1)) << c.code;
        // A hidden group may keep the title of an earlier tool, so it is compared only when shown.
        // isHidden() asks for the widget's own state, without regard to its parents.
        if (!f().GroupBox2->isHidden()) {
            EXPECT_EQ(f().GroupBox2->title(), QString::fromUtf8(c.titel2)) << c.code;
        }
        EXPECT_EQ(!f().GroupBox3->isHidden(), c.gruppe3) << c.code;
        EXPECT_EQ(!f().y2eingabe->isHidden(), c.y2) << c.code;
        EXPECT_EQ(!f().Label3->isHidden(), c.maus1) << c.code;
        EXPECT_EQ(f().x1eingabe->isHidden(), c.maus1) << c.code;
        EXPECT_EQ(!f().Button2->isHidden(), c.ok) << c.code;
        EXPECT_EQ(!f().BitBtn2->isHidden(), c.abbrechen) << c.code;
        EXPECT_EQ(f().Button2->isEnabled(), c.okfrei) << c.code;
        EXPECT_EQ(f().Button2->x(), c.okx) << c.code;
    }
    // The edits of the pending step are the only ones enabled; the arc tools
    // type the start angle at step 3 and the end angle at step 4.
    werkzeug(5, 2);
    EXPECT_TRUE(f().x2eingabe->isEnabled());
    EXPECT_FALSE(f().x1eingabe->isEnabled());
    EXPECT_EQ(f().Label21->text(), QStringLiteral("w1:"));
    EXPECT_EQ(f().Label19->text(), QStringLiteral("r:"));
    werkzeug(5, 3);
    EXPECT_TRUE(f().x3eingabe->isEnabled());
    EXPECT_FALSE(f().y3eingabe->isEnabled());
    // Set before the layout is fitted, because numerischeeingabe is derived there from the flag of
    // the pending step.
    paneleingabe[4] = 1;
    werkzeug(5, 4);
    EXPECT_FALSE(f().x3eingabe->isEnabled());
    EXPECT_TRUE(f().y3eingabe->isEnabled());
    EXPECT_EQ(numerischeeingabe, 1) << "step 4 of an arc follows its own flag";
    // Cleared so that the label checks start with no point being typed.
    paneleingabe.fill(0);
    // The axis labels follow the switches.
    werkzeug(1, 1);
    EXPECT_EQ(f().Label17->text(), QStringLiteral("dx: "));
    // The panel starts relative and not polar. The three clicks walk through the remaining
    // combinations: relative polar (d), absolute polar (D) and absolute (x and y).
    f().CheckBox3->click();
    EXPECT_EQ(f().Label17->text(), QStringLiteral("d:"));
    EXPECT_EQ(f().Label18->text(), QStringLiteral("phi:"));
    f().CheckBox1->click();
    EXPECT_EQ(f().Label17->text(), QStringLiteral("D:"));
    f().CheckBox3->click();
    EXPECT_EQ(f().Label17->text(), QStringLiteral("x:"));
    EXPECT_EQ(f().Label18->text(), QStringLiteral("y:"));
}

// ---- Feedback
// -----------------------------------------------------------------------------------------

TEST_F(Koordinatenpanel, TheEditsShowTheCursorPointInTheUnitsDecimalsButNeverAFocusedOne) {
    panelzeigen();
    struct Fall {
        const char* name;
        double faktor;
        const char *x, *y;
    };
    // 12.345 stored units right of and 4 above the reference point.
    const Fall faelle[] = {{"mm", 1.0, "12.3", "4.0"},
                           {"cm", 0.1, "1.23", "0.40"},
                           {"in", 1.0 / 25.4, "0.49", "0.16"}};
    recorder();
    werkzeug(1, 2);
    // The reference point includes the view origin while punkt2x does not; the difference of the
    // two is 12.345 stored units, whatever zoom and view are.
    referenzpunktx = 100 + ursprungx / zoomfaktor;
    referenzpunkty = 100 + ursprungy / zoomfaktor;
    punkt2x = 100 + 12.345 / zoomfaktor;
    punkt2y = 100 - 4.0 / zoomfaktor;
    for (const Fall& c : faelle) {
        // The name decides the decimals and the factor the value: in inches 12.345 / 25.4 = 0.486
        // shows as 0.49, and 4 / 25.4 = 0.157 as 0.16.
        einheitenname = QString::fromLatin1(c.name);
        einheitenfaktor = c.faktor;
        einheit = c.name[0] == 'i' ? 5 : 2;
        eingabefelderfuellen();
        EXPECT_EQ(f().x2eingabe->text(), QString::fromLatin1(c.x)) << c.name;
        EXPECT_EQ(f().y2eingabe->text(), QString::fromLatin1(c.y)) << c.name;
    }
    f().y2eingabe->setFocus();
    f().y2eingabe->setText(QStringLiteral("7"));
    // Moves the point far enough that a refresh would show in x. The x edit still has to keep
    // 0.49: while one edit of a pair has the focus, both are left alone, or half of a typed point
    // would change under the user.
    punkt2x += 50;
    eingabefelderfuellen();
    EXPECT_EQ(f().y2eingabe->text(), QStringLiteral("7"));
    EXPECT_EQ(f().x2eingabe->text(), QStringLiteral("0.49")) << "its pair is left alone too";
}

TEST_F(Koordinatenpanel, OkOnUntouchedEditsReplaysThePointShown) {
    recorder();
    panelzeigen();
    // A turned system makes the round trip a real test: showing turns the point one way, reading
    // turns it back, and a wrong sign in either leaves a large error.
    benutzerwinkel = 30.0f;
    const double rx = 120 + ursprungx / zoomfaktor, ry = 140 + ursprungy / zoomfaktor;
    referenzpunktx = rx;
    referenzpunkty = ry;
    struct Fall {
        int code, schritt;
        bool polar;
    };
    // Step 4 and a dimension tool's step 2 (D2 stored) take their group's
    // switches both ways.
    for (const Fall c : {Fall{1, 2, false}, Fall{1, 2, true}, Fall{14, 4, false}, Fall{14, 4, true},
                         Fall{301, 2, false}, Fall{301, 3, true}}) {
        werkzeug(c.code, c.schritt);
        // Which of the two switches counts depends on the step, so both are set alike.
        f().CheckBox5->setChecked(c.polar);
        f().CheckBox7->setChecked(c.polar);
        // Only the name changes; the factor stays at 1. Three decimals keep the loss from showing
        // and reading back small.
        einheitenname = QStringLiteral("m");  // three decimals
        double* px = schrittpunktx(c.schritt);
        double* py = schrittpunkty(c.schritt);
        // The second point of the dimension tools is kept in stored units, the other cases here in
        // pixels, so start value and tolerance have to be converted to match.
        const bool gespeichert = c.code >= 300 && c.schritt == 2;
        const double sx = gespeichert ? weltx(187.25) : 187.25;
        const double sy = gespeichert ? welty(161.5) : 161.5;
        *px = sx;
        *py = sy;
        // Writes the point into the edits as text. The variables are zeroed after it, so OK can
        // get the point back only from those texts.
        eingabefelderfuellen();
        *px = *py = 0.0;
        eingabeuebernehmen(f().Button2);
        // Allows 0.004 stored units for the rounding of the texts, divided by the zoom where the
        // point is in pixels.
        const double tol = 0.002 * (gespeichert ? 1.0 : 1.0 / zoomfaktor) * 2;
        EXPECT_NEAR(*px, sx, tol) << c.code << " " << c.schritt << " " << c.polar;
        EXPECT_NEAR(*py, sy, tol) << c.code << " " << c.schritt << " " << c.polar;
        // OK has just made the placed point the reference point; without this the next case would
        // start from another base.
        referenzpunktx = rx;
        referenzpunkty = ry;
    }
}

TEST_F(Koordinatenpanel, APreviewReadsTheTypedValuesWithoutTouchingTheEdit) {
    recorder();
    panelzeigen();
    werkzeug(1, 1);
    f().CheckBox1->setChecked(false);
    benutzerursprungx = weltx(100);
    benutzerursprungy = welty(100);
    // A minus sign is what stands in the edit at the start of a negative number. A preview reads
    // it as 0 and must not rewrite it, or the user could never type on.
    f().x1eingabe->setText(QStringLiteral("-"));
    f().y1eingabe->setText(QStringLiteral("2*5"));
    eingabevorschau(f().x1eingabe);
    EXPECT_EQ(f().x1eingabe->text(), QStringLiteral("-"));
    EXPECT_EQ(nur('b'), std::vector<std::string>{"1b1"});
    EXPECT_NEAR(punkt1x, 100, 1e-9);
    // "2*5" is worked out for the preview too: 10 units above the origin, while the edit keeps the
    // formula.
    EXPECT_NEAR(welty(punkt1y), benutzerursprungy - 10, 1e-9);
    // A typed circle radius lies right of the centre.
    punkt1x = 300;
    punkt1y = 300;
    werkzeug(2, 2);
    f().x2eingabe->setText(QStringLiteral("40"));
    protokoll.clear();
    eingabevorschau(f().x2eingabe);
    EXPECT_EQ(nur('b'), std::vector<std::string>{"1b2"});
    // A radius has no direction, so the preview needs a cursor position for it: the centre moved
    // to the right by the radius, 40 / zoom pixels.
    EXPECT_EQ(letztesx, std::lround(300 + 40 / zoomfaktor));
    EXPECT_EQ(letztesy, 300);
    // An arc's start angle typed as 450 previews at 360.
    radiusx = radiusy = 20;
    werkzeug(5, 3);
    // Clamped as with OK, but only in the value passed on.
    f().x3eingabe->setText(QStringLiteral("450"));
    eingabevorschau(f().x3eingabe);
    EXPECT_FLOAT_EQ(bezugswinkel, 360.0f);
}

TEST_F(Koordinatenpanel, ALoneMinusInATypedDistancePreviewsZeroWithoutAMessage) {
    recorder();
    panelzeigen();
    // A horizontal line at y = 500. The point at (300, 520) is 20 away from it, with its foot at
    // (300, 500).
    bezugslinielesen = [] { return std::array<double, 4>{0, 500, 1000, 500}; };
    messpunkt2x = 300;
    messpunkt2y = 520;
    for (int code : {200, 201, 805}) {
        werkzeug(code, 2);
        f().x2eingabe->setText(QStringLiteral("-"));
        protokoll.clear();
        eingabevorschau(f().x2eingabe);
        EXPECT_EQ(nur('b').size(), 1u) << code;
        EXPECT_NEAR(messpunkt2x, 300, 1e-9) << code;
        // Distance 0 puts the point on the line; x must not change, since the distance is measured
        // square to the line.
        EXPECT_NEAR(messpunkt2y, 500, 1e-9) << code << " at the foot point";
        // The preview has moved the point onto the line; the next tool needs it off the line
        // again, or its check would pass without any work done.
        messpunkt2y = 520;
    }
}

// ---- OK's focus, help and the keyboard
// ---------------------------------------------------------------

TEST_F(Koordinatenpanel, OkPutsTheFocusIntoTheNextStepsFirstEdit) {
    recorder();
    panelzeigen();
    // Recorders do not advance the step, so after OK the tool is still where it was set and the
    // focus goes to the edit of that same step.
    werkzeug(11, 4);
    f().y3eingabe->setText(QStringLiteral("90"));
    f().Button2Click();
    EXPECT_TRUE(f().y3eingabe->hasFocus()) << "step 4 of an arc tool";
    werkzeug(14, 4);
    // Puts the focus in a known place first; otherwise it would still be in the angle edit from
    // the case above.
    f().setdummyfocus();
    f().Button2Click();
    EXPECT_TRUE(f().dummy->hasFocus()) << "other tools at step 4 keep the focus";
    werkzeug(1, 1);
    f().Button2Click();
    EXPECT_TRUE(f().x1eingabe->hasFocus());
    // Step 1 of this tool picks a circle with the mouse and has no edit to go to, so the focus
    // must leave the edits.
    werkzeug(206, 1);
    f().Button2Click();
    EXPECT_TRUE(f().dummy->hasFocus()) << "a mouse-only step parks the keys";
}

TEST_F(Koordinatenpanel, LeavingAnEditChecksItAndTabStaysWithinThePoint) {
    recorder();
    panelzeigen();
    werkzeug(1, 1);
    f().x1eingabe->setFocus();
    f().x1eingabe->setText(QStringLiteral("3*4"));
    QTest::keyClick(f().x1eingabe, Qt::Key_Tab);
    EXPECT_EQ(f().x1eingabe->text(), QStringLiteral("12"));
    EXPECT_TRUE(f().y1eingabe->hasFocus());
    // Leaving an edit has a wider limit than OK: 10000000 here, against the 10000 user units to
    // which OK clamps a coordinate.
    f().y1eingabe->setText(QStringLiteral("20000000"));
    QTest::keyClick(f().y1eingabe, Qt::Key_Tab);
    EXPECT_EQ(f().y1eingabe->text(), QStringLiteral("10000000"));
    EXPECT_TRUE(f().x1eingabe->hasFocus()) << "Tab cycles within the point";
    // Enter also runs what the tool panels add to it.
    int panels = 0;
    // Counts its calls, so the check below shows that Enter runs the addition exactly once.
    eingabetastepanels = [&panels] { return ++panels == 1; };
    f().Tastatur1Click();
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(f().dummy->hasFocus());
    // The function refers to a local of this test and must not outlive it.
    eingabetastepanels = nullptr;
}

TEST_F(Koordinatenpanel, ALineTypedFromTheKeyboardStartsAtTheUserOrigin) {
    // No recorders in this test: the keys reach the real line tool, and the result is a real
    // object.
    QTest::keyClick(fenster.get(), Qt::Key_F2);
    ASSERT_TRUE(f().Koordinateneingabe->isVisible());
    EXPECT_TRUE(f().aktion(QStringLiteral("ToolButton83"))->isChecked());
    fenster->aktion(QStringLiteral("ToolButton119"))->trigger();
    ASSERT_EQ(aktwerkzeug, 1);
    const std::int32_t n = objektanzahl;
    // Relative input is on at first. Switched off, the typed 0 and 0 mean the user origin itself
    // and not the reference point. The click is aimed near the left edge, where the box to tick
    // is.
    QTest::mouseClick(f().CheckBox1, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_FALSE(f().CheckBox1->isChecked());
    // Selecting first makes the typed text replace the old one, instead of being added to what the
    // feedback wrote there.
    const auto tippen = [](QLineEdit* e, const char* text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text));
    };
    tippen(f().x1eingabe, "0");
    tippen(f().y1eingabe, "0");
    QTest::keyClick(f().y1eingabe, Qt::Key_Return);
    // Asserted, because the second half would otherwise type into edits of the wrong step.
    ASSERT_EQ(klickschritt2, 1);
    EXPECT_TRUE(f().x2eingabe->hasFocus());
    tippen(f().x2eingabe, "100");
    tippen(f().y2eingabe, "0");
    QTest::keyClick(f().y2eingabe, Qt::Key_Return);
    ASSERT_EQ(objektanzahl, n + 1);
    const TLiniendaten& d = *liniensatz(objektanzahl);
    // Turns a stored length into the units of the panel; with it the line must measure the 100
    // that was typed.
    const double f1 = einheitenfaktor * planteilmassstablesen(aktplanteil);
    // One pixel of tolerance, as zoomfaktor is the size of a pixel in stored units. The length
    // below is checked much more tightly.
    EXPECT_NEAR(d.x1, benutzerursprungx, zoomfaktor);
    EXPECT_NEAR(d.y1, benutzerursprungy, zoomfaktor);
    EXPECT_NEAR(std::hypot(d.x2 - d.x1, d.y2 - d.y1) * f1, 100.0, 1e-6);
    EXPECT_NEAR(d.y2, d.y1, 1e-9);
    QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
    // Undo does not remove the slot. An object counts as present while its level is above 0 and
    // not above the current one, so the test asks for the level and not for objektanzahl.
    const int stufe = undostufelesen(n + 1);
    EXPECT_FALSE(stufe > 0 && stufe <= aktundostufe) << "undone";
    QTest::keyClick(fenster.get(), Qt::Key_F2);
    EXPECT_FALSE(f().Koordinateneingabe->isVisible());
    EXPECT_EQ(numerischeeingabe, 0);
}

TEST_F(Koordinatenpanel, EveryKeystrokePreviewsAndQConfirmsThePoint) {
    recorder();
    panelzeigen();
    werkzeug(1, 1);
    f().x1eingabe->setFocus();
    f().x1eingabe->clear();
    // Emptying the edit may already have caused a preview, which must not be counted.
    protokoll.clear();
    QTest::keyClicks(f().x1eingabe, QStringLiteral("12"));
    EXPECT_EQ(nur('b'), (std::vector<std::string>{"1b1", "1b1"})) << "one preview per key";
    EXPECT_TRUE(nur('k').empty());
    protokoll.clear();
    // A capital Q typed in an edit acts as the confirming key and replays the point.
    QTest::keyClicks(f().x1eingabe, QStringLiteral("Q"));
    EXPECT_EQ(nur('k'), std::vector<std::string>{"1k1"});
    // A lower-case q is only a character.
    protokoll.clear();
    werkzeug(1, 1);
    f().x1eingabe->setFocus();
    QTest::keyClicks(f().x1eingabe, QStringLiteral("q"));
    EXPECT_TRUE(nur('k').empty());
}

TEST_F(Koordinatenpanel, EnterWithNothingOpenDoesNothing) {
    recorder();
    ASSERT_FALSE(f().Koordinateneingabe->isVisible());
    // Tool and step would have a replay row, so only the hidden panel can be the reason that Enter
    // does nothing.
    aktwerkzeug = 1;
    schrittsetzen(1);
    const std::int32_t n = objektanzahl;
    QWidget* vorher = QApplication::focusWidget();
    QTest::keyClick(fenster.get(), Qt::Key_Return);
    EXPECT_TRUE(protokoll.empty());
    EXPECT_EQ(objektanzahl, n);
    // The focus must stay as well: parking it would take the keys away from whatever had them.
    EXPECT_EQ(QApplication::focusWidget(), vorher);
    EXPECT_EQ(klickschritt1, 1);
}

TEST_F(Koordinatenpanel, ARealClickWhileThePanelIsShownOnlyTakesTheReferencePoint) {
    panelzeigen();
    eingabepause = 0;  // the pause after showing the panel is over
    Zeichenflaeche* flaeche = f().zeichenflaeche();
    // The line tool and the filled rectangle: two families, one rule.
    for (const char* knopf : {"ToolButton119", "ToolButton63"}) {
        SCOPED_TRACE(knopf);
        f().aktion(QString::fromLatin1(knopf))->trigger();
        const std::int32_t n = objektanzahl;
        // Two moves, so that the cursor has travelled to the point before the button goes down.
        QTest::mouseMove(flaeche, {2, 2});
        QTest::mouseMove(flaeche, {200, 150});
        QTest::mouseClick(flaeche, Qt::LeftButton, {}, {200, 150});
        // With the panel shown, the click does not place the point. It only sets the base for
        // typing, marks step 1 as being typed and puts the focus into its first edit.
        EXPECT_EQ(klickschritt1, 1) << "the tool stays at its step";
        EXPECT_EQ(paneleingabe[1], 1);
        EXPECT_EQ(numerischeeingabe, 1);
        EXPECT_DOUBLE_EQ(referenzpunktx, 200 + ursprungx / zoomfaktor);
        EXPECT_DOUBLE_EQ(referenzpunkty, 150 + ursprungy / zoomfaktor);
        EXPECT_TRUE(f().x1eingabe->hasFocus());
        // While the point is typed, the surface ignores clicks.
        platform::setTickCount(platform::tickCount() + 1000);
        QTest::mouseMove(flaeche, {260, 180});
        QTest::mouseClick(flaeche, Qt::LeftButton, {}, {260, 180});
        EXPECT_EQ(klickschritt1, 1);
        // The second click at (260, 180) must leave no trace, or values typed so far would
        // suddenly count from another base.
        EXPECT_DOUBLE_EQ(referenzpunktx, 200 + ursprungx / zoomfaktor);
        // Enter on the untouched edits places the point at the reference point.
        QTest::keyClick(f().x1eingabe, Qt::Key_Return);
        // Untouched edits mean an offset of 0, so the point falls on the first click, pixel (200,
        // 150). Now the tool does advance, and the typing flag of step 1 is cleared.
        EXPECT_EQ(klickschritt2, 1);
        EXPECT_EQ(paneleingabe[1], 0);
        EXPECT_NEAR(punkt1x, 200, 1e-6);
        EXPECT_NEAR(punkt1y, 150, 1e-6);
        // One point makes no object yet, with either tool.
        EXPECT_EQ(objektanzahl, n);
        // Drops the half-made object so that the second tool starts from its own first step.
        fenster->funktionsabbruch();
        platform::setTickCount(platform::tickCount() + 1000);
    }
}
