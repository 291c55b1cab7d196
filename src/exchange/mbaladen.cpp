/*
 * Turns the lines of an MBA exchange file, from disk, from memory or from a converter's stream,
 * into objects of the drawing. The entry functions all end in mbaquelleladen, which saves the
 * global state, runs one Mbaleser over the source and then settles or takes back the result. The
 * reader goes through the header in a fixed order of blocks and then through records, each a
 * one-letter code followed by its own lines, so a record must consume exactly its lines or the
 * next code is misread. Colour, pen, line type, layer and dimension settings travel in globals
 * which the adders use. With einfuegemodus set, the whole file becomes one new layer, and a
 * failure undoes it.
 */
#include "exchange/mbaladen.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "exchange/exchangehilfen.h"
#include "exchange/mbastrom.h"
#include "exchange/textzeilen.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/cp1252.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "resources/stringtabelle.h"

namespace {

// A damaged file, beyond what a line read reports.
struct Mbadefekt : Textdateifehler {
    // The text never reaches the user; the message is built from fehlercode instead.
    Mbadefekt() : Textdateifehler("damaged MBA file") {}
};

// The nine dimension-text switches of the header.
struct Kopfschalter {
    // Kept apart from vermassungsvorgaben while reading, because mbaquelleladen restores those
    // defaults at the end and only then lays these switches over them.
    std::uint8_t plusminus = 0, toleranznichthoch = 0, zeichenungefaehr = 0;
    std::uint8_t einheitanzeigen = 0, englischdezimal = 0, zeichenR = 0, zeichenD = 0,
                 zeichenDurchmesser = 0, gradzeichen = 0;
};

// Everything a failed insert must give back.
struct Tabellensicherung {
    // The members carry the names of the globals they save, so the globals are reached with a
    // leading :: in both methods. A value added here must be added to sichern and to
    // zuruecksetzen.
    Planteiltabelle planteilnamen;
    Planteilwerte<std::uint8_t> planteilsichtbar, aktivefolie, folienanzeigemodus;
    Planteilwerte<double> planteilmassstab;
    Folienwerte<QString> folienamen;
    Folienwerte<std::uint8_t> foliesichtbar;
    std::uint8_t planteilanzeigemodus, aktplanteil, aktfolie, einheit;
    std::int32_t blattbreite, blatthoehe;
    double einheitenfaktor, zeichnungsmassstab;
    QString einheitenname;
    std::int8_t aktundostufe, maxundostufe;
    std::uint8_t zeichnunggeaendert;

    // Must run before the reader starts, since the header already overwrites layer tables, sheet
    // size and units.
    void sichern() {
        planteilnamen = ::planteilnamen;
        planteilsichtbar = ::planteilsichtbar;
        aktivefolie = ::aktivefolie;
        folienanzeigemodus = ::folienanzeigemodus;
        planteilmassstab = ::planteilmassstab;
        folienamen = ::folienamen;
        foliesichtbar = ::foliesichtbar;
        planteilanzeigemodus = ::planteilanzeigemodus;
        aktplanteil = ::aktplanteil;
        aktfolie = ::aktfolie;
        einheit = ::einheit;
        blattbreite = ::blattbreite;
        blatthoehe = ::blatthoehe;
        einheitenfaktor = ::einheitenfaktor;
        zeichnungsmassstab = ::zeichnungsmassstab;
        einheitenname = ::einheitenname;
        aktundostufe = ::aktundostufe;
        maxundostufe = ::maxundostufe;
        zeichnunggeaendert = ::zeichnunggeaendert;
    }
    // Used only after a failed insert, and after the new slots have been removed. The objects
    // themselves are not part of this copy.
    void zuruecksetzen() const {
        ::planteilnamen = planteilnamen;
        ::planteilsichtbar = planteilsichtbar;
        ::aktivefolie = aktivefolie;
        ::folienanzeigemodus = folienanzeigemodus;
        ::planteilmassstab = planteilmassstab;
        ::folienamen = folienamen;
        ::foliesichtbar = foliesichtbar;
        ::planteilanzeigemodus = planteilanzeigemodus;
        ::aktplanteil = aktplanteil;
        ::aktfolie = aktfolie;
        ::einheit = einheit;
        ::blattbreite = blattbreite;
        ::blatthoehe = blatthoehe;
        ::einheitenfaktor = einheitenfaktor;
        ::zeichnungsmassstab = zeichnungsmassstab;
        ::einheitenname = einheitenname;
        ::aktundostufe = aktundostufe;
        ::maxundostufe = maxundostufe;
        ::zeichnunggeaendert = zeichnunggeaendert;
    }
};

// Tells a visibility line from a name in the sublayer lists, where the visibility line can be
// absent. "-1" counts as true as well; other texts, the empty one included, are no switch.
bool istboolzeile(std::string_view z) {
    return z == "0" || z == "1" || z == "-1";
}

// Keeps the low eight bits instead of clamping: 300 becomes 44 and -1 becomes 255. Where the range
// matters, the caller checks before calling.
std::uint8_t byte(std::int64_t v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

// Reads from a Textzeilen cursor over the text or from a stream of the
// converter (mbastrom.h): the same lines, one grammar.
template <class Quelle>
class Mbaleser {
public:
    // The file name serves only to find the folder in which relative picture names are looked up;
    // the lines come from quelle alone.
    Mbaleser(Quelle quelle, const QString& dateiname)
        : z_(std::move(quelle)), ordner_(dateiordner(dateiname)) {}

    // Throws on damaged or short data. Everything read so far then stays in the globals, and the
    // caller has to clean up.
    void lesen();

    // What a refusal names: the last record code, or while still in the
    // header the header block and the line that failed (the one after the
    // last when the data ended).
    QString fehlercode(bool dateiende) const {
        // Once the header is through, the record code alone is named, without a line number.
        if (kopfgelesen_)
            return QString::fromLatin1(letztercode_.data(), qsizetype(letztercode_.size()));
        return QString::fromLatin1(kopffeld_) + QStringLiteral(", Zeile ") +
               QString::number(z_.zeilennummer() + (dateiende ? 1 : 0));
    }
    const Kopfschalter& schalter() const { return schalter_; }
    std::uint8_t merkplanteil() const { return merkplanteil_; }
    std::uint8_t merkfolie() const { return merkfolie_; }
    // The slot count from before the first record: slots above it came from this file.
    std::int32_t satzbeginn() const { return satzbeginn_; }
    bool kopfgelesen() const { return kopfgelesen_; }

private:
    void kopf();
    void planteilenormal();
    void planteileeinfuegen();
    void bemassungskopf();
    bool satz();  // false after "Z"
    void fortschritt();

    // Reads one number for either axis, so it serves for y values too. At a zoom of 2 a 120 in the
    // file gives 60. The sheet corner is not added here, because kopf puts the view origin there;
    // punktelesen and the group box, which bypass this, add the corner themselves.
    double x() { return z_.reell() / zoomfaktor; }
    std::int32_t punktelesen();
    // The defaults describe an object without hatch, border or transparency, and randlos relies on
    // that.
    struct Fuellung {
        QString schraffur;
        std::uint8_t transparenz = 0;
        std::uint8_t rand = 0;
        std::int32_t randfarbe = 0;
    };
    Fuellung fuellunglesen();
    void fuellungsetzen(std::int32_t slot, const Fuellung& f);
    void randlos(std::int32_t slot);
    void bogen(bool gefuellt);
    void polygon(char art, bool gefuellt);
    void bezier(bool gefuellt);
    void vermassung();
    void text();
    void fliestext();
    void bild();

    Quelle z_;
    QString ordner_;
    std::string letztercode_;  // made a text only for the message
    // Set at the start of each header block, before its first line is read, so that a failure
    // names the right block.
    const char* kopffeld_ = "MB";
    // Starts below zero so that the first call reports even at 0 percent.
    int letzterprozent_ = -1;
    // Taken once at construction, so the mode stays the same through the whole read.
    bool einfuegen_ = einfuegemodus != 0;
    Kopfschalter schalter_;
    std::uint8_t merkplanteil_ = 0, merkfolie_ = 0;
    // Preset here so that a failure in the header, before lesen sets it, still leaves a valid
    // limit for taking objects back.
    std::int32_t satzbeginn_ = objektanzahl;
    bool kopfgelesen_ = false;
};

// The message of the no-free-layer case has been shown already.
struct Keinefreieebene : Textdateifehler {
    // Has its own type so that mbaquelleladen can tell it from other failures and does not show a
    // second message.
    Keinefreieebene() : Textdateifehler("no free layer") {}
};

// Reads the header once and then record after record until "Z", the end of the data or a discard
// chosen by the user.
template <class Quelle>
void Mbaleser<Quelle>::lesen() {
    if (z_.amende() || z_.roh() != "MB") return;
    kopf();
    // Objects up to this slot were there before and must not get the undo step of this load.
    const std::int32_t anfangsanzahl = objektanzahl;
    satzbeginn_ = anfangsanzahl;
    folgendesverwerfen = 0;
    allesverwerfen = 0;
    for (;;) {
        fortschritt();
        // A file without "Z" ends at its end.
        if (z_.amende()) break;
        const bool weiter = satz();
        // Stamps just the last slot after each record, so a record that adds an object has it as
        // the last one here. A record that adds nothing, such as a colour change, stamps the last
        // new slot again.
        if (objektanzahl > anfangsanzahl) {
            undostufesetzen(objektanzahl, aktundostufe);
            undotauschstufesetzen(objektanzahl, 0);
        }
        if (!weiter) break;
        // A discard takes effect only outside groups; inside one the reading goes on until the
        // depth is back at 0, so that the group gets its end.
        if ((folgendesverwerfen != 0 || allesverwerfen != 0) && mbagruppentiefe == 0) break;
    }
}

// Runs before each record but calls the hooks only when the rounded percentage has changed: byte
// 50 of 200 reports 25, and the following records stay silent until 26. After a discard neither
// hook is called again.
template <class Quelle>
void Mbaleser<Quelle>::fortschritt() {
    const int p =
        z_.groesse() > 0
            ? static_cast<int>(platform::roundEven(100.0 * static_cast<double>(z_.position()) /
                                                   static_cast<double>(z_.groesse())))
            : 100;
    if (p == letzterprozent_ || folgendesverwerfen != 0 || allesverwerfen != 0) return;
    letzterprozent_ = p;
    hookrufen(shellhooks.ladenfortschritt, p, objektanzahl);
    if (!shellhooks.ladenabbruchfragen) return;
    switch (shellhooks.ladenabbruchfragen()) {
        case Ladenabbruchwahl::folgendesverwerfen:
            folgendesverwerfen = 1;
            break;
        case Ladenabbruchwahl::allesverwerfen:
            allesverwerfen = 1;
            break;
        case Ladenabbruchwahl::weiterladen:
            break;
    }
}

// Reads the blocks in file order and leaves the globals ready for the records. kopfgelesen_ is set
// last, so any failure up to there is reported with the block name and the line.
template <class Quelle>
void Mbaleser<Quelle>::kopf() {
    kopffeld_ = "Version";
    mbaversion = z_.zeile();
    kopffeld_ = "Blattformat";
    z_.roh();
    const std::int64_t b = z_.ganzzahl();
    const std::int64_t h = z_.ganzzahl();
    if (b <= 0 || h <= 0 || b > weltbreite || h > welthoehe) throw Mbadefekt();
    // Remembered to recompute the print margins only when the sheet size really changes.
    const std::int32_t altb = blattbreite, alth = blatthoehe;
    if (!einfuegen_) {
        blattzentrieren(static_cast<std::int32_t>(b), static_cast<std::int32_t>(h));
    } else {
        // An insert can enlarge the sheet but not shrink it: a sheet of 297 by 210 and a file of
        // 210 by 297 give 297 by 297.
        blattbreite = std::max<std::int32_t>(blattbreite, static_cast<std::int32_t>(b));
        blatthoehe = std::max<std::int32_t>(blatthoehe, static_cast<std::int32_t>(h));
    }
    ursprungx = 0;
    ursprungy = 0;
    if (altb != blattbreite || alth != blatthoehe) hookrufen(shellhooks.druckraenderberechnen);

    kopffeld_ = "Stifte";
    z_.roh();
    const std::int64_t stifte = z_.ganzzahl();
    // Each pen takes a line of at least one byte, so a count above the remaining bytes can only
    // come from a damaged file. The pens themselves are skipped.
    if (stifte < 0 || stifte > z_.restbytes()) throw Mbadefekt();
    z_.ueberspringen(stifte);

    kopffeld_ = "Planteile";
    z_.roh();
    if (einfuegen_)
        planteileeinfuegen();
    else
        planteilenormal();
    bemassungskopf();

    // Every object read belongs to one undo step.
    if (!einfuegen_) aktundostufe = maxundostufe = 0;
    undoschrittbeginnen();
    kopffeld_ = "***Daten***";
    z_.roh();
    // The selection made by the header is kept because the records change both globals;
    // mbaquelleladen puts it back after a successful read. Until the first "H", a full load works
    // with importplanteil 0 and an insert with the new layer.
    merkplanteil_ = aktplanteil;
    merkfolie_ = aktfolie;
    aktplanteil = importplanteil;
    // Coordinates are measured from the sheet's corner: with the view origin
    // there the adders store them where they belong.
    ursprungx = blattlinks;
    ursprungy = blattoben;
    kopfgelesen_ = true;
}

// Fills the layer tables from the file for a full load, with the file's numbering kept. Both
// lists, layers and sublayers, end with an empty line.
template <class Quelle>
void Mbaleser<Quelle>::planteilenormal() {
    ebenenmenusloeschen();
    // Cleared first because the file sets only the layers it names; the rest must not keep the
    // visibility or scale of the previous drawing.
    for (int l = 1; l <= maxplanteile; ++l) {
        planteilsichtbar[l] = 0;
        planteilmassstab[l] = 0;
        for (int f = 1; f <= maxfolien; ++f) foliesichtbar[l][f] = 0;
    }
    planteilanzeigemodus = byte(z_.ganzzahl());
    int l = 1;
    for (; l <= maxplanteile; ++l) {
        const QString name = z_.zeile();
        if (name.isEmpty()) break;
        planteilnamen[l] = name;
        planteilsichtbar[l] = z_.boolean() ? 1 : 0;
        planteilmassstab[l] = z_.reell();
        folienanzeigemodus[l] = byte(z_.ganzzahl());
        const std::int64_t aktiv = z_.ganzzahl();
        // An active sublayer outside the table falls back to 1 instead of refusing the file.
        aktivefolie[l] = aktiv >= 1 && aktiv <= maxfolien ? byte(aktiv) : 1;
        // A name whose visibility line is absent counts as visible, and the line read in its place
        // waits as the next name. The lines "A", "B", "1", "" thus give A visible by default and B
        // visible by its "1". If the waiting line is empty, it ends the list.
        std::optional<QString> wartend;
        int f = 1;
        for (; f <= maxfolien; ++f) {
            QString fname = wartend ? *wartend : z_.zeile();
            wartend.reset();
            if (fname.isEmpty()) break;
            folienamen[l][f] = fname;
            const std::string_view v = z_.roh();
            if (istboolzeile(v)) {
                foliesichtbar[l][f] = v != "0" ? 1 : 0;
            } else {
                foliesichtbar[l][f] = 1;
                wartend = platform::fromCp1252(QByteArrayView(v.data(), qsizetype(v.size())));
            }
        }
        // After 64 named sublayers the list's closing line follows.
        if (f > maxfolien && !wartend) z_.roh();
    }
    // When all layers are used the loop ends without having read the empty closing line, so it is
    // consumed here.
    if (l > maxplanteile) z_.roh();
    for (int p = 1; p <= maxplanteile; ++p)
        if (!planteilnamen[p].isEmpty() && folienamen[p][1].isEmpty()) {
            // A layer needs a sublayer to draw on.
            folienamen[p][1] = neuerfolienname(1);
            foliesichtbar[p][1] = 1;
        }
    // The selection below falls back to layer 1, so that layer has to exist.
    if (planteilnamen[1].isEmpty()) throw Mbadefekt();

    const std::int64_t ap = z_.ganzzahl();
    const std::int64_t af = z_.ganzzahl();
    aktplanteil = ap >= 1 && ap <= maxplanteile && !planteilnamen[ap].isEmpty() ? byte(ap) : 1;
    // Depends on the layer chosen one line before, as the sublayer must have a name in that very
    // layer; otherwise sublayer 1 is taken.
    aktfolie = af >= 1 && af <= maxfolien && !folienamen[aktplanteil][af].isEmpty() ? byte(af) : 1;
    hookrufen(shellhooks.planteilmenueklick, aktplanteil);
    hookrufen(shellhooks.foliemenueklick, aktfolie);
}

// Reads the same lines as planteilenormal but folds the file's layers into the first free layer of
// the open drawing, so the user's own layers keep their numbers and names.
template <class Quelle>
void Mbaleser<Quelle>::planteileeinfuegen() {
    planteilanzeigemodus = byte(z_.ganzzahl());
    // With layers 1 and 2 in use this stops at 3; if every layer is named it runs one past the
    // table.
    int frei = 1;
    while (frei <= maxplanteile && !planteilnamen[frei].isEmpty()) ++frei;
    if (frei > maxplanteile) {
        platform::errorBox(QStringLiteral(
            "Es ist keine freie Ebene vorhanden, in die die Datei eingefügt werden kann."));
        throw Keinefreieebene();
    }
    // Also tells kopf which layer the records are drawn on.
    importplanteil = static_cast<std::uint8_t>(frei);
    const int n = importplanteil;
    planteilnamen[n] = importdateiname.isEmpty() ? neuerplanteilname(n) : importdateiname;
    planteilsichtbar[n] = 1;
    planteilmassstab[n] = 0;
    aktivefolie[n] = 1;
    for (int f = 1; f <= maxfolien; ++f) {
        folienamen[n][f].clear();
        foliesichtbar[n][f] = 0;
    }
    // The file's layer l becomes sublayer l of the new layer ("H" selects it),
    // so every file layer gets a sublayer, however many sublayers it had.
    const QString praefix = QStringLiteral("Layer ");
    for (int l = 1; l <= 256; ++l) {
        if (z_.roh().empty()) break;
        // Passes over visibility, scale, display mode and active sublayer, the four lines between
        // a layer's name and its sublayer list.
        z_.ueberspringen(4);
        // File layers beyond the sublayer table are still read to keep the line position, but get
        // no sublayer.
        if (l <= maxfolien) {
            folienamen[n][l] = praefix + QString::number(l);
            foliesichtbar[n][l] = 1;
        }
        // The same rule for an absent visibility line as in planteilenormal. Here the names are
        // dropped and only the end of the list matters.
        std::optional<std::string_view> wartend;
        for (;;) {
            const std::string_view name = wartend ? *wartend : z_.roh();
            wartend.reset();
            if (name.empty()) break;
            const std::string_view v = z_.roh();
            if (!istboolzeile(v)) wartend = v;
        }
    }
    // A file without layers still needs one sublayer to draw on.
    if (folienamen[n][1].isEmpty()) {
        folienamen[n][1] = praefix + QString::number(1);
        foliesichtbar[n][1] = 1;
    }
    folienanzeigemodus[n] = 1;
    // The file's own selection has no meaning in the new layer; both lines are consumed and
    // sublayer 1 is selected.
    z_.ganzzahl();
    z_.ganzzahl();
    aktplanteil = importplanteil;
    aktfolie = 1;
    hookrufen(shellhooks.planteilmenueklick, aktplanteil);
    hookrufen(shellhooks.foliemenueklick, aktfolie);
}

// Sets unit and scale at once, as vermassung needs them for its value texts, but only collects the
// switches.
template <class Quelle>
void Mbaleser<Quelle>::bemassungskopf() {
    kopffeld_ = "Bemassung";
    z_.roh();
    const std::int64_t e = z_.ganzzahl();
    einheit = byte(e);
    static const char* const namen[] = {"", "mm", "cm", "m", "", "in", "ft", "yd"};
    // Code 5 gives "in". Codes without a name here, such as 0 and 4, leave the previous unit name
    // in place.
    if (e >= 1 && e <= 7 && e != 4) einheitenname = QString::fromLatin1(namen[e]);
    einheitenfaktor = z_.reell();
    Kopfschalter& s = schalter_;
    s.plusminus = z_.boolean();
    s.toleranznichthoch = z_.boolean();
    s.zeichenungefaehr = z_.boolean();
    zeichnungsmassstab = z_.reell();
    // A zero scale is replaced because vermassung divides by the product of unit factor and scale.
    if (zeichnungsmassstab == 0) zeichnungsmassstab = 100;
    // A layer scale equal to the drawing's is stored as 0: with both at 100 the layer gets 0. An
    // insert leaves the scales of the existing layers alone.
    if (!einfuegen_)
        for (int l = 1; l <= maxplanteile; ++l)
            if (planteilmassstab[l] == zeichnungsmassstab) planteilmassstab[l] = 0;
    s.einheitanzeigen = z_.boolean();
    s.englischdezimal = z_.boolean();
    s.zeichenR = z_.boolean();
    s.zeichenD = z_.boolean();
    s.zeichenDurchmesser = z_.boolean();
    s.gradzeichen = z_.boolean();
}

// Fills the global point buffers, from which the polygon and spline adders take their points. The
// count is checked before the first write, so a damaged one cannot run past the buffers.
template <class Quelle>
std::int32_t Mbaleser<Quelle>::punktelesen() {
    const std::int64_t n = z_.zahlscan();
    // Two lines of at least one byte each per point.
    if (n < 0 || n > punktpuffergroesse || 2 * n > z_.restbytes()) throw Mbadefekt();
    // The point buffers hold stored units.
    for (std::int64_t i = 0; i < n; ++i) {
        punktex[i] = z_.reell() + ursprungx;
        punktey[i] = z_.reell() + ursprungy;
    }
    // Clamped, because a plain cast would wrap 65536 to 0.
    punktanzahl = static_cast<std::uint16_t>(std::min<std::int64_t>(n, UINT16_MAX));
    return static_cast<std::int32_t>(n);
}

// Reads the three lines after a filled object: hatch, border switch, border colour. "Alpha128" in
// the hatch line means a transparency of 128 and no hatch name; a number that is unreadable or
// outside 0 to 255 gives 0.
template <class Quelle>
typename Mbaleser<Quelle>::Fuellung Mbaleser<Quelle>::fuellunglesen() {
    Fuellung f;
    const QString s = z_.zeile();
    if (s.startsWith(QLatin1String("Alpha"))) {
        bool ok = false;
        const int t = s.mid(5).toInt(&ok);
        f.transparenz = ok && t >= 0 && t <= 255 ? static_cast<std::uint8_t>(t) : 0;
    } else {
        f.schraffur = s;
    }
    f.rand = z_.boolean() ? 1 : 0;
    f.randfarbe = static_cast<std::int32_t>(z_.ganzzahl());
    return f;
}

// Writes every fill attribute, defaults included. The texture is always cleared, since the fill
// lines hold none.
template <class Quelle>
void Mbaleser<Quelle>::fuellungsetzen(std::int32_t slot, const Fuellung& f) {
    schraffursetzen(slot, f.schraffur);
    randsetzen(slot, f.rand);
    randfarbesetzen(slot, f.randfarbe);
    textursetzen(slot, 0, 0);
    transparenzsetzen(slot, f.transparenz);
}

template <class Quelle>
void Mbaleser<Quelle>::randlos(std::int32_t slot) {
    fuellungsetzen(slot, Fuellung{});
}

// The centre and radii pass through the zoom, the three angle values do not.
template <class Quelle>
void Mbaleser<Quelle>::bogen(bool gefuellt) {
    // Read into named variables because declarations run from left to right, while the order of
    // evaluation of call arguments is not fixed and would mix up the lines.
    const double mx = x(), my = x(), rx = x(), ry = x();
    const auto a = static_cast<float>(z_.reell());
    const auto e = static_cast<float>(z_.reell());
    const auto d = static_cast<float>(z_.reell());
    const TLinientyp alt = aktlinientyp;
    // A filled object is marked by a negative line type: 0 becomes -100 and 3 becomes -103. The
    // type is restored right after adding, as it stays in force for the following records.
    if (gefuellt) aktlinientyp = static_cast<TLinientyp>(-aktlinientyp - 100);
    boganfuegen(aktfarbe, mx, my, rx, ry, a, e, d);
    aktlinientyp = alt;
    if (gefuellt)
        fuellungsetzen(objektanzahl, fuellunglesen());
    else
        randlos(objektanzahl);
}

// Serves polygons ('F') and splines ('A'). Unlike in bogen, the fill is read before adding,
// because for a polygon it decides the line type.
template <class Quelle>
void Mbaleser<Quelle>::polygon(char art, bool gefuellt) {
    punktelesen();
    std::optional<Fuellung> f;
    if (gefuellt) f = fuellunglesen();
    const TLinientyp alt = aktlinientyp;
    // A spline takes its fill from the record letter alone, a polygon also needs a hatch name.
    bool flaeche = gefuellt;
    // A polygon without a hatch name (or with a transparency) stays an outline.
    if (art == 'F' && gefuellt) flaeche = !f->schraffur.isEmpty();
    if (flaeche) aktlinientyp = static_cast<TLinientyp>(-aktlinientyp - 100);
    if (art == 'F')
        polygonanfuegen(aktfarbe);
    else
        splineanfuegen(aktfarbe);
    aktlinientyp = alt;
    // Set even for an outline, so a transparency read from the file is kept with it.
    fuellungsetzen(objektanzahl, f.value_or(Fuellung{}));
}

template <class Quelle>
void Mbaleser<Quelle>::bezier(bool gefuellt) {
    double v[8];
    // Eight numbers are read in file order; the call below rearranges them, since it takes the
    // control points before the end point.
    for (double& w : v) w = x();
    const TLinientyp alt = aktlinientyp;
    if (gefuellt) aktlinientyp = static_cast<TLinientyp>(-aktlinientyp - 100);
    // File order: start, end, first control, second control.
    bezieranfuegen(aktfarbe, v[0], v[1], v[4], v[5], v[6], v[7], v[2], v[3]);
    aktlinientyp = alt;
    if (gefuellt) {
        fuellungsetzen(objektanzahl, fuellunglesen());
    } else {
        textursetzen(objektanzahl, 0, 0);
        transparenzsetzen(objektanzahl, 0);
    }
}

// The settings of the record go into the global defaults, not into the call. mbaquelleladen
// restores the user's defaults after the load.
template <class Quelle>
void Mbaleser<Quelle>::vermassung() {
    double p[8];
    for (double& w : p) w = x();
    const std::int64_t art = z_.ganzzahl();
    double ox = 0, oy = 0;
    // Converted DXF and WMF data has one line at this place, other files have two coordinates.
    // Reading the wrong number of lines would shift everything after it.
    if (dxfimport != 0 || wmfimport != 0) {
        z_.roh();
    } else {
        ox = x();
        oy = x();
    }
    Vermassungseinstellungen& v = vermassungsvorgaben;
    // The value text is in user units; the store keeps stored units.
    const std::string_view wert = z_.roh();
    double zahl = 0;
    // With a unit factor of 0.1 and a scale of 100 a value of 500 is stored as 50. Another version
    // than "V 2.00", an empty or unreadable value or a zero divisor leaves the text empty.
    const double teiler = einheitenfaktor * zeichnungsmassstab;
    v.masstext.clear();
    if (mbaversion == QLatin1String("V 2.00") && !wert.empty() && reelllesen(wert, zahl) &&
        teiler != 0)
        v.masstext = allgemeinerzahltext(zahl / teiler);
    v.begrenzungsart = byte(z_.ganzzahl());
    v.textposition = byte(z_.ganzzahl());
    v.fontname = z_.zeile();
    v.texthoehe = static_cast<float>(z_.reell());
    v.nachkommastellen = byte(z_.ganzzahl());
    v.begrenzungsgroesse = static_cast<float>(z_.reell());
    v.begrenzungsstift = byte(z_.ganzzahl());
    v.masslinienueberstand = static_cast<float>(z_.reell());
    v.masshilfslinienueberstand = static_cast<float>(z_.reell());
    v.masshilfslinienlaenge = static_cast<float>(z_.reell());
    // Checked only after all lines are read, so an unknown kind drops this dimension and the next
    // record still starts at its code.
    if (art < 0 || art > 255) return;
    vermassunganfuegen(byte(art), aktfarbe, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], ox, oy);
}

// A single-line text is stored as a flowing text of one line. The second number and the six
// switches are read only to pass over them; the width is measured from the text and font.
template <class Quelle>
void Mbaleser<Quelle>::text() {
    const double tx = x(), ty = x();
    const double hoehe = z_.reell();
    z_.reell();
    const double winkel = z_.reell();
    for (int i = 0; i < 6; ++i) z_.boolean();
    const QString t = z_.zeile();
    const QString font = z_.zeile();
    fliestextzeilen[1] = t;
    // The format holds one character per text character: "Wand" gets "0000".
    fliestextformate[1] = QString(t.size(), QLatin1Char('0'));
    const double breite = textgroessemessen(font, t, hoehe);
    fliestextanfuegen(font, 1, tx, ty, static_cast<float>(breite), static_cast<float>(hoehe),
                      static_cast<float>(winkel), 4, aktfarbe, 0, 0, 0, 0, 0);
}

// Fills the text and format lines from index 1, which the adder then takes together with the line
// count.
template <class Quelle>
void Mbaleser<Quelle>::fliestext() {
    const double tx = x(), ty = x();
    const double hoehe = z_.reell();
    const double groesse = z_.reell();
    const double winkel = z_.reell();
    const QString font = z_.zeile();
    std::int64_t ausrichtung = z_.ganzzahl();
    // Alignment 0 is replaced by 4, the value text() uses as well.
    if (ausrichtung == 0) ausrichtung = 4;
    const std::int64_t n = z_.ganzzahl();
    // The count is passed on as a single byte, and each text line takes two lines in the file.
    if (n < 0 || n > 255 || 2 * n > z_.restbytes()) throw Mbadefekt();
    const bool parameter = mbaversion == QLatin1String("***Parameter***");
    for (int j = 1; j <= n; ++j) {
        QString t = z_.zeile();
        // In files of this version an empty line stands for a blank paragraph: it is stored as a
        // space with a carriage return, and the two lines after it are passed over.
        if (parameter && t.isEmpty()) {
            fliestextzeilen[j] = QStringLiteral(" \r");
            fliestextformate[j] = QStringLiteral("0");
            z_.ueberspringen(2);
            continue;
        }
        QString f = z_.zeile();
        // An empty format after a text marks the end of a paragraph, and the real format follows
        // one line later: "Abc", "", "000" becomes "Abc" plus a carriage return with format "000".
        // The last line is exempt, so its empty format is taken as it is.
        if (f.isEmpty() && !t.isEmpty() && j != n) {
            t += QLatin1Char('\r');
            f = z_.zeile();
        }
        fliestextzeilen[j] = t;
        fliestextformate[j] = f;
    }
    fliestextanfuegen(font, static_cast<std::uint8_t>(n), tx, ty, static_cast<float>(groesse),
                      static_cast<float>(hoehe), static_cast<float>(winkel), byte(ausrichtung),
                      aktfarbe, 0, 0, 0, 0, 0);
}

template <class Quelle>
void Mbaleser<Quelle>::bild() {
    // All lines of the record are read before the first return, so a picture that cannot be found
    // or loaded is left out without disturbing the records after it.
    const double x1 = x(), y1 = x(), x2 = x(), y2 = x();
    const QString name = z_.zeile();
    if (name.isEmpty()) return;
    // An absolute name as it is; a relative one beside the MBA file, not in
    // the working folder; failing both, in the folder of the file chosen in
    // the open dialog.
    QString pfad;
    if (QFileInfo(name).isAbsolute() && QFileInfo(name).isFile()) pfad = name;
    if (pfad.isEmpty()) pfad = nebendateisuchen(name, ordner_);
    if (pfad.isEmpty() && shellhooks.oeffnendialogdatei)
        pfad = nebendateisuchen(name, dateiordner(shellhooks.oeffnendialogdatei()));
    if (pfad.isEmpty()) return;
    QImage bild;
    const bool png = pfad.toUpper().endsWith(QLatin1String(".PNG"));
    if (!bild.load(pfad, png ? "PNG" : "BMP") || bild.isNull()) return;
    // Two opposite corners become three: (10,20) and (50,40) are passed as (10,20), (50,20) and
    // (10,40).
    bitmapanfuegen(0, bild, x1, y1, x2, y1, x1, y2, 0);
}

// Handles one record. Blank lines, longer lines and unknown letters are passed over one line at a
// time, so the reader finds the next known code by itself.
template <class Quelle>
bool Mbaleser<Quelle>::satz() {
    const std::string_view code = z_.roh();
    letztercode_.assign(code);
    if (code.size() != 1) return true;
    switch (code[0]) {
        case 'C':
            aktfarbe = static_cast<std::int32_t>(z_.zahlscan());
            break;
        case 'P':
            aktstift = byte(z_.zahlscan());
            break;
        case 'S':
            aktlinientyp = static_cast<TLinientyp>(z_.zahlscan() & 0xFFFF);
            break;
        case 'E': {
            const std::int64_t v = z_.zahlscan();
            // Ignored in an insert, where the file's sublayers are merged and "H" picks the
            // target.
            if (!einfuegen_ && v >= 1 && v <= maxfolien) aktfolie = byte(v);
            break;
        }
        case 'H': {
            const std::int64_t v = z_.zahlscan();
            // Numbers outside the tables select nothing.
            if (v >= 1 && v <= maxplanteile) {
                // "H" with 3 selects layer 3 in a full load, but sublayer 3 of the new layer in an
                // insert.
                if (einfuegen_)
                    aktfolie = byte(v);
                else
                    aktplanteil = byte(v);
            }
            break;
        }
        case 'L':
        case 'O':
        case 'W':
        case 'R': {
            const double x1 = x(), y1 = x(), x2 = x(), y2 = x();
            // All four codes are added as lines; for the others the type is changed afterwards on
            // the new slot.
            linieanfuegen(aktfarbe, x1, y1, x2, y2);
            if (code[0] != 'L')
                objekttypsetzen(objektanzahl, code[0] == 'O'   ? oaWandlinie
                                              : code[0] == 'W' ? oaWand
                                                               : oaSchraffurlinie);
            break;
        }
        case 'B':
            bogen(false);
            break;
        case 'b':
            bogen(true);
            break;
        case 'F':
            polygon('F', false);
            break;
        case 'f':
            polygon('F', true);
            break;
        case 'A':
            polygon('A', false);
            break;
        case 'a':
            polygon('A', true);
            break;
        case 'K':
            bezier(false);
            break;
        case 'k':
            bezier(true);
            break;
        case 'V': {
            // This record creates nothing: its count, three numbers and two numbers per point are
            // consumed to reach the next code.
            const std::int64_t n = z_.zahlscan();
            if (n < 0 || n > punktpuffergroesse || 2 * n > z_.restbytes()) throw Mbadefekt();
            z_.zahlscan();
            z_.zahlscan();
            z_.zahlscan();
            for (std::int64_t i = 0; i < 2 * n; ++i) z_.reell();
            break;
        }
        case 'M':
            vermassung();
            break;
        case 'T':
            text();
            break;
        case 'D':
            fliestext();
            break;
        case 'I':
            bild();
            break;
        case 'G': {
            // The box and the name go through globals, which must be set before the group begin is
            // added because that call takes no arguments.
            auswahlxmin = z_.reell() + blattlinks;
            auswahlymin = z_.reell() + blattoben;
            auswahlxmax = z_.reell() + blattlinks;
            auswahlymax = z_.reell() + blattoben;
            neuergruppenname = z_.zeile();
            gruppenanfanganfuegen();
            ++mbagruppentiefe;
            break;
        }
        case 'Y':
            --mbagruppentiefe;
            gruppenendeanfuegen();
            // Computes the box anew once the end is added, unlike "X".
            gruppenrahmenberechnen(objektanzahl);
            break;
        case 'X':
            // Keeps the box the group begin gave.
            --mbagruppentiefe;
            z_.roh();
            gruppenendeanfuegen();
            break;
        case 'Z':
            return false;
        default:
            break;
    }
    return true;
}

}  // namespace

// When the file cannot be opened, the function returns before any drawing state is touched.
void mbaladen(const QString& dateiname) {
    QFile f(dateiname);
    QByteArray daten;
    if (!f.open(QIODevice::ReadOnly)) {
        // Nothing was read, so there is no field to name.
        ladefehler = 1;
        platform::errorBox(QStringLiteral("Die Austauschdatei kann nicht geöffnet werden."));
        return;
    }
    daten = f.readAll();
    mbaausdatenladen(daten, dateiname);
}

namespace {

// The frame around every load: it saves what the records overwrite, turns exceptions into
// ladefehler and a message, and always closes the progress display. An insert that fails is taken
// back completely.
template <class Quelle>
void mbaquelleladen(Quelle quelle, const QString& dateiname) {
    ladefehler = 0;
    const bool einfuegen = einfuegemodus != 0;
    const std::int32_t altfarbe = aktfarbe;
    const TLinientyp alttyp = aktlinientyp;
    const std::uint8_t altstift = aktstift;
    const Vermassungseinstellungen altvorgaben = vermassungsvorgaben;
    // No line of a dimension record sets these two, so they are cleared for the load; otherwise
    // the user's current choice would get into the file's dimensions.
    vermassungsvorgaben.keinenullen = 0;
    vermassungsvorgaben.ohnemasslinie = 0;
    Tabellensicherung sicherung;
    sicherung.sichern();
    const std::int32_t altursprungx = ursprungx, altursprungy = ursprungy;
    if (!einfuegen) importplanteil = 0;
    ladenaktiv = 1;
    if (einfuegen) einfuegebeginn = objektanzahl;
    mbagruppentiefe = 0;
    mbaversion.clear();
    hookrufen(shellhooks.ladenfortschrittbeginnen, stringtabelle(60082));

    // Built after the saving and before any reading, since its members take the insert mode and
    // the object count at construction.
    Mbaleser<Quelle> leser(std::move(quelle), dateiname);
    bool fehler = false, gemeldet = false, dateiende = false;
    try {
        leser.lesen();
    } catch (const Keinefreieebene&) {
        fehler = gemeldet = true;
    } catch (const Textdateiende&) {
        fehler = dateiende = true;
    } catch (const std::exception&) {
        fehler = true;
    }
    ursprungx = 0;
    ursprungy = 0;
    aktfarbe = altfarbe;
    aktlinientyp = alttyp;
    aktstift = altstift;
    // Must come before the header switches are applied below, or it would overwrite them.
    vermassungsvorgaben = altvorgaben;
    if (fehler) {
        ladefehler = 1;
        if (einfuegen) {
            // Take back what was read; the user's drawing stays as it was.
            const std::int32_t bis = leser.satzbeginn();
            slotsauskaemmen(objektende, [bis](std::int32_t s) { return s > bis; });
            sicherung.zuruecksetzen();
            ursprungx = altursprungx;
            ursprungy = altursprungy;
            hookrufen(shellhooks.ebenenlistefuellen);
        } else {
            zeichnunggeaendert = 0;
        }
        if (!gemeldet)
            platform::errorBox(stringtabelle(60104) + stringtabelle(63001) +
                               leser.fehlercode(dateiende));
    } else {
        aktplanteil = leser.merkplanteil();
        aktfolie = leser.merkfolie();
        // The file's dimension-text switches stay for new dimensions.
        const Kopfschalter& k = leser.schalter();
        // Without a complete header the switches are still at their initial zeros and must not
        // replace the user's settings.
        if (leser.kopfgelesen()) {
            Vermassungseinstellungen& v = vermassungsvorgaben;
            v.plusminus = k.plusminus;
            v.toleranznichthoch = k.toleranznichthoch;
            v.zeichenungefaehr = k.zeichenungefaehr;
            v.einheitanzeigen = k.einheitanzeigen;
            v.englischdezimal = k.englischdezimal;
            v.zeichenR = k.zeichenR;
            v.zeichenD = k.zeichenD;
            v.zeichenDurchmesser = k.zeichenDurchmesser;
            v.gradzeichen = k.gradzeichen;
        }
        // Groups left open, or closed once too often, are reported in the status display and do
        // not fail the load.
        if (mbagruppentiefe != 0)
            hookrufen(shellhooks.statusanzeigesetzen,
                      stringtabelle(63000) + QString::number(mbagruppentiefe));
        auswahlaufheben();
        hookrufen(shellhooks.ebenenlistefuellen);
    }
    hookrufen(shellhooks.ladenfortschrittbeenden);
    // Discarding everything counts as a failed load for the caller, but without a message;
    // discarding only the rest does not set this.
    if (allesverwerfen != 0) ladefehler = 1;
    ladenaktiv = 0;
}

}  // namespace

// For MBA text already in memory; dateiname is needed only to find pictures beside the file.
void mbaausdatenladen(const QByteArray& daten, const QString& dateiname) {
    mbaquelleladen(Textzeilen(daten), dateiname);
}

// Lets a converter hand over its lines directly, without writing them out as text first; the same
// reader and the same clean-up apply.
void mbastromladen(const Mbastrom& strom, const QString& dateiname) {
    mbaquelleladen(Mbastromleser(strom), dateiname);
}
