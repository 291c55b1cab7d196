// The starter symbol catalog: symbols described in a small text language
// (symbole.txt beside this file), built in the object store with the model's
// adders and written with the program's own symbol writer, one ".QNS" file
// per symbol under "Symbole/<folder>/<name>.QNS" of a program folder.
//
// The language, one command a line, numbers with a point, "#" starts a
// comment line. Coordinates are millimetres with y pointing up; angles are
// degrees counter-clockwise.
//   symbol <folder>/<name>      starts a symbol (the rest of the line)
//   massstab <n>                scale the symbol is drawn at (1 = real size)
//   groesse <w> <h>             the extent it must have (checked by the tests)
//   stift <n>, linientyp <n>    pen and line type of what follows
//   farbe <RRGGBB>              colour of what follows (hex, red first)
//   linie x1 y1 x2 y2
//   linienzug x1 y1 x2 y2 ...   an open polyline
//   rechteck x y w h            a closed polyline from the lower left corner
//   flaeche x1 y1 x2 y2 ...     a solid area in the colour
//   kreis mx my r
//   bogen mx my r anfang ende
//   ellipse mx my rx ry [drehung]
//   text x y hoehe <text>       a one-line text from its upper left corner;
//                               a text "$Name" is a drawing-information field
//   gruppe <name> ... ende      a group inside the symbol
//   baustein <name> ... ende    a part defined for later use (draws nothing);
//                               its name is one word
//   setze <name> dx dy [winkel] the part rotated about its origin, then moved
//   reihe n dx dy <command>     the command n times, each moved by (dx, dy)
//
// Owns nothing program-wide; building resets the model's store, undo and
// drawing scale, and sets the pen table and display switches a new
// drawing has.
#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct Symbolelement {
    enum Art : std::uint8_t { Linie, Linienzug, Flaeche, Bogen, Text, Gruppenanfang, Gruppenende };
    Art art = Linie;
    std::vector<QPointF> punkte;  // the points; the centre of an arc; a text's corner
    double rx = 0, ry = 0;
    double anfang = 0, ende = 0, drehung = 0;  // arcs; drehung is a text's angle too
    double hoehe = 0;
    QString text;  // a text, or a group's name
    int stift = 1;
    int linientyp = 1;
    std::int32_t farbe = 0;  // COLORREF
};

struct Symbolbeschreibung {
    QString pfad;  // "<folder>/<name>", without the extension
    double massstab = 1;
    double breite = 0, hoehe = 0;
    std::vector<Symbolelement> elemente;
    int zeile = 0;  // where it starts in the description
};

// Reads a description; on an error fehler names the line and the result is
// empty.
std::vector<Symbolbeschreibung> symbolbeschreibunglesen(const QString& text, QString& fehler);

// The objects a loaded symbol holds: one per element and marker, and the two
// markers of the group the writer puts around it.
std::int32_t symbolobjektanzahl(const Symbolbeschreibung& s);

// Builds the symbol in an emptied store and writes it to datei; false with
// the reason in fehler.
bool symbolbauen(const Symbolbeschreibung& s, const QString& datei, QString& fehler);

// Writes every symbol of the description file into programmordner +
// "Symbole/<folder>/<name>.QNS" and removes ".QNS" files there that the
// description no longer holds. geschrieben: the files written, relative to
// the "Symbole" folder.
bool symbolkatalogschreiben(const QString& beschreibungsdatei, const QString& programmordner,
                            QStringList& geschrieben, QString& fehler);
