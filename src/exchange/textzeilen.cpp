/*
 * Cuts text held in memory into lines and turns single lines into checked numbers. Each typed read
 * goes through roh(), which advances the cursor and the line count before the text is examined, so
 * a line that fails to parse is already consumed and zeilennummer() names it. The parsing
 * functions report failure by returning false, and the members turn that into an exception.
 */
#include "exchange/textzeilen.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/cp1252.h"

std::string_view Textzeilen::roh() {
    if (p_ >= ende_) throw Textdateiende();
    const char* nl = static_cast<const char*>(std::memchr(p_, '\n', ende_ - p_));
    // The last line may lack its line feed and then runs to the end; a final line feed adds no
    // empty line after it.
    const char* zende = nl != nullptr ? nl : ende_;
    std::string_view z(p_, zende - p_);
    if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
    p_ = nl != nullptr ? nl + 1 : ende_;
    ++zeilen_;
    return z;
}

QString Textzeilen::zeile() {
    const std::string_view z = roh();
    return platform::fromCp1252(QByteArrayView(z.data(), static_cast<qsizetype>(z.size())));
}

void Textzeilen::ueberspringen(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) roh();
}

std::int64_t Textzeilen::ganzzahl() {
    std::int64_t w = 0;
    if (!ganzzahllesen(roh(), w)) throw Textdateifehler("not an integer");
    return w;
}

std::int64_t Textzeilen::zahlscan() {
    std::int64_t w = 0;
    if (!zahlscanlesen(roh(), w)) throw Textdateifehler("not a number");
    return w;
}

double Textzeilen::reell() {
    double w = 0;
    if (!reelllesen(roh(), w)) throw Textdateifehler("not a real");
    return w;
}

bool Textzeilen::boolean() { return ganzzahl() != 0; }

bool ganzzahllesen(std::string_view t, std::int64_t& wert) {
    // from_chars takes a minus but no plus, so the plus is removed first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), wert);
    // The whole line must be used up: "12" passes, "12 " fails.
    if (ec != std::errc() || ptr != t.data() + t.size()) return false;
    // A 32-bit integer, as the files are written.
    return wert >= INT32_MIN && wert <= INT32_MAX;
}

bool zahlscanlesen(std::string_view t, std::int64_t& wert) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    // Only the start has to be a number: "  12 mm" gives 12, while a blank line fails.
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), wert);
    if (ec != std::errc()) return false;
    (void)ptr;
    return wert >= INT32_MIN && wert <= INT32_MAX;
}

bool reelllesen(std::string_view t, double& wert) {
    if (t.empty()) {
        wert = 0;
        return true;
    }
    char puffer[80];
    if (t.size() >= sizeof puffer) return false;
    std::size_t n = 0;
    int trenner = 0;
    for (char c : t) {
        if (c == ',' || c == '.') {
            // A second separator fails, so "1,5" reads as 1.5 but "1.234,5" is rejected.
            if (++trenner > 1) return false;
            c = '.';
        }
        puffer[n++] = c;
    }
    const char* a = puffer;
    if (n > 0 && *a == '+') ++a;
    // from_chars reads "inf" and "nan" and hexadecimal forms; the files hold
    // none of them.
    for (const char* q = a; q < puffer + n; ++q)
        if (!(std::strchr("0123456789.-eE", *q) != nullptr || (*q == '+' && q > a)))
            return false;
    const auto [ptr, ec] = std::from_chars(a, puffer + n, wert, std::chars_format::general);
    if (ec != std::errc() || ptr != puffer + n) return false;
    return std::isfinite(wert);
}
