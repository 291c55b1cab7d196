// User coordinates: what dialogs, macros and read-outs show instead of stored
// coordinates. They differ by the movable, rotatable origin of
// benutzerursprung.h, by the y axis pointing up, by the drawing unit
// (einheitenfaktor) and by the scale of the current layer (its own, or the
// drawing scale when that is 0). Reads only; owns nothing beyond the origin.
#pragma once

#include <QString>

#include "model/benutzerursprung.h"

// A stored length in user units: rounded to three decimals and written in the
// general number form, clamped to +-2,000,000,000.
QString laengealstext(double laenge);

// A stored point as two user-coordinate texts (three decimals at most,
// clamped to +-20,000,000).
void punktalstext(QString& textx, QString& texty, double x, double y);

// A stored point in user coordinates, unrounded.
void punktbenutzerkoord(double& ux, double& uy, double x, double y);

// The stored point of two user-coordinate texts (either decimal separator).
// Throws Konvertierungsfehler for a text that is no number, and for a unit
// factor or scale of 0; x and y are then left as they were.
void textalspunkt(const QString& textx, const QString& texty, double& x, double& y);

// A number text with either decimal separator; throws Konvertierungsfehler.
double zahllesen(const QString& text);
