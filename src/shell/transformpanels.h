// The transform panels of the pointer tool bar: rotate, move, scale and
// mirror the selection by typed values, with an XOR preview that follows
// every field, one undo step per execution and an optional copy.
//
// Owns the panel state below and the seam to the store's transform
// operations (auswahlverschieben.h, auswahlskalieren.h), which are installed
// unless a stand-in is. A panel whose operation is missing cannot be
// executed (its buttons stay disabled). The outline preview is the
// selection's ghost (auswahlvorschau.h) unless a stand-in is installed;
// without one, or when the selection is too slow for it, the panels show
// the transformed selection frame.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "model/auswahlvorschau.h"  // the parameters the panels edit and the ghost reads

// Pivot 0..10 and scale anchor 0..8: centre, top left, top right, top
// middle, bottom left, bottom right, bottom middle, middle left, middle
// right, the user origin, the reference point.
inline std::uint8_t drehpunktmodus = 0;
inline std::uint8_t fixpunktmodus = 0;
// Size of the selection box in user units when the scale panel opened.
inline double auswahlbreite = 0.0, auswahlhoehe = 0.0;
inline std::uint8_t hoeheeditiert = 0;

struct Transformoperationen {
    // Rotates the selection about (cx, cy) stored units by winkel degrees.
    std::function<void(double cx, double cy, double winkel)> drehen;
    // Moves the selection by (dx, dy) stored units.
    std::function<void(double dx, double dy)> verschieben;
    // Scales the selection about the stored origin.
    std::function<void(double sx, double sy)> skalieren;
    // Adds a copy of the selection and selects the copies instead; the
    // originals stay where they are.
    std::function<void()> duplizieren;
    // The XOR outline of the selection transformed by the open panel,
    // displaced by (dx, dy) pixels for the move; drawn twice it is gone.
    std::function<void(double dx, double dy)> vorschau;
    // Mirrors the selection across the line through (x1, y1), (x2, y2).
    std::function<void(double x1, double y1, double x2, double y2)> spiegeln;
};
inline Transformoperationen transformoperationen;

// The store's operations, and the panel state of the start.
void transformoperationen_init();
// The panel state of the start; installed operations stay, missing ones
// become the store's.
void transformpanels_init();

// The current layer's scale, or the drawing scale when that is 0.
double massstabaktuellwert();

// The pivot / anchor of a code from the current selection box.
void transformpunkt(std::uint8_t code, double& x, double& y);

// The dial code of a click at (x, y) pixels inside the dial; the rotate
// dial (mitursprung) also has the strip for the origin and reference point.
std::uint8_t scheibencode(int x, int y, bool mitursprung);

// Whether a control of the transform panels can be used with the
// operations installed (the mirror's execution belongs to its dial).
bool transformbefehlerlaubt(const QString& name);
