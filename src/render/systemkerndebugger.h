// The developer window's logic (the form Tsysdebugger lives in the shell):
// the object list, slot by slot with undo bytes and state flags, its three
// labels, and the switches the window owns. Kept apart from the form so it
// runs and tests without widgets; it sits beside the draw test, whose
// visibility rule the list shows.
//
// Owns schutzsperre and zeitmessung; the DXF switches dxfznichtfiltern and
// dxfyzvertauschen live in model/zahltexte.h. Reads the store, the undo
// steps, gewaehltesobjekt1/2 and the pickability test.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// 1: the drawing surface refuses input on a protected layer (settings file
// "Schutz", "nicht zeichnen").
inline std::uint8_t schutzsperre = 0;
// 1: every full redraw shows its duration in the status panel.
inline std::uint8_t zeitmessung = 0;

struct Debuggerliste {
    QStringList zeilen;
    QString label1, label2, label3;  // current step, highest step, group balance
};

// The list of slots 1..objektanzahl (only group markers with nurgruppen)
// and the labels. fangbar answers whether a slot may be snapped to.
Debuggerliste debuggerliste(bool nurgruppen, const std::function<bool(std::int32_t)>& fangbar);

// "Ändern": the text as the drawing scale. A text that is not a positive
// number gets a message and the scale stays; false then.
bool debuggermassstabsetzen(const QString& text);
// "Alle Ebenen mit Zeichnungsmasstab": every layer's scale to 0.
void alleebenenmitzeichnungsmassstab();
// "Alle Ebenen und Unterebenen sichtbar" (nothing is redrawn).
void alleebenensichtbarmachen();
// "Zeichnung aufs Blatt holen": ends the tool, selects everything, takes an
// undo snapshot, moves the drawing so its extents touch the sheet's left and
// bottom edges, sets the changed mark and redraws; the objects stay
// selected. Nothing happens to an empty drawing.
void zeichnungaufsblattholen();
