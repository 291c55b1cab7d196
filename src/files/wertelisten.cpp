#include "files/wertelisten.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/zahltexte.h"
#include "platform/inifile.h"

namespace {

// ---- Splitting ---------------------------------------------------------------

// Calls nimm(index, item) for the items of a list, at most anzahl of them.
// A single character left without ";" is no item; a longer unterminated tail
// is taken as the last item, so that the walk always ends.
template <class F>
void listedurchlaufen(const QString& text, std::size_t anzahl, F nimm) {
    qsizetype pos = 0;
    for (std::size_t i = 0; i < anzahl && text.size() - pos > 1; ++i) {
        const qsizetype semikolon = text.indexOf(u';', pos);
        const qsizetype ende = semikolon < 0 ? text.size() : semikolon;
        nimm(i, text.mid(pos, ende - pos));
        pos = semikolon < 0 ? text.size() : semikolon + 1;
    }
}

// ---- Formatting --------------------------------------------------------------

constexpr int stellen = 7;  // significant digits
constexpr int dezimalen = 2;

std::uint64_t zehnhoch(int n) {
    std::uint64_t z = 1;
    while (n-- > 0) z *= 10;
    return z;
}

// The value's 18 significant digits as an integer and the power of ten of
// its first digit: value = ziffern * 10^(exponent - 17).
void dezimalziffern(double wert, std::uint64_t& ziffern, int& exponent) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.17e", std::fabs(wert));
    std::uint64_t z = 0;
    const char* p = puffer;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') z = z * 10 + static_cast<std::uint64_t>(*p - '0');
    ziffern = z;
    exponent = std::atoi(p + 1);
}

// ziffern without its last weg digits, the dropped part rounded half away
// from zero on the decimal digits (the way the settings files were written).
std::uint64_t abschneiden(std::uint64_t ziffern, int weg) {
    if (weg <= 0) return ziffern;
    if (weg > 18) return 0;
    const std::uint64_t teiler = zehnhoch(weg);
    return ziffern / teiler + (ziffern % teiler >= teiler / 2 ? 1 : 0);
}

QString exponentform(bool negativ, std::uint64_t ziffern, int exponent) {
    std::uint64_t m = abschneiden(ziffern, 18 - stellen);
    if (m >= zehnhoch(stellen)) {
        m /= 10;
        ++exponent;
    }
    const QString z = QString::number(m);
    return QStringLiteral("%1%2%3%4E%5%6")
        .arg(negativ ? QStringLiteral("-") : QString(), z.left(1), dezimaltrenner(), z.mid(1),
             exponent < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
}

QString listenzahltext(double wert) {
    if (!std::isfinite(wert) || wert == 0.0) wert = 0.0;  // a list must stay readable
    std::uint64_t ziffern = 0;
    int exponent = 0;
    dezimalziffern(wert, ziffern, exponent);
    const bool negativ = wert < 0;
    if (wert != 0.0 && exponent + 1 > stellen) return exponentform(negativ, ziffern, exponent);
    // Decimals kept: two, or fewer where seven significant digits end earlier.
    const int behalten = std::min(dezimalen, stellen - (exponent + 1));
    const std::uint64_t gerundet = wert == 0.0 ? 0 : abschneiden(ziffern, 17 - exponent - behalten);
    const std::uint64_t hundertstel = gerundet * zehnhoch(dezimalen - behalten);
    if (hundertstel >= zehnhoch(stellen + dezimalen))  // rounded up to eight integer digits
        return exponentform(negativ, ziffern, exponent + 1);
    const QString ganz = QString::number(hundertstel / 100);
    const QString rest = QStringLiteral("%1").arg(hundertstel % 100, 2, 10, QLatin1Char('0'));
    const bool vorzeichen = negativ && hundertstel != 0;
    return (vorzeichen ? QStringLiteral("-") : QString()) + ganz + dezimaltrenner() + rest;
}

template <class T, class Text>
QString listeschreiben(std::span<const T> werte, Text zutext) {
    QString text;
    for (const T& w : werte) text += zutext(w) + u';';
    return text;
}

}  // namespace

// ---- Writers -----------------------------------------------------------------

bool zahlenlisteschreiben(QString& text, std::span<const double> werte) {
    text = listeschreiben(werte, listenzahltext);
    return true;
}

bool intlisteschreiben(QString& text, std::span<const std::int32_t> werte) {
    text = listeschreiben(werte, [](std::int32_t w) { return QString::number(w); });
    return true;
}

// ---- Readers -----------------------------------------------------------------

bool zahlenlistelesen(const QString& text, std::span<double> zellen) {
    listedurchlaufen(text, zellen.size(), [&](std::size_t i, const QString& teil) {
        zellen[i] = listenwertlesen(teil);
    });
    return true;
}

bool intlistelesen(const QString& text, std::span<std::int32_t> zellen) {
    for (auto& z : zellen) z = 0;
    listedurchlaufen(text, zellen.size(), [&](std::size_t i, const QString& teil) {
        try {
            zellen[i] = listenganzzahllesen(teil);
        } catch (const Konvertierungsfehler&) {
            // The cell stays 0; the next item still goes to the next cell.
        }
    });
    return true;
}

bool boollistelesen(const QString& text, std::span<std::uint8_t> zellen) {
    listedurchlaufen(text, zellen.size(), [&](std::size_t i, const QString& teil) {
        zellen[i] = listenganzzahllesen(teil) == 1 ? 1 : 0;
    });
    return true;
}

bool bytelistelesen(const QString& text, std::span<std::uint8_t> zellen) {
    listedurchlaufen(text, zellen.size(), [&](std::size_t i, const QString& teil) {
        zellen[i] = static_cast<std::uint8_t>(listenganzzahllesen(teil) & 0xFF);
    });
    return true;
}

bool intlistefuellen(const QString& text, std::span<std::int32_t> zellen) {
    listedurchlaufen(text, zellen.size(), [&](std::size_t i, const QString& teil) {
        zellen[i] = listenganzzahllesen(teil);
    });
    return true;
}

double listenwertlesen(const QString& text) {
    return textzuzahl(text);
}

std::int32_t listenganzzahllesen(const QString& text) {
    const qsizetype anfang = (text.startsWith(u'-') || text.startsWith(u'+')) ? 1 : 0;
    bool ok = anfang < text.size();
    for (qsizetype i = anfang; ok && i < text.size(); ++i) ok = text[i] >= u'0' && text[i] <= u'9';
    const int wert = ok ? text.toInt(&ok, 10) : 0;  // toInt fails beyond 32 bits
    if (!ok)
        throw Konvertierungsfehler(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return wert;
}

bool versionpruefen(const QString& dateiname, const QString& abschnitt, const QString& schluessel,
                    const QString& erwartet) {
    const platform::IniFile ini = platform::IniFile::load(dateiname);
    return ini.value(abschnitt, schluessel, QStringLiteral("keine Version")) == erwartet;
}
