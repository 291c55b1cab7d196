// The working values the dimension tools share between their clicks, their
// rubber bands and their text placement: the measured points, the dimension
// line, the picked arc, angles, offsets, the chain store and the area texts.
// All are program-wide, as the click steps and the previews of one tool meet
// through them; stored units unless said.
//
// messfunktionen.cpp owns them and messwerte_init resets them; the previews
// (messvorschau.cpp), the texts (masstexte.cpp) and the measuring tools
// (flaechenmessen.cpp) read and write them.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The measured pair: line ends (307), diameter ends (304, 308, 309; end 2 on
// the side of the click), centre and rim point (305), the radial points of
// the arc length (306), or line 1 of the angle tool and then its leg point.
inline double messx1 = 0.0, messy1 = 0.0, messx2 = 0.0, messy2 = 0.0;
// Dimension-line pair of a chain segment, the end radial points of the arc
// length, or line 2 of the angle tool and then its leg point.
inline double masslinienx1 = 0.0, masslinieny1 = 0.0, masslinienx2 = 0.0, masslinieny2 = 0.0;
// Centre of the picked circle or arc, vertex of an angle.
inline double messbogenx = 0.0, messbogeny = 0.0;
// Radius of the picked arc and of the dimension arc.
inline double messradius1 = 0.0, messradius2 = 0.0;
// Angle slots (degrees unless said): the arc's start, end and rotation; the
// offset direction and the same + 90 in radians; the angle legs; the chain's
// offset direction (radians); the step-5 text directions.
inline float messwinkel1 = 0.0f, messwinkel2 = 0.0f, messwinkel3 = 0.0f, messwinkel4 = 0.0f,
             messwinkel5 = 0.0f;
// Measured points minus the foot point, and the foot of the cursor.
inline double versatzx1 = 0.0, versatzy1 = 0.0, versatzx2 = 0.0, versatzy2 = 0.0;
inline double lotpunktx = 0.0, lotpunkty = 0.0;
// Offset of the dimension line, extra radius of the dimension arc, or the
// length of a leader's arm.
inline double vorschaulaenge = 0.0;
// Chains: offset at the third click less the extension-line length.
inline double kettenhilfslaenge = 0.0;
// The chain store of manual placement: previous, first and current chain
// point, the dimension-line pair of the segment, and its number (1 = first).
inline double kettenvorigx = 0.0, kettenvorigy = 0.0, kettenerstx = 0.0, kettenersty = 0.0,
              kettenaktx = 0.0, kettenakty = 0.0;
inline std::array<double, 4> kettenmasslinie{};
inline std::int32_t kettensegment = 0;
// Dimension-line ends and reference points of the step-5 figure, pixels.
inline std::array<std::int32_t, 8> masspixel{};
// The read-outs of "Flächen messen", kept from the cancel to the placing
// click.
inline QString flaechentext, umfangtext;

void messwerte_init();
