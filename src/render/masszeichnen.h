// The dimension drawers: linear, diameter and radius dimensions, dimension
// arrows, angles, arc lengths and height marks, and the terminator shared
// with the dimension tools' previews.
//
// Every drawer works in target pixels on any canvas, reads the settings of
// the dimension read last (vermassungsobjektwerte, masszahlpositionx/y,
// masstexteditiert: vermassung.h) and takes its texts and their places from
// massgeometrie.h, which the boxes and pick outlines use too. Reads the
// render state (stiftpixelbreiten, radiermodus), stiftbreitenzeigen,
// stiftfarben, stiftbreiten, masspfeilabstand, markierungsfarbeaktiv and the
// two settings below. A drawer changes no stored data; it may switch einheit
// and einheitenfaktor to centimetres while it builds a number and always
// restores them. Failures are swallowed: what was drawn stays.
#pragma once

#include <cstdint>

#include "model/objektdaten.h"
#include "platform/canvas.h"

// The colour of edited measure texts, and whether they print in it too.
inline std::int32_t editiertemasszahlfarbe = 0x0000FF;
inline std::uint8_t editiertemasszahldrucken = 0;

// One terminator with its tip at (x, y); winkel is the direction from the
// tip into its body. Kinds: 0 arrow (twice as long as wide, a closed outline
// or filled), 1 oblique stroke, 2 circle, anything else nothing. Uses the
// caller's pen and brush colours; changes only the brush style.
void masslinienendezeichnen(platform::Canvas& canvas, std::uint8_t art, std::int32_t x,
                            std::int32_t y, float winkel, float groesse, std::uint8_t gefuellt);

// The drawers take the dimension kind, its four points in pixels (kind 10:
// point 4 holds the leg length in x), the dimension-line pen, the drawing
// colour, the layer's scale and the zoom (stored units per pixel).
void streckenmasszeichnen(platform::Canvas& canvas, std::uint8_t art, double x1, double y1,
                          double x2, double y2, double x3, double y3, double x4, double y4,
                          std::uint8_t stift, std::int32_t farbe, double massstab, double zoom);
// True when nothing of a linear dimension (kinds 0 to 6) with the settings
// w, drawn by streckenmasszeichnen from the same values, can reach the
// canvas's clip box; found before its texts are formatted and measured.
// False when that cannot be told: texts placed by hand (manuell), edited or
// of a form without a known length.
bool streckenmassausserhalb(const platform::Canvas& canvas, const Vermassungseinstellungen& w,
                            std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                            double y3, double x4, double y4, std::uint8_t stift, double massstab,
                            double zoom, bool manuell);
void masspfeilzeichnen(platform::Canvas& canvas, std::uint8_t art, double x1, double y1, double x2,
                       double y2, double x3, double y3, double x4, double y4, std::uint8_t stift,
                       std::int32_t farbe, double massstab, double zoom);
void winkelmasszeichnen(platform::Canvas& canvas, std::uint8_t art, double x1, double y1, double x2,
                        double y2, double x3, double y3, double x4, double y4, std::uint8_t stift,
                        std::int32_t farbe, double massstab, double zoom);
void bogenmasszeichnen(platform::Canvas& canvas, std::uint8_t art, double x1, double y1, double x2,
                       double y2, double x3, double y3, double x4, double y4, std::uint8_t stift,
                       std::int32_t farbe, double massstab, double zoom);
void hoehenkotezeichnen(platform::Canvas& canvas, std::uint8_t art, double x1, double y1, double x2,
                        double y2, double x3, double y3, double x4, double y4, std::uint8_t stift,
                        std::int32_t farbe, double massstab, double zoom);

// The drawer of a dimension kind: below 7, 7 to 9, 10, 11, above 11.
void vermassungzeichnen(platform::Canvas& canvas, std::uint8_t art, double x1, double y1, double x2,
                        double y2, double x3, double y3, double x4, double y4, std::uint8_t stift,
                        std::int32_t farbe, double massstab, double zoom);
