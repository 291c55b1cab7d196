// The display toggles and view commands of the main window as one table:
// each row names its action, caption, shortcut, the menu it sits in (none
// for the hidden items that act through their shortcut only), the help
// topic, the program-wide switch it flips or sets, the tool button that
// shows that switch, whether a full redraw follows, and its handler. The
// actions and buttons are built from the table, the check marks and button
// states are set from it, and a test walks every row.
//
// Owns blattkuerzel and werkzeugbehalten; the switches themselves belong to
// the model, the view and the settings.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

class TFenster;

// The shortcut of "&Gesamtes Blatt" as the start found it; the view mode
// moves it between "&Gesamtes Blatt" and "Gesamte Zeichnung".
inline QString blattkuerzel;
// Set by the cross-hair key: the next time the pointer leaves the drawing
// surface the running tool is not cancelled.
inline std::uint8_t werkzeugbehalten = 0;

enum class Schalterart : std::uint8_t {
    umschalten,  // wert := 1 - wert; checked while wert = 1
    umgekehrt,   // as umschalten, but checked while wert = 0
    wahl,        // wert := wahlwert; checked while wert = wahlwert
    eigen,       // a check mark that its handler sets
    befehl,      // no check mark; the handler does the work
};

struct Anzeigeschalter {
    const char16_t* name;     // objectName of the action
    const char16_t* titel;    // caption with its "&"
    const char16_t* kuerzel;  // shortcut in portable text form, or empty
    const char16_t* menue;    // objectName of its menu; empty: a hidden item
    int hilfeid;              // help topic; -1: no help test
    std::uint8_t* wert;       // the switch, or nullptr
    Schalterart art;
    std::uint8_t wahlwert;
    const char16_t* knopf;  // the tool button that shows the switch, or empty
    bool neuzeichnen;       // full redraw after the change
    void (TFenster::*handler)();
};

// The submenus the table fills, in their order, and the tool buttons of the
// right-hand bar with their hints, icons and help topics.
struct Schaltermenue {
    const char16_t* name;
    const char16_t* titel;
    const char16_t* in;  // the main menu it belongs to
};
struct Schalterknopf {
    const char16_t* name;
    const char16_t* hinweis;
    const char16_t* symbol;  // icon name (symbole.h)
    int hilfeid;
    void (TFenster::*handler)();
};

std::span<const Anzeigeschalter> anzeigeschalter();
std::span<const Schaltermenue> schaltermenues();
std::span<const Schalterknopf> schalterknoepfe();
// The row of an action, or nullptr.
const Anzeigeschalter* anzeigeschalter(const QString& name);
