/*
 * Runs a macro as a stack machine. makrostarten fills Programm from source text or from a compiled
 * file, and interpreter walks programmzeiger through its rows: a keyword row calls its handler
 * from the dispatch table, any other row pushes its text or the value of the variable it names
 * onto Stack. Errors do not unwind the run; kmfehler reports them and sets makroabbruch, which the
 * loop tests after the row. A command that switches to the pick tool suspends the run with stack,
 * variables and pointer kept, and the next makrostarten resumes it. laufbeenden closes a run and
 * gives the editor back its list.
 */
#include "macro/makrointerpreter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>

#include "macro/makrohooks.h"
#include "macro/makrorechnen.h"
#include "macro/makrostapel.h"
#include "macro/makrosteuerung.h"
#include "macro/makrotextdateien.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/zahltexte.h"

// ---- Containers ----------------------------------------------------------------

void Makrostack::leeren() {
    // The texts are released but the rows stay allocated, so the next run need not grow the stack
    // again.
    for (int i = 0; i < stackzeiger && i < static_cast<int>(zeilen.size()); ++i) zeilen[i].clear();
    stackzeiger = 0;
}

// Does not check n against the stack pointer; the caller must know that n values are there, which
// is what operanden tests.
void Makrostack::entfernen(int n) {
    for (int k = 0; k < n; ++k) zeilen[--stackzeiger].clear();
}

bool Makrostack::drauf(const QString& wert) {
    if (stackzeiger >= maxstapel) return false;
    // Grows to 500 rows first and then doubles, so repeated pushes rarely copy the list. The limit
    // maxstapel is tested before, and a refused push changes nothing.
    if (stackzeiger >= zeilen.size()) zeilen.resize(std::max<std::size_t>(zeilen.size() * 2, 500));
    zeilen[stackzeiger++] = wert;
    return true;
}

void Makrovariablen::leeren() {
    namen.clear();
    werte.clear();
    zeile.clear();
    variablenanzahl = 0;
    zeilenanzahl = 50;
}

// The name is compared as it stands. befehlinterpretieren searches with the lower-case form, so a
// variable has to be stored under a lower-case name to be found from a program row.
int Makrovariablen::suchen(const QString& name) const {
    const auto it = zeile.constFind(name);
    return it == zeile.constEnd() ? -1 : it.value();
}

bool Makrovariablen::setzen(const QString& name, const QString& wert) {
    const int z = suchen(name);
    // An existing variable keeps its row. That matters beyond this class, because
    // befehlinterpretieren follows a value only to a variable with a higher row number.
    if (z >= 0) {
        werte[z] = wert;
        return true;
    }
    if (variablenanzahl >= maxvariablen) return false;
    namen.push_back(name);
    werte.push_back(wert);
    // namen, werte and the hash must grow together: the number stored here is the index of the two
    // entries just appended.
    zeile.insert(name, variablenanzahl);
    ++variablenanzahl;
    // Keeps zeilenanzahl at least two above the number of variables: the 49th variable exceeds 50
    // - 2 and raises it to 100.
    if (variablenanzahl > zeilenanzahl - 2) zeilenanzahl += 50;
    return true;
}

// ---- Numbers -------------------------------------------------------------------

double makrozahl(const QString& text) {
    // Plain integers are by far the most common operands; read them without
    // the locale.
    const int n = static_cast<int>(text.size());
    // Up to 15 digits fit the 64-bit integer and are exact as a double. Everything else, such as
    // "3,5", a lone "-" or a longer number, falls through to textzuzahl.
    if (n > 0 && n <= 15) {
        int i = text[0] == u'-' ? 1 : 0;
        if (i < n) {
            std::int64_t v = 0;
            for (; i < n; ++i) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9') break;
                v = v * 10 + (c - u'0');
            }
            if (i == n) return text[0] == u'-' ? -static_cast<double>(v) : static_cast<double>(v);
        }
    }
    return textzuzahl(text);
}

// Stricter than makrozahl: an optional sign followed by digits, without blanks or decimals.
// Anything else throws, and when a command lets the exception pass, befehlausfuehren turns it into
// error 13.
std::int32_t makroganzzahl(const QString& text) {
    const int n = static_cast<int>(text.size());
    int i = 0;
    bool negativ = false;
    if (n > 0 && (text[0] == u'-' || text[0] == u'+')) {
        negativ = text[0] == u'-';
        i = 1;
    }
    if (i >= n)
        throw Konvertierungsfehler(QStringLiteral("'") + text +
                                   QStringLiteral("' ist kein gültiger Integerwert"));
    std::int64_t v = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            throw Konvertierungsfehler(QStringLiteral("'") + text +
                                       QStringLiteral("' ist kein gültiger Integerwert"));
        v = v * 10 + (c - u'0');
        // Testing after each digit keeps v far from overflowing. The bound is one above the
        // largest positive value so that "-2147483648" gets through; "2147483648" passes here and
        // is rejected after the sign has been applied.
        if (v > 2147483648LL)
            throw Konvertierungsfehler(QStringLiteral("'") + text +
                                       QStringLiteral("' ist kein gültiger Integerwert"));
    }
    if (negativ) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max())
        throw Konvertierungsfehler(QStringLiteral("'") + text +
                                   QStringLiteral("' ist kein gültiger Integerwert"));
    return static_cast<std::int32_t>(v);
}

QString makrozahltext(double wert) {
    if (!std::isfinite(wert)) throw Konvertierungsfehler(QStringLiteral("Gleitkommaüberlauf"));
    // Whole numbers are written without decimals or exponent, 5.0 as "5". The bound of 1e15 keeps
    // the cast to 64 bits in range, and infinity and NaN have already been thrown out above.
    if (wert == std::trunc(wert) && std::fabs(wert) < 1e15)
        return QString::number(static_cast<std::int64_t>(wert));
    return allgemeinerzahltext(wert);
}

// ---- Stack helpers --------------------------------------------------------------

bool operanden(int n, const QString& befehl) {
    // Meant to be asked before values are taken off, since Makrostack::entfernen does not look. On
    // false the error is already reported, and the command has only to return.
    if (Stack.stackzeiger >= n) return true;
    kmfehler(1, befehl);
    return false;
}

bool drauflegen(const QString& wert, const QString& befehl) {
    // Values only grow in number and size through pushes, so the sum of all
    // texts is taken again after every few million characters pushed.
    static qsizetype zuwachs = 0;
    // The extra 1 makes pushes of empty texts count too. Adding up all texts at each push would be
    // slow, so it happens once about 4.19 million (1 << 22) characters have been pushed; the sum
    // includes the new value, which is not on the stack yet.
    zuwachs += wert.size() + 1;
    if (zuwachs > (1 << 22)) {
        zuwachs = 0;
        qsizetype summe = wert.size();
        for (int i = 0; i < Stack.stackzeiger; ++i) summe += Stack.zeilen[i].size();
        for (const QString& w : Variablen.werte) summe += w.size();
        if (summe > maxtextsumme) {
            kmfehler(31, befehl);
            return false;
        }
    }
    if (Stack.drauf(wert)) return true;
    kmfehler(31, befehl);
    return false;
}

// ---- Paths -----------------------------------------------------------------------

QString makropfad(const QString& name, bool mussexistieren) {
    // Resolves a name given by a macro to a path below makroordner. An empty result means refused,
    // and that also covers absolute names, names with a drive letter and the case that no folder
    // is set.
    if (name.isEmpty() || makroordner.isEmpty()) return {};
    if (name.startsWith(u'/') || name.startsWith(u'\\') || (name.size() >= 2 && name[1] == u':'))
        return {};
    QString basis = makroordner;
    if (!basis.endsWith(u'/')) basis += u'/';
    QString n = name;
    n.replace(u'\\', u'/');
    QStringList teile;
    for (const QString& t : n.split(u'/')) {
        if (t.isEmpty() || t == QStringLiteral(".")) continue;
        // ".." is resolved on the text alone: "a/../b.txt" becomes "b.txt", while "../b.txt" has
        // nothing left to remove and is refused.
        if (t == QStringLiteral("..")) {
            if (teile.isEmpty()) return {};
            teile.removeLast();
            continue;
        }
        teile << t;
    }
    if (teile.isEmpty()) return {};
    // Each part matched without regard to case; an exact match wins.
    QString pfad = basis;
    for (int i = 0; i < teile.size(); ++i) {
        const bool letzte = i == teile.size() - 1;
        QString gefunden;
        QDir dir(pfad);
        if (dir.exists(teile[i])) {
            gefunden = teile[i];
        } else {
            const QStringList eintraege = dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : eintraege)
                if (e.compare(teile[i], Qt::CaseInsensitive) == 0) {
                    gefunden = e;
                    break;
                }
        }
        if (gefunden.isEmpty()) {
            // A file that is about to be created may be missing, so its name is taken as written.
            // A missing folder on the way is refused in both modes; nothing is created here.
            if (letzte && !mussexistieren) {
                pfad += teile[i];
                break;
            }
            return {};
        }
        pfad += gefunden;
        if (!letzte) pfad += u'/';
    }
    // Links must not lead out of the folder either.
    const QString wurzel = QFileInfo(basis).canonicalFilePath();
    QFileInfo ziel(pfad);
    // A path that does not exist has no canonical form, so its folder is tested instead. The slash
    // added there lets the macro folder itself pass, and the slash in the comparison keeps
    // "/makro2/x" from counting as inside "/makro".
    const QString echt = ziel.exists() ? ziel.canonicalFilePath()
                                       : QFileInfo(ziel.path()).canonicalFilePath() + u'/';
    if (wurzel.isEmpty() || !(echt.startsWith(wurzel + u'/'))) return {};
    if (mussexistieren && !ziel.isFile()) return {};
    return pfad;
}

// ---- Errors ------------------------------------------------------------------------

QString kmfehlertext(std::uint8_t code, const QString& text) {
    const QString dq = QStringLiteral("\"");
    // text is the command, file or name that the sentence mentions; some codes, such as 3 and 25,
    // ignore it. A code without a case reads like 13.
    switch (code) {
        case 1:
            return QStringLiteral("Zuwenig Parameter für ") + text;
        case 2:
            return QStringLiteral("Unterprogramm ") + dq + text + dq +
                   QStringLiteral(" nicht gefunden");
        case 3:
            return QStringLiteral("RETURN ohne CALL");
        case 4:
            return QStringLiteral("ENDGROUP ohne GROUP");
        case 5:
            return QStringLiteral("Ungültiger Parameter bei ") + text;
        case 6:
            return QStringLiteral("Fehlende Datei: ") + text;
        case 7:
            return text + QStringLiteral(" innerhalb von Dialogdefintionen nicht erlaubt");
        case 8:
            return text + QStringLiteral(" außerhalb von Dialogdefintionen nicht erlaubt");
        case 9:
            return QStringLiteral("Divison durch 0 bei ") + text;
        case 10:
            return text + QStringLiteral(" nur innerhalb von Schleifen erlaubt");
        case 11:
            return QStringLiteral("Schleifende ohne Schleifenanfang");
        case 12:
            return text + QStringLiteral(" ohne IF");
        case 13:
            return QStringLiteral("Schwerer Fehler bei ") + text;
        case 14:
            return QStringLiteral("Datenmaske ") + text + QStringLiteral(" nicht vorhanden");
        case 15:
            return QStringLiteral("Die Stückliste ") + dq + text + dq +
                   QStringLiteral(" kann nicht erzeugt werden");
        case 16:
            return QStringLiteral("Es wurde noch keine Stückliste erzeugt.");
        case 17:
            return QStringLiteral("Der Eintrag ") + dq + text + dq +
                   QStringLiteral(" ist in der aktuellen Stückliste nicht vorhanden");
        case 18:
            return QStringLiteral("Zugriffsfehler auf die Stückliste bei ") + text +
                   QStringLiteral(".");
        case 19:
            return QStringLiteral("Die gewählte Stückliste enthält keine Einträge");
        case 20:
            return QStringLiteral("Das Symbol ") + text +
                   QStringLiteral(" konnte nicht gefunden werden.");
        case 21:
            return QStringLiteral("Unerlaubter rekursiver Aufruf von ") + text +
                   QStringLiteral(".");
        case 22:
            return QStringLiteral("Die aufgerufene Datei ") + text +
                   QStringLiteral(" konnte nicht gestartet werden.");
        case 23:
            return QStringLiteral("Das eingebundene Makro ") + text +
                   QStringLiteral(" konnte nicht gefunden werden.");
        case 24:
            return QStringLiteral("Die Datei ") + text + QStringLiteral(" ist kein Makro");
        case 25:
            return QStringLiteral(
                "Die maximale Anzahl von Ebenen ist bereits erreicht, eine neue Ebene kann nicht "
                "angelegt werden.");
        case 26:
            return QStringLiteral(
                "Die maximale Anzahl von Unterebenen ist bereits erreicht, eine neue Unterebene "
                "kann nicht angelegt werden.");
        case 27:
            return QStringLiteral("Es ist bereits eine Datei zum Speichern geöffnet.");
        case 28:
            return QStringLiteral("Es ist bereits eine Datei zum Laden geöffnet.");
        case 29:
            return QStringLiteral("Es ist keine Datei zum Laden geöffnet.");
        case 30:
            return QStringLiteral("Es ist keine Datei zum Speichern geöffnet.");
        case 31:
            return QStringLiteral("Speichergrenze des Makros überschritten bei ") + text;
        default:
            return QStringLiteral("Schwerer Fehler bei ") + text;
    }
}

// Reports an error and asks the run to stop, but returns to the caller, so a command has to leave
// by itself afterwards. kmfehler(1, "ADD") shows "Zuwenig Parameter für ADD", followed by " in
// NAME#" when aufrufnamen[0] holds NAME.
void kmfehler(std::uint8_t code, const QString& text) {
    QString meldung = kmfehlertext(code, text);
    if (!aufrufnamen[0].isEmpty())
        meldung += QStringLiteral(" in ") + aufrufnamen[0] + QStringLiteral("#");
    // A dialog built by BEGINDIALOG is freed by its own unit.
    if (makrohooks.fehlermeldung) makrohooks.fehlermeldung(meldung);
    // Lets interpreter tell an error from a stop by the user, so that the status line does not
    // also announce an aborted macro.
    makrofehlergemeldet = 1;
    makroabbruch = 1;
}

// ---- Dispatch ------------------------------------------------------------------------

void befehleintragen(Befehlstabelle& tabelle, const char* name, Makrobefehl befehl) {
    // A name that is not in the keyword list is dropped without a message, so a misspelt
    // registration shows up as a command that does nothing. Registering a name twice keeps the
    // later entry.
    const int i = schluesselwortindex(QString::fromLatin1(name));
    if (i >= 0) tabelle[i] = befehl;
}

namespace {

// Built at the first command and then kept. A keyword that none of the four groups registers has
// an empty cell; its row is recognised, but has no effect.
const Befehlstabelle& befehlstabelle() {
    static const Befehlstabelle tabelle = [] {
        Befehlstabelle t{};
        rechenbefehleeintragen(t);
        steuerbefehleeintragen(t);
        textdateibefehleeintragen(t);
        stapelbefehleeintragen(t);
        return t;
    }();
    return tabelle;
}

const std::array<QString, schluesselwortanzahl>& befehlsnamen() {
    static const std::array<QString, schluesselwortanzahl> namen = [] {
        std::array<QString, schluesselwortanzahl> n;
        for (int i = 0; i < schluesselwortanzahl; ++i)
            n[i] = QString::fromLatin1(schluesselwoerter[i]);
        return n;
    }();
    return namen;
}

void befehlausfuehren(int index, const QString& befehl) {
    // No exception leaves a command: running out of memory becomes error 31 and everything else
    // error 13. Both set makroabbruch, so the loop in interpreter ends after this row.
    try {
        if (const Makrobefehl b = befehlstabelle()[index]) b(befehl);
    } catch (const std::bad_alloc&) {
        kmfehler(31, befehl);
    } catch (...) {
        kmfehler(13, befehl);
    }
}

}  // namespace

double makromassstabholen() {
    // The drawing's scale stands in when the part number lies above the table or the part's own
    // scale is 0.
    const double s = aktplanteil <= maxplanteile ? planteilmassstab[aktplanteil] : 0.0;
    return s != 0.0 ? s : zeichnungsmassstab;
}

// Runs one command by its name, whatever its case. Unlike a program row, a word that is no keyword
// is ignored here and not pushed.
void ausfuehren(const QString& wort) {
    const QString befehl = wort.toUpper();
    makromassstab = makromassstabholen();
    const int i = schluesselwortindex(befehl);
    if (i >= 0) befehlausfuehren(i, befehl);
}

void befehlinterpretieren(std::int32_t i) {
    static const Token leer;
    const Token& t = i >= 0 && i < Programm.anzahl() ? Programm.zeilen[i] : leer;
    if (t.befehl >= 0) {
        // Fetched again before each command, so the handler works with the scale of the part that
        // is current at that moment.
        makromassstab = makromassstabholen();
        befehlausfuehren(t.befehl, befehlsnamen()[t.befehl]);
        return;
    }
    // A variable pushes its value; a value that names a later variable is
    // replaced again.
    QString wert = t.text;
    int z = Variablen.suchen(t.klein);
    // Follows a value only to a higher row, so z grows with each turn and two variables naming
    // each other cannot loop forever. With a = "b" in row 40 and b = "5" in row 41, the row "a"
    // pushes "5"; were b in row 39, it would push "b".
    while (z >= 0) {
        wert = Variablen.werte[z];
        const int weiter = Variablen.suchen(wert.toLower());
        if (weiter <= z) break;
        z = weiter;
    }
    // The prefix is three characters long, so "$@§abc" is pushed as "abc". It must still be there
    // during the search above, where it keeps a literal from being taken for a variable name.
    if (wert.contains(literalpraefix)) wert.remove(0, 3);
    drauflegen(wert, t.text);
}

// ---- Run ---------------------------------------------------------------------------

namespace {

std::int64_t laufzeitms() {
    if (makrohooks.laufzeit) return makrohooks.laufzeit();
    static QElapsedTimer uhr;
    if (!uhr.isValid()) uhr.start();
    return uhr.elapsed();
}

// Writes the system variables as text, once per fresh run. The vertical sheet edges are subtracted
// from the origin because sheet coordinates grow downwards and macro coordinates upwards: with
// origin 200, top 0, height 200 and both factors 1, papertop is 200 and paperbottom 0.
void systemvariablenschreiben() {
    const double s = makromassstab, f = einheitenfaktor;
    auto zahl = [](double v) {
        return std::isfinite(v) ? allgemeinerzahltext(v) : QStringLiteral("0");
    };
    const std::pair<const char*, QString> werte[] = {
        {"workb", zahl(blattbreite * f * s)},
        {"workh", zahl(blatthoehe * f * s)},
        {"pi", allgemeinerzahltext(std::numbers::pi)},
        {"e", allgemeinerzahltext(std::numbers::e)},
        {"cursorx", "0"},
        {"cursory", "0"},
        {"mousebutton", "0"},
        {"paperleft", zahl((blattlinks - benutzerursprungx) * f * s)},
        {"paperright", zahl((blattlinks + blattbreite - benutzerursprungx) * f * s)},
        {"papertop", zahl((benutzerursprungy - blattoben) * f * s)},
        {"paperbottom", zahl((benutzerursprungy - blattoben - blatthoehe) * f * s)},
        {"maßstab", zahl(s)},
        {"einheit", einheitenname},
        {"umrfaktor", zahl(f)},
        {"linex1", "0"},
        {"liney1", "0"},
        {"linex2", "0"},
        {"liney2", "0"},
        {"linewidth", "0"},
        {"linestyle", "0"},
        {"linered", "0"},
        {"linegreen", "0"},
        {"lineblue", "0"},
        {"arcxm", "0"},
        {"arcym", "0"},
        {"arcrx", "0"},
        {"arcry", "0"},
        {"arcw1", "0"},
        {"arcw2", "0"},
        {"arcw3", "0"},
        {"arcwidth", "0"},
        {"arcstyle", "0"},
        {"arcred", "0"},
        {"arcgreen", "0"},
        {"arcblue", "0"},
    };
    // The names need UTF-8 because of "maßstab". Since the variable list has just been emptied,
    // they take rows 0 to 34, and variables the macro defines itself come after them.
    for (const auto& [name, wert] : werte) Variablen.setzen(QString::fromUtf8(name), wert);
}

void frischerstart() {
    Stack.leeren();
    Variablen.leeren();
    programmzeiger = 0;
    schleifentiefe = 0;
    aufruftiefe = 0;
    ifzaehler = 0;
    ifmerker = 0;
    makroschrift = QStringLiteral("Arial");
    makroschriftgroesse = 3.5;
    makrotextwinkel = 0.0;
    makrotextstil = 0;
    makrolinientyp = 1;
    makroschraffur.clear();
    makrorandfarbe = aktfarbe;
    makroundooffen = 0;
    stuecklisteerzeugt = 0;
    makrostartflaechenfarbe = aktflaechenfarbe;
    for (auto& n : aufrufnamen) n.clear();
    aufrufnamenbelegt = 0;
    for (auto& n : sprungmarken) n.clear();
    sprungmarkenziele.fill(0);
    sprungmarkenanzahl = 0;
    aufrufnamenanzahl = 0;
    // Has to precede the next call, which multiplies the sheet measures by makromassstab, and both
    // have to follow Variablen.leeren.
    makromassstab = makromassstabholen();
    systemvariablenschreiben();
}

// The end of a run (also after a failure outside a command branch).
void laufbeenden() {
    makrodateienschliessen();
    if (makrohooks.hintpanelverbergen) makrohooks.hintpanelverbergen();
    if (makrohooks.panelmodus) makrohooks.panelmodus(false);
    if (makrohooks.makropanelzeigen) makrohooks.makropanelzeigen(false);
    makrobeendet = 1;
    // A non-empty makroordneralt is the folder to return to; clearing it keeps a later call from
    // setting the folder again.
    if (!makroordneralt.isEmpty()) {
        makroordner = makroordneralt;
        makroordneralt.clear();
    }
    // After an outside run the editor's own list comes back from the copy that makrostarten made.
    // After a run from the editor, Programm, Stack and Variablen are left as they are.
    if (!makrodatei.isEmpty()) {
        Programm = Programmbackup;
        Stack.leeren();
        Variablen.leeren();
    }
}

void farbezurueck() {
    aktflaechenfarbe = makrostartflaechenfarbe;
    if (makrohooks.sekundaerfarbezeigen) makrohooks.sekundaerfarbezeigen(aktflaechenfarbe);
}

}  // namespace

void interpreter() {
    // A fresh start resets stack, variables and pointer; a resumed run must skip that, as it
    // continues at the row after the pick.
    if (!makrowartet) {
        frischerstart();
    } else {
        // Resume after a pick: the tool goes back; the pick's values are
        // written by the pick input.
        makrowartet = 0;
        makrowartetlinie = 0;
        makrowartetbogen = 0;
        // Has to happen before the loop: with the pick tool still set, the first row executed
        // would be taken for a new pick and suspend the run again.
        if (aktwerkzeug == makropickwerkzeug)
            aktwerkzeug = static_cast<std::uint16_t>(makrowerkzeugalt);
    }
    std::int64_t letzte = laufzeitms();
    std::uint32_t zaehler = 0;
    bool pick = false;
    for (;;) {
        befehlinterpretieren(programmzeiger);
        // Advances after the command too, so a command that sets programmzeiger itself continues
        // one row behind the value it set.
        ++programmzeiger;
        // A pick leaves the loop without ending the run; programmzeiger already points to the row
        // at which the next call continues.
        if (aktwerkzeug == makropickwerkzeug) {
            pick = true;
            break;
        }
        if (makroabbruch) break;
        if (Programm.endet(programmzeiger)) break;
        // Every 50 ms the user may stop the run.
        if ((++zaehler & 63) == 0) {
            // The clock is read at every 64th row only, so short rows are not slowed down by it.
            // The hook can set makroabbruch, hence the test right after it.
            const std::int64_t jetzt = laufzeitms();
            if (jetzt - letzte >= 50) {
                letzte = jetzt;
                if (makrohooks.ereignissedurchlassen) makrohooks.ereignissedurchlassen();
                if (makroabbruch) break;
            }
        }
    }
    // A pick in the last row leaves nothing to resume, so the run is ended just like one without a
    // pick.
    if (!pick || Programm.endet(programmzeiger)) {
        if (makroabbruch && !makrofehlergemeldet && makrohooks.statuszeilesetzen)
            makrohooks.statuszeilesetzen(QStringLiteral("Makro abgebrochen."));
        laufbeenden();
    }
    // Also runs when the macro is suspended, so the user picks with the fill colour that was set
    // when the macro started.
    farbezurueck();
}

void makrostarten(const QString& quelltext) {
    auswahlaufheben();
    makrobeendet = 0;
    makrozufall.seed(makrohooks.zufallssaat
                         ? makrohooks.zufallssaat()
                         : static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    // A suspended run continues with the Programm it already has: quelltext is not compiled, the
    // panels stay as they are and the abort flags are not reset. The random generator has been
    // seeded anew by this point, though.
    if (aktwerkzeug == makropickwerkzeug && makrowartet) {
        makroinaktiv = 0;
        try {
            interpreter();
        } catch (...) {
            kmfehler(13, QStringLiteral("Interpreter"));
            laufbeenden();
        }
        makroinaktiv = 1;
        return;
    }
    makrodialogoffen = 0;
    if (makrohooks.makropanelzeigen) makrohooks.makropanelzeigen(true);
    if (makrohooks.panelmodus) makrohooks.panelmodus(true);
    if (makrohooks.pause) makrohooks.pause(5);
    makroabbruch = 0;
    makrofehlergemeldet = 0;
    makrowartet = 0;
    makrowartetlinie = 0;
    makrowartetbogen = 0;
    makrogruppeoffen = 0;
    // frischerstart clears the names as well, but only after compiling; without this, an error
    // during compilation would add a name from the previous run.
    for (auto& n : aufrufnamen) n.clear();
    aufrufnamenbelegt = 0;

    // Compile, or read the compiled file of an outside run.
    bool gut = true;
    if (!makrodatei.isEmpty()) {
        // Copied before the file is read, because laufbeenden restores the copy after a failure
        // too, as long as makrodatei is set.
        Programmbackup = Programm;
        QStringList zeilen;
        if (!makrodateilesen(makrodatei, zeilen)) {
            Programm.leeren();
            tokenanzahl = 0;
            kmfehler(6, makrodatei);
            gut = false;
        } else if (zeilen.size() > maxtokens) {
            Programm.leeren();
            tokenanzahl = 0;
            kmfehler(31, QStringLiteral("INCLUDE"));
            gut = false;
        } else {
            Programm.leeren();
            // No closing rows are added: makrodateischreiben saves them with the list, and a row
            // past the end counts as the end anyway.
            for (const QString& z : zeilen) Programm.anhaengen(z);
            tokenanzahl = static_cast<std::int32_t>(zeilen.size());
        }
    } else if (!checksource(quelltext, true, false)) {
        kmfehler(31, QStringLiteral("Programm"));
        gut = false;
    }
    befehlsketteaufbauen();
    if (!gut) {
        // The panels are already open and the editor's list may have been replaced, so a failed
        // start has to go through the same closing steps as a finished run.
        laufbeenden();
        makroinaktiv = 1;
        return;
    }
    makroinaktiv = 0;
    // Catches what is thrown outside a command, for instance while a value is pushed, because
    // befehlausfuehren covers only the handlers. laufbeenden is called here since interpreter was
    // left before its own closing part finished.
    try {
        interpreter();
    } catch (const std::bad_alloc&) {
        kmfehler(31, QStringLiteral("Programm"));
        laufbeenden();
    } catch (...) {
        kmfehler(13, QStringLiteral("Programm"));
        laufbeenden();
    }
    makroinaktiv = 1;
    if (makrohooks.neuzeichnen) makrohooks.neuzeichnen();
}
