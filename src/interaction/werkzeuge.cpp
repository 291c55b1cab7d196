/*
 * Sends mouse and panel events to the routines of the active tool. Each router finds the row of
 * routen that holds aktwerkzeug, checks the column for its kind of event, and calls the routine
 * that stammtabelle lists for the row's stem. A false result means that nothing was called, so the
 * caller can tell a handled event from an unhandled one. The routine table is filled on first use
 * or by werkzeuge_init, which also resets the shared tool state and registers the readers other
 * modules use. Separate range tables answer which family a code belongs to and whether it counts
 * as built.
 */
#include "interaction/werkzeuge.h"

#include "interaction/werkzeugwerte.h"

// Construction and editing families.
#include "interaction/schnittobjekte.h"
#include "tools/konstruktionsfunktionen.h"
#include "tools/werkzeugfunktionen.h"

#include "model/berechnungen.h"
#include "model/global.h"
#include "tools/zeichenfunktionen.h"
// The gradient family.
#include "tools/verlauffunktionen.h"
// area family
#include "tools/flaechenfunktionen.h"
// Text tool family.
#include "tools/textwerkzeug.h"
#include "edit/pfeilfunktionen.h"
// The dimension family.
#include "dimensions/messfunktionen.h"
#include "dimensions/messvorschau.h"
#include "dimensions/messwerte.h"
#include "dimensions/wandwerkzeuge.h"

namespace {

// Step a is bit a, so bit 0 stays free and no caller has to subtract one: s(1) is 2 and s(5) is
// 32.
constexpr std::uint8_t s(int a) {
    return static_cast<std::uint8_t>(1u << a);
}
// Sums of the step bits: s12 is 6, s123 is 14, s125 is 38 and s1235 is 46. A digit left out of the
// name is a step the tool does not route.
constexpr std::uint8_t s12 = s(1) | s(2), s123 = s12 | s(3), s1234 = s123 | s(4),
                       s1235 = s123 | s(5), s125 = s12 | s(5), s12345 = s1234 | s(5);

using W = Werkzeugstamm;
// Short forms of true and false that keep the columns of the route table aligned.
constexpr bool j = true, n = false;

// Codes, stem, click steps, move steps, steps also routed at mouse-up,
// right click at a later step, cancel, clear; then the coordinate panel's
// columns: steps whose typed point is replayed as a click, steps whose typing
// moves the rubber band (step 4 through the step 3 routine where marked), and
// whether the panel's cancel reaches the family.
constexpr Werkzeugroute routen[] = {
    {1, 4, W::zeichen, s12, s12, 0, j, j, j, s12, s12, n, j},
    {7, 8, W::zeichen, s12, s12, 0, j, j, j, s12, s12, n, j},
    {25, 26, W::zeichen, s12, s12, 0, j, j, j, s12, s12, n, j},
    {28, 28, W::zeichen, s12, s12, 0, j, j, j, s12, s12, n, j},
    {36, 36, W::zeichen, s12, s12, 0, j, j, j, s12, s12, n, j},
    {135, 135, W::zeichen, s12, s12, 0, j, j, j, 0, s12, n, j},
    {800, 801, W::zeichen, s12, s12, 0, j, j, j, 0, 0, n, j},
    {802, 802, W::zeichen, s12, s12, 0, j, j, j, s12, 0, n, j},
    {810, 810, W::zeichen, s12, s12, 0, j, j, j, s12, s12, n, j},
    {5, 6, W::zeichen, s1234, s1234, 0, j, j, j, s1234, s1234, n, j},
    {10, 10, W::zeichen, s1234, s1234, 0, j, j, j, s1234, s12, n, j},
    {11, 12, W::zeichen, s1234, s1234, 0, j, j, j, s1234, s1234, n, j},
    {14, 15, W::zeichen, s123, s123, 0, j, j, j, s1234, s123, n, j},
    {39, 39, W::zeichen, s(1), s(1), 0, j, n, n, 0, 0, n, n},
    {9, 9, W::flaechen, s12, s12, 0, j, j, j, s12, s12, n, j},
    {16, 18, W::flaechen, s12, s12, 0, j, j, j, s12, s12, n, j},
    {35, 35, W::flaechen, s12, s12, 0, j, j, j, s12, s12, n, j},
    {37, 37, W::flaechen, s12, s12, 0, j, j, j, s12, s12, n, j},
    {19, 19, W::flaechen, s1234, s1234, 0, j, j, j, s1234, s1234, n, j},
    {21, 21, W::flaechen, s1234, s1234, 0, j, j, j, s1234, s1234, n, j},
    {24, 24, W::flaechen, s1234, s1234, 0, j, j, j, s1234, s1234, j, j},
    {34, 34, W::flaechen, s1234, s1234, 0, j, j, j, s1234, s1234, j, j},
    {23, 23, W::flaechen, s123, s123, 0, j, j, j, s1234, s1234, j, j},
    {30, 31, W::flaechen, s123, s123, 0, j, j, j, s1234, s1234, n, j},
    {38, 38, W::flaechen, s123, s123, 0, j, j, j, s1234, s1234, n, j},
    {100, 100, W::pfeil, s(1), s12, s(2), j, j, j, s(1), s(1), n, n},
    {107, 107, W::pfeil, s12, s12, s(2), j, j, j, s12, s12, n, j},
    {108, 108, W::pfeil, s(1), s(1), 0, j, j, n, s(1), s(1), n, j},
    {110, 112, W::pfeil, s(2), s(2), s(2), j, j, j, s(2), s(2), n, j},
    {114, 119, W::pfeil, s(2), s(2), s(2), j, j, j, s(2), s(2), n, j},
    {120, 120, W::pfeil, s(1), s(1), 0, n, j, n, s(1), s(1), n, n},
    {130, 131, W::pfeil, s(1), s(1), 0, j, j, n, 0, 0, n, n},
    {132, 132, W::pfeil, s(1), s(1), 0, j, n, j, s(1), s(1), n, n},
    {133, 133, W::pfeil, s(1), s(1), 0, j, n, n, 0, 0, n, n},
    {134, 134, W::pfeil, s(1), s(1), 0, j, n, n, 0, s(1), n, n},
    {139, 140, W::pfeil, s12, s12, 0, j, j, j, 0, 0, n, n},
    {142, 142, W::pfeil, s12, s12, 0, j, j, j, 0, 0, n, j},
    {141, 141, W::pfeil, s(1), s(1), 0, j, j, j, 0, 0, n, n},
    {600, 600, W::pfeil, s12, s(1), 0, n, j, j, s12, s12, n, j},
    {601, 602, W::pfeil, s12, s12, 0, j, j, j, s12, s12, n, j},
    {604, 605, W::pfeil, s(1), s(1), 0, j, j, j, 0, 0, n, n},
    {606, 606, W::pfeil, s(2), s(2), s(2), j, j, j, s(2), s(2), n, j},
    {101, 106, W::werkzeug, s12, s12, 0, j, j, j, s12, s12, n, j},
    {126, 127, W::werkzeug, s12, s12, 0, j, j, j, s12, s12, n, j},
    {137, 137, W::werkzeug, s12, s12, 0, j, j, j, 0, 0, n, j},
    {123, 123, W::werkzeug, s(1), s(1), 0, j, j, j, s(1), s(1), n, j},
    {125, 125, W::werkzeug, s(1), s(1), 0, j, j, j, s(1), s(1), n, j},
    {200, 204, W::konstruktion, s12, s12, 0, j, j, j, s12, s12, n, j},
    {206, 206, W::konstruktion, s12, s12, 0, j, j, j, s12, s12, n, j},
    {208, 208, W::konstruktion, s12, s12, 0, j, j, j, 0, 0, n, j},
    // The foot-point tools take a typed point as their click (on the line
    // their panel-mode click picked).
    {209, 209, W::konstruktion, s12, s12, 0, j, j, j, s12, 0, n, j},
    {210, 211, W::konstruktion, s12, s12, 0, j, j, j, 0, 0, n, j},
    {213, 213, W::konstruktion, s12, s12, 0, j, j, j, 0, 0, n, j},
    {803, 804, W::konstruktion, s12, s12, 0, j, j, j, s12, 0, n, j},
    {806, 806, W::konstruktion, s12, s12, 0, j, j, j, 0, 0, n, j},
    {808, 808, W::konstruktion, s12, s12, 0, j, j, j, 0, 0, n, j},
    {811, 812, W::konstruktion, s12, s12, 0, j, j, j, 0, 0, n, j},
    {205, 205, W::konstruktion, s12, s12, 0, j, n, j, s12, s12, n, j},
    {212, 212, W::konstruktion, s1234, s1234, 0, j, j, j, 0, 0, n, j},
    {809, 809, W::konstruktion, s1234, s1234, 0, j, j, j, 0, 0, n, j},
    {805, 805, W::konstruktion, s123, s123, 0, j, j, j, s12, s12, n, j},
    {807, 807, W::konstruktion, s123, s123, 0, j, j, j, 0, 0, n, j},
    {300, 300, W::messen, s1235, s125, 0, j, n, j, s1234, s12, n, j},
    {313, 313, W::messen, s1235, s125, 0, j, n, j, 0, 0, n, j},
    {316, 316, W::messen, s1235, s125, 0, j, j, j, 0, 0, n, j},
    {301, 303, W::messen, s1235, s1235, 0, j, n, j, s1234, s12, n, j},
    {306, 310, W::messen, s1235, s1235, 0, j, n, j, s1234, s12, n, j},
    {314, 315, W::messen, s1235, s1235, 0, j, n, j, 0, 0, n, j},
    {304, 305, W::messen, s125, s125, 0, j, n, j, s12, s12, n, j},
    {311, 312, W::messen, s12345, s12345, 0, j, n, j, s1234, s12, n, j},
    {400, 400, W::verlauf, s123, s1234, 0, j, j, j, s1234, s1234, n, j},
    {402, 403, W::verlauf, s123, s1234, 0, j, j, j, s1234, s1234, n, j},
    {407, 407, W::verlauf, s123, s1234, 0, j, j, j, 0, 0, n, j},
    {401, 401, W::verlauf, s1234, s1234, 0, j, j, j, s1234, s1234, n, j},
    {405, 405, W::verlauf, s1234, s1234, 0, j, j, j, s1234, s1234, n, j},
    {404, 404, W::verlauf, s12, s1234, 0, j, j, j, s1234, s1234, n, j},
    {406, 406, W::verlauf, s12, s1234, 0, j, j, j, s1234, s1234, n, j},
    {450, 450, W::bitmap, s1234, s1234, 0, j, j, n, 0, 0, n, j},
    {451, 455, W::bitmap, s12, s12, 0, j, j, n, 0, 0, n, j},
    {500, 500, W::text, s(1), s(1), 0, j, j, j, s(1), s(1), n, j},
    {501, 501, W::text, s12, s12, 0, j, j, j, s12, s12, n, j},
    {502, 503, W::text, s12, s12, 0, j, j, j, 0, 0, n, j},
    {700, 700, W::archi, s12, s12, 0, j, n, j, 0, 0, n, n},
    {701, 702, W::archi, s12, s12, 0, j, n, j, s12, s12, n, n},
    {703, 705, W::archi, s12, s12, 0, j, n, j, 0, 0, n, n},
};

// Both ends belong to the range; a single code has von equal to bis.
struct Familienbereich {
    std::uint16_t von, bis;
    TWerkzeugfamilie familie;
};

using F = TWerkzeugfamilie;
// Kept apart from the stems in routen, because the two group differently: 803 belongs to
// wfHilfslinien but is served by the konstruktion stem. A family does not imply a route either:
// 608 to 610 are listed here and have no row there.
constexpr Familienbereich familien[] = {
    {1, 8, F::wfLinien},
    {10, 12, F::wfLinien},
    {14, 15, F::wfLinien},
    {25, 26, F::wfLinien},
    {28, 28, F::wfLinien},
    {36, 36, F::wfLinien},
    {39, 39, F::wfLinien},
    {135, 135, F::wfLinien},
    {800, 812, F::wfHilfslinien},
    {9, 9, F::wfFlaechen},
    {16, 19, F::wfFlaechen},
    {21, 21, F::wfFlaechen},
    {23, 24, F::wfFlaechen},
    {30, 31, F::wfFlaechen},
    {34, 35, F::wfFlaechen},
    {37, 38, F::wfFlaechen},
    {100, 100, F::wfBearbeiten},
    {107, 108, F::wfBearbeiten},
    {110, 112, F::wfBearbeiten},
    {114, 120, F::wfBearbeiten},
    {130, 134, F::wfBearbeiten},
    {139, 142, F::wfBearbeiten},
    {600, 602, F::wfTransformieren},
    {604, 606, F::wfTransformieren},
    {608, 610, F::wfTransformieren},
    {101, 106, F::wfTrimmen},
    {123, 123, F::wfTrimmen},
    {125, 127, F::wfTrimmen},
    {137, 137, F::wfTrimmen},
    {200, 206, F::wfKonstruieren},
    {208, 213, F::wfKonstruieren},
    {300, 316, F::wfBemassung},
    {400, 407, F::wfVerlauf},
    {450, 455, F::wfBitmap},
    {500, 503, F::wfText},
    {700, 705, F::wfArchitektur},
};

// The families built so far: click and move routines of steps 1..4, cancel
// and clear.
Stammroutinen familie(std::array<Mausroutine, 4> klick, std::array<Mausroutine, 4> bewegung,
                      Stammroutine abbruch, Stammroutine loeschen) {
    // Moves the four routines from places 0..3 to places 1..4, so that the step number is the
    // index. Place 5 keeps its default; a family with a fifth step has to set it afterwards.
    Stammroutinen r;
    for (int i = 0; i < 4; ++i) {
        r.mausdown[i + 1] = klick[i];
        r.mausmove[i + 1] = bewegung[i];
    }
    r.abbruch = abbruch;
    r.vorschauloeschen = loeschen;
    return r;
}

// Indexed by the numeric value of Werkzeugstamm, with anzahl as the size, so a new stem must stand
// before anzahl in the enumeration.
std::array<Stammroutinen, static_cast<int>(Werkzeugstamm::anzahl)> stammtabelle;
bool stammtabellegefuellt = false;

void stammtabellefuellen() {
    // Emptying the table first drops routines that were replaced through stammroutinen. It also
    // leaves a stem not set below, such as bitmap, at its default entry.
    stammtabelle = {};
    const auto setzen = [](Werkzeugstamm stamm, const Stammroutinen& r) {
        stammtabelle[static_cast<int>(stamm)] = r;
    };
    setzen(Werkzeugstamm::zeichen,
           familie({zeichenmausdown1, zeichenmausdown2, zeichenmausdown3, zeichenmausdown4},
                   {zeichenmausmove1, zeichenmausmove2, zeichenmausmove3, zeichenmausmove4},
                   zeichenabbruch, zeichenvorschauloeschen));
    setzen(Werkzeugstamm::verlauf,
           familie({verlaufmausdown1, verlaufmausdown2, verlaufmausdown3, verlaufmausdown4},
                   {verlaufmausmove1, verlaufmausmove2, verlaufmausmove3, verlaufmausmove4},
                   verlaufabbruch, verlaufvorschauloeschen));
    setzen(Werkzeugstamm::flaechen,
           familie({flaechenmausdown1, flaechenmausdown2, flaechenmausdown3, flaechenmausdown4},
                   {flaechenmausmove1, flaechenmausmove2, flaechenmausmove3, flaechenmausmove4},
                   flaechenabbruch, flaechenvorschauloeschen));
    setzen(Werkzeugstamm::konstruktion,
           familie({konstruktionmausdown1, konstruktionmausdown2, konstruktionmausdown3,
                    konstruktionmausdown4},
                   {konstruktionmausmove1, konstruktionmausmove2, konstruktionmausmove3,
                    konstruktionmausmove4},
                   konstruktionabbruch, konstruktionvorschauloeschen));
    // A nullptr marks a step the family does not have. The routers check for it and return false
    // even if a row of routen were to name that step.
    setzen(Werkzeugstamm::werkzeug,
           familie({werkzeugmausdown1, werkzeugmausdown2, nullptr, nullptr},
                   {werkzeugmausmove1, werkzeugmausmove2, nullptr, nullptr}, werkzeugabbruch,
                   werkzeugvorschauloeschen));
    setzen(Werkzeugstamm::pfeil,
           familie({pfeilmausdown1, pfeilmausdown2, nullptr, nullptr},
                   {pfeilmausmove1, pfeilmausmove2, nullptr, nullptr}, pfeilabbruch,
                   pfeilvorschauloeschen));
    setzen(Werkzeugstamm::text,
           familie({textmausdown1, textmausdown2, nullptr, nullptr},
                   {textmausmove1, textmausmove2, nullptr, nullptr}, textabbruch,
                   textvorschauloeschen));
    // Built in a variable because familie covers four steps only, while measuring has a fifth,
    // which is added before the entry is stored.
    Stammroutinen messen =
        familie({messenmausdown1, messenmausdown2, messenmausdown3, messenmausdown4},
                {messenmausmove1, messenmausmove2, messenmausmove3, messenmausmove4}, messenabbruch,
                messenvorschauloeschen);
    messen.mausdown[5] = messenmausdown5;
    messen.mausmove[5] = messenmausmove5;
    setzen(Werkzeugstamm::messen, messen);
    setzen(Werkzeugstamm::archi, familie({archimausdown1, archimausdown2, nullptr, nullptr},
                                         {archimausmove1, archimausmove2, nullptr, nullptr},
                                         archiabbruch, archivorschauloeschen));
    // Set last, once the entries are in place; from then on stammroutinen hands out the table
    // without filling it again.
    stammtabellegefuellt = true;
}

// The range check comes before the shift and also protects the callers' array access: they index
// mausdown and mausmove by the same step right after it. Step 0, the answer of
// entscheidenderschritt when no step is active, gives false.
bool hat(std::uint8_t maske, int schritt) {
    return schritt >= 1 && schritt <= 5 && (maske & s(schritt)) != 0;
}

}  // namespace

// Hands out the table entry itself, not a copy, so a change made through the reference affects
// routing until the table is refilled. Filling on demand makes it usable before werkzeuge_init.
// stamm must be a real stem, not anzahl.
Stammroutinen& stammroutinen(Werkzeugstamm stamm) {
    if (!stammtabellegefuellt) stammtabellefuellen();
    return stammtabelle[static_cast<int>(stamm)];
}

// Refills even when the table is already filled, which undoes routines replaced through the
// reference from stammroutinen.
void stammroutinenzuruecksetzen() {
    stammtabellefuellen();
}

// Takes the first range that holds the code. 135 is a line tool although its neighbours 134 and
// 137 belong to other families; a code in a gap, such as 13, gives wfKeine.
TWerkzeugfamilie werkzeugfamilie(std::uint16_t code) {
    for (const Familienbereich& f : familien)
        if (code >= f.von && code <= f.bis) return f.familie;
    return TWerkzeugfamilie::wfKeine;
}

// Families built so far.
bool werkzeugfamiliegebaut(std::uint16_t code) {
    struct Bereich {
        std::uint16_t von, bis;
    };
    // A route row alone does not make a tool count as built: 450, 501 and 703 have rows in routen
    // but are not listed here, so they give false. The routers do not consult this list; a new
    // tool needs its entry here as well as its row.
    static constexpr Bereich gebaut[] = {
        {1, 1}, {3, 3}, {7, 8}, {36, 36},  // line tools
        // circles, arcs, ellipses, curves, help lines, the user system's turn
        {2, 2}, {4, 6}, {10, 12}, {14, 15}, {25, 26}, {28, 28}, {135, 135}, {800, 802},
        {810, 810},
        // areas
        {9, 9}, {16, 19}, {21, 21}, {23, 24}, {30, 31}, {34, 35}, {37, 38},
        // construction and editing
        {101, 106}, {123, 123}, {125, 127}, {137, 137}, {200, 213}, {803, 812},
        {400, 407},            // gradients
        {500, 500}, {502, 503},  // texts
        // the pointer family
        {100, 100}, {107, 108}, {110, 112}, {114, 120}, {130, 134}, {139, 142}, {600, 602},
        {604, 606},
        {300, 316},  // dimensions and measuring
        {700, 702},  // rooms and walls
    };
    for (const Bereich& b : gebaut)
        if (code >= b.von && code <= b.bis) return true;
    return false;
}

// A view of the constant table, valid for the whole run of the program.
std::span<const Werkzeugroute> routentabelle() {
    return routen;
}

// Searches from the top and takes the first row that holds the code, so rows must not overlap. A
// code in no row, such as 13 or 608, gives nullptr, which the routers turn into false. The pointer
// leads into the constant table and needs no release.
const Werkzeugroute* werkzeugroute(std::uint16_t code) {
    for (const Werkzeugroute& r : routen)
        if (code >= r.von && code <= r.bis) return &r;
    return nullptr;
}

int entscheidenderschritt() {
    // The order of this list ties flag to step number. The lowest flag equal to 1 wins: with steps
    // 3 and 5 set the result is 3. Other non-zero values do not count, and 0 means no step.
    const std::uint8_t flags[] = {klickschritt1, klickschritt2, klickschritt3, klickschritt4,
                                  klickschritt5};
    for (int i = 0; i < 5; ++i)
        if (flags[i] == 1) return i + 1;
    return 0;
}

// Returns the address of the global itself, so a caller can write the point as well as read it.
// Codes 300 to 399 use the five measuring points, other tools the four drawing points: step 5
// gives messpunkt5x for tool 311 but nullptr for tool 7. The choice depends on aktwerkzeug at the
// time of the call, so fetch the pointer again after a change of tool.
double* schrittpunktx(int schritt) {
    if (aktwerkzeug >= 300 && aktwerkzeug <= 399) {
        double* p[] = {&messpunkt1x, &messpunkt2x, &messpunkt3x, &messpunkt4x, &messpunkt5x};
        return schritt >= 1 && schritt <= 5 ? p[schritt - 1] : nullptr;
    }
    double* p[] = {&punkt1x, &punkt2x, &punkt3x, &punkt4x};
    return schritt >= 1 && schritt <= 4 ? p[schritt - 1] : nullptr;
}

// Must choose by the same code range and step limits as schrittpunktx, or x and y would come from
// different points.
double* schrittpunkty(int schritt) {
    if (aktwerkzeug >= 300 && aktwerkzeug <= 399) {
        double* p[] = {&messpunkt1y, &messpunkt2y, &messpunkt3y, &messpunkt4y, &messpunkt5y};
        return schritt >= 1 && schritt <= 5 ? p[schritt - 1] : nullptr;
    }
    double* p[] = {&punkt1y, &punkt2y, &punkt3y, &punkt4y};
    return schritt >= 1 && schritt <= 4 ? p[schritt - 1] : nullptr;
}

// Runs the click routine for a step if the row allows it. Tool 14 has clicks for steps 1 to 3, so
// step 4 returns false although its family has a fourth routine.
bool klickrouten(int schritt, QObject* sender, std::int32_t x, std::int32_t y) {
    const Werkzeugroute* r = werkzeugroute(aktwerkzeug);
    if (!r || !hat(r->klick, schritt)) return false;
    // Reached only after hat has confirmed a step from 1 to 5, which keeps the index within the
    // steps the table serves.
    const Mausroutine f = stammroutinen(r->stamm).mausdown[schritt];
    if (!f) return false;
    f(nullptr, sender, x, y);
    return true;
}

// Has its own mask because moves and clicks can differ: tool 300 takes a click at step 3 but no
// move, and tool 400 takes a move at step 4 but no click.
bool bewegungrouten(int schritt, QObject* sender, std::int32_t x, std::int32_t y) {
    const Werkzeugroute* r = werkzeugroute(aktwerkzeug);
    if (!r || !hat(r->bewegung, schritt)) return false;
    const Mausroutine f = stammroutinen(r->stamm).mausmove[schritt];
    if (!f) return false;
    f(nullptr, sender, x, y);
    return true;
}

bool mausaufrouten(int schritt, QObject* sender, std::int32_t x, std::int32_t y) {
    const Werkzeugroute* r = werkzeugroute(aktwerkzeug);
    if (!r || !hat(r->mausauf, schritt)) return false;
    // Releasing the button runs the click routine, not a separate one, so a tool can be dragged
    // from press to release. Tool 100 has step 2 in this mask and not in its click mask, so its
    // second step runs on release alone.
    const Mausroutine f = stammroutinen(r->stamm).mausdown[schritt];
    if (!f) return false;
    f(nullptr, sender, x, y);
    return true;
}

namespace {
// Shared by the routers without a step. The caller names a yes/no column of the row and a routine
// of the stem as member pointers, so the lookup and its checks stand in one place.
bool stammrufen(bool Werkzeugroute::*spalte, Stammroutine Stammroutinen::*routine) {
    const Werkzeugroute* r = werkzeugroute(aktwerkzeug);
    if (!r || !(r->*spalte)) return false;
    const Stammroutine f = stammroutinen(r->stamm).*routine;
    if (!f) return false;
    f(nullptr);
    return true;
}
}  // namespace

// Calls the same routine as abbruchrouten but asks another column: tool 205 answers the right
// click and not the cancel, tool 600 the other way round.
bool rechtsrouten() {
    return stammrufen(&Werkzeugroute::rechts, &Stammroutinen::abbruch);
}

bool abbruchrouten() {
    return stammrufen(&Werkzeugroute::abbruch, &Stammroutinen::abbruch);
}

// Clears the preview through the family's own routine. Rows with n in this column, such as 39 or
// 108, return false and nothing is cleared.
bool loeschenrouten() {
    return stammrufen(&Werkzeugroute::loeschen, &Stammroutinen::vorschauloeschen);
}

// Replays a typed point as a click, with a mask wider than the mouse has for some tools: 14 takes
// steps 1 to 3 from the mouse, but a typed step 4 still reaches zeichenmausdown4.
bool wiedergaberouten(int schritt, QObject* sender, std::int32_t x, std::int32_t y) {
    const Werkzeugroute* r = werkzeugroute(aktwerkzeug);
    if (!r || !hat(r->wiedergabe, schritt)) return false;
    const Mausroutine f = stammroutinen(r->stamm).mausdown[schritt];
    if (!f) return false;
    f(nullptr, sender, x, y);
    return true;
}

bool vorschaurouten(int schritt, QObject* sender, std::int32_t x, std::int32_t y) {
    const Werkzeugroute* r = werkzeugroute(aktwerkzeug);
    if (!r || !hat(r->vorschau, schritt)) return false;
    // The mask is tested with the real step and only the routine is swapped: tool 23 at step 4
    // passes the check and then runs the move routine of step 3.
    const int routine = schritt == 4 && r->vorschau4als3 ? 3 : schritt;
    const Mausroutine f = stammroutinen(r->stamm).mausmove[routine];
    if (!f) return false;
    f(nullptr, sender, x, y);
    return true;
}

// The third column that leads to the cancel routine. Tool 100 has it off, so a cancel in the panel
// returns false while abbruchrouten would still call the routine.
bool panelabbruchrouten() {
    return stammrufen(&Werkzeugroute::panelabbruch, &Stammroutinen::abbruch);
}

// Puts the shared tool state to its starting values and then registers the readers. It can be
// called again for a fresh start, since it assigns values and refills the table rather than adding
// to it.
void werkzeuge_init() {
    punkt1x = punkt1y = punkt2x = punkt2y = 0.0;
    messpunkt1x = messpunkt1y = messpunkt2x = messpunkt2y = messpunkt3x = messpunkt3y = 0.0;
    messpunkt4x = messpunkt4y = messpunkt5x = messpunkt5y = 0.0;
    vorschaux = vorschauy = -1.0;
    referenzpunktx = referenzpunkty = 0.0;
    mausx = mausy = 0;
    startwinkel = endwinkel = 0.0f;
    winkelbasisx = winkelbasisy = 0.0;
    fangsucheaktiv = 0;
    // The one switch in this block that starts switched on.
    ebenenschutzaktiv = 1;
    kontextmenuoffen = uebersichtverlassen = numerischeeingabe = alttaste = 0;
    panningaktiv = 0;
    panningstartx = panningstarty = panningletztx = panningletzty = 0;
    abbruchlaeuft = pickauswahl = pickhervorheben = auswahlbehalten = blinkenstopp = 0;
    paneleingabe.fill(0);
    radius2 = schnittpunktx = schnittpunkty = 0.0;
    bezugswinkel = bezugsendwinkel = 0.0f;
    cursorbereich.fill(0);
    cursorbereichaktiv = 0;
    // Called directly and not through stammroutinen, so the table is rebuilt even if an earlier
    // call has filled it.
    stammtabellefuellen();
    messwerte_init();
    wandwerkzeuge_init();
    werkzeugwerteanmelden();
    // Intersections of two objects for the construction operations.
    schnittobjekteanmelden();
}

// Gives other modules a way to read the tool state without including this header. The function
// captures nothing and reads the globals when it is called, so it delivers the values of that
// moment and one registration is enough.
void werkzeugwerteanmelden() {
    werkzeugwertelesen = [](Werkzeugwerte& w) {
        // The leading 0.0 fills place 0, so that the index equals the step number and punktx[1] is
        // punkt1x. The lists below follow the same rule, with five points for measuring.
        w.punktx = {0.0, punkt1x, punkt2x, punkt3x, punkt4x};
        w.punkty = {0.0, punkt1y, punkt2y, punkt3y, punkt4y};
        w.messpunktx = {0.0, messpunkt1x, messpunkt2x, messpunkt3x, messpunkt4x, messpunkt5x};
        w.messpunkty = {0.0, messpunkt1y, messpunkt2y, messpunkt3y, messpunkt4y, messpunkt5y};
        w.referenzpunktx = referenzpunktx;
        w.referenzpunkty = referenzpunkty;
        w.winkelbasisx = winkelbasisx;
        w.winkelbasisy = winkelbasisy;
        w.radius = radius;
        // These two are shared with the intersection routines, which leave the radii of the last
        // arc they read in them, so the values need not come from the active tool.
        w.radiusx = radiusx;
        w.radiusy = radiusy;
        w.radius2 = radius2;
        w.schnittpunktx = schnittpunktx;
        w.schnittpunkty = schnittpunkty;
        w.bezugswinkel = bezugswinkel;
        w.bezugsendwinkel = bezugsendwinkel;
    };
}
