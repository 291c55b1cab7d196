/*
 * Fills, reads and changes the records of texts, flowing texts, bitmaps and metafiles, and works
 * out the rotated boxes of the two text kinds. An adder first gets a slot from objektanhaengen,
 * where 0 means failure, then fills the record that the slot's lookup returns and stamps it with
 * aktfolie and aktplanteil. Readers and setters look the record up again by slot and leave their
 * outputs untouched when it is of another kind. Pictures are held as PNG bytes and decoded on
 * demand into a cache in the record. Flowing texts exchange their lines with callers through
 * shared global tables, so one read overwrites the previous one.
 */
#include "model/textbildobjekte.h"

#include <QBuffer>
#include <QDate>
#include <QImageWriter>
#include <cmath>
#include <unordered_map>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/fonts.h"
#include "platform/rounding.h"

namespace {

// ---- Helpers ---------------------------------------------------------------

// The tool that places bitmap fills.
constexpr std::uint16_t werkzeugbitmapfuellung = 141;

// The box of a text of width w and height h at (x, y), turned by winkel:
// the anchor, the end of the base line, the far corner and the corner below
// the anchor.
void rahmenausgeben(double x, double y, double w, double h, float winkel, double& x1, double& y1,
                    double& x2, double& y2, double& x3, double& y3, double& x4, double& y4) {
    // The base line runs along winkel + 90, the height along winkel, with sine for x and cosine
    // for y. At winkel 0, w = 10 and h = 4 the corners are (x, y), (x+10, y), (x+10, y+4) and (x,
    // y+4); at 90 the base line runs towards smaller y and the height towards larger x.
    const float quer = winkel + 90.0f;
    x1 = x;
    y1 = y;
    x2 = x + w * sinusgrad(quer);
    y2 = y + w * cosinusgrad(quer);
    x3 = x2 + h * sinusgrad(winkel);
    y3 = y2 + h * cosinusgrad(winkel);
    x4 = x + h * sinusgrad(winkel);
    y4 = y + h * cosinusgrad(winkel);
}

double speicherx(double v) {
    // With zoomfaktor 2 and ursprungx 100 a given 5 is stored as 110.
    return v * zoomfaktor + ursprungx;
}
double speichery(double v) {
    return v * zoomfaktor + ursprungy;
}

// Corners of bitmaps and metafiles.
template <class D>
void eckensetzen(D& d, double x1, double y1, double x2, double y2, double x3, double y3) {
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2, d.x3 = x3, d.y3 = y3;
    // Reported here so that the scaled and the unscaled way of writing corners both pass through
    // it; code writing the corner fields directly would have to report the change itself.
    speichergeaendert();
}
template <class D>
void eckenlesen(const D& d, double& x1, double& y1, double& x2, double& y2, double& x3,
                double& y3) {
    x1 = d.x1, y1 = d.y1, x2 = d.x2, y2 = d.y2, x3 = d.x3, y3 = d.y3;
}
template <class D>
void eckenskaliertsetzen(D& d, double x1, double y1, double x2, double y2, double x3, double y3) {
    // Takes corners in the caller's units, as the adders do; values that are already in stored
    // units go to eckensetzen, or they would be scaled twice.
    const double z = zoomfaktor;
    eckensetzen(d, x1 * z, y1 * z, x2 * z, y2 * z, x3 * z, y3 * z);
}

// Qt's PNG writer turns the compression value c (0..100) of QImageWriter into
// the zlib level c * 9 / 91, integer division (QImage::save's quality q acts
// as c = 100 - q). The smallest c of a level is therefore ceil(level * 91 / 9):
// 11 gives level 1, 91 gives level 9.
QByteArray alspng(const QImage& bild, int zlibstufe) {
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "png");
    // Adding 8 before the integer division by 9 rounds up: level 1 gives 99 / 9 = 11, level 9
    // gives 827 / 9 = 91.
    schreiber.setCompression((zlibstufe * 91 + 8) / 9);
    // A failed write leaves an empty array, which pngdekodieren later turns into a null picture.
    if (!schreiber.write(bild)) return {};
    return png;
}

// A damaged or empty stream gives a null picture.
QImage pngdekodieren(const QByteArray& png) {
    QImage bild;
    if (png.isEmpty() || !bild.loadFromData(png, "PNG")) return {};
    // One fixed 24-bit format for whoever reads the picture, whatever the PNG held; an alpha
    // channel is lost here, so transparency has to come from the record's flag and mask.
    return bild.convertToFormat(QImage::Format_BGR888);
}

// Brings a format string to the length of its line: cut, or padded with "0".
QString formatangleichen(QString format, qsizetype laenge) {
    // A format "12" for a line of four characters becomes "1200"; for a line of one character it
    // becomes "1".
    if (format.size() > laenge)
        format.truncate(laenge);
    else
        format.append(QString(laenge - format.size(), QLatin1Char('0')));
    return format;
}

void zeilenuebernehmen(Tfliestextdaten& d, std::uint8_t anzahl) {
    // Runs over the whole table, not just to anzahl, so that a text replaced by a shorter one
    // keeps no old lines behind its count. Entry 0 is not used in the record. The count is stored
    // as given, so anzahl has to be below maxfliestextzeilen.
    for (int k = 1; k < maxfliestextzeilen; ++k) {
        d.zeilen[k] = k <= anzahl ? fliestextzeilen[k] : QString();
        d.formate[k] = k <= anzahl ? fliestextformate[k] : QString();
    }
    d.anzahl = anzahl;
}

void fliestextwertesetzen(Tfliestextdaten& d, const QString& fontname, float breite, float groesse,
                          float winkel, std::uint8_t ausrichtung, std::int32_t farbe1,
                          std::int32_t farbe2, std::uint8_t stil1, std::uint8_t stil2,
                          std::uint8_t stil3, std::uint8_t zeilenabstand) {
    d.fontname = fontname;
    // The width is kept twice: breite as the magnitude, which the format reader and the box use,
    // and vorzeichenbreite with its sign. Both must be written together; -50 is stored as 50 and
    // -50.
    d.breite = std::fabs(breite);
    d.vorzeichenbreite = breite;
    d.groesse = groesse;
    d.winkel = winkel;
    d.ausrichtung = ausrichtung;
    d.farbe1 = farbe1;
    d.farbe2 = farbe2;
    d.stil1 = stil1;
    d.stil2 = stil2;
    d.stil3 = stil3;
    d.zeilenabstand = zeilenabstand;
}

// The text a placeholder line shows, for sizing its box; false when the line
// is no placeholder. Rows without a key hold no placeholder. The last
// matching row counts.
bool platzhaltertext(const QString& zeile, QString& gezeigt) {
    bool gefunden = false;
    for (int r = 0; r < projektdatenzeilen; ++r) {
        const Projektdatenzeile& z = projektdaten[r];
        // The whole line has to equal the key: "$MaszStab" matches, "M $MaszStab" does not. Empty
        // keys are skipped first, since an empty line would otherwise match every unused row.
        if (z[pdSchluessel].isEmpty() || zeile != z[pdSchluessel]) continue;
        gefunden = true;
        // With the display of values switched off the placeholder shows its own key, so it still
        // counts as found and its box is sized by the key's length.
        if (platzhalterzeigen != 1)
            gezeigt = z[pdSchluessel];
        else if (r == pdLetzteAenderungDatum)
            gezeigt = heutigesdatum().toString(QStringLiteral("dd.MM.yyyy"));
        else
            gezeigt = z[pdWert];
    }
    return gefunden;
}

// Font cell heights beyond the int range cannot be asked for.
int zellenhoehe(float groesse) {
    // Rounded to a whole cell before the factor of ten, so the measured font is exactly ten times
    // the cell of the text: size 10 gives 13.8, rounded 14, and so 140.
    const double h = platform::roundEven(static_cast<double>(groesse) * 1.38) * 10;
    return platform::round32(h);
}

// Width and height of a text's box in stored units. Kept per font and
// text: picking, the selection box and the ghost ask for the boxes of
// thousands of texts, most of them alike, and each new font the platform
// makes takes several metric look-ups to fit its cell.
struct Textmass {
    double breite, hoehe;
};

Textmass textmass(const Ttextdaten& d) {
    struct Schluessel {
        QString font, text;
        int zelle;
        bool fett, kursiv, unterstrichen;
        bool operator==(const Schluessel&) const = default;
    };
    struct Streuung {
        std::size_t operator()(const Schluessel& k) const {
            // The shift by three leaves the low bits of the cell part free for the three style
            // flags.
            return qHash(k.font) ^ (qHash(k.text) * 31u) ^
                   (std::size_t(k.zelle) << 3 | k.fett << 2 | k.kursiv << 1 | k.unterstrichen);
        }
    };
    // Lives as long as the program and is keyed by everything that enters the measurement.
    // Anything new that influences width or height must also go into Schluessel, its comparison
    // and its hash, or texts that differ would share one box. The angle is absent because
    // rahmenausgeben applies it afterwards.
    static std::unordered_map<Schluessel, Textmass, Streuung> gemessen;
    Schluessel k;
    k.font = d.fontname;
    k.text = d.text;
    // The rounded cell is the key, not the size itself: sizes 10 and 10.1 both give 140 and share
    // one entry.
    k.zelle = zellenhoehe(d.groesse);
    // Only the value 1 switches a style on; any other byte is measured as plain.
    k.fett = d.fett == 1, k.kursiv = d.kursiv == 1, k.unterstrichen = d.unterstrichen == 1;
    if (const auto it = gemessen.find(k); it != gemessen.end()) return it->second;
    // Measured at ten times the size, so that hinting hardly shows.
    const QFont font =
        platform::windowsFont(k.font, k.zelle, k.fett ? 700 : 400, k.kursiv, k.unterstrichen);
    // Both values are divided by ten to undo the enlargement; the height also loses the factor
    // 1.38 that zellenhoehe put in. A font height of 140 thus gives about 10.14.
    const Textmass m{platform::textWidth(font, d.text) / 10.0,
                     platform::textHeight(font) / 1.38 / 10.0};
    // Bounded: a drawing of many different texts starts afresh now and then.
    if (gemessen.size() >= 4096) gemessen.clear();
    // The key is moved away here, so the font has to be made from it before this point. Results
    // are returned by value, so emptying the map cannot harm an earlier caller.
    gemessen.emplace(std::move(k), m);
    return m;
}

}  // namespace

// ---- Unit state ------------------------------------------------------------

QDate heutigesdatum() {
    // The date placeholder gets its day through here, so a set datumsquelle also fixes the date
    // text and with it the width of its box.
    return datumsquelle ? datumsquelle() : QDate::currentDate();
}

void projektdaten_init() {
    // Clears all three columns, including values the user entered, before the six fixed keys go
    // in. The other rows stay without a key and so match no line until one is written into them.
    for (Projektdatenzeile& z : projektdaten) z = {};
    projektdaten[pdBauhName][pdSchluessel] = QStringLiteral("$BauhName");
    projektdaten[pdDateiName][pdSchluessel] = QStringLiteral("$DateiName");
    projektdaten[pdGeschossName][pdSchluessel] = QStringLiteral("$GeschossName");
    projektdaten[pdMaszStab][pdSchluessel] = QStringLiteral("$MaszStab");
    projektdaten[pdLetzteAenderungDatum][pdSchluessel] = QStringLiteral("$LetzteAenderungDatum");
    projektdaten[pdSubLayerNr][pdSchluessel] = QStringLiteral("$SubLayerNr");
}

void textbildobjekte_init() {
    textausrichtung = 0;
    naechstesbitmapfuellung = 0;
    // An empty function makes heutigesdatum fall back to the system clock.
    datumsquelle = nullptr;
    fliestextstil1 = fliestextstil2 = fliestextstil3 = 0;
    fliestextzeilenabstand = 0;
    projektdaten_init();
}

// ---- Single-line texts -----------------------------------------------------

void textanfuegen(const QString& text, const QString& fontname, double x, double y, float groesse,
                  float zweitgroesse, float winkel, std::uint8_t fett, std::uint8_t kursiv,
                  std::uint8_t unterstrichen, std::uint8_t stil4, std::uint8_t stil5,
                  std::uint8_t stil6, std::int32_t farbe) {
    const std::int32_t slot = objektanhaengen(oaText);
    // Without a slot there is no record to fill, so the text is dropped and the caller gets no
    // sign of it.
    if (slot == 0) return;
    Ttextdaten& d = *textsatz(slot);
    d.x = speicherx(x);
    d.y = speichery(y);
    d.text = text;
    d.fontname = fontname;
    d.groesse = groesse;
    d.zweitgroesse = zweitgroesse;
    d.winkel = winkel;
    d.fett = fett;
    d.kursiv = kursiv;
    d.unterstrichen = unterstrichen;
    d.stil4 = stil4;
    d.stil5 = stil5;
    d.stil6 = stil6;
    d.farbe = farbe;
    d.folie = aktfolie;
    d.planteil = aktplanteil;
}

void textlesen(std::int32_t slot, double& x, double& y, QString& text) {
    // For a slot of another kind x, y and text keep what the caller put in, so give them a start
    // value.
    if (const Ttextdaten* d = textsatz(slot)) {
        x = d->x;
        y = d->y;
        text = d->text;
    }
}

void textformatlesen(std::int32_t slot, QString& fontname, float& groesse, float& zweitgroesse,
                     float& winkel, std::uint8_t& fett, std::uint8_t& kursiv,
                     std::uint8_t& unterstrichen, std::uint8_t& stil4, std::uint8_t& stil5,
                     std::uint8_t& stil6) {
    const Ttextdaten* d = textsatz(slot);
    if (!d) return;
    fontname = d->fontname;
    groesse = d->groesse;
    zweitgroesse = d->zweitgroesse;
    winkel = d->winkel;
    fett = d->fett;
    kursiv = d->kursiv;
    unterstrichen = d->unterstrichen;
    stil4 = d->stil4;
    stil5 = d->stil5;
    stil6 = d->stil6;
}

void textrahmenberechnen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2,
                         double& x3, double& y3, double& x4, double& y4) {
    const Ttextdaten* d = textsatz(slot);
    if (!d) return;
    // The measured width and height are those of the unturned text, taken from the cache where
    // possible; the angle enters only when the corners are laid out.
    const Textmass m = textmass(*d);
    rahmenausgeben(d->x, d->y, m.breite, m.hoehe, d->winkel, x1, y1, x2, y2, x3, y3, x4, y4);
}

// ---- Flowing texts ---------------------------------------------------------

void wagenruecklaufentfernen(QString& zeile, QString& format) {
    // The first return decides whether there is work at all, but a return at the end takes
    // precedence: "a\rb\r" becomes "a\rb" and keeps its inner one.
    const qsizetype cr = zeile.indexOf(QLatin1Char('\r'));
    if (cr < 0) return;
    // The format loses its last character even when it was shorter than the line: "ab\r" with
    // format "00" leaves "ab" and "0", and the adder's formatangleichen pads that to "00" again.
    if (zeile.endsWith(QLatin1Char('\r'))) {
        zeile.chop(1);
        format.chop(1);
    } else {
        zeile.remove(cr, 1);
        // A format string may end before the position of the return; then it has no character
        // belonging to it and stays as it is.
        if (cr < format.size()) format.remove(cr, 1);
    }
}

void fliestextanfuegen(const QString& fontname, std::uint8_t anzahl, double x, double y,
                       float breite, float groesse, float winkel, std::uint8_t ausrichtung,
                       std::int32_t farbe1, std::int32_t farbe2, std::uint8_t stil1,
                       std::uint8_t stil2, std::uint8_t stil3, std::uint8_t zeilenabstand) {
    const std::int32_t slot = objektanhaengen(oaFliestext);
    if (slot == 0) return;
    Tfliestextdaten& d = *fliestextsatz(slot);
    d.x = speicherx(x);
    d.y = speichery(y);
    for (int k = 1; k <= anzahl; ++k) {
        // Works on copies, so the shared tables keep their returns and the caller can go on using
        // them.
        QString zeile = fliestextzeilen[k];
        QString format = fliestextformate[k];
        wagenruecklaufentfernen(zeile, format);
        // The order matters: the return has to be gone before the format is fitted to the line's
        // length, and the length has to be read before the line is moved into the record below.
        d.formate[k] = formatangleichen(std::move(format), zeile.size());
        d.zeilen[k] = std::move(zeile);
    }
    d.anzahl = anzahl;
    fliestextwertesetzen(d, fontname, breite, groesse, winkel, ausrichtung, farbe1, farbe2, stil1,
                         stil2, stil3, zeilenabstand);
    d.folie = aktfolie;
    d.planteil = aktplanteil;
}

void fliestextersetzen(std::int32_t slot, const QString& fontname, double x, double y, float breite,
                       float groesse, float winkel, std::uint8_t anzahl, std::uint8_t ausrichtung,
                       std::int32_t farbe1, std::int32_t farbe2, std::uint8_t stil1,
                       std::uint8_t stil2, std::uint8_t stil3, std::uint8_t zeilenabstand) {
    Tfliestextdaten* d = fliestextsatz(slot);
    if (!d) return;
    // Scaled only, unlike in fliestextanfuegen, which also adds the view origin. With zoomfaktor 2
    // a position of 30 is stored as 60 whatever the origin is.
    d->x = x * zoomfaktor;
    d->y = y * zoomfaktor;
    zeilenuebernehmen(*d, anzahl);
    fliestextwertesetzen(*d, fontname, breite, groesse, winkel, ausrichtung, farbe1, farbe2, stil1,
                         stil2, stil3, zeilenabstand);
    // The record is changed in place without objektanhaengen, so the drawing is marked as changed
    // here.
    zeichnunggeaendert = 1;
}

namespace {

void zeilenausgeben(std::int32_t slot, double& x, double& y, std::uint8_t& anzahl,
                    Fliestexttabelle& zeilen, Fliestexttabelle& formate, int erstes) {
    // The record counts its lines from 1, and erstes is the index the first one gets in the
    // target: with 1 line k goes to entry k, with 0 to entry k - 1. Target entries behind the last
    // line keep their old content, so callers must go by anzahl.
    const Tfliestextdaten* d = fliestextsatz(slot);
    if (!d) return;
    x = d->x;
    y = d->y;
    anzahl = d->anzahl;
    for (int k = 1; k <= d->anzahl; ++k) {
        zeilen[k - 1 + erstes] = d->zeilen[k];
        formate[k - 1 + erstes] = d->formate[k];
    }
}

}  // namespace

void fliestextlesen(std::int32_t slot, double& x, double& y, std::uint8_t& anzahl) {
    zeilenausgeben(slot, x, y, anzahl, fliestextzeilen, fliestextformate, 1);
}

void fliestextpufferlesen(std::int32_t slot, double& x, double& y, std::uint8_t& anzahl) {
    // Uses tables of its own, so a text can be read here while the lines of another are still
    // needed in fliestextzeilen.
    zeilenausgeben(slot, x, y, anzahl, fliestextpufferzeilen, fliestextpufferformate, 0);
}

void fliestextformatlesen(std::int32_t slot, QString& fontname, float& groesse, float& breite,
                          float& winkel, std::uint8_t& ausrichtung, std::uint8_t& stil1,
                          std::uint8_t& stil2, std::uint8_t& stil3, std::uint8_t& zeilenabstand) {
    const Tfliestextdaten* d = fliestextsatz(slot);
    if (!d) return;
    fontname = d->fontname;
    groesse = d->groesse;
    // This is the magnitude; the sign of the width is not handed out.
    breite = d->breite;
    winkel = d->winkel;
    ausrichtung = d->ausrichtung;
    stil1 = d->stil1;
    stil2 = d->stil2;
    stil3 = d->stil3;
    // Without this a stored 0 would give no advance between lines, and fliestextrahmenhoehe would
    // return the height of a single line for any number of them.
    zeilenabstand = d->zeilenabstand == 0 ? 100 : d->zeilenabstand;
}

void fliestextformatsetzen(std::int32_t slot, const QString& fontname, float groesse, float breite,
                           float winkel, std::uint8_t ausrichtung, std::uint8_t stil1,
                           std::uint8_t stil2, std::uint8_t stil3, std::uint8_t zeilenabstand) {
    Tfliestextdaten* d = fliestextsatz(slot);
    if (!d) return;
    // The two colours are passed back in from the record itself because the common setter writes
    // all format fields; so they stay, as do position and lines.
    fliestextwertesetzen(*d, fontname, breite, groesse, winkel, ausrichtung, d->farbe1, d->farbe2,
                         stil1, stil2, stil3, zeilenabstand);
}

void fliestextgroessesetzen(std::int32_t slot, std::int32_t groesse) {
    // Changes nothing but the size; the width is not adapted, while the box height follows at the
    // next calculation.
    if (Tfliestextdaten* d = fliestextsatz(slot)) d->groesse = static_cast<float>(groesse);
}

void fliestextrahmenberechnen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2,
                              double& x3, double& y3, double& x4, double& y4) {
    // Tested first, so that for another kind neither the shared style variables nor the line
    // tables are touched.
    if (!fliestextsatz(slot)) return;
    QString fontname;
    float groesse = 0, breite = 0, winkel = 0;
    std::uint8_t ausrichtung = 0, anzahl = 0;
    double x = 0, y = 0;
    // The style bytes and line spacing go straight into the program-wide variables. The next call
    // for another flowing text overwrites them, so a drawer has to use them before asking for
    // another box.
    fliestextformatlesen(slot, fontname, groesse, breite, winkel, ausrichtung, fliestextstil1,
                         fliestextstil2, fliestextstil3, fliestextzeilenabstand);
    fliestextlesen(slot, x, y, anzahl);

    // Normally the stored width is the box width; the text itself is not measured.
    double w = breite;
    // With no lines the table's first entry belongs to some other text.
    QString gezeigt;
    // Only the first line is tested, and a placeholder's width is estimated at 0.6 of the cell
    // height per character: "$MaszStab" shown as its key has 9 characters, so size 10 gives 9 *
    // 276 * 0.6 / 20 = 74.52.
    if (anzahl >= 1 && platzhaltertext(fliestextzeilen[1], gezeigt))
        w = gezeigt.size() * (groesse * 1.38 * 20) * 0.6 / 20;
    const double h = fliestextrahmenhoehe(groesse, anzahl, fliestextzeilenabstand);
    rahmenausgeben(x, y, w, h, winkel, x1, y1, x2, y2, x3, y3, x4, y4);
}

double fliestextrahmenhoehe(float groesse, int anzahl, int zeilenabstand) {
    // Calculated in twentieths of a unit and divided by 20 at the end. The line spacing counts
    // only between lines, and the last line takes 1.25 cells: for size 10, s is 276, so one line
    // gives 345 / 20 = 17.25 and three lines at 150 percent give (828 + 345) / 20 = 58.65.
    const double s = groesse * 1.38 * 20;
    return ((anzahl - 1) * s / 100 * zeilenabstand + 1.25 * s) / 20;
}

std::vector<QString> platzhalterschluessel() {
    std::vector<QString> schluessel;
    // Uses the same condition as platzhaltertext, so a line found in this list is one that
    // platzhaltertext accepts. The result is a copy and must be fetched again after keys change.
    for (const Projektdatenzeile& z : projektdaten)
        if (!z[pdSchluessel].isEmpty()) schluessel.push_back(z[pdSchluessel]);
    return schluessel;
}

// ---- Bitmaps -------------------------------------------------------------

namespace {

TBitmapdaten* neuesbitmap(TObjektart art, std::int32_t wert, double x1, double y1, double x2,
                          double y2, double x3, double y3, std::uint8_t transparenz) {
    // Shared by both bitmap adders, which only add the picture. The returned pointer should be
    // used before anything else is appended, since an append may move the records; null means
    // there was no slot.
    const std::int32_t slot = objektanhaengen(art);
    if (slot == 0) return nullptr;
    TBitmapdaten& d = *bitmapsatz(slot);
    eckenskaliertsetzen(d, x1, y1, x2, y2, x3, y3);
    d.wert = wert;
    d.transparent = transparenz;
    d.folie = aktfolie;
    d.planteil = aktplanteil;
    return &d;
}

}  // namespace

void bitmapanfuegen(std::int32_t wert, QImage bild, double x1, double y1, double x2, double y2,
                    double x3, double y3, std::uint8_t transparenz) {
    // The flag has to be read before the next line clears it. It is cleared even if the append
    // then fails, so it cannot turn a later bitmap into a fill.
    const bool fuellung = aktwerkzeug == werkzeugbitmapfuellung || naechstesbitmapfuellung == 1;
    naechstesbitmapfuellung = 0;
    TBitmapdaten* d =
        neuesbitmap(fuellung ? oaFuellung : oaBitmap, wert, x1, y1, x2, y2, x3, y3, transparenz);
    // Level 1 packs quickly at the price of more bytes; bitmapbildsetzen uses level 9 instead.
    if (d) d->bild = alspng(bild, 1);
}

void bitmapstreamanfuegen(std::int32_t wert, QByteArray png, double x1, double y1, double x2,
                          double y2, double x3, double y3, std::uint8_t transparenz) {
    const TObjektart art = naechstesbitmapfuellung != 0 ? oaFuellung : oaBitmap;
    if (TBitmapdaten* d = neuesbitmap(art, wert, x1, y1, x2, y2, x3, y3, transparenz))
        d->bild = std::move(png);
}

void bitmaplesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2, double& x3,
                 double& y3, std::uint8_t& transparenz, QImage& bild) {
    TBitmapdaten* d = bitmapsatz(slot);
    if (!d) return;
    eckenlesen(*d, x1, y1, x2, y2, x3, y3);
    transparenz = d->transparent;
    // The result is marked valid even when decoding gave a null picture, so a damaged stream is
    // tried only once here. Afterwards bitmapbildlesen also gets that null picture, until
    // bitmapbildsetzen resets the flag.
    if (d->cachegueltig != 1) {
        d->bildcache = pngdekodieren(d->bild);
        d->cachegueltig = 1;
    }
    bild = d->bildcache;
}

std::uint8_t bitmapbildlesen(std::int32_t slot, QImage& bild) {
    TBitmapdaten* d = bitmapsatz(slot);
    if (!d) return 0;
    if (d->cachegueltig == 1) {
        bild = d->bildcache;
    } else {
        bild = pngdekodieren(d->bild);
        // Unlike bitmaplesen, this keeps only a picture that has a size; after a failed decoding
        // the cache stays invalid and the next call tries again.
        if (bild.width() != 0 && bild.height() != 0) {
            d->bildcache = bild;
            d->cachegueltig = 1;
        }
    }
    return d->transparent;
}

void bitmapstreamlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2,
                       double& x3, double& y3, std::uint8_t& transparenz, QByteArray& png) {
    const TBitmapdaten* d = bitmapsatz(slot);
    if (!d) return;
    eckenlesen(*d, x1, y1, x2, y2, x3, y3);
    transparenz = d->transparent;
    // Hands out the PNG bytes as stored, without decoding or filling the cache; QByteArray shares
    // its data, so no bytes are copied until one side changes them.
    png = d->bild;
}

std::uint8_t bitmapmaskestreamlesen(std::int32_t slot, QByteArray& maske) {
    const TBitmapdaten* d = bitmapsatz(slot);
    if (!d) return 0;
    maske = d->maske;
    return d->hatmaske;
}

bool bitmapmaskepruefen(std::int32_t slot) {
    const TBitmapdaten* d = bitmapsatz(slot);
    return d && d->hatmaske == 1;
}

QImage bitmapmaskelesen(std::int32_t slot) {
    const TBitmapdaten* d = bitmapsatz(slot);
    QImage maske;
    // Decoded anew at each call, as masks have no cache; bytes that cannot be read as BMP give a
    // null picture.
    if (d && !d->maske.isEmpty() && !maske.loadFromData(d->maske, "BMP")) return {};
    return maske;
}

void bitmapbildsetzen(std::int32_t slot, QImage bild) {
    TBitmapdaten* d = bitmapsatz(slot);
    if (!d) return;
    d->bild = alspng(bild, 9);
    // The cached picture belongs to the old bytes; were the flag left at 1, both picture readers
    // would go on returning it. The next read decodes the new PNG and so delivers the usual 24-bit
    // format.
    d->bildcache = QImage();
    d->cachegueltig = 0;
}

void bitmapmaskesetzen(std::int32_t slot, const QImage& maske) {
    TBitmapdaten* d = bitmapsatz(slot);
    if (!d) return;
    if (maske.isNull()) {
        d->hatmaske = 0;
        d->transparent = 0;
        return;
    }
    QByteArray bmp;
    QBuffer puffer(&bmp);
    puffer.open(QIODevice::WriteOnly);
    // Written as BMP because bitmapmaskelesen decodes only that format; the two must be changed
    // together.
    maske.save(&puffer, "BMP");
    d->maske = std::move(bmp);
    d->hatmaske = 1;
    // A mask switches transparency on whatever the flag was; a caller wanting another value has to
    // call bitmaptransparenzsetzen afterwards.
    d->transparent = 1;
}

void bitmaptransparenzsetzen(std::int32_t slot, std::uint8_t transparenz) {
    if (TBitmapdaten* d = bitmapsatz(slot)) d->transparent = transparenz;
}

void bitmapkoordinatenlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2,
                            double& x3, double& y3) {
    if (const TBitmapdaten* d = bitmapsatz(slot)) eckenlesen(*d, x1, y1, x2, y2, x3, y3);
}

void bitmapkoordinatensetzen(std::int32_t slot, double x1, double y1, double x2, double y2,
                             double x3, double y3) {
    // Expects stored units, as bitmapkoordinatenlesen gives them. At zoomfaktor 4 a corner added
    // as 10 is stored as 40, and 40 is what has to be passed here.
    if (TBitmapdaten* d = bitmapsatz(slot)) eckensetzen(*d, x1, y1, x2, y2, x3, y3);
}

std::int32_t bitmapduplizieren(std::int32_t slot) {
    const TBitmapdaten* quelle = bitmapsatz(slot);
    if (!quelle) return 0;
    // Copied before the append, which may grow the pool.
    TBitmapdaten kopie = *quelle;
    // The kind is taken from the source, so a bitmap fill stays a fill. From here on quelle may
    // point to moved records and must not be used.
    const std::int32_t neu = objektanhaengen(objektarten[slot]);
    if (neu != 0) *bitmapsatz(neu) = std::move(kopie);
    return neu;
}

// ---- Metafiles ---------------------------------------------------------

void metafileanfuegen(std::int32_t wert, platform::Metafile metafile, double x1, double y1,
                      double x2, double y2, double x3, double y3) {
    const std::int32_t slot = objektanhaengen(oaMetafile);
    if (slot == 0) return;
    TMetafiledaten& d = *metafilesatz(slot);
    eckenskaliertsetzen(d, x1, y1, x2, y2, x3, y3);
    d.wert = wert;
    // Only the metafile's data goes into the record; metafilelesen puts it back into the caller's
    // object with setData.
    d.metafile = metafile.data();
    d.folie = aktfolie;
    d.planteil = aktplanteil;
}

void metafilelesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2, double& x3,
                   double& y3, platform::Metafile& metafile) {
    const TMetafiledaten* d = metafilesatz(slot);
    if (!d) return;
    eckenlesen(*d, x1, y1, x2, y2, x3, y3);
    metafile.setData(d->metafile);
}

void metafilekoordinatenlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2,
                              double& x3, double& y3) {
    if (const TMetafiledaten* d = metafilesatz(slot)) eckenlesen(*d, x1, y1, x2, y2, x3, y3);
}

void metafilekoordinatensetzen(std::int32_t slot, double x1, double y1, double x2, double y2,
                               double x3, double y3) {
    // Takes stored units without scaling, so corners that were read can be moved and written back
    // directly.
    if (TMetafiledaten* d = metafilesatz(slot)) eckensetzen(*d, x1, y1, x2, y2, x3, y3);
}

std::int32_t metafileduplizieren(std::int32_t slot) {
    const TMetafiledaten* quelle = metafilesatz(slot);
    if (!quelle) return 0;
    // The corners are copied as stored: scaling them down and up again
    // would not give them back bit for bit.
    TMetafiledaten kopie = *quelle;
    // Set on the copy, so the source keeps its value; layer, sublayer, corners and data are
    // carried over unchanged.
    kopie.wert = 0;
    const std::int32_t neu = objektanhaengen(oaMetafile);
    if (neu != 0) *metafilesatz(neu) = std::move(kopie);
    return neu;
}
