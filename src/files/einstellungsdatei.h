// The per-user settings file: one profile ("ini") file named after the
// program and the login name, read and written group by group. Every reader
// and writer opens the file, reads or writes its keys and lets it go, so a
// crash between two groups leaves every finished group intact.
//
// Value conventions: booleans are written "1"/"0" and any non-zero integer
// reads as true; integers in decimal ("0x" reads hexadecimal); reals in the
// locale's format and read with either separator; colours as decimal RGB
// values with red in the low byte; pen lengths in mm. A missing key gives
// its default. A value that does not convert keeps its default too, and the
// reader goes on with the next key.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/inifile.h"

// The program file (its full path) and the command line, argument 0 being
// the program; the start-up sets both.
inline QString programmdatei;
inline QStringList programmargumente;

// The folder given with "-i" (empty: the program's writable folder). Fixed
// by the first call of inidateinameholen in a run.
inline QString einstellungsordner;
inline int inidateinamezaehler = 0;

// The login name, empty when the system gives none.
QString benutzernameholen();

// The settings file: folder + program file name + "_" + login name +
// ".ini" (without the "_" part when there is no login name). Empty when the
// program file is not known.
QString inidateinameholen();

// Conversion failures met by the readers since the start (each kept its
// default).
inline int einstellungsfehler = 0;

class Einstellungsdatei {
public:
    // Reads the file; a missing file reads as empty.
    Einstellungsdatei();

    // False when there is no settings path: readers and writers then touch
    // nothing and report false.
    bool vorhanden() const { return !pfad_.isEmpty(); }
    const QString& pfad() const { return pfad_; }

    std::uint8_t lesebool(const QString& sektion, const QString& schluessel, bool standard) const;
    int leseint(const QString& sektion, const QString& schluessel, int standard) const;
    // The whole text must be a decimal integer; anything else is a failure.
    // fehlerhaft (when given) tells whether the value failed to convert.
    int lesestrikt(const QString& sektion, const QString& schluessel, int standard,
                   bool* fehlerhaft = nullptr) const;
    // Either separator; an empty value reads as 0.
    double lesereal(const QString& sektion, const QString& schluessel, double standard) const;
    QString lesetext(const QString& sektion, const QString& schluessel,
                     const QString& standard = {}) const;

    void schreibebool(const QString& sektion, const QString& schluessel, bool wert);
    void schreibeint(const QString& sektion, const QString& schluessel, long long wert);
    void schreibereal(const QString& sektion, const QString& schluessel, double wert);
    void schreibetext(const QString& sektion, const QString& schluessel, const QString& wert);

    // Writes the file back (in one step); false when that failed.
    bool speichern();

private:
    QString pfad_;
    platform::IniFile ini_;
};

// A real in the locale's format as the settings file holds it.
QString realtext(double wert);
