// Writes the shipped hatch library from its table:
//   gen_schraffuren TABLE FOLDER
// FOLDER receives one ".QSC" file per pattern; files of patterns the table
// no longer holds are removed.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "schraffurtabelle.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: gen_schraffuren TABELLE ORDNER\n");
        return 2;
    }
    QFile tabelle(QString::fromLocal8Bit(argv[1]));
    if (!tabelle.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Tabelle nicht lesbar: %s\n", argv[1]);
        return 1;
    }
    const QString ordner = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(ordner);
    QString fehler;
    const int anzahl =
        schraffurtabelle::schreiben(QString::fromUtf8(tabelle.readAll()), ordner, fehler);
    if (anzahl < 0) {
        std::fprintf(stderr, "%s\n", fehler.toUtf8().constData());
        return 1;
    }
    std::printf("%d Schraffuren in %s\n", anzahl, argv[2]);
    return 0;
}
