/*
 * Turns macro source text into rows of tokens and moves such rows to and from disk. checksource
 * unifies the line ends, gives a line to checkzeile, and then either hands the spans to the caller
 * or appends the tokens to Programm, where Tokenliste::anhaengen works out the keyword index, the
 * lower-case form and the end mark. puffer carries the source from one check to the next, so that
 * a check that only colours can skip lines that did not change. Keyword lookups go through one
 * hash that is built from the table at first use.
 */
#include "macro/makrochecker.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <cmath>

#include "macro/makrohooks.h"
#include "platform/cp1252.h"

// The position of a word is also its index in Token::befehl and in the interpreter's dispatch
// table, so inserting or moving a word shifts those too. The entries have to be in upper case,
// because schluesselwortindex retries a word in upper case and would miss an entry written
// otherwise.
const std::array<const char*, schluesselwortanzahl> schluesselwoerter = {
    "!",
    "%",
    "{",
    "}",
    "ABS",
    "ACOS",
    "ADD",
    "ALERT",
    "AND",
    "ANGLE",
    "ARC",
    "ARCN",
    "AREA",
    "ASIN",
    "ATN",
    "BEGINDIALOG",
    "BEGINGROUP",
    "BOX",
    "BUTTON",
    "CALL",
    "CHECKBOX",
    "CIRCLE",
    "CLEAR",
    "CLOSEPATH",
    "CMYCOLOR",
    "COMBOBOX",
    "COS",
    "CREATELAYER",
    "CREATEMASK",
    "CREATESUBLAYER",
    "CREATESYMLIST",
    "CURVETO",
    "DEC",
    "DEF",
    "DEFAULTEDIT",
    "DISTANCE",
    "DIV",
    "DUP",
    "EDIT",
    "ELLIPSE",
    "ELSE",
    "ENDDIALOG",
    "ENDGROUP",
    "ENDIF",
    "EQ",
    "EQV",
    "EVEN",
    "EXCH",
    "EXIT",
    "FBOX",
    "FCIRCLE",
    "FELLIPSE",
    "FILECLOSE",
    "FILEOPEN",
    "FILEREAD",
    "FILEWRITE",
    "FINDPEN",
    "FSPLINE",
    "GE",
    "GETARC",
    "GETCURSOR",
    "GETDATE",
    "GETLINE",
    "GETLISTINFO",
    "GETPINFO",
    "GETSYMINFO",
    "GETTIME",
    "GT",
    "HELPBUTTON",
    "HIDEHINT",
    "HLSCOLOR",
    "IDIV",
    "IF",
    "IMAGE",
    "IMAGEBUTTON",
    "INC",
    "INCLUDE",
    "INPUT",
    "INT",
    "ISTEXT",
    "LABEL",
    "LE",
    "LEFTSTR",
    "LENGTH",
    "LINETO",
    "LISTBOX",
    "LOADSYM",
    "LOG",
    "LOG10",
    "LOG2",
    "LT",
    "MAX",
    "MEASURE",
    "MEASURELINE",
    "MIDSTR",
    "MIN",
    "MOD",
    "MOVETO",
    "MUL",
    "MULTIDUP",
    "NE",
    "NEG",
    "NOT",
    "ODD",
    "OR",
    "PIE",
    "POP",
    "POS",
    "RADIOBUTTON",
    "RADIOGROUP",
    "RBOX",
    "RETURN",
    "RFBOX",
    "RGBCOLOR",
    "RIGHTSTR",
    "RLINETO",
    "RMOVETO",
    "RND",
    "ROUND",
    "RUNFILE",
    "SCALEFONT",
    "SETBORDER",
    "SETBORDERCOLOR",
    "SETDASH",
    "SETDEFAULT",
    "SETDIALOGCOLOR",
    "SETFONT",
    "SETFORMAT",
    "SETGRAY",
    "SETPATTERN",
    "SETPEN",
    "SETSYMINFO",
    "SETSYMMASK",
    "SETTEXTSTYLE",
    "SHOW",
    "SHOWBLOCK",
    "SHOWHINT",
    "SIN",
    "SPINEDIT",
    "SPLINE",
    "SQR",
    "STRADD",
    "SUB",
    "TAN",
    "TEXTROTATE",
    "TEXTWIDTH",
    "TIMER",
    "XOR",
};

namespace {

const QHash<QString, int>& schluesselwortmenge() {
    static const QHash<QString, int> menge = [] {
        QHash<QString, int> m;
        for (int i = 0; i < schluesselwortanzahl; ++i)
            m.insert(QString::fromLatin1(schluesselwoerter[i]), i);
        return m;
    }();
    return menge;
}

// Compares the first "#" with the last character: "#" and "abc#" end a program, "a#b#" does not (1
// against 3), and "abc" does not (-1 against 2).
bool endetprogramm(const QString& t) {
    const int p = t.indexOf(u'#');
    return p == t.size() - 1;  // also true for an empty row (-1 == -1)
}

const QString leer;

}  // namespace

void befehlsketteaufbauen() {
    QString k;
    for (const char* w : schluesselwoerter)
        k += QStringLiteral("&$") + QString::fromLatin1(w) + QStringLiteral("$&");
    befehlskette = k;
}

int schluesselwortindex(const QString& wort) {
    const auto& m = schluesselwortmenge();
    auto it = m.constFind(wort);
    // The second lookup runs only when the word as written is no keyword, so "MOVETO" costs one
    // lookup and "moveto" two.
    if (it == m.constEnd()) it = m.constFind(wort.toUpper());
    return it == m.constEnd() ? -1 : it.value();
}

void Tokenliste::anhaengen(const QString& text) {
    Token t;
    t.text = text;
    t.klein = text.toLower();
    // A literal arrives with its prefix: the source text (BOX) followed by a blank is "$@§BOX"
    // here, gets -1 and is therefore pushed as text instead of being run as the command BOX.
    t.befehl = static_cast<std::int16_t>(schluesselwortindex(text));
    t.endet = endetprogramm(text);
    zeilen.push_back(std::move(t));
}

const QString& Tokenliste::text(int i) const {
    if (i < 0 || i >= anzahl()) return leer;
    return zeilen[i].text;
}

QStringList Tokenliste::texte() const {
    QStringList l;
    l.reserve(anzahl());
    for (const auto& t : zeilen) l << t.text;
    return l;
}

// ---- One line ------------------------------------------------------------------

Zeilenergebnis checkzeile(const QString& zeile) {
    Zeilenergebnis e;
    QString s = zeile;
    // One character replaces one character, so the positions in the spans still fit the line as
    // the editor holds it.
    s.replace(u'\t', u' ');
    if (s.isEmpty()) return e;
    auto grau = [&](int ab) {
        e.spannen.push_back({ab, static_cast<int>(s.size()) - ab, Quelltextstil::grau});
    };
    auto wort = [&](const QString& w, int ab) {
        e.tokens << w;
        if (schluesselwortindex(w) >= 0)
            e.spannen.push_back({ab, static_cast<int>(w.size()), Quelltextstil::fett});
    };

    // A comment sign before the first blank and the first "(" comments out
    // the whole line.
    const int prozent = s.indexOf(u'%');
    // All three signs must be present for this rule. "ab% c (d)" has them at 2, 3 and 5 and gives
    // no token at all, whereas "ab% c" has no bracket and gives the tokens "ab%" and "c", since
    // further down a comment sign counts only at the start of a word.
    const int blank = s.indexOf(u' ');
    const int klammer = s.indexOf(u'(');
    if (prozent >= 0 && blank >= 0 && klammer >= 0 && prozent < blank && prozent < klammer) {
        grau(prozent);
        return e;
    }
    if (s == QStringLiteral("%")) {
        grau(0);
        return e;
    }

    int pos = 0;  // start of the rest of the line
    const int n = static_cast<int>(s.size());
    // Splits at blanks while one follows pos; the rest without a blank is handled after the loop.
    // "10 (a b) MOVETO" gives "10", the literal "a b" with its prefix, and "MOVETO".
    for (;;) {
        const int b = s.indexOf(u' ', pos);
        if (b < 0) break;
        if (s[pos] == u'(') {
            // The depth count keeps inner brackets in the text: "(a (b) c) " becomes "a (b) c".
            // When the closing bracket is missing, the literal runs to the end of the line, i
            // stays at n and no span is set for the closing bracket.
            int tiefe = 1;
            QString text;
            int i = pos + 1;
            for (; i < n; ++i) {
                const QChar c = s[i];
                if (c == u'(') ++tiefe;
                if (c == u')') --tiefe;
                if (tiefe <= 0) break;
                text += c;
            }
            e.tokens << literalpraefix + text;
            e.spannen.push_back({pos, 1, Quelltextstil::fett});
            if (!text.isEmpty())
                e.spannen.push_back({pos + 1, static_cast<int>(text.size()), Quelltextstil::blau});
            if (i < n) e.spannen.push_back({i, 1, Quelltextstil::fett});
            // pos now stands right behind the bracket, so a following blank yields an empty word
            // in the next turn, which is skipped like a doubled blank.
            pos = i + 1;
            if (pos >= n) return e;
            continue;
        }
        const QString tok = s.mid(pos, b - pos);
        const int anfang = pos;
        pos = b + 1;
        if (tok.isEmpty()) continue;
        if (tok[0] == u'%') {
            grau(anfang);
            return e;
        }
        wort(tok, anfang);
        if (pos >= n) return e;
    }
    if (pos < n) {
        if (s[pos] == u'%')
            grau(pos);
        else
            wort(s.mid(pos), pos);
    }
    return e;
}

// ---- The whole source ----------------------------------------------------------------

bool checksource(const QString& quelltext, bool uebersetzen, bool faerben,
                 std::vector<Gefaerbtezeile>* gefaerbt) {
    QString text = quelltext;
    // The pair has to go first; replacing the single CR before it would turn each CR LF into two
    // line ends and shift the line numbers.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const QStringList zeilen = text.split(u'\n');
    const int anzahl = static_cast<int>(zeilen.size());
    if (uebersetzen) {
        Programm.leeren();
        tokenanzahl = 0;
    }
    int letzteprozent = -1, letztezeile = -100;
    for (int z = 0; z <= anzahl; ++z) {
        const QString zeile = z < anzahl ? zeilen[z] : QString();
        const QString alt = z < puffer.size() ? puffer[z] : QString();
        // Compiling needs every line, because Programm was emptied above; colouring alone takes
        // just the lines that differ from the last check.
        if (!(uebersetzen || zeile != alt)) continue;
        if (zeile.isEmpty()) {
            puffer = zeilen;
            continue;
        }
        if (uebersetzen) {
            const int prozent =
                anzahl > 1 ? static_cast<int>(std::nearbyint(100.0 * z / (anzahl - 1))) : 100;
            // Reports at most every 21st line and only when the percentage has changed; the start
            // value -100 lets the first line report too. With 5 lines, z = 2 gives 100 * 2 / 4 =
            // 50.
            if (prozent != letzteprozent && z > letztezeile + 20) {
                letzteprozent = prozent;
                letztezeile = z;
                if (makrohooks.statuszeilesetzen)
                    makrohooks.statuszeilesetzen((faerben
                                                      ? QStringLiteral(" Prüfe Quelltext: ")
                                                      : QStringLiteral(" Compiliere Quelltext: ")) +
                                                 QString::number(prozent) + QStringLiteral("%"));
                if (makrohooks.pause) makrohooks.pause(1);
            }
        }
        Zeilenergebnis e = checkzeile(zeile);
        if (faerben) {
            if (gefaerbt) gefaerbt->push_back({z, std::move(e.spannen)});
        } else if (uebersetzen) {
            // The two places kept free are for the closing rows: at most 65533 tokens plus two "#"
            // make the 65535 that maxtokens allows. A source that is too long leaves no
            // half-filled list behind.
            if (tokenanzahl + e.tokens.size() > maxtokens - 2) {
                Programm.leeren();
                tokenanzahl = 0;
                if (makrohooks.statuszeilesetzen) makrohooks.statuszeilesetzen(QString());
                return false;
            }
            for (const QString& t : e.tokens) Programm.anhaengen(t);
            tokenanzahl += static_cast<std::int32_t>(e.tokens.size());
        }
        while (puffer.size() <= z) puffer << QString();
        puffer[z] = zeile;
    }
    if (makrohooks.statuszeilesetzen) makrohooks.statuszeilesetzen(QString());
    if (uebersetzen) {
        // The interpreter runs a row before it tests for the end. With an empty source the first
        // "#" is therefore pushed as a value and the second one stops the run. Neither row is
        // counted in tokenanzahl.
        Programm.anhaengen(QStringLiteral("#"));
        Programm.anhaengen(QStringLiteral("#"));
        puffer = zeilen;
    }
    return true;
}

// ---- Compiled macro files ------------------------------------------------------------

bool makrodateilesen(const QString& pfad, QStringList& zeilen) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray daten = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    zeilen.clear();
    qsizetype anfang = 0;
    // A line end at the very end of the file adds no empty row: "a\r\nb\r\n" and "a\r\nb" both
    // give two rows. zeilen is not touched before the file has been read without error.
    while (anfang < daten.size()) {
        qsizetype ende = daten.indexOf('\n', anfang);
        const bool letzte = ende < 0;
        if (letzte) ende = daten.size();
        qsizetype bis = ende;
        if (bis > anfang && daten[bis - 1] == '\r') --bis;
        zeilen << platform::fromCp1252(QByteArrayView(daten.constData() + anfang, bis - anfang));
        anfang = ende + 1;
    }
    return true;
}

bool makrodateischreiben(const QString& pfad, const Tokenliste& liste) {
    QByteArray daten;
    for (const auto& t : liste.zeilen) {
        daten += platform::toCp1252(t.text);
        daten += "\r\n";
    }
    // The rows go to a temporary file that replaces the target at commit, so a failed write leaves
    // an existing macro file as it was. One row per line is enough, as checksource splits at line
    // ends and its tokens thus contain none.
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(daten) != daten.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
