// Texts, flowing texts, bitmaps, bitmap fills and metafiles in the store:
// their adders, readers and setters, and the rotated boxes of the two text
// kinds.
//
// Owns naechstesbitmapfuellung, the program-wide copies of the last flowing
// text's style bytes and line spacing (left by fliestextrahmenberechnen for
// the flowing-text drawer) and the project-data grid. Reads zoomfaktor, the
// view origin, aktfolie, aktplanteil, aktwerkzeug, platzhalterzeigen and the
// flowing-text line tables of global.h.
//
// Positions: the text adders store value * zoomfaktor + origin. Bitmap and
// metafile corners, and the position given to fliestextersetzen, are stored
// as value * zoomfaktor without the origin. Every routine that takes a slot
// does nothing for a slot of another kind.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/metafile.h"

// Set by the file readers before they append a bitmap fill: the next bitmap
// adder creates kind 39.
inline std::uint8_t naechstesbitmapfuellung = 0;

// The format bytes of the flowing text read last by fliestextrahmenberechnen:
// fill (style 1), 3-D direction (style 2), 3-D depth (style 3) and the line
// spacing in percent (a stored 0 already read as 100).
inline std::uint8_t fliestextstil1 = 0;
inline std::uint8_t fliestextstil2 = 0;
inline std::uint8_t fliestextstil3 = 0;
inline std::uint8_t fliestextzeilenabstand = 0;

// The project-data grid of the drawing information: column 0 the placeholder
// key, column 1 the value the user entered, column 2 the row's display name.
inline constexpr int projektdatenzeilen = 49;
inline constexpr int pdSchluessel = 0, pdWert = 1, pdName = 2;
using Projektdatenzeile = std::array<QString, 3>;
inline std::array<Projektdatenzeile, projektdatenzeilen> projektdaten;

// Rows whose key the program itself fills or replaces.
inline constexpr int pdBauhName = 0;
inline constexpr int pdDateiName = 28;
inline constexpr int pdGeschossName = 29;
inline constexpr int pdMaszStab = 30;
inline constexpr int pdLetzteAenderungDatum = 34;
inline constexpr int pdSubLayerNr = 48;

// Today's date for the date placeholder; a test sets datumsquelle to fix
// the day (empty: the system clock).
inline std::function<QDate()> datumsquelle;
QDate heutigesdatum();

// Empties the grid and puts in the keys.
void projektdaten_init();
// Puts every variable of this unit back to its start state.
void textbildobjekte_init();

// ---- Single-line texts (kind 10) -------------------------------------------

void textanfuegen(const QString& text, const QString& fontname, double x, double y, float groesse,
                  float zweitgroesse, float winkel, std::uint8_t fett, std::uint8_t kursiv,
                  std::uint8_t unterstrichen, std::uint8_t stil4, std::uint8_t stil5,
                  std::uint8_t stil6, std::int32_t farbe);
void textlesen(std::int32_t slot, double& x, double& y, QString& text);
void textformatlesen(std::int32_t slot, QString& fontname, float& groesse, float& zweitgroesse,
                     float& winkel, std::uint8_t& fett, std::uint8_t& kursiv,
                     std::uint8_t& unterstrichen, std::uint8_t& stil4, std::uint8_t& stil5,
                     std::uint8_t& stil6);
// The corners of the text's box, anchor first, in stored units.
void textrahmenberechnen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2,
                         double& x3, double& y3, double& x4, double& y4);

// ---- Flowing texts (kind 17) -----------------------------------------------

// Removes one carriage return from a line: a last one together with the
// format string's last character, else the first one together with the
// format character at its position.
void wagenruecklaufentfernen(QString& zeile, QString& format);

// The alignment of new flowing texts (0 left, 1 centred, 2 right).
inline std::uint8_t textausrichtung = 0;

// Takes lines and formats 1..anzahl from fliestextzeilen/fliestextformate,
// cleaned of one carriage return each and with the format string brought to
// the line's length.
void fliestextanfuegen(const QString& fontname, std::uint8_t anzahl, double x, double y,
                       float breite, float groesse, float winkel, std::uint8_t ausrichtung,
                       std::int32_t farbe1, std::int32_t farbe2, std::uint8_t stil1,
                       std::uint8_t stil2, std::uint8_t stil3, std::uint8_t zeilenabstand);
// Overwrites a flowing text; lines 1..anzahl are taken as they stand, layer
// and sublayer stay.
void fliestextersetzen(std::int32_t slot, const QString& fontname, double x, double y, float breite,
                       float groesse, float winkel, std::uint8_t anzahl, std::uint8_t ausrichtung,
                       std::int32_t farbe1, std::int32_t farbe2, std::uint8_t stil1,
                       std::uint8_t stil2, std::uint8_t stil3, std::uint8_t zeilenabstand);
// Position and count; lines and formats into fliestextzeilen/-formate 1..anzahl.
void fliestextlesen(std::int32_t slot, double& x, double& y, std::uint8_t& anzahl);
// The same into fliestextpufferzeilen/-formate 0..anzahl-1.
void fliestextpufferlesen(std::int32_t slot, double& x, double& y, std::uint8_t& anzahl);
// A stored line spacing of 0 is given as 100.
void fliestextformatlesen(std::int32_t slot, QString& fontname, float& groesse, float& breite,
                          float& winkel, std::uint8_t& ausrichtung, std::uint8_t& stil1,
                          std::uint8_t& stil2, std::uint8_t& stil3, std::uint8_t& zeilenabstand);
void fliestextformatsetzen(std::int32_t slot, const QString& fontname, float groesse, float breite,
                           float winkel, std::uint8_t ausrichtung, std::uint8_t stil1,
                           std::uint8_t stil2, std::uint8_t stil3, std::uint8_t zeilenabstand);
void fliestextgroessesetzen(std::int32_t slot, std::int32_t groesse);
// The corners of the box, anchor first, in stored units. Leaves the text's
// lines in fliestextzeilen/-formate and its format bytes in fliestextstil1..3
// and fliestextzeilenabstand.
void fliestextrahmenberechnen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2,
                              double& x3, double& y3, double& x4, double& y4);
// The height of that box (stored units) for anzahl lines of the size at the
// line spacing in percent.
double fliestextrahmenhoehe(float groesse, int anzahl, int zeilenabstand);
// The keys a text's first line may equal to be a placeholder (showing
// other than what it holds), for a caller asking of many texts at once.
std::vector<QString> platzhalterschluessel();

// ---- Bitmaps and bitmap fills (kinds 16 and 39) -----------------------------

// Kind 39 while tool 141 is active or naechstesbitmapfuellung is 1 (which
// this clears), else 16.
void bitmapanfuegen(std::int32_t wert, QImage bild, double x1, double y1, double x2, double y2,
                    double x3, double y3, std::uint8_t transparenz);
// Kind 39 while naechstesbitmapfuellung is non-zero (which stays), else 16.
void bitmapstreamanfuegen(std::int32_t wert, QByteArray png, double x1, double y1, double x2,
                          double y2, double x3, double y3, std::uint8_t transparenz);
void bitmaplesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2, double& x3,
                 double& y3, std::uint8_t& transparenz, QImage& bild);
// The decoded 24-bit picture; returns the transparency flag.
std::uint8_t bitmapbildlesen(std::int32_t slot, QImage& bild);
void bitmapstreamlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2,
                       double& x3, double& y3, std::uint8_t& transparenz, QByteArray& png);
std::uint8_t bitmapmaskestreamlesen(std::int32_t slot, QByteArray& maske);
bool bitmapmaskepruefen(std::int32_t slot);
// The mask as a picture; null when there is none.
QImage bitmapmaskelesen(std::int32_t slot);
void bitmapbildsetzen(std::int32_t slot, QImage bild);
// A null picture removes the mask: has-mask and transparency flag go to 0.
void bitmapmaskesetzen(std::int32_t slot, const QImage& maske);
void bitmaptransparenzsetzen(std::int32_t slot, std::uint8_t transparenz);
void bitmapkoordinatenlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2,
                            double& x3, double& y3);
void bitmapkoordinatensetzen(std::int32_t slot, double x1, double y1, double x2, double y2,
                             double x3, double y3);
// Appends a complete copy as the new last live slot; returns it, or 0.
std::int32_t bitmapduplizieren(std::int32_t slot);

// ---- Metafiles (kind 38) ---------------------------------------------------

void metafileanfuegen(std::int32_t wert, platform::Metafile metafile, double x1, double y1,
                      double x2, double y2, double x3, double y3);
void metafilelesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2, double& x3,
                   double& y3, platform::Metafile& metafile);
void metafilekoordinatenlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2,
                              double& x3, double& y3);
void metafilekoordinatensetzen(std::int32_t slot, double x1, double y1, double x2, double y2,
                               double x3, double y3);
// Appends a copy with value 0 and the source's layer and sublayer; returns
// the new slot, or 0.
std::int32_t metafileduplizieren(std::int32_t slot);
