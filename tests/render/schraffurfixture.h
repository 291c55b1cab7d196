// Hatch tests: a private folder tree as the program's writable folder, the
// hatch folders below it, a fixed installation number and a chosen locale.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "platform/folders.h"
#include "render/schraffurneu.h"

inline constexpr const char* testkennzahl = "12345678";

// Switches the default locale while it lives.
class Gebietsschema {
public:
    explicit Gebietsschema(QLocale::Language sprache) { QLocale::setDefault(QLocale(sprache)); }
    ~Gebietsschema() { QLocale::setDefault(alt_); }

private:
    QLocale alt_;
};

class Schraffurordner {
public:
    Schraffurordner() {
        platform::setWritableFolder(wurzel.path());
        schraffurordner_init();
        QDir().mkpath(schraffurordner);
        QDir().mkpath(zeichnungsschraffurordner);
        schraffurkennzahl = QString::fromLatin1(testkennzahl);
        schraffurneuladen = 0;
    }
    ~Schraffurordner() {
        platform::setWritableFolder(QString());
        schraffurordner.clear();
        zeichnungsschraffurordner.clear();
        schraffurkennzahl.clear();
    }

    QString pfad(const QString& relativ) const { return wurzel.filePath(relativ); }

    static void schreiben(const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
        f.write(inhalt);
    }
    static QByteArray lesen(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every file below the root, relative to it, sorted.
    QStringList alledateien() const {
        QStringList liste;
        listen(QDir(wurzel.path()), QString(), liste);
        liste.sort();
        return liste;
    }

    QTemporaryDir wurzel;

private:
    static void listen(const QDir& d, const QString& vor, QStringList& liste) {
        for (const QFileInfo& i :
             d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (i.isDir())
                listen(QDir(i.filePath()), vor + i.fileName() + "/", liste);
            else
                liste << vor + i.fileName();
        }
    }
};

// The file of a pattern with sub-line 1 of direction 1 drawn: angle, distance
// (German separator), scale flag.
inline QByteArray musterdatei(int winkel, const char* abstand, int massstab = 0) {
    QByteArray d = QByteArray::number(massstab) + "\r\n";
    d += QByteArray::number(winkel) + ";45;90;135;30;60;\r\n";
    for (int r = 1; r <= 6; ++r) {
        d += r == 1 ? "1;0;0;0;0;\r\n" : "0;0;0;0;0;\r\n";
        d += r == 1 ? QByteArray(abstand) + ";5,00;5,00;5,00;5,00;\r\n"
                    : QByteArray("5,00;5,00;5,00;5,00;5,00;\r\n");
        d += "0;0;0;0;0;\r\n";
        d += "0;0;0;0;0;\r\n";
    }
    return d;
}
