// Typed points: the coordinate-entry panel of the main window laid out for
// the current tool and click step, the conversion of two typed texts into a
// point, the replay of a confirmed point as the click of its step, and the
// feedback both ways while the panel is shown (the point under the cursor
// written into the step's edits, and the rubber band moved while typing).
//
// Owns nothing of its own; works on the panel's widgets of TFenster and the
// tool state of werkzeuge.h (step points, reference point, paneleingabe,
// numerischeeingabe, the working radii and angles). Reads the view, the user
// coordinate system, the unit and the layer scale. The family routines are
// reached through the routing table's panel columns.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <utility>

class QLineEdit;
class QObject;

// The reference line of the construction tools (x1, y1, x2, y2, stored
// units), read by the typed distance of tools 200, 201 and 805; installed by
// the construction family. Without it the foot point is the cursor point.
inline std::function<std::array<double, 4>()> bezugslinielesen;

// Which origin the origin tools 132 and 134 set: (rasterursprungsetzen,
// koordinatenursprungsetzen); installed by their buttons. Without it both
// read 0 (the reference point).
inline std::function<std::pair<int, int>()> ursprungswahllesen;

// What the Enter key does after the panel's OK: run the visible transform
// panel and the exit check of the focused tool-panel field; true when such
// a field had the focus (the keys then go to the hidden field). Installed
// by those panels; without it Enter ends after OK.
inline std::function<bool()> eingabetastepanels;

// Lays the panel out for aktwerkzeug and the pending step and shows it.
void koordinateneingabeanpassen();
// The keyboard entry mode of the tool families: while the panel is shown, a
// real click at step 1..4 whose edit is shown does not place the point; the
// reference point moves to the step's point, the step is marked as typed
// (paneleingabe) and its edit gets the focus. True when the click was taken
// so: the tool stays at its step until the typed point is replayed.
bool paneleingabeklick(int schritt);
// Enables an edit in the window colour, or disables it in the button face.
void eingabefeldfreigeben(QLineEdit* feld);
void eingabefeldsperren(QLineEdit* feld);
// Two typed texts (already normalised) into a point in stored units.
void eingabepunktberechnen(const QString& a, const QString& b, bool relativ, bool polar, double& x,
                           double& y);
// The OK action: the pending step's typed input replayed as its click.
void eingabeuebernehmen(QObject* Sender);
// Writes the point of the pending step into its edits, never into a focused
// one; only while the panel is shown.
void eingabefelderfuellen();
// Moves the rubber band of the pending step to the typed point.
void eingabevorschau(QObject* Sender);
// The number in an edit ("", "0" and "-" give 0; expressions are evaluated;
// clamped); the edit's text stays as it is.
double eingabewertlesen(const QLineEdit* feld, double lo, double hi);
// The bounds of a typed length or coordinate: +-10000 user units.
double eingabegrenze();
