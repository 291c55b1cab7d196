// Symbol files: a fixture of every accepted version built from the layout
// table loads; a symbol of every object kind comes back field for field;
// files cut short at any length or damaged change nothing and say so; the
// written bytes stand at the offsets of the layout.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "files/dateischreiben.h"
#include "files/symbolfunktionen.h"
#include "files/testmetafile.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/gruppen.h"
#include "model/modellfixture.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/bytestream.h"
#include "platform/messagebox.h"
#include "render/bildaufbau.h"
#include "render/flaechen.h"
#include "render/zeichentest.h"
#include "resources/stringtabelle.h"

using platform::ByteReader;
using platform::ByteWriter;
using platform::MsgResult;

namespace {

// ---- The layout table, as the format gives it ------------------------------------------------

struct Fassung {
    // One row for each file version. vorschau and muster say whether the header has a preview and
    // the pattern table, wort whether a line type takes two bytes instead of one. The letters
    // switch on fields inside records: t the transparency and texture fields, f the fill byte of a
    // bitmap, a the kind byte of a spline, m the texts around a measure and d three flag bytes of
    // a dimension. Datei writes and the version test expects by these flags.
    const char* magie;
    const char* endung;
    bool vorschau, muster, wort, t, f, a, m, d;
};

constexpr Fassung fassungen[] = {
    {"ZKS97 2D SYMBOL", ".SY2", false, false, false, false, false, false, false, false},
    {"Vorbek Detail", ".DET", false, false, false, false, false, false, false, false},
    {"vorbek Detail", ".det", true, false, false, false, false, false, false, false},
    {"QuarnelSymbol", ".SY1", true, false, false, true, false, false, false, false},
    {"Quarnel300Sym", ".QNS", true, false, false, true, false, false, false, false},
    {"Quarnel400Sym", ".QNS", true, true, false, true, true, false, false, false},
    {"Quarnel450Sym", ".TMP", true, true, true, true, true, true, true, false},
    {"Quarnel500Sym", ".qns", true, true, true, true, true, true, true, true},
};
// The row with all flags set, used wherever a test is not about versions.
constexpr const Fassung& v500 = fassungen[7];

// The drawing's complex patterns in the tests: all different, and no two
// alike under rotation.
std::uint8_t musterzelle(int muster, int zelle) {
    // Gives 1 to 240 over the whole table: pattern 19, cell 11 is 19 * 12 + 11 + 1 = 240. That
    // still fits a byte, and 0 never occurs.
    return static_cast<std::uint8_t>(muster * 12 + zelle + 1);  // 0-based both
}

// A symbol file built field by field; grenzen holds the offset after each
// record.
class Datei {
public:
    // Writes the header at once: magic, optional preview, pens, optional patterns, scale. The
    // methods then append one record each in the order they are called. f is kept by reference, so
    // it has to outlive the object, as the rows of fassungen do.
    explicit Datei(const Fassung& f, double massstab = 50.0) : f_(f) {
        w.shortString(QString::fromLatin1(f.magie));
        if (f.vorschau) {
            w.i32(6);
            // These six bytes are no image, so a loader that gets past them must skip the preview
            // by its length and not decode it.
            w.bytes("BILD..");
            w.u8(0);
        }
        w.u8(24);
        // Widths in millimetres, pen p being p * 0.1. The fixture sets the drawing's pens to the
        // same widths, so a pen number survives loading unless a test changes the file's widths.
        for (int p = 1; p <= 24; ++p) w.f64(p * 0.1);
        if (f.muster)
            for (int m = 0; m < 20; ++m)
                for (int c = 0; c < 12; ++c) w.u8(musterzelle(m, c));
        w.f64(massstab);
        // The offset where records begin. Tests use it to reach back into the header and to cut
        // the header off a second file.
        kopfende = w.size();
    }

    // Called at the end of the record methods. The truncation test needs these offsets, because a
    // cut exactly at one of them is a readable file and a cut elsewhere is not.
    void grenze() { grenzen.push_back(w.size()); }

    void farbe(std::int32_t c) {
        w.u8('C');
        w.i32(c);
        grenze();
    }
    void stift(std::uint8_t p) {
        w.u8('P');
        w.u8(p);
        grenze();
    }
    void typ(std::int16_t t) {
        w.u8('S');
        // A single signed byte in the versions without the flag, so negative types such as -20
        // still pass through.
        if (f_.wort)
            w.i16(t);
        else
            w.i8(static_cast<std::int8_t>(t));
        grenze();
    }
    void linie(double x1, double y1, double x2, double y2, char tag = 'L') {
        w.u8(static_cast<std::uint8_t>(tag));
        for (double v : {x1, y1, x2, y2}) w.f64(v);
        grenze();
    }
    void bogen(double mx, double my, double rx, double ry, std::uint8_t transparenz) {
        w.u8('B');
        for (double v : {mx, my, rx, ry}) w.f64(v);
        for (float v : {0.0f, 90.0f, 0.0f}) w.f32(v);
        if (f_.t) w.u8(transparenz);
        grenze();
    }
    void punkte(const std::vector<QPointF>& p) {
        // A 16-bit count, then 16 bytes for each point. The count is the size of the list, so a
        // closed outline has to bring its repeated first point.
        w.u16(static_cast<std::uint16_t>(p.size()));
        for (const QPointF& q : p) {
            w.f64(q.x());
            w.f64(q.y());
        }
    }
    // The fill fields of "b", "f", "a", "k".
    void fuellung(const QString& schraffur, std::uint8_t rand, std::int32_t randfarbe,
                  std::uint16_t textur, std::uint8_t skalierung, std::uint8_t transparenz) {
        w.shortString(schraffur);
        w.u8(rand);
        w.i32(randfarbe);
        if (f_.t) {
            w.u16(textur);
            w.u8(skalierung);
            w.u8(transparenz);
        }
    }
    void polygon(const std::vector<QPointF>& p, std::uint8_t transparenz) {
        w.u8('F');
        punkte(p);
        if (f_.t) w.u8(transparenz);
        grenze();
    }
    void flaeche(const std::vector<QPointF>& p, const QString& schraffur, std::uint16_t textur = 0,
                 std::uint8_t transparenz = 0) {
        w.u8('f');
        punkte(p);
        // Border on, a green border colour and a texture scale of 50 are fixed; the tests vary
        // hatch, texture and transparency.
        fuellung(schraffur, 1, 0x00FF00, textur, 50, transparenz);
        grenze();
    }
    void spline(const std::vector<QPointF>& p, std::uint8_t transparenz, std::uint8_t art) {
        w.u8('A');
        punkte(p);
        if (f_.t) w.u8(transparenz);
        if (f_.a) w.u8(art);
        grenze();
    }
    void verlauf(const std::vector<QPointF>& p, std::uint8_t art, std::uint16_t zweit) {
        w.u8('V');
        w.u16(static_cast<std::uint16_t>(p.size()));
        w.u8(art);
        // The size of the second outline is present for these three kinds only. It is a count
        // within the points that follow and does not add to their number.
        if (art == 7 || art == 57 || art == 107) w.u16(zweit);
        w.i32(0x0000FF);
        w.i32(0xFF0000);
        for (const QPointF& q : p) {
            w.f64(q.x());
            w.f64(q.y());
        }
        if (f_.t) w.u8(0);
        grenze();
    }
    // "M" with kind 1 from (0, 0) to (30, 0), the line at y 5.
    void vermassung() {
        w.u8('M');
        for (double v : {0.0, 0.0, 30.0, 0.0, 0.0, 5.0, 30.0, 5.0}) w.f64(v);
        w.u8(1);
        w.f64(0);
        w.f64(0);
        w.shortString({});  // measure computed
        w.u8(1);            // "Schrägstrich"
        w.u8(0);
        w.shortString(QStringLiteral("Arial"));
        w.f32(3.5f);
        w.u8(2);
        w.f32(2.5f);
        w.u8(2);
        w.f32(1.5f);
        w.f32(2.0f);
        w.f32(8.0f);
        // The version test expects 1 in keinenullen and in stilbyte where these bytes are present,
        // and 0 in both where the version does not have them.
        if (f_.d)
            for (std::uint8_t b : {1, 0, 1}) w.u8(b);
        if (f_.m) {
            w.shortString(QStringLiteral("ca. "));
            w.shortString(QStringLiteral(" mm"));
        }
        grenze();
    }
    void gruppe(const QString& name) {
        w.u8('G');
        // The box is fixed at 10 x 10 whatever the members are. That makes it visible that the
        // loader computes the box itself.
        for (double v : {0.0, 0.0, 10.0, 10.0}) w.f64(v);
        w.shortString(name);
        grenze();
    }
    void gruppenende() {
        w.u8('Y');
        grenze();
    }
    // "I" of a w x h picture; the block is given or grey ramps.
    void bitmap(int breite, int hoehe, std::uint8_t transparenz, std::uint8_t fuellbyte,
                QByteArray block = {}) {
        w.u8('I');
        for (double v : {0.0, 0.0, 4.0, 3.0}) w.f64(v);
        w.u16(static_cast<std::uint16_t>(breite));
        w.u16(static_cast<std::uint16_t>(hoehe));
        // isNull and not isEmpty, so a caller could still pass an empty block on purpose. The
        // generated block has breite * hoehe * 3 bytes and no padding at the row ends.
        if (block.isNull()) {
            block.resize(breite * hoehe * 3);
            for (int i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);
        }
        w.bytes(block);
        if (f_.t) w.u8(transparenz);
        if (f_.f) w.u8(fuellbyte);
        grenze();
    }
    void textur(char tag, const QString& name, const QByteArray& bild) {
        // The tests use 'X' with PNG data and 'x' with JPEG data. The byte length before the image
        // lets a reader get to the next record without decoding it.
        w.u8(static_cast<std::uint8_t>(tag));
        w.shortString(name);
        w.i32(static_cast<std::int32_t>(bild.size()));
        w.bytes(bild);
        grenze();
    }
    void metafile(const QByteArray& daten) {
        w.u8('J');
        for (double v : {0.0, 0.0, 8.0, 6.0}) w.f64(v);
        w.i32(static_cast<std::int32_t>(daten.size()));
        w.bytes(daten);
        grenze();
    }
    void text(const QString& inhalt) {
        w.u8('T');
        w.f64(1.0);
        w.f64(2.0);
        for (float v : {5.0f, 0.0f, 0.0f}) w.f32(v);
        for (int i = 0; i < 6; ++i) w.u8(0);
        w.shortString(inhalt);
        w.shortString(QStringLiteral("Arial"));
        grenze();
    }
    void ende() {
        w.u8('Z');
        grenze();
    }

    QByteArray daten() const { return w.data(); }
    QString name(const QString& stamm = QStringLiteral("symbol")) const {
        // The ending belongs to the version, so a file saved under this name is accepted by the
        // check on the ending.
        return stamm + QString::fromLatin1(f_.endung);
    }

    ByteWriter w;
    qsizetype kopfende = 0;
    std::vector<qsizetype> grenzen;

private:
    const Fassung& f_;
};

QImage bildmit(int breite, int hoehe, QImage::Format format = QImage::Format_BGR888) {
    QImage b(breite, hoehe, format);
    // Red grows with x, green with y and blue falls with x, so swapped rows, columns or channels
    // change the picture.
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) b.setPixel(x, y, qRgb(x * 40, y * 60, 200 - x * 10));
    return b;
}

QByteArray alsdatei(const QImage& bild, const char* format) {
    QByteArray daten;
    QBuffer puffer(&daten);
    // The image is encoded in memory in the given format. The format is independent of the name a
    // test stores with it.
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format);
    return daten;
}

std::vector<QPointF> dreieck() {
    // The first point is repeated at the end, so the outline has four points.
    return {{0, 0}, {10, 0}, {5, 8}, {0, 0}};
}

// ---- Records as text, for comparing every field ---------------------------------------------

struct Felder {
    QStringList t;
    Felder& operator<<(double v) {
        // Seventeen significant digits tell any two different doubles apart, which makes comparing
        // the strings an exact comparison of the values.
        t << QString::number(v, 'g', 17);
        return *this;
    }
    Felder& operator<<(float v) { return *this << static_cast<double>(v); }
    // One overload for all integer types. The detour through qlonglong prints an 8-bit field as a
    // number and not as a character.
    template <class T>
    requires std::is_integral_v<T> Felder& operator<<(T v) {
        t << QString::number(static_cast<qlonglong>(v));
        return *this;
    }
    Felder& operator<<(const QString& s) {
        // The quotes keep an empty string visible; without them a missing text would leave just a
        // second blank.
        t << u'\'' + s + u'\'';
        return *this;
    }
    Felder& operator<<(const QByteArray& b) {
        t << QString::fromLatin1(b.toHex());
        return *this;
    }
    std::string str() const { return t.join(u' ').toStdString(); }
};

void flaechefelder(Felder& f, const Flaechenattribute& a) {
    f << a.schraffurname << a.rand << a.randfarbe << a.texturnummer << a.texturskalierung
      << a.transparenz;
}

void massfelder(Felder& f, const Vermassungseinstellungen& e) {
    f << e.obertoleranz << e.untertoleranz << e.begrenzungsart << e.textposition << e.fontname
      << e.texthoehe << e.toleranztexthoehe << e.nachkommastellen << e.masslinienstift
      << e.masshilfslinienstift << e.begrenzungsgroesse << e.begrenzungsstift
      << e.masslinienueberstand << e.masshilfslinienueberstand << e.textrechts
      << e.begrenzunggefuellt << e.zeichenR << e.zeichenD << e.zeichenM << e.zeichenDurchmesser
      << e.einheitanzeigen << e.gradzeichen << e.plusminus << e.toleranznichthoch
      << e.zeichenungefaehr << e.englischdezimal << e.masstext << e.masshilfslinienlaenge
      << e.keinenullen << e.ohnemasslinie << e.stilbyte << e.textvor << e.textnach;
}

// Every field of the slot's record, its coordinates less (dx, dy).
std::string beschreibung(std::int32_t s, double dx, double dy) {
    // The accessors serve as tests: a branch runs when its accessor returns a record for the slot.
    // The writer stores coordinates relative to the corner of the selection, so the expected text
    // is made with that corner as (dx, dy) and the loaded one with (0, 0).
    Felder f;
    const TObjektart art = objekttyplesen(s);
    f << art << markierunglesen(s);
    if (const TLiniendaten* d = liniensatz(s))
        f << d->x1 - dx << d->y1 - dy << d->z1 << d->x2 - dx << d->y2 - dy << d->z2 << d->farbe
          << d->linientyp << d->stift << d->folie << d->planteil;
    if (const tbogendaten* d = bogensatz(s)) {
        flaechefelder(f, *d);
        f << d->mittex - dx << d->mittey - dy << d->radiusx << d->radiusy << d->anfangswinkel
          << d->endwinkel << d->drehung << d->linientyp << d->stift << d->farbe << d->folie
          << d->planteil;
    }
    if (const Tpolygondaten* d = polygonsatz(s)) {
        flaechefelder(f, *d);
        // Places from anzahl on are no points, as with the trailing 0 that allearten puts into its
        // lists. They are compared unshifted, because the corner would otherwise be subtracted
        // from a value that is no coordinate.
        for (std::size_t i = 0; i < d->x.size(); ++i)
            f << (i < d->anzahl ? d->x[i] - dx : d->x[i])
              << (i < d->anzahl ? d->y[i] - dy : d->y[i]);
        for (std::uint8_t p : d->punkte) f << p;
        f << d->anzahl << d->zweitanzahl << d->farbe << d->zweitfarbe << d->verlaufart << d->folie
          << d->planteil << d->stift << d->linientyp << d->splineart;
    }
    if (const Tbezierdaten* d = beziersatz(s)) {
        flaechefelder(f, *d);
        f << d->x1 - dx << d->y1 - dy << d->x2 - dx << d->y2 - dy << d->x3 - dx << d->y3 - dy
          << d->x4 - dx << d->y4 - dy << d->linientyp << d->stift << d->farbe << d->folie
          << d->planteil;
    }
    if (const tgruppendaten* d = gruppensatz(s))
        f << d->x1 - dx << d->y1 - dy << d->x2 - dx << d->y2 - dy << d->folie << d->planteil
          << d->name;
    if (const tmessdaten* d = vermassungssatz(s)) {
        massfelder(f, *d);
        // In kind 10 the fourth point is a leg length such as (12.5, 3). It is no position on the
        // sheet and must not move with the symbol.
        const bool schenkel = d->art == 10;
        // (0, 0) means that no text position is set and has to remain 0. A real position is
        // shifted like the other points: 125.5 with a corner at 100 gives 25.5.
        const bool ohnetext = d->x5 == 0 && d->y5 == 0;
        f << d->x1 - dx << d->y1 - dy << d->x2 - dx << d->y2 - dy << d->x3 - dx << d->y3 - dy
          << (schenkel ? d->x4 : d->x4 - dx) << (schenkel ? d->y4 : d->y4 - dy)
          << d->textverschiebung << (ohnetext ? 0.0 : d->x5 - dx) << (ohnetext ? 0.0 : d->y5 - dy)
          << d->art << d->farbe << d->folie << d->planteil;
    }
    if (const Ttextdaten* d = textsatz(s))
        f << d->x - dx << d->y - dy << d->text << d->fontname << d->groesse << d->zweitgroesse
          << d->winkel << d->fett << d->kursiv << d->unterstrichen << d->stil4 << d->stil5
          << d->stil6 << d->farbe << d->folie << d->planteil;
    if (const Tfliestextdaten* d = fliestextsatz(s)) {
        f << d->x - dx << d->y - dy;
        // All 256 places are compared, not just the anzahl used ones, so leftovers behind the last
        // line would show.
        for (int k = 0; k < 256; ++k) f << d->zeilen[k] << d->formate[k];
        f << d->anzahl << d->breite << d->ausrichtung << d->fontname << d->groesse
          << d->vorzeichenbreite << d->winkel << d->farbe1 << d->farbe2 << d->stil1 << d->stil2
          << d->stil3 << d->zeilenabstand << d->folie << d->planteil;
    }
    if (const TBitmapdaten* d = bitmapsatz(s))
        f << d->x1 - dx << d->y1 - dy << d->x2 - dx << d->y2 - dy << d->x3 - dx << d->y3 - dy
          << d->wert << d->bild << d->maske << d->hatmaske << d->folie << d->planteil
          << d->transparent;
    if (const TMetafiledaten* d = metafilesatz(s))
        f << d->x1 - dx << d->y1 - dy << d->x2 - dx << d->y2 - dy << d->x3 - dx << d->y3 - dy
          << d->wert << d->metafile << d->folie << d->planteil;
    return f.str();
}

// An object of the kind with a default record, alive and selected.
std::int32_t neu(TObjektart art) {
    // The object is entered in the undo step and marked right after it is appended, because saving
    // works on the marked objects. The returned slot counts from 1.
    const std::int32_t slot = objektanhaengen(art);
    undoneuesobjekt(slot);
    markierungsetzen(slot, 1);
    return slot;
}
// A template, because the line, arc, polygon and Bézier records have these fields in common but
// are separate types. It touches nothing else, so it can be called before or after the geometry is
// set.
template <class D>
void stempeln(D& d, std::int32_t farbe, TLinientyp typ, std::uint8_t stift) {
    d.farbe = farbe;
    d.linientyp = typ;
    d.stift = stift;
    d.planteil = aktplanteil;
    d.folie = aktfolie;
}

// ---- Fixture ---------------------------------------------------------------------------------

class Symbol : public ::testing::Test {
protected:
    void SetUp() override {
        modellzuruecksetzen();
        attribute_init();
        vermassung_init();
        gruppen_init();
        textbildobjekte_init();
        flaechen_init();
        zeichentest_init();
        symbolfunktionen_init();
        shellhooks = {};
        // The same pens as in the header of Datei. The unit is a ten-thousandth of a millimetre,
        // so p * 1000 is p * 0.1 mm.
        for (int p = 1; p <= maxstifte; ++p) stiftbreiten[p] = p * 1000;  // 0.1 mm steps
        for (int m = 0; m < 20; ++m)
            for (int c = 0; c < 12; ++c) komplexmusterzellen[m][c] = musterzelle(m, c);
        zeichnungsmassstab = 100;
        // A zoom whose inverse is no exact binary fraction: a trip through
        // screen units would show.
        zoomfaktor = 0.37;
        // Loaded objects are checked against aktundostufe, so a step has to be open before a test
        // loads anything.
        undoschrittbeginnen();
        ASSERT_TRUE(tmp.isValid());
    }
    void TearDown() override {
        shellhooks = {};
        // A test may leave a hook that refers to its own local variables, and the save mode is
        // global as well. Both are reset so that the next test does not inherit them.
        symbolhooks = {};
        nurauswahlzeichnen = 0;
    }

    QString pfad(const QString& name) const { return tmp.filePath(name); }

    Symbolstatus laden(const QByteArray& daten, const QString& name) {
        QFile f(pfad(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
        // Closed before loading, because symbolladen opens the file itself through the global name
        // set below and must find all bytes on disk.
        f.close();
        symbolladedateiname = pfad(name);
        return symbolladen();
    }

    static QByteArray dateiinhalt(const QString& p) {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    // Empties the drawing, keeping the settings.
    static void leeren() {
        // Used between saving and loading, so that slots count from 1 again. Names and images of
        // the textures are parallel lists and are emptied together; a name left behind would make
        // a loaded texture count as already present.
        alleobjekteloeschen();
        objektspeicher_init();
        undo_init();
        undoschrittbeginnen();
        bildtexturnamen.clear();
        bildschraffurnamen.clear();
        texturliste.clear();
    }

    QTemporaryDir tmp;
};

// ---- Versions --------------------------------------------------------------------------------

class SymbolFassung : public Symbol, public ::testing::WithParamInterface<int> {};

TEST_P(SymbolFassung, LaedtMitDenFeldernSeinerFassung) {
    // The parameter is the row in fassungen. The same records are written for each version, and
    // the flags of the row decide which fields are in the file and whether their value or 0 is
    // expected.
    const Fassung& f = fassungen[GetParam()];
    Datei d(f);
    d.farbe(0x123456);
    d.stift(3);
    d.typ(2);
    d.bogen(10, 20, 5, 4, 7);
    d.spline({{0, 0}, {5, 5}, {10, 0}}, 9, 1);
    d.vermassung();
    d.bitmap(4, 3, 5, 1);
    d.ende();

    ASSERT_EQ(laden(d.daten(), d.name()), Symbolstatus::gelesen);
    // Seven records lie before the end mark, but colour, pen and line type make no object of their
    // own; they apply to the objects after them.
    ASSERT_EQ(objektanzahl, 4);
    EXPECT_EQ(symbolmassstab, 50.0);
    EXPECT_EQ(symboleingefuegt, 1);
    EXPECT_EQ(gewaehltesobjekt1, 1);
    for (std::int32_t s = 1; s <= 4; ++s) {
        EXPECT_EQ(markierunglesen(s), 1);
        EXPECT_EQ(undostufelesen(s), aktundostufe);
        // A loaded object belongs to the current undo step as new, with no exchange stage.
        EXPECT_EQ(undotauschstufelesen(s), 0);
    }

    const tbogendaten& b = *bogensatz(1);
    EXPECT_EQ(b.farbe, 0x123456);
    EXPECT_EQ(b.stift, 3);
    EXPECT_EQ(b.linientyp, 2);
    EXPECT_EQ(b.mittex, 10.0);
    EXPECT_EQ(b.radiusy, 4.0);
    EXPECT_EQ(b.transparenz, f.t ? 7 : 0);

    const Tpolygondaten& sp = *polygonsatz(2);
    EXPECT_EQ(objekttyplesen(2), oaSpline);
    EXPECT_EQ(sp.anzahl, 3);
    EXPECT_EQ(sp.x[1], 5.0);
    EXPECT_EQ(sp.transparenz, f.t ? 9 : 0);
    EXPECT_EQ(sp.splineart, f.a ? 1 : 0);

    const tmessdaten& m = *vermassungssatz(3);
    EXPECT_EQ(m.x2, 30.0);
    EXPECT_EQ(m.y4, 5.0);
    EXPECT_EQ(m.begrenzungsart, 1);
    EXPECT_EQ(m.masshilfslinienlaenge, 8.0f);
    EXPECT_EQ(m.textvor, f.m ? QStringLiteral("ca. ") : QString());
    EXPECT_EQ(m.textnach, f.m ? QStringLiteral(" mm") : QString());
    EXPECT_EQ(m.keinenullen, f.d ? 1 : 0);
    EXPECT_EQ(m.stilbyte, f.d ? 1 : 0);

    // The byte that only versions with f have turns the bitmap into a fill; without it the same
    // record is a plain bitmap.
    EXPECT_EQ(objekttyplesen(4), f.f ? oaFuellung : oaBitmap);
    const TBitmapdaten& bm = *bitmapsatz(4);
    EXPECT_EQ(bm.transparent, f.t ? 5 : 0);
    // The file gives two opposite corners, (0, 0) and (4, 3). The record holds three, so the
    // loader derives (4, 0) and (0, 3).
    EXPECT_EQ(bm.x2, 4.0);
    EXPECT_EQ(bm.y2, 0.0);
    EXPECT_EQ(bm.x3, 0.0);
    EXPECT_EQ(bm.y3, 3.0);
}

// Range excludes its upper end, so this runs rows 0 to 7. The 8 has to follow the number of rows
// in fassungen.
INSTANTIATE_TEST_SUITE_P(AlleAcht, SymbolFassung, ::testing::Range(0, 8));

TEST_F(Symbol, MagieNachEndungUndFeldgroesse) {
    // The length includes the leading length byte: 1 + 13 letters for the .QNS magics and 1 + 15
    // for the one under .sy2. The ending is found in any case and behind either path separator,
    // and an unknown or missing one gives 0.
    EXPECT_EQ(symbolmagiefeldlaenge(QStringLiteral("/a/b/tisch.QNS")), 14);
    EXPECT_EQ(symbolmagiefeldlaenge(QStringLiteral("C:\\x\\qnclip.tmp")), 14);
    EXPECT_EQ(symbolmagiefeldlaenge(QStringLiteral("alt.sy2")), 16);
    EXPECT_EQ(symbolmagiefeldlaenge(QStringLiteral("zeichnung.qnz")), 0);
    EXPECT_EQ(symbolmagiefeldlaenge(QStringLiteral("ohne")), 0);
    for (int i = 0; i < 8; ++i) {
        ByteWriter w;
        w.shortString(QString::fromLatin1(fassungen[i].magie));
        EXPECT_EQ(symbolversionerkennen(w.data()), i) << fassungen[i].magie;
    }
    // The length byte belongs to the magic.
    QByteArray falsch = QByteArray("\x0cQuarnel500Sym");
    EXPECT_EQ(symbolversionerkennen(falsch), -1);
    // The two detail magics differ only in the case of their first letter,
    // one without a preview and one with it; no other case is taken.
    const struct {
        const char* magie;
        int version;
    } details[] = {
        {"Vorbek Detail", 1},  {"vorbek Detail", 2},  {"VORBEK DETAIL", -1},
        {"vorbek detail", -1}, {"Vorbek detail", -1}, {"marbek Detail", -1},
    };
    for (const auto& d : details) {
        ByteWriter w;
        w.shortString(QString::fromLatin1(d.magie));
        EXPECT_EQ(symbolversionerkennen(w.data()), d.version) << d.magie;
    }
}

TEST_F(Symbol, LinientypenNachFassung) {
    {
        // Older versions raise the pattern codes 12..32 by 59.
        Datei d(fassungen[4]);
        // 20 and 32 become 79 and 91, while 11 lies just below the range and stays. This version
        // stores the type in one signed byte, which -20 still fits.
        for (std::int16_t t : {20, 32, 11, -20}) {
            d.typ(t);
            d.linie(0, 0, 1, 1);
        }
        d.ende();
        ASSERT_EQ(laden(d.daten(), d.name()), Symbolstatus::gelesen);
        ASSERT_EQ(objektanzahl, 4);
        EXPECT_EQ(liniensatz(1)->linientyp, 79);
        EXPECT_EQ(liniensatz(2)->linientyp, 91);
        EXPECT_EQ(liniensatz(3)->linientyp, 11);
        // A negative type makes no line: the adder lifts it to 1.
        EXPECT_EQ(liniensatz(4)->linientyp, 1);
    }
    leeren();
    {
        // The file's patterns are matched to the drawing's: exactly (file
        // pattern 3 = drawing pattern 7), rotated (file 1 = drawing 5 turned
        // by three cells) and by similarity (file 2 shares six codes with
        // drawing 9).
        Datei d(fassungen[5]);
        QByteArray daten = d.daten();
        // Steps back from the end of the header over the 8 bytes of the scale and the 240 pattern
        // cells.
        const qsizetype muster = d.kopfende - 8 - 240;
        for (int c = 0; c < 12; ++c) {
            daten[muster + 2 * 12 + c] = static_cast<char>(musterzelle(6, c));
            // The first cell becomes cell 3 of the drawing's pattern 5, counted from 0, and the
            // row wraps round at 12.
            daten[muster + 0 * 12 + c] = static_cast<char>(musterzelle(4, (c + 3) % 12));
            // 250 lies above the highest code 240 and so occurs in no pattern of the drawing. The
            // six codes shared with pattern 9 are all there is to go by.
            daten[muster + 1 * 12 + c] = static_cast<char>(c < 6 ? musterzelle(8, c) : 250);
        }
        // The patched header is in the copy daten, so the records come from a second file whose
        // own header is cut off before they are appended.
        Datei rest(fassungen[5]);
        for (std::int16_t t : {14, 12, 13, 15, 31, 32}) {
            rest.typ(t);
            rest.linie(0, 0, 1, 1);
        }
        rest.ende();
        daten += rest.daten().mid(rest.kopfende);
        ASSERT_EQ(laden(daten, QStringLiteral("muster.QNS")), Symbolstatus::gelesen);
        ASSERT_EQ(objektanzahl, 6);
        // A type is its pattern number plus 11. Type 14 is file pattern 3, which is drawing
        // pattern 7, hence 18; 12 leads through pattern 1 to 5 and gives 16, and 13 through
        // pattern 2 to 9 and gives 20.
        EXPECT_EQ(liniensatz(1)->linientyp, 18);
        EXPECT_EQ(liniensatz(2)->linientyp, 16);
        EXPECT_EQ(liniensatz(3)->linientyp, 20);
        EXPECT_EQ(liniensatz(4)->linientyp, 15);  // pattern 4 is the drawing's pattern 4
        EXPECT_EQ(liniensatz(5)->linientyp, 31);
        EXPECT_EQ(liniensatz(6)->linientyp, 32);  // beyond the patterns: kept
    }
}

TEST_F(Symbol, StifteNachBreite) {
    Datei d(v500);
    QByteArray daten = d.daten();
    // Pen 1 of the file is 0 mm wide, pen 2 0.34 mm.
    ByteWriter breiten;
    breiten.f64(0.0);
    breiten.f64(0.34);
    // The first pen width stands behind the magic of 14 bytes, the preview length of 4, the
    // preview of 6, its closing byte and the pen count. Sixteen bytes from there are pens 1 and 2.
    const qsizetype stifte = 14 + 4 + 6 + 1 + 1;
    daten.replace(stifte, 16, breiten.data());
    Datei rest(v500);
    for (std::uint8_t p : {0, 1, 2, 24, 200}) {
        rest.stift(p);
        rest.linie(0, 0, 1, 1);
    }
    rest.ende();
    daten += rest.daten().mid(rest.kopfende);
    ASSERT_EQ(laden(daten, QStringLiteral("stifte.qns")), Symbolstatus::gelesen);
    ASSERT_EQ(objektanzahl, 5);
    EXPECT_EQ(liniensatz(1)->stift, 0);
    // Pen 1 has the width 0 in this file and so becomes pen 0.
    EXPECT_EQ(liniensatz(2)->stift, 0);
    // 0.34 mm lies between the drawing's 0.3 and 0.4 and goes to the nearer one, pen 3. Pen 24 was
    // left at 2.4 mm and finds itself.
    EXPECT_EQ(liniensatz(3)->stift, 3);
    EXPECT_EQ(liniensatz(4)->stift, 24);
    EXPECT_EQ(liniensatz(5)->stift, 0);  // no such pen: the hairline
}

// ---- Round trip ------------------------------------------------------------------------------

// One object of every kind, selected, with every field set.
void allearten() {
    // A group of two lines; its box is computed from them.
    {
        // Start, members and end are ordinary slots in this order. The box is computed last, from
        // the slot of the end, when both lines have their coordinates.
        const std::int32_t g = neu(oaGruppenanfang);
        gruppensatz(g)->name = QStringLiteral("TÜR");
        gruppensatz(g)->planteil = aktplanteil;
        gruppensatz(g)->folie = aktfolie;
        for (double o : {0.0, 7.25}) {
            TLiniendaten& l = *liniensatz(neu(oaLinie));
            l.x1 = 100.125 + o, l.y1 = 200.5, l.x2 = 150.0, l.y2 = 260.375 - o;
            stempeln(l, 0x0000FF, 3, 2);
        }
        const std::int32_t e = neu(oaGruppenende);
        gruppenrahmenberechnen(e);
    }
    for (TObjektart art : {oaWand, oaWandlinie, oaSchraffurlinie}) {
        TLiniendaten& l = *liniensatz(neu(art));
        l.x1 = 101.1, l.y1 = 201.2, l.x2 = 131.3, l.y2 = 221.4;
        stempeln(l, 0x112233, 5, 4);
    }
    // Arcs: plain with a transparency, filled with hatch, border and texture.
    {
        tbogendaten& b = *bogensatz(neu(oaBogen));
        b.mittex = 120.7, b.mittey = 230.1, b.radiusx = 10.3, b.radiusy = 4.1;
        b.anfangswinkel = 30.5f, b.endwinkel = 120.25f, b.drehung = 15.0f;
        b.transparenz = 40;
        stempeln(b, 0x445566, 1, 1);
        tbogendaten& f = *bogensatz(neu(oaBogen));
        // Copies b after neu has appended another object, so this relies on a record staying at
        // its address while objects are added. The same holds for the later copies of splines,
        // curves and dimensions.
        f = b;
        f.transparenz = 0;
        f.schraffurname = QStringLiteral("Beton()12345678");
        f.rand = 1, f.randfarbe = 0x00AA00, f.texturnummer = 1, f.texturskalierung = 50;
        stempeln(f, 0x445566, -1, 1);
    }
    // Polygons: open plain, closed filled with texture.
    {
        Tpolygondaten& p = *polygonsatz(neu(oaPolygon));
        // Three points and one spare place behind them. x, y and punkte have the same length,
        // which is one more than anzahl.
        p.x = {110.5, 140.25, 125.0, 0.0};
        p.y = {210.5, 215.0, 240.125, 0.0};
        p.punkte.assign(4, 0);
        p.anzahl = 3;
        p.transparenz = 12;
        stempeln(p, 0x000000, 2, 6);
        Tpolygondaten& q = *polygonsatz(neu(oaPolygon));
        // Closed by repeating the first point, so four points make the triangle and the fifth
        // place is the spare one. The negative line type below makes it a filled polygon.
        q.x = {110.5, 140.25, 125.0, 110.5, 0.0};
        q.y = {210.5, 215.0, 240.125, 210.5, 0.0};
        q.punkte.assign(5, 0);
        q.anzahl = 4;
        q.texturnummer = 1, q.texturskalierung = 0, q.rand = 1, q.randfarbe = 7;
        stempeln(q, 0x0000AA, -3, 6);
    }
    // Splines: through the points, and filled with a hatch.
    {
        Tpolygondaten& s = *polygonsatz(neu(oaSpline));
        s.x = {105.0, 115.0, 135.0, 0.0};
        s.y = {250.0, 230.0, 255.5, 0.0};
        s.punkte.assign(4, 0);
        s.anzahl = 3;
        s.splineart = 1;
        s.transparenz = 3;
        stempeln(s, 0x00FFFF, 7, 1);
        Tpolygondaten& a = *polygonsatz(neu(oaSpline));
        a = s;
        a.transparenz = 0;
        a.schraffurname = QStringLiteral("Kies");
        stempeln(a, 0x00FFFF, -7, 1);
    }
    // Bézier curves, plain and with a border.
    {
        Tbezierdaten& k = *beziersatz(neu(oaBezier));
        k.x1 = 100.0, k.y1 = 205.0, k.x2 = 110.0, k.y2 = 190.0;
        k.x3 = 130.0, k.y3 = 280.0, k.x4 = 149.5, k.y4 = 210.0;
        k.transparenz = 200;
        stempeln(k, 0x808080, 1, 2);
        Tbezierdaten& r = *beziersatz(neu(oaBezier));
        r = k;
        r.rand = 1, r.randfarbe = 0x123, r.transparenz = 0;
        stempeln(r, 0x808080, -1, 2);
    }
    // Gradients: two outlines (type 7) and a plain one with both flags.
    {
        Tpolygondaten& v = *polygonsatz(neu(oaVerlauf));
        v.x = {100, 150, 150, 100, 100, 110, 140, 125, 110, 0};
        v.y = {200, 200, 260, 260, 200, 210, 210, 250, 210, 0};
        v.punkte.assign(10, 0);
        // anzahl covers both outlines: nine points less the four of the closed triangle leave five
        // for the closed rectangle.
        v.anzahl = 9;
        v.zweitanzahl = 4;
        v.verlaufart = 7;
        v.zweitfarbe = 0xFFFFFF;
        v.transparenz = 77;
        stempeln(v, 0x0000FF, 1, 1);
        Tpolygondaten& w = *polygonsatz(neu(oaVerlauf));
        w.x = {100, 150, 125, 0};
        w.y = {200, 200, 250, 0};
        w.punkte.assign(4, 0);
        w.anzahl = 3;
        w.verlaufart = 153;
        w.zweitfarbe = 0xFF;
        stempeln(w, 0x00FF00, 1, 1);
    }
    // Dimensions: a linear one with a text position and texts around the
    // measure, and an angle dimension whose fourth point is a leg length.
    // The fields the record does not carry are the current settings.
    {
        tmessdaten& m = *vermassungssatz(neu(oaBemassung));
        // Assigns only the base part of the record. Fields the file does not store are thereby
        // equal to the settings, and since leeren keeps those, they come back equal after loading.
        static_cast<Vermassungseinstellungen&>(m) = vermassungsvorgaben;
        m.x1 = 100, m.y1 = 270, m.x2 = 150, m.y2 = 270, m.x3 = 100, m.y3 = 275, m.x4 = 150,
        m.y4 = 275;
        m.x5 = 125.5, m.y5 = 280.25;
        m.art = 1;
        m.masstext = QStringLiteral("49,5");
        m.begrenzungsart = 2, m.textposition = 1, m.fontname = QStringLiteral("Courier New");
        m.texthoehe = 4.5f, m.nachkommastellen = 3, m.begrenzungsgroesse = 1.75f;
        m.begrenzungsstift = 5, m.masslinienueberstand = 2.5f, m.masshilfslinienueberstand = 1.25f;
        m.masshilfslinienlaenge = 9.0f, m.keinenullen = 1, m.ohnemasslinie = 1, m.stilbyte = 1;
        m.textvor = QStringLiteral("ca. "), m.textnach = QStringLiteral(" lg");
        m.zeichenM = 1, m.masslinienstift = 7, m.masshilfslinienstift = 8;
        m.farbe = 0x0000C0, m.planteil = aktplanteil, m.folie = aktfolie;
        tmessdaten& n = *vermassungssatz(neu(oaBemassung));
        n = m;
        n.art = 10;
        // A length and a height, not a position. With x5 and y5 at 0 this dimension also covers
        // the case without a text position.
        n.x4 = 12.5, n.y4 = 3.0;
        n.x5 = n.y5 = 0;
        n.textvor.clear(), n.textnach.clear(), n.masstext.clear();
    }
    {
        Ttextdaten& t = *textsatz(neu(oaText));
        t.x = 120.5, t.y = 205.25, t.text = QStringLiteral("Küche"),
        t.fontname = QStringLiteral("Arial");
        t.groesse = 5.0f, t.zweitgroesse = 1.5f, t.winkel = 30.0f;
        t.fett = 1, t.kursiv = 0, t.unterstrichen = 1, t.stil4 = 2, t.stil5 = 3, t.stil6 = 4;
        t.farbe = 0x00FF00, t.planteil = aktplanteil, t.folie = aktfolie;
    }
    {
        Tfliestextdaten& d = *fliestextsatz(neu(oaFliestext));
        d.x = 102.0, d.y = 245.5;
        // Lines count from 1, and formate has one digit for each character: eleven for "erste
        // Zeile", six for "zweite".
        d.zeilen[1] = QStringLiteral("erste Zeile"), d.formate[1] = QString(11, u'1');
        d.zeilen[2] = QStringLiteral("zweite"), d.formate[2] = QStringLiteral("012345");
        d.anzahl = 2;
        d.breite = 40.0f, d.vorzeichenbreite = -40.0f;
        d.ausrichtung = 2, d.fontname = QStringLiteral("Times New Roman"), d.groesse = 3.5f;
        d.winkel = 10.0f, d.farbe1 = 0x0000FF, d.farbe2 = 0x00FFFF;
        d.stil1 = 1, d.stil2 = 2, d.stil3 = 3, d.zeilenabstand = 0;
        d.planteil = aktplanteil, d.folie = aktfolie;
    }
    // Bitmaps: axis-parallel, rotated with a mask, and a bitmap fill.
    {
        const double z = zoomfaktor;
        bitmapanfuegen(0, bildmit(4, 3), 0, 0, 0, 0, 0, 0, 9);
        // bitmapanfuegen does not go through neu, so the new slot is taken from objektanzahl, and
        // the undo entry and the mark are made by hand. The real corners are set afterwards in
        // drawing units.
        std::int32_t s = objektanzahl;
        undoneuesobjekt(s);
        markierungsetzen(s, 1);
        bitmapkoordinatensetzen(s, 100.5, 200.25, 108.5, 200.25, 100.5, 206.25);
        bitmapanfuegen(0, bildmit(8, 2), 0, 0, 0, 0, 0, 0, 0);
        s = objektanzahl;
        undoneuesobjekt(s);
        markierungsetzen(s, 1);
        // The edges run from (130, 210) to (130, 230) and to (120, 210), a picture turned by 90
        // degrees.
        bitmapkoordinatensetzen(s, 130, 210, 130, 230, 120, 210);
        QImage maske(8, 2, QImage::Format_Grayscale8);
        maske.fill(128);
        bitmapmaskesetzen(s, maske);
        // Has to be set before the call: it makes the bitmap appended next a fill.
        naechstesbitmapfuellung = 1;
        bitmapanfuegen(0, bildmit(4, 1), 0, 0, 0, 0, 0, 0, 0);
        s = objektanzahl;
        undoneuesobjekt(s);
        markierungsetzen(s, 1);
        bitmapkoordinatensetzen(s, 140, 250, 144, 250, 140, 251);
        EXPECT_EQ(zoomfaktor, z);
    }
    // Metafiles, axis-parallel and rotated.
    for (bool gedreht : {false, true}) {
        TMetafiledaten& m = *metafilesatz(neu(oaMetafile));
        // Turned, the corners are (101, 202), (111, 212) and (91, 212); the edges (10, 10) and
        // (-10, 10) stand at a right angle.
        m.x1 = 101, m.y1 = 202, m.x2 = 111, m.y2 = gedreht ? 212 : 202;
        m.x3 = gedreht ? 91 : 101, m.y3 = 212;
        m.metafile = kleinesemf();
        m.planteil = aktplanteil, m.folie = aktfolie;
    }
}

TEST_F(Symbol, JedeObjektartKommtFeldFuerFeldZurueck) {
    // These settings are not part of a dimension record. They are set before the objects are made,
    // so a field the loader fails to take from the settings shows up.
    vermassungsvorgaben.obertoleranz = QStringLiteral("+0,1");
    vermassungsvorgaben.toleranztexthoehe = 2.0f;
    vermassungsvorgaben.zeichenR = 1;
    vermassungsvorgaben.englischdezimal = 1;
    bildtexturnamen = {QStringLiteral("holz.PNG")};
    texturliste = {bildmit(8, 8, QImage::Format_RGB32)};
    allearten();
    const std::int32_t anzahl = objektanzahl;

    // In this mode the save leaves the objects as they are. With 0 it would wrap them in a group
    // and change objektanzahl.
    nurauswahlzeichnen = 1;
    symbolspeicherdateiname = pfad(QStringLiteral("alle.qns"));
    ASSERT_TRUE(symbolspeichern());
    EXPECT_EQ(objektanzahl, anzahl);  // the drawing is not changed
    // The save has just computed the corner. It must be read before leeren and before loading
    // select something else.
    const double xmin = auswahlxmin, ymin = auswahlymin;
    EXPECT_LT(xmin, 101.0);
    std::vector<std::string> erwartet;
    // The corner is subtracted here rather than added back after loading, since another addition
    // could round and the comparison is exact. The vector is 0-based and the slots count from 1.
    for (std::int32_t s = 1; s <= anzahl; ++s) erwartet.push_back(beschreibung(s, xmin, ymin));

    leeren();
    nurauswahlzeichnen = 0;
    symbolladedateiname = symbolspeicherdateiname;
    ASSERT_EQ(symbolladen(), Symbolstatus::gelesen);
    ASSERT_EQ(objektanzahl, anzahl);
    for (std::int32_t s = 1; s <= anzahl; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(beschreibung(s, 0, 0), erwartet[s - 1]);
        EXPECT_EQ(undostufelesen(s), aktundostufe);
    }
    ASSERT_EQ(bildtexturnamen, QStringList{QStringLiteral("holz.PNG")});
    ASSERT_EQ(texturliste.size(), 1u);
    // A decoded image may come in another pixel format, so both sides are brought to the same one
    // before they are compared.
    EXPECT_EQ(texturliste[0].convertToFormat(QImage::Format_RGB32),
              bildmit(8, 8, QImage::Format_RGB32));
}

// ---- Far-out coordinates ----------------------------------------------------------------------

// A symbol of two height marks (triangle and cross) whose foot lies at
// 1e300 and -1e300, written by our own writer: the fuzzer's seed for points
// beyond any pixel range.
QByteArray weitehoehenkoten() {
    const double weit[] = {1e300, -1e300};
    for (int k = 0; k < 2; ++k) {
        tmessdaten& m = *vermassungssatz(neu(oaBemassung));
        static_cast<Vermassungseinstellungen&>(m) = vermassungsvorgaben;
        // Gives kinds 12 and 13, the first with x4 at 1e300 and the second at -1e300. All other
        // coordinates lie in the usual range, so one far point is tested at a time.
        m.art = static_cast<std::uint8_t>(12 + k);
        m.stilbyte = static_cast<std::uint8_t>(k);
        m.fontname = QStringLiteral("Arial");
        m.texthoehe = 3.5f;
        m.obertoleranz = QStringLiteral("+0,1");
        m.x1 = 100, m.y1 = 200, m.x2 = 100, m.y2 = 180;
        m.x3 = 150, m.y3 = 200, m.x4 = weit[k], m.y4 = 220;
    }
    return symboldatenschreiben();
}

TEST_F(Symbol, HoehenkotenWeitDraussenGehenHinUndZurueck) {
    const QByteArray daten = weitehoehenkoten();
    ASSERT_FALSE(daten.isEmpty());
    leeren();
    ASSERT_EQ(symbolausdaten(daten, QStringLiteral("weit.qns")), Symbolstatus::gelesen);
    ASSERT_EQ(objektanzahl, 2);
    QImage bild(200, 200, QImage::Format_BGR888);
    bild.fill(Qt::white);
    platform::ImageCanvas c(bild, platform::TargetKind::Screen);
    // No pixel is checked: what counts is that drawing points far beyond any integer pixel range
    // comes to an end.
    objektbereichzeichnen(c, 1, 2, 0, 0, 200, 200, 0, 0, 200, 200, zoomfaktor, 1.0);
    for (std::int32_t s = 1; s <= 2; ++s) {
        // Slot 1 has kind 12 and slot 2 kind 13. fabs below covers the two signs.
        EXPECT_EQ(vermassungssatz(s)->art, 11 + s);
        EXPECT_GT(std::fabs(vermassungssatz(s)->x4), 1e299);  // still far out
    }
}

// Writes the seed above into the folder named by QUARNEL_FUZZ_SEEDS; run by
// hand with --gtest_also_run_disabled_tests.
TEST_F(Symbol, DISABLED_FuzzSeeds) {
    const QString ziel = qEnvironmentVariable("QUARNEL_FUZZ_SEEDS");
    // Stops when the variable is not set; the path below would otherwise start at the root folder.
    ASSERT_FALSE(ziel.isEmpty());
    QDir().mkpath(ziel);
    QFile datei(ziel + QStringLiteral("/hoehenkote-weit.qns"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(weitehoehenkoten());
}

// ---- Damage ----------------------------------------------------------------------------------

// A small file: every kind of record boundary, a texture, a bitmap.
Datei kleinedatei() {
    Datei d(v500);
    d.farbe(0xFF);
    d.typ(-1);
    d.textur('X', QStringLiteral("stein.png"), alsdatei(bildmit(8, 8), "PNG"));
    d.flaeche(dreieck(), QStringLiteral("Kies"), 1);
    d.typ(1);
    d.gruppe(QStringLiteral("G"));
    d.linie(0, 0, 10, 10);
    d.gruppenende();
    d.text(QStringLiteral("ab"));
    d.bitmap(2, 2, 0, 0);
    d.ende();
    return d;
}

TEST_F(Symbol, AbgeschnittenBeiJederLaenge) {
    const Datei d = kleinedatei();
    const QByteArray ganz = d.daten();
    // Cut right after a record the file reads as far as it goes, like a file
    // without "Z".
    std::vector<int> objekte(ganz.size() + 1, -1);
    int zaehler = 0;
    // One entry per record of kleinedatei in its order. Colour, line types, texture and end mark
    // add nothing; area, group start, line, group end, text and bitmap add one object each.
    const std::vector<int> zuwachs = {0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 0};
    ASSERT_EQ(zuwachs.size(), d.grenzen.size());
    objekte[d.kopfende] = 0;
    for (std::size_t i = 0; i < d.grenzen.size(); ++i)
        objekte[d.grenzen[i]] = zaehler += zuwachs[i];

    linieanfuegen(0, 1, 1, 2, 2);  // the drawing there was
    undoneuesobjekt(objektanzahl);
    const std::string vorher = beschreibung(1, 0, 0);
    for (qsizetype n = 0; n < ganz.size(); ++n) {
        SCOPED_TRACE(n);
        platform::MessageQueue q;
        q.answer(MsgResult::Ok);
        // Readable cuts add their objects to the drawing and nothing clears it between passes, so
        // the expected count is relative to the one before.
        const std::int32_t bisher = objektanzahl;
        const Symbolstatus s = symbolausdaten(ganz.first(n), QStringLiteral("x.QNS"));
        if (objekte[n] < 0) {
            EXPECT_EQ(s, Symbolstatus::defekt);
            ASSERT_EQ(q.asked().size(), 1u);
            EXPECT_EQ(q.asked()[0].text, stringtabelle(60103));
            EXPECT_EQ(objektanzahl, bisher);
        } else {
            EXPECT_EQ(s, Symbolstatus::gelesen);
            EXPECT_FALSE(q.anyAsked());
            // An open group is closed at the end.
            const int gruppe = n >= d.grenzen[5] && n < d.grenzen[7] ? 1 : 0;
            EXPECT_EQ(objektanzahl, bisher + objekte[n] + gruppe);
        }
    }
    EXPECT_EQ(beschreibung(1, 0, 0), vorher);
}

TEST_F(Symbol, DefekteSaetzeAendernNichts) {
    struct Fall {
        const char* name;
        std::function<void(Datei&)> satz;
    };
    const std::vector<Fall> faelle = {
        {"Textur, die sich nicht lesen laesst",
         [](Datei& d) { d.textur('X', QStringLiteral("a.png"), "kein png"); }},
        {"Koordinate keine Zahl",
         [](Datei& d) { d.linie(0, std::numeric_limits<double>::quiet_NaN(), 1, 1); }},
        {"Verlauf mit zu grosser Zweitanzahl", [](Datei& d) { d.verlauf(dreieck(), 7, 5); }},
        {"Zu viele Punkte",
         [](Datei& d) {
             d.w.u8('F');
             d.w.u16(40000);
             // All the announced points are really there, so the record fails because of their
             // number and not because the data runs out.
             d.w.fill(40000 * 16);
             d.w.u8(0);
         }},
        {"Negative Laenge der Maske",
         [](Datei& d) {
             d.w.u8(0xDC);
             d.w.i32(-1);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Datei d(v500);
        // A good record before the damaged one. It must not arrive either, so the loader may
        // change the drawing only after the whole file has been read.
        d.linie(0, 0, 5, 5);
        f.satz(d);
        d.ende();
        platform::MessageQueue q;
        q.answer(MsgResult::Ok);
        const std::int32_t bisher = objektanzahl;
        // A failed load must not open an undo step either, or undo would have an empty step to
        // take back.
        const std::int8_t stufe = aktundostufe;
        EXPECT_EQ(laden(d.daten(), QStringLiteral("defekt.QNS")), Symbolstatus::defekt);
        ASSERT_EQ(q.asked().size(), 1u);
        EXPECT_EQ(q.asked()[0].text, stringtabelle(60103));
        EXPECT_EQ(objektanzahl, bisher);
        EXPECT_EQ(aktundostufe, stufe);
        EXPECT_TRUE(bildtexturnamen.isEmpty());
    }
}

TEST_F(Symbol, FalschesFormatSchreibtAufDieZeichenflaeche) {
    QString gezeigt;
    QPoint wo;
    // Catches the text and its place instead of painting. The lambda refers to local variables of
    // this test; TearDown removes it.
    symbolhooks.zeichenflaechentext = [&](int x, int y, const QString& t) {
        gezeigt = t;
        wo = {x, y};
    };
    linieanfuegen(0, 1, 1, 2, 2);
    undoneuesobjekt(objektanzahl);
    markierungsetzen(1, 1);
    auswahlauswerten();
    Datei d(v500);
    d.linie(0, 0, 1, 1);
    d.ende();
    QByteArray fremd = d.daten();
    // Byte 0 is the length and the seven letters of the name follow, so byte 8 is the first digit.
    // The length stays right and only the version becomes unknown.
    fremd[8] = '6';  // "Quarnel600Sym"
    // Good data under a foreign ending, and a foreign magic under a good one: either is enough to
    // refuse the file.
    const std::pair<QString, QByteArray> faelle[] = {{QStringLiteral("a.qnz"), d.daten()},
                                                     {QStringLiteral("a.QNS"), fremd}};
    for (const auto& [name, daten] : faelle) {
        SCOPED_TRACE(name.toStdString());
        gezeigt.clear();
        // Reset in each pass, because the flag is expected to be 1 even after a refused file.
        symboleingefuegt = 0;
        EXPECT_EQ(laden(daten, name), Symbolstatus::falschesformat);
        EXPECT_EQ(gezeigt, QStringLiteral("Falsches Dateiformat"));
        EXPECT_EQ(wo, QPoint(10, 10));
        EXPECT_EQ(objektanzahl, 1);
        EXPECT_EQ(symboleingefuegt, 1);
        // The callers place "the selection": the old one is gone.
        EXPECT_EQ(markierunglesen(1), 0);
    }
}

TEST_F(Symbol, FehlendeDateiSagtEs) {
    platform::MessageQueue q;
    q.answer(MsgResult::Ok);
    symbolladedateiname = pfad(QStringLiteral("gibtesnicht.qns"));
    // A file that cannot be opened has a status and a message of its own, apart from the one for
    // damaged files.
    EXPECT_EQ(symbolladen(), Symbolstatus::nichtlesbar);
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_EQ(q.asked()[0].text, stringtabelle(60105));
    EXPECT_EQ(objektanzahl, 0);
}

// ---- Reader rules ----------------------------------------------------------------------------

TEST_F(Symbol, AttributeUndMasseinstellungenBleiben) {
    // Values that the records below do not use. Loading works through the current attributes, and
    // the test shows that they are put back afterwards.
    aktfarbe = 0x0A0B0C;
    aktstift = 9;
    aktlinientyp = 150;
    vermassungsvorgaben.masslinienstift = 4;
    vermassungsvorgaben.zeichenM = 0;
    vermassungsvorgaben.fontname = QStringLiteral("Arial");
    const std::int32_t ux = ursprungx = 17;
    Datei d(v500);
    d.farbe(0x111111);
    d.stift(2);
    d.typ(-4);
    // Two records that set dimension settings: 0xE4 carries zeichenM, and 'l' the pens of the
    // dimension line and of the extension lines. They have to stand before the dimension that uses
    // them.
    d.w.u8(0xE4);
    d.w.u8(1);
    d.w.u8('l');
    d.w.u8(6);
    d.w.u8(7);
    d.vermassung();
    d.polygon(dreieck(), 0);
    d.ende();
    ASSERT_EQ(laden(d.daten(), QStringLiteral("a.qns")), Symbolstatus::gelesen);
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_EQ(vermassungssatz(1)->zeichenM, 1);
    EXPECT_EQ(vermassungssatz(1)->masslinienstift, 6);
    EXPECT_EQ(vermassungssatz(1)->masshilfslinienstift, 7);
    EXPECT_EQ(polygonsatz(2)->linientyp, -4);
    EXPECT_EQ(aktfarbe, 0x0A0B0C);
    EXPECT_EQ(aktstift, 9);
    EXPECT_EQ(aktlinientyp, 150);
    EXPECT_EQ(ursprungx, ux);
    EXPECT_EQ(vermassungsvorgaben.masslinienstift, 4);
    EXPECT_EQ(vermassungsvorgaben.zeichenM, 0);
    // The dimension in the file has 1 here, so the record's own value did not leak into the
    // settings.
    EXPECT_EQ(vermassungsvorgaben.begrenzungsart, 0);
}

TEST_F(Symbol, GruppenWerdenGeschlossen) {
    Datei d(v500);
    d.gruppenende();  // closes nothing: ignored
    d.gruppe(QStringLiteral("AUSSEN"));
    d.gruppe(QStringLiteral("INNEN"));
    d.linie(0, 0, 4, 2);
    d.ende();
    ASSERT_EQ(laden(d.daten(), QStringLiteral("g.qns")), Symbolstatus::gelesen);
    // Two group starts, the line and two ends the loader adds, the inner group closing first. The
    // stray end at the top makes no object.
    ASSERT_EQ(objektanzahl, 5);
    EXPECT_EQ(objekttyplesen(1), oaGruppenanfang);
    EXPECT_EQ(gruppensatz(1)->name, QStringLiteral("AUSSEN"));
    EXPECT_EQ(objekttyplesen(4), oaGruppenende);
    EXPECT_EQ(objekttyplesen(5), oaGruppenende);
    for (std::int32_t s = 1; s <= 5; ++s) {
        EXPECT_EQ(markierunglesen(s), 1);
        EXPECT_EQ(undostufelesen(s), aktundostufe);
    }
    // The box comes from the members.
    EXPECT_EQ(gruppensatz(2)->x2, 4.0);
    EXPECT_EQ(gruppensatz(2)->y2, 2.0);
}

TEST_F(Symbol, SchraffurnamenUndAlphaTransparenz) {
    Datei d(v500);
    d.typ(-1);
    d.flaeche(dreieck(), QStringLiteral("Alpha40"));
    d.flaeche(dreieck(), QStringLiteral("Alphax"), 0, 9);
    d.flaeche(dreieck(), QStringLiteral("../../etc/passwd"));
    d.ende();
    ASSERT_EQ(laden(d.daten(), QStringLiteral("s.qns")), Symbolstatus::gelesen);
    ASSERT_EQ(objektanzahl, 3);
    // "Alpha40" is not kept as a hatch: the name is emptied and its number becomes the
    // transparency. "Alphax" has no number to read and gives 0, which also replaces the 9 stored
    // in the record.
    EXPECT_EQ(polygonsatz(1)->schraffurname, QString());
    EXPECT_EQ(polygonsatz(1)->transparenz, 40);
    EXPECT_EQ(polygonsatz(2)->transparenz, 0);
    // The name may be used to find a file, so path parts must not survive loading.
    const QString name = polygonsatz(3)->schraffurname;
    EXPECT_FALSE(name.contains(u'/'));
    EXPECT_FALSE(name.contains(QStringLiteral("..")));
    EXPECT_FALSE(bildschraffurnamen.contains(QString()));
}

TEST_F(Symbol, TexturenDerDatei) {
    // The drawing already has two textures, so the first new one becomes number 3 and "kies.PNG"
    // stays number 2.
    bildtexturnamen = {QStringLiteral("alt.PNG"), QStringLiteral("kies.PNG")};
    texturliste = {bildmit(8, 8), bildmit(9, 9)};
    Datei d(v500);
    d.typ(-1);
    d.textur('X', QStringLiteral("../../x/holz.png"), alsdatei(bildmit(8, 8), "PNG"));
    d.textur('X', QStringLiteral("schmal.png"), alsdatei(bildmit(7, 8), "PNG"));  // dropped
    d.textur('X', QStringLiteral("holz.bmp"), alsdatei(bildmit(10, 8), "PNG"));   // same name
    d.textur('x', QStringLiteral("kies.PNG"), alsdatei(bildmit(8, 8), "JPG"));    // exists
    // The areas use the file's own numbers 1 to 4, which the loader translates to the drawing's.
    // The fourth has nothing behind it and becomes 0, no texture.
    for (std::uint16_t k : {1, 2, 3, 4}) d.flaeche(dreieck(), QString(), k);
    d.ende();
    ASSERT_EQ(laden(d.daten(), QStringLiteral("t.qns")), Symbolstatus::gelesen);
    ASSERT_EQ(objektanzahl, 4);
    EXPECT_EQ(bildtexturnamen, (QStringList{QStringLiteral("alt.PNG"), QStringLiteral("kies.PNG"),
                                            QStringLiteral("holz.PNG")}));
    ASSERT_EQ(texturliste.size(), 3u);
    // Eight pixels wide, so the first picture was kept and the later one of the same name, ten
    // wide, was not taken.
    EXPECT_EQ(texturliste[2].width(), 8);
    // The path goes and the ending becomes .PNG, so "holz.png" and "holz.bmp" are one name and
    // both lead to 3. The dropped picture takes no number: file number 2 is already "holz.bmp",
    // and 3 is "kies.PNG".
    EXPECT_EQ(polygonsatz(1)->texturnummer, 3);
    EXPECT_EQ(polygonsatz(2)->texturnummer, 3);
    EXPECT_EQ(polygonsatz(3)->texturnummer, 2);
    EXPECT_EQ(polygonsatz(4)->texturnummer, 0);  // the file has only three
    EXPECT_EQ(symboltexturname(QStringLiteral("a:b|c?.png")), QStringLiteral("a-b-c-.png"));
    EXPECT_EQ(symboltexturname(QStringLiteral("C:\\t\\..")), QStringLiteral("_"));
}

TEST_F(Symbol, PixelblockKeepsEveryRowWhole) {
    // 5 x 2: a block of 30 bytes, two unpadded rows of 15.
    EXPECT_EQ(symbolpixelblockbytes(5, 2), 30);
    const QImage bild = bildmit(5, 2);
    const QByteArray block = symbolpixelblock(bild);
    ASSERT_EQ(block.size(), 30);
    // The bottom row first, blue green red; the top row follows at once.
    const QRgb unten = bild.pixel(0, 1);
    EXPECT_EQ(static_cast<std::uint8_t>(block[0]), qBlue(unten));
    EXPECT_EQ(static_cast<std::uint8_t>(block[2]), qRed(unten));
    const QRgb oben = bild.pixel(0, 0);
    // The top row begins at 5 * 3 = 15. Rows padded to four bytes, as in a BMP file, would start
    // it at 16.
    EXPECT_EQ(static_cast<std::uint8_t>(block[15]), qBlue(oben));
    // Back: every pixel, the top row's last one included.
    const QImage zurueck = symbolpixelbild(block, 5, 2);
    ASSERT_FALSE(zurueck.isNull());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(zurueck.pixel(x, y), bild.pixel(x, y)) << x << y;
    // One byte short is enough for a null image; no partial picture is made.
    EXPECT_TRUE(symbolpixelbild(block.first(29), 5, 2).isNull());
}

// ---- Writer ----------------------------------------------------------------------------------

struct Feldleser {
    explicit Feldleser(const QByteArray& d) : r(d) {}
    ByteReader r;
    void tag(char c) {
        // The position is taken before the byte is read, so a failure names the offset of the tag
        // itself.
        const qsizetype pos = r.pos();
        EXPECT_EQ(r.u8(), static_cast<std::uint8_t>(c)) << "tag at " << pos;
    }
};

TEST_F(Symbol, GeschriebeneBytesNachDemAufbau) {
    // Differs from the drawing's scale of 100, which shows further down whose scale goes into the
    // header.
    planteilmassstab[aktplanteil] = 20.0;
    TLiniendaten& l = *liniensatz(neu(oaLinie));
    l.x1 = 10.5, l.y1 = 20.25, l.x2 = 30.0, l.y2 = 25.0;
    stempeln(l, 0x102030, 1, 4);
    tbogendaten& b = *bogensatz(neu(oaBogen));
    b.mittex = 20, b.mittey = 30, b.radiusx = 5, b.radiusy = 5;
    // A full circle round (20, 30) with radius 5 reaches down to (15, 25), so the corner of the
    // selection is given by the line alone.
    b.anfangswinkel = 0, b.endwinkel = 360;
    b.schraffurname = QStringLiteral("nicht gelesen");  // not filled: "B"
    stempeln(b, 0x102030, 1, 4);
    nurauswahlzeichnen = 1;
    symbolspeicherdateiname = pfad(QStringLiteral("bytes.qns"));
    ASSERT_TRUE(symbolspeichern());
    const QByteArray daten = dateiinhalt(symbolspeicherdateiname);

    Feldleser f(daten);
    EXPECT_EQ(f.r.u8(), 13);
    EXPECT_EQ(f.r.bytes(13), QByteArray("Quarnel500Sym"));
    ASSERT_EQ(f.r.pos(), 14);
    // The length of the preview varies with the image, so the offsets behind it are reckoned from
    // this value.
    const std::int32_t l_ = f.r.i32();
    const QByteArray bmp = f.r.bytes(l_);
    EXPECT_TRUE(bmp.startsWith("BM"));
    QImage vorschau;
    ASSERT_TRUE(vorschau.loadFromData(bmp, "BMP"));
    EXPECT_EQ(vorschau.size(), QSize(64, 64));
    EXPECT_EQ(f.r.u8(), 0);  // reserved
    EXPECT_EQ(f.r.pos(), 14 + 4 + l_ + 1);
    EXPECT_EQ(f.r.u8(), 24);  // pens
    for (int p = 1; p <= 24; ++p) EXPECT_EQ(f.r.f64(), p * 1000 / 10000.0);
    for (int m = 0; m < 20; ++m)
        for (int c = 0; c < 12; ++c) EXPECT_EQ(f.r.u8(), musterzelle(m, c));
    EXPECT_EQ(f.r.f64(), 20.0);  // the layer's scale
    // The symbol's corner is the box of the selection: (10.5, 20.25).
    f.tag('C');
    EXPECT_EQ(f.r.i32(), 0x102030);
    f.tag('P');
    EXPECT_EQ(f.r.u8(), 4);
    f.tag('S');
    EXPECT_EQ(f.r.i16(), 1);
    f.tag('L');
    // The end of the line less the corner: 30 - 10.5 = 19.5 and 25 - 20.25 = 4.75. For the arc
    // below, 20 - 10.5 = 9.5 and 30 - 20.25 = 9.75; the radii are not shifted.
    for (double v : {0.0, 0.0, 19.5, 4.75}) EXPECT_EQ(f.r.f64(), v);
    f.tag('B');  // same attributes: no "C", "P", "S"
    for (double v : {9.5, 9.75, 5.0, 5.0}) EXPECT_EQ(f.r.f64(), v);
    for (float v : {0.0f, 360.0f, 0.0f}) EXPECT_EQ(f.r.f32(), v);
    EXPECT_EQ(f.r.u8(), 0);  // transparency
    f.tag('Z');
    EXPECT_TRUE(f.r.ok());
    // The end mark is the last byte of the file.
    EXPECT_EQ(f.r.remaining(), 0u);
}

TEST_F(Symbol, FuellsaetzeUndTexturen) {
    bildtexturnamen = {QStringLiteral("C:/Texturen/Holz.jpg"), QStringLiteral("stein.jpeg")};
    texturliste = {bildmit(8, 8), bildmit(8, 8)};
    // Makes a closed triangle with a spare place in its lists. A negative type makes it filled,
    // and textur is the 1-based number in texturliste, with 0 for none.
    auto polygon = [](TLinientyp typ, std::int16_t textur, const QString& schraffur) {
        Tpolygondaten& p = *polygonsatz(neu(oaPolygon));
        p.x = {0, 10, 5, 0, 0};
        p.y = {0, 0, 8, 0, 0};
        p.punkte.assign(5, 0);
        p.anzahl = 4;
        p.texturnummer = textur;
        p.schraffurname = schraffur;
        stempeln(p, 0, typ, 1);
    };
    polygon(-1, 1, {});
    polygon(-1, 1, {});
    polygon(-1, 2, {});
    polygon(1, 0, QStringLiteral("Kies"));  // unfilled but a hatch name: "f"
    Tpolygondaten& s = *polygonsatz(neu(oaSpline));
    s.x = {0, 10, 5, 0};
    s.y = {0, 0, 8, 0};
    s.punkte.assign(4, 0);
    s.anzahl = 3;
    stempeln(s, 0, -1, 1);  // filled, nothing else: "A"
    nurauswahlzeichnen = 1;
    symbolspeicherdateiname = pfad(QStringLiteral("f.qns"));
    ASSERT_TRUE(symbolspeichern());
    const QByteArray daten = dateiinhalt(symbolspeicherdateiname);
    // Skip the header.
    ByteReader r(daten);
    r.skip(14);
    // The argument reads the preview length and then adds the closing byte, the pen count, 24
    // widths of 8 bytes, the 240 pattern cells and the scale.
    r.skip(r.i32() + 1 + 1 + 24 * 8 + 240 + 8);
    std::vector<char> tags;
    std::vector<std::uint16_t> nummern;
    std::vector<QString> namen;
    // ok() ends the loop after a read beyond the data, so a wrongly skipped record shows as a
    // different tag list instead of an endless loop.
    while (r.ok() && r.remaining() > 0) {
        const char t = static_cast<char>(r.u8());
        tags.push_back(t);
        switch (t) {
            case 'C':
                r.i32();
                break;
            case 'P':
                r.u8();
                break;
            case 'S':
                r.i16();
                break;
            case 'X':
            case 'x':
                namen.push_back(r.shortString());
                r.skip(r.i32());
                break;
            case 'f':
            case 'a':
                r.skip(r.u16() * 16);
                r.shortString();
                r.skip(1 + 4);
                nummern.push_back(r.u16());
                // Texture scale and transparency; the spline form 'a' has its kind byte in
                // addition.
                r.skip(2 + (t == 'a' ? 1 : 0));
                break;
            case 'A':
                r.skip(r.u16() * 16 + 2);
                break;
            case 'Z':
                break;
            default:
                ADD_FAILURE() << "tag " << t;
        }
    }
    // Attributes are written when they change, and a texture right before its first use: C, P and
    // S(-1), texture 1 with two areas, texture 2 with one, S(1) for the hatched polygon, S(-1) for
    // the spline. The .jpg name leads to 'x' and the .jpeg name to 'X'.
    EXPECT_EQ(std::string(tags.begin(), tags.end()), "CPSxffXfSfSAZ");
    // The folder is left off and the ending keeps its spelling. The last area has a hatch and no
    // texture, hence the 0 in the numbers below.
    EXPECT_EQ(namen,
              (std::vector<QString>{QStringLiteral("Holz.jpg"), QStringLiteral("stein.jpeg")}));
    EXPECT_EQ(nummern, (std::vector<std::uint16_t>{1, 1, 2, 0}));
}

TEST_F(Symbol, SpeichernGruppiertUnterDemDateinamen) {
    for (double o : {0.0, 5.0}) {
        TLiniendaten& l = *liniensatz(neu(oaLinie));
        l.x1 = 10 + o, l.y1 = 10, l.x2 = 20, l.y2 = 30 + o;
        stempeln(l, 0, 1, 1);
    }
    symbolspeicherdateiname = pfad(QStringLiteral("tisch.qns"));
    ASSERT_TRUE(symbolspeichern());
    // nurauswahlzeichnen is 0 here, so saving puts the two lines into a group within the drawing
    // itself. The lines move to slots 2 and 3, between group start and end.
    ASSERT_EQ(objektanzahl, 4);
    EXPECT_EQ(objekttyplesen(1), oaGruppenanfang);
    EXPECT_EQ(gruppensatz(1)->name, QStringLiteral("TISCH.QNS"));
    EXPECT_EQ(objekttyplesen(4), oaGruppenende);
    for (std::int32_t s = 1; s <= 4; ++s) EXPECT_EQ(markierunglesen(s), 1);
    EXPECT_EQ(auswahlxmin, 10.0);
    // The second line ends at y = 30 + 5. After loading, with the corner at (10, 10), the same
    // point is at 35 - 10 = 25 in slot 3.
    EXPECT_EQ(auswahlymax, 35.0);

    leeren();
    ASSERT_EQ(laden(dateiinhalt(symbolspeicherdateiname), QStringLiteral("tisch.qns")),
              Symbolstatus::gelesen);
    ASSERT_EQ(objektanzahl, 4);
    EXPECT_EQ(gruppensatz(1)->name, QStringLiteral("TISCH.QNS"));
    EXPECT_EQ(liniensatz(2)->x1, 0.0);
    EXPECT_EQ(liniensatz(3)->y2, 25.0);
}

TEST_F(Symbol, VorschauDurchDieAnsichtOhneDieObjekteZuAendern) {
    // A filled square of 0.5 units: far below a whole unit, where the view's
    // origin would round.
    Tpolygondaten& p = *polygonsatz(neu(oaPolygon));
    // Four corners and the repeated first point make anzahl 5; the sixth place is the spare one.
    p.x = {1000.25, 1000.75, 1000.75, 1000.25, 1000.25, 0};
    p.y = {2000.5, 2000.5, 2001.0, 2001.0, 2000.5, 0};
    p.punkte.assign(6, 0);
    p.anzahl = 5;
    stempeln(p, 0x000000, -1, 0);
    // The preview is drawn through the view, so both the record and the zoom are compared before
    // and after the save.
    const std::string vorher = beschreibung(1, 0, 0);
    const double zoom = zoomfaktor;
    nurauswahlzeichnen = 1;
    symbolspeicherdateiname = pfad(QStringLiteral("v.qns"));
    ASSERT_TRUE(symbolspeichern());
    EXPECT_EQ(beschreibung(1, 0, 0), vorher);
    EXPECT_EQ(zoomfaktor, zoom);
    ASSERT_EQ(symbolimage.size(), QSize(64, 64));
    // A threshold rather than pure black, so a slightly blended pixel still counts.
    auto schwarz = [](QRgb c) { return qRed(c) < 64 && qGreen(c) < 64 && qBlue(c) < 64; };
    // 56 pixels wide, about one pixel from the left and top.
    EXPECT_TRUE(schwarz(symbolimage.pixel(2, 2)));
    EXPECT_TRUE(schwarz(symbolimage.pixel(32, 32)));
    EXPECT_TRUE(schwarz(symbolimage.pixel(55, 55)));
    // The square ends at about pixel 57, so (55, 55) is still inside, while (60, 60) and (63, 10)
    // lie in the margin.
    EXPECT_FALSE(schwarz(symbolimage.pixel(60, 60)));
    EXPECT_FALSE(schwarz(symbolimage.pixel(63, 10)));
}

TEST_F(Symbol, MisslungenesSchreibenBehaeltDieAlteDatei) {
    liniensatz(neu(oaLinie))->x2 = 1;
    nurauswahlzeichnen = 1;
    // A name near the limit saves: its temporary file has a short name.
    const QString lang = pfad(QString(250, u'a') + QStringLiteral(".qns"));
    symbolspeicherdateiname = lang;
    ASSERT_TRUE(symbolspeichern());
    // The second save replaces an existing file, where the first one created it. Both paths have
    // to manage a name of 254 characters.
    ASSERT_TRUE(symbolspeichern());
    const QByteArray gut = dateiinhalt(lang);
    EXPECT_EQ(gut, symboldatenschreiben());
    // A full disk and a missing folder: said as a symbol, in German.
    struct Fall {
        QString ziel;
        int fehler;
        QString grund;
    };
    for (const Fall& f : {Fall{lang, ENOSPC, QStringLiteral("Der Datenträger ist voll.")},
                          Fall{pfad(QStringLiteral("fehlt/x.qns")), 0,
                               QStringLiteral("Der Ordner ist nicht vorhanden.")}}) {
        SCOPED_TRACE(f.ziel.toStdString());
        symbolspeicherdateiname = f.ziel;
        // Makes the write step fail with the given error code and lets other steps pass. In the
        // second case the code is 0, so nothing is injected and the missing folder itself causes
        // the failure.
        schreibfehlereinspielen = [&f](Schreibschritt s) {
            return s == Schreibschritt::schreiben ? f.fehler : 0;
        };
        platform::MessageQueue q;
        q.answer(MsgResult::Ok);
        EXPECT_FALSE(symbolspeichern());
        // Taken out before the checks: a failing ASSERT leaves the test at once and would
        // otherwise leave the global hook pointing to f, which no longer exists by then.
        schreibfehlereinspielen = nullptr;
        ASSERT_EQ(q.asked().size(), 1u);
        EXPECT_EQ(q.asked()[0].text,
                  QStringLiteral("Das Symbol konnte nicht gespeichert werden.\r\n\r\n") + f.grund);
    }
    // The failed write to the same name came after the good saves, and the bytes on disk are still
    // those of the last good one.
    EXPECT_EQ(dateiinhalt(lang), gut);
}

}  // namespace
