#include "exchange/exchangehilfen.h"

#include <cmath>

#include "platform/fonts.h"
#include "platform/rounding.h"

double textgroessemessen(const QString& font, const QString& text, double hoehe) {
    if (text.isEmpty() || !(hoehe > 0) || !std::isfinite(hoehe)) return 0;
    const double px = std::min(platform::roundEven(hoehe * 1.38 * 100.0), 100000.0);
    const QFont f = platform::windowsFont(font, -static_cast<int>(std::max(px, 1.0)));
    return platform::roundEven(platform::roundEven(platform::textWidth(f, text)) / 100.0);
}

bool istschlichtername(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 32)
            return false;
    return true;
}

QString schlichtername(const QString& pfad) {
    const qsizetype i = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\')));
    const QString n = pfad.mid(i + 1);
    return istschlichtername(n) ? n : QString();
}
