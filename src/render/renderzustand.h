// The render state: what the renderer keeps while one call of
// objektbereichzeichnen runs, and what every drawer reads during that call.
// Render calls never overlap, so this is program-wide.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

#include "platform/canvas.h"

// Width in target pixels of pens 0..24 (pen 0: the hairline).
inline std::array<std::int32_t, 25> stiftpixelbreiten{};
// Set only by the print job for PDF-optimised output on fine printers: every
// pen is at least 3 pixels wide.
inline std::uint8_t stiftmindestbreite = 0;

// Stored units per target pixel, and the target's size in pixels.
inline double bildmassstab = 0.0;
inline std::int32_t zielbreite = 0;
inline std::int32_t zielhoehe = 0;

// Stored coordinates that land on target pixel (0, 0) in this call. Hatch and
// pattern generators anchor to the drawing through them, so patterns stay put
// when the view pans and meet across print bands.
inline double bildursprungx = 0.0;
inline double bildursprungy = 0.0;

// The kind of target being drawn on.
inline platform::TargetKind zielart = platform::TargetKind::Screen;

// 24-bit scratch picture for transparent objects; null when no transparency
// can occur in this call.
inline QImage transparenzpuffer;

// Texture of the filled object being drawn (0 = none) and its scale in
// percent (0 reads as 100).
inline std::uint16_t texturnummer = 0;
inline std::uint8_t texturmassstab = 0;

// Group nesting of the pass, kept by the draw test.
inline std::int32_t gruppentiefe = 0;
inline std::uint8_t gruppezeichnen = 0;

// Scale denominator of the layer of the object being drawn (dimensions and
// scale-dependent hatches).
inline double objektmassstab = 0.0;

// 1 on the platforms where rotated pictures and metafiles can be drawn
// (Windows NT and after, which is every platform this program runs on).
inline std::uint8_t windowsnt = 1;
// Set by the erase tool while it redraws objects to wipe them out: lines and
// dimensions are drawn white on the screen canvases.
inline std::uint8_t radiermodus = 0;
// Textures of areas are shown (menu switch of the main window).
inline std::uint8_t texturenzeigen = 0;

// Test seam: false sends the preview's thin lines through the full line
// drawer too, so a test can compare both pictures.
inline bool vorschaupixelweg = true;
