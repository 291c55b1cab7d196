// Menus as data: one table per menu. Each row gives the component name, the
// caption with its "&", the shortcut, the handler, the help topic and the
// state that decides whether the command is enabled. The menus are built
// from these tables, the 100 ms timer enables the rows from them and the
// context help reads their topics; nothing is wired a second time.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "shell/befehlszustand.h"

class TFenster;

struct Befehl {
    const char16_t* name;     // objectName of the action
    const char16_t* titel;    // caption, empty for a separator
    const char16_t* kuerzel;  // shortcut in portable text form, or empty
    void (TFenster::*handler)();
    int hilfeid;
    Befehlsart zustand;
    bool sichtbar;
    bool untermenue = false;  // a submenu whose items the program adds
};

struct Menuetabelle {
    const char16_t* name;   // objectName of the menu
    const char16_t* titel;  // caption
    std::span<const Befehl> befehle;
};

// The menus of the main menu bar, left to right.
std::span<const Menuetabelle> hauptmenues();

// ---- Tool buttons: one table per tool bar. Each row gives the button's
// name, its hint (tool-tip and accessible name), its help topic (Tag), the
// tool code it starts, whether the previous tool's preview is cleared first,
// its handler and the picture it shows.
struct Werkzeugknopf {
    const char16_t* name;
    const char16_t* hinweis;
    int hilfeid;
    std::uint16_t werkzeug;
    bool clrzuerst;
    void (TFenster::*handler)();
    int bild;
};

// The buttons of the line tools on ToolBar3_Linien.
std::span<const Werkzeugknopf> linienknoepfe();
