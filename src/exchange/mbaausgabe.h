// The output of the MBA writer while it runs: the bytes of the file, and the
// line forms (CR LF, Windows-1252, reals in the locale's general form). The
// dimension writers use it too.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

struct Mbaausgabe {
    QByteArray daten;
    // The sheet's top-left corner: coordinates are written relative to it.
    double versatzx = 0, versatzy = 0;
    // The locale's decimal separator, taken once per write.
    char trenner = '.';

    void zeile(const QString& text);
    void zeile(const char* text);
    void ganz(std::int64_t wert);
    // Rounded to 4 decimals first.
    void zahl(double wert);
    // Unrounded.
    void rohzahl(double wert);
    void x(double wert) { zahl(wert - versatzx); }
    void y(double wert) { zahl(wert - versatzy); }
    void punkt(double px, double py) {
        x(px);
        y(py);
    }
};

// The output of the running write, nullptr when none runs.
inline Mbaausgabe* mbaausgabe = nullptr;

// The 4-decimal rounding of the writer.
double mbarunden(double wert);
