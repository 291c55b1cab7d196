/*
 * Turns the bytes of a drawing file into the global drawing tables and the object store, replacing
 * the open drawing or merging into it. Both entry points hand their bytes to laden, which copies
 * the drawing tables, runs one reader over the data and puts the copy back when the load fails.
 * The reader identifies the format by its magic, applies five header blocks and then follows a
 * stream of records that begin with a tag byte. Attribute records set the current colour, pen,
 * line type and layer, and the object records behind them stamp these values onto newly appended
 * slots. Contents are applied after the record proved whole, so reading can resume behind a
 * damaged one.
 */
#include "files/zeichnungladen.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <tuple>
#include <vector>

#include "files/zeichnungsformat.h"
#include "model/attribute.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/bytestream.h"
#include "platform/folders.h"
#include "platform/largememory.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "render/flaechen.h"
#include "render/freihandlinien.h"
#include "render/schraffurneu.h"
#include "resources/stringtabelle.h"

using platform::ByteReader;

// ---- Layout helpers for reading (not in zeichnungsformat.h yet) -----------------------------

namespace {

// Reads three bytes; true when they are the end mark.
bool endmarkelesen(ByteReader& r) {
    // Stops at the first byte that differs and leaves the reader part way into the mark. Callers
    // then give up this reader and go on from a position of their own, so nothing is wound back
    // here.
    for (std::uint8_t b : endmarke)
        if (r.u8() != b || !r.ok()) return false;
    return true;
}

// A long string of record "p": u16 length, then the code-page bytes.
QString langtextlesen(ByteReader& r) {
    const std::uint16_t n = r.u16();
    return r.cp1252(n);
}

// The 4,320 bytes of a stored view, in the order ansichtschreiben writes.
TAnsicht ansichtlesen(ByteReader& r) {
    // The reads are unchecked one by one: ansichtsatz has made sure beforehand that the whole
    // fixed-size block is there. The layer and sublayer loops start at 1 because cell 0 of those
    // tables is not in the file.
    TAnsicht a;
    a.ursprungx = r.i32();
    a.ursprungy = r.i32();
    a.zoomfaktor = r.f64();
    for (std::uint8_t& s : a.schalter) s = r.u8();
    for (int l = 1; l <= maxplanteile; ++l) a.planteilsichtbar[l] = r.u8();
    for (int l = 1; l <= maxplanteile; ++l)
        for (int f = 1; f <= maxfolien; ++f) a.foliesichtbar[l][f] = r.u8();
    a.planteilanzeigemodus = r.u8();
    for (int l = 1; l <= maxplanteile; ++l) a.folienanzeigemodus[l] = r.u8();
    for (int l = 1; l <= maxplanteile; ++l) a.aktivefolie[l] = r.u8();
    a.aktfolie = r.u8();
    a.aktplanteil = r.u8();
    for (std::uint8_t& b : a.rest) b = r.u8();
    return a;
}

// The position right after the first end mark that begins at or after ab
// and whose last byte lies beyond byte mindestende; -1 when there is none.
qsizetype endmarkesuchen(QByteArrayView daten, qsizetype ab, qsizetype mindestende = -1) {
    // A mark beginning at p has its last byte at p + 2, which must exceed mindestende. With
    // mindestende 100 the search therefore starts at 99, where a mark would end at byte 101. The
    // default of -1 gives -2, so ab decides alone.
    ab = std::max(ab, mindestende - (endmarkenlaenge - 2));
    const QByteArrayView marke(reinterpret_cast<const char*>(endmarke.data()), endmarkenlaenge);
    const qsizetype p = daten.indexOf(marke, ab);
    // The result points behind the mark, where the next block or record begins.
    return p < 0 ? -1 : p + endmarkenlaenge;
}

}  // namespace

// ---- Names and files ------------------------------------------------------------------------

namespace {

// Divides the plain hatch name from the number of the installation it comes from. A name without
// it has no number yet and is treated as one of our own.
const QString klammern = QStringLiteral("()");
const QString schraffurendung = QStringLiteral(".QSC");

// QString::contains finds an empty text in every name, so without the first test a missing number
// would make all hatches count as our own.
bool enthaeltkennzahl(const QString& name) {
    return !schraffurkennzahl.isEmpty() && name.contains(schraffurkennzahl);
}

// A hatch name of an area as the store keeps it: file-safe, and a name of
// this installation completed by its number.
QString flaechenschraffurname(QString name) {
    // An empty name means no hatch and must stay empty; with the number appended it would look
    // like a real one.
    if (name.isEmpty()) return name;
    clrschraffurbezeichnung(name);
    if (!name.contains(klammern)) name += klammern + schraffurkennzahl;
    return name;
}

// The hatch file a record "=" writes: the completed name in the standard
// folder when it is this installation's, else in the drawing hatch folder.
// Empty without folders.
QString schraffurkopiepfad(const QString& name) {
    QString voll = name.contains(klammern) ? name : name + klammern + schraffurkennzahl;
    const QString& ordner = enthaeltkennzahl(voll) ? schraffurordner : zeichnungsschraffurordner;
    // The empty path makes neuedateischreiben refuse, so the pattern is then simply not written.
    if (ordner.isEmpty()) return {};
    return ordner + schraffurdateiname(voll) + schraffurendung;
}

// The hatch file the check after loading looks for.
QString schraffurpruefpfad(const QString& name) {
    // Three cases: a name with our number, a name without a number, which is completed by ours,
    // and a name with a foreign number. The last is looked for in zeichnungsschraffurordner, the
    // folder schraffurkopiepfad chooses for such names, so both functions have to keep the same
    // rule.
    if (enthaeltkennzahl(name)) return schraffurordner + schraffurdateiname(name) + schraffurendung;
    if (!name.contains(klammern))
        return schraffurordner + schraffurdateiname(name + klammern + schraffurkennzahl) +
               schraffurendung;
    return zeichnungsschraffurordner + schraffurdateiname(name) + schraffurendung;
}

// A path without a folder part counts as not present instead of being looked up in the current
// directory. The name is compared without regard to case, so a pattern stored as HOLZ.QSC is found
// as holz.qsc on a case-sensitive file system too.
bool dateivorhanden(const QString& pfad) {
    if (pfad.isEmpty() || platform::folderPart(pfad).isEmpty()) return false;
    return !platform::findFileCaseInsensitive(platform::folderPart(pfad),
                                              QFileInfo(pfad).fileName())
                .isEmpty();
}

// A name from a file made a plain file name: no folder part, no "..".
QString einfacherdateiname(QString name) {
    // Keeps what follows the last separator of either kind: "C:\bilder\holz.png" gives "holz.png".
    // Cutting comes first, so that the colon of a drive goes with the folder and is not turned
    // into a dash.
    const qsizetype trenner = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (trenner >= 0) name.remove(0, trenner + 1);
    // Control characters and those Windows forbids in file names become dashes: "holz?.png" gives
    // "holz-.png".
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"|?*").contains(c)) c = u'-';
    // Cutting the folder can leave nothing ("bilder/") or a directory name (".."), neither of
    // which can name a file.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        name = QStringLiteral("_");
    return name;
}

// Writes a file in one piece, never over an existing one.
bool neuedateischreiben(const QString& pfad, const QByteArray& daten) {
    // Returns false for an empty path, an existing file or a failed write. schraffursatz does not
    // treat this as damage to the drawing.
    if (pfad.isEmpty() || !QDir().mkpath(platform::folderPart(pfad))) return false;
    if (dateivorhanden(pfad)) return false;
    // QSaveFile writes to a temporary file that commit moves into place. An error in write makes
    // commit return false, which is why the result of write is not tested by itself.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) return false;
    datei.write(daten);
    return datei.commit();
}

// A picture of raw bottom-up pixel rows, each row whole.
QImage rohpixelbild(QByteArrayView pixel, int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_BGR888);
    if (bild.isNull()) return bild;
    const qsizetype zeile = qsizetype(breite) * 3;
    for (int k = 0; k < hoehe; ++k)
        std::copy_n(pixel.data() + k * zeile, zeile, bild.scanLine(hoehe - 1 - k));
    return bild;
}

// Brings raw pixels into the form in which bitmapbauen stores pictures from PNG records. The
// result is empty when encoding fails.
QByteArray alspng(const QImage& bild) {
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "png");
    schreiber.setCompression(11);  // zlib level 1, as the store's own pictures
    if (!schreiber.write(bild)) return {};
    return png;
}

}  // namespace

// ---- The drawing values a failed load puts back ----------------------------------------------

namespace {

// A tuple of references, so it serves both ways: kopie reads the present values out of it, and an
// assignment to it writes them back into the globals. A drawing value that reading changes must be
// listed here, otherwise a failed load leaves the file's value behind.
auto zeichnungswerte() {
    return std::tie(
        planteilnamen, planteilsichtbar, planteilgeschuetzt, planteilmassstab, aktivefolie,
        folienanzeigemodus, folienamen, foliesichtbar, foliegeschuetzt, planteilanzeigemodus,
        aktplanteil, aktfolie, aktfarbe, aktlinientyp, aktstift, zeichnungsmassstab,
        einheitenfaktor, einheit, einheitenname, blattbreite, blatthoehe, blattlinks, blattoben,
        ursprungx, ursprungy, stiftbreiten, strichmusterlaengen, strichmusterstriche,
        eigenestrichmusternamen, linienmusternamen, komplexmusterzellen, komplexmusterlaengefest,
        komplexmusterlaenge, layoutmodus, standardfarben, rasterursprungx, rasterursprungy,
        rasterwinkel, symbollaenge, ansichten, ansichtsnamen, benutzerwinkel, benutzerursprungx,
        benutzerursprungy, vermassungsvorgaben, freihandauslenkungsfaktor, freihandauslenkungen,
        freihandueberstandteiler, freihandueberstandmm, freihandueberstandrelativ,
        freihandbeschleunigt, projektdaten, bildschraffurnamen, bildtexturnamen, texturliste);
}

// Deduces the value types from the references. Keeping the tuple of references itself would save
// nothing, because it would show the changed globals later.
template <class... T>
std::tuple<T...> kopie(const std::tuple<T&...>& werte) {
    return std::tuple<T...>(werte);
}

using Zeichnungswerte = decltype(kopie(zeichnungswerte()));

}  // namespace

// ---- One load ------------------------------------------------------------------------------

namespace {

// Fill attributes of "b", "f", "a", "k" as read.
struct Fuellwerte {
    // The zeros below also stand for fields that a file version does not hold: fuellunglesen
    // leaves those as they are.
    QString schraffur;
    std::uint8_t rand = 0;
    std::int32_t randfarbe = 0;
    // Counted from 1 among the textures of the file being read, with 0 for none. texturnummer
    // converts it to the number in the whole list.
    std::uint16_t textur = 0;
    std::uint8_t texturskalierung = 0;
    std::uint8_t transparenz = 0;
    std::uint8_t splineart = 0;
};

// Corner 1 is shared by the two edges leading to corners 2 and 3. That describes a turned picture
// without storing an angle.
struct Ecken {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

// One object serves one load, because its position, counters and current attributes are not reset.
// Call lesen first and abschliessen only when lesen returned true and the header was readable.
// ebenezurueckschreiben and the queries also work after a failure or an exception, and laden
// relies on that to undo the load.
class Zeichnungsleser {
public:
    // The data are only viewed, so the caller's bytes have to outlive the reader.
    Zeichnungsleser(QByteArrayView daten, QString ordner, bool zuladen)
        : daten_(daten), ordner_(std::move(ordner)), zuladen_(zuladen) {}

    // Steps from the magic to the end of the record stream; false when the
    // load failed (the reason already noted in the flags).
    bool lesen();
    // What the end of the load does for the records: open groups, printer.
    void abschliessen();

    bool schraffurgeschrieben() const { return schraffurgeschrieben_; }
    // True when the record stream reached "Z", or was cut short on purpose
    // ("Alles Folgende verwerfen", the debugger's stop).
    bool vollstaendig() const {
        return zgelesen_ || debuggerstopp_ || folgendesverwerfen == 1 || allesverwerfen == 1;
    }
    // How many slots the load appended (the last ones of the store).
    std::int32_t angehaengt() const { return angehaengt_; }
    // The header could not be read: nothing of the file is usable.
    bool kopfunlesbar() const { return kopfunlesbar_; }
    // A block or record was skipped, or the stream ended before "Z" without
    // the user asking for it: parts of the drawing may be missing.
    bool beschaedigt() const { return beschaedigt_ || !vollstaendig(); }
    // Groups left open were closed by the reader.
    bool gruppenrepariert() const { return gruppenrepariert_; }
    // Opens the load's undo step unless done (first object, or the end of a
    // load that appended none): a load that fails before leaves undo as it
    // was.
    void undooeffnen();
    // Puts back the current layer and sublayer and the dimension defaults as
    // the file's header left them.
    void ebenezurueckschreiben() const;

private:
    // ---- Header ----
    bool magielesen();
    // Reads a header block with inhalt (which reads into locals and returns a
    // function applying them) and checks its end mark. A damaged block
    // applies nothing; in a marked file reading goes on after the next end
    // mark (the first ending beyond mindestende).
    template <class F>
    void block(F&& inhalt, qsizetype mindestende = -1);
    // The blocks stand in the file in this order, and each starts where the one before left pos_.
    void block1();
    void block2();
    void block3();
    void block4();
    void block5();
    void vorschauueberspringen(ByteReader& r);

    // ---- Record stream ----
    void satzschleife();
    // Called once per record, before its tag is read.
    void fortschritt();
    // Reads one record at the current position; false when it is damaged.
    bool satz(ByteReader& r, std::uint8_t tag);
    // bekannt comes back false when the tag does not belong to this group of records. The return
    // value then says nothing about damage, and satz tries the next group.
    bool dokumentsatz(ByteReader& r, std::uint8_t tag, bool& bekannt);
    bool attributsatz(ByteReader& r, std::uint8_t tag, bool& bekannt);
    bool objektsatz(ByteReader& r, std::uint8_t tag);

    // Files of unmarked families have no end marks, so there a record counts as whole when the
    // reader has not run past the data.
    bool satzende(ByteReader& r) { return r.ok() && (!markiert() || endmarkelesen(r)); }
    bool markiert() const { return version_.markiert(); }

    // Document records.
    bool ansichtsatz(ByteReader& r);
    bool projektsatz(ByteReader& r);
    bool schutzsatz(ByteReader& r);
    bool palettensatz(ByteReader& r);
    bool textursatz(ByteReader& r, bool jpeg);
    bool schraffursatz(ByteReader& r);
    bool ursprungsatz(ByteReader& r);
    bool komplexmustersatz(ByteReader& r);
    bool strichmustersatz(ByteReader& r);

    // Object records.
    bool liniensatz(ByteReader& r, TObjektart art, bool mitz);
    bool bogensatz(ByteReader& r, bool fuellung);
    bool polygonsatz(ByteReader& r, TObjektart art, bool fuellung);
    bool beziersatz(ByteReader& r, bool fuellung);
    bool verlaufsatz(ByteReader& r);
    bool vermassungsatz(ByteReader& r, bool kurz);
    bool textsatz(ByteReader& r);
    bool fliestextsatz(ByteReader& r);
    bool gruppenanfangsatz(ByteReader& r);
    bool gruppenendesatz(ByteReader& r);
    bool bitmapsatz(ByteReader& r, bool gedreht);
    bool maskensatz(ByteReader& r);
    bool rohbitmapsatz(ByteReader& r, bool gedreht);
    bool metafilesatz(ByteReader& r, bool gedreht);

    bool fuellunglesen(ByteReader& r, Fuellwerte& f, bool spline);
    bool punktelesen(ByteReader& r, std::vector<double>& x, std::vector<double>& y);
    Ecken eckenlesen(ByteReader& r, bool gedreht);
    std::int32_t anhaengen(TObjektart art);
    void fuellungsetzen(std::int32_t slot, const Fuellwerte& f, bool mitschraffur);
    TLinientyp flaechenlinientyp(const Fuellwerte& f, bool& schraffurbleibt) const;
    // The line type of an arc, polygon, spline or Bezier record.
    TLinientyp flaechentyp(bool fuellung, const Fuellwerte& f, bool& schraffurbleibt) const {
        // A record without fill takes the current line type unchanged and has no hatch to keep.
        schraffurbleibt = false;
        return fuellung ? flaechenlinientyp(f, schraffurbleibt) : aktlinientyp;
    }
    void bitmapbauen(const Ecken& e, QByteArray png, std::uint8_t transparenz,
                     std::uint8_t fuellung);
    std::int16_t texturnummer(std::uint16_t gelesen) const;
    // The shift is 0 for marked files and the sheet's corner for unmarked ones, so the record
    // readers need no distinction. Each coordinate must pass through vx or vy exactly once.
    double vx(double x) const { return x + versatzx_; }
    double vy(double y) const { return y + versatzy_; }

    QByteArrayView daten_;
    QString ordner_;
    bool zuladen_;
    // The dimension defaults as the file's header gave them: dimensions read
    // later do not change the drawing's defaults.
    Vermassungseinstellungen massvorgaben_ = vermassungsvorgaben;
    // Set once the five header blocks have been gone through, readable or not. Before that the two
    // numbers below mean nothing.
    bool kopfgelesen_ = false;
    std::uint8_t planteilnachkopf_ = 0, folienachkopf_ = 0;
    // Must match the slots in the store at every moment: when the load fails, exactly so many are
    // taken off its end.
    std::int32_t angehaengt_ = 0;
    bool undooffen_ = false;
    bool kopfunlesbar_ = false;
    bool beschaedigt_ = false;
    bool gruppenrepariert_ = false;
    // Start of the next unread block or record. It moves on after a successful read or to a
    // position behind a found end mark, so a failed read leaves it at the beginning of the damaged
    // part.
    qsizetype pos_ = 0;
    Zeichnungsversion version_;
    // Nothing more can be located: either the data are used up or no further end mark was found.
    // Header blocks still outstanding are then skipped.
    bool datenende_ = false;
    bool zgelesen_ = false;
    bool debuggerstopp_ = false;
    // Stays in force for the objects that follow until the next tag of its kind changes it.
    std::uint8_t ausgeblendet_ = 0;
    // Group starts in the store that have no end yet. It also keeps the record loop running after
    // the user chose to discard the rest.
    std::int32_t offenegruppen_ = 0;
    // For a merge: the file's pen number leads to the drawing's pen of nearest width. Block 1
    // fills it, so it has to be read before the first pen tag. Pens the file does not define lead
    // to 0.
    std::array<std::uint8_t, maxstifte + 1> stiftzuordnung_{};
    int ansichtzaehler_ = 0;
    // Texts before and after the next dimension's figure; vermassungsatz takes them and leaves
    // them empty.
    QString textvor_, textnach_;
    std::int32_t fliestextfarbe2_ = 0;
    std::array<std::uint8_t, 4> fliestextstile_{};
    // The slot a following mask record belongs to; 0 before the first bitmap of this load.
    std::int32_t letztesbitmap_ = 0;
    bool schraffurgeschrieben_ = false;
    // Last percentage reported, so that the progress hooks are not called for every record.
    int letzterprozent_ = 0;
    // How many textures the list held before this file added its own: 0 when replacing, the
    // drawing's count in a merge.
    int texturenvorher_ = 0;
    // Unmarked files hold coordinates from the sheet's corner.
    double versatzx_ = 0, versatzy_ = 0;
};

// ---- Header -----------------------------------------------------------------------------------

bool Zeichnungsleser::magielesen() {
    // The magic is a length byte followed by a field of fixed width, of which the first n bytes
    // count. The whole field is read in any case, so the position behind it does not depend on n.
    ByteReader r(daten_);
    const std::uint8_t n = r.u8();
    const QByteArray feld = r.bytes(magiefeldlaenge - 1);
    Zeichnungsfamilie familie{};
    // n must be checked before first(n), which may not ask for more than the field holds.
    if (!r.ok() || n > magiefeldlaenge - 1 ||
        !familieerkennen(QByteArrayView(feld).first(n), familie))
        return false;
    // Families without a sub-version keep 0 and have no bytes for it in the file.
    std::uint16_t unterversion = 0;
    if (merkmale(familie).unterversion) {
        unterversion = r.u16();
        if (!r.ok()) return false;
    }
    version_ = Zeichnungsversion::aus(familie, unterversion);
    pos_ = r.pos();
    // A preliminary shift from the present sheet. Block 1 sets it again when it has the corner of
    // the sheet that applies.
    if (!markiert()) {
        versatzx_ = blattlinks;
        versatzy_ = blattoben;
    }
    return true;
}

// Works in two steps so that a damaged block leaves the globals alone: inhalt reads into locals
// and hands back a function, which runs only when the end mark was right. inhalt also runs to its
// end on a failed reader, so its loops have to test r.ok() themselves.
template <class F>
void Zeichnungsleser::block(F&& inhalt, qsizetype mindestende) {
    if (datenende_) return;
    ByteReader r(daten_);
    r.seek(pos_);
    auto anwenden = inhalt(r);
    if (satzende(r)) {
        pos_ = r.pos();
        anwenden();
        return;
    }
    // Block 1 of older files finds its end mark after the preview only by
    // the search: that is its layout, not damage.
    if (mindestende < 0) beschaedigt_ = true;
    // Without end marks there is no way to tell where the next block begins, so the rest of the
    // file is given up.
    if (!markiert()) {
        datenende_ = true;
        return;
    }
    // Searches from the start of the block, not from where the reader stopped: a wrong length may
    // have carried it far beyond the true end.
    const qsizetype weiter = endmarkesuchen(daten_, pos_, mindestende);
    if (weiter < 0)
        datenende_ = true;
    else
        pos_ = weiter;
}

// After the pen widths: the end mark at once (no preview), else the preview
// by its length field when an end mark follows it; otherwise r fails and the
// search of block() finds the end mark.
void Zeichnungsleser::vorschauueberspringen(ByteReader& r) {
    if (!markiert() || !r.ok()) return;
    if (endmarkebei(daten_, r.pos())) return;
    const qsizetype anfang = r.pos();
    const std::uint32_t laenge = r.u32();
    // The length is believed only when an end mark stands right behind that many bytes. With the
    // field at position 200 and a length of 5000, the mark must be at 5204. The mark itself is
    // left for satzende to read.
    if (r.ok() && r.canRead(laenge) && endmarkebei(daten_, r.pos() + qsizetype(laenge))) {
        r.skip(laenge);
        return;
    }
    r.seek(anfang);
    r.bytes(-1);  // fails the reader: the block search takes over
}

void Zeichnungsleser::block1() {
    block(
        [this](ByteReader& r) {
            std::uint8_t layout = 0;
            if (merkmale(version_.familie).layoutbyte) layout = r.u8();
            const int breite = r.u16();
            const int hoehe = r.u16();
            const int n = r.u8();
            std::vector<double> stifte;
            // All n widths are read although the table may take fewer, because the preview begins
            // behind the last one. The loop ends early on a failed read.
            for (int i = 1; i <= n && r.ok(); ++i) stifte.push_back(r.f64());
            vorschauueberspringen(r);
            const bool mitlayout = merkmale(version_.familie).layoutbyte;
            return [=, this] {
                if (!zuladen_ && mitlayout && (layout != 0) != (layoutmodus != 0)) {
                    if (shellhooks.layoutumschalten) {
                        // With the hook set, the opposite of the file's mode is stored before the
                        // call, since the switch itself is left to the hook. Without the hook the
                        // file's mode is stored directly.
                        layoutmodus = layout ? 0 : 1;
                        shellhooks.layoutumschalten();
                    } else {
                        layoutmodus = layout ? 1 : 0;
                    }
                }
                // A merge keeps the sheet of the open drawing. The margins depend on the sheet
                // size and are computed again only when it changed.
                if (!zuladen_) {
                    const bool anders = breite != blattbreite || hoehe != blatthoehe;
                    blattbreite = breite;
                    blatthoehe = hoehe;
                    if (anders) hookrufen(shellhooks.druckraenderberechnen);
                }
                // Centres the sheet in the world: with a world 1000 wide and a sheet 420 wide, the
                // left edge lies at 500 - 210 = 290.
                blattlinks = platform::round32(weltbreite / 2.0 - blattbreite / 2.0);
                blattoben = platform::round32(welthoehe / 2.0 - blatthoehe / 2.0);
                // Both origins start 20 units inside a corner of the sheet. An origin record later
                // in the stream replaces them.
                benutzerursprungx = rasterursprungx = blattlinks + 20;
                benutzerursprungy = rasterursprungy = blattoben + blatthoehe - 20;
                ursprungx = ursprungy = 0;
                const int m = std::min<int>(int(stifte.size()), maxstifte);
                for (int i = 1; i <= m; ++i) {
                    // When replacing, widths go into the table as whole ten-thousandths: 0.35
                    // becomes 3500. A merge leaves the table alone and notes for each of the
                    // file's pens the drawing's nearest one.
                    if (zuladen_)
                        stiftzubreite(stifte[i - 1], stiftzuordnung_[i]);
                    else
                        stiftbreiten[i] = platform::round64(stifte[i - 1] * 10000.0);
                }
                if (!zuladen_) hookrufen(shellhooks.stiftlistefuellen);
                // The corner may have moved with the new sheet size, and the objects read later
                // need the final one.
                if (!markiert()) versatzx_ = blattlinks, versatzy_ = blattoben;
            };
        },
        vorschausuchgrenze);
}

void Zeichnungsleser::block2() {
    if (!version_.block2()) return;
    block([this](ByteReader& r) {
        const bool alt = version_.altemuster();
        // The older layout has extra bytes in front and pattern rows at the end, while the fields
        // between are the same in both.
        if (alt) r.skip(block2altbytes);
        const std::uint8_t art = r.u8();
        const std::int32_t faktor = r.i32();
        const std::int32_t auslenkungen = r.i32();
        const double ueberstand = r.f64();
        const std::uint8_t beschleunigt = r.u8();
        std::vector<std::array<double, 8>> reihen;
        // The version test is part of the loop condition, so newer files read no rows here and the
        // function below has none to store.
        for (int i = 0; alt && i < alteStrichreihen && r.ok(); ++i) {
            std::array<double, 8> z{};
            for (double& d : z) d = r.f64();
            reihen.push_back(z);
        }
        return [=] {
            freihandueberstandrelativ = art == 1 ? 1 : 0;
            freihandauslenkungsfaktor = faktor;
            freihandauslenkungen = auslenkungen;
            // The file has a single overhang value. Both variables take it, so it is present
            // whichever way the flag above chooses.
            freihandueberstandteiler = freihandueberstandmm = ueberstand;
            freihandbeschleunigt = beschleunigt;
            for (std::size_t i = 0; i < reihen.size() && i < strichmusterlaengen.size(); ++i) {
                // Of the eight numbers in a row the first two are the lengths and the other six
                // the strokes. A stroke row has twelve places; the six behind keep what they held.
                strichmusterlaengen[i] = {reihen[i][0], reihen[i][1]};
                std::copy_n(reihen[i].begin() + 2, 6, strichmusterstriche[i].begin());
            }
        };
    });
}

void Zeichnungsleser::block3() {
    if (!version_.block3()) return;
    // This combination has no block 3 at all. Trying to read one would consume the beginning of
    // block 4.
    if (version_.v == 0 && !markiert()) return;
    block([this](ByteReader& r) {
        std::vector<QString> namen;
        // Newer files still have the block but without names, so that there only its end mark is
        // read.
        for (int i = 0; version_.altemuster() && i < alteMusternamen; ++i)
            namen.push_back(r.shortString());
        return [namen] {
            if (namen.empty()) return;
            for (std::size_t i = 0; i < namen.size() && i < eigenestrichmusternamen.size(); ++i)
                eigenestrichmusternamen[i] = namen[i];
            hookrufen(shellhooks.linienstilbilderneuzeichnen);
        };
    });
}

struct Folieneintrag {
    QString name;
    std::uint8_t sichtbar = 0;
};

// One layer as the file gives it, kept apart until the whole block is known to be sound. Layers
// and sublayers have no numbers in the file: their place in the list, counted from 1, is the
// number.
struct Planteileintrag {
    QString name;
    std::uint8_t sichtbar = 0;
    double massstab = 0;
    std::uint8_t folienmodus = 0, aktiv = 0;
    std::vector<Folieneintrag> folien;
};

// Layer or sublayer entries up to their 0 byte; entries beyond 64 are read
// and dropped.
template <class E, class F>
std::vector<E> eintraegelesen(ByteReader& r, F&& rest) {
    // The closing 0 byte reads as an empty name, which ends the list and is used up with it. rest
    // reads the fields behind a name; for a layer these include its own list of sublayers, so the
    // function runs nested inside itself.
    std::vector<E> e;
    for (;;) {
        QString name = r.shortString();
        if (!r.ok() || name.isEmpty()) break;
        E eintrag;
        eintrag.name = std::move(name);
        rest(r, eintrag);
        if (e.size() < std::size_t(maxplanteile)) e.push_back(std::move(eintrag));
    }
    return e;
}

void Zeichnungsleser::block4() {
    block([this](ByteReader& r) {
        const std::uint8_t modus = r.u8();
        auto planteile = eintraegelesen<Planteileintrag>(r, [](ByteReader& r, Planteileintrag& p) {
            p.sichtbar = r.u8();
            p.massstab = r.f64();
            p.folienmodus = r.u8();
            p.aktiv = r.u8();
            p.folien = eintraegelesen<Folieneintrag>(
                r, [](ByteReader& r, Folieneintrag& f) { f.sichtbar = r.u8(); });
        });
        const int aktp = r.u8();
        const int aktf = r.u8();
        return [=, this] {
            // A merged file's layers follow the drawing's own: with three present, the file's
            // layer 1 becomes layer 4.
            const int basis = zuladen_ ? vorhandeneplanteile : 0;
            if (!zuladen_) {
                // The names decide which layers exist. Without clearing them, layers of the old
                // drawing would live on behind a file with fewer.
                ebenenmenusloeschen();
                planteilanzeigemodus = modus;
            }
            for (std::size_t i = 0; i < planteile.size(); ++i) {
                const int l = basis + int(i) + 1;
                // In a merge the file's last layers may find no room. They are left out, and
                // planteil tags that would lead beyond the table are limited to its last number.
                if (l > maxplanteile) break;
                const Planteileintrag& p = planteile[i];
                planteilnamen[l] = p.name;
                planteilsichtbar[l] = p.sichtbar;
                planteilmassstab[l] = p.massstab;
                folienanzeigemodus[l] = p.folienmodus;
                aktivefolie[l] = p.aktiv;
                for (std::size_t k = 0; k < p.folien.size(); ++k) {
                    folienamen[l][k + 1] = p.folien[k].name;
                    foliesichtbar[l][k + 1] = p.folien[k].sichtbar;
                }
            }
            // Objects always need a layer and sublayer to live on.
            if (planteilnamen[1].isEmpty()) planteilanlegen(1);
            for (int l = 1; l <= maxplanteile; ++l)
                if (!planteilnamen[l].isEmpty() && folienamen[l][1].isEmpty()) folieanlegen(l, 1);
            // Shifts the current layer like the others: 2 with three layers present gives 5. A 0
            // means none and must not be shifted, or it would select the drawing's last own layer.
            int p = std::min(aktp + (aktp ? basis : 0), maxplanteile);
            // Layer 1 can serve as fallback because it was created above if the file left it
            // without a name. The same holds for sublayer 1.
            if (p == 0 || planteilnamen[p].isEmpty()) p = 1;
            int f = std::min(aktf, maxfolien);
            if (f == 0 || folienamen[p][f].isEmpty()) f = 1;
            aktplanteil = std::uint8_t(p);
            aktfolie = std::uint8_t(f);
            hookrufen(shellhooks.planteilmenueklick, p);
            hookrufen(shellhooks.foliemenueklick, f);
        };
    });
}

void Zeichnungsleser::block5() {
    block([this](ByteReader& r) {
        if (version_.block5alt()) r.skip(block5altbytes);
        // Starts from the present defaults, so settings that this file version does not hold keep
        // their values.
        Vermassungseinstellungen v = vermassungsvorgaben;
        const std::uint8_t code = r.u8();
        const double faktor = r.f64();
        v.plusminus = r.u8();
        v.toleranznichthoch = r.u8();
        v.zeichenungefaehr = r.u8();
        double massstab = r.f64();
        // Two bytes whose values are not used. They have to be passed over to keep the later
        // fields aligned.
        r.skip(2);
        v.einheitanzeigen = r.u8();
        v.englischdezimal = r.u8();
        v.zeichenR = r.u8();
        v.zeichenD = r.u8();
        v.zeichenDurchmesser = r.u8();
        v.gradzeichen = r.u8();
        // Stays in force when the file's family has no dimension defaults.
        double winkelsymbol = symbollaenge;
        if (merkmale(version_.familie).massvorgaben) {
            v.begrenzungsstift = r.u8();
            v.masslinienueberstand = r.f32();
            v.masshilfslinienlaenge = r.f32();
            v.masshilfslinienueberstand = r.f32();
            v.begrenzungsgroesse = r.f32();
            winkelsymbol = r.f64();
            v.masslinienstift = r.u8();
            v.texthoehe = r.f32();
            const QString font = r.shortString();
            // A missing font name must not wipe out the one already set.
            if (!font.isEmpty()) v.fontname = font;
        }
        // The negated comparison is also true for 0 and for negative values, so a scale that could
        // not be divided by does not get into the drawing.
        if (!(massstab >= 0.0001)) massstab = 100;  // also NaN
        return [=, this] {
            einheit = code;
            // For a code without a known name the former unit name stays.
            if (const QString name = einheitennamevoncode(code); !name.isEmpty())
                einheitenname = name;
            einheitenfaktor = faktor;
            vermassungsvorgaben = v;
            symbollaenge = winkelsymbol;
            if (zuladen_) {
                // The drawing keeps its own scale in a merge, so the file's scale would be lost.
                // Added layers with scale 0 therefore get it as their own. This needs the layer
                // scales from block 4, which is read before.
                if (massstab != zeichnungsmassstab)
                    for (int l = vorhandeneplanteile + 1; l <= maxplanteile; ++l)
                        if (planteilmassstab[l] == 0) planteilmassstab[l] = massstab;
            } else {
                zeichnungsmassstab = massstab;
            }
        };
    });
}

// ---- Record stream --------------------------------------------------------------------------

bool Zeichnungsleser::lesen() {
    // False means that the magic did not fit. A header that breaks off later returns true and is
    // reported through kopfunlesbar.
    if (!magielesen()) return false;
    // The stream appends to these lists, so a replacing load has to empty them first.
    if (!zuladen_) {
        texturliste.clear();
        bildtexturnamen.clear();
        bildschraffurnamen.clear();
    }
    // Taken after the clearing, so that it is 0 when replacing.
    texturenvorher_ = int(texturliste.size());
    block1();
    block2();
    block3();
    block4();
    block5();
    // Must happen between header and records: dimension records and some attribute tags overwrite
    // vermassungsvorgaben while the stream is read.
    massvorgaben_ = vermassungsvorgaben;
    planteilnachkopf_ = aktplanteil;
    folienachkopf_ = aktfolie;
    kopfgelesen_ = true;
    // A header cut short leaves nothing to build on.
    kopfunlesbar_ = datenende_;
    if (!kopfunlesbar_) satzschleife();
    return true;
}

void Zeichnungsleser::undooeffnen() {
    if (undooffen_) return;
    undooffen_ = true;
    // The objects of a replaced drawing are no longer there to go back to, so its steps are
    // dropped. A merge adds a step to the existing ones.
    if (!zuladen_) aktundostufe = maxundostufe = 0;
    undoschrittbeginnen();
}

void Zeichnungsleser::ebenezurueckschreiben() const {
    // Needs no condition: until lesen has stored the header's values, massvorgaben_ holds the
    // defaults found when the reader was made.
    vermassungsvorgaben = massvorgaben_;
    if (!kopfgelesen_) return;
    aktplanteil = planteilnachkopf_;
    aktfolie = folienachkopf_;
}

// Calls the hooks only when the rounded percentage has changed: position 2,500 of 10,000 bytes is
// 25, and further records stay silent until 26. Once the user chose to discard, neither progress
// nor the question comes again.
void Zeichnungsleser::fortschritt() {
    if (folgendesverwerfen || allesverwerfen || daten_.isEmpty()) return;
    const int p = int(platform::round32(double(pos_) / double(daten_.size()) * 100.0));
    if (p == letzterprozent_) return;
    letzterprozent_ = p;
    hookrufen(shellhooks.ladenfortschritt, p, objektanzahl);
    if (!shellhooks.ladenabbruchfragen) return;
    // The answer only sets a flag. satzschleife looks at it before the next record, so the record
    // at hand is still read.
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

// The smallest object record with its end mark (a line): the file's rest
// holds at most this many objects per byte, which sizes the store once.
constexpr qsizetype kleinsterobjektsatz = 36;

// Reads record after record until the end tag, the end of the data or a stop. The tag decides
// about the reader method, and pos_ moves on only after success.
void Zeichnungsleser::satzschleife() {
    // With 3,600,000 bytes left this reserves room for 100,000 objects. The limit of 1 << 26,
    // about 67 million, keeps the estimate for a huge file within the slot type. The smallest size
    // includes an end mark, so it does not fit unmarked files.
    if (markiert())
        slotsreservieren(static_cast<std::int32_t>(
            std::min<qsizetype>((daten_.size() - pos_) / kleinsterobjektsatz, 1 << 26)));
    auto verworfen = [] { return folgendesverwerfen == 1 || allesverwerfen == 1; };
    // After a decision to discard, reading continues while groups are open. Their ends still come
    // from the file, and the objects up to there are kept complete.
    while (!datenende_ && !zgelesen_ && !debuggerstopp_ && (!verworfen() || offenegruppen_ > 0)) {
        fortschritt();
        // The data ended without the end tag. vollstaendig then stays false, and the drawing is
        // reported as damaged.
        if (pos_ >= daten_.size()) {
            datenende_ = true;
            break;
        }
        const qsizetype anfang = pos_;
        ByteReader r(daten_);
        r.seek(pos_);
        const std::uint8_t tag = r.u8();
        if (satz(r, tag) && r.ok()) {
            pos_ = r.pos();
            continue;
        }
        // Damaged: nothing of the record was built.
        beschaedigt_ = true;
        // The setting asks for a stop at the first damaged record instead of a search for the next
        // one.
        if (ladenimfehlerfallabbrechen == 1) {
            debuggerstopp_ = true;
            break;
        }
        // Starting one byte beyond the damaged record's tag makes sure that the loop gets on, even
        // when the same place fails again. In an unmarked file there is nothing to search for.
        const qsizetype weiter = markiert() ? endmarkesuchen(daten_, anfang + 1) : -1;
        if (weiter < 0)
            datenende_ = true;
        else
            pos_ = weiter;
    }
}

// Tries the three groups in turn, which needs a tag to belong to one group alone. The object group
// comes last and answers false for an unknown tag, so such a tag counts as damage.
bool Zeichnungsleser::satz(ByteReader& r, std::uint8_t tag) {
    if (!r.ok()) return false;
    bool bekannt = false;
    if (const bool gut = attributsatz(r, tag, bekannt); bekannt) return gut;
    if (const bool gut = dokumentsatz(r, tag, bekannt); bekannt) return gut;
    return objektsatz(r, tag);
}

bool Zeichnungsleser::attributsatz(ByteReader& r, std::uint8_t tag, bool& bekannt) {
    bekannt = true;
    // zeichenM, massstifte and fliestextformat carry an end mark and go through satzende. The
    // other attribute tags have none, and looking for one there would eat the beginning of the
    // next record.
    switch (tag) {
        case kennung::ausgeblendet: {
            // Any other byte is not part of the record: it is the next tag.
            const qsizetype p = r.pos();
            const std::uint8_t b = r.u8();
            if (b <= 1)
                ausgeblendet_ = b;
            else
                r.seek(p);
            return r.ok();
        }
        case kennung::farbe: {
            const std::int32_t c = r.i32();
            if (r.ok()) aktfarbe = c;
            return r.ok();
        }
        case kennung::planteil: {
            int p = r.u8();
            if (!r.ok()) return false;
            // The file's layer 2 becomes 5 when the drawing had three layers. The sum is limited
            // to the table before the name is looked up.
            if (zuladen_ && p > 0) p = std::min(p + vorhandeneplanteile, maxplanteile);
            // A layer without a name does not exist. Objects on it would belong to nothing, so
            // they go to layer 1.
            if (p == 0 || p > maxplanteile || planteilnamen[p].isEmpty()) p = 1;
            aktplanteil = std::uint8_t(p);
            return true;
        }
        case kennung::folie: {
            int f = r.u8();
            if (!r.ok()) return false;
            // Judged by the layer set last, so a layer tag has to come before the sublayer tag
            // that belongs to it.
            if (f == 0 || f > maxfolien || aktplanteil > maxplanteile ||
                folienamen[aktplanteil][f].isEmpty())
                f = 1;
            aktfolie = std::uint8_t(f);
            return true;
        }
        case kennung::stift: {
            std::uint8_t s = r.u8();
            if (!r.ok()) return false;
            // Pen 0 and numbers beyond the table pass unchanged, since the mapping has no entry
            // for them.
            if (zuladen_ && s >= 1 && s <= maxstifte) s = stiftzuordnung_[s];
            aktstift = s;
            return true;
        }
        case kennung::linientyp:
        case kennung::linientypwort: {
            // The same value in two sizes: the byte form reaches from -128 to 127, the word form
            // takes the rest.
            int t = tag == kennung::linientyp ? int(r.i8()) : int(r.i16());
            if (!r.ok()) return false;
            // Moves the types 12 to 32 up by 59, keeping their sign: 12 becomes 71 and -12 becomes
            // -71. The second line cannot undo the first, as a raised value is positive.
            if (version_.linientypenheben()) {
                if (t >= 12 && t <= 32) t += 59;
                if (t >= -32 && t <= -12) t -= 59;
            }
            // Applied after the shift above, so it judges the raised number: 95 becomes -5.
            if (version_.schraffurregel() && t > 90) t -= 100;
            aktlinientyp = TLinientyp(t);
            return true;
        }
        // The byte is read and dropped; left in place, it would be taken for the next tag.
        case kennung::ignoriert:
            r.u8();
            return r.ok();
        // Works through the defaults, from which the next dimension record starts.
        // ebenezurueckschreiben takes the change back after the load.
        case kennung::textrechts: {
            const std::uint8_t b = r.u8();
            if (r.ok()) vermassungsvorgaben.textrechts = b;
            return r.ok();
        }
        case kennung::zeichenM: {
            const std::uint8_t b = r.u8();
            if (!satzende(r)) return false;
            vermassungsvorgaben.zeichenM = b;
            return true;
        }
        case kennung::massstifte: {
            const std::uint8_t a = r.u8();
            const std::uint8_t b = r.u8();
            if (!satzende(r)) return false;
            vermassungsvorgaben.masslinienstift = a;
            vermassungsvorgaben.masshilfslinienstift = b;
            return true;
        }
        // Held until the next dimension record, which uses them up.
        case kennung::masstexte: {
            QString vor = r.shortString();
            QString nach = r.shortString();
            if (!r.ok()) return false;
            textvor_ = std::move(vor);
            textnach_ = std::move(nach);
            return true;
        }
        case kennung::fliestextformat: {
            const std::int32_t c = r.i32();
            std::array<std::uint8_t, 4> s{};
            for (std::uint8_t& b : s) b = r.u8();
            if (!satzende(r)) return false;
            fliestextfarbe2_ = c;
            fliestextstile_ = s;
            return true;
        }
        // An end mark standing alone: its first byte was the tag, the other two follow. It counts
        // as an empty record, so a surplus mark is no damage.
        case kennung::endmarkensatz:
            return r.u8() == '|' && r.u8() == '}' && r.ok();
        // The position ends up right behind this tag, where abschliessen looks for the printer
        // name.
        case kennung::ende:
            zgelesen_ = true;
            return true;
        default:
            bekannt = false;
            return false;
    }
}

bool Zeichnungsleser::dokumentsatz(ByteReader& r, std::uint8_t tag, bool& bekannt) {
    bekannt = true;
    switch (tag) {
        case kennung::ansicht:
            return ansichtsatz(r);
        case kennung::projektdaten:
            return projektsatz(r);
        case kennung::schutz:
            return schutzsatz(r);
        case kennung::palette:
            return palettensatz(r);
        case kennung::texturpng:
            return textursatz(r, false);
        case kennung::texturjpeg:
            return textursatz(r, true);
        case kennung::schraffur:
            return schraffursatz(r);
        case kennung::ursprung:
            return ursprungsatz(r);
        case kennung::komplexmuster:
            return komplexmustersatz(r);
        case kennung::strichmuster:
            return strichmustersatz(r);
        default:
            bekannt = false;
            return false;
    }
}

bool Zeichnungsleser::objektsatz(ByteReader& r, std::uint8_t tag) {
    // Related tags share one reader, and the flag tells which extra fields their record holds.
    switch (tag) {
        case kennung::linie:
            return liniensatz(r, oaLinie, false);
        case kennung::linie3d:
            return liniensatz(r, oaLinie, true);
        case kennung::schraffurlinie:
            return liniensatz(r, oaSchraffurlinie, false);
        case kennung::wand:
            return liniensatz(r, oaWand, false);
        case kennung::wandlinie:
            return liniensatz(r, oaWandlinie, false);
        case kennung::bogen:
            return bogensatz(r, false);
        case kennung::bogenflaeche:
            return bogensatz(r, true);
        case kennung::polygon:
            return polygonsatz(r, oaPolygon, false);
        case kennung::polygonflaeche:
            return polygonsatz(r, oaPolygon, true);
        case kennung::spline:
            return polygonsatz(r, oaSpline, false);
        case kennung::splineflaeche:
            return polygonsatz(r, oaSpline, true);
        case kennung::bezier:
            return beziersatz(r, false);
        case kennung::bezierflaeche:
            return beziersatz(r, true);
        case kennung::verlauf:
            return verlaufsatz(r);
        case kennung::vermassung:
            return vermassungsatz(r, false);
        case kennung::vermassungkurz:
            return vermassungsatz(r, true);
        case kennung::text:
            return textsatz(r);
        case kennung::fliestext:
            return fliestextsatz(r);
        case kennung::gruppenanfang:
            return gruppenanfangsatz(r);
        case kennung::gruppenende:
            return gruppenendesatz(r);
        case kennung::bitmap:
            return bitmapsatz(r, false);
        case kennung::bitmapgedreht:
            return bitmapsatz(r, true);
        case kennung::bitmapmaske:
            return maskensatz(r);
        case kennung::rohbitmap:
            return rohbitmapsatz(r, false);
        case kennung::rohbitmapgedreht:
            return rohbitmapsatz(r, true);
        case kennung::metafile:
            return metafilesatz(r, false);
        case kennung::metafilegedreht:
            return metafilesatz(r, true);
        default:
            return false;  // not a record
    }
}

// ---- Document records -----------------------------------------------------------------------

bool Zeichnungsleser::ansichtsatz(ByteReader& r) {
    const QString name = r.shortString();
    // The block has one fixed size. A different length means another layout or damage, and neither
    // can be read field by field.
    if (r.u32() != ansichtsatzgroesse || !r.canRead(ansichtsatzgroesse)) return false;
    TAnsicht a = ansichtlesen(r);
    if (!satzende(r)) return false;
    int n = 0;
    if (zuladen_) {
        const int verschub = vorhandeneplanteile;
        // The place behind the views already named: with two present the new one becomes number 3.
        // This relies on names without gaps. When the table is full, the last view is overwritten.
        n = 1;
        for (int i = 1; i <= maxansichten; ++i)
            if (!ansichtsnamen[i].isEmpty()) ++n;
        n = std::min(n, maxansichten);
        a.aktplanteil = std::uint8_t(std::min(a.aktplanteil + verschub, maxplanteile));
        if (verschub < maxplanteile) {
            // Runs downwards so that no source is overwritten before it was copied. With a shift
            // of 3, layer 5 takes the values of 2 and then layer 4 those of 1.
            for (int l = maxplanteile; l > verschub; --l) {
                a.planteilsichtbar[l] = a.planteilsichtbar[l - verschub];
                a.foliesichtbar[l] = a.foliesichtbar[l - verschub];
            }
            // The stored view knows nothing of the drawing's own layers, so it shows them hidden.
            for (int l = 1; l <= verschub; ++l) a.planteilsichtbar[l] = 0;
        }
    } else {
        // Views beyond the table overwrite its last place.
        n = std::min(++ansichtzaehler_, maxansichten);
    }
    ansichten[n] = a;
    ansichtsnamen[n] = name;
    hookrufen(shellhooks.ansichtenaktualisieren);
    return true;
}

bool Zeichnungsleser::projektsatz(ByteReader& r) {
    const int n = version_.projektwerte();
    std::vector<QString> werte;
    for (int i = 0; i < n && r.ok(); ++i) werte.push_back(langtextlesen(r));
    if (!satzende(r)) return false;
    // A merge keeps the drawing information of the drawing.
    if (zuladen_) return true;
    // Every werte[i] exists here: had a string been missing, the reader would have failed and
    // satzende returned false.
    for (int i = 0; i < n && i < projektdatenzeilen; ++i) projektdaten[i][pdWert] = werte[i];
    return true;
}

bool Zeichnungsleser::schutzsatz(ByteReader& r) {
    Planteilwerte<std::uint8_t> planteile{};
    Folienwerte<std::uint8_t> folien{};
    for (int l = 1; l <= maxplanteile; ++l) {
        planteile[l] = r.u8();
        for (int f = 1; f <= maxfolien; ++f) folien[l][f] = r.u8();
    }
    if (!satzende(r)) return false;
    // A merged file's layers follow the drawing's own.
    const int basis = zuladen_ ? vorhandeneplanteile : 0;
    // With three layers present, the file's entry 1 goes to 4. Entries that would land behind the
    // table are left out.
    for (int l = 1; l + basis <= maxplanteile; ++l) {
        planteilgeschuetzt[l + basis] = planteile[l];
        foliegeschuetzt[l + basis] = folien[l];
    }
    return true;
}

bool Zeichnungsleser::palettensatz(ByteReader& r) {
    const int n = r.u8();
    std::vector<std::int32_t> farben;
    for (int i = 0; i < n && r.ok(); ++i) farben.push_back(r.i32());
    if (!satzende(r)) return false;
    // The record was sound, only too long for the table. Returning true keeps it from counting as
    // damage.
    if (n > palettenfarben) return true;  // read and dropped
    // The file counts its colours from 0, the table from 1.
    for (int i = 0; i < n; ++i) standardfarben[i + 1] = farben[i];
    hookrufen(shellhooks.farbpaletteaktualisieren);
    return true;
}

bool Zeichnungsleser::textursatz(ByteReader& r, bool jpeg) {
    QString name = einfacherdateiname(r.shortString());
    const std::uint32_t laenge = r.u32();
    const QByteArray bild = r.bytes(laenge);
    // The test comes before anything is appended, so a damaged record leaves both texture lists
    // alone.
    if (!satzende(r)) return false;
    // Texture numbers are 16-bit in the areas.
    if (texturliste.size() >= 0x7FFF) return true;
    // Exchanges the last four characters whatever they are: "holz.jpg" becomes "holz.PNG". A name
    // of two characters becomes ".PNG", because no more is cut than is there.
    if (!jpeg) name = name.chopped(std::min<qsizetype>(4, name.size())) + QStringLiteral(".PNG");
    QImage b;
    b.loadFromData(bild, jpeg ? "JPEG" : "PNG");
    // An undecodable picture keeps its place, so later numbers stay right.
    texturliste.push_back(std::move(b));
    // Both lists grow together; the name belongs to the picture appended in the same step.
    bildtexturnamen.append(name);
    return true;
}

bool Zeichnungsleser::schraffursatz(ByteReader& r) {
    QString name = r.shortString();
    const std::uint32_t laenge = r.u32();
    const QByteArray datei = r.bytes(laenge);
    if (!satzende(r)) return false;
    clrschraffurbezeichnung(name);
    if (name.isEmpty()) return true;
    // Entered even when the pattern file cannot be written: schraffurenpruefen goes through this
    // list afterwards and reports what is missing.
    if (!bildschraffurnamen.contains(name)) bildschraffurnamen.append(name);
    // A pattern already in the folder is kept, as neuedateischreiben does not overwrite. An empty
    // or oversized copy is not written, and none of this makes the record damaged.
    if (laenge >= 1 && laenge <= maxschraffurkopie &&
        neuedateischreiben(schraffurkopiepfad(name), datei))
        schraffurgeschrieben_ = true;
    return true;
}

bool Zeichnungsleser::ursprungsatz(ByteReader& r) {
    // Declarations separated by commas are evaluated from left to right, so the reads follow the
    // order in the file. As arguments of one call they would have no fixed order.
    const double bx = r.f64(), by = r.f64(), rx = r.f64(), ry = r.f64();
    const float rw = r.f32(), bw = r.f32();
    if (!satzende(r)) return false;
    benutzerursprungx = bx, benutzerursprungy = by;
    rasterursprungx = rx, rasterursprungy = ry;
    rasterwinkel = rw, benutzerwinkel = bw;
    return true;
}

bool Zeichnungsleser::komplexmustersatz(ByteReader& r) {
    struct Eintrag {
        QString name;
        std::uint8_t fest = 0;
        float laenge = 0;
        std::array<std::uint8_t, 12> zellen{};
    };
    std::array<Eintrag, mustersaetze> e;
    for (Eintrag& m : e) {
        m.name = r.shortString();
        m.fest = r.u8();
        m.laenge = r.f32();
        for (std::uint8_t& z : m.zellen) z = r.u8();
    }
    if (!satzende(r)) return false;
    for (int i = 0; i < mustersaetze; ++i) {
        // An empty name leaves the present one standing, while the cells and lengths below are
        // replaced in any case.
        if (!e[i].name.isEmpty()) linienmusternamen[i] = e[i].name;
        komplexmusterlaengefest[i] = e[i].fest;
        komplexmusterlaenge[i] = e[i].laenge;
        komplexmusterzellen[i] = e[i].zellen;
    }
    hookrufen(shellhooks.linienstilbilderneuzeichnen);
    return true;
}

bool Zeichnungsleser::strichmustersatz(ByteReader& r) {
    struct Eintrag {
        QString name;
        std::array<double, 2> laengen{};
        std::array<double, 12> striche{};
    };
    std::array<Eintrag, mustersaetze> e;
    for (Eintrag& m : e) {
        m.name = r.shortString();
        for (double& d : m.laengen) d = r.f64();
        for (double& d : m.striche) d = r.f64();
    }
    if (!satzende(r)) return false;
    for (int i = 0; i < mustersaetze; ++i) {
        // The rows before this one hold other patterns. The names are offset too: the first
        // mustersaetze entries belong to the complex patterns, and these follow them.
        const int reihe = ersteeigenestrichreihe + i;
        if (!e[i].name.isEmpty()) linienmusternamen[mustersaetze + i] = e[i].name;
        strichmusterlaengen[reihe] = e[i].laengen;
        strichmusterstriche[reihe] = e[i].striche;
    }
    hookrufen(shellhooks.linienstilbilderneuzeichnen);
    return true;
}

// ---- Object records -------------------------------------------------------------------------

// A new last slot of the kind, alive in the current step with the current
// hidden flag; 0 when memory ran out (the store has said so).
std::int32_t Zeichnungsleser::anhaengen(TObjektart art) {
    // Must come before the append, since the slot is stamped with aktundostufe below and needs the
    // step of this load.
    undooeffnen();
    const std::int32_t slot = objektanhaengen(art);
    if (slot == 0) return 0;
    // Counted directly after the append, so that a later exception still finds the right number of
    // slots to remove.
    ++angehaengt_;
    undostufesetzen(slot, aktundostufe);
    undotauschstufesetzen(slot, 0);
    fixiertsetzen(slot, ausgeblendet_);
    return slot;
}

// Serves every record type that has these five fields. The line type is passed in because the
// hatch rule may make an area's type differ from the current one.
template <class D>
void strichstempeln(D& d, TLinientyp typ) {
    d.farbe = aktfarbe;
    d.linientyp = typ;
    d.stift = aktstift;
    d.folie = aktfolie;
    d.planteil = aktplanteil;
}

bool Zeichnungsleser::liniensatz(ByteReader& r, TObjektart art, bool mitz) {
    double x1 = r.f64(), y1 = r.f64(), z1 = mitz ? r.f64() : 0.0;
    double x2 = r.f64(), y2 = r.f64(), z2 = mitz ? r.f64() : 0.0;
    if (!satzende(r)) return false;
    // A zoom factor of zero, infinity or NaN would make the range test below meaningless, so 1
    // stands in for it.
    const double z = zoomfaktor > 0 && std::isfinite(zoomfaktor) ? zoomfaktor : 1.0;
    auto innen = [z](double v, double grenze) { return v / z > -grenze && v / z < grenze; };
    // A line out of range is dropped without counting as damage: at zoom 1, an x of 2e8 goes.
    // Negating the whole condition also catches NaN, for which the comparisons are false.
    if (!(innen(x1, 1e8) && innen(x2, 1e8) && innen(y1, 1e7) && innen(y2, 1e7))) return true;
    // As the line adder does: a line has no fill, so no line type below 1.
    if (aktlinientyp < 1) aktlinientyp = 1;
    const std::int32_t slot = anhaengen(art);
    // Running out of memory says nothing against the record, so true lets the loop go on behind
    // it. The other object records do the same.
    if (slot == 0) return true;
    // The method hides the store's function of the same name, hence the leading colons here and in
    // the other object readers.
    TLiniendaten& d = *::liniensatz(slot);
    d.x1 = vx(x1), d.y1 = vy(y1), d.z1 = z1;
    d.x2 = vx(x2), d.y2 = vy(y2), d.z2 = z2;
    strichstempeln(d, aktlinientyp);
    return true;
}

// The fields stand in this order, and some exist only in certain versions. Callers may ignore the
// result, because a failed reader also makes their satzende fail.
bool Zeichnungsleser::fuellunglesen(ByteReader& r, Fuellwerte& f, bool spline) {
    f.schraffur = r.shortString();
    f.rand = r.u8();
    f.randfarbe = r.i32();
    if (version_.familie == Zeichnungsfamilie::ZEI01) {
        f.textur = r.u16();
        f.texturskalierung = r.u8();
    }
    if (version_.flaechentransparenz()) f.transparenz = r.u8();
    if (spline && version_.splineart()) f.splineart = r.u8();
    return r.ok();
}

// The line type of an area of a fill record, and whether its hatch name
// stays. Below sub-version 9 a hatched area is marked by a line type 100
// below its own; the older writers also left stale hatch names on solid
// areas (-99..-1), which go. Our own sub-version-8 files mark every hatched
// area and hold no line type beyond +-90, so there -99..-10 is an unfilled
// hatched area of type 1..90.
TLinientyp Zeichnungsleser::flaechenlinientyp(const Fuellwerte& f, bool& schraffurbleibt) const {
    int t = aktlinientyp;
    schraffurbleibt = true;
    if (!version_.schraffurregel()) return TLinientyp(t);
    const bool allemarkiert = version_.familie == Zeichnungsfamilie::ZEI01 &&
                              version_.v == unterversionstandard && !f.schraffur.isEmpty();
    // In one of our own sub-version-8 files -29 becomes 71 and keeps the hatch. In another file
    // under this rule -29 stays and loses the hatch, while -105 becomes -5 and keeps it.
    if (allemarkiert && t <= -10)
        t += 100;
    else if (t < -100)
        t += 100;
    else if (t >= -99 && t <= -1)
        schraffurbleibt = false;
    return TLinientyp(t);
}

std::int16_t Zeichnungsleser::texturnummer(std::uint16_t gelesen) const {
    // Counts the textures this file has appended so far, so a texture record has to come before
    // the areas that use it. With four textures present before a merge, the file's number 2
    // becomes 6. A number beyond the file's own textures gives 0, no texture.
    const int eigene = int(texturliste.size()) - texturenvorher_;
    if (gelesen == 0 || gelesen > eigene) return 0;
    return std::int16_t(gelesen + texturenvorher_);
}

void Zeichnungsleser::fuellungsetzen(std::int32_t slot, const Fuellwerte& f, bool mitschraffur) {
    // mitschraffur is the answer of flaechenlinientyp; when it is false, a stale hatch name is not
    // passed on to the slot.
    if (mitschraffur && !f.schraffur.isEmpty())
        schraffursetzen(slot, flaechenschraffurname(f.schraffur));
    randsetzen(slot, f.rand);
    randfarbesetzen(slot, f.randfarbe);
    textursetzen(slot, texturnummer(f.textur), f.texturskalierung);
    transparenzsetzen(slot, f.transparenz);
}

bool Zeichnungsleser::bogensatz(ByteReader& r, bool fuellung) {
    const double mx = r.f64(), my = r.f64(), rx = r.f64(), ry = r.f64();
    float anfang = r.f32(), endw = r.f32();
    const float drehung = r.f32();
    Fuellwerte f;
    // Newer versions store the transparency of an unfilled arc too. A filled one has it inside the
    // fill fields.
    if (fuellung)
        fuellunglesen(r, f, false);
    else if (version_.flaechentransparenz())
        f.transparenz = r.u8();
    if (!satzende(r)) return false;
    // As the arc adder: no arc without both radii and with unusable angles.
    if (rx == 0.0 || ry == 0.0 || !std::isfinite(anfang) || !std::isfinite(endw)) return true;
    const std::int32_t slot = anhaengen(oaBogen);
    if (slot == 0) return true;
    tbogendaten& d = *::bogensatz(slot);
    d.mittex = vx(mx), d.mittey = vy(my);
    // The sign of a radius has no use here; the store gets both as positive values.
    d.radiusx = std::fabs(rx), d.radiusy = std::fabs(ry);
    // Changes both angles in place, which is why they are not const above.
    bogenwinkelnormalisieren(anfang, endw);
    d.anfangswinkel = anfang, d.endwinkel = endw, d.drehung = drehung;
    bool schraffur = false;
    // Must run before fuellungsetzen, because flaechentyp also sets schraffur, which decides about
    // the hatch name.
    strichstempeln(d, flaechentyp(fuellung, f, schraffur));
    if (fuellung)
        fuellungsetzen(slot, f, schraffur);
    else
        d.transparenz = f.transparenz;
    return true;
}

bool Zeichnungsleser::punktelesen(ByteReader& r, std::vector<double>& x, std::vector<double>& y) {
    const std::uint16_t n = r.u16();
    // A point takes 16 bytes, two doubles. Checking the count against the remaining data before
    // the arrays are sized keeps a damaged count from claiming memory for points that are not
    // there.
    if (!r.ok() || n > maxdateipunkte || !r.canRead(n, 16)) return false;
    x.resize(n);
    y.resize(n);
    for (int i = 0; i < n; ++i) {
        // The shift for unmarked files is applied here, so the caller must not apply it again.
        x[i] = vx(r.f64());
        y[i] = vy(r.f64());
    }
    return r.ok();
}

bool Zeichnungsleser::polygonsatz(ByteReader& r, TObjektart art, bool fuellung) {
    std::vector<double> x, y;
    if (!punktelesen(r, x, y)) return false;
    const bool spline = art == oaSpline;
    Fuellwerte f;
    if (fuellung) {
        fuellunglesen(r, f, spline);
    } else {
        if (version_.flaechentransparenz()) f.transparenz = r.u8();
        if (spline && version_.splineart()) f.splineart = r.u8();
    }
    if (!satzende(r)) return false;
    bool schraffur = false;
    // Determined before the closing test below, which asks for the final type. A type of -29 that
    // the hatch rule turns into 71 is no filled area and stays open.
    const TLinientyp typ = flaechentyp(fuellung, f, schraffur);
    int n = int(x.size());
    if (spline) {
        // As the spline adder: a repeated last point is dropped.
        if (n >= 2 && x[n - 1] == x[n - 2] && y[n - 1] == y[n - 2]) --n;
    } else if (n > 0 && typ < 1 && n < punktpuffergroesse &&
               (x[n - 1] != x[0] || y[n - 1] != y[0])) {
        // As the polygon adder: a filled area is closed.
        x.push_back(x[0]);
        y.push_back(y[0]);
        ++n;
    }
    const std::int32_t slot = anhaengen(art);
    if (slot == 0) return true;
    Tpolygondaten& d = *::polygonsatz(slot);
    // The arrays have one cell more than there are points, so this follows the final n, after
    // closing or dropping a point.
    x.resize(n + 1, 0.0);
    y.resize(n + 1, 0.0);
    d.x = std::move(x);
    d.y = std::move(y);
    d.punkte.assign(n + 1, 0);
    d.anzahl = std::uint16_t(n);
    strichstempeln(d, typ);
    if (spline) d.splineart = f.splineart;
    if (fuellung)
        fuellungsetzen(slot, f, schraffur);
    else
        d.transparenz = f.transparenz;
    return true;
}

bool Zeichnungsleser::beziersatz(ByteReader& r, bool fuellung) {
    // Stored as points 1, 4, 2, 3.
    std::array<double, 8> p{};
    for (double& v : p) v = r.f64();
    Fuellwerte f;
    if (fuellung)
        fuellunglesen(r, f, false);
    else if (version_.flaechentransparenz())
        f.transparenz = r.u8();
    if (!satzende(r)) return false;
    const std::int32_t slot = anhaengen(oaBezier);
    if (slot == 0) return true;
    Tbezierdaten& d = *::beziersatz(slot);
    d.x1 = vx(p[0]), d.y1 = vy(p[1]), d.x4 = vx(p[2]), d.y4 = vy(p[3]);
    d.x2 = vx(p[4]), d.y2 = vy(p[5]), d.x3 = vx(p[6]), d.y3 = vy(p[7]);
    bool schraffur = false;
    strichstempeln(d, flaechentyp(fuellung, f, schraffur));
    if (fuellung)
        fuellungsetzen(slot, f, schraffur);
    else
        d.transparenz = f.transparenz;
    return true;
}

bool Zeichnungsleser::verlaufsatz(ByteReader& r) {
    const std::uint16_t n = r.u16();
    const std::uint8_t art = r.u8();
    // Only some kinds have this field. It is signed in the file, so a negative value can occur and
    // is turned away below.
    const int zweit = verlaufmitzweitanzahl(art) ? r.i16() : 0;
    const std::int32_t farbe1 = r.i32(), farbe2 = r.i32();
    // As in punktelesen, the count is checked against the remaining data before memory is taken.
    if (!r.ok() || n > maxdateipunkte || !r.canRead(n, 16)) return false;
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = vx(r.f64());
        y[i] = vy(r.f64());
    }
    const std::uint8_t transparenz = version_.verlauftransparenz() ? r.u8() : 0;
    // The second outline is part of the points.
    if (!satzende(r) || zweit < 0 || zweit > n) return false;
    const std::int32_t slot = anhaengen(oaVerlauf);
    if (slot == 0) return true;
    Tpolygondaten& d = *::polygonsatz(slot);
    x.push_back(0.0);
    y.push_back(0.0);
    d.x = std::move(x);
    d.y = std::move(y);
    d.punkte.assign(n + 1, 0);
    d.anzahl = n;
    d.zweitanzahl = std::uint16_t(zweit);
    strichstempeln(d, aktlinientyp);
    // Overwrites the current colour that strichstempeln has just set: a gradient brings its own
    // two colours.
    d.farbe = farbe1;
    d.zweitfarbe = farbe2;
    d.verlaufart = art;
    d.transparenz = transparenz;
    return true;
}

bool Zeichnungsleser::vermassungsatz(ByteReader& r, bool kurz) {
    std::array<double, 8> p{};
    for (double& v : p) v = r.f64();
    const std::uint8_t art = r.u8();
    const double tx = r.f64(), ty = r.f64();
    // Fields the record does not hold, such as textrechts or the pen of the dimension line, come
    // from the defaults and so from the attribute tags in front.
    Vermassungseinstellungen v = vermassungsvorgaben;
    v.masstext = r.shortString();
    v.begrenzungsart = r.u8();
    v.textposition = r.u8();
    v.fontname = r.shortString();
    if (v.fontname.isEmpty()) v.fontname = QStringLiteral("Arial");
    v.texthoehe = r.f32();
    v.nachkommastellen = r.u8();
    v.begrenzungsgroesse = r.f32();
    v.begrenzungsstift = r.u8();
    v.masslinienueberstand = r.f32();
    v.masshilfslinienueberstand = r.f32();
    v.masshilfslinienlaenge = r.f32();
    // The short form ends here. Its remaining settings stay as the previous dimension or the
    // header left them, because each dimension read becomes the new default below.
    if (!kurz) {
        v.obertoleranz = r.shortString();
        v.untertoleranz = r.shortString();
        v.toleranztexthoehe = r.f32();
        // The order of this list is the order of the bytes in the file.
        for (std::uint8_t* b :
             {&v.begrenzunggefuellt, &v.zeichenR, &v.zeichenD, &v.zeichenDurchmesser,
              &v.einheitanzeigen, &v.gradzeichen, &v.plusminus, &v.toleranznichthoch,
              &v.zeichenungefaehr, &v.englischdezimal})
            *b = r.u8();
        const bool zusatz = version_.vermassungzusatz();
        v.keinenullen = zusatz ? r.u8() : 0;
        v.ohnemasslinie = zusatz ? r.u8() : 0;
        v.stilbyte = zusatz ? r.u8() : 0;
    }
    if (!satzende(r)) return false;
    // As the dimension adder: pens beyond the table become pen 3.
    for (std::uint8_t* s : {&v.begrenzungsstift, &v.masslinienstift, &v.masshilfslinienstift})
        if (*s > maxstifte) *s = 3;
    // Stored before the coincidence test, so a dimension that is dropped still passes its settings
    // on to the next one.
    vermassungsvorgaben = v;
    // The texts belong to one dimension. Taking them out here keeps them from appearing at the
    // next, even if this one is dropped.
    const QString vor = std::exchange(textvor_, QString());
    const QString nach = std::exchange(textnach_, QString());
    // As the adder: no dimension whose measured points coincide (height
    // marks: unless point 4 lies elsewhere).
    const bool hoehenkote = art == 12 || art == 13;
    // With points 1 and 2 both at (5,5), kind 12 is kept when point 4 has an x other than 5; other
    // kinds are dropped.
    if (p[0] == p[2] && p[1] == p[3] && !(hoehenkote && p[0] != p[6])) return true;
    const std::int32_t slot = anhaengen(oaBemassung);
    if (slot == 0) return true;
    tmessdaten& m = *vermassungssatz(slot);
    // Assigns only the settings part of the record, all fields at once. The points and texts
    // follow one by one.
    static_cast<Vermassungseinstellungen&>(m) = v;
    m.textvor = vor;
    m.textnach = nach;
    m.x1 = vx(p[0]), m.y1 = vy(p[1]), m.x2 = vx(p[2]), m.y2 = vy(p[3]);
    m.x3 = vx(p[4]), m.y3 = vy(p[5]);
    // Kind 10 keeps a leg length in point 4, not a position.
    m.x4 = art == 10 ? p[6] : vx(p[6]);
    m.y4 = art == 10 ? p[7] : vy(p[7]);
    // Zero in both coordinates means that the file gives no text position. It must not be shifted,
    // or an unmarked file would turn it into a real point.
    if (tx != 0.0 || ty != 0.0) m.x5 = vx(tx), m.y5 = vy(ty);
    m.art = art;
    m.farbe = aktfarbe;
    m.folie = aktfolie;
    m.planteil = aktplanteil;
    return true;
}

bool Zeichnungsleser::textsatz(ByteReader& r) {
    Ttextdaten t;
    t.x = vx(r.f64());
    t.y = vy(r.f64());
    t.groesse = r.f32();
    t.zweitgroesse = r.f32();
    t.winkel = r.f32();
    for (std::uint8_t* b : {&t.fett, &t.kursiv, &t.unterstrichen, &t.stil4, &t.stil5, &t.stil6})
        *b = r.u8();
    t.text = r.shortString();
    t.fontname = r.shortString();
    if (!satzende(r)) return false;
    t.farbe = aktfarbe;
    t.folie = aktfolie;
    t.planteil = aktplanteil;
    // With slot 0 the text is dropped, which like in the other records is no damage.
    if (const std::int32_t slot = anhaengen(oaText)) *::textsatz(slot) = std::move(t);
    return true;
}

bool Zeichnungsleser::fliestextsatz(ByteReader& r) {
    auto t = std::make_unique<Tfliestextdaten>();
    t->x = vx(r.f64());
    t->y = vy(r.f64());
    t->groesse = r.f32();
    t->vorzeichenbreite = r.f32();
    // The sign is kept in vorzeichenbreite, while breite is the plain measure.
    t->breite = std::fabs(t->vorzeichenbreite);
    t->winkel = r.f32();
    t->ausrichtung = r.u8();
    // Versions for which 0 was not yet a value of its own get 4 in its place.
    if (!version_.ausrichtungnull() && t->ausrichtung == 0) t->ausrichtung = 4;
    t->anzahl = r.u8();
    t->fontname = r.shortString();
    for (int k = 1; k <= t->anzahl && r.ok(); ++k) {
        t->zeilen[k] = r.shortString();
        QString format = r.shortString();
        // Older files keep the line breaks of the text entry; the store's
        // rule takes them out (one at a time, so none is written back).
        while (t->zeilen[k].contains(u'\r')) wagenruecklaufentfernen(t->zeilen[k], format);
        // Every line has one format character per character.
        const qsizetype laenge = t->zeilen[k].size();
        // For the text "Haus" a format "11" is filled up to "1100" and a format "111111" cut to
        // "1111". This has to follow the removal of line breaks, which changes the length.
        if (format.size() > laenge)
            format.truncate(laenge);
        else
            format.append(QString(laenge - format.size(), u'0'));
        t->formate[k] = std::move(format);
    }
    if (!satzende(r)) return false;
    t->farbe1 = aktfarbe;
    t->farbe2 = fliestextfarbe2_;
    // The style bytes come from the last fliestextformat record and apply to further flow texts
    // until another one arrives.
    t->stil1 = fliestextstile_[0];
    t->stil2 = fliestextstile_[1];
    t->stil3 = fliestextstile_[2];
    t->zeilenabstand = fliestextstile_[3];
    t->folie = aktfolie;
    t->planteil = aktplanteil;
    if (const std::int32_t slot = anhaengen(oaFliestext)) *::fliestextsatz(slot) = std::move(*t);
    return true;
}

bool Zeichnungsleser::gruppenanfangsatz(ByteReader& r) {
    const double x1 = r.f64(), y1 = r.f64(), x2 = r.f64(), y2 = r.f64();
    QString name = r.shortString();
    if (!satzende(r)) return false;
    const std::int32_t slot = anhaengen(oaGruppenanfang);
    if (slot == 0) return true;
    tgruppendaten& g = *gruppensatz(slot);
    g.x1 = vx(x1), g.y1 = vy(y1), g.x2 = vx(x2), g.y2 = vy(y2);
    g.name = std::move(name);
    g.folie = aktfolie;
    g.planteil = aktplanteil;
    // Counted only when the slot exists, so the number matches the group starts in the store.
    ++offenegruppen_;
    return true;
}

bool Zeichnungsleser::gruppenendesatz(ByteReader& r) {
    if (!satzende(r)) return false;
    // An end that closes no group is dropped.
    if (offenegruppen_ <= 0) return true;
    // The box is the one the file gives; the store's closing run would only
    // mark the members, which the end of the load clears again.
    if (anhaengen(oaGruppenende) != 0) --offenegruppen_;
    return true;
}

Ecken Zeichnungsleser::eckenlesen(ByteReader& r, bool gedreht) {
    Ecken e;
    if (gedreht) {
        e.x1 = r.f64(), e.y1 = r.f64(), e.x2 = r.f64(), e.y2 = r.f64();
        e.x3 = r.f64(), e.y3 = r.f64();
    } else {
        // An upright picture stores two opposite corners. The values 10, 20, 110, 80 give the
        // corners (10,20), (110,20) and (10,80), so the fourth value belongs to y3, not y2.
        e.x1 = r.f64(), e.y1 = r.f64(), e.x2 = r.f64(), e.y3 = r.f64();
        e.y2 = e.y1;
        e.x3 = e.x1;
    }
    // Done after the copying above, so that the copied coordinates are shifted once like the
    // others.
    e.x1 = vx(e.x1), e.x2 = vx(e.x2), e.x3 = vx(e.x3);
    e.y1 = vy(e.y1), e.y2 = vy(e.y2), e.y3 = vy(e.y3);
    return e;
}

void Zeichnungsleser::bitmapbauen(const Ecken& e, QByteArray png, std::uint8_t transparenz,
                                  std::uint8_t fuellung) {
    // The same data become a fill object or a picture, depending on the byte read behind newer
    // bitmap records.
    const std::int32_t slot = anhaengen(fuellung == 1 ? oaFuellung : oaBitmap);
    if (slot == 0) return;
    TBitmapdaten& d = *::bitmapsatz(slot);
    d.x1 = e.x1, d.y1 = e.y1, d.x2 = e.x2, d.y2 = e.y2, d.x3 = e.x3, d.y3 = e.y3;
    d.bild = std::move(png);
    d.transparent = transparenz;
    d.folie = aktfolie;
    d.planteil = aktplanteil;
    // Remembered for the mask record that may follow.
    letztesbitmap_ = slot;
}

bool Zeichnungsleser::bitmapsatz(ByteReader& r, bool gedreht) {
    const Ecken e = eckenlesen(r, gedreht);
    if (!markiert() && !gedreht) {
        // Older files name a PNG file beside the drawing.
        const QString name = einfacherdateiname(r.shortString());
        if (!r.ok()) return false;
        // Without a folder, or when the file is missing, the picture is left out and the load
        // continues without counting it as damage.
        if (ordner_.isEmpty()) return true;
        const QString pfad = platform::findFileCaseInsensitive(ordner_, name);
        QFile datei(pfad);
        if (pfad.isEmpty() || !datei.open(QIODevice::ReadOnly)) return true;
        bitmapbauen(e, datei.readAll(), 0, 0);
        return true;
    }
    const std::uint32_t laenge = r.u32();
    QByteArray png = r.bytes(laenge);
    const std::uint8_t transparenz = version_.bildtransparenz() ? r.u8() : 0;
    if (!satzende(r)) return false;
    std::uint8_t fuellung = 0;
    // This byte stands behind the record's end mark and has a second end mark of its own, so
    // satzende is called twice.
    if (version_.bildfuellung()) {
        fuellung = r.u8();
        if (!satzende(r)) return false;
    }
    bitmapbauen(e, std::move(png), transparenz, fuellung);
    return true;
}

bool Zeichnungsleser::maskensatz(ByteReader& r) {
    // The mask's own BMP header gives its length; the u32 before it is not
    // needed.
    r.u32();
    const qsizetype anfang = r.pos();
    const QByteArray kopf = r.bytes(6);
    if (!r.ok() || !kopf.startsWith("BM")) return false;
    platform::ByteReader k(kopf);
    k.skip(2);
    const std::uint32_t laenge = k.u32();
    // Six bytes were read to learn the size, so a smaller value cannot be right. Going back to the
    // start lets the whole bitmap be read in one piece, header included.
    if (laenge < 6 || !r.seek(anfang) || !r.canRead(laenge)) return false;
    QByteArray bmp = r.bytes(laenge);
    if (!satzende(r)) return false;
    QImage maske;
    // Decoded only as a test; the original bytes are stored. A mask that cannot be decoded counts
    // as a damaged record.
    if (!maske.loadFromData(bmp, "BMP")) return false;
    // Without a bitmap to belong to, the mask is dropped while the record remains valid.
    if (TBitmapdaten* d = ::bitmapsatz(letztesbitmap_)) {
        d->maske = std::move(bmp);
        d->hatmaske = 1;
        d->transparent = 1;
    }
    return true;
}

bool Zeichnungsleser::rohbitmapsatz(ByteReader& r, bool gedreht) {
    const Ecken e = eckenlesen(r, gedreht);
    const int breite = r.u16();
    const int hoehe = r.u16();
    const std::int64_t bytes = rohpixelblockbytes(breite, hoehe);
    // Zero bytes for a picture with both sides above zero means that no usable size could be
    // computed. The amount is checked against the data before it is read.
    if (!r.ok() || (bytes == 0 && breite != 0 && hoehe != 0) || !r.canRead(std::uint64_t(bytes)))
        return false;
    const QByteArray pixel = r.bytes(bytes);
    if (!satzende(r)) return false;
    // An empty picture is a valid record that produces no object.
    if (breite == 0 || hoehe == 0) return true;
    const QImage bild = rohpixelbild(pixel, breite, hoehe);
    if (bild.isNull()) return false;
    bitmapbauen(e, alspng(bild), 0, 0);
    return true;
}

bool Zeichnungsleser::metafilesatz(ByteReader& r, bool gedreht) {
    const Ecken e = eckenlesen(r, gedreht);
    const std::uint32_t laenge = r.u32();
    QByteArray daten = r.bytes(laenge);
    if (!satzende(r)) return false;
    // The metafile and all objects after it form an undo step of their own.
    undooeffnen();
    undoschrittbeginnen();
    const std::int32_t slot = anhaengen(oaMetafile);
    if (slot == 0) return true;
    TMetafiledaten& d = *::metafilesatz(slot);
    d.x1 = e.x1, d.y1 = e.y1, d.x2 = e.x2, d.y2 = e.y2, d.x3 = e.x3, d.y3 = e.y3;
    d.metafile = std::move(daten);
    d.folie = aktfolie;
    d.planteil = aktplanteil;
    return true;
}

// ---- End of the records ---------------------------------------------------------------------

void Zeichnungsleser::abschliessen() {
    // Behind the end tag a file may name its printer. Missing bytes just make the read fail, which
    // is no damage. A merge keeps the printer of the drawing.
    if (zgelesen_ && !zuladen_ && pos_ < daten_.size()) {
        ByteReader r(daten_);
        r.seek(pos_);
        const QString drucker = r.shortString();
        if (r.ok()) hookrufen(shellhooks.druckerwaehlen, drucker);
    }
    if (offenegruppen_ <= 0) return;
    // Also in a damaged or cut-off file: the user learns that groups were
    // closed; the damage message follows after the load.
    if (folgendesverwerfen == 0 && allesverwerfen == 0) {
        platform::errorBox(
            QStringLiteral("Es sind defekte Gruppen enthalten!\nAnzahl: %1").arg(offenegruppen_));
        platform::errorBox(QStringLiteral("Es wird versucht, die Zeichnung zu reparieren!"));
    }
    // Groups left open by "Alles Folgende verwerfen" are closed silently.
    gruppenrepariert_ = true;
    // Closes groups at the end of the store, one end per open start. When memory runs out, the
    // remaining ones stay open.
    for (; offenegruppen_ > 0; --offenegruppen_) {
        const std::int32_t slot = anhaengen(oaGruppenende);
        if (slot == 0) break;
        // anhaengen has stamped the hidden flag last in force, which belongs to the objects read
        // before and not to an added group end.
        fixiertsetzen(slot, 0);
        // The stored frame was made for the complete group, and members may be missing, so it is
        // computed from what is there.
        gruppenrahmenberechnen(slot);
    }
}

// ---- After a load ----------------------------------------------------------------------------

// The hatch check: list entries no object uses go; a missing pattern of a
// foreign installation is taken from our own when we have it; the rest is
// shown in the hatch-error dialog.
void schraffurenpruefen() {
    // Collects the hatch names in use first, so each list entry can be tested with one lookup.
    QSet<QString> benutzt;
    for (std::int32_t i = 1; i <= objektende; ++i) {
        QString name;
        schraffurlesen(i, name);
        if (!name.isEmpty()) benutzt.insert(name);
    }
    QStringList liste;
    for (const QString& n : std::as_const(bildschraffurnamen))
        if (benutzt.contains(n)) liste.append(n);
    QStringList fehlend;
    for (QString& n : liste) {
        if (dateivorhanden(schraffurpruefpfad(n))) continue;
        const bool eigene = enthaeltkennzahl(n) || !n.contains(klammern);
        // The last ten characters are taken as "()" and an eight-character number:
        // "Beton()12345678" gives "Beton". A name of ten characters or fewer would leave nothing
        // to look for.
        if (!eigene && n.size() > 10) {
            const QString basis = n.chopped(10);
            const QString pfad = schraffurordner +
                                 schraffurdateiname(basis + klammern + schraffurkennzahl) +
                                 schraffurendung;
            if (dateivorhanden(pfad)) {
                n = basis + klammern + schraffurkennzahl;
                continue;
            }
        }
        // The dialog gets the plain names, without the number of the installation.
        fehlend.append(n.contains(klammern) && n.size() >= 10 ? n.chopped(10) : n);
    }
    bildschraffurnamen = liste;
    if (fehlend.isEmpty()) return;
    hookrufen(shellhooks.schraffurfehlerzeigen,
              QStringLiteral("Zur fehlerfreien Darstellung dieser Zeichnung fehlen %1 "
                             "Schraffurdefinitionen:")
                  .arg(fehlend.size()),
              fehlend);
}

// The objects a failed load appended (the last anzahl slots) go again.
void angehaengteentfernen(std::int32_t anzahl) {
    // Slots count from 1 and new ones are appended at the end. With 500 objects of which 20 came
    // from this load, vorher is 480 and the slots above it go. This holds only while nothing else
    // reorders the store during a load.
    const std::int32_t vorher = objektanzahl - anzahl;
    if (anzahl <= 0 || vorher < 0) return;
    // Marks the time during which slots move and has to be cleared again directly afterwards.
    speicherumbau = 1;
    slotsauskaemmen(objektanzahl, [vorher](std::int32_t s) { return s > vorher; });
    speicherumbau = 0;
}

void auswahlleeren() {
    // The marks and the flag below describe the same selection and must be reset together.
    for (std::int32_t i = 1; i <= objektende; ++i) markierungen[i] = 0;
    auswahlvorhanden = 0;
}

void beschaedigtmelden() {
    platform::warningBox(
        QStringLiteral("Die Datei ist beschädigt. Es wurde geladen, was lesbar war; Teile "
                       "der Zeichnung können fehlen.") +
        QStringLiteral("\n\nDie Zeichnung ist als geändert markiert. Prüfen Sie sie, bevor Sie "
                       "sie über die alte Datei speichern."));
}

// Runs one load from start to end, with gelesen telling whether the bytes could be obtained at
// all. The order is fixed: save, read, put back the current attributes, then either undo
// everything or finish. The result is left in ladefehler.
void laden(QByteArrayView daten, bool gelesen, const QString& ordner) {
    const bool zuladen = zuladenaktiv == 1;
    const std::uint8_t geaendertvorher = zeichnunggeaendert;
    // The file's dimension flags apply to its own dimensions only.
    const std::uint8_t keinenullen = vermassungsvorgaben.keinenullen;
    const std::uint8_t ohnemasslinie = vermassungsvorgaben.ohnemasslinie;
    const std::uint8_t stilbyte = vermassungsvorgaben.stilbyte;
    // Everything a failed load puts back.
    const auto vorher = std::make_unique<Zeichnungswerte>(kopie(zeichnungswerte()));

    ladefehler = 0;
    folgendesverwerfen = 0;
    allesverwerfen = 0;
    vorhandeneplanteile = 0;
    if (zuladen)
        while (vorhandeneplanteile < maxplanteile - 1 &&
               !planteilnamen[vorhandeneplanteile + 1].isEmpty())
            ++vorhandeneplanteile;
    ladenaktiv = 1;
    dateioperationlaeuft = 1;
    // The attribute tags of the stream use these globals as their working state. They are put back
    // after a successful load too.
    const std::int32_t farbe = aktfarbe;
    const TLinientyp typ = aktlinientyp;
    const std::uint8_t stift = aktstift;
    hookrufen(shellhooks.ladenfortschrittbeginnen, QStringLiteral("  Zeichnung öffnen... "));
    QElapsedTimer uhr;
    uhr.start();

    // Created after vorhandeneplanteile is known, and outside the try block, because its counters
    // are needed after an exception.
    Zeichnungsleser leser(daten, ordner, zuladen);
    try {
        if (!gelesen) {
            ladefehler = 1;
        } else if (!leser.lesen()) {
            platform::errorBox(
                QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!"));
            ladefehler = 1;
            // The user has just been told. With this flag ladefehlermelden does not add a second
            // message.
            allesverwerfen = 1;
        } else if (leser.kopfunlesbar()) {
            // No message here: allesverwerfen stays 0, so ladefehlermelden can still report the
            // failure.
            ladefehler = 1;
        } else {
            hookrufen(shellhooks.zeitanzeigesetzen,
                      QString::number(uhr.elapsed()) + QStringLiteral("         "));
            // What could be read stays, open groups closed.
            leser.abschliessen();
            // A file without objects also opens the undo step, so replacing the drawing resets the
            // steps in that case as well.
            if (allesverwerfen == 0) leser.undooeffnen();
        }
    } catch (const std::exception&) {
        ladefehler = 1;
    }

    aktfarbe = farbe;
    aktlinientyp = typ;
    aktstift = stift;
    // Must precede the restoring: after a failure the saved tables then overwrite the file's
    // current layer and defaults.
    leser.ebenezurueckschreiben();
    // Discarding everything is treated exactly like an error, so the drawing from before comes
    // back.
    if (allesverwerfen == 1) ladefehler = 1;
    if (ladefehler == 1) {
        angehaengteentfernen(leser.angehaengt());
        // Assigns through the references and so writes the saved values into the globals
        // themselves.
        zeichnungswerte() = *vorher;
        zeichnunggeaendert = geaendertvorher;
    } else {
        auswahlleeren();
    }
    hookrufen(shellhooks.ladenfortschrittbeenden);
    ladenaktiv = 0;
    dateioperationlaeuft = 0;
    hookrufen(shellhooks.ebenenlistefuellen);
    // Outside the success branch on purpose: pattern files written before a failure remain in
    // their folder.
    if (leser.schraffurgeschrieben()) hookrufen(shellhooks.schraffurlisteaktualisieren);
    if (ladefehler == 0) {
        schraffurenpruefen();
        // A drawing read clean is its file; a merged one has changed, and a
        // repaired one is not the file: saving it must be a choice, and the
        // backup copy then keeps the original.
        zeichnunggeaendert = zuladen || leser.beschaedigt() || leser.gruppenrepariert() ? 1 : 0;
        if (leser.beschaedigt()) beschaedigtmelden();
    }
    // Comes after the restoring, so the three flags hold their old values whether the load
    // succeeded or not.
    vermassungsvorgaben.keinenullen = keinenullen;
    vermassungsvorgaben.ohnemasslinie = ohnemasslinie;
    vermassungsvorgaben.stilbyte = stilbyte;
}

}  // namespace

// ---- Entry points ----------------------------------------------------------------------------

void zeichnungausdatenladen(const QByteArray& daten, const QString& dateiname) {
    // Without a file name there is no folder, and pictures that older drawings keep beside them
    // are then left out.
    laden(daten, true, dateiname.isEmpty() ? QString() : platform::folderPart(dateiname));
}

void zeichnungladen(const QString& dateiname) {
    // Read into memory, not mapped: a file that another program shortens
    // while it is read must give the damaged-file message, not a bus error.
    // A large file goes into a block of huge pages, which spares the page
    // faults of an ordinary buffer.
    QFile datei(dateiname);
    if (!datei.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened takes the same way as other failures, so flags and hooks
        // are handled in one place.
        laden({}, false, platform::folderPart(dateiname));
        return;
    }
    const qint64 groesse = std::max<qint64>(datei.size(), 0);
    // Frees the memory on every way out of the function. It has to live until laden returns, as
    // the reader only looks into it.
    struct Block {
        void* p;
        std::size_t n;
        ~Block() { platform::freeLarge(p, n); }
    } block{platform::allocateLarge(std::size_t(groesse)), std::size_t(groesse)};
    char* daten = static_cast<char*>(block.p);
    qint64 gelesen = 0;
    // One read may deliver less than was asked for, so it is repeated until the size is reached,
    // the data end or an error occurs.
    while (gelesen < groesse) {
        const qint64 n = datei.read(daten + gelesen, groesse - gelesen);
        if (n <= 0) break;
        gelesen += n;
    }
    // A file that became shorter or gave a read error is refused as a whole, although some bytes
    // arrived.
    const bool ganz = gelesen == groesse && datei.error() == QFileDevice::NoError;
    laden(QByteArrayView(daten, gelesen), ganz, platform::folderPart(dateiname));
}

void ladefehlermelden() {
    // Silent when the user discarded the load or laden has already shown its own message.
    if (ladefehler != 1 || allesverwerfen == 1) return;
    QString text = systemtext(60103);
    // The built-in text stands in when the system offers none for this number.
    if (text.isEmpty()) text = stringtabelle(60103);
    platform::errorBox(text);
}

void stiftzubreite(double breite, std::uint8_t& stift) {
    // Width 0 leads to pen 0, outside the table, and is not compared with the real pens.
    if (breite == 0) {
        stift = 0;
        return;
    }
    // Pen 1 remains when no distance lies below the starting value, as with NaN.
    stift = 1;
    double beste = 10000;
    for (int i = 1; i <= maxstifte; ++i) {
        const double d = std::fabs((double(stiftbreiten[i]) - breite * 10000.0) / 10000.0);
        if (d < beste) {
            stift = std::uint8_t(i);
            beste = d;
        }
    }
}

// Clears the names alone, which is enough because a layer or sublayer without a name counts as
// absent. The other layer tables keep old values until block 4 overwrites them for the layers it
// creates.
void ebenenmenusloeschen() {
    for (int l = 1; l <= maxplanteile; ++l) {
        planteilnamen[l].clear();
        for (int f = 1; f <= maxfolien; ++f) folienamen[l][f].clear();
    }
}
