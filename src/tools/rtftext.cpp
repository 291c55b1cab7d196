/*
 * Turns RTF bytes into paragraphs of formatted runs and writes such paragraphs back as RTF. The
 * reader makes one pass over the bytes: control words change a format state that braces save and
 * restore, and characters go to the font table, the colour table or the text, depending on that
 * state's destination. Fonts and colours are looked up when a character is stored, so their tables
 * have to come before the text that uses them. The writer collects both tables first for the same
 * reason, then writes each run as a group of its own.
 */
#include "tools/rtftext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "platform/cp1252.h"

namespace {

// Limit on open groups. Each open brace stores a Zustand, so input made only of braces can't grow
// the stack without end; the 201st open group is refused.
constexpr int hoechsttiefe = 200;

enum class Ziel { text, schrifttabelle, farbtabelle, ueberspringen };

struct Zustand {
    Ziel ziel = Ziel::text;
    int stil = 0;
    int schrift = -1;
    int halbpunkte = 0;
    int farbe = 0;
    int uc = 1;
};

// Destinations whose content is no text of ours.
bool ueberspringen(const QByteArray& wort) {
    // Compared exactly, case included. The destination set on a match is part of the group state,
    // so skipping ends by itself when the enclosing group closes.
    static const char* const namen[] = {"stylesheet",   "info",
                                        "pict",         "header",
                                        "footer",       "headerl",
                                        "headerr",      "footerl",
                                        "footerr",      "footnote",
                                        "object",       "fldinst",
                                        "listtable",    "listoverridetable",
                                        "themedata",    "colorschememapping",
                                        "latentstyles", "datastore",
                                        "xmlnstbl",     "rsidtbl",
                                        "generator",    "mmathPr",
                                        "filetbl",      "revtbl",
                                        "bkmkstart",    "bkmkend",
                                        "private",      "annotation"};
    for (const char* n : namen)
        if (wort == n) return true;
    return false;
}

// Reader for one document; p_ is the next unread byte. It keeps a view of the bytes and a
// reference to the result, so both must outlive it. Its tables and counters are not reset by
// lesen, so each document needs a fresh object.
class Leser {
public:
    Leser(QByteArrayView d, RtfText& aus) : d_(d), aus_(aus) {}

    bool lesen(QString& fehler) {
        // There is at least one paragraph from here on, which unicode and absatz rely on when they
        // call back().
        aus_.absaetze.assign(1, RtfAbsatz{});
        qsizetype i = 0;
        while (i < d_.size() && (d_[i] == ' ' || d_[i] == '\r' || d_[i] == '\n')) ++i;
        if (!d_.sliced(i).startsWith("{\\rtf"))
            return falsch(fehler, QStringLiteral("kein RTF-Kopf"));
        p_ = i;
        while (p_ < d_.size()) {
            const char c = d_[p_];
            if (c == '{') {
                if (stapel_.size() >= hoechsttiefe)
                    return falsch(fehler, QStringLiteral("zu tief verschachtelt"));
                stapel_.push_back(z_);
                ++p_;
                if (stapel_.size() == 1) z_ = Zustand{};
            } else if (c == '}') {
                if (stapel_.empty()) return falsch(fehler, QStringLiteral("Klammern passen nicht"));
                // Stores a font whose name was not ended by a semicolon. After "Arial;" the name
                // is already stored and cleared, so this call changes nothing. It must run before
                // z_ is restored, while the destination still says font table.
                if (z_.ziel == Ziel::schrifttabelle) schriftende();
                z_ = stapel_.back();
                stapel_.pop_back();
                ++p_;
                // The group that began with the header is closed, so the document is over; the
                // loop below accepts only blanks, line ends and zero bytes after it.
                if (stapel_.empty()) break;
            } else if (c == '\\') {
                if (!steuerung(fehler)) return false;
            } else {
                zeichen(static_cast<unsigned char>(c));
                ++p_;
            }
        }
        if (!stapel_.empty())
            return falsch(fehler, QStringLiteral("die Datei endet mitten im Text"));
        for (; p_ < d_.size(); ++p_)
            if (d_[p_] != ' ' && d_[p_] != '\r' && d_[p_] != '\n' && d_[p_] != '\0')
                return falsch(fehler, QStringLiteral("Text nach dem Ende"));
        // Each \par opens the next paragraph at once, so a text ending in \par leaves an empty one
        // behind. Two paragraphs written as "a\par b\par" give three entries here, and the last is
        // dropped. A sole empty paragraph stays.
        if (aus_.absaetze.size() > 1 && aus_.absaetze.back().laeufe.empty())
            aus_.absaetze.pop_back();
        return true;
    }

private:
    // Clears what was read so far, so a caller gets no partial text together with an error.
    // Returns false so that callers can return its result directly.
    bool falsch(QString& fehler, const QString& grund) {
        fehler = grund;
        aus_.absaetze.clear();
        return false;
    }

    // A control word with an optional signed number, or a control symbol.
    bool steuerung(QString& fehler) {
        ++p_;
        if (p_ >= d_.size())
            return falsch(fehler, QStringLiteral("die Datei endet mitten im Text"));
        const char c = d_[p_];
        // The cast is needed because isalpha is undefined for negative values, which bytes from
        // 0x80 up become where char is signed.
        if (!std::isalpha(static_cast<unsigned char>(c))) return symbol(c, fehler);
        QByteArray wort;
        while (p_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[p_]))) {
            if (wort.size() >= 32) return falsch(fehler, QStringLiteral("ungültiges Steuerwort"));
            wort += d_[p_++];
        }
        bool hatzahl = false, negativ = false;
        long long zahl = 0;
        if (p_ < d_.size() && d_[p_] == '-') {
            negativ = true;
            ++p_;
        }
        int stellen = 0;
        while (p_ < d_.size() && std::isdigit(static_cast<unsigned char>(d_[p_]))) {
            // Ten digits always fit in long long, so the sum can't overflow before the range test
            // below narrows it to int.
            if (++stellen > 10) return falsch(fehler, QStringLiteral("ungültige Zahl"));
            zahl = zahl * 10 + (d_[p_++] - '0');
            hatzahl = true;
        }
        if (negativ && !hatzahl) return falsch(fehler, QStringLiteral("ungültige Zahl"));
        // One blank after a control word belongs to the word and is no text; in "\b  x" only the
        // second blank is kept.
        if (p_ < d_.size() && d_[p_] == ' ') ++p_;
        if (zahl > 0x7fffffffLL) return falsch(fehler, QStringLiteral("ungültige Zahl"));
        wortanwenden(wort, hatzahl, static_cast<int>(negativ ? -zahl : zahl));
        return true;
    }

    bool symbol(char c, QString& fehler) {
        ++p_;
        switch (c) {
            case '\\':
            case '{':
            case '}':
                zeichen(static_cast<unsigned char>(c));
                return true;
            case '~':
                unicode(0xA0);
                return true;
            case '_':
                zeichen('-');
                return true;
            case '\r':
            case '\n':
                // A backslash before a line end counts as \par. With CR LF the CR makes the
                // paragraph, and the LF is then dropped as an ordinary character by zeichen.
                if (z_.ziel == Ziel::text) absatz();
                return true;
            case '*':
                // An optional destination we do not know is skipped whole.
                if (p_ + 1 < d_.size() && d_[p_] == '\\') {
                    // Looks ahead without moving p_, so the main loop still parses the word
                    // normally afterwards. For "ud" the destination stays as it was and its
                    // content is read like the surrounding text.
                    qsizetype q = p_ + 1;
                    QByteArray wort;
                    while (q < d_.size() && std::isalpha(static_cast<unsigned char>(d_[q])) &&
                           wort.size() < 32)
                        wort += d_[q++];
                    if (wort != "ud") z_.ziel = Ziel::ueberspringen;
                }
                return true;
            case '\'': {
                if (p_ + 2 > d_.size()) return falsch(fehler, QStringLiteral("ungültiges Zeichen"));
                bool ok = false;
                const int b = QByteArray(d_.data() + p_, 2).toInt(&ok, 16);
                if (!ok) return falsch(fehler, QStringLiteral("ungültiges Zeichen"));
                p_ += 2;
                if (ueberspringend_ > 0) {
                    --ueberspringend_;
                    return true;
                }
                if (z_.ziel == Ziel::schrifttabelle)
                    schriftname_ += platform::fromCp1252Char(static_cast<unsigned char>(b));
                else
                    unicode(platform::fromCp1252Char(static_cast<unsigned char>(b)).unicode());
                return true;
            }
            default:
                return true;  // \- and the like
        }
    }

    void wortanwenden(const QByteArray& w, bool hatzahl, int n) {
        // A switch word without a number turns the format on: \b and \b1 set bold, \b0 clears it.
        const bool an = !hatzahl || n != 0;
        if (w == "fonttbl") {
            z_.ziel = Ziel::schrifttabelle;
        } else if (w == "colortbl") {
            z_.ziel = Ziel::farbtabelle;
            farbe_ = {0, 0, 0};
        } else if (ueberspringen(w)) {
            z_.ziel = Ziel::ueberspringen;
        } else if (z_.ziel == Ziel::farbtabelle) {
            if (w == "red") farbe_[0] = std::clamp(n, 0, 255);
            if (w == "green") farbe_[1] = std::clamp(n, 0, 255);
            if (w == "blue") farbe_[2] = std::clamp(n, 0, 255);
        } else if (w == "f") {
            // The same word defines a font inside the table and selects one in the text.
            if (z_.ziel == Ziel::schrifttabelle)
                schriftnummer_ = n;
            else
                z_.schrift = n;
        } else if (z_.ziel != Ziel::text) {
            // The words below affect text only, so formatting inside tables or skipped groups
            // leaves the state and the paragraphs alone.
            return;
        } else if (w == "par" || w == "line") {
            absatz();
        } else if (w == "tab") {
            unicode('\t');
        } else if (w == "b") {
            z_.stil = an ? z_.stil | 1 : z_.stil & ~1;
        } else if (w == "i") {
            z_.stil = an ? z_.stil | 2 : z_.stil & ~2;
        } else if (w == "ul") {
            z_.stil = an ? z_.stil | 4 : z_.stil & ~4;
        } else if (w == "ulnone") {
            z_.stil &= ~4;
        } else if (w == "plain") {
            z_.stil = 0;
            z_.halbpunkte = 0;
            z_.farbe = 0;
        } else if (w == "pard") {
            ausrichtung_ = 0;
        } else if (w == "ql" || w == "qj") {
            ausrichtung_ = 0;
        } else if (w == "qc") {
            ausrichtung_ = 1;
        } else if (w == "qr") {
            ausrichtung_ = 2;
        } else if (w == "fs") {
            z_.halbpunkte = std::clamp(n, 0, 4000);
        } else if (w == "cf") {
            z_.farbe = n;
        } else if (w == "uc") {
            z_.uc = std::clamp(n, 0, 10);
        } else if (w == "u") {
            // RTF writes the code unit as a signed 16-bit number, so values from 0x8000 up arrive
            // negative: -4051 + 65536 = 61485, which is 0xF02D.
            unicode(static_cast<char16_t>(n < 0 ? n + 65536 : n));
            ueberspringend_ = z_.uc;
        }
    }

    // Files the collected name under the last \f number. An empty name is ignored, which makes
    // repeated calls harmless.
    void schriftende() {
        QString name = schriftname_.trimmed();
        if (name.endsWith(u';')) name.chop(1);
        if (!name.isEmpty() && schriftnummer_ >= 0) schriften_[schriftnummer_] = name;
        schriftname_.clear();
    }

    void zeichen(unsigned char c) {
        // Raw line ends only break up the file. They are dropped before the fallback count, so
        // they don't use it up.
        if (c == '\r' || c == '\n') return;
        if (ueberspringend_ > 0) {
            --ueberspringend_;
            return;
        }
        if (z_.ziel == Ziel::schrifttabelle) {
            if (c == ';') {
                schriftende();
                return;
            }
            schriftname_ += platform::fromCp1252Char(c);
            return;
        }
        if (z_.ziel == Ziel::farbtabelle) {
            if (c == ';') {
                // Red is in the low byte: red 255, green 128, blue 0 gives 255 + 128 * 256 =
                // 33023. The lone semicolon at the start of a table also adds an entry, which
                // keeps the indices in step with \cf.
                farben_.push_back(farbe_[0] | (farbe_[1] << 8) | (farbe_[2] << 16));
                farbe_ = {0, 0, 0};
            }
            return;
        }
        if (c < 0x20) return;
        unicode(platform::fromCp1252Char(c).unicode());
    }

    // Adds one UTF-16 unit to the last paragraph. A new run starts only when style, font, size or
    // colour differs from the last run, so groups with equal formatting merge. The two halves of a
    // surrogate pair come as two calls and join in the run's text.
    void unicode(char16_t c) {
        if (z_.ziel != Ziel::text) return;
        RtfAbsatz& a = aus_.absaetze.back();
        a.ausrichtung = ausrichtung_;
        const QString schrift = schriften_.count(z_.schrift) ? schriften_[z_.schrift] : QString();
        const double punkte = z_.halbpunkte / 2.0;
        // Entry 0 of the colour table is the automatic colour.
        const std::int32_t farbe =
            z_.farbe >= 1 && z_.farbe < static_cast<int>(farben_.size()) ? farben_[z_.farbe] : -1;
        if (a.laeufe.empty() || a.laeufe.back().stil != z_.stil ||
            a.laeufe.back().schrift != schrift || a.laeufe.back().punkte != punkte ||
            a.laeufe.back().farbe != farbe)
            a.laeufe.push_back({QString(), z_.stil, schrift, punkte, farbe});
        a.laeufe.back().text += QChar(c);
    }

    void absatz() {
        // Set here too because a paragraph without characters gets no alignment from unicode.
        aus_.absaetze.back().ausrichtung = ausrichtung_;
        aus_.absaetze.emplace_back();
        aus_.absaetze.back().ausrichtung = ausrichtung_;
    }

    QByteArrayView d_;
    RtfText& aus_;
    qsizetype p_ = 0;
    Zustand z_;
    std::vector<Zustand> stapel_;
    std::map<int, QString> schriften_;
    int schriftnummer_ = -1;
    QString schriftname_;
    std::vector<std::int32_t> farben_;
    std::array<int, 3> farbe_{};
    int ausrichtung_ = 0;
    int ueberspringend_ = 0;
};

// Appends text in pure ASCII, in a form the reader above turns back into the same characters.
// Control characters other than tab are left out.
void escapen(QByteArray& aus, const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            aus += '\\';
            aus += char(u);
        } else if (u == '\t') {
            aus += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            aus += char(u);
        } else if (u < 0x20) {
            // '?' marks a character that code page 1252 lacks. A real question mark was already
            // written by the ASCII branch, so the two can't be confused.
            continue;
        } else if (const char b = platform::toCp1252Char(c); b != '?') {
            aus += "\\'" +
                   QByteArray::number(static_cast<unsigned char>(b), 16).rightJustified(2, '0');
        } else {
            aus += "\\u" + QByteArray::number(static_cast<int>(static_cast<std::int16_t>(u))) + '?';
        }
    }
}

}  // namespace

// Makes the same header test as the reader, so it says only that the data starts like RTF, not
// that it can be read.
bool rtferkennen(QByteArrayView daten) {
    qsizetype i = 0;
    while (i < daten.size() && (daten[i] == ' ' || daten[i] == '\r' || daten[i] == '\n')) ++i;
    return daten.sliced(i).startsWith("{\\rtf");
}

bool rtflesen(QByteArrayView daten, RtfText& aus, QString& fehler) {
    if (daten.size() > rtfhoechstgroesse) {
        fehler = QStringLiteral("die Datei ist zu groß");
        aus.absaetze.clear();
        return false;
    }
    return Leser(daten, aus).lesen(fehler);
}

QByteArray rtfschreiben(const RtfText& text) {
    std::vector<QString> schriften;
    std::vector<std::int32_t> farben;
    // Returns the index of a value and appends it if it is new. The first pass below fills the
    // lists; while the text is written, it only finds entries that are already in the tables.
    const auto nummer = [](auto& liste, const auto& wert) {
        for (std::size_t k = 0; k < liste.size(); ++k)
            if (liste[k] == wert) return int(k);
        liste.push_back(wert);
        return int(liste.size() - 1);
    };
    for (const RtfAbsatz& a : text.absaetze)
        for (const RtfLauf& l : a.laeufe) {
            nummer(schriften, l.schrift.isEmpty() ? QStringLiteral("Arial") : l.schrift);
            if (l.farbe >= 0) nummer(farben, l.farbe);
        }
    // \deff0 in the header refers to font 0, so the table needs an entry even when there are no
    // runs.
    if (schriften.empty()) schriften.push_back(QStringLiteral("Arial"));
    QByteArray aus = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (std::size_t k = 0; k < schriften.size(); ++k) {
        aus += "{\\f" + QByteArray::number(int(k)) + "\\fnil ";
        escapen(aus, schriften[k]);
        aus += ";}";
    }
    // The empty first entry is the automatic colour, which is why the runs below write their list
    // index plus 1.
    aus += "}\r\n{\\colortbl;";
    for (std::int32_t f : farben)
        aus += "\\red" + QByteArray::number(f & 0xff) + "\\green" +
               QByteArray::number((f >> 8) & 0xff) + "\\blue" +
               QByteArray::number((f >> 16) & 0xff) + ';';
    aus += "}\r\n";
    static const char* const ausrichtungen[] = {"\\ql", "\\qc", "\\qr"};
    for (const RtfAbsatz& a : text.absaetze) {
        aus += "\\pard";
        aus += ausrichtungen[std::clamp(a.ausrichtung, 0, 2)];
        for (const RtfLauf& l : a.laeufe) {
            // The Arial substitute must match the one in the first pass; otherwise the run would
            // get a number that the font table lacks.
            aus +=
                "{\\f" + QByteArray::number(nummer(
                             schriften, l.schrift.isEmpty() ? QStringLiteral("Arial") : l.schrift));
            // \fs counts half points, so 10.5 points are written as 21. A size of 0 is left out
            // and reads back as 0.
            if (l.punkte > 0) aus += "\\fs" + QByteArray::number(qRound(l.punkte * 2));
            if (l.farbe >= 0) aus += "\\cf" + QByteArray::number(nummer(farben, l.farbe) + 1);
            if (l.stil & 1) aus += "\\b";
            if (l.stil & 2) aus += "\\i";
            if (l.stil & 4) aus += "\\ul";
            aus += ' ';
            escapen(aus, l.text);
            aus += '}';
        }
        // Written after the last paragraph too; the reader drops the empty paragraph this leaves,
        // so the count survives a round trip.
        aus += "\\par\r\n";
    }
    aus += "}\r\n";
    return aus;
}
