/*
 * Turns the table's lines into INI text in one pass: a pattern line is checked in full before its
 * name and lengths are stored, and the first bad line discards the whole result.
 */
#include "linienmuster.h"

#include <array>

#include "files/wertelisten.h"
#include "platform/inifile.h"

namespace {

// The reader takes at most twenty patterns of six lengths each.
constexpr int groesstezahl = 20;

}  // namespace

QByteArray linieninierzeugen(const QStringList& tabelle, QString& fehler) {
    fehler.clear();
    platform::IniFile ini;
    ini.setValue(QStringLiteral("Linien"), QStringLiteral("Version"), QStringLiteral("1.03"));
    int anzahl = 0;
    for (const QString& roh : tabelle) {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(u'#')) continue;
        const QStringList f = zeile.split(u'\t', Qt::SkipEmptyParts);
        const QString name = f.value(0).trimmed();
        const QStringList teile = f.value(1).split(u';', Qt::SkipEmptyParts);
        std::array<double, 6> laengen{};
        // The name becomes a key and a section title below, so the characters that delimit those
        // are refused. The size test also guards the indexing of teile in the loop.
        bool gut = f.size() == 2 && teile.size() == 6 && !name.contains(u'=') &&
                   !name.contains(u'[') && !name.contains(u']');
        for (int i = 0; gut && i < 6; ++i) {
            laengen[i] = teile[i].trimmed().toDouble(&gut);
            // The comparison is false for a NaN too, so that is refused like a negative length.
            gut = gut && laengen[i] >= 0;
        }
        if (!gut) {
            fehler = QStringLiteral("Zeile \"%1\": Name und sechs Längen erwartet").arg(zeile);
            return {};
        }
        // Numbers run from 1: the twentieth pattern passes, the twenty-first ends the run.
        if (++anzahl > groesstezahl) {
            fehler = QStringLiteral("mehr als %1 Linienmuster").arg(groesstezahl);
            return {};
        }
        QString liste;
        zahlenlisteschreiben(liste, laengen);
        ini.setValue(QStringLiteral("Namen"), name, QString::number(anzahl));
        ini.setValue(name, QStringLiteral("Abstand"), liste);
    }
    return ini.bytes();
}
