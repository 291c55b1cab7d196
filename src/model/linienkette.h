// Line chains: the run of plain lines in consecutive slots, each starting
// exactly where the one before it ends, that a picked line belongs to. The
// construction tool that selects a chain and the editing tool that turns a
// chain into a filled polygon both start from it.
//
// Reads gewaehltesobjekt1 (global.h) and zoomfaktor; writes klickpunkt1x/y
// (berechnungen.h) and klickpunkt2x/y (konstruktion.h), the point buffers
// punktex/punktey/punktanzahl (vektorenverwaltung.h) and the selected flags
// of the chain's lines. Owns nothing.
#pragma once

#include <cstdint>

// Two buffer points per line: the buffers hold this many lines, no more.
inline constexpr std::int32_t linienzugmaximum = 16384;

// Collects the chain of the line in gewaehltesobjekt1: selects its lines and
// leaves their start and end points (stored / zoomfaktor, no view origin) in
// the point buffers from index 0, each joint twice. klickpunkt1x/y receive the
// chain's first start, klickpunkt2x/y its last end (stored units). Slots that
// are not alive are stepped over and never selected; a chain stops after
// linienzugmaximum lines, the picked line always among them. Anything but a
// live plain line in gewaehltesobjekt1 leaves punktanzahl 0 and changes
// nothing else.
void linienzugsammeln();
