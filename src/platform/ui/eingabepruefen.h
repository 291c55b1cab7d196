// Checks of numeric fields, run when a field is left and again when its
// dialog is confirmed: either "," or "." is accepted as decimal separator,
// edit and spin fields also take arithmetic ("2*3,5+1"), the number is
// clamped to [min, max] and written back, so the caller can read the field
// with the locale's plain conversion. Nothing is reported: a text that does
// not convert leaves 0 and the keyboard focus in the field.
#pragma once

#include <QLocale>
#include <QString>

class QComboBox;
class QLineEdit;

namespace platform {

class Spinfeld;

// The program's locale for numbers: the default locale with no thousands
// separators, written or accepted.
QLocale zahlenlocale();

// Replaces an arithmetic expression ("." as separator) by its value in
// general notation with 15 significant digits, or by "0".
void eingabeberechnen(QString& text);

void eingabepruefen_edit(QLineEdit* feld, double min, double max);
// As the edit check; then the value is rounded to 1/10000.
void eingabepruefen_spin(Spinfeld* feld, double min, double max);
// No arithmetic; the value is always written back formatted.
void eingabepruefen_combo(QComboBox* feld, double min, double max);

}  // namespace platform
