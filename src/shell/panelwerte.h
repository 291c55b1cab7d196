// Values of the main window's parameter panels that the tools read. The
// panels show and edit them; no tool needs a widget.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// ---- Area fill panel
// Fill mode of new areas: 1 solid, 4 solid with border, 3 hatched, 2 hatched
// with border, 5 textured, 6 textured with border.
inline std::uint8_t flaechenmodus = 1;
// Item of the fill-mode box: 0 solid, 1 hatched, 2 textured, 3 transparent.
inline int flaechenfuellart = 0;
// The "Rand" check box.
inline std::uint8_t flaechenrand = 0;
// Position of the transparency slider, 0..20.
inline int transparenzposition = 10;
// Texture scale in percent, 1..250 (field "Faktor:").
inline std::int16_t texturfaktor = 100;
// Corner count of the regular polygon area (field "Ecken:"), 3..99.
inline double flaecheneckenzahl = 6.0;
// The texture list: full paths, their pictures in the same order, and the
// selected entry (-1: none).
inline QStringList texturlistenpfade;
inline std::vector<QImage> katalogtexturen;
inline int texturlistenindex = -1;
// The hatch names of the hatch list (shared with the hatch dialog) and the
// selected entry (-1: none).
inline QStringList schraffurnamenliste;
inline int schraffurlistenindex = -1;
// Folders of the three texture library buttons (cells 1..3).
inline std::array<QString, 4> texturbibliotheken;
// Unpacks a texture catalog file into its folder (the symbol converter
// installs it); empty: catalogs stay packed.
inline std::function<void(const QString& datei)> texturkatalogauspacken;
