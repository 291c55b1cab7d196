// Replacing one value of a property by another in the selected objects:
// pens, line styles, help-line styles, colours, text heights, fonts and
// hatches, as the dialog "Eigenschaften ersetzen" asks for them. Each routine
// walks the selected slots 1..objektanzahl (markierungen 1) and changes
// records in place, without snapshot and without redraw; the caller takes
// the one snapshot first (eigenschaftenundosichern) and redraws afterwards.
//
// The one exception is a hatch missing from this installation: replacing it
// reaches every live arc, curve and polygon of the drawing, selected or not,
// and eigenschaftenundosichern then covers those objects as well.
//
// Owns fehlendeschraffuren (the hatch-error form fills it when a drawing
// uses patterns this installation lacks). Writes bildschraffurnamen through
// schraffursetzen; reads schraffurkennzahl.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "model/objektdaten.h"

// Hatch names a loaded drawing uses that this installation does not have,
// without their "()" + installation number.
inline QStringList fehlendeschraffuren;

// The item of the hatch lists that stands for a solid fill (no hatch name).
inline const QString ohneschraffur = QStringLiteral("ohne Schraffur (massiv gefüllt)");

// A hatch name matches the one looked for when it is that name, or that name
// followed by "()" and an installation number.
bool schraffurnamepasst(const QString& name, const QString& gesucht);

// ---- The classes of objects each replacement reaches ----------------------------

struct Stiftklassen {
    bool linien = false, boegen = false, kurven = false, wandlinien = false;
};

struct Farbklassen {
    bool linien = false, hilfslinien = false;
    bool ungefuelltebogen = false, ungefuelltekurven = false;
    bool gefuelltepolygone = false, gefuelltebogen = false, gefuelltekurven = false;
    bool schraffuren = false, raender = false;
    bool texte = false, bemassungen = false, wandlinien = false;
};

struct Textklassen {
    bool texte = false, bemassungen = false;
};

struct Schraffurklassen {
    bool boegen = false, kurven = false, polygone = false;
};

// ---- Replacements ---------------------------------------------------------------

// Pens of lines (not help lines), wall outlines, Bézier curves, splines and
// arcs (not help arcs); under alle a spline or arc keeps a negative pen byte.
void stifteersetzen(std::uint8_t von, std::uint8_t nach, bool alle, const Stiftklassen& k);

// Line styles given as items of the selection's line-style list
// (auswahllinientypvonindex); help lines
// and help arcs keep theirs, and under alle filled areas stay filled.
void linienstileersetzen(std::uint8_t von, std::uint8_t nach, bool alle, const Stiftklassen& k);

// Help-line styles 1..5 (as the help-line list shows them) of help lines and
// help arcs; segments and endless lines keep their family.
void hilfslinienstileersetzen(std::uint8_t von, std::uint8_t nach, bool alle);

void farbenersetzen(std::int32_t von, std::int32_t nach, bool alle, const Farbklassen& k);

// Text heights in mm, compared to the thousandth. A flowing text's frame
// widens with its height (a text of height 0 keeps its frame).
void schriftgroessenersetzen(double von, double nach, bool alle, const Textklassen& k);

// Font names, compared exactly.
void schriftartenersetzen(const QString& von, const QString& nach, bool alle, const Textklassen& k);

// Hatch names as the hatch lists show them (own patterns without their
// number, ohneschraffur for none).
void schraffurenersetzen(const QString& von, const QString& nach, bool alle,
                         const Schraffurklassen& k);

// The undo snapshot of one run of the replacements: the selection, and the
// objects a replacement of the missing hatch schraffurvon (when
// schraffurengruppe is set) reaches beyond it.
void eigenschaftenundosichern(bool schraffurengruppe, const QString& schraffurvon, bool alle);
