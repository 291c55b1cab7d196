/*
 * Packs the lines of an MBA text into one growing byte buffer and reads them back in the same
 * order. A record is a tag and a payload: 'T' with a 32-bit length and the bytes, 'N' with a
 * double, 'I' with a 64-bit integer. The typed reads take a matching binary payload directly and
 * otherwise parse the text that roh() makes. The reader only points into the stream's buffer, so
 * the stream must stay alive and unchanged meanwhile.
 */
#include "exchange/mbastrom.h"

#include <charconv>

#include "platform/cp1252.h"

// n must be at least groesse_. The old block is freed, so pointers from daten() and running
// readers are invalid afterwards.
void Mbastrom::wachsen(std::size_t n) {
    auto neu = std::make_unique_for_overwrite<char[]>(n);
    if (groesse_ > 0) std::memcpy(neu.get(), d_.get(), groesse_);
    d_ = std::move(neu);
    kapazitaet_ = n;
}

void Mbastrom::zeile(std::string_view t) {
    const auto n = static_cast<std::uint32_t>(t.size());
    char* p = platz(1 + sizeof n + t.size());
    *p = 'T';
    std::memcpy(p + 1, &n, sizeof n);
    if (n > 0) std::memcpy(p + 1 + sizeof n, t.data(), n);
}

void Mbastrom::text(std::string_view t) {
    // As the text "t\r\n" would be cut: at every LF, one CR before it dropped.
    for (;;) {
        const std::size_t nl = t.find('\n');
        if (nl == std::string_view::npos) return zeile(t);
        std::string_view z = t.substr(0, nl);
        // A trailing LF leaves an empty last line: "a\r\nb\n" becomes the records a, b and an
        // empty one.
        if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
        zeile(z);
        t.remove_prefix(nl + 1);
    }
}

char Mbastromleser::naechstertag() {
    if (p_ >= ende_) throw Textdateiende();
    return *p_++;
}

// For a number the view lies in puffer_, which the next number overwrites; for text it points into
// the stream.
std::string_view Mbastromleser::roh() {
    const char tag = naechstertag();
    if (tag == 'N') {
        const double v = wert<double>();
        return {
            puffer_,
            std::size_t(
                std::to_chars(puffer_, puffer_ + sizeof puffer_, v, std::chars_format::fixed).ptr -
                puffer_)};
    }
    if (tag == 'I') {
        const std::int64_t v = wert<std::int64_t>();
        return {puffer_,
                std::size_t(std::to_chars(puffer_, puffer_ + sizeof puffer_, v).ptr - puffer_)};
    }
    const std::uint32_t n = wert<std::uint32_t>();
    if (std::uint64_t(ende_ - p_) < n) throw Textdateiende();
    const std::string_view z(p_, n);
    p_ += n;
    return z;
}

QString Mbastromleser::zeile() {
    const std::string_view z = roh();
    return platform::fromCp1252(QByteArrayView(z.data(), static_cast<qsizetype>(z.size())));
}

void Mbastromleser::ueberspringen(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) roh();
}

std::int64_t Mbastromleser::ganzzahl() {
    std::int64_t w = 0;
    // An 'N' record takes the text path below, so it is judged as its text line would be.
    if (p_ < ende_ && *p_ == 'I') {
        ++p_;
        w = wert<std::int64_t>();
        if (w < INT32_MIN || w > INT32_MAX) throw Textdateifehler("not an integer");
        return w;
    }
    if (!ganzzahllesen(roh(), w)) throw Textdateifehler("not an integer");
    return w;
}

std::int64_t Mbastromleser::zahlscan() {
    std::int64_t w = 0;
    if (p_ < ende_ && *p_ == 'I') {
        ++p_;
        w = wert<std::int64_t>();
        if (w < INT32_MIN || w > INT32_MAX) throw Textdateifehler("not a number");
        return w;
    }
    if (!zahlscanlesen(roh(), w)) throw Textdateifehler("not a number");
    return w;
}

double Mbastromleser::reell() {
    if (p_ < ende_ && *p_ == 'N') {
        ++p_;
        return wert<double>();
    }
    if (p_ < ende_ && *p_ == 'I') {
        ++p_;
        return static_cast<double>(wert<std::int64_t>());
    }
    double w = 0;
    if (!reelllesen(roh(), w)) throw Textdateifehler("not a real");
    return w;
}
