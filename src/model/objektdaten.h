// The records of the object kinds. Plain, zero-initialised structs; their
// byte layout matters only in files, which write them field by field.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// The kind byte of a slot.
using TObjektart = std::uint8_t;
inline constexpr TObjektart oaFrei = 0;
inline constexpr TObjektart oaLinie = 1;
inline constexpr TObjektart oaBogen = 2;
inline constexpr TObjektart oaPolygon = 3;
inline constexpr TObjektart oaBezier = 4;
inline constexpr TObjektart oaSpline = 5;
inline constexpr TObjektart oaVerlauf = 6;
inline constexpr TObjektart oaBemassung = 7;
inline constexpr TObjektart oaGruppenanfang = 8;
inline constexpr TObjektart oaGruppenende = 9;
inline constexpr TObjektart oaText = 10;
inline constexpr TObjektart oaWandlinie = 11;
inline constexpr TObjektart oaWand = 12;
inline constexpr TObjektart oaSchraffurlinie = 14;
inline constexpr TObjektart oaLinie15 = 15;
inline constexpr TObjektart oaBitmap = 16;
inline constexpr TObjektart oaFliestext = 17;
inline constexpr TObjektart oaMetafile = 38;
inline constexpr TObjektart oaFuellung = 39;

// Kinds 1, 11, 12, 14 and 15 share the line record and are treated alike.
constexpr bool istlinienart(TObjektart art) {
    return art == oaLinie || art == oaWandlinie || art == oaWand || art == oaSchraffurlinie ||
           art == oaLinie15;
}

using TLinientyp = std::int16_t;

// Help lines: line types 50 to 69 (60 to 69 of infinite length).
constexpr bool hilfslinientyp(TLinientyp t) { return t >= 50 && t <= 69; }

struct TLiniendaten {
    double x1 = 0, y1 = 0, z1 = 0;
    double x2 = 0, y2 = 0, z2 = 0;
    std::int32_t farbe = 0;
    TLinientyp linientyp = 0;
    std::uint8_t stift = 0;
    std::uint8_t folie = 0;
    std::uint8_t planteil = 0;
};

// Fill attributes shared by arcs, polygons, splines and Bézier curves.
struct Flaechenattribute {
    QString schraffurname;
    std::uint8_t rand = 0;
    std::int32_t randfarbe = 0;
    std::int16_t texturnummer = 0;
    std::uint8_t texturskalierung = 0;
    std::uint8_t transparenz = 0;
};

struct tbogendaten : Flaechenattribute {
    double mittex = 0, mittey = 0;
    double radiusx = 0, radiusy = 0;
    float anfangswinkel = 0, endwinkel = 0;
    float drehung = 0;
    TLinientyp linientyp = 0;
    std::uint8_t stift = 0;
    std::int32_t farbe = 0;
    std::uint8_t folie = 0, planteil = 0;
};

struct Tpolygondaten : Flaechenattribute {
    std::vector<double> x;             // anzahl + 1 cells
    std::vector<double> y;             // anzahl + 1 cells
    std::vector<std::uint8_t> punkte;  // one byte per point, carried along
    std::uint16_t anzahl = 0;
    std::uint16_t zweitanzahl = 0;
    std::int32_t farbe = 0;
    std::int32_t zweitfarbe = 0;
    std::uint8_t verlaufart = 0;
    std::uint8_t folie = 0, planteil = 0;
    std::uint8_t stift = 0;
    TLinientyp linientyp = 0;
    std::uint8_t splineart = 0;
};

struct Tbezierdaten : Flaechenattribute {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    TLinientyp linientyp = 0;
    std::uint8_t stift = 0;
    std::int32_t farbe = 0;
    std::uint8_t folie = 0, planteil = 0;
};

struct tgruppendaten {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t folie = 0, planteil = 0;
    QString name;
};

// The style of a dimension: everything from the upper tolerance to the decimal
// English units, less the measure text, the texts around the number, the
// extension-line length, no-trailing-zeros, without-dimension-line and the
// style byte.
struct Vermassungsstil {
    QString obertoleranz, untertoleranz;
    std::uint8_t begrenzungsart = 0;  // 0 Pfeil, 1 Schrägstrich, 2 Kreis, 3 ohne
    std::uint8_t textposition = 0;    // 0 above, 1 on, 2 below the dimension line
    QString fontname;
    float texthoehe = 0;
    float toleranztexthoehe = 0;
    std::uint8_t nachkommastellen = 0;
    std::uint8_t masslinienstift = 0;
    std::uint8_t masshilfslinienstift = 0;
    float begrenzungsgroesse = 0;
    std::uint8_t begrenzungsstift = 0;
    float masslinienueberstand = 0;
    float masshilfslinienueberstand = 0;
    std::uint8_t textrechts = 0;
    std::uint8_t begrenzunggefuellt = 0;
    std::uint8_t zeichenR = 0, zeichenD = 0, zeichenM = 0, zeichenDurchmesser = 0;
    std::uint8_t einheitanzeigen = 0;
    std::uint8_t gradzeichen = 0;
    std::uint8_t plusminus = 0;
    std::uint8_t toleranznichthoch = 0;
    std::uint8_t zeichenungefaehr = 0;
    std::uint8_t englischdezimal = 0;
};

// Every setting a dimension carries: the style and the rest. The program keeps
// two sets of these besides the records (new dimensions, dimension read last).
struct Vermassungseinstellungen : Vermassungsstil {
    QString masstext;  // edited value in stored units; empty = the measured one
    float masshilfslinienlaenge = 0;
    std::uint8_t keinenullen = 0;
    std::uint8_t ohnemasslinie = 0;
    std::uint8_t stilbyte = 0;  // kinds < 12: 1 = opening height; 12, 13: 1 = crosshair
    QString textvor, textnach;
};

struct tmessdaten : Vermassungseinstellungen {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    double textverschiebung = 0;
    double x5 = 0, y5 = 0;  // manual text position, (0, 0) = none
    std::uint8_t art = 0;
    std::int32_t farbe = 0;
    std::uint8_t folie = 0, planteil = 0;
};

struct Ttextdaten {
    double x = 0, y = 0;
    QString text;
    QString fontname;
    float groesse = 0;
    float zweitgroesse = 0;
    float winkel = 0;
    std::uint8_t fett = 0, kursiv = 0, unterstrichen = 0;
    std::uint8_t stil4 = 0, stil5 = 0, stil6 = 0;
    std::int32_t farbe = 0;
    std::uint8_t folie = 0, planteil = 0;
};

// The lines (or their formats) of a flowing text, 1..anzahl of at most 256:
// held only as far as the highest one written, so a one-line text costs a
// few bytes rather than a table of 256. Lines never written read as empty.
class Fliestextspalte {
public:
    static constexpr std::size_t kAnzahl = 256;
    const QString& operator[](std::size_t k) const { return k < z_.size() ? z_[k] : leer(); }
    QString& operator[](std::size_t k) {
        if (k >= z_.size()) z_.resize(std::min(k, kAnzahl - 1) + 1);
        return z_[std::min(k, kAnzahl - 1)];
    }
    bool operator==(const Fliestextspalte& o) const {
        const std::size_t n = std::max(z_.size(), o.z_.size());
        for (std::size_t k = 0; k < n; ++k)
            if ((*this)[k] != o[k]) return false;
        return true;
    }

private:
    static const QString& leer() {
        static const QString s;
        return s;
    }
    std::vector<QString> z_;
};

// The small fields come first: a redraw that leaves a text beside the view
// reads one cache line of it.
struct Tfliestextdaten {
    double x = 0, y = 0;
    std::uint8_t anzahl = 0;
    float breite = 0;
    std::uint8_t ausrichtung = 0;  // 0 left, 1 centred, 2 right
    float groesse = 0;
    float vorzeichenbreite = 0;
    float winkel = 0;
    std::int32_t farbe1 = 0, farbe2 = 0;
    std::uint8_t stil1 = 0, stil2 = 0, stil3 = 0;
    std::uint8_t zeilenabstand = 0;  // percent, 0 reads as 100
    std::uint8_t folie = 0, planteil = 0;
    QString fontname;
    Fliestextspalte zeilen;   // 1..anzahl
    Fliestextspalte formate;  // as long as their line
};

struct TBitmapdaten {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    std::int32_t wert = 0;
    QByteArray bild;        // PNG
    QImage bildcache;       // decoded 24-bit copy, valid while cachegueltig is 1
    std::uint8_t cachegueltig = 0;
    QByteArray maske;       // BMP
    std::uint8_t hatmaske = 0;
    std::uint8_t folie = 0, planteil = 0;
    std::uint8_t transparent = 0;
};

struct TMetafiledaten {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    std::int32_t wert = 0;
    QByteArray metafile;
    std::uint8_t folie = 0, planteil = 0;
};
