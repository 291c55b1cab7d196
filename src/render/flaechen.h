// Area fill: paints the polygon in the point buffers as a polyline, a hatched
// area, a solid area, an area filled with a texture picture, or a transparent
// solid area blended into the target. Polygons, filled arcs and filled curves
// all end here once their outline is in the point buffers.
//
// Owns the cached hatch pattern flaechenschraffur, the texture pictures and
// texturgrenze.
// Reads the render state (renderzustand.h), the display switches and the pen
// state of global.h, the draw-test switches (zeichentest.h) and
// schraffurneuladen (schraffurneu.h), which it clears. Saves and restores
// aktstift and aktlinientyp around a hatched area.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/objektdaten.h"
#include "platform/canvas.h"
#include "render/schraffurneu.h"

// The loaded texture pictures; texture number n is entry n - 1.
inline std::vector<QImage> texturliste;

// The pattern of the last hatched area, reused while the next areas carry the
// same hatch name; made on the first hatched area.
inline std::unique_ptr<TMBSchraffur> flaechenschraffur;

// The print setting "Texturgrenze": on the printer, texture tiles stay below
// 64 KB and are filled through a clip region. The print settings set it.
inline std::uint8_t texturgrenze = 1;

// Colour of the transparency scratch picture where the area is not.
inline constexpr platform::COLORREF flaechenschluessel = platform::rgb(254, 2, 253);

// Drops the cached pattern and the texture pictures.
void flaechen_init();

// Paints the first anzahl points of punktex/punktey (target pixels):
// - linientyp > 0: a polyline in the fill colour with the pen;
// - linientyp < 0 with a hatch name: hatch lines in the fill colour, and with
//   rand = 1 the outline in randfarbe (areas of 2 pixels or less are left
//   out except during the DXF export);
// - otherwise a solid area in the fill colour, or the texture texturnummer,
//   or with transparenz 1..255 the fill blended with that weight; with
//   rand = 1 the outline in randfarbe.
// Areas are clipped to a margin of 50 pixels around the target first; the
// point buffers then hold the clipped, closed polygon. Scale-dependent hatches
// use objektmassstab (see flaecheschraffieren). Failures are swallowed; the
// pen style is solid afterwards.
void flaechezeichnen(platform::Canvas& canvas, std::uint16_t anzahl, std::int16_t stift,
                     TLinientyp linientyp, std::int32_t farbe, const QString& schraffurname,
                     std::uint8_t rand, std::int32_t randfarbe, std::uint8_t transparenz);

// Size of the texture tile for a picture of that size on this canvas: 64
// stored units wide at texturmassstab 100 %, at most 4,096 pixels either way
// (147 on a printer while texturgrenze is set), at least 2 wide.
QSize texturkachelgroesse(const platform::Canvas& canvas, QSize bild);
