// The tool model: every row of the routing table against a transcription of
// its own, routed through recorders in place of the families; and tool
// start, clear and cancel on the real window.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "interaction/werkzeuge.h"
#include "model/berechnungen.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "platform/clock.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"

namespace {

using W = Werkzeugstamm;

// The routing as the user-visible behaviour gives it: codes, stem, click
// steps, move steps, right click, cancel, clear.
struct Erwartung {
    // Single codes and ranges, separated by commas; codesvon expands them.
    const char* codes;
    W stamm;
    // Each digit is a step that is routed: "125" means steps 1, 2 and 5, but not 3 or 4.
    const char* klick;
    const char* bewegung;
    // Whether a right click, a cancel and a clear reach the stem at all. Right click and cancel
    // end in the same routine of the stem, abbruch.
    bool rechts, abbruch, loeschen;
};

// A code may stand in one row only, and a code in no row, such as 13, is expected to have no
// route. A new tool needs its entry here as well as in the routing table.
const Erwartung erwartungen[] = {
    {"1-4,7,8,25,26,28,36,135,800-802,810", W::zeichen, "12", "12", true, true, true},
    {"5,6,10,11,12", W::zeichen, "1234", "1234", true, true, true},
    {"14,15", W::zeichen, "123", "123", true, true, true},
    {"39", W::zeichen, "1", "1", true, false, false},
    {"9,16-18,35,37", W::flaechen, "12", "12", true, true, true},
    {"19,21,24,34", W::flaechen, "1234", "1234", true, true, true},
    {"23,30,31,38", W::flaechen, "123", "123", true, true, true},
    {"100", W::pfeil, "1", "12", true, true, true},
    {"107", W::pfeil, "12", "12", true, true, true},
    {"108", W::pfeil, "1", "1", true, true, false},
    {"110-112,114-119", W::pfeil, "2", "2", true, true, true},
    {"120", W::pfeil, "1", "1", false, true, false},
    {"130,131", W::pfeil, "1", "1", true, true, false},
    {"132", W::pfeil, "1", "1", true, false, true},
    {"133,134", W::pfeil, "1", "1", true, false, false},
    {"139,140,142", W::pfeil, "12", "12", true, true, true},
    {"141", W::pfeil, "1", "1", true, true, true},
    {"600", W::pfeil, "12", "1", false, true, true},
    {"601,602", W::pfeil, "12", "12", true, true, true},
    {"604,605", W::pfeil, "1", "1", true, true, true},
    {"606", W::pfeil, "2", "2", true, true, true},
    {"101-106,126,127,137", W::werkzeug, "12", "12", true, true, true},
    {"123,125", W::werkzeug, "1", "1", true, true, true},
    {"200-204,206,208-211,213,803,804,806,808,811,812", W::konstruktion, "12", "12", true, true,
     true},
    {"205", W::konstruktion, "12", "12", true, false, true},
    {"212,809", W::konstruktion, "1234", "1234", true, true, true},
    {"805,807", W::konstruktion, "123", "123", true, true, true},
    {"300,313", W::messen, "1235", "125", true, false, true},
    {"316", W::messen, "1235", "125", true, true, true},
    {"301-303,306-310,314,315", W::messen, "1235", "1235", true, false, true},
    {"304,305", W::messen, "125", "125", true, false, true},
    {"311,312", W::messen, "12345", "12345", true, false, true},
    {"400,402,403,407", W::verlauf, "123", "1234", true, true, true},
    {"401,405", W::verlauf, "1234", "1234", true, true, true},
    {"404,406", W::verlauf, "12", "1234", true, true, true},
    {"450", W::bitmap, "1234", "1234", true, true, false},
    {"451-455", W::bitmap, "12", "12", true, true, false},
    {"500", W::text, "1", "1", true, true, true},
    {"501-503", W::text, "12", "12", true, true, true},
    {"700-705", W::archi, "12", "12", true, false, true},
};

// "1-4,7" gives 1, 2, 3, 4, 7: a part without a dash is treated as a range from the number to
// itself.
std::vector<int> codesvon(const char* text) {
    std::vector<int> codes;
    for (const QString& teil : QString::fromLatin1(text).split(QLatin1Char(','))) {
        const QStringList r = teil.split(QLatin1Char('-'));
        const int von = r[0].toInt(), bis = r.size() > 1 ? r[1].toInt() : von;
        for (int c = von; c <= bis; ++c) codes.push_back(c);
    }
    return codes;
}

// The step becomes a single character, so this holds for one-digit steps only.
bool schrittin(const char* schritte, int n) {
    return std::string(schritte).find(char('0' + n)) != std::string::npos;
}

// What the recorders saw: stem, kind ("k" click, "b" move, "a" cancel, "l"
// clear) and step.
std::vector<std::string> protokoll;

// Stem and step are template arguments, so each slot gets a function of its own that knows where
// it sits: the one for stem 2 and step 3 writes "2k3".
template <int S, int N>
void klickrecorder(void*, QObject*, std::int32_t, std::int32_t) {
    protokoll.push_back(std::to_string(S) + "k" + std::to_string(N));
}
template <int S, int N>
void bewegungrecorder(void*, QObject*, std::int32_t, std::int32_t) {
    protokoll.push_back(std::to_string(S) + "b" + std::to_string(N));
}
template <int S>
void abbruchrecorder(void*) {
    protokoll.push_back(std::to_string(S) + "a");
}
template <int S>
void loeschrecorder(void*) {
    protokoll.push_back(std::to_string(S) + "l");
}

template <int S>
void recordereinsetzen() {
    // The reference leads into the shared table, so the recorders stay in place until
    // stammroutinenzuruecksetzen is called.
    Stammroutinen& r = stammroutinen(static_cast<W>(S));
    // Entry 0 stays empty so that the routine for step n sits at index n.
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
    r.vorschauloeschen = loeschrecorder<S>;
}

// The fold calls recordereinsetzen once for each stem number in the sequence.
template <int... S>
void allerecorder(std::integer_sequence<int, S...>) {
    (recordereinsetzen<S>(), ...);
}

// Sets one step and clears the other four; 0 clears all five.
void schrittsetzen(int n) {
    klickschritt1 = n == 1;
    klickschritt2 = n == 2;
    klickschritt3 = n == 3;
    klickschritt4 = n == 4;
    klickschritt5 = n == 5;
}

class Routing : public ::testing::Test {
protected:
    // The recorders go in after werkzeuge_init, so that nothing it sets up can replace them. The
    // sequence runs from 0 to anzahl - 1 and so covers each stem.
    void SetUp() override {
        werkzeuge_init();
        allerecorder(std::make_integer_sequence<int, static_cast<int>(W::anzahl)>());
    }
    // Routines, tool code and step flags are global; a recorder left in the table would swallow
    // the clicks of later tests.
    void TearDown() override {
        stammroutinenzuruecksetzen();
        aktwerkzeug = 0;
        schrittsetzen(0);
    }
};

}  // namespace

TEST_F(Routing, EveryRowRoutesItsStepsToItsFamilyAndNothingElseIsRouted) {
    std::map<int, const Erwartung*> nachcode;
    for (const Erwartung& e : erwartungen)
        for (int c : codesvon(e.codes)) {
            // A code listed twice would silently overwrite its first row in the map, so it stops
            // the test here.
            ASSERT_EQ(nachcode.count(c), 0u) << c;
            nachcode[c] = &e;
        }
    // The range runs past the highest listed code, 812, so the gaps and the codes beyond are
    // checked to be unrouted too.
    for (int code = 0; code <= 1000; ++code) {
        const auto it = nachcode.find(code);
        const Erwartung* e = it == nachcode.end() ? nullptr : it->second;
        const Werkzeugroute* r = werkzeugroute(static_cast<std::uint16_t>(code));
        ASSERT_EQ(r != nullptr, e != nullptr) << code;
        // The routing calls take only the step; the tool comes from this global.
        aktwerkzeug = static_cast<std::uint16_t>(code);
        const std::string s = e ? std::to_string(static_cast<int>(e->stamm)) : "";
        for (int n = 1; n <= 5; ++n) {
            schrittsetzen(n);
            // The log is emptied for each step, and comparing it whole also catches a call too
            // many or one to the wrong stem. For code 300 at step 3 only the click may appear,
            // since its moves are "125".
            protokoll.clear();
            EXPECT_EQ(klickrouten(n, nullptr, 1, 1), e && schrittin(e->klick, n)) << code << n;
            EXPECT_EQ(bewegungrouten(n, nullptr, 1, 1), e && schrittin(e->bewegung, n))
                << code << n;
            std::vector<std::string> soll;
            // Click before move, the order of the two calls above.
            if (e && schrittin(e->klick, n)) soll.push_back(s + "k" + std::to_string(n));
            if (e && schrittin(e->bewegung, n)) soll.push_back(s + "b" + std::to_string(n));
            EXPECT_EQ(protokoll, soll) << code << n;
        }
        protokoll.clear();
        EXPECT_EQ(rechtsrouten(), e && e->rechts) << code;
        EXPECT_EQ(abbruchrouten(), e && e->abbruch) << code;
        EXPECT_EQ(loeschenrouten(), e && e->loeschen) << code;
        std::vector<std::string> soll;
        // Both entries end in "a" because right click and cancel share a routine. Most rows
        // therefore log it twice; code 205, which has no cancel, logs one "a" and then its "l".
        if (e && e->rechts) soll.push_back(s + "a");
        if (e && e->abbruch) soll.push_back(s + "a");
        if (e && e->loeschen) soll.push_back(s + "l");
        EXPECT_EQ(protokoll, soll) << code;
    }
}

TEST_F(Routing, MouseUpReachesTheDragToolsAtStepTwo) {
    // Code 100 is listed although it has no click at step 2: its drag moves there and ends with
    // the release of the button.
    const std::set<int> mitmausauf = {100, 107, 110, 111, 112, 114, 115, 116, 117, 118, 119, 606};
    for (int code = 0; code <= 1000; ++code) {
        aktwerkzeug = static_cast<std::uint16_t>(code);
        schrittsetzen(2);
        protokoll.clear();
        EXPECT_EQ(mausaufrouten(2, nullptr, 0, 0), mitmausauf.count(code) == 1) << code;
        // At step 1 a release is never routed, not even for the drag tools.
        schrittsetzen(1);
        EXPECT_FALSE(mausaufrouten(1, nullptr, 0, 0)) << code;
    }
}

TEST_F(Routing, TheLowestSetStepDecides) {
    schrittsetzen(0);
    EXPECT_EQ(entscheidenderschritt(), 0);
    // The higher flag is set first, so the answer cannot come from the order of setting.
    klickschritt4 = 1;
    klickschritt2 = 1;
    EXPECT_EQ(entscheidenderschritt(), 2);
    klickschritt1 = 1;
    EXPECT_EQ(entscheidenderschritt(), 1);
}

TEST_F(Routing, FamiliesOfTheCodes) {
    using F = TWerkzeugfamilie;
    // The family is a grouping apart from the stem: 810 has the stem zeichen but counts as
    // wfHilfslinien, and 609 has a family without having a route. 13, 109, 207 and 813 are gaps.
    const std::pair<int, F> faelle[] = {
        {0, F::wfKeine},
        {1, F::wfLinien},
        {9, F::wfFlaechen},
        {13, F::wfKeine},
        {39, F::wfLinien},
        {100, F::wfBearbeiten},
        {101, F::wfTrimmen},
        {109, F::wfKeine},
        {125, F::wfTrimmen},
        {135, F::wfLinien},
        {207, F::wfKeine},
        {316, F::wfBemassung},
        {609, F::wfTransformieren},
        {803, F::wfHilfslinien},
        {810, F::wfHilfslinien},
        {813, F::wfKeine},
    };
    for (const auto& [code, familie] : faelle)
        EXPECT_EQ(werkzeugfamilie(static_cast<std::uint16_t>(code)), familie) << code;
}

// Addresses are compared, not values, so the points must be the very globals. An ordinary tool has
// four of them and gets a null pointer for step 5; a dimension tool has five.
TEST_F(Routing, StepPointsOfDimensionToolsAreTheirOwn) {
    aktwerkzeug = 1;
    EXPECT_EQ(schrittpunktx(1), &punkt1x);
    EXPECT_EQ(schrittpunkty(4), &punkt4y);
    EXPECT_EQ(schrittpunktx(5), nullptr);
    aktwerkzeug = 305;
    EXPECT_EQ(schrittpunktx(1), &messpunkt1x);
    EXPECT_EQ(schrittpunkty(5), &messpunkt5y);
}

// ---- Tool start on the real window -------------------------------------------------

namespace {

// Counts what a tool start sets off: the structure check shows through the corner panel hook, the
// automatic save through its own callback. Each test calls starten itself and can prepare state
// before or after it.
class Werkzeugstart : public Programmlauf {
protected:
    // The base class goes first, so that the hooks set here are not overwritten by its set-up.
    void SetUp() override {
        Programmlauf::SetUp();
        werkzeuge_init();
        shellhooks.eckpanelsetzen = [this](const QString&, bool) { ++pruefungen; };
        werkzeugstartautosave = [this] { ++autosaves; };
        // A fixed clock, which the tests move by hand.
        platform::setTickCount(1'000'000);
    }
    // Both hooks capture this and have to be gone before the fixture is. The clock is released as
    // well, since it is shared with other tests.
    void TearDown() override {
        shellhooks.eckpanelsetzen = nullptr;
        werkzeugstartautosave = nullptr;
        platform::setTickCount(std::nullopt);
        Programmlauf::TearDown();
    }
    // The code has to be set first, as startparameter takes no argument and works on the current
    // tool.
    void werkzeug(std::uint16_t code) {
        aktwerkzeug = code;
        fenster->startparameter();
    }
    int pruefungen = 0;
    int autosaves = 0;
};

}  // namespace

TEST_F(Werkzeugstart, TheStructureCheckRunsAtMostEveryFifteenSeconds) {
    starten();
    // Starting the program may already have run a check, so its time and the counter are set anew:
    // from here the last check counts as done at 1,000,000.
    strukturpruefungzeit = platform::tickCount();
    pruefungen = 0;
    werkzeug(1);
    // Exactly 15,000 ms is still too early; one more and the check runs.
    platform::setTickCount(1'000'000 + 15'000);
    werkzeug(3);
    EXPECT_EQ(pruefungen, 0);
    platform::setTickCount(1'000'000 + 15'001);
    werkzeug(8);
    EXPECT_EQ(pruefungen, 1);
    EXPECT_EQ(strukturpruefungzeit, 1'015'001);
    // Only 4,999 ms after the check at 1,015,001, so none is due.
    platform::setTickCount(1'000'000 + 20'000);
    werkzeug(1);
    EXPECT_EQ(pruefungen, 1);
}

TEST_F(Werkzeugstart, SelectDragAndMacroPickNeverAutosave) {
    starten();
    // The window installs its own automatic save; count the calls instead.
    werkzeugstartautosave = [this] { ++autosaves; };
    for (const int code : {100, 119, 39}) werkzeug(static_cast<std::uint16_t>(code));
    EXPECT_EQ(autosaves, 0);
    werkzeug(1);
    EXPECT_EQ(autosaves, 1);
    // While an operation is running, a tool that would otherwise save must not do so. The flag is
    // global and is cleared straight after the call.
    vorganglaeuft = 1;
    werkzeug(3);
    vorganglaeuft = 0;
    EXPECT_EQ(autosaves, 1);
}

TEST_F(Werkzeugstart, StartSetsStepOneAndForgetsThePreview) {
    starten();
    klickschritt1 = 0;
    klickschritt2 = 1;
    // Stands for a preview left over from the last tool; -1 in both coordinates means there is
    // none.
    vorschaux = vorschauy = 40.0;
    werkzeug(36);
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(entscheidenderschritt(), 1);
    EXPECT_EQ(vorschaux, -1.0);
    EXPECT_EQ(vorschauy, -1.0);
    const platform::CanvasState& z = fenster->zeichenflaeche()->leinwandzustand();
    // With an Xor pen, drawing the same shape a second time takes it off the canvas again.
    EXPECT_EQ(z.pen.mode, platform::PenMode::Xor);
    EXPECT_EQ(z.pen.width, 1);
    EXPECT_EQ(z.brush.style, platform::BrushStyle::Clear);
}

TEST_F(Werkzeugstart, AFailingStartIsReportedAndTheToolStaysUsable) {
    starten();
    werkzeugstartautosave = [] { throw std::runtime_error("autosave"); };
    // The answer is queued beforehand because the box comes up inside the start; pending() at 0
    // shows that it was used.
    boxen.answer(platform::MsgResult::Ok);
    werkzeug(1);
    EXPECT_EQ(boxen.pending(), 0u);
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_TRUE(boxen.asked()[0].text.contains("Werkzeug kann weiter benutzt werden"));
    // The exception is caught within the start: no emergency save follows, and tool code and step
    // 1 are set as if nothing had failed.
    EXPECT_EQ(notsicherungerfolgt, 0);
    EXPECT_EQ(aktwerkzeug, 1);
    EXPECT_EQ(klickschritt1, 1);
}

TEST_F(Werkzeugstart, TransformToolsKeepThePreviousPreview) {
    starten();
    // A recorder for the clear routine of the pointer family.
    static int geloescht = 0;
    // The static keeps its value if the test is repeated in one run, so it is set back by hand. It
    // is static so that the lambda can reach it without a capture.
    geloescht = 0;
    stammroutinen(Werkzeugstamm::pfeil).vorschauloeschen = [](void*) { ++geloescht; };
    aktwerkzeug = 601;
    fenster->startparameter();
    aktwerkzeug = 142;
    fenster->startparameter();
    EXPECT_EQ(geloescht, 0);
    // 139 has the same stem as 601 and 142 but does clear, so keeping the preview depends on the
    // code and not on the stem.
    aktwerkzeug = 139;
    fenster->startparameter();
    EXPECT_EQ(geloescht, 1);
    stammroutinenzuruecksetzen();
}

TEST_F(Werkzeugstart, ClearDoesNothingWhileAFlowingTextIsEdited) {
    starten();
    static int geloescht = 0;
    geloescht = 0;
    stammroutinen(Werkzeugstamm::zeichen).vorschauloeschen = [](void*) { ++geloescht; };
    aktwerkzeug = 1;
    vorschaux = vorschauy = 5.0;
    // A value other than 0 means a text is being edited; clr then leaves the stored preview
    // position alone, too.
    bearbeiteterfliestext = 7;
    fenster->clr();
    EXPECT_EQ(geloescht, 0);
    EXPECT_EQ(vorschaux, 5.0);
    bearbeiteterfliestext = 0;
    fenster->clr();
    EXPECT_EQ(geloescht, 1);
    EXPECT_EQ(vorschaux, -1.0);
    stammroutinenzuruecksetzen();
}

TEST_F(Werkzeugstart, CancelMarksItselfRunningAndSkipsUnroutedCodes) {
    starten();
    static std::uint8_t gesehen = 0;
    static int aufrufe = 0;
    aufrufe = 0;
    stammroutinen(Werkzeugstamm::messen).abbruch = [](void*) {
        // The flag is read inside the routine, as it is back at 0 once funktionsabbruch returns.
        gesehen = abbruchlaeuft;
        ++aufrufe;
    };
    // 305 and 316 share the stem messen, but only 316 has a cancel route.
    aktwerkzeug = 305;
    fenster->funktionsabbruch();
    EXPECT_EQ(aufrufe, 0);
    aktwerkzeug = 316;
    fenster->funktionsabbruch();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(gesehen, 1);
    EXPECT_EQ(abbruchlaeuft, 0);
    stammroutinenzuruecksetzen();
}

TEST_F(Werkzeugstart, ConfiningTheCursorAreaTwiceKeepsTheFirstRectangle) {
    TFenster& f = starten();
    f.cursorclip(1);
    const auto erster = cursorbereich;
    EXPECT_EQ(cursorbereichaktiv, 1);
    EXPECT_EQ(erster[2] - erster[0], f.zeichenflaeche()->width());
    // A mark no real rectangle would bring back: if the second call stored the area again, it
    // would be gone.
    cursorbereich[0] = 12345;
    f.cursorclip(1);
    EXPECT_EQ(cursorbereich[0], 12345);
    // Releasing the cursor empties the rectangle, so the next confinement can store a new one.
    f.cursorclip(0);
    EXPECT_EQ(cursorbereichaktiv, 0);
    EXPECT_EQ(cursorbereich[0], 0);
}
