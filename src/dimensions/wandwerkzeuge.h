// The wall tools: 701 a single wall between two clicks, 702 a chain of walls
// click by click until cancelled, 700 a room of four walls over two corners.
// Each wall is the group "Mauerlinien" of its two faces, its axis, the filled
// wall polygon and four outline lines, one undo step; the merge of the layer
// runs after every wall click. Step 2 shows the wall's or room's outline in
// XOR; the figure drawn is kept so the eraser repeats it pixel for pixel.
//
// Reads punkt1/punkt2 (pixels), mauerbezug, wanddicke and the wall pen and
// style; owns the chain state below. The door, window and opening codes
// 703-705 are not built yet: their first click stays at step 1.
#pragma once

#include <QPoint>
#include <array>
#include <cstdint>
#include <vector>

class QObject;

// Half the wall thickness in pixels, read at the step-1 click and by the
// step-2 moves.
inline double wandpixel = 0.0;
// The chain: wall-line slots of the previous segment, the points so far.
inline std::array<std::int32_t, 3> mauerzugslots{};
inline std::uint16_t mauerzugpunkte = 0;

void archimausdown1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void archimausdown2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void archimausmove1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void archimausmove2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void archiabbruch(void* nil);
void archivorschauloeschen(void* nil);
// Erases the step-2 figure (also before the reference side changes).
void archivorschauloeschen2();

// The closed outlines drawn for the figure now on screen (empty: none).
const std::vector<std::vector<QPoint>>& archifigur();

// Back to the start state.
void wandwerkzeuge_init();
