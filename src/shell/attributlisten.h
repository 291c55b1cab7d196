// The attribute lists that the tool panels repeat (pen and line style), the
// boxes of the imported (ZuZuz) line styles, the help-line panel, the view
// tabs and the keep-only selection menu: the mappings between list
// positions and values, in one place each, and the tables the window's
// handlers walk.
//
// Owns the seam to the saved-view recall. Reads aktlinientyp and the saved
// view names.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

// Recalls saved view 1..12 (the project manager installs it).
inline std::function<void(int)> ansichtaufrufen;

// Entries 0..30 of a line-style list are the line types 1..31, entries 31
// and above the types 71 and above.
std::int16_t linientypvoneintrag(int eintrag);
// The entry showing a line type; -1 when no entry shows it.
int eintragvonlinientyp(std::int16_t typ);

// The line type of a position of the ZuZuz boxes; -1 (no choice) keeps bisher.
std::int16_t zuzuzlinientyp(int position, std::int16_t bisher);
inline constexpr int zuzuzeintraege = 41;

// The line type of new help lines: 50 + style for segments, 60 + style for
// infinite lines.
std::int16_t hilfslinientyp(int stil, bool geraden);

// The tabs of the saved views: "Freie Ansicht", then the names of the
// defined views in view order; and the view a tab recalls (0: none).
QStringList ansichtentabs(std::span<const QString> namen);
int ansichtvontab(int tab, std::span<const QString> namen);

// The entries of "Auswahl aufheben außer für alle", in menu order.
struct Behalteintrag {
    const char16_t* name;
    const char16_t* titel;
    void (*behalten)();
};
std::span<const Behalteintrag> behalteintraege();
