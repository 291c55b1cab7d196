/*
 * Turns values into texts and texts back into values, for booleans, whole numbers, decimals and
 * imperial lengths. textzubool and textzuzahl report a bad text through keinezahl, which throws,
 * while ganzzahllesen returns false. Imperial lengths are worked in integers of ten-thousandths:
 * zollbruchtext splits off the whole units, and bruch and fussundzoll turn the rest into a
 * fraction, carrying into the whole part when it rounds up.
 */
#include "model/zahltexte.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <limits>

#include "model/global.h"
#include "model/vermassung.h"

Konvertierungsfehler::Konvertierungsfehler(const QString& meldung)
    : std::runtime_error(meldung.toStdString()) {}

namespace {

[[noreturn]] void keinezahl(const QString& text, const char* art) {
    throw Konvertierungsfehler(
        QStringLiteral("'%1' ist kein gültiger %2").arg(text, QLatin1String(art)));
}

}  // namespace

// ---- Booleans ---------------------------------------------------------------

QString boolzutext(std::uint8_t wert) {
    return wert != 0 ? QStringLiteral("-1") : QStringLiteral("0");
}

bool textzubool(const QString& text) {
    // Strictly an optional sign and decimal digits: no blanks, no hex.
    int i = (text.startsWith(u'-') || text.startsWith(u'+')) ? 1 : 0;
    if (i >= text.size()) keinezahl(text, "Integerwert");
    for (int k = i; k < text.size(); ++k)
        if (text[k] < u'0' || text[k] > u'9') keinezahl(text, "Integerwert");
    bool ok = false;
    const int wert = text.toInt(&ok, 10);
    if (!ok) keinezahl(text, "Integerwert");  // beyond 32 bits
    return wert != 0;
}

// ---- Numbers ----------------------------------------------------------------

bool ganzzahllesen(const QString& text, int& wert) {
    const QString t = text.trimmed();
    const int anfang = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
    if (anfang >= t.size()) return false;
    for (int i = anfang; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9') return false;
    bool ok = false;
    // Parsed into w first, so that a number beyond 32 bits leaves wert untouched.
    const int w = t.toInt(&ok, 10);
    if (ok) wert = w;
    return ok;
}

QString dezimaltrenner() {
    // Asked for every measure number drawn: kept with the locale it is of.
    thread_local QLocale gemerkt;
    thread_local QString trenner = gemerkt.decimalPoint();
    // A default-constructed QLocale is the current default, so a change of it is noticed on the
    // next call.
    if (const QLocale jetzt; !(jetzt == gemerkt)) {
        gemerkt = jetzt;
        trenner = jetzt.decimalPoint();
    }
    return trenner;
}

double textzuzahl(const QString& text) {
    const QString trenner = dezimaltrenner();
    QString t = text;
    // Only the first foreign separator is exchanged: with "." in force "1,5" reads as 1.5, but
    // "1.234,5" becomes "1.234.5" and is refused.
    if (trenner == u".") {
        const int k = t.indexOf(u',');
        if (k >= 0) t[k] = u'.';
    } else if (trenner == u",") {
        const int k = t.indexOf(u'.');
        if (k >= 0) t[k] = u',';
    }
    if (t.isEmpty()) return 0.0;
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double wert = locale.toDouble(t, &ok);
    if (!ok || !std::isfinite(wert)) keinezahl(text, "Gleitkommawert");
    return wert;
}

QString allgemeinerzahltext(double wert) {
    if (wert == 0.0) wert = 0.0;  // no "-0"
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.15g", wert);
    QString t = QString::fromLatin1(puffer);
    const int e = t.indexOf(u'e');
    // snprintf signs the exponent and pads it to two digits; going through an int makes "1e-05"
    // into "1E-5" and "1e+20" into "1E20".
    if (e >= 0) t = t.left(e) + u'E' + QString::number(t.mid(e + 1).toInt());
    t.replace(u'.', dezimaltrenner());
    return t;
}

// ---- Imperial fractions -----------------------------------------------------

namespace {

constexpr std::int64_t eins = 10000;  // fixed point: 4 decimals

int nenner(std::uint8_t nachkommastellen) {
    switch (nachkommastellen) {
        case 1:
            return 16;
        case 2:
            return 64;
        case 3:
            return 256;
        default:
            return 4;
    }
}

// The fraction " n/d" of a rest (0..9999 ten-thousandths), reduced; empty
// when it rounds to nothing. A fraction that rounds to a whole unit adds one
// to ganz instead.
QString bruch(std::int64_t rest, int d, std::int64_t& ganz) {
    auto n = static_cast<std::int64_t>(std::nearbyint(double(d) * double(rest) / double(eins)));
    if (n <= 0) return {};
    // d is a power of two and halves along with n: 7500 at d = 16 gives 12/16, then 6/8, then 3/4.
    // A rest that rounds to d/d ends at 1/1 and is carried below.
    while (n % 2 == 0) {
        n /= 2;
        d /= 2;
    }
    if (n == 1 && d == 1) {
        ++ganz;
        return {};
    }
    return QStringLiteral(" %1/%2").arg(n).arg(d);
}

QString ganzzahl(std::int64_t ganz) {
    return ganz >= 1 ? QString::number(ganz) : QString();
}

QString fussundzoll(std::int64_t fuss, std::int64_t rest, int d) {
    QString zoll;
    if (rest > 0) {
        // The rest is a part of a foot; times 12 it is inches in the same fixed point: 5000
        // becomes 60000, so 6 whole inches and no fraction.
        const std::int64_t zollwert = rest * 12;
        std::int64_t zollganz = zollwert / eins;
        const QString b = bruch(zollwert % eins, d, zollganz);
        if (zollganz == 12) {
            ++fuss;  // 11 15/16" rounded up is the next foot at 0", not 12"
            zoll = QStringLiteral("0\"");
        } else {
            const QString g = ganzzahl(zollganz);
            // A rest too small for the denominator still shows an inch figure: 100 is 0.12 inch,
            // which rounds to no quarter and gives 0".
            zoll = (g.isEmpty() && b.isEmpty() ? QStringLiteral("0") : g) + b + u'"';
        }
    }
    return (fuss >= 1 ? QString::number(fuss) + QStringLiteral("'-") : QString()) + zoll;
}

}  // namespace

QString zollbruchtext(std::int64_t wert, std::uint8_t nachkommastellen, std::uint8_t einheitcode) {
    // Lengths are never negative; callers that show a sign put it in front.
    if (wert <= 0) return QStringLiteral("0");
    std::int64_t ganz = wert / eins;
    std::int64_t rest = wert % eins;
    if (eins - rest < 10) {  // within a thousandth of the next unit
        rest = 0;
        ++ganz;
    }
    // Small leftovers must go before the feet path multiplies them: 9 would become 108
    // ten-thousandths of an inch and print as 3/256 at the finest denominator.
    if (rest < 10) rest = 0;
    const int d = nenner(nachkommastellen);
    QString text;
    if (einheitcode == 6) {
        text = fussundzoll(ganz, rest, d);
    } else {
        // bruch comes before ganzzahl because it may raise ganz: 29900 in quarters rounds to 4/4
        // and gives "3".
        const QString b = bruch(rest, d, ganz);
        text = ganzzahl(ganz) + b;
    }
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString zollbruchtext(std::int64_t wert) {
    return zollbruchtext(wert, vermassungsobjektwerte.nachkommastellen, einheit);
}
