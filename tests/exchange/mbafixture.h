// Shared set-up of the exchange tests: a new drawing on a world of
// 4000 x 4000 units, and helpers that build MBA files line by line.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "exchange/mbaladen.h"
#include "exchange/mbaspeichern.h"
#include "files/zeichnungladen.h"
#include "model/anwaehlbar.h"
#include "model/auswahlbefehle.h"
#include "model/global.h"
#include "model/modellfixture.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/cp1252.h"
#include "platform/messagebox.h"

inline void austauschzuruecksetzen() {
    modellzuruecksetzen();
    alleanzeigeneinschalten();
    shellhooks = {};
    weltbreite = welthoehe = 4000;
    blattbreite = 420;
    blatthoehe = 297;
    blattlageberechnen();
    einheit = 1;
    einheitenname = QStringLiteral("mm");
    einheitenfaktor = 1;
    zeichnungsmassstab = 1;
    einfuegemodus = 0;
    dxfimport = wmfimport = 0;
    importdateiname.clear();
    planteilexport = folienexport = 0;
    exportmithilfslinien = exportmitschraffuren = exportmitausgeblendeten = 0;
    ladefehler = 0;
    folgendesverwerfen = allesverwerfen = 0;
    undoschrittbeginnen();
    stiftbreitenzeigen = 1;  // objects show their own colours
    alleebenensichtbar = 1;  // every layer and sublayer drawn
}

class Austausch : public ::testing::Test {
protected:
    void SetUp() override { austauschzuruecksetzen(); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// Objects added by the adders belong to the current undo step.
inline void allestempeln() {
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (undostufelesen(i) == 0) undostufesetzen(i, aktundostufe);
}

// The drawing written as MBA, every new object alive.
inline QByteArray mbaschreiben() {
    allestempeln();
    return mbaspeicherndaten();
}

// The header of an MBA file with the given layer block (lines after the
// display mode, up to and including the closing empty line).
inline QStringList mbakopf(int breite, int hoehe, const QStringList& planteile, int aktplanteil = 1,
                           int aktfolie = 1, const QString& massstab = QStringLiteral("1")) {
    QStringList z{QStringLiteral("MB"), QStringLiteral("V 2.00"), QStringLiteral("Blattformat"),
                  QString::number(breite), QString::number(hoehe), QStringLiteral("Stifte"),
                  QStringLiteral("2"), QStringLiteral("0,1"), QStringLiteral("0.2"),
                  QStringLiteral("Planteile"), QStringLiteral("1")};
    z += planteile;
    z += QStringList{QString::number(aktplanteil), QString::number(aktfolie),
                     QStringLiteral("Bemassung"), QStringLiteral("1"), QStringLiteral("1"),
                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), massstab};
    for (int i = 0; i < 6; ++i) z += QStringLiteral("0");
    z += QStringLiteral("***Daten***");
    return z;
}

// One layer with one visible sublayer.
inline QStringList mbaplanteil(const QString& name, const QString& folie = QStringLiteral("F1"),
                               const QString& massstab = QStringLiteral("0")) {
    return {name, QStringLiteral("-1"), massstab, QStringLiteral("0"), QStringLiteral("1"), folie,
            QStringLiteral("-1"), QString()};
}

inline QByteArray mbadatei(const QStringList& zeilen) {
    return platform::toCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The lines of a written file.
inline QStringList mbazeilen(const QByteArray& daten) {
    QStringList z = platform::fromCp1252(daten).split(QStringLiteral("\r\n"));
    if (!z.isEmpty() && z.back().isEmpty()) z.removeLast();
    return z;
}

// The record lines after "***Daten***".
inline QStringList mbasaetze(const QByteArray& daten) {
    QStringList z = mbazeilen(daten);
    const qsizetype i = z.indexOf(QStringLiteral("***Daten***"));
    return i < 0 ? QStringList() : z.mid(i + 1);
}
