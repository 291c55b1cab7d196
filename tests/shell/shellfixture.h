// A fresh run of the program for each test: its own settings folder, no
// command line, the model in its start state.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "files/einstellungsdatei.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/ui/dialoge.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"

// A filled rectangle (line type -1, green) given in pixels of the view, as
// one undo step; its slot.
inline std::int32_t gefuelltesrechteck(double x1, double y1, double x2, double y2) {
    undoschrittbeginnen();
    const double x[] = {x1, x2, x2, x1, x1}, y[] = {y1, y1, y2, y2, y1};
    for (int i = 0; i < 5; ++i) {
        punktex[i] = x[i] * zoomfaktor + ursprungx;
        punktey[i] = y[i] * zoomfaktor + ursprungy;
    }
    punktanzahl = 5;
    aktlinientyp = -1;
    polygonanfuegen(0x00FF00);
    aktlinientyp = 1;
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

class Programmlauf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        platform::setWritableFolder(ordner.path());
        programmdatei = ordner.path() + QStringLiteral("/quarnel");
        programmargumente = {programmdatei};
        einstellungsordner.clear();
        inidateinamezaehler = 0;
        aktivierungszaehler = 0;
        modell_init();
        platform::setRegistryValue(QStringLiteral("Quarnel"), QStringLiteral("Schraffur"),
                                   QStringLiteral("Kennzahl"), QStringLiteral("12345678"));
    }
    void TearDown() override {
        fenster.reset();
        platform::setWritableFolder({});
        EXPECT_EQ(boxen.pending(), 0u) << "answers left over";
    }

    // A line of the current undo step, as the line tool makes it.
    static void linie(double x1, double y1, double x2, double y2) {
        linieanfuegen(0, x1, y1, x2, y2);
        undoneuesobjekt(objektanzahl);
    }

    QString pfad(const QString& name) const { return ordner.path() + QLatin1Char('/') + name; }
    QString inidatei() { return inidateinameholen(); }
    void inischreiben(const QByteArray& text) {
        QFile f(inidatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray inilesen() {
        QFile f(inidatei());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Creates the main window and shows it, as the program's start does.
    TFenster& starten() {
        fenster = std::make_unique<TFenster>();
        fenster->resize(800, 600);
        if (!fenster->startabgebrochen()) fenster->show();
        return *fenster;
    }

    QTemporaryDir ordner;
    platform::MessageQueue boxen;
    platform::DialogQueue dialoge;
    std::unique_ptr<TFenster> fenster;
};
