/*
 * Packs a folder's files into one catalog and restores them from it, and lists the files that fit
 * a mask. Both directions hold the whole catalog in memory and delete their input only as the last
 * step, so a failure midway leaves that input in place. One helper gives the catalog's path, so
 * packing and unpacking agree on it.
 */
#include "exchange/symbolkonverter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "exchange/exchangehilfen.h"
#include "platform/bytestream.h"
#include "platform/cp1252.h"

namespace {

QString katalogpfad(bool texturen, const QString& ordner) {
    return QDir(ordner).filePath(texturen ? texturkatalog : symbolkatalog);
}

}  // namespace

bool einpacken(bool texturen, const QString& ordner, const QStringList& dateien) {
    platform::ByteWriter w;
    QStringList gepackt;
    for (const QString& name : dateien) {
        const QByteArray n = platform::toCp1252(name);
        // The size goes into a single byte, hence the limit of 255. A file skipped here is neither
        // packed nor deleted, since only the names in gepackt are removed below.
        if (n.size() > 255 || !istschlichtername(name)) continue;
        QFile f(QDir(ordner).filePath(name));
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray inhalt = f.readAll();
        if (f.error() != QFileDevice::NoError || inhalt.size() > 0xFFFFFFFFll) return false;
        w.u8(static_cast<std::uint8_t>(n.size()));
        w.bytes(n);
        w.u32(static_cast<std::uint32_t>(inhalt.size()));
        w.bytes(inhalt);
        gepackt += name;
    }
    QSaveFile k(katalogpfad(texturen, ordner));
    if (!k.open(QIODevice::WriteOnly) || k.write(w.data()) != w.size() || !k.commit()) return false;
    // The catalog holds them whole: only now the sources go.
    for (const QString& name : gepackt) QFile::remove(QDir(ordner).filePath(name));
    return true;
}

bool auspacken(bool texturen, const QString& ordner) {
    const QString pfad = katalogpfad(texturen, ordner);
    QFile k(pfad);
    if (!k.open(QIODevice::ReadOnly)) return false;
    const QByteArray daten = k.readAll();
    // Closed before the removal at the end, because Windows refuses to delete a file that is still
    // open.
    k.close();
    platform::ByteReader r(daten);
    bool ganz = true;
    while (r.ok() && r.remaining() > 0) {
        const QString name = r.shortString();
        const std::uint32_t groesse = r.u32();
        if (!r.canRead(groesse)) {
            ganz = false;  // a truncated entry: the catalog stays
            break;
        }
        const QByteArray inhalt = r.bytes(groesse);
        // The entry's bytes are already consumed, so skipping it leaves the reader at the next
        // entry's length byte.
        if (!istschlichtername(name)) {
            ganz = false;
            continue;
        }
        QSaveFile f(QDir(ordner).filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
            ganz = false;
    }
    if (!r.ok()) ganz = false;
    if (ganz) QFile::remove(pfad);
    return ganz;
}

QStringList konverterdateien(const QString& ordner, const QString& maske) {
    // QDir would take an empty path for the current directory.
    if (ordner.isEmpty()) return {};
    QDir d(ordner);
    QStringList l = d.entryList({maske}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return l;
}

bool konvertercheck(const QString& quelle, const QString& ziel, const QString& maske) {
    return !quelle.isEmpty() && !ziel.isEmpty() && !konverterdateien(quelle, maske).isEmpty();
}
