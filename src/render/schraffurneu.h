// Hatch patterns: TMBSchraffur holds one pattern (up to six directions of up
// to five parallel sub-lines each), reads and writes it as a ".QSC" file of
// its own, and reads the patterns of the old settings file "schraffur.ini"
// for their one-time conversion. Also the start-up work on the hatch folders.
//
// A pattern made on this installation is stored as name + "()" + the
// installation number, so that patterns arriving with drawings from other
// installations never overwrite the user's own. Names come from drawings of
// anyone: every file name is made through schraffurdateiname first.
//
// The patterns shipped with the program lie in the program folder's
// "Schraffuren/Standard/" under name + "()" + the library's number, which no
// installation draws, so the start-up renaming never touches them. At start
// each one the user's standard folder lacks is copied there under the
// installation's number; from then on it is the user's own, and an update of
// the program never overwrites it.
//
// Owns the hatch folders, the installation number and schraffurneuladen.
// Reads programFolder() and writableFolder() (platform), the registry value
// "Schraffur"/"Bibliothek" and the locale's decimal separator.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

// Own patterns ("Schraffuren/Standard/") and patterns that came with drawings
// of other installations ("Schraffuren/Zeichnung/"); both end in '/'.
inline QString schraffurordner;
inline QString zeichnungsschraffurordner;
// The installation number as text (eight decimal digits).
inline QString schraffurkennzahl;
// The number the shipped patterns carry in their file names.
inline const QString schraffurbibliothekskennzahl = QStringLiteral("00000000");
// Set when pattern files changed; the area filler reloads its cached pattern
// once and clears it.
inline std::uint8_t schraffurneuladen = 0;

// Sets both hatch folders below writableFolder().
void schraffurordner_init();

// The installation number to keep for the value read from the settings: a
// new random one (10,000,000 + 0..88,888,887) for "999999" (never set) and
// for a number above 99,999,999, else the value itself. Empty for a value
// that is not a number (start-up then fails with "Startfehler 3").
QString schraffurkennzahlpruefen(const QString& gelesen);

// A hatch name (or name + "()" + number) made a plain file name stem: the
// normalisation of clrschraffurbezeichnung, then every character that no
// file name may hold becomes "-"; so no folder parts, no "..", never empty
// ("_"), at most 200 bytes in UTF-8. The ".QSC" is not part of it.
QString schraffurdateiname(const QString& name);

struct Tschraffurlinie {
    std::uint8_t aktiv = 0;  // 1 drawn; any value above 0 counts towards the period
    double abstand = 5.0;    // to the previous sub-line, millimetres on the sheet
    std::uint8_t art = 0;    // drawn with line type art + 1
    std::uint8_t stift = 0;
};

struct Tschraffurrichtung {
    std::int32_t winkel = 0;                 // degrees, counter-clockwise
    std::array<Tschraffurlinie, 6> linie{};  // sub-lines 1..5; cell 0 unused
};

class TMBSchraffur {
public:
    QString bezeichnung;
    std::uint8_t massstab = 0;                     // 1: distances are divided by the layer scale
    std::array<Tschraffurrichtung, 7> richtung{};  // directions 1..6; cell 0 unused
    QString inipfad;

    // "<Keine Angaben>", scale flag 0, angles 0, 45, 90, 135, 30, 30, every
    // sub-line inactive with distance 5, type 0, pen 0.
    TMBSchraffur();

    // The name and the reset defaults: angles 0, 45, 90, 135, 30, 60 and the
    // pens 0, 1, 2, 3, 3, 3 of directions 1..6; inipfad stays.
    void zuruecksetzen(const QString& name);
    void namesetzen(const QString& name) { bezeichnung = name; }
    void inipfadsetzen(const QString& pfad) { inipfad = pfad; }

    // Writes the pattern file, replacing an old one only once the new one is
    // complete. A name without "()" is first normalised in place. False when
    // the file could not be written (the old one is kept).
    bool speichern();
    // Reads the pattern file of the name; false, with the pattern as it was,
    // when the file is missing, empty or damaged.
    bool laden(const QString& name);
    // Deletes the pattern file of the name when there is one.
    void loeschen(const QString& name);
    // Reads one pattern from the old settings file at inipfad ("Windows-
    // Standard 1" for a name the file does not list); false, with the
    // pattern as it was, when inipfad or name is empty or a value is damaged.
    bool iniladen(const QString& name);
};

// The file work of the hatch list's set-up: converts an old "schraffur.ini"
// in writableFolder() once when the user agrees (it becomes "schraffur.old"),
// normalises the file names in both hatch folders, gives the own patterns
// without installation number that number, and deletes own pattern files of
// fewer than 10 bytes. Then copies the shipped patterns the standard folder
// lacks into it under this installation's number, whenever the shipped set
// differs from the one copied last (so a pattern the user deleted stays
// deleted until an update brings a changed set); an existing file is never
// replaced.
void schraffurdateien_init();

// True for the file name of a shipped pattern (stem ends in "()" and the
// library's number) on an installation with another number: the hatch list
// shows the user's copy instead.
bool bibliotheksschraffur(const QString& dateiname);
