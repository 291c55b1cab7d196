// Menus as data: one table per menu. Each row gives the component name, the
// caption with its "&", the shortcut, the handler, the help topic and the
// state that decides whether the command is enabled. The menus are built
// from these tables, the 100 ms timer enables the rows from them and the
// context help reads their topics; nothing is wired a second time.
#pragma once

#include <QKeySequence>
#include <QString>
#include <cstdint>
#include <span>
#include <string_view>

#include "shell/befehlszustand.h"

class TFenster;

// The picture and colour routines that a row of the bitmap menus calls, with
// its arguments in the routine's order.
enum class Bildroutine : std::uint8_t {
    keine,
    graustufenumwandeln,
    farbanzahlreduzieren,
    farbeninvertieren,
    bitmapaushoehlen,
    einzelpixelentfernen,
    bitmapvektorisieren,
    aufloesungreduzieren,
    alphatransparenzaendern,
    randweichzeichnen,
    farbenhsvaendern,
    farbenrgbaendern,
};

struct Bildaufruf {
    Bildroutine routine = Bildroutine::keine;
    float a = 0, b = 0, c = 0;
    bool operator==(const Bildaufruf&) const = default;
};

struct Befehl {
    const char16_t* name;     // objectName of the action
    const char16_t* titel;    // caption, empty for a separator
    const char16_t* kuerzel;  // shortcut in portable text form, or empty
    void (TFenster::*handler)();
    int hilfeid;
    Befehlsart zustand;
    bool sichtbar;
    bool untermenue = false;                 // a submenu whose items the program adds
    std::span<const Befehl> eintraege = {};  // a submenu built from these rows
    Bildaufruf aufruf = {};                  // the picture routine the item calls
    bool bildbefehl = false;                 // enabled only for one bitmap's pixels
};

struct Menuetabelle {
    const char16_t* name;   // objectName of the menu
    const char16_t* titel;  // caption
    std::span<const Befehl> befehle;
};

// Runs the picture routine with its arguments; the items call it through
// bildroutinerufen, where a test may put a spy.
void bildroutineausfuehren(const Bildaufruf& aufruf);
inline void (*bildroutinerufen)(const Bildaufruf&) = bildroutineausfuehren;
// The transparency byte of a percentage (100 % gives 1, 0 % gives 0).
std::uint8_t transparenzbyte(double prozent);

// The kinds of the select, delete and deselect submenus: one row per kind,
// its caption and the item names in the three submenus. The items of a
// submenu share one handler, which finds its row by the item's name.
struct Artbefehl {
    const char16_t* titel;
    const char16_t* auswahlname;  // "A&uswahl aller sichtbaren"
    const char16_t* loeschname;   // "Löschen aller sichtbaren"
    const char16_t* abwahlname;   // "Auswahl aufheben für alle"
    void (*auswaehlen)();
    void (*abwaehlen)();
};
std::span<const Artbefehl> artbefehle();
// The row whose select, delete or deselect item has this name, or nullptr.
const Artbefehl* artbefehl(std::u16string_view name);
// The drawing surface's pop-up menus: Kontextmenu (objects) and
// Kontextmenu2 (only "Einfügen").
std::span<const Menuetabelle> kontextmenues();

// The menus of the main menu bar, left to right.
std::span<const Menuetabelle> hauptmenues();
// The submenus built from rows of their own, by the name of their menu row.
std::span<const Menuetabelle> untermenues();
// The shortcut a menu row gives its command, empty for none or no such row.
QKeySequence befehlskuerzel(std::u16string_view name);

// ---- The keys of the drawing surface: what a key does while the hidden edit
// that parks the keyboard has the focus. A row scrolls the view by eighths
// of its extent (scroll bar positions, so the world's edges hold) or runs a
// command; ziffernblock rows answer only to the number pad with Num Lock on.
struct Flaechentaste {
    int taste;  // Qt::Key
    bool ziffernblock;
    std::int8_t achtelx, achtely;         // scroll steps right and down
    void (*befehl)(TFenster&) = nullptr;  // instead of a scroll
    bool bewegungsperre = true;           // mouse moves wait for Timer1 afterwards
};

std::span<const Flaechentaste> flaechentasten();
// The row for a key with its modifiers, or nullptr.
const Flaechentaste* flaechentaste(int taste, bool ziffernblock);

// ---- Tool buttons: one table per tool bar, every row one button. A row
// gives the button's name, its hint (tool-tip and accessible name), its help
// topic (Tag), the tool code it starts (0: it starts none), how it deviates
// from the tool-button pattern, the group's last-tool slot it writes, the
// panel it shows or hides, the switches it sets before the code, its extras
// after the slot, a handler of its own, what a right click opens and its
// picture. A row whose tool family is not built, or whose command or right
// click target does not exist yet, stays disabled or does nothing. The
// picture is an icon name of the program's own set (nullptr: none yet).
namespace knopf {
enum : std::uint16_t {
    clr = 1,                // TFenster::clr before anything else
    hilfeende = 2,          // help mode ends after the topic was shown
    slotvorher = 4,         // the slot is written before TFenster::startparameter
    startvorher = 8,        // TFenster::startparameter runs with the old code still set
    ohnestart = 16,         // the code is set without TFenster::startparameter
    transformzu = 32,       // an open transform panel is cancelled first
    umschalter = 64,        // an independent check button (snap switches, toggles)
    befehl = 128,           // only runs its handler after the help step
    ohneaktion = 256,       // no action at all, not even in help mode
    auswahlbehalten = 512,  // the selection stays while the tool starts
    nullpunktstart = 1024,  // so does it while the origin buttons start
    direkt = 2048,          // a plain button: its handler runs at once, help mode or not
};
}

struct Werkzeugknopf {
    const char16_t* name = nullptr;
    const char16_t* hinweis = nullptr;
    int hilfeid = 0;
    std::uint16_t werkzeug = 0;
    std::uint16_t art = 0;
    std::int32_t* slot = nullptr;           // the group's letzteswerkzeug entry
    std::uint8_t* schaltwert = nullptr;     // the flag an independent check button inverts
    const char16_t* zeigen = nullptr;       // objectName of a panel shown after the start
    const char16_t* verbergen = nullptr;    // objectName of a panel hidden after the start
    void (*schalter)() = nullptr;           // variant switches, set before the code
    void (*extras)(TFenster&) = nullptr;    // after the slot is written
    void (TFenster::*handler)() = nullptr;  // a handler of its own instead of the pattern
    void (TFenster::*rechts)() = nullptr;   // what a right click opens
    const char16_t* symbol = nullptr;       // icon name
    bool verborgen = false;                 // hidden until the selection state shows it
};

// One tool bar: its name, caption, the group panel it sits on and its rows.
struct Werkzeugleiste {
    const char16_t* name;
    const char16_t* titel;
    const char16_t* panel;
    std::span<const Werkzeugknopf> knoepfe;
    bool rechts = false;  // docked at the right edge of the window, not at the top
};

// Every tool bar of the group panels and the main tool bar.
std::span<const Werkzeugleiste> werkzeugleisten();
// The buttons of the line tools on ToolBar3_Linien.
std::span<const Werkzeugknopf> linienknoepfe();
// The row of a button by name, or nullptr.
const Werkzeugknopf* werkzeugknopfzeile(const QString& name);

// ---- Group buttons (Panel21): the panel each shows, what happens to the
// texture and hatch panels, the tool it starts (slot or fixed code) and when
// the colour swatches are set.
enum class Nebenpanels : std::uint8_t { beideverbergen, texturverbergen, nachfuellart };
enum class Farbfelder : std::uint8_t { keine, danach, vorherunddanach, textfarben };

struct Gruppenknopf {
    const char16_t* name;
    const char16_t* hinweis;
    int hilfeid;
    const char16_t* panel;
    Nebenpanels nebenpanels;
    std::uint16_t werkzeug;  // used when slot is nullptr
    std::int32_t* slot;
    Farbfelder farbfelder;
    void (TFenster::*handler)();  // a handler of its own, or nullptr
    void (TFenster::*rechts)();
    const char16_t* symbol;  // icon name
};

std::span<const Gruppenknopf> gruppenknoepfe();
// The thirteen group panels, in the order of their repaint.
std::span<const char16_t* const> gruppenpanels();

// The two pictures that change at run time: the line button shows the
// right-angled line once the space bar switched it to tool 7, and the
// pipette shows whether it holds picked-up properties.
inline constexpr char16_t linie_gerade[] = u"werkzeug-linie";
inline constexpr char16_t linie_rechtwinklig[] = u"werkzeug-linie-rechtwinklig";
inline constexpr char16_t pipette_leer[] = u"auswahl-eigenschaften-uebertragen";
inline constexpr char16_t pipette_voll[] = u"auswahl-eigenschaften-uebertragen-voll";
