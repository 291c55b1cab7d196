// Conversions between values and the texts of the program's files and fields:
// booleans as "-1"/"0", numbers typed or stored with either decimal
// separator, the general number text, and imperial lengths as whole units
// with a fraction. They sit at the bottom of the model because the model, the
// renderer and the file formats all need them.
//
// Owns the import switches that the system debugger window sets and the
// DXF/DWG import reads. Reads `einheit` and the loaded dimension decimals.
#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

// Import switches (0/1).
inline std::uint8_t dxfznichtfiltern = 0;         // keep Z coordinates unfiltered
inline std::uint8_t dxfyzvertauschen = 0;         // swap the Y and Z axes
inline std::uint8_t dxfcliprahmenignorieren = 0;  // keep entities outside the clip frame

// A text that is not the number or integer it should be, or a conversion that
// has no result (a unit factor or scale of 0).
class Konvertierungsfehler : public std::runtime_error {
public:
    explicit Konvertierungsfehler(const QString& meldung);
};

// "-1" for any non-zero byte, "0" otherwise.
QString boolzutext(std::uint8_t wert);

// A 32-bit decimal integer (optional sign) as a boolean: true unless 0.
// Throws Konvertierungsfehler for anything else, the empty text included.
bool textzubool(const QString& text);

// A number written with "," or "." as decimal separator: the first separator
// that is not the locale's is exchanged, an empty text is 0. Throws
// Konvertierungsfehler when the result is no finite number.
double textzuzahl(const QString& text);

// A decimal integer with an optional sign and blanks around it; false for
// anything else (wert is then left alone).
bool ganzzahllesen(const QString& text, int& wert);

// The locale's decimal separator.
QString dezimaltrenner();

// The general number text: shortest form with up to 15 significant digits,
// the locale's decimal separator, an exponent only for very large or small
// values ("1E-5", "1E20").
QString allgemeinerzahltext(double wert);

// An imperial length (value = length x 10000 in the drawing unit) as whole
// units and a reduced fraction, denominator 4, or 16, 64, 256 for decimals
// 1, 2, 3; feet (unit code 6) as feet, "'-", inches with fraction and '"'
// (inches that round up to 12 are the next foot and 0"). Zero and negative
// values give "0".
QString zollbruchtext(std::int64_t wert, std::uint8_t nachkommastellen, std::uint8_t einheitcode);

// The same with the decimals of the dimension read last and the drawing unit.
QString zollbruchtext(std::int64_t wert);
