/*
 * Finds the preview bitmap near the start of a drawing file by stepping over the magic field and a
 * pen table of variable length, and rewrites pipe-separated filter strings as Qt filter entries.
 * The picture is decoded into a local image and handed out at the very end, so an early return
 * leaves the caller's image alone. The two functions share no state.
 */
#include "files/oeffnenvorschau.h"

#include <QFile>
#include <QFileInfo>

#include "files/zeichnungsformat.h"
#include "platform/bytestream.h"

namespace {

bool vorschauendung(const QString& name) {
    const QString e = QFileInfo(name).suffix().toUpper();
    return e == QLatin1String("QNZ") || e == QLatin1String("PLA") || e == QLatin1String("ZEI") ||
           e == QLatin1String("BAK");
}

// Magic field, sub-version, layout byte, sheet width and height.
constexpr qint64 stiftanzahlposition = 16;
// A preview is a 168 x 168 picture; anything far beyond is no preview.
constexpr std::uint32_t groesstevorschau = 16u << 20;

}  // namespace

bool zeichnungsvorschaulesen(const QString& dateiname, QImage& bild) {
    if (!QFileInfo(dateiname).isFile() || !vorschauendung(dateiname)) return false;
    QFile f(dateiname);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray magiefeld = f.read(magiefeldlaenge);
    if (magiefeld.size() < magiefeldlaenge) return false;
    const int n = std::min<int>(static_cast<std::uint8_t>(magiefeld[0]), magiefeldlaenge - 1);
    const QByteArrayView magie(magiefeld.constData() + 1, n);
    if (magie != QByteArrayView("MK1.00") && magie != QByteArrayView("ZEI.01")) return false;
    if (!f.seek(stiftanzahlposition)) return false;
    const QByteArray anzahl = f.read(1);
    if (anzahl.size() != 1) return false;
    // Each pen takes 8 bytes after the count byte: with 10 pens the preview length starts at 16 +
    // 1 + 80 = 97.
    if (!f.seek(stiftanzahlposition + 1 + qint64(static_cast<std::uint8_t>(anzahl[0])) * 8))
        return false;
    // Three bytes are enough for the end mark test; the length needs the fourth, hence the second
    // size check.
    const QByteArray kopf = f.read(4);
    if (kopf.size() < 3) return false;
    if (endmarkebei(kopf, 0)) return false;
    if (kopf.size() < 4) return false;
    platform::ByteReader r(kopf);
    const std::uint32_t laenge = r.u32();
    if (laenge == 0 || laenge > groesstevorschau || laenge > f.size() - f.pos()) return false;
    const QByteArray daten = f.read(laenge);
    if (daten.size() != qsizetype(laenge)) return false;
    QImage neu;
    if (!neu.loadFromData(daten, "BMP")) return false;
    bild = neu;
    return true;
}

QStringList dateifilterumwandeln(const QString& filter) {
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList ergebnis;
    // Texts and patterns go in pairs, so a last text without patterns is dropped: "A|*.a|B" gives
    // one entry.
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QStringList muster = teile[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        ergebnis << teile[i] + QStringLiteral(" (") + muster.join(QLatin1Char(' ')) +
                        QLatin1Char(')');
    }
    return ergebnis;
}
