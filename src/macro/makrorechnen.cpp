/*
 * Carries out the arithmetic, trigonometric, comparison, bit and text commands of the macro
 * language on the shared operand stack. A handler first checks its operand count with operanden,
 * then turns the texts into numbers, computes, and leaves one text in place of the operands.
 * Handlers of the same shape share templates that take the calculation as a lambda. Failures take
 * two routes: kmfehler reports a numbered error, while unreadable numbers and values outside a
 * function's domain throw. rechenbefehleeintragen puts the handlers into the command table,
 * through which they are reached.
 */
#include "macro/makrorechnen.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "model/berechnungen.h"
#include "model/zahltexte.h"

namespace {

[[noreturn]] void ungueltig() {
    // Same exception type as makrozahl throws, so a value outside the domain and an unreadable
    // text leave a handler by the same route.
    throw Konvertierungsfehler(QStringLiteral("Ungültige Gleitkommaoperation"));
}

// Multiplying by this turns degrees into radians, dividing turns radians into degrees; angles on
// the stack are in degrees.
constexpr double grad = std::numbers::pi / 180.0;

// The result replaces the n operands.
void ergebnis(int n, const QString& wert) {
    // The deepest operand is overwritten and the n - 1 above it are dropped, so n = 1 removes
    // nothing. Callers finish computing and formatting before this call, so an exception there
    // leaves the operands as they were.
    Stack.oben(n - 1) = wert;
    Stack.entfernen(n - 1);
}

template <class F>
void einezahl(const QString& befehl, F f) {
    if (!operanden(1, befehl)) return;
    const double a = makrozahl(Stack.oben());
    ergebnis(1, makrozahltext(f(a)));
}

template <class F>
void zweizahlen(const QString& befehl, F f) {
    if (!operanden(2, befehl)) return;
    // The left operand was pushed first and lies one below the top: 7, then 2, then SUB gives 5.
    const double a = makrozahl(Stack.oben(1));
    const double b = makrozahl(Stack.oben(0));
    ergebnis(2, makrozahltext(f(a, b)));
}

// DIV, IDIV, MOD: only the divisor text "0" is error 9; another zero fails.
template <class F>
void teilen(const QString& befehl, F f) {
    if (!operanden(2, befehl)) return;
    if (Stack.oben() == QStringLiteral("0")) {
        kmfehler(9, befehl);
        return;
    }
    // Texts such as "0.0" or the empty text also read as zero but pass the text test above, so the
    // number itself is tested before f divides.
    zweizahlen(befehl, [&](double a, double b) {
        if (b == 0.0) ungueltig();
        return f(a, b);
    });
}

// Compares by value, so 2.0 GE 2 holds although EQ, which compares texts, tells the two apart.
template <class F>
void vergleich(const QString& befehl, F f) {
    if (!operanden(2, befehl)) return;
    const double a = makrozahl(Stack.oben(1));
    const double b = makrozahl(Stack.oben(0));
    ergebnis(2, boolzutext(f(a, b) ? 1 : 0));
}

double gerundet(double v) {
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    return std::nearbyint(v);
}

void b_add(const QString& b) {
    zweizahlen(b, [](double x, double y) { return x + y; });
}
void b_sub(const QString& b) {
    zweizahlen(b, [](double x, double y) { return x - y; });
}
void b_mul(const QString& b) {
    zweizahlen(b, [](double x, double y) { return x * y; });
}
void b_div(const QString& b) {
    teilen(b, [](double x, double y) { return x / y; });
}
void b_idiv(const QString& b) {
    // Cuts towards zero: -7 IDIV 2 gives -3, not -4.
    teilen(b, [](double x, double y) { return std::trunc(x / y); });
}
void b_mod(const QString& b) {
    // The remainder takes the sign of the dividend and loses its fraction: -7 MOD 3 gives -1, and
    // 7.5 MOD 2 leaves 1.5, which becomes 1.
    teilen(b, [](double x, double y) { return std::trunc(x - std::trunc(x / y) * y); });
}
void b_max(const QString& b) {
    zweizahlen(b, [](double x, double y) { return x > y ? x : y; });
}
void b_min(const QString& b) {
    zweizahlen(b, [](double x, double y) { return x >= y ? y : x; });
}
void b_round(const QString& b) {
    zweizahlen(b, [](double x, double y) {
        const double p = std::pow(10.0, y);
        // The second operand is the number of decimals; a very large one makes p infinite, a very
        // negative one makes it 0, and the division below would fail. Example: 2.125 with 2 gives
        // 212.5, rounded to 212, so 2.12.
        if (!std::isfinite(p) || p == 0.0) ungueltig();
        return gerundet(x * p) / p;
    });
}
void b_stradd(const QString& b) {
    if (!operanden(2, b)) return;
    // A text doubled in a loop would take all memory within a few dozen
    // passes.
    if (Stack.oben(1).size() + Stack.oben(0).size() > maxtextlaenge) {
        kmfehler(31, b);
        return;
    }
    // In place, so that a text built up in a loop is not copied at every
    // pass.
    Stack.oben(1).append(Stack.oben(0));
    Stack.entfernen(1);
}

void b_abs(const QString& b) {
    einezahl(b, [](double a) { return std::fabs(a); });
}
void b_dec(const QString& b) {
    einezahl(b, [](double a) { return a - 1.0; });
}
void b_inc(const QString& b) {
    einezahl(b, [](double a) { return a + 1.0; });
}
void b_neg(const QString& b) {
    einezahl(b, [](double a) { return a * -1.0; });
}
void b_sin(const QString& b) {
    einezahl(b, [](double a) { return std::sin(a * grad); });
}
void b_cos(const QString& b) {
    if (!operanden(1, b)) return;
    // In doubles the cosine of 90 degrees comes out near 6e-17 instead of 0. Only these exact
    // texts take the shortcut; 90.0 or 450 is calculated.
    if (Stack.oben() == QStringLiteral("90") || Stack.oben() == QStringLiteral("270")) {
        Stack.oben() = QStringLiteral("0");
        return;
    }
    einezahl(b, [](double a) { return std::cos(a * grad); });
}
void b_tan(const QString& b) {
    einezahl(b, [](double a) {
        const double c = std::cos(a * grad);
        if (c == 0.0) ungueltig();
        return std::sin(a * grad) / c;
    });
}
void b_asin(const QString& b) {
    einezahl(b, [](double a) {
        if (a < -1.0 || a > 1.0) ungueltig();
        return std::asin(a) / grad;
    });
}
void b_acos(const QString& b) {
    einezahl(b, [](double a) {
        if (a < -1.0 || a > 1.0) ungueltig();
        return std::acos(a) / grad;
    });
}
void b_atn(const QString& b) {
    einezahl(b, [](double a) { return std::atan(a) / grad; });
}
void b_sqr(const QString& b) {
    einezahl(b, [](double a) {
        if (a < 0.0) ungueltig();
        return std::sqrt(a);
    });
}
// L is a template argument, so the lambda needs no capture and each instance is a plain function
// that fits Makrobefehl. The wrappers below give the overloaded library logarithms one double
// signature.
template <double (*L)(double)>
void logarithmus(const QString& b) {
    einezahl(b, [](double a) {
        if (a <= 0.0) ungueltig();
        return L(a);
    });
}
double ln(double a) {
    return std::log(a);
}
double lg(double a) {
    return std::log10(a);
}
double ld(double a) {
    return std::log2(a);
}
void b_int(const QString& b) {
    einezahl(b, [](double a) { return std::trunc(a); });
}
void b_rnd(const QString& b) {
    einezahl(b, [](double a) {
        // Up to this cap, 2 to the power 53, a double holds every whole number exactly, and the
        // cast to 64 bits stays in range.
        const double n = std::min(gerundet(a), 9007199254740992.0);
        // The distribution needs an upper bound of at least 0, so counts below 1 give 0. RND of 6
        // draws from 0 to 5.
        if (n < 1.0) return 0.0;
        std::uniform_int_distribution<std::int64_t> verteilung(0, static_cast<std::int64_t>(n) - 1);
        return static_cast<double>(verteilung(makrozufall));
    });
}
void paritaet(const QString& b, bool ungerade) {
    if (!operanden(1, b)) return;
    try {
        const double n = gerundet(makrozahl(Stack.oben()));
        // fmod keeps the sign, so -3 gives -1; fabs lets negative odd numbers count as odd.
        const bool istungerade = std::fabs(std::fmod(n, 2.0)) == 1.0;
        Stack.oben() = boolzutext(istungerade == ungerade ? 1 : 0);
    } catch (...) {
        // An unreadable operand is answered with this text on the stack; no error is reported and
        // the exception goes no further.
        Stack.oben() = QStringLiteral("Error");
    }
}
void b_odd(const QString& b) {
    paritaet(b, true);
}
void b_even(const QString& b) {
    paritaet(b, false);
}
void b_fakultaet(const QString& b) {
    if (!operanden(1, b)) return;
    // Starting at infinity sends a conversion that throws into the same error branch as an
    // overflow.
    double produkt = std::numeric_limits<double>::infinity();
    try {
        // The count is taken as an unsigned 16-bit number, so -1 is 65535.
        const double t = gerundet(std::trunc(makrozahl(Stack.oben())));
        double m = std::fmod(t, 65536.0);
        if (m < 0) m += 65536.0;
        const auto n = static_cast<std::uint32_t>(m);
        produkt = 1.0;
        // Stops as soon as the product overflows, at 171, so a wrapped count of 65535 does not run
        // to its end. A count of 0 skips the loop and gives 1.
        for (std::uint32_t i = 1; i <= n && std::isfinite(produkt); ++i) produkt *= i;
    } catch (...) {
    }
    if (!std::isfinite(produkt)) {
        Stack.oben() = QStringLiteral("-1");
        kmfehler(5, b);
        return;
    }
    Stack.oben() = makrozahltext(produkt);
}
void b_distance(const QString& b) {
    if (!operanden(4, b)) return;
    // Pushed in the order x1, y1, x2, y2, so x1 lies deepest: 0, 0, 3, 4 gives 5.
    const double x1 = makrozahl(Stack.oben(3)), y1 = makrozahl(Stack.oben(2));
    const double x2 = makrozahl(Stack.oben(1)), y2 = makrozahl(Stack.oben(0));
    ergebnis(4, makrozahltext(std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2))));
}
void b_angle(const QString& b) {
    if (!operanden(4, b)) return;
    const double x1 = makrozahl(Stack.oben(3)), y1 = makrozahl(Stack.oben(2));
    const double x2 = makrozahl(Stack.oben(1)), y2 = makrozahl(Stack.oben(0));
    float w = 0.0f;
    // Both y values change sign on the way in, which turns the y axis over; the angle comes back
    // through w in single precision.
    linienwinkelgedreht(w, x1, -y1, x2, -y2);
    ergebnis(4, makrozahltext(static_cast<double>(w)));
}
void b_eq(const QString& b) {
    if (!operanden(2, b)) return;
    // Compares the texts exactly, including case, so 1 and 1.0 are unequal here.
    ergebnis(2, boolzutext(Stack.oben(1) == Stack.oben(0) ? 1 : 0));
}
void b_ne(const QString& b) {
    if (!operanden(2, b)) return;
    ergebnis(2, boolzutext(Stack.oben(1) == Stack.oben(0) ? 0 : 1));
}
void b_ge(const QString& b) {
    vergleich(b, [](double x, double y) { return x >= y; });
}
void b_gt(const QString& b) {
    vergleich(b, [](double x, double y) { return x > y; });
}
void b_le(const QString& b) {
    vergleich(b, [](double x, double y) { return x <= y; });
}
void b_lt(const QString& b) {
    vergleich(b, [](double x, double y) { return x < y; });
}

template <class F>
void logik(const QString& befehl, F f) {
    if (!operanden(2, befehl)) return;
    // Both operands must be strict integer texts. The work is done on unsigned bit patterns and
    // read back as signed: 6 AND 3 gives 2, 5 EQV 5 gives -1.
    const auto a = static_cast<std::uint32_t>(makroganzzahl(Stack.oben(1)));
    const auto c = static_cast<std::uint32_t>(makroganzzahl(Stack.oben(0)));
    ergebnis(2, QString::number(static_cast<std::int32_t>(f(a, c))));
}
void b_and(const QString& b) {
    logik(b, [](std::uint32_t x, std::uint32_t y) { return x & y; });
}
void b_or(const QString& b) {
    logik(b, [](std::uint32_t x, std::uint32_t y) { return x | y; });
}
void b_xor(const QString& b) {
    logik(b, [](std::uint32_t x, std::uint32_t y) { return x ^ y; });
}
void b_eqv(const QString& b) {
    logik(b, [](std::uint32_t x, std::uint32_t y) { return ~(x ^ y); });
}
void b_not(const QString& b) {
    if (!operanden(1, b)) return;
    const auto a = static_cast<std::uint32_t>(makroganzzahl(Stack.oben()));
    // Inverts all 32 bits and is no logical negation: NOT 0 gives -1, NOT 5 gives -6.
    Stack.oben() = QString::number(static_cast<std::int32_t>(~a));
}

}  // namespace

// Each name is tied to a function that checks its own operand count, so the table holds no counts.
void rechenbefehleeintragen(Befehlstabelle& t) {
    befehleintragen(t, "ADD", b_add);
    befehleintragen(t, "STRADD", b_stradd);
    befehleintragen(t, "SUB", b_sub);
    befehleintragen(t, "MUL", b_mul);
    befehleintragen(t, "DIV", b_div);
    befehleintragen(t, "IDIV", b_idiv);
    befehleintragen(t, "MOD", b_mod);
    befehleintragen(t, "MAX", b_max);
    befehleintragen(t, "MIN", b_min);
    befehleintragen(t, "ROUND", b_round);
    befehleintragen(t, "ABS", b_abs);
    befehleintragen(t, "DEC", b_dec);
    befehleintragen(t, "INC", b_inc);
    befehleintragen(t, "NEG", b_neg);
    befehleintragen(t, "SIN", b_sin);
    befehleintragen(t, "COS", b_cos);
    befehleintragen(t, "TAN", b_tan);
    befehleintragen(t, "ASIN", b_asin);
    befehleintragen(t, "ACOS", b_acos);
    befehleintragen(t, "ATN", b_atn);
    befehleintragen(t, "SQR", b_sqr);
    befehleintragen(t, "LOG", logarithmus<ln>);
    befehleintragen(t, "LOG10", logarithmus<lg>);
    befehleintragen(t, "LOG2", logarithmus<ld>);
    befehleintragen(t, "INT", b_int);
    befehleintragen(t, "RND", b_rnd);
    befehleintragen(t, "ODD", b_odd);
    befehleintragen(t, "EVEN", b_even);
    befehleintragen(t, "!", b_fakultaet);
    befehleintragen(t, "DISTANCE", b_distance);
    befehleintragen(t, "ANGLE", b_angle);
    befehleintragen(t, "EQ", b_eq);
    befehleintragen(t, "NE", b_ne);
    befehleintragen(t, "GE", b_ge);
    befehleintragen(t, "GT", b_gt);
    befehleintragen(t, "LE", b_le);
    befehleintragen(t, "LT", b_lt);
    befehleintragen(t, "AND", b_and);
    befehleintragen(t, "OR", b_or);
    befehleintragen(t, "XOR", b_xor);
    befehleintragen(t, "EQV", b_eqv);
    befehleintragen(t, "NOT", b_not);
}
