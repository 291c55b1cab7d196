// Moving, stretching, rotating, mirroring and duplicating the selection:
// every selected object, all points of every kind. The caller takes the
// undo snapshot (or opens a step before a duplicate), evaluates the
// selection and redraws. Reads the selected flags of the store; writes the
// records and, for the move, auswahlxmin..auswahlymax (global.h).
#pragma once

#include <cstdint>

// Moves every selected live object by (dx, dy) stored units; while
// pfeilteilbereich is set also every live object of the current layer (of
// the current sublayer under nurfolieverschieben). Help lines stay unless
// hilfslinienverschiebbar. The selection box and aufgezogenerrahmen move
// along; the wait cursor shows meanwhile.
void auswahlverschieben(double dx, double dy);

// Moves one object as the move does (a dimension's text point only when
// set, P4 of an angle dimension never).
void objektverschieben(std::int32_t slot, double dx, double dy);

// Moves the points of the selected or partly selected objects that lie
// strictly inside the dragged frame (aufgezogenerrahmen); kinds without
// single points move whole. The frame moves with them.
void auswahlstrecken(double dx, double dy);

// Rotates the selection about (cx, cy) by winkel degrees, counter-clockwise
// on the screen (y grows downward).
void auswahldrehen(double cx, double cy, double winkel);

// Mirrors the selection across the line through (x1, y1) and (x2, y2); an
// axis of zero length is a vertical line through its point.
void auswahlspiegeln(double x1, double y1, double x2, double y2);

// Replaces (x, y) by its mirror image across the line through (x1, y1) and
// (x2, y2).
void spiegelpunkt(double& x, double& y, double x1, double y1, double x2, double y2);

// Sets the manual text point of the dimension in slot; other kinds stay.
void masstextpunktsetzen(std::int32_t slot, double x, double y);

// Appends a copy of every selected object (stamped with the current undo
// step) and moves the selection onto the copies; pfeilteilbereich ends.
void auswahlduplizieren();
