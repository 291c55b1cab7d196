// MBA records handed from the converter to the MBA reader without a text
// between them: each line is a tag and its payload, numbers are binary
// values. The reader sees the lines the text would hold (roh() gives the
// text the writer would have written), so one grammar reads both and the
// drawing read is the same. Owns nothing program-wide.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/textzeilen.h"

class Mbastrom {
public:
    void reservieren(std::size_t n) {
        if (n > kapazitaet_) wachsen(n);
    }
    // Text lines in Windows-1252, cut at LF as a reader of the text would.
    void text(std::string_view t);
    // A number line whose text is the shortest decimal of v: a value of at
    // most 15 digits below 1e11 in magnitude (see the converter).
    void zahl(double v) { binaer('N', v); }
    void ganz(std::int64_t v) { binaer('I', v); }
    const char* daten() const { return d_.get(); }
    std::size_t groesse() const { return groesse_; }
    void leeren() {
        d_.reset();
        groesse_ = kapazitaet_ = 0;
    }

private:
    template <class T>
    void binaer(char tag, T v) {
        char* p = platz(1 + sizeof v);
        *p = tag;
        std::memcpy(p + 1, &v, sizeof v);
    }
    char* platz(std::size_t n) {
        if (kapazitaet_ - groesse_ < n) wachsen(std::max(2 * kapazitaet_, groesse_ + n + 4096));
        char* p = d_.get() + groesse_;
        groesse_ += n;
        return p;
    }
    void wachsen(std::size_t n);
    void zeile(std::string_view t);
    std::unique_ptr<char[]> d_;
    std::size_t groesse_ = 0, kapazitaet_ = 0;
};

// The cursor of Textzeilen (textzeilen.h) over a stream: the same reads, the
// same errors. Positions count stream bytes.
class Mbastromleser {
public:
    explicit Mbastromleser(const Mbastrom& s)
        : anfang_(s.daten()), p_(anfang_), ende_(anfang_ + s.groesse()) {}

    bool amende() const { return p_ >= ende_; }
    std::int64_t position() const { return p_ - anfang_; }
    std::int64_t groesse() const { return ende_ - anfang_; }
    std::int64_t restbytes() const { return ende_ - p_; }
    std::int64_t zeilennummer() const { return zeilen_; }

    std::string_view roh();
    QString zeile();
    void ueberspringen(std::int64_t n);
    std::int64_t ganzzahl();
    std::int64_t zahlscan();
    double reell();
    bool boolean() { return ganzzahl() != 0; }

private:
    // The tag of the next line and its binary payload, if it has one.
    char naechstertag();
    template <class T>
    T wert() {
        T v;
        if (ende_ - p_ < std::ptrdiff_t(sizeof v)) throw Textdateiende();
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        ++zeilen_;
        return v;
    }
    const char* anfang_;
    const char* p_;
    const char* ende_;
    std::int64_t zeilen_ = 0;
    char puffer_[48];
};
