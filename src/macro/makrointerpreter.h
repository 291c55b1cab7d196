// The macro machine: the operand stack of texts, the variable table with its
// system variables, the main loop over the token list, the dispatch of one
// token, the command executor frame with its command table, the end of a run
// and the error messages.
//
// Owns Stack, Variablen, the loop, call and label tables, the run flags and
// the macro folders. Reads the drawing unit, scales and sheet for the system
// variables; restores aktflaechenfarbe after every run segment.
#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "macro/makrochecker.h"
#include "model/global.h"

// ---- Containers ----------------------------------------------------------------

inline constexpr int maxstapel = 65535;
inline constexpr int maxvariablen = 65535;
inline constexpr int maxtabelle = 1000;             // loops, calls, labels, call names
inline constexpr int maxtextlaenge = 1 << 24;       // characters of one value
inline constexpr qsizetype maxtextsumme = 1 << 26;  // characters on the stack and in variables

// The operand stack; row 0 is the bottom, stackzeiger the number of values.
struct Makrostack {
    std::vector<QString> zeilen;
    std::uint16_t stackzeiger = 0;

    QString& oben(int k = 0) { return zeilen[stackzeiger - 1 - k]; }
    void leeren();
    // Removes the top n values (n <= stackzeiger).
    void entfernen(int n);
    // False when the stack is full.
    bool drauf(const QString& wert);
};

// Variables: names (lower case) and values, with a map from name to row.
struct Makrovariablen {
    std::vector<QString> namen;
    std::vector<QString> werte;
    QHash<QString, int> zeile;
    std::uint16_t variablenanzahl = 0;
    int zeilenanzahl = 50;  // rows of the debug grid, grows by 50

    void leeren();
    // Row of a lower-case name, -1 for none.
    int suchen(const QString& name) const;
    // Defines or changes a variable; false when the table is full.
    bool setzen(const QString& name, const QString& wert);
};

inline Makrostack Stack;
inline Makrovariablen Variablen;

// ---- Run state -----------------------------------------------------------------

struct Schleife {
    std::int32_t anfang = 0;
    std::int32_t durchlaeufe = 0;
    std::int32_t erledigt = 0;
};

inline std::int32_t programmzeiger = 0;
inline std::array<Schleife, maxtabelle + 1> schleifenstapel{};
inline std::uint16_t schleifentiefe = 0;
// Index of each open CALL and the loop depth at it (RETURN closes the loops
// opened since).
inline std::array<std::int32_t, maxtabelle + 1> ruecksprungstapel{};
inline std::array<std::uint16_t, maxtabelle + 1> ruecksprungschleifen{};
inline std::uint16_t aufruftiefe = 0;
inline std::array<QString, maxtabelle> aufrufnamen;
inline std::uint16_t aufrufnamenanzahl = 0;
// Entries of aufrufnamen from this one on are empty, so shifts stop there.
inline int aufrufnamenbelegt = 0;
inline std::array<QString, maxtabelle + 1> sprungmarken;
inline std::array<std::int32_t, maxtabelle + 1> sprungmarkenziele{};
inline std::uint16_t sprungmarkenanzahl = 0;
inline std::uint16_t ifzaehler = 0;
inline std::uint16_t ifmerker = 0;

inline std::uint8_t makroabbruch = 0;
inline std::uint8_t makrobeendet = 0;
inline std::uint8_t makrowartet = 0;
inline std::uint8_t makrowartetlinie = 0;
inline std::uint8_t makrowartetbogen = 0;
inline std::uint8_t makroinaktiv = 1;
inline std::int16_t makrowerkzeugalt = 0;
inline std::uint8_t makrodialogoffen = 0;
inline std::uint8_t makrogruppeoffen = 0;
inline std::uint8_t makrofehlergemeldet = 0;  // an error box ended this run

inline QString makrodatei;
inline QString makroordner;
inline QString makroordneralt;
inline double makromassstab = 1.0;

// Run settings of the drawing and text commands.
inline QString makroschrift = QStringLiteral("Arial");
inline double makroschriftgroesse = 3.5;
inline double makrotextwinkel = 0.0;
inline std::int32_t makrotextstil = 0;
inline std::int16_t makrolinientyp = 1;
inline QString makroschraffur;
inline std::int32_t makrorandfarbe = 0;
inline std::uint8_t makroundooffen = 0;
inline std::uint8_t stuecklisteerzeugt = 0;
inline std::int32_t makrostartflaechenfarbe = 0;

inline std::mt19937 makrozufall;

// ---- The machine -----------------------------------------------------------------

// The pick tool code: a macro waits for a click.
inline constexpr std::uint16_t makropickwerkzeug = 39;

// A command branch, given the command name in capitals.
using Makrobefehl = void (*)(const QString& befehl);

// Runs a macro: the source text from the editor, or, when makrodatei is set,
// that compiled file (the source is then not read). Resumes when a pick is
// pending.
void makrostarten(const QString& quelltext);

// Fresh start or resume, the main loop and the end of the run.
void interpreter();
// Carries out the token at index i.
void befehlinterpretieren(std::int32_t i);
// Carries out one command word.
void ausfuehren(const QString& wort);
// Reports an error (codes 1-31) and stops the run after the current token.
void kmfehler(std::uint8_t code, const QString& text);
// The message of an error code.
QString kmfehlertext(std::uint8_t code, const QString& text);

// The scale for user coordinates: the current layer's, else the drawing's.
double makromassstabholen();

// ---- Helpers of the command branches -------------------------------------------

// Error 1 unless n values are on the stack.
bool operanden(int n, const QString& befehl);
// Pushes; error 31 when the stack is full.
bool drauflegen(const QString& wert, const QString& befehl);

// A number text (either decimal separator, empty = 0); throws
// Konvertierungsfehler.
double makrozahl(const QString& text);
// A strict 32-bit integer text; throws Konvertierungsfehler.
std::int32_t makroganzzahl(const QString& text);
// The general number text; throws for a result that is no finite number.
QString makrozahltext(double wert);

// A name below makroordner: relative, "\" or "/" between folders, matched
// without regard to case, never leaving the folder. The full path, or empty
// when the name is refused; with mussexistieren the file must exist,
// otherwise only its folder.
QString makropfad(const QString& name, bool mussexistieren);

// The command table: one branch per keyword index, nullptr for none.
using Befehlstabelle = std::array<Makrobefehl, schluesselwortanzahl>;
void befehleintragen(Befehlstabelle& tabelle, const char* name, Makrobefehl befehl);
