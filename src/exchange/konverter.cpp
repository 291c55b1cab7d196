/*
 * Converts between MBA, the program's line format, and DXF, and from Windows metafiles to MBA. For
 * export the drawing is saved as a temporary MBA file, mbalesen turns it into objects, and
 * mbazudxf writes these through dxflib into memory and then to the target. For import the elements
 * pass Mbaaufbau twice, first to find extent and layers, then to write the lines, either as text
 * for a file or as values straight to the reader. MBA has y growing downwards and DXF upwards, so
 * both directions flip it. konvertiertladen works through global import flags and ladefehler.
 */
#include "exchange/konverter.h"

#include <dl_dxf.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "exchange/dxf/dxfleser.h"
#include "exchange/mbaladen.h"
#include "exchange/mbaspeichern.h"
#include "exchange/mbastrom.h"
#include "exchange/textzeilen.h"
#include "exchange/wmfelemente.h"
#include "files/zeichnungladen.h"
#include "model/auswahlbefehle.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "model/zahltexte.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/messagebox.h"

namespace {

// The largest sheet the converter writes, and the largest scale denominator
// it scales a drawing down by (the layer scale field's own limit).
constexpr double maxmbablatt = 100000;
constexpr double maxmbamassstab = 10000000;

// ---- MBA to DXF ----------------------------------------------------------------

struct Mbaebene {
    // Objects refer to layers and sublayers by number from 1, so the order of both lists is their
    // meaning.
    QString name;
    std::vector<QString> folien;
};

// The nearest standard line weight (1/100 mm) for a pen width in mm.
int linienstaerke(double mm) {
    static const int staerken[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                   53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    const double h = mm * 100;
    // The strict comparison keeps the thinner weight on a tie. A pen of 0.1 mm is 10 and becomes
    // 9; anything above 2.11 mm stays at 211.
    int best = 0;
    for (int s : staerken)
        if (std::fabs(s - h) < std::fabs(best - h)) best = s;
    return best;
}

// The ACI colour closest to an RGB value among the seven basic ones, 7 else.
int aci(std::int32_t bgr) {
    // Red sits in the lowest byte. For 0xC80000 the channels are 0, 0, 200, and the nearest entry
    // is blue, number 5. The largest squared distance is 3 * 255 * 255 = 195075, well within int.
    const int r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    struct F {
        int aci, r, g, b;
    };
    static const F f[] = {{1, 255, 0, 0},     {2, 255, 255, 0}, {3, 0, 255, 0},
                          {4, 0, 255, 255},   {5, 0, 0, 255},   {6, 255, 0, 255},
                          {7, 255, 255, 255}, {7, 0, 0, 0},     {8, 128, 128, 128},
                          {9, 192, 192, 192}};
    int best = 7, abstand = INT32_MAX;
    for (const F& k : f) {
        const int a = (k.r - r) * (k.r - r) + (k.g - g) * (k.g - g) + (k.b - b) * (k.b - b);
        if (a < abstand) abstand = a, best = k.aci;
    }
    return best;
}

std::string dxftext(const QString& t) {
    // R2000 texts are in the drawing's code page.
    QByteArray b = platform::toCp1252(t);
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// One drawing object with the attributes in force when it was read. Coordinates stay as MBA has
// them, y downwards. A line has two points, a circle, arc or text one, a polyline its whole list.
struct Mbaobjekt {
    char code = 'L';
    std::uint32_t layer = 0;  // index into the layer names
    std::int32_t farbe = 0;
    int stift = 0;
    std::vector<std::pair<double, double>> p;
    double r = 0, anfang = 0, ende = 360, hoehe = 0, winkel = 0;
    std::vector<QString> zeilen;
};

// Reads the MBA file with the reader's grammar; throws Textdateifehler.
void mbalesen(const QByteArray& daten, double& blatth, std::vector<Mbaebene>& ebenen,
              std::vector<double>& stifte, std::vector<std::string>& layernamen,
              std::vector<Mbaobjekt>& objekte) {
    Textzeilen z(daten);
    if (z.roh() != "MB") throw Textdateifehler("no MBA file");
    // The lines are read by position and their headings are not checked: version, heading, sheet
    // width, sheet height, heading, number of pens. kopf writes the same order, so a change there
    // has to be made here as well.
    z.roh();
    z.roh();
    z.ganzzahl();
    blatth = static_cast<double>(z.ganzzahl());
    z.roh();
    const std::int64_t n = z.ganzzahl();
    // A pen takes at least one byte, so a damaged count larger than the rest of the data is
    // refused before the loop.
    if (n < 0 || n > z.restbytes()) throw Textdateifehler("pens");
    for (std::int64_t i = 0; i < n; ++i) stifte.push_back(z.reell());
    z.roh();
    z.ganzzahl();
    for (int l = 0; l < 256; ++l) {
        const QString name = z.zeile();
        if (name.isEmpty()) break;
        Mbaebene e{name, {}};
        z.ueberspringen(4);
        std::optional<QString> wartend;
        for (;;) {
            const QString f = wartend ? *wartend : z.zeile();
            wartend.reset();
            if (f.isEmpty()) break;
            e.folien.push_back(f);
            // The state line after a sublayer name may be missing. Any line other than 0, 1 or -1
            // is therefore already the next name and waits in wartend for the next pass. An empty
            // line waits as well and then ends the list.
            const std::string_view v = z.roh();
            if (!(v == "0" || v == "1" || v == "-1"))
                wartend = platform::fromCp1252(QByteArrayView(v.data(), qsizetype(v.size())));
        }
        ebenen.push_back(std::move(e));
    }
    // Sixteen lines lie between the layer lists and the first record: two numbers, a heading,
    // twelve dimension values and the data mark. A wrong count here would shift every record that
    // follows.
    z.ueberspringen(2 + 1 + 12 + 1);
    std::int32_t farbe = 0;
    int stift = 0, ebene = 1, folie = 1;
    auto layername = [&] {
        const Mbaebene* e =
            ebene >= 1 && ebene <= int(ebenen.size()) ? &ebenen[std::size_t(ebene - 1)] : nullptr;
        // Layer "Plan" with sublayer "Wand" becomes "Plan-Wand". A sublayer number outside the
        // list leaves the plain layer name, a layer number outside it gives "0".
        QString n = e ? e->name : QStringLiteral("0");
        if (e && folie >= 1 && folie <= int(e->folien.size()))
            n += QLatin1Char('-') + e->folien[std::size_t(folie - 1)];
        return dxftext(n);
    };
    // The name is worked out again only when layer or sublayer change.
    std::map<std::string, std::uint32_t> layerindex;
    int indexebene = 0, indexfolie = 0;
    std::uint32_t aktlayer = 0;
    auto layernummer = [&] {
        // The test for an empty list makes the first object work out its name whatever numbers are
        // set.
        if (layernamen.empty() || ebene != indexebene || folie != indexfolie) {
            // The new number is the size before the append. Two layer and sublayer pairs that give
            // the same text share one DXF layer.
            const auto [it, neu] =
                layerindex.emplace(layername(), static_cast<std::uint32_t>(layernamen.size()));
            if (neu) layernamen.push_back(it->first);
            aktlayer = it->second;
            indexebene = ebene, indexfolie = folie;
        }
        return aktlayer;
    };
    while (!z.amende()) {
        const std::string_view c = z.roh();
        // Record codes are single characters. Other lines are passed over, so reading picks up
        // again at the next line that looks like a code.
        if (c.size() != 1) continue;
        Mbaobjekt o;
        o.code = c[0];
        // C, P, E and H records only set the state for what follows; an object takes a copy of it
        // when it is read. Since layernummer is called from here alone, layernamen holds just the
        // layers that have objects.
        auto neu = [&] {
            o.layer = layernummer();
            o.farbe = farbe;
            o.stift = stift;
        };
        switch (c[0]) {
            case 'C':
                farbe = static_cast<std::int32_t>(z.zahlscan());
                break;
            case 'P':
                stift = static_cast<int>(z.zahlscan());
                break;
            case 'S':
                z.zahlscan();
                break;
            case 'E':
                folie = static_cast<int>(z.zahlscan());
                break;
            case 'H':
                ebene = static_cast<int>(z.zahlscan());
                break;
            case 'L':
            case 'O':
            case 'W':
            case 'R': {
                neu();
                // Initialisers in one declaration run from left to right, so the four values are
                // read in file order. As arguments of a single call their order would be open.
                const double a = z.reell(), b = z.reell(), cc = z.reell(), d = z.reell();
                o.p = {{a, b}, {cc, d}};
                o.code = 'L';
                objekte.push_back(std::move(o));
                break;
            }
            case 'B': {
                neu();
                const double mx = z.reell(), my = z.reell(), rx = z.reell();
                // Values without a use here are still read, since the next record starts right
                // after the seventh.
                z.reell();
                o.anfang = z.reell();
                o.ende = z.reell();
                z.reell();
                o.p = {{mx, my}};
                o.r = rx;
                objekte.push_back(std::move(o));
                break;
            }
            case 'F': {
                neu();
                const std::int64_t k = z.zahlscan();
                // A point takes two lines, so a count beyond half of the bytes left is refused
                // before the loop starts.
                if (k < 0 || 2 * k > z.restbytes()) throw Textdateifehler("points");
                for (std::int64_t i = 0; i < k; ++i) {
                    // x is read on its own first, because two reads as arguments of one call could
                    // run in either order.
                    const double x = z.reell();
                    o.p.emplace_back(x, z.reell());
                }
                objekte.push_back(std::move(o));
                break;
            }
            case 'T': {
                neu();
                const double x = z.reell(), y = z.reell();
                o.hoehe = z.reell();
                z.reell();
                o.winkel = z.reell();
                z.ueberspringen(6);
                o.zeilen = {z.zeile()};
                z.roh();
                o.p = {{x, y}};
                objekte.push_back(std::move(o));
                break;
            }
            case 'D': {
                neu();
                const double x = z.reell(), y = z.reell();
                o.hoehe = z.reell();
                z.reell();
                o.winkel = z.reell();
                z.roh();
                z.ganzzahl();
                const std::int64_t k = z.ganzzahl();
                // schreiben writes at most 255 lines per text, the same limit.
                if (k < 0 || k > 255) throw Textdateifehler("lines");
                for (std::int64_t j = 0; j < k; ++j) {
                    o.zeilen.push_back(z.zeile());
                    // Each text line is followed by a line with its character formats, which DXF
                    // output does not use but which must be passed.
                    z.roh();
                }
                o.p = {{x, y}};
                objekte.push_back(std::move(o));
                break;
            }
            case 'Z':
                return;
            default:
                break;
        }
    }
}

// dxflib's own writer flushes the file after every value (millions of
// system calls for a large drawing); this one collects the text in memory.
class Dxfpuffer : public DL_WriterA {
public:
    // The base class needs a file it can open, and the null device takes what it might write
    // itself. What is to reach the DXF file has to come through the overrides below.
    Dxfpuffer() : DL_WriterA("/dev/null", DL_Codes::AC1015) { text.reserve(1 << 22); }
    // The overridden functions are const in dxflib, yet they have to append here.
    mutable std::string text;

    void dxfReal(int gc, double value) const override {
        code(gc);
        char b[64];
        // The shortest text that reads back to the same value is written. A value that is not
        // finite becomes 0, as DXF has no form for it.
        const auto [p, ec] = std::to_chars(b, b + sizeof b, std::isfinite(value) ? value : 0.0);
        std::string_view v(b, ec == std::errc() ? std::size_t(p - b) : 0);
        text += v;
        // A real without point or exponent gets ".0", so 5 is written as 5.0.
        if (v.find_first_of(".eE") == std::string_view::npos) text += ".0";
        text += '\n';
    }
    void dxfInt(int gc, int value) const override {
        code(gc);
        ganz(value);
        text += '\n';
    }
    void dxfHex(int gc, int value) const override {
        code(gc);
        char b[16];
        std::snprintf(b, sizeof b, "%0X", static_cast<unsigned>(value));
        text += b;
        text += '\n';
    }
    void dxfString(int gc, const char* value) const override {
        code(gc);
        text += value != nullptr ? value : "";
        text += '\n';
    }
    void dxfString(int gc, const std::string& value) const override {
        code(gc);
        text += value;
        text += '\n';
    }

private:
    void ganz(int v) const {
        char b[16];
        text.append(b, static_cast<std::size_t>(std::to_chars(b, b + sizeof b, v).ptr - b));
    }
    void code(int gc) const {
        // Codes below 100 are padded to three places, as in "  8" and " 62".
        if (gc < 10)
            text += "  ";
        else if (gc < 100)
            text += ' ';
        ganz(gc);
        text += '\n';
    }
};

// Returns 0 when the file is written, 2 when the MBA data cannot be read and 6 when the target
// cannot be written. The caller shows the number.
int mbazudxf(const QByteArray& daten, const QString& ziel) {
    double h = 0;
    std::vector<Mbaebene> ebenen;
    std::vector<double> stifte;
    std::vector<std::string> layernamen;
    std::vector<Mbaobjekt> objekte;
    try {
        mbalesen(daten, h, ebenen, stifte, layernamen, objekte);
    } catch (const std::exception&) {
        return 2;
    }
    // Names are given in the order of first use: each was used.
    std::set<std::string> layer(layernamen.begin(), layernamen.end());
    // Layer "0" is written by itself ahead of the others; left in the set it would appear twice.
    layer.erase("0");

    DL_Dxf dxf;
    // out() sets the version the writers below use; its own file is not used.
    delete dxf.out("/dev/null", DL_Codes::AC1015);
    std::string dxfdaten;
    {
        auto dw = std::make_unique<Dxfpuffer>();
        // A rough size per object, to avoid growing the buffer again and again. A wrong guess
        // costs time, not correctness.
        dw->text.reserve(objekte.size() * 320 + (1 << 20));
        // From here on the order of calls is the order in the file. writeHeader leaves its section
        // open, so the sectionEnd after it belongs to it.
        dxf.writeHeader(*dw);
        dw->sectionEnd();
        dw->sectionTables();
        dxf.writeVPort(*dw);
        dw->tableLinetypes(3);
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        dw->tableEnd();
        // The number announced has to match the records that follow: the named layers and the "0"
        // written first.
        dw->tableLayers(static_cast<int>(layer.size()) + 1);
        dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
        for (const std::string& l : layer)
            dxf.writeLayer(*dw, DL_LayerData(l, 0), DL_Attributes("", 7, -3, "CONTINUOUS", 1.0));
        dw->tableEnd();
        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 2.5, 1.25, 0.625, 0.625, 2.5);
        dxf.writeBlockRecord(*dw);
        dw->tableEnd();
        dw->sectionEnd();
        // An R2000 file carries the model space and paper space blocks even when they are empty.
        dw->sectionBlocks();
        dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Model_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space0");
        dw->sectionEnd();
        dw->sectionEntities();
        // One set of attributes for all: its layer string keeps its buffer.
        DL_Attributes a("0", 0, -1, 0, "BYLAYER");
        for (const Mbaobjekt& o : objekte) {
            // Pen numbers start at 1. Pen 0 or a number outside the table gives width 0.
            const double breite = o.stift >= 1 && o.stift <= int(stifte.size())
                                      ? stifte[std::size_t(o.stift - 1)]
                                      : 0;
            // MBA colours have red in the low byte, DXF true colours in the high one: 0x0000FF
            // becomes 0xFF0000.
            const int rgb =
                ((o.farbe & 0xFF) << 16) | (o.farbe & 0xFF00) | ((o.farbe >> 16) & 0xFF);
            a.setLayer(layernamen[o.layer]);
            a.setColor(aci(o.farbe));
            a.setColor24(rgb);
            a.setWidth(linienstaerke(breite));
            // MBA measures y down from the top of the sheet. On a sheet 297 high, 20 becomes 277.
            auto y = [h](double v) { return h - v; };
            switch (o.code) {
                case 'L':
                    dxf.writeLine(*dw,
                                  DL_LineData(o.p[0].first, y(o.p[0].second), 0, o.p[1].first,
                                              y(o.p[1].second), 0),
                                  a);
                    break;
                case 'B':
                    // A full turn is written as CIRCLE, since an ARC with equal start and end
                    // directions does not say that it is closed.
                    if (o.ende - o.anfang >= 360)
                        dxf.writeCircle(*dw, DL_CircleData(o.p[0].first, y(o.p[0].second), 0, o.r),
                                        a);
                    else
                        dxf.writeArc(
                            *dw,
                            DL_ArcData(o.p[0].first, y(o.p[0].second), 0, o.r, o.anfang, o.ende),
                            a);
                    break;
                case 'F': {
                    if (o.p.size() < 2) break;
                    dxf.writePolyline(*dw, DL_PolylineData(static_cast<int>(o.p.size()), 0, 0, 0),
                                      a);
                    for (const auto& [px, py] : o.p)
                        dxf.writeVertex(*dw, DL_VertexData(px, y(py), 0, 0));
                    dxf.writePolylineEnd(*dw);
                    break;
                }
                case 'T':
                case 'D': {
                    if (o.zeilen.empty()) break;
                    // MBA places a text by its top, a DXF TEXT by its baseline, so the height is
                    // taken off. On a sheet 297 high, y = 20 with height 5 gives 272. The MTEXT
                    // below hangs from its top left corner and takes y directly.
                    const double px = o.p[0].first, py = y(o.p[0].second) - o.hoehe;
                    if (o.zeilen.size() == 1) {
                        dxf.writeText(
                            *dw,
                            DL_TextData(px, py, 0, px, py, 0, o.hoehe, 1, 0, 0, 0,
                                        dxftext(o.zeilen[0]), "Standard", o.winkel * M_PI / 180),
                            a);
                    } else {
                        QString t;
                        for (const QString& z : o.zeilen)
                            t += (t.isEmpty() ? QString() : QStringLiteral("\\P")) + z;
                        const double w = o.winkel * M_PI / 180;
                        dxf.writeMText(
                            *dw,
                            DL_MTextData(px, y(o.p[0].second), 0, std::cos(w), std::sin(w), 0,
                                         o.hoehe, 0, 1, 1, 1, 1.0, dxftext(t), "Standard", w),
                            a);
                    }
                    break;
                }
                default:
                    break;
            }
        }
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dxfdaten = std::move(dw->text);
    }
    // QSaveFile replaces the target at commit, so a failed export leaves an existing file as it
    // was.
    QSaveFile f(ziel);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(dxfdaten.data(), static_cast<qint64>(dxfdaten.size())) != qint64(dxfdaten.size()) ||
        !f.commit())
        return 6;
    return 0;
}

// ---- DXF to MBA ----------------------------------------------------------------

// Where the MBA lines go: the text of a file, or the stream the reader takes
// without a text between (mbastrom.h).
struct Mbatext {
    // Mbaaufbau needs these four functions of its target: reservieren, text, ganz and zahl.
    // Mbastrom has to offer the same ones, so a new kind of line must be added to both.
    QByteArray d;
    void reservieren(std::size_t n) { d.reserve(qsizetype(std::min<std::size_t>(n, 1u << 30))); }
    void text(std::string_view t) {
        d.append(t.data(), qsizetype(t.size()));
        d += "\r\n";
    }
    void ganz(std::int64_t v) {
        char b[24];
        text(std::string_view(b, std::size_t(std::to_chars(b, b + sizeof b, v).ptr - b)));
    }
    void zahl(double v) {
        char b[40];
        // Fixed format never gives an exponent. Mbaaufbau sends values here only below 1e11 and
        // rounded to 4 decimals, which is why 40 characters are enough.
        const auto e = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed).ptr;
        text(std::string_view(b, std::size_t(e - b)));
    }
};

// The MBA lines of elements, in two passes over the same elements: the first
// finds the extent and the layers, the second writes. Nothing is kept per
// element, so a walk of a million entities needs no copy of them.
template <class Ziel>
class Mbaaufbau {
public:
    // Has to see the same elements as schreiben and run for all of them before kopf, which needs
    // the full extent and the complete layer list.
    void erfassen(const dxf::Element& e) {
        ebene(e.layer);
        for (const dxf::Punkt& p : e.punkte) box(p.x, p.y);
        // An arc counts with its whole circle. A text has radius 0, so just its anchor point
        // widens the extent.
        if (e.art != dxf::Element::Art::Linie && e.art != dxf::Element::Art::Polylinie) {
            const double ry = e.ry > 0 ? e.ry : e.r;
            box(e.mx - e.r, e.my - ry);
            box(e.mx + e.r, e.my + ry);
        }
        ++anzahl_;
        // Room for the lines: a record head, the points, circle values, texts.
        platz_ += 40 + 20 * e.punkte.size() + (e.punkte.empty() ? 64 : 0) +
                  3 * std::size_t(e.text.size());
    }
    void kopf();
    void schreiben(const dxf::Element& e);
    // The target is moved out, so the builder is spent after this call.
    Ziel ende() {
        z("Z");
        return std::move(d_);
    }

private:
    void box(double x, double y) {
        xmin_ = std::min(xmin_, x), xmax_ = std::max(xmax_, x);
        ymin_ = std::min(ymin_, y), ymax_ = std::max(ymax_, y);
    }
    // The layer's number from 1, by first use.
    std::int64_t ebene(const QString& l) {
        // The walk gives each layer's name as one shared text: its data, which
        // layer_ keeps alive, names it without a hash.
        const void* daten = l.constData();
        // Sixteen slots, chosen by the address without its lowest bits. Two names that fall on one
        // slot displace each other and then go through the index, with the same result.
        Ebenenmerker& m = merker_[(reinterpret_cast<std::uintptr_t>(daten) >> 4) % merker_.size()];
        if (m.daten == daten) return m.ebene;
        auto it = index_.find(l);
        if (it == index_.end()) {
            it = index_.emplace(l, std::int64_t(layer_.size())).first;
            layer_.push_back(l);
        }
        const QString& gehalten = layer_[std::size_t(it->second)];
        // The address is remembered only if layer_ holds this very buffer. Otherwise the buffer
        // could be freed and its address come back with another name, which would then get the
        // wrong layer.
        if (gehalten.constData() == daten && !gehalten.isEmpty()) m = {daten, it->second + 1};
        return it->second + 1;
    }

    void z(const QString& t) {
        const QByteArray b = platform::toCp1252(t);
        d_.text(std::string_view(b.constData(), std::size_t(b.size())));
    }
    void z(std::string_view t) { d_.text(t); }
    void z(const char* t) { d_.text(std::string_view(t)); }
    void g(std::int64_t v) { d_.ganz(v); }
    // A value rounded to 4 decimals, as allgemeinerzahltext gives it. Below
    // 1e11 the rounded value has at most 15 digits, so the shortest text
    // that reads back to it is its exact decimal, the text "%.15g" gives;
    // larger and non-finite values take the general road.
    void n(double v) {
        const double k = v * 10000;
        // Below 2^51 adding 1.5 * 2^52 rounds as nearbyint does in the default
        // mode, without the library call.
        double r =
            (std::fabs(k) < 2251799813685248.0 ? (k + 6755399441055744.0) - 6755399441055744.0
                                               : std::nearbyint(k)) /
            10000;
        if (r == 0) r = 0;  // no "-0"
        // Written as a negation so that a value that is not a number takes the general road too.
        if (!(std::fabs(r) < 1e11)) return z(allgemeinerzahltext(r));
        d_.zahl(r);
    }
    // The left edge of the extent becomes 0. With y from 100 to 400 and divisor 1, the height 150
    // becomes 400 - 150 = 250 below the top. Lengths are divided but not moved.
    void x(double v) { n((v - xmin_) / teiler_); }
    void y(double v) { n((ymax_ - v) / teiler_); }
    void laenge(double v) { n(v / teiler_); }

    Ziel d_;
    std::vector<QString> layer_;
    std::unordered_map<QString, std::int64_t> index_;
    struct Ebenenmerker {
        const void* daten = nullptr;
        std::int64_t ebene = 0;
    };
    std::array<Ebenenmerker, 16> merker_{};
    // No layer has this number, so the first element writes its H record.
    std::int64_t geschriebeneebene_ = -1;
    std::size_t anzahl_ = 0, platz_ = 0;
    // The limits start the wrong way round, so the first point sets all four. Without any element
    // kopf puts in a unit square.
    double xmin_ = 1e300, ymin_ = 1e300, xmax_ = -1e300, ymax_ = -1e300;
    double teiler_ = 1;
};

template <class Ziel>
void Mbaaufbau<Ziel>::kopf() {
    // A drawing needs a layer, an empty one too.
    if (anzahl_ == 0)
        xmin_ = ymin_ = 0, xmax_ = ymax_ = 1, layer_.emplace_back(QStringLiteral("0"));
    // One file unit is one stored unit, so the sheet is the drawing's extent.
    // The sheet must lie in the world: a larger drawing is scaled down by a
    // power of ten, as the import scaling offers, and the drawing scale is
    // the inverse, so lengths still show in the file's units (a plan of
    // 100 m in mm on a world of 10 m becomes a sheet of 10 m at 1:10).
    const double weltb = weltbreite > 0 ? std::min<double>(weltbreite, maxmbablatt) : maxmbablatt;
    const double welth = welthoehe > 0 ? std::min<double>(welthoehe, maxmbablatt) : maxmbablatt;
    double teiler = 1;
    while ((xmax_ - xmin_) / teiler > weltb || (ymax_ - ymin_) / teiler > welth) {
        // Ends the loop for an extent that no permitted divisor fits into the world.
        if (teiler >= maxmbamassstab) break;  // beyond that the sheet is cut
        teiler *= 10;
    }
    teiler_ = teiler;
    // Rounded up so that the edge of the drawing stays on the sheet: 210.3 becomes 211. At least
    // 1, because a single horizontal line has no height.
    const double breite = std::min(std::max(1.0, std::ceil((xmax_ - xmin_) / teiler)), weltb),
                 hoehe = std::min(std::max(1.0, std::ceil((ymax_ - ymin_) / teiler)), welth);
    const QString massstab = allgemeinerzahltext(teiler);
    d_.reservieren(platz_ + 64 * layer_.size() + 4096);
    // The lines have no names of their own and are read back by position. mbalesen shows the order
    // they must keep.
    z("MB");
    z("V 2.00");
    z("Blattformat");
    g(static_cast<std::int64_t>(breite));
    g(static_cast<std::int64_t>(hoehe));
    z("Stifte");
    g(0);
    z("Planteile");
    g(1);
    for (const QString& l : layer_) {
        // An empty line would end the layer list, so a nameless layer is written as "0". Its one
        // sublayer gets the same name.
        z(l.isEmpty() ? QStringLiteral("0") : l);
        z("-1"), z(massstab), z("1"), z("1");
        z(l.isEmpty() ? QStringLiteral("0") : l);
        z("-1");
        // This empty line ends the sublayers of the layer; the one after the loop ends the layers.
        z("");
    }
    z("");
    g(1), g(1);
    z("Bemassung");
    g(1), z("1");
    for (int i = 0; i < 3; ++i) z("0");
    z(massstab);
    for (int i = 0; i < 6; ++i) z("0");
    z("***Daten***");
}

template <class Ziel>
void Mbaaufbau<Ziel>::schreiben(const dxf::Element& e) {
    const std::int64_t l = ebene(e.layer);
    // The layer is a state in the lines, so it is written on a change and holds for the elements
    // after it.
    if (l != geschriebeneebene_) {
        z("H"), g(l);
        geschriebeneebene_ = l;
    }
    if (e.echtfarbe >= 0) {
        // The reader takes red in the low byte: 0x112233 is written as 0x332211.
        const int bgr =
            ((e.echtfarbe & 0xFF) << 16) | (e.echtfarbe & 0xFF00) | ((e.echtfarbe >> 16) & 0xFF);
        z("C"), g(bgr);
    }
    switch (e.art) {
        case dxf::Element::Art::Linie:
            z("L"), x(e.punkte[0].x), y(e.punkte[0].y), x(e.punkte[1].x), y(e.punkte[1].y);
            break;
        case dxf::Element::Art::Kreis:
        case dxf::Element::Art::Bogen:
            z("B"), x(e.mx), y(e.my), laenge(e.r), laenge(e.ry > 0 ? e.ry : e.r);
            n(e.art == dxf::Element::Art::Kreis ? 0 : e.anfang);
            n(e.art == dxf::Element::Art::Kreis ? 360 : e.ende);
            n(0);
            break;
        case dxf::Element::Art::Polylinie: {
            // A closed polyline is written with its first point repeated: four points give k = 5,
            // and index 4 % 4 is point 0 again. It must have at least one point, or the remainder
            // would divide by zero. Longer lists are cut at 32768 points.
            const std::size_t k =
                std::min<std::size_t>(e.punkte.size() + (e.geschlossen ? 1 : 0), 32768);
            z("F"), g(static_cast<std::int64_t>(k));
            for (std::size_t i = 0; i < k; ++i) {
                const dxf::Punkt& p = e.punkte[i % e.punkte.size()];
                x(p.x), y(p.y);
            }
            break;
        }
        case dxf::Element::Art::Text: {
            const QStringList zeilen = e.text.split(QLatin1Char('\n'));
            // The record's point lies one text height above the element's, the counterpart of what
            // mbazudxf takes off for a TEXT.
            z("D"), x(e.mx), y(e.my + e.hoehe), laenge(e.hoehe), n(0), n(e.winkel);
            z("Arial"), g(0), g(std::min<qsizetype>(zeilen.size(), 255));
            for (qsizetype i = 0; i < zeilen.size() && i < 255; ++i) {
                QString t = zeilen[i];
                t.remove(QLatin1Char('\r'));
                if (t == QLatin1String("G")) t += QLatin1Char(' ');
                z(t.isEmpty() ? QStringLiteral(" ") : t);
                // One format digit per character, at least one: "Wand" is followed by "0000".
                const std::string formate(std::size_t(std::max<qsizetype>(1, t.size())), '0');
                z(std::string_view(formate));
            }
            break;
        }
    }
}

// The MBA lines of a DXF file, or a status: 1 the file cannot be opened, 2
// it was refused (said). Each stage frees its memory as it ends.
template <class Ziel>
int dxfmba(const QString& quelle, Ziel& mba) {
    dxf::Zeichnung z;
    {
        QFile f(quelle);
        if (!f.open(QIODevice::ReadOnly)) {
            platform::errorBox(QStringLiteral("Die DXF-Datei kann nicht geöffnet werden."));
            return 1;
        }
        // Mapped, not copied: the pages come straight from the file cache.
        QByteArray gelesen;
        QByteArrayView daten;
        // An empty file or one that cannot be mapped leaves daten null and is read in the ordinary
        // way below. The mapping ends with f, which therefore stays open until lesen is done.
        if (const qint64 n = f.size(); n > 0)
            if (const uchar* p = f.map(0, n); p != nullptr)
                daten = QByteArrayView(reinterpret_cast<const char*>(p), qsizetype(n));
        if (daten.isNull()) {
            gelesen = f.readAll();
            daten = gelesen;
        }
        const QString meldung = dxf::lesen(daten, z);
        if (!meldung.isEmpty()) {
            platform::errorBox(meldung);
            return 2;
        }
    }
    Mbaaufbau<Ziel> m;
    QString meldung;
    // Both walks use the same drawing and the same limit, so they give the same elements and stop
    // at the same place. One message is enough, and the second is dropped.
    dxf::ablaufen(
        z, [&m](const dxf::Element& e) { m.erfassen(e); }, 1000000, meldung);
    m.kopf();
    QString zweite;
    dxf::ablaufen(
        z, [&m](const dxf::Element& e) { m.schreiben(e); }, 1000000, zweite);
    // Frees the raw entities before the warning waits for the user.
    z = dxf::Zeichnung{};
    // A drawing cut off at the limit still counts as converted: the user is warned and the status
    // is 0.
    if (!meldung.isEmpty()) platform::warningBox(meldung);
    mba = m.ende();
    return 0;
}

template <class Ziel>
Ziel elementemba(const std::vector<dxf::Element>& elemente) {
    Mbaaufbau<Ziel> m;
    for (const dxf::Element& e : elemente) m.erfassen(e);
    m.kopf();
    for (const dxf::Element& e : elemente) m.schreiben(e);
    return m.ende();
}

template <class Ziel>
int wmfmba(const QString& quelle, Ziel& mba) {
    QFile f(quelle);
    if (!f.open(QIODevice::ReadOnly)) {
        platform::errorBox(QStringLiteral("Die WMF-Datei kann nicht geöffnet werden."));
        return 1;
    }
    std::vector<dxf::Element> elemente;
    if (!metafileelemente(f.readAll(), elemente)) {
        platform::errorBox(QStringLiteral("Die Datei enthält keine gültige Windows-Metadatei."));
        return 2;
    }
    mba = elementemba<Ziel>(elemente);
    return 0;
}

// Shows its own message on failure. The two callers turn false into status 3.
bool mbaschreiben(const QByteArray& d, const QString& ziel) {
    QSaveFile s(ziel);
    if (!s.open(QIODevice::WriteOnly) || s.write(d) != d.size() || !s.commit()) {
        platform::errorBox(QStringLiteral("Die Austauschdatei konnte nicht geschrieben werden."));
        return false;
    }
    return true;
}

}  // namespace

QByteArray elementembadaten(const std::vector<dxf::Element>& elemente) {
    return elementemba<Mbatext>(elemente).d;
}

int asczudxf(const QString& quelle, const QString& ziel) {
    QFile f(quelle);
    // Stays 1 if the source cannot be opened. With the codes of mbazudxf the box shows 1, 2 or 6.
    int status = 1;
    if (f.open(QIODevice::ReadOnly)) status = mbazudxf(f.readAll(), ziel);
    if (status != 0)
        platform::warningBox(QStringLiteral("DXF-Export-Error ") + QString::number(status));
    return status;
}

int dxfzuasc(const QString& quelle, const QString& ziel) {
    Mbatext mba;
    if (const int status = dxfmba(quelle, mba); status != 0) return status;
    return mbaschreiben(mba.d, ziel) ? 0 : 3;
}

int wmfzuasc(const QString& quelle, const QString& ziel) {
    Mbatext mba;
    if (const int status = wmfmba(quelle, mba); status != 0) return status;
    return mbaschreiben(mba.d, ziel) ? 0 : 3;
}

QString temporaeremba() {
    const QString t = platform::tempFolder();
    if (t.isEmpty()) return {};
    // The random part keeps two exports running at the same time from using one file.
    return t + QStringLiteral("TMPDXF") + QUuid::createUuid().toString(QUuid::Id128) +
           QStringLiteral(".MBA");
}

bool dxfexportieren(const QString& ziel) {
    const QString temp = temporaeremba();
    if (temp.isEmpty() || !mbaspeichern(temp)) {
        // A failed save may have left part of a file behind.
        QFile::remove(temp);
        platform::errorBox(QStringLiteral("Die DXF-Datei konnte nicht geschrieben werden."));
        return false;
    }
    hookrufen(shellhooks.statusanzeigesetzen, QStringLiteral("Konverter aktiv, bitte warten."));
    // asczudxf has already shown an error of its own, so no second box follows below.
    const int status = asczudxf(temp, ziel);
    hookrufen(shellhooks.statusanzeigesetzen, QString());
    QFile::remove(temp);
    return status == 0;
}

bool konvertiertladen(const QString& quelle, bool einfuegen) {
    const bool wmf =
        QFileInfo(quelle).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0;
    hookrufen(shellhooks.statusanzeigesetzen, QStringLiteral("Konverter aktiv, bitte warten."));
    // The MBA lines go to the reader as values, with no text between.
    Mbastrom mba;
    const int status = wmf ? wmfmba(quelle, mba) : dxfmba(quelle, mba);
    hookrufen(shellhooks.statusanzeigesetzen, QString());
    if (status != 0) {
        // The MBA reader has not run, so the error is set here for whoever looks at ladefehler.
        // The message has been shown, and the globals below are still untouched.
        ladefehler = 1;
        return false;
    }
    const std::uint8_t alteinfuegen = einfuegemodus;
    // The reader learns through these globals whether to insert and where the data came from. They
    // hold for the one load, and mode and flags are put back after it.
    einfuegemodus = einfuegen ? 1 : 0;
    (wmf ? wmfimport : dxfimport) = 1;
    importdateiname = QFileInfo(quelle).fileName();
    mbastromladen(mba, quelle);
    // The lines are no longer needed once loaded, and their memory is given back here.
    mba.leeren();
    einfuegemodus = alteinfuegen;
    dxfimport = wmfimport = 0;
    return ladefehler == 0;
}

bool dxfimportieren(const QString& quelle) {
    return konvertiertladen(quelle, true);
}
