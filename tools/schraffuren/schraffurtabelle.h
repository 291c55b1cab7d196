// The shipped hatch library as a readable table: one pattern per line, its
// line families separated by ";", each family "angle spacing offset dash pen"
// (degrees; millimetres on the sheet; the dash a word for the line type).
// Families of one angle and one spacing become the sub-lines of one
// direction; every other family takes a direction of its own. The patterns
// are written through the hatch store's own writer, each under its name,
// "()" and the library's number, so the start-up renaming leaves them alone.
//
// Header only: the generator and the test that compares the committed files
// with a fresh generation share it. Sets schraffurordner and
// schraffurkennzahl while it writes and puts them back afterwards.
#pragma once

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/schraffurneu.h"

namespace schraffurtabelle {

struct Familie {
    int winkel = 0;
    double abstand = 0;  // period of the family
    double versatz = 0;  // 0 <= versatz < abstand
    int art = 0;         // the line drawn with type art + 1
    int stift = 0;
};

struct Muster {
    QString name;
    std::vector<Familie> familien;
};

// The dash words of the table and the sub-line's line type field.
inline int strichart(const QString& wort) {
    static const QStringList woerter = {QStringLiteral("voll"), QStringLiteral("strich"),
                                        QStringLiteral("kurz"), QStringLiteral("punkt"),
                                        QStringLiteral("lang"), QStringLiteral("strichpunkt")};
    return static_cast<int>(woerter.indexOf(wort));
}

// The table's patterns; false with the line and its fault in fehler.
inline bool lesen(const QString& text, std::vector<Muster>& muster, QString& fehler) {
    const QStringList zeilen = text.split(u'\n');
    for (int z = 0; z < zeilen.size(); ++z) {
        const QString zeile = zeilen[z].trimmed();
        if (zeile.isEmpty() || zeile.startsWith(u'#')) continue;
        const auto fehlerhaft = [&](const QString& was) {
            fehler = QStringLiteral("Zeile %1: %2").arg(z + 1).arg(was);
            return false;
        };
        const int strich = static_cast<int>(zeile.indexOf(u'|'));
        if (strich <= 0) return fehlerhaft(QStringLiteral("kein Name vor \"|\""));
        Muster m;
        m.name = zeile.left(strich).trimmed();
        for (const QString& teil : zeile.mid(strich + 1).split(u';', Qt::SkipEmptyParts)) {
            const QStringList w = teil.simplified().split(u' ');
            if (w.size() != 5) return fehlerhaft(QStringLiteral("eine Familie braucht 5 Werte"));
            Familie f;
            bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
            f.winkel = w[0].toInt(&ok1);
            f.abstand = w[1].toDouble(&ok2);
            f.versatz = w[2].toDouble(&ok3);
            f.art = strichart(w[3]);
            f.stift = w[4].toInt(&ok4);
            if (!ok1 || !ok2 || !ok3 || !ok4 || f.art < 0 || f.stift < 0 || f.stift > 24 ||
                !(f.abstand > 0) || f.versatz < 0 || f.versatz >= f.abstand)
                return fehlerhaft(QStringLiteral("Familie \"%1\" ungültig").arg(teil.trimmed()));
            m.familien.push_back(f);
        }
        if (m.familien.empty()) return fehlerhaft(QStringLiteral("keine Familie"));
        muster.push_back(std::move(m));
    }
    return true;
}

// The pattern of the store for one table row. A drawn sub-line's offset is
// the sum of the drawn distances up to it and the period the sum of all, so
// the families of a direction go in by offset (0 counts as a full period),
// and a spacer (active 2: counted, not drawn) fills the period up.
inline bool umsetzen(const Muster& tabelle, TMBSchraffur& m, QString& fehler) {
    m.zuruecksetzen(tabelle.name);
    for (int d = 1; d <= 6; ++d)
        for (int k = 1; k <= 5; ++k) m.richtung[d].linie[k] = {0, 5.0, 0, 0};
    std::vector<std::vector<Familie>> richtungen;
    for (const Familie& f : tabelle.familien) {
        auto r = std::find_if(richtungen.begin(), richtungen.end(), [&](const auto& r) {
            return r.front().winkel == f.winkel && r.front().abstand == f.abstand;
        });
        if (r == richtungen.end())
            richtungen.push_back({f});
        else
            r->push_back(f);
    }
    if (richtungen.size() > 6) {
        fehler = tabelle.name + QStringLiteral(": mehr als sechs Richtungen");
        return false;
    }
    for (std::size_t d = 0; d < richtungen.size(); ++d) {
        auto familien = richtungen[d];
        const double periode = familien.front().abstand;
        const auto lage = [&](const Familie& f) { return f.versatz == 0 ? periode : f.versatz; };
        std::sort(familien.begin(), familien.end(),
                  [&](const Familie& a, const Familie& b) { return lage(a) < lage(b); });
        const bool luecke = periode - lage(familien.back()) > 1e-9;
        if (familien.size() + (luecke ? 1 : 0) > 5) {
            fehler = tabelle.name + QStringLiteral(": mehr als fünf Linien in einer Richtung");
            return false;
        }
        Tschraffurrichtung& r = m.richtung[d + 1];
        r.winkel = familien.front().winkel;
        double bisher = 0;
        int k = 1;
        for (const Familie& f : familien) {
            r.linie[k++] = {1, lage(f) - bisher, static_cast<std::uint8_t>(f.art),
                            static_cast<std::uint8_t>(f.stift)};
            bisher = lage(f);
        }
        if (luecke) r.linie[k] = {2, periode - bisher, 0, 0};
    }
    return true;
}

// No installation draws this number (theirs lie between 10000000 and
// 98888887).
inline const QString& bibliothekskennzahl = schraffurbibliothekskennzahl;

// Writes every pattern of the table into ordner (German decimal commas) and
// removes the pattern files there that the table no longer holds. The
// number of patterns written, -1 with the fault in fehler.
inline int schreiben(const QString& tabellentext, const QString& ordner, QString& fehler) {
    std::vector<Muster> muster;
    if (!lesen(tabellentext, muster, fehler)) return -1;
    const QString altordner = schraffurordner, altkennzahl = schraffurkennzahl;
    const QLocale altgebiet;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    schraffurordner = QDir(ordner).absolutePath() + u'/';
    schraffurkennzahl = bibliothekskennzahl;
    // Every row is checked before the first file is written.
    std::vector<TMBSchraffur> fertig;
    QStringList geschrieben;
    for (const Muster& t : muster) {
        TMBSchraffur m;
        if (!umsetzen(t, m, fehler)) break;
        m.namesetzen(t.name + QStringLiteral("()") + bibliothekskennzahl);
        const QString datei = schraffurdateiname(m.bezeichnung) + QStringLiteral(".QSC");
        if (geschrieben.contains(datei, Qt::CaseInsensitive)) {
            fehler = t.name + QStringLiteral(": doppelt");
            break;
        }
        geschrieben << datei;
        fertig.push_back(m);
    }
    int anzahl = 0;
    for (TMBSchraffur& m : fertig) {
        if (!fehler.isEmpty()) break;
        if (!m.speichern()) fehler = m.bezeichnung + QStringLiteral(": nicht geschrieben");
        ++anzahl;
    }
    if (fehler.isEmpty())
        for (const QString& alt : QDir(ordner).entryList({QStringLiteral("*.QSC")}, QDir::Files))
            if (!geschrieben.contains(alt)) QFile::remove(QDir(ordner).filePath(alt));
    schraffurordner = altordner;
    schraffurkennzahl = altkennzahl;
    QLocale::setDefault(altgebiet);
    return fehler.isEmpty() ? anzahl : -1;
}

}  // namespace schraffurtabelle
