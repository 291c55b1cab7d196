// The macro checker: the keyword list, the tokeniser of one source line with
// the styles the editor colours it in, the compilation of a whole source into
// the token list Programm, and the compiled macro file (.MAK), which is that
// list saved as text.
//
// Owns the keyword list, befehlskette, puffer and the token list Programm
// with tokenanzahl.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// The 148 keywords in the order of the editor's command list (its position
// is the help context, 20000 + index).
inline constexpr int schluesselwortanzahl = 148;
extern const std::array<const char*, schluesselwortanzahl> schluesselwoerter;

// The prefix that marks a string literal in the token list ("§" is 0xA7 in
// the file).
inline const QString literalpraefix = QStringLiteral("$@§");

// Every keyword as "&$" + keyword + "$&".
inline QString befehlskette;
void befehlsketteaufbauen();

// Index of the keyword that a word is (case ignored), -1 for none.
int schluesselwortindex(const QString& wort);

// Longest token list (16-bit token indexes).
inline constexpr int maxtokens = 65535;

// One row of the token list with what dispatch needs of it, worked out once.
struct Token {
    QString text;
    QString klein;             // lower case, for the variable search
    std::int16_t befehl = -1;  // keyword index or -1
    bool endet = false;        // ends a program: its first "#" is its last character
};

// The token list. A row past the end reads as empty (and ends a program).
struct Tokenliste {
    std::vector<Token> zeilen;

    void leeren() { zeilen.clear(); }
    int anzahl() const { return static_cast<int>(zeilen.size()); }
    void anhaengen(const QString& text);
    const QString& text(int i) const;
    bool endet(int i) const { return i < 0 || i >= anzahl() || zeilen[i].endet; }
    QStringList texte() const;
};

inline Tokenliste Programm;
inline Tokenliste Programmbackup;  // the editor's list during an outside run
inline std::int32_t tokenanzahl = 0;

// Styles of the source colouring.
enum class Quelltextstil : std::uint8_t { fett, blau, grau };
struct Stilspanne {
    int anfang = 0;
    int laenge = 0;
    Quelltextstil stil = Quelltextstil::fett;
    bool operator==(const Stilspanne&) const = default;
};

// What one line gives: its tokens (literals with their prefix) and the spans
// that differ from regular black.
struct Zeilenergebnis {
    QStringList tokens;
    std::vector<Stilspanne> spannen;
};

// Tokenises one source line.
Zeilenergebnis checkzeile(const QString& zeile);

// The source as it was at the last check.
inline QStringList puffer;

// A coloured line of a colouring check.
struct Gefaerbtezeile {
    int zeile = 0;
    std::vector<Stilspanne> spannen;
};

// Checks the source text. Compiling without colouring fills Programm with
// the tokens and the two closing rows "#"; compiling with colouring colours
// every line and leaves Programm as only the two rows; colouring alone
// colours the lines that differ from puffer. Returns false (Programm then
// empty) when the token list would outgrow maxtokens.
bool checksource(const QString& quelltext, bool uebersetzen, bool faerben,
                 std::vector<Gefaerbtezeile>* gefaerbt = nullptr);

// The lines of a compiled macro file, read whole in Windows-1252 with CR LF
// or LF line ends. False when it cannot be read.
bool makrodateilesen(const QString& pfad, QStringList& zeilen);
// Writes the token list as a compiled macro file; false on failure.
bool makrodateischreiben(const QString& pfad, const Tokenliste& liste);
