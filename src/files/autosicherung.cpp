/*
 * Derives the names of autosave and backup copies from a drawing's path, and keeps the list of
 * recent files. The name functions work on the text alone and build on one shared rule for cutting
 * off an extension. The disk is touched just where a backup is copied or files are deleted. A
 * caller makes the backup before it overwrites the target, since the copy is taken from the file
 * still there.
 */
#include "files/autosicherung.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString qnz = QStringLiteral(".QNZ");

// The name without its extension; a dot inside a folder name is no
// extension.
QString ohneendung(const QString& name) {
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype trenner = name.lastIndexOf(QLatin1Char('/'));
    // The dot must follow at least one character of the file name: "a/.plan" keeps its whole name
    // (dot 2, slash 1), while "a/b.c" becomes "a/b". Without a slash trenner is -1, so the rule
    // still holds.
    return punkt > trenner + 1 ? name.left(punkt) : name;
}

QString dateiteil(const QString& name) {
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

QString zeichnungsendungerzwingen(const QString& name) {
    if (name.endsWith(qnz, Qt::CaseInsensitive)) return name;
    return ohneendung(name) + qnz;
}

QString speichernunterVorschlag(const QString& name) {
    if (name.isEmpty()) return name;
    return ohneendung(name) + QStringLiteral(".qnz");
}

QString autosavename(const QString& zeichnung, bool eigenerordner, const QString& ordner) {
    const QString stamm = zeichnung.endsWith(qnz, Qt::CaseInsensitive)
                              ? zeichnung.left(zeichnung.size() - 4)
                              : ohneendung(zeichnung);
    if (!eigenerordner || ordner.isEmpty()) return stamm + QStringLiteral("_autosave") + qnz;
    // Eight hex digits of the drawing's absolute folder tell the copies of
    // equal names apart; the name stays short and readable.
    const QString herkunft = QFileInfo(zeichnung).absolutePath();
    // The folder is made absolute first, so a relative name and the full path of one drawing give
    // the same code.
    const QByteArray code =
        QCryptographicHash::hash(herkunft.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    QString ziel = ordner;
    if (!ziel.endsWith(QLatin1Char('/'))) ziel += QLatin1Char('/');
    return ziel + dateiteil(stamm) + QStringLiteral("_autosave_") + QString::fromLatin1(code) + qnz;
}

QString sicherungsname(const QString& ziel) {
    const QString stamm =
        ziel.endsWith(qnz, Qt::CaseInsensitive) ? ziel.left(ziel.size() - 4) : ohneendung(ziel);
    return stamm + QStringLiteral(".BAK");
}

bool sicherungskopieanlegen(const QString& ziel, QString& backup) {
    backup = sicherungsname(ziel);
    // QFile::copy refuses to overwrite, so an older backup must be gone first.
    if (QFileInfo::exists(backup) && !QFile::remove(backup)) return false;
    return QFile::copy(ziel, backup);
}

void ringspeichereintragen(std::span<QString, 6> liste, const QString& name) {
    const QString klein = name.toLower();
    for (int k = 1; k < 6; ++k) {
        if (liste[k].toLower() != klein) continue;
        // Shifts from the hit downwards, so later entries stay put: A B C D E F with "c" becomes c
        // A B D E F, in the new spelling.
        for (int i = k; i > 0; --i) liste[i] = liste[i - 1];
        liste[0] = name;
        return;
    }
    if (liste[0].toLower() == klein) return;
    for (int i = 5; i > 0; --i) liste[i] = liste[i - 1];
    liste[0] = name;
}

void dateienloeschen(std::span<const QString> namen) {
    for (const QString& n : namen)
        if (!n.isEmpty() && QFileInfo::exists(n)) QFile::remove(n);
}

void programmresteloeschen(const QString& programmdatei) {
    const QString stamm = ohneendung(programmdatei);
    const QString namen[] = {stamm + QStringLiteral(".bkp"), stamm + QStringLiteral("_1.png")};
    dateienloeschen(namen);
}
