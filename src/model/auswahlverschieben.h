// Moving the selection: every selected object, all points of every kind,
// and the selection box with it. The caller evaluates the selection and
// redraws. Reads the selected flags of the store; writes the records and
// auswahlxmin..auswahlymax (global.h).
#pragma once

// Moves every selected live object by (dx, dy) stored units.
void auswahlverschieben(double dx, double dy);
