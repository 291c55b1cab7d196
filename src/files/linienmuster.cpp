/*
 * Fills the dash-row, pattern-name and section-code tables from three sources (constants,
 * "Linien.ini", ".qlm" files) and turns them back into ".qlm" bytes. linienstileinit layers the
 * sources, a later one overwriting what an earlier one set, so its order of calls decides the
 * result. The file readers share one scheme: they convert into local copies and assign the global
 * tables after the last value has converted, so a failure halfway leaves the tables as they were.
 * The ".qlm" reader and writer depend on the same line order and must be changed together. The
 * multi-line styles are separate data that follow the same copy-then-assign scheme.
 */
#include "files/linienmuster.h"

#include "files/dateischreiben.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

#include "files/wertelisten.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/zahltexte.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "resources/stringtabelle.h"

namespace {

constexpr int ersteeigenereihe = 11;  // dash rows 11..30 are the user patterns
constexpr int eigenemuster = 20;
// 1,048,576 bytes. dateilesen refuses a larger file before loading it, which
// linienmusterdateilesen then reports like a damaged one.
constexpr qint64 groesstedatei = 1 << 20;  // a line-pattern file has 601 short lines

const QString standarddateiname = QStringLiteral("standard.qlm");
const QString kennzeile = QStringLiteral("QLM");

// ---- Built-in dash rows ------------------------------------------------------

struct Eingebautereihe {
    // Unused places are 0 and add no cells. The longest row here, {8,4,4,4,4,4}, needs 28 cells,
    // and the fill loop does not check the width of the target row.
    std::array<std::uint8_t, 6> laeufe;  // runs of on and off cells, alternately
    double gesamt;
    // How many leading entries of striche belong to the pattern; the entries after them are 0.
    double anzahl;
    std::array<double, 6> striche;
};

// Rows 1..8 (line types 2..9); the lengths are multiples of the pen width.
constexpr std::array<Eingebautereihe, 8> eingebautereihen{{
    {{8, 8}, 14, 2, {8, 6}},
    {{4, 4}, 7, 2, {4, 3}},
    {{2, 4}, 4, 2, {0, 4}},
    {{12, 4}, 21, 2, {12, 9}},
    {{8, 4, 2, 4}, 11, 4, {4, 3, 1, 3}},
    {{8, 4, 4, 4}, 21, 4, {8, 6, 1, 6}},
    {{8, 4, 4, 4, 4, 4}, 24, 6, {4, 6, 1, 6, 1, 6}},
    {{8, 4, 2, 4, 2, 4}, 35, 6, {8, 9, 1, 9, 1, 9}},
}};

// Clears the cells of all rows first, so rows without a built-in pattern, the user rows among
// them, end with a cell count of 0. The lengths of those other rows are not touched here;
// linienstileinit clears them beforehand.
void eingebautereihensetzen() {
    strichmusterzellen = {};
    strichmusterzellenanzahl = {};
    for (std::size_t i = 0; i < eingebautereihen.size(); ++i) {
        const Eingebautereihe& e = eingebautereihen[i];
        const std::size_t r = i + 1;
        std::size_t zelle = 0;
        // Runs with an even index are on, those with an odd index off. {8,4,2,4} gives 18 cells:
        // 0..7 on, 8..11 off, 12 and 13 on, 14..17 off.
        for (std::size_t l = 0; l < e.laeufe.size(); ++l)
            for (int n = 0; n < e.laeufe[l]; ++n) strichmusterzellen[r][zelle++] = l % 2 == 0;
        strichmusterzellenanzahl[r] = static_cast<std::uint8_t>(zelle);
        strichmusterlaengen[r] = {e.gesamt, e.anzahl};
        // The table row is longer than the six constants, so it is zeroed before they are copied
        // into its front.
        strichmusterstriche[r] = {};
        for (std::size_t k = 0; k < e.striche.size(); ++k) strichmusterstriche[r][k] = e.striche[k];
    }
}

void eigenereihenstartwerte() {
    for (int i = 0; i < eigenemuster; ++i) {
        const int r = ersteeigenereihe + i;
        strichmusterlaengen[r] = {12, 6};
        // The array places after the six listed values become 0, so the row holds 6 lengths of 2,
        // matching the period of 12 and the count of 6 above.
        strichmusterstriche[r] = {2, 2, 2, 2, 2, 2};
        eigenestrichmusternamen[i] = QStringLiteral("Selbstdefiniert %1").arg(i + 1);
    }
}

// Both kinds share one name table: complex patterns in 0..19, simple ones in 20..39. One loop can
// serve both halves because there are 20 of each. The dash rows are left alone, so lengths already
// read from "Linien.ini" survive this call.
void musterstartwerte() {
    for (int i = 0; i < komplexmusteranzahl; ++i) {
        linienmusternamen[i] = QStringLiteral("Komplexes Muster %1").arg(i + 1);
        linienmusternamen[komplexmusteranzahl + i] =
            QStringLiteral("Einfaches Muster %1").arg(i + 1);
        komplexmusterzellen[i] = {};
        komplexmusterlaengefest[i] = 0;
        komplexmusterlaenge[i] = 1.0f;
    }
}

// ---- Line-pattern files ------------------------------------------------------

// Everything a line-pattern file sets, read into a copy first so that a
// damaged file changes nothing.
struct Linienmustertabellen {
    // The copies start from the current tables, not from zero. uebernehmen writes whole tables
    // back, so whatever a file does not carry, such as dash rows 1..8, must already be in the
    // copy.
    decltype(linienmusternamen) namen = linienmusternamen;
    decltype(komplexmusterzellen) zellen = komplexmusterzellen;
    decltype(komplexmusterlaengefest) fest = komplexmusterlaengefest;
    decltype(komplexmusterlaenge) laenge = komplexmusterlaenge;
    decltype(strichmusterlaengen) laengen = strichmusterlaengen;
    decltype(strichmusterstriche) striche = strichmusterstriche;

    void uebernehmen() const {
        linienmusternamen = namen;
        komplexmusterzellen = zellen;
        komplexmusterlaengefest = fest;
        komplexmusterlaenge = laenge;
        strichmusterlaengen = laengen;
        strichmusterstriche = striche;
    }
};

struct Dateiendefehler {};  // the file ended before its last block

// Hands out the lines strictly in sequence. Each read moves on by one line, so callers have to
// read the fields in exactly the order in which they were written.
class Zeilenleser {
public:
    explicit Zeilenleser(const QString& text) {
        QString t = text;
        // The pair CR LF has to be replaced before the single CR, otherwise it would turn into two
        // line breaks and insert an empty line after each value.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        zeilen_ = t.split(u'\n');
        // Splitting an empty text still yields one empty string, so last() is valid here; removing
        // it leaves the empty list that kennzeilelesen tests for. Just one empty line is dropped,
        // further ones stay as lines.
        if (zeilen_.last().isEmpty()) zeilen_.removeLast();  // the last line's end
    }

    // An empty file has no first line and is no line-pattern file either.
    bool kennzeilelesen() { return !zeilen_.isEmpty() && zeile() == kennzeile; }
    const QString& zeile() {
        if (pos_ >= zeilen_.size()) throw Dateiendefehler{};
        return zeilen_[pos_++];
    }
    double zahl() { return listenwertlesen(zeile()); }
    std::uint8_t codebyte() {
        // Keeps the low eight bits instead of refusing values out of range: 300 becomes 44 and -1
        // becomes 255.
        return static_cast<std::uint8_t>(listenganzzahllesen(zeile().trimmed()) & 0xFF);
    }

private:
    QStringList zeilen_;
    qsizetype pos_ = 0;
};

void komplexmusterlesen(Zeilenleser& z, Linienmustertabellen& t, int m) {
    t.namen[m] = z.zeile();
    // Any text other than "FALSE", in whatever case, counts as fixed, even an empty line. The line
    // is not trimmed, so "FALSE" followed by a blank counts as fixed too.
    t.fest[m] = z.zeile().compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) == 0 ? 0 : 1;
    const QString laenge = z.zeile();
    try {
        const double wert = listenwertlesen(laenge);
        // A length that is no number (or none a single can hold) keeps the old one.
        if (std::fabs(wert) <= std::numeric_limits<float>::max())
            t.laenge[m] = static_cast<float>(wert);
    } catch (const Konvertierungsfehler&) {
    }
    // Unlike the length above, a code that does not convert is not caught here; the exception
    // makes linienmusterdateilesen reject the whole file.
    for (auto& zelle : t.zellen[m]) zelle = z.codebyte();
}

// Block m goes to dash row 11 + m and name cell 20 + m, so the last block (m = 19) fills row 30
// and name 39.
void einfachesmusterlesen(Zeilenleser& z, Linienmustertabellen& t, int m) {
    const int r = ersteeigenereihe + m;
    t.namen[komplexmusteranzahl + m] = z.zeile();
    t.laengen[r][0] = z.zahl();
    t.laengen[r][1] = z.zahl();
    for (double& l : t.striche[r]) l = z.zahl();
}

bool dateilesen(const QString& pfad, QByteArray& inhalt) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return false;
    if (datei.size() > groesstedatei) return false;
    inhalt = datei.readAll();
    // readAll reports no failure itself and may return just part of the data, so the error state
    // of the file decides.
    return datei.error() == QFileDevice::NoError;
}

QString zeilentext(const QString& text) {
    QString t = text;
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');  // a line break would shift every later line
    return t;
}

// Period and count are written with a full stop whatever the locale.
QString punktzahltext(double wert) {
    QString t = allgemeinerzahltext(wert);
    // Undoes the locale's separator after formatting: with a decimal comma, "12,5" becomes "12.5".
    t.replace(dezimaltrenner(), QStringLiteral("."));
    return t;
}

// ---- Linien.ini --------------------------------------------------------------

const QString abstandvorgabe = QStringLiteral("2,00;3,00;4,00;5,00;6,00;7,00;");

// Rethrows the conversion error with the file name in its text. It does not return, so the
// caller's loop goes on only with a fully converted list.
[[noreturn]] void inidefekt(const QString& datei, const Konvertierungsfehler& f) {
    throw Konvertierungsfehler(
        QStringLiteral("Die Datei \"%1\" ist defekt: %2").arg(datei, QString::fromUtf8(f.what())));
}

}  // namespace

void linienmuster_init() {
    mehrfachliniedarstellen = {};
    mehrfachlinieabstand = {};
    mehrfachliniestift = {};
    mehrfachliniestil = {};
    mehrfachliniefarbe = {};
}

// ---- Set-up ------------------------------------------------------------------

void linienstileinit() {
    aktlinientyp = 1;
    // Zeroing comes first because the next two calls fill just rows 1..8 and 11..30. The user
    // start values must be there before linienmusterladen, which overwrites as many rows as the
    // file has names: with three names, rows 14..30 keep their start values.
    strichmusterlaengen = {};
    strichmusterstriche = {};
    eingebautereihensetzen();
    eigenereihenstartwerte();
    std::optional<Konvertierungsfehler> fehler;
    try {
        linienmusterladen();
    } catch (const Konvertierungsfehler& f) {
        fehler = f;  // reported once the tables are complete
    }
    // Has to run before the standard file is read, since it would overwrite the names and complex
    // patterns taken from it.
    musterstartwerte();
    const QString standard = standardlinienmusterdatei();
    // The result is not needed: when the file is rejected, the tables stay as built up to this
    // point.
    if (!standard.isEmpty()) linienmusterdateilesen(standard);
    // The pictures show the tables as they are now, complex patterns included.
    hookrufen(shellhooks.linienstilbilderneuzeichnen);
    if (fehler) throw *fehler;
}

int linienmusterladen() {
    const QString pfad =
        platform::findFileCaseInsensitive(platform::programFolder(), QStringLiteral("Linien.ini"));
    if (pfad.isEmpty()) return 0;
    if (!versionpruefen(pfad, QStringLiteral("Linien"), QStringLiteral("Version"),
                        QStringLiteral("1.03")))
        return 0;
    const platform::IniFile ini = platform::IniFile::load(pfad);
    const QStringList namen = ini.keys(QStringLiteral("Namen"));
    if (namen.size() > eigenemuster) return 1;

    auto neuenamen = eigenestrichmusternamen;
    auto laengen = strichmusterlaengen;
    auto striche = strichmusterstriche;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        std::array<double, 6> abstand{};
        try {
            // The key found in "Namen" is at once the pattern's name and the section holding its
            // "Abstand". Without that key the default list gives the lengths 2 to 7 and a period
            // of 27.
            zahlenlistelesen(ini.value(namen[i], QStringLiteral("Abstand"), abstandvorgabe),
                             abstand);
        } catch (const Konvertierungsfehler& f) {
            inidefekt(QStringLiteral("Linien.ini"), f);
        }
        const std::size_t r = ersteeigenereihe + static_cast<std::size_t>(i);
        neuenamen[static_cast<std::size_t>(i)] = namen[i];
        double summe = 0;
        for (std::size_t k = 0; k < abstand.size(); ++k) {
            striche[r][k] = platform::roundEven(abstand[k]);
            // Adds the rounded lengths, so that period and lengths agree: six times 2,4 gives six
            // lengths of 2 and a period of 12, not 14.
            summe += striche[r][k];
        }
        laengen[r] = {summe, 6};
    }
    eigenestrichmusternamen = neuenamen;
    strichmusterlaengen = laengen;
    strichmusterstriche = striche;
    return 1;
}

// ---- Line-pattern files ------------------------------------------------------

bool linienmusterdateilesen(const QString& pfad) {
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) return false;
    QByteArray inhalt;
    if (dateilesen(pfad, inhalt)) {
        Zeilenleser z(platform::fromCp1252(inhalt));
        // This may stand outside the try block because kennzeilelesen checks for an empty text
        // before it takes a line.
        if (!z.kennzeilelesen()) return false;  // not a line-pattern file: ignored
        try {
            Linienmustertabellen t;
            for (int m = 0; m < komplexmusteranzahl; ++m) komplexmusterlesen(z, t, m);
            for (int m = 0; m < eigenemuster; ++m) einfachesmusterlesen(z, t, m);
            // Reached after all 40 blocks have converted. Lines beyond the last block are not
            // looked at.
            t.uebernehmen();
            return true;
        } catch (const Dateiendefehler&) {
        } catch (const Konvertierungsfehler&) {
        }
    }
    // Unreadable, oversized, cut short and malformed files all arrive here, the latter two through
    // the empty handlers above.
    platform::errorBox(stringtabelle(60103));
    return false;
}

// Gives 1 + 20 × 15 + 20 × 15 = 601 lines, in the order that komplexmusterlesen and
// einfachesmusterlesen expect.
QByteArray linienmusterdateiinhalt() {
    QStringList zeilen{kennzeile};
    for (int m = 0; m < komplexmusteranzahl; ++m) {
        zeilen << zeilentext(linienmusternamen[m])
               << (komplexmusterlaengefest[m] != 0 ? QStringLiteral("TRUE")
                                                   : QStringLiteral("FALSE"))
               << allgemeinerzahltext(komplexmusterlaenge[m]);
        for (std::uint8_t c : komplexmusterzellen[m]) zeilen << QString::number(c);
    }
    for (int m = 0; m < eigenemuster; ++m) {
        const int r = ersteeigenereihe + m;
        zeilen << zeilentext(linienmusternamen[komplexmusteranzahl + m])
               << punktzahltext(strichmusterlaengen[r][0])
               << punktzahltext(strichmusterlaengen[r][1]);
        for (double l : strichmusterstriche[r]) zeilen << allgemeinerzahltext(l);
    }
    // join sets no separator after the last line, so the closing one is added; Zeilenleser removes
    // the empty line that results from it.
    return platform::toCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool linienmusterdateischreiben(const QString& pfad) {
    QString grund;
    if (dateiersetzen(pfad, linienmusterdateiinhalt(), grund)) return true;
    // Path and reason go into one arg call, which replaces both places in a single pass; a "%2"
    // within the path is therefore not taken for a placeholder.
    platform::errorBox(QStringLiteral("Die Linienmusterdatei \"%1\" konnte nicht gespeichert "
                                      "werden.\n%2")
                           .arg(pfad, grund));
    return false;
}

QString standardlinienmusterdatei() {
    const QString eigene =
        platform::findFileCaseInsensitive(platform::writableFolder(), standarddateiname);
    if (!eigene.isEmpty()) return eigene;
    return platform::findFileCaseInsensitive(platform::programFolder(), standarddateiname);
}

bool standardlinienmusterspeichern() {
    // A copy in either folder is enough to pass. If it lies in the program folder, that one stays
    // unchanged and a new file is created in writableFolder(), which standardlinienmusterdatei
    // then prefers.
    if (standardlinienmusterdatei().isEmpty()) return false;
    const QString eigene =
        platform::findFileCaseInsensitive(platform::writableFolder(), standarddateiname);
    return linienmusterdateischreiben(
        eigene.isEmpty() ? platform::writableFolder() + standarddateiname : eigene);
}

// ---- Multi-line styles -------------------------------------------------------

bool mehrfachlinienladen(const QString& einstellungsdatei) {
    if (einstellungsdatei.isEmpty()) return false;
    const platform::IniFile ini = platform::IniFile::load(einstellungsdatei);
    const QString abschnitt = QStringLiteral("Mehrfachlinien");
    // The default applies key by key, so a section with some keys missing mixes its own lists with
    // default ones.
    auto wert = [&](const char* schluessel, const char* vorgabe) {
        return ini.value(abschnitt, QLatin1String(schluessel), QLatin1String(vorgabe));
    };
    // Cell n of the five lists describes the same line. Working on copies keeps them matched when,
    // say, the fourth list is malformed after three have been converted.
    auto darstellen = mehrfachliniedarstellen;
    auto abstand = mehrfachlinieabstand;
    auto stift = mehrfachliniestift;
    auto stil = mehrfachliniestil;
    auto farbe = mehrfachliniefarbe;
    // Without the section the lines are a wall drawn from its inner face:
    // the faces of 11,5, 17,5, 24, 30 and 36,5 cm masonry ("Mauerwerk 11,5 cm"
    // .. "Mauerwerk 36,5 cm"), the last one also the outer face of 24 cm
    // masonry under 12,5 cm insulation ("Mauerwerk 24 cm mit Dämmung"), which
    // is the one drawn; the others are switched on as the wall needs. Cut
    // edges: pen 4 (0,5 mm), solid, black.
    boollistelesen(wert("darstellen", "1;0;0;1;0;1;"), darstellen);
    zahlenlistelesen(wert("Abstand", "0,00;115,00;175,00;240,00;300,00;365,00;"), abstand);
    bytelistelesen(wert("Stift", "4;4;4;4;4;4;"), stift);
    bytelistelesen(wert("Stil", "1;1;1;1;1;1;"), stil);
    intlistefuellen(wert("Farbe", "0;0;0;0;0;0;"), farbe);
    mehrfachliniedarstellen = darstellen;
    mehrfachlinieabstand = abstand;
    mehrfachliniestift = stift;
    mehrfachliniestil = stil;
    mehrfachliniefarbe = farbe;
    return true;
}
