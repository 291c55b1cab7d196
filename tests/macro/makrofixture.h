// A macro run without the editor: hooks that record error boxes and status
// texts, a fixed seed and clock, an empty drawing, the folder of the macro a
// fresh temporary one.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "macro/makrohooks.h"
#include "macro/makrointerpreter.h"
#include "macro/makrotextdateien.h"
#include "model/global.h"
#include "model/modell.h"

// Sets Qt's default locale for as long as the object lives, so a test can check number formats
// under a given language.
class Gebietsschema {
public:
    explicit Gebietsschema(QLocale::Language sprache) { QLocale::setDefault(QLocale(sprache)); }
    ~Gebietsschema() { QLocale::setDefault(alt_); }
    Gebietsschema(const Gebietsschema&) = delete;
    Gebietsschema& operator=(const Gebietsschema&) = delete;

private:
    // A default-constructed QLocale is the current default, and members are initialised before the
    // constructor body runs: this holds the former locale, not the new one.
    QLocale alt_;
};

class Makro : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        // Emptied first, so that no hook of an earlier test survives among those set below.
        makrohooks = {};
        makrohooks.fehlermeldung = [this](const QString& m) { fehler << m; };
        makrohooks.statuszeilesetzen = [this](const QString& s) {
            // Progress texts start with a blank and are dropped, as are empty ones.
            if (!s.isEmpty() && !s.startsWith(u' ')) status << s;  // not the progress
        };
        makrohooks.zufallssaat = [] { return 4711u; };
        makrohooks.laufzeit = [this] { return uhr; };
        makrodatei.clear();
        makroordner = ordner.path() + u'/';
        makroordneralt.clear();
        aktwerkzeug = 0;
        zeichnungsmassstab = 1.0;
        einheitenfaktor = 1.0;
        einheit = 1;
        einheitenname = QStringLiteral("mm");
    }
    // Open macro files are closed while the hooks still exist; the hooks capture this and must not
    // outlive the fixture.
    void TearDown() override {
        makrodateienschliessen();
        makrohooks = {};
    }

    // Runs a source and returns the stack, bottom first.
    QStringList lauf(const QString& quelltext) {
        // Errors and status texts cover the last run only.
        fehler.clear();
        status.clear();
        makrostarten(quelltext);
        return stapel();
    }
    static QStringList stapel() {
        QStringList l;
        for (int i = 0; i < Stack.stackzeiger; ++i) l << Stack.zeilen[i];
        return l;
    }
    QString datei(const QString& name) const { return ordner.path() + u'/' + name; }
    void schreiben(const QString& name, const QByteArray& inhalt) const {
        QFile f(datei(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QByteArray lesen(const QString& name) const {
        QFile f(datei(name));
        // A missing file can thus be told from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

    QTemporaryDir ordner;
    QStringList fehler;
    QStringList status;
    std::int64_t uhr = 0;
};
