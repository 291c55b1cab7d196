// Line-oriented text files of the exchange formats (MBA, DVG): a cursor over
// the bytes of a file read whole, cutting lines in place, and the number
// forms those files use. Every read is checked against the end of the data;
// a line or number that is not there throws Textdateifehler, which the
// readers turn into their German message.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string_view>

class Textdateifehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown when a read runs past the end of the data.
class Textdateiende : public Textdateifehler {
public:
    Textdateiende() : Textdateifehler("end of data") {}
};

class Textzeilen {
public:
    explicit Textzeilen(QByteArrayView daten)
        : anfang_(daten.data()), p_(daten.data()), ende_(daten.data() + daten.size()) {}

    bool amende() const { return p_ >= ende_; }
    std::int64_t position() const { return p_ - anfang_; }
    std::int64_t groesse() const { return ende_ - anfang_; }
    std::int64_t restbytes() const { return ende_ - p_; }
    // The lines read so far; the number of the last one read.
    std::int64_t zeilennummer() const { return zeilen_; }

    // The next line without its CR LF (or LF); throws at the end of the data.
    std::string_view roh();
    // The same as text (Windows-1252).
    QString zeile();
    // Skips n lines.
    void ueberspringen(std::int64_t n);

    // A line that is exactly an integer (optional sign).
    std::int64_t ganzzahl();
    // Blanks skipped, an integer taken from the start of the line, the rest
    // of the line ignored.
    std::int64_t zahlscan();
    // A real with "," or "." as decimal separator (one at most), an empty
    // line being 0.
    double reell();
    // An integer line read as a boolean: true unless 0.
    bool boolean();

private:
    const char* anfang_;
    const char* p_;
    const char* ende_;
    std::int64_t zeilen_ = 0;
};

// The number forms on their own (for other callers and tests).
bool ganzzahllesen(std::string_view text, std::int64_t& wert);
bool zahlscanlesen(std::string_view text, std::int64_t& wert);
bool reelllesen(std::string_view text, double& wert);
