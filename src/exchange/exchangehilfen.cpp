/*
 * Gives the exchange code a measured text width, the lookup of files named inside other files, and
 * a freshly centred sheet. The name functions build on each other: nebendateisuchen falls back on
 * schlichtername, which accepts only what istschlichtername allows. blattzentrieren writes the
 * global sheet, user origin and grid origin together.
 */
#include "exchange/exchangehilfen.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "files/zeichnungsformat.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/rounding.h"

double textgroessemessen(const QString& font, const QString& text, double hoehe) {
    // The negated comparison also catches a height that is not a number.
    if (text.isEmpty() || !(hoehe > 0) || !std::isfinite(hoehe)) return 0;
    // A height of 2.5 gives 345 pixels. The cap comes before the conversion to int, which a huge
    // height would overflow.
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
    // Without a separator both searches give -1, and mid(0) is the whole name.
    const qsizetype i = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\')));
    const QString n = pfad.mid(i + 1);
    return istschlichtername(n) ? n : QString();
}

QString nebendateisuchen(const QString& name, const QString& ordner) {
    if (name.isEmpty() || ordner.isEmpty()) return {};
    QString relativ = name;
    relativ.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An absolute name or one with a drive is no name below the folder.
    if (!relativ.startsWith(QLatin1Char('/')) && !relativ.contains(QLatin1Char(':'))) {
        const QString pfad = QDir(ordner).filePath(relativ);
        if (QFileInfo(pfad).isFile()) return pfad;
    }
    const QString schlicht = schlichtername(name);
    return schlicht.isEmpty() ? QString() : platform::findFileCaseInsensitive(ordner, schlicht);
}

QString dateiordner(const QString& dateiname) {
    if (dateiname.isEmpty()) return {};
    const QString ordner = platform::folderPart(dateiname);
    return ordner.isEmpty() ? QDir::currentPath() + QLatin1Char('/') : ordner;
}

void blattzentrieren(std::int32_t breite, std::int32_t hoehe) {
    blattbreite = breite;
    blatthoehe = hoehe;
    blattlinks = static_cast<std::int32_t>(platform::roundEven(weltbreite / 2.0 - breite / 2.0));
    blattoben = static_cast<std::int32_t>(platform::roundEven(welthoehe / 2.0 - hoehe / 2.0));
    // Stored y grows downwards, so the lower edge is blattoben + hoehe and 20 less lies inside the
    // sheet.
    benutzerursprungx = blattlinks + 20;
    benutzerursprungy = blattoben + hoehe - 20;
    rasterursprungx = benutzerursprungx;
    rasterursprungy = benutzerursprungy;
}
