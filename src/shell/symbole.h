// The program's own icons: SVG files compiled in under ":/icons/<name>.svg",
// drawn in the palette's text colour at whatever size and pixel ratio a
// button asks for.
#pragma once

#include <QIcon>
#include <QString>

// The icon of that name; an unknown name gives an empty transparent icon
// (and a warning), so a button never falls back to its text.
QIcon symbolicon(const QString& name);
bool symbolvorhanden(const QString& name);

// The freedesktop name a standard command's icon takes from the icon theme,
// or empty for the program's own pictures.
QString themensymbolname(const QString& name);
// A button's or menu item's icon: the theme's icon for a standard command
// with ours as fallback, else ours. nullptr gives an empty icon.
QIcon knopficon(const char16_t* name);
// Chooses Breeze where the platform names no icon theme.
void symbolthemaeinrichten();
