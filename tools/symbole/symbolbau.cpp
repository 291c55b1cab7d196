/*
 * Turns a text description of drawing symbols into symbol files. A reader works through the text
 * line by line and gives each symbol a flat list of elements, with placed parts and repeated rows
 * already copied out and turned. The builder then resets the global drawing model, appends the
 * elements in order, forms groups by selecting their members and saves the whole selection. Since
 * all of this goes through shared globals, symbols are built strictly one after another, each from
 * a full reset. Faults in the text come back with a line number, faults in building with the
 * symbol or file name; old symbol files are removed only after every symbol has been written.
 */
#include "symbole/symbolbau.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <numbers>
#include <optional>

#include "files/symbolfunktionen.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/modell.h"
#include "model/strukturpruefung.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/fonts.h"
#include "platform/rounding.h"
#include "render/flaechen.h"
#include "render/zeichentest.h"

namespace {

// ---- Reading the description ------------------------------------------------------------

using Elemente = std::vector<Symbolelement>;

// Rotation about the origin, then a move.
struct Lage {
    // In the description's coordinates, where y points up and positive degrees turn
    // counterclockwise. The defaults leave everything where it is.
    double dx = 0, dy = 0, winkel = 0;

    // Turns first, then moves. With dx = 10 and winkel = 90 the point (2, 1) goes to (-1, 2) and
    // then to (9, 2).
    QPointF abbilden(QPointF p) const {
        double c = 1, s = 0;
        // Quarter turns exactly, so that a turned part keeps whole numbers.
        if (const double v = winkel / 90.0; v == std::floor(v)) {
            // Number of quarter turns from 0 to 3, also for negative angles: -90 gives v = -1, and
            // (-1 + 4) % 4 = 3, so c = 0 and s = -1. fmod comes before the cast so that a huge
            // angle still fits an int.
            const int k = ((static_cast<int>(std::fmod(v, 4.0)) % 4) + 4) % 4;
            c = k == 0 ? 1 : k == 2 ? -1 : 0;
            s = k == 1 ? 1 : k == 3 ? -1 : 0;
        } else {
            const double w = winkel * std::numbers::pi / 180.0;
            c = std::cos(w);
            s = std::sin(w);
        }
        return {p.x() * c - p.y() * s + dx, p.x() * s + p.y() * c + dy};
    }
    // Works on its own copy, so the part in the store stays unturned and can be placed again at
    // other angles.
    Symbolelement abbilden(Symbolelement e) const {
        for (QPointF& p : e.punkte) p = abbilden(p);
        // An arc's angles are taken in its own turned frame: a circular arc
        // turns by its angles, an ellipse by its frame.
        if (e.art == Symbolelement::Bogen && e.rx == e.ry) {
            // Equal angles stand for the full circle, which looks the same after any turn and is
            // left alone. An arc from 0 to 90 turned by 90 becomes 90 to 180; sums above 360 are
            // not folded back.
            if (e.anfang != e.ende) {
                e.anfang += winkel;
                e.ende += winkel;
            }
        } else if (e.art == Symbolelement::Bogen || e.art == Symbolelement::Text) {
            e.drehung += winkel;
        }
        return e;
    }
};

// Reads one description. Pen, line type, colour, parts and open blocks carry over from line to
// line, so the order of the lines matters. lesen() moves the result out, so an object is meant for
// a single run.
class Leser {
public:
    // Any fault ends the run: helpers throw the reason as a QString, and it is caught here and
    // joined to the current line number. The result is then empty, even if earlier symbols were
    // complete.
    std::vector<Symbolbeschreibung> lesen(const QString& text, QString& fehler) {
        const QStringList zeilen = text.split(QLatin1Char('\n'));
        try {
            for (nummer_ = 1; nummer_ <= zeilen.size(); ++nummer_)
                zeile(zeilen[nummer_ - 1].trimmed());
            // The loop ends one past the last line. Faults found only at the end, such as a
            // missing "ende", should name a line that exists.
            nummer_ = static_cast<int>(zeilen.size());
            if (!offen_.empty()) abbruch(QStringLiteral("\"ende\" fehlt"));
            symbolabschliessen();
        } catch (const QString& grund) {
            fehler = QStringLiteral("Zeile %1: %2").arg(nummer_).arg(grund);
            return {};
        }
        // The move is spelled out because a member, unlike a local variable, would otherwise be
        // copied on return.
        return std::move(symbole_);
    }

private:
    [[noreturn]] static void abbruch(const QString& grund) { throw grund; }

    static double zahl(const QString& t) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || !std::isfinite(v)) abbruch(QStringLiteral("keine Zahl: \"%1\"").arg(t));
        return v;
    }
    // Reads the words from index ab to the end as numbers and checks how many there are;
    // hoechstens = -1 means no upper limit. For "linie 0 0 10 5" with ab = 1 there are 5 - 1 = 4
    // values.
    static std::vector<double> zahlen(const QStringList& w, qsizetype ab, qsizetype mindestens,
                                      qsizetype hoechstens = -1) {
        const qsizetype n = w.size() - ab;
        if (n < mindestens || (hoechstens >= 0 && n > hoechstens))
            abbruch(QStringLiteral("falsche Anzahl Werte für \"%1\"").arg(w[0]));
        std::vector<double> z;
        for (qsizetype i = ab; i < w.size(); ++i) z.push_back(zahl(w[i]));
        return z;
    }
    // Takes the values in pairs: 0 0 10 5 becomes (0, 0) and (10, 5). An odd count means that a
    // coordinate was forgotten, so it is refused instead of dropping the last value.
    static std::vector<QPointF> punkte(const std::vector<double>& z) {
        if (z.size() % 2 != 0) abbruch(QStringLiteral("ungerade Anzahl Koordinaten"));
        std::vector<QPointF> p;
        for (std::size_t i = 0; i + 1 < z.size(); i += 2) p.emplace_back(z[i], z[i + 1]);
        return p;
    }
    static QStringList woerter(const QString& zeile) {
        return zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // The text after the first n words of a line.
    static QString rest(const QString& zeile, int n) {
        // Skips a word and the blanks after it, n times. The line must come in trimmed, since a
        // leading blank would count as a word. Blanks further on are kept: n = 4 on "text 0 0 5 A
        // B" gives "A  B" with both spaces.
        qsizetype i = 0;
        for (int k = 0; k < n; ++k) {
            while (i < zeile.size() && !zeile[i].isSpace()) ++i;
            while (i < zeile.size() && zeile[i].isSpace()) ++i;
        }
        return zeile.mid(i).trimmed();
    }

    // The attributes are fixed when the line is read. A later "stift" doesn't change earlier
    // elements, and a part keeps the pen it was defined with wherever it is placed.
    Symbolelement neu(Symbolelement::Art art) const {
        Symbolelement e;
        e.art = art;
        e.stift = stift_;
        e.linientyp = linientyp_;
        e.farbe = farbe_;
        return e;
    }

    // Where the elements of the current line go: the open part or group, or
    // the symbol.
    Elemente& ziel() {
        if (!aktuell_) abbruch(QStringLiteral("kein \"symbol\" davor"));
        // A part is never inside another block, so it is the outermost one.
        if (!offen_.empty() && offen_.front().baustein) return bausteine_[offen_.front().name];
        // An open group doesn't redirect anything: its members go into the symbol's own list,
        // between the start and end markers.
        return aktuell_->elemente;
    }

    // Runs when the next "symbol" begins and at the end of the text, since a symbol has no closing
    // line of its own. Only here is it known whether a size and at least one element were given.
    // With no symbol open it does nothing.
    void symbolabschliessen() {
        if (!aktuell_) return;
        if (aktuell_->breite <= 0 || aktuell_->hoehe <= 0)
            abbruch(QStringLiteral("\"groesse\" fehlt für \"%1\"").arg(aktuell_->pfad));
        if (aktuell_->elemente.empty()) abbruch(QStringLiteral("leeres Symbol"));
        symbole_.push_back(std::move(*aktuell_));
        aktuell_.reset();
    }

    void zeile(const QString& zeile) {
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#'))) return;
        const QStringList w = woerter(zeile);
        // The command runs before the target is looked up, because it may itself open a block or
        // begin a new symbol. Settings return no elements and so never ask for a target.
        const Elemente neue = befehl(zeile, w);
        if (neue.empty()) return;
        Elemente& z = ziel();
        z.insert(z.end(), neue.begin(), neue.end());
    }

    // One command; returns the elements it draws.
    Elemente befehl(const QString& zeile, const QStringList& w) {
        const QString& b = w[0];
        if (b == QLatin1String("symbol")) {
            if (!offen_.empty()) abbruch(QStringLiteral("\"ende\" fehlt"));
            symbolabschliessen();
            aktuell_.emplace();
            aktuell_->pfad = rest(zeile, 1);
            aktuell_->zeile = nummer_;
            // Needs at least one folder and a name. "A/B" passes; "B", "A//B", "/B" and any path
            // with a ".." part are refused.
            const QStringList teile = aktuell_->pfad.split(QLatin1Char('/'));
            if (teile.size() < 2 || teile.contains(QString()) ||
                teile.contains(QStringLiteral("..")))
                abbruch(QStringLiteral("Symbolname ohne Ordner"));
            // Each symbol starts with pen 1, line type 1, colour 0 and no parts; nothing carries
            // over from the one before.
            stift_ = linientyp_ = 1;
            farbe_ = 0;
            bausteine_.clear();
            return {};
        }
        if (!aktuell_) abbruch(QStringLiteral("kein \"symbol\" davor"));
        if (b == QLatin1String("massstab")) {
            aktuell_->massstab = zahlen(w, 1, 1, 1)[0];
            // Written as "not greater than 0", the form used for the other positive values here
            // too.
            if (!(aktuell_->massstab > 0)) abbruch(QStringLiteral("Maßstab nicht positiv"));
            return {};
        }
        if (b == QLatin1String("groesse")) {
            const auto z = zahlen(w, 1, 2, 2);
            aktuell_->breite = z[0];
            aktuell_->hoehe = z[1];
            return {};
        }
        if (b == QLatin1String("stift")) {
            // The cast cuts decimals off before the range is tested, so 2.7 becomes pen 2.
            stift_ = static_cast<int>(zahlen(w, 1, 1, 1)[0]);
            if (stift_ < 1 || stift_ > symbolstifte) abbruch(QStringLiteral("Stift außerhalb"));
            return {};
        }
        if (b == QLatin1String("linientyp")) {
            linientyp_ = static_cast<int>(zahlen(w, 1, 1, 1)[0]);
            if (linientyp_ < 1 || linientyp_ > 49) abbruch(QStringLiteral("Linientyp außerhalb"));
            return {};
        }
        if (b == QLatin1String("farbe")) {
            bool ok = false;
            const uint rgb = w.size() == 2 ? w[1].toUInt(&ok, 16) : 0;
            if (!ok || rgb > 0xFFFFFF) abbruch(QStringLiteral("Farbe als RRGGBB"));
            // Swaps red and blue, because the stored colour has red in its lowest byte: FF8000
            // becomes 0080FF.
            farbe_ = static_cast<std::int32_t>((rgb >> 16) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
            return {};
        }
        if (b == QLatin1String("gruppe") || b == QLatin1String("baustein")) {
            const QString name = rest(zeile, 1);
            if (name.isEmpty()) abbruch(QStringLiteral("Name fehlt"));
            const bool baustein = b == QLatin1String("baustein");
            if (baustein) {
                // ziel() looks only at the outermost block to find an open part, so a part must
                // never begin inside another block. A group inside a part is fine.
                if (!offen_.empty()) abbruch(QStringLiteral("Baustein in einem Block"));
                // "setze" takes the name as a single word, so a name with a blank could never be
                // placed. Group names may have blanks.
                if (w.size() != 2) abbruch(QStringLiteral("Bausteinname mit Leerzeichen"));
                // Creates the entry at once, so that even an empty part is known to "setze";
                // defining the same name again starts over.
                bausteine_[name].clear();
            }
            offen_.push_back({baustein, name});
            if (baustein) return {};
            Symbolelement e = neu(Symbolelement::Gruppenanfang);
            e.text = name;
            return {e};
        }
        if (b == QLatin1String("ende")) {
            if (offen_.empty()) abbruch(QStringLiteral("\"ende\" ohne Block"));
            // Read before the block is removed. Ending a part draws nothing, while ending a group
            // leaves a marker that the builder later acts on.
            const bool baustein = offen_.back().baustein;
            offen_.pop_back();
            if (baustein) return {};
            return {neu(Symbolelement::Gruppenende)};
        }
        if (b == QLatin1String("setze")) {
            if (w.size() < 4) abbruch(QStringLiteral("\"setze\" Name dx dy [winkel]"));
            const auto it = bausteine_.constFind(w[1]);
            if (it == bausteine_.constEnd())
                abbruch(QStringLiteral("unbekannter Baustein \"%1\"").arg(w[1]));
            const auto z = zahlen(w, 2, 2, 3);
            const Lage lage{z[0], z[1], z.size() > 2 ? z[2] : 0.0};
            Elemente e;
            // Turns each element about the part's own origin and then moves it. Group markers
            // inside the part are copied along, so every placement forms its own group.
            for (const Symbolelement& t : *it) e.push_back(lage.abbilden(t));
            return e;
        }
        if (b == QLatin1String("reihe")) {
            // Five words guarantee that at least one is left for the inner command, so innen[0]
            // below exists.
            if (w.size() < 5) abbruch(QStringLiteral("\"reihe\" n dx dy Befehl"));
            const auto z = zahlen(QStringList(w.mid(0, 4)), 1, 3, 3);
            const int n = static_cast<int>(z[0]);
            // The limit holds for one row. Rows may be nested and then multiply: a row of 3 around
            // a row of 4 gives 12 copies.
            if (n < 1 || n > 1000) abbruch(QStringLiteral("Anzahl außerhalb"));
            const QString befehlszeile = rest(zeile, 4);
            const QStringList innen = woerter(befehlszeile);
            // Only what draws can be repeated; a block or a setting cannot.
            static const QStringList zeichnend = {
                QStringLiteral("linie"),   QStringLiteral("linienzug"), QStringLiteral("rechteck"),
                QStringLiteral("flaeche"), QStringLiteral("kreis"),     QStringLiteral("bogen"),
                QStringLiteral("ellipse"), QStringLiteral("text"),      QStringLiteral("setze"),
                QStringLiteral("reihe")};
            if (!zeichnend.contains(innen[0]))
                abbruch(QStringLiteral("\"%1\" lässt sich nicht wiederholen").arg(innen[0]));
            // The inner command is carried out once and its elements are then copied. The first
            // copy stays in place: "reihe 3 10 0 kreis 0 0 2" gives centres at x = 0, 10 and 20.
            const Elemente eins = befehl(befehlszeile, innen);
            Elemente e;
            for (int i = 0; i < n; ++i)
                for (const Symbolelement& t : eins)
                    e.push_back(Lage{i * z[1], i * z[2]}.abbilden(t));
            return e;
        }
        return {zeichenbefehl(zeile, w)};
    }

    // Handles the commands that draw exactly one element. It doesn't touch the reader's state, it
    // only reads the current attributes through neu().
    Symbolelement zeichenbefehl(const QString& zeile, const QStringList& w) {
        const QString& b = w[0];
        if (b == QLatin1String("linie")) {
            Symbolelement e = neu(Symbolelement::Linie);
            e.punkte = punkte(zahlen(w, 1, 4, 4));
            return e;
        }
        if (b == QLatin1String("linienzug") || b == QLatin1String("flaeche")) {
            const bool flaeche = b == QLatin1String("flaeche");
            Symbolelement e = neu(flaeche ? Symbolelement::Flaeche : Symbolelement::Linienzug);
            // An area needs 6 values, that is three points; an open line needs 4, that is two.
            e.punkte = punkte(zahlen(w, 1, flaeche ? 6 : 4));
            if (e.punkte.size() > 1000) abbruch(QStringLiteral("mehr als 1000 Punkte"));
            return e;
        }
        if (b == QLatin1String("rechteck")) {
            const auto z = zahlen(w, 1, 4, 4);
            if (!(z[2] > 0 && z[3] > 0)) abbruch(QStringLiteral("Rechteck ohne Fläche"));
            Symbolelement e = neu(Symbolelement::Linienzug);
            const double x = z[0], y = z[1], x2 = z[0] + z[2], y2 = z[1] + z[3];
            // The first corner is repeated at the end to close the outline. 0 0 4 3 gives (0, 0),
            // (4, 0), (4, 3), (0, 3), (0, 0). It is a line, so the inside isn't filled.
            e.punkte = {{x, y}, {x2, y}, {x2, y2}, {x, y2}, {x, y}};
            return e;
        }
        if (b == QLatin1String("kreis") || b == QLatin1String("bogen") ||
            b == QLatin1String("ellipse")) {
            Symbolelement e = neu(Symbolelement::Bogen);
            std::vector<double> z;
            if (b == QLatin1String("kreis")) {
                z = zahlen(w, 1, 3, 3);
                e.rx = e.ry = z[2];
            } else if (b == QLatin1String("bogen")) {
                z = zahlen(w, 1, 5, 5);
                e.rx = e.ry = z[2];
                e.anfang = z[3];
                e.ende = z[4];
                // Equal angles would be taken for a full circle further on, so an arc must not
                // have them.
                if (e.anfang == e.ende) abbruch(QStringLiteral("Bogen ohne Winkel"));
            } else {
                z = zahlen(w, 1, 4, 5);
                e.rx = z[2];
                e.ry = z[3];
                if (z.size() > 4) e.drehung = z[4];
            }
            if (!(e.rx > 0 && e.ry > 0)) abbruch(QStringLiteral("Radius nicht positiv"));
            e.punkte = {{z[0], z[1]}};
            return e;
        }
        if (b == QLatin1String("text")) {
            // The first four words are the command, the position and the height. The rest is the
            // text and keeps its inner blanks.
            if (w.size() < 5) abbruch(QStringLiteral("\"text\" x y hoehe Text"));
            const auto z = zahlen(QStringList(w.mid(0, 4)), 1, 3, 3);
            Symbolelement e = neu(Symbolelement::Text);
            e.punkte = {{z[0], z[1]}};
            e.hoehe = z[2];
            if (!(e.hoehe > 0)) abbruch(QStringLiteral("Texthöhe nicht positiv"));
            e.text = rest(zeile, 4);
            return e;
        }
        abbruch(QStringLiteral("unbekannter Befehl \"%1\"").arg(b));
    }

    // The name is needed for parts, where ziel() looks up the list by it. A group's name already
    // travels in its start marker.
    struct Block {
        bool baustein;
        QString name;
    };

    // Line being read, counted from 1.
    int nummer_ = 0;
    std::vector<Symbolbeschreibung> symbole_;
    // Holds a value from a "symbol" line until that symbol is closed.
    std::optional<Symbolbeschreibung> aktuell_;
    QHash<QString, Elemente> bausteine_;
    // Outermost block first; "ende" always closes the last one.
    std::vector<Block> offen_;
    int stift_ = 1, linientyp_ = 1;
    std::int32_t farbe_ = 0;
};

// ---- Building -------------------------------------------------------------------------

// The pens of a new drawing: the DIN widths on pens 1 to 8, 1 mm above.
constexpr double neuestiftbreiten[9] = {0.0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

// Used for measuring a text and for appending it. Both must be the same font, or the stored width
// would not fit the text.
const QString schrift = QStringLiteral("Arial");

// A fixed day for the preview, so a symbol showing the date field is the
// same file on every run.
QDate vorschaudatum() {
    return QDate(2026, 1, 1);
}

// Brings the global model to the state of an empty drawing. The init calls come first, so that
// they can't overwrite the settings made after them, and the undo step is opened last, ready for
// the first object.
void modellvorbereiten(double massstab) {
    modell_init();
    attribute_init();
    vermassung_init();
    gruppen_init();
    textbildobjekte_init();
    flaechen_init();
    zeichentest_init();
    symbolfunktionen_init();
    datumsquelle = vorschaudatum;
    zeichnungsdateiname.clear();
    // Widths are stored as whole numbers, 10000 to the millimetre: pen 1 with 0.18 becomes 1800,
    // and each pen above 8 gets 10000.
    for (int p = 1; p <= maxstifte; ++p)
        stiftbreiten[p] = platform::round64((p <= 8 ? neuestiftbreiten[p] : 1.0) * 10000.0);
    linienzeigen = flaechenzeigen = schraffurenzeigen = beschriftungenzeigen = 1;
    vermassungzeigen = bitmapszeigen = verlaeufezeigen = hilfslinienzeigen = symbolezeigen = 1;
    // Adders take pixels: at zoom 1 and origin 0 they are stored units.
    zoomfaktor = 1;
    ursprungx = ursprungy = ursprungz = 0;
    zeichnungsmassstab = massstab;
    planteilmassstab[std::min<int>(aktplanteil, maxplanteile)] = 0;
    nurauswahlzeichnen = 0;
    undoschrittbeginnen();
}

// The line width the text editor measures for one line.
double textbreite(const QString& text, double hoehe) {
    // Measures at a hundred pixels per unit and divides by 100 afterwards, which keeps two
    // decimals although font sizes are whole pixels. A height of 2.5 is measured at 345 pixels.
    // The size stays between 1 and 100000, so beyond a height of about 724 the width no longer
    // grows.
    const double px = std::min(platform::roundEven(hoehe * 1.38 * 100.0), 100000.0);
    const QFont f = platform::windowsFont(schrift, -static_cast<int>(std::max(px, 1.0)));
    return platform::roundEven(platform::textWidth(f, text)) / 100.0;
}

// Marks the slots von to bis and unmarks all others. If bis is below von, as for a group without
// members, nothing is selected. The evaluation comes last because it follows from the marks.
void auswahlnur(std::int32_t von, std::int32_t bis) {
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        markierungsetzen(s, s >= von && s <= bis ? 1 : 0);
    auswahlvorhanden = bis >= von ? 1 : 0;
    auswahlauswerten();
}

// Appends one element; the store takes y downward.
void anfuegen(const Symbolelement& e) {
    // The adders take pen and line type from these globals and not as arguments, so both must be
    // set before the call.
    aktstift = static_cast<std::uint8_t>(e.stift);
    aktlinientyp = static_cast<TLinientyp>(e.linientyp);
    const auto x = [](QPointF p) { return p.x(); };
    const auto y = [](QPointF p) { return -p.y(); };
    switch (e.art) {
        case Symbolelement::Linie:
            linieanfuegen(e.farbe, x(e.punkte[0]), y(e.punkte[0]), x(e.punkte[1]), y(e.punkte[1]));
            break;
        case Symbolelement::Linienzug:
        case Symbolelement::Flaeche: {
            // The polygon adder reads its points from shared arrays, here filled from index 0. The
            // reader's limit of 1000 points also keeps the count well within 16 bits.
            for (std::size_t i = 0; i < e.punkte.size(); ++i) {
                punktex[i] = x(e.punkte[i]);
                punktey[i] = y(e.punkte[i]);
            }
            punktanzahl = static_cast<std::uint16_t>(e.punkte.size());
            // Line type -1 makes the polygon a filled area. It has to be set before the append,
            // which reads it.
            if (e.art == Symbolelement::Flaeche) aktlinientyp = -1;
            polygonanfuegen(e.farbe);
            if (e.art == Symbolelement::Flaeche) {
                // The polygon just appended is the last object. Its border is switched on and gets
                // the colour of the area.
                Tpolygondaten& d = *polygonsatz(objektanzahl);
                d.rand = 1;
                d.randfarbe = e.farbe;
            }
            break;
        }
        case Symbolelement::Bogen:
            boganfuegen(e.farbe, x(e.punkte[0]), y(e.punkte[0]), e.rx, e.ry,
                        static_cast<float>(e.anfang), static_cast<float>(e.ende),
                        static_cast<float>(e.drehung));
            break;
        case Symbolelement::Text:
            // Text lines count from 1. The format string needs one digit per character, so it is
            // made exactly as long as the text.
            fliestextzeilen[1] = e.text;
            fliestextformate[1] = QString(e.text.size(), QLatin1Char('0'));
            fliestextanfuegen(schrift, 1, x(e.punkte[0]), y(e.punkte[0]),
                              static_cast<float>(textbreite(e.text, e.hoehe)),
                              static_cast<float>(e.hoehe), static_cast<float>(e.drehung), 0,
                              e.farbe, 0, 0, 0, 0, 100);
            break;
        // The markers append nothing; symbolbauen() deals with them before it gets here.
        case Symbolelement::Gruppenanfang:
        case Symbolelement::Gruppenende:
            break;
    }
}

}  // namespace

// An empty result has two meanings: with a message the text was faulty, without one it described
// no symbol. That is why fehler is cleared first.
std::vector<Symbolbeschreibung> symbolbeschreibunglesen(const QString& text, QString& fehler) {
    fehler.clear();
    return Leser().lesen(text, fehler);
}

// Group markers count as elements, and each becomes an object of its own. Three lines in one group
// are 5 elements and give 7.
std::int32_t symbolobjektanzahl(const Symbolbeschreibung& s) {
    return static_cast<std::int32_t>(s.elemente.size()) + 2;
}

// Returns false with a message at the first element or file that fails; the model is then left
// half built, which does no harm to the next call because that begins with a reset.
bool symbolbauen(const Symbolbeschreibung& s, const QString& datei, QString& fehler) {
    modellvorbereiten(s.massstab);
    // Groups are closed as the user makes them: select the members, group.
    std::vector<std::pair<std::int32_t, QString>> offen;
    for (const Symbolelement& e : s.elemente) {
        if (e.art == Symbolelement::Gruppenanfang) {
            // Remembers the slot the first member will get. Groups may nest, so the open ones form
            // a stack.
            offen.emplace_back(objektanzahl + 1, e.text);
            continue;
        }
        if (e.art == Symbolelement::Gruppenende) {
            // The range runs to the current last object, so an outer group also takes in the
            // objects that closing an inner one has added. An end marker must have its start
            // marker earlier in the list, since back() needs an entry.
            auswahlnur(offen.back().first, objektanzahl);
            // gruppebilden() has no arguments: it works on the selection and this name, so both
            // must be set first.
            neuergruppenname = offen.back().second;
            offen.pop_back();
            gruppebilden();
            continue;
        }
        const std::int32_t vorher = objektanzahl;
        anfuegen(e);
        // Each element must give exactly one object. If an adder refuses one, the slot numbers
        // kept for open groups and the expected object count would no longer be right.
        if (objektanzahl != vorher + 1) {
            fehler = QStringLiteral("%1: ein Element wurde nicht angefügt").arg(s.pfad);
            return false;
        }
        undoneuesobjekt(objektanzahl);
    }
    // Saving takes the selection, so everything built is selected, finished groups included.
    auswahlnur(1, objektanzahl);
    QDir().mkpath(QFileInfo(datei).absolutePath());
    symbolspeicherdateiname = datei;
    if (!symbolspeichern()) {
        fehler = QStringLiteral("%1: nicht geschrieben").arg(datei);
        return false;
    }
    return true;
}

// Writes every symbol of the description below the folder "Symbole". After a failure geschrieben
// names the files finished up to then.
bool symbolkatalogschreiben(const QString& beschreibungsdatei, const QString& programmordner,
                            QStringList& geschrieben, QString& fehler) {
    QFile f(beschreibungsdatei);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("%1 lässt sich nicht lesen").arg(beschreibungsdatei);
        return false;
    }
    const std::vector<Symbolbeschreibung> symbole =
        symbolbeschreibunglesen(QString::fromUtf8(f.readAll()), fehler);
    if (symbole.empty()) {
        if (fehler.isEmpty()) fehler = QStringLiteral("keine Symbole beschrieben");
        return false;
    }
    const QDir ordner(QDir(programmordner).filePath(QStringLiteral("Symbole")));
    geschrieben.clear();
    for (const Symbolbeschreibung& s : symbole) {
        const QString name = s.pfad + QStringLiteral(".QNS");
        // Checked right before each symbol is built, so on a repeated name the symbols ahead of it
        // are already on disk.
        if (geschrieben.contains(name)) {
            fehler = QStringLiteral("%1 ist zweimal beschrieben").arg(name);
            return false;
        }
        if (!symbolbauen(s, ordner.filePath(name), fehler)) return false;
        geschrieben << name;
    }
    // Symbols dropped from the description go from the folder too.
    QDirIterator it(ordner.path(), {QStringLiteral("*.QNS")}, QDir::Files,
                    QDirIterator::Subdirectories);
    // Reached only when every symbol was written; a failed run removes no files. Paths are
    // compared relative to the folder, in the same "folder/name.QNS" form as in geschrieben, and
    // files with other endings are left alone.
    while (it.hasNext()) {
        const QString pfad = it.next();
        if (!geschrieben.contains(ordner.relativeFilePath(pfad))) QFile::remove(pfad);
    }
    return true;
}
