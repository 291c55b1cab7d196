// The DXF open hands the converted records straight to the MBA reader; it
// must read the same drawing as the road over an MBA text did. The text is
// built here as the converter wrote it before (a QString and "%.15g" per
// line), read by the MBA reader and compared with konvertiertladen through
// the whole drawing file, object by object and table by table.
#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "exchange/dxf/dxfleser.h"
#include "exchange/konverter.h"
#include "files/zeichnungspeichern.h"
#include "mbafixture.h"
#include "model/zahltexte.h"

using platform::MessageQueue;
using platform::MsgResult;

namespace {

// Collects the text line by line as Windows-1252 bytes, each line ended by CR LF. The char
// overload appends its bytes unconverted, so it suits plain ASCII words.
struct Referenztext {
    QByteArray d;
    void z(const QString& t) { d += platform::toCp1252(t) + "\r\n"; }
    void z(const char* t) { d += QByteArray(t) + "\r\n"; }
    // Rounds to four decimals before the number becomes text: 1.23456789 gives 12345.6789, then
    // 12346, then 1.2346. In the default rounding mode an exact half goes to the even neighbour,
    // so 0.03125 becomes 0.0312, not 0.0313.
    void n(double v) { z(allgemeinerzahltext(std::nearbyint(v * 10000) / 10000)); }
    void g(std::int64_t v) { z(QString::number(v)); }
};

// Goes over the elements twice. The first pass gathers the layers and the extent, because the
// header needs the sheet size, the scale and the layer list before the first record. The second
// pass writes the records with coordinates relative to that extent.
QByteArray referenzmba(const std::vector<dxf::Element>& elemente) {
    // Layers stand in the order of their first use. The position plus one is the number the H
    // records refer to, so the order must not change between the two passes.
    std::vector<QString> layer;
    // The limits start inverted, so the first point sets all four of them.
    double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
    auto box = [&](double x, double y) {
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    };
    for (const dxf::Element& e : elemente) {
        if (std::find(layer.begin(), layer.end(), e.layer) == layer.end()) layer.push_back(e.layer);
        for (const dxf::Punkt& p : e.punkte) box(p.x, p.y);
        // These kinds are measured from their centre and radii. An ry of zero or less means a
        // round shape and falls back to r. An arc counts with its whole circle or ellipse,
        // whatever its angles, so the sheet may be larger than the visible curve.
        if (e.art != dxf::Element::Art::Linie && e.art != dxf::Element::Art::Polylinie) {
            const double ry = e.ry > 0 ? e.ry : e.r;
            box(e.mx - e.r, e.my - ry);
            box(e.mx + e.r, e.my + ry);
        }
    }
    // A drawing needs a layer, an empty one too.
    if (elemente.empty()) xmin = ymin = 0, xmax = ymax = 1, layer.emplace_back(QStringLiteral("0"));
    // One file unit is one stored unit, so the sheet is the drawing's extent.
    // The sheet must lie in the world: a larger drawing is scaled down by a
    // power of ten, as the import scaling offers, and the drawing scale is
    // the inverse, so lengths still show in the file's units (a plan of
    // 100 m in mm on a world of 10 m becomes a sheet of 10 m at 1:10).
    const double weltb = weltbreite > 0 ? std::min<double>(weltbreite, 100000.0) : 100000.0;
    // For width and height alike, a world size of zero or less counts as 100000, and a larger one
    // is cut to 100000.
    const double welth = welthoehe > 0 ? std::min<double>(welthoehe, 100000.0) : 100000.0;
    // The divisor grows by tens until width and height both fit. An extent of 100000 x 75000 on a
    // world of 10000 stops at 10 and gives 10000 x 7500.
    double teiler = 1;
    while ((xmax - xmin) / teiler > weltb || (ymax - ymin) / teiler > welth) {
        // The far line in zehntausend gets here: its extent is about 1.2e18, which is still about
        // 1.2e11 after division by ten million.
        if (teiler >= 10000000.0) break;  // beyond that the sheet is cut
        teiler *= 10;
    }
    // The sheet is rounded up to whole units and is at least 1, so a single horizontal line, whose
    // extent has no height, still gets a sheet. The upper limit matters when the loop above gave
    // up before the drawing fitted.
    const double breite = std::min(std::max(1.0, std::ceil((xmax - xmin) / teiler)), weltb),
                 hoehe = std::min(std::max(1.0, std::ceil((ymax - ymin) / teiler)), welth);
    const QString massstab = allgemeinerzahltext(teiler);
    Referenztext m;
    m.z("MB");
    m.z("V 2.00");
    m.z("Blattformat");
    m.g(static_cast<std::int64_t>(breite));
    m.g(static_cast<std::int64_t>(hoehe));
    m.z("Stifte");
    m.g(0);
    m.z("Planteile");
    m.g(1);
    // Each layer gives a block of eight lines with its name in it twice and a blank line at the
    // end. A layer without a name is written as "0" in both places. One more blank line follows
    // the last block.
    for (const QString& l : layer) {
        m.z(l.isEmpty() ? QStringLiteral("0") : l);
        m.z("-1"), m.z(massstab), m.z("1"), m.z("1");
        m.z(l.isEmpty() ? QStringLiteral("0") : l);
        m.z("-1");
        m.z("");
    }
    m.z("");
    m.g(1), m.g(1);
    m.z("Bemassung");
    m.g(1), m.z("1");
    for (int i = 0; i < 3; ++i) m.z("0");
    m.z(massstab);
    for (int i = 0; i < 6; ++i) m.z("0");
    m.z("***Daten***");
    auto x = [&](double v) { m.n((v - xmin) / teiler); };
    // DXF counts y upward and the sheet counts it downward, so y is measured from the top edge.
    // With ymax 75000 and divisor 10, the file's y of 0 becomes 7500 and 75000 becomes 0. Lengths
    // take the divisor alone, without an offset.
    auto y = [&](double v) { m.n((ymax - v) / teiler); };
    auto laenge = [&](double v) { m.n(v / teiler); };
    // Layer numbers start at 1, so -1 matches none and the first element always writes its H
    // record. Later ones write it only when the layer changes.
    std::int64_t letzteebene = -1;
    for (const dxf::Element& e : elemente) {
        // The search cannot fail, since the first pass took the layers from these same elements.
        const std::int64_t ebene =
            std::find(layer.begin(), layer.end(), e.layer) - layer.begin() + 1;
        if (ebene != letzteebene) {
            m.z("H"), m.g(ebene);
            letzteebene = ebene;
        }
        if (e.echtfarbe >= 0) {
            // Swaps red and blue: the DXF true colour has red in the high byte, the record has it
            // in the low one. 0xFF0000 becomes 0x0000FF. Elements with a negative colour value
            // write no C record.
            const int bgr = ((e.echtfarbe & 0xFF) << 16) | (e.echtfarbe & 0xFF00) |
                            ((e.echtfarbe >> 16) & 0xFF);
            m.z("C"), m.g(bgr);
        }
        switch (e.art) {
            case dxf::Element::Art::Linie:
                m.z("L"), x(e.punkte[0].x), y(e.punkte[0].y), x(e.punkte[1].x), y(e.punkte[1].y);
                break;
            case dxf::Element::Art::Kreis:
            case dxf::Element::Art::Bogen:
                // A circle and an arc share one record. The second radius repeats the first unless
                // the element has its own ry, and a circle is written as an arc from 0 to 360
                // degrees.
                m.z("B"), x(e.mx), y(e.my), laenge(e.r), laenge(e.ry > 0 ? e.ry : e.r);
                m.n(e.art == dxf::Element::Art::Kreis ? 0 : e.anfang);
                m.n(e.art == dxf::Element::Art::Kreis ? 360 : e.ende);
                m.n(0);
                break;
            case dxf::Element::Art::Polylinie: {
                // A closed polyline repeats its first point at the end: four points give n = 5,
                // and index 4 % 4 is point 0 again. The limit applies after that point is added,
                // so a polyline cut at 32768 loses its end and the closing point.
                const std::size_t n =
                    std::min<std::size_t>(e.punkte.size() + (e.geschlossen ? 1 : 0), 32768);
                m.z("F"), m.g(static_cast<std::int64_t>(n));
                for (std::size_t i = 0; i < n; ++i) {
                    const dxf::Punkt& p = e.punkte[i % e.punkte.size()];
                    x(p.x), y(p.y);
                }
                break;
            }
            case dxf::Element::Art::Text: {
                const QStringList zeilen = e.text.split(QLatin1Char('\n'));
                // The record takes the point one text height above the element's own, and the
                // shift is added before y is flipped. At most 255 lines are written, and the count
                // in the header is limited the same way so that it matches the loop below.
                m.z("D"), x(e.mx), y(e.my + e.hoehe), laenge(e.hoehe), m.n(0), m.n(e.winkel);
                m.z("Arial"), m.g(0), m.g(std::min<qsizetype>(zeilen.size(), 255));
                for (qsizetype i = 0; i < zeilen.size() && i < 255; ++i) {
                    QString t = zeilen[i];
                    t.remove(QLatin1Char('\r'));
                    // The carriage return has to go first, so that "G\r" is caught here too. The
                    // line becomes "G " and then has two format digits.
                    if (t == QLatin1String("G")) t += QLatin1Char(' ');
                    // Every text line is followed by a format line with one "0" per character:
                    // "Maß" gets "000". An empty line is written as one space with one "0", so
                    // neither line of the pair is ever empty.
                    m.z(t.isEmpty() ? QStringLiteral(" ") : t);
                    m.z(QString(std::max<qsizetype>(1, t.size()), QLatin1Char('0')));
                }
                break;
            }
        }
    }
    m.z("Z");
    return m.d;
}

// The drawing in memory as its file holds it.
QByteArray abbild() {
    return zeichnungsdatenerzeugen(false).daten;
}

// The old road: the walk collected, its text read as the import read it.
QByteArray ueberdentext(const QString& quelle, bool einfuegen) {
    QFile f(quelle);
    // EXPECT instead of ASSERT, because a fatal assertion returns without a value and so cannot
    // stand in a function that returns one.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    dxf::Zeichnung z;
    EXPECT_TRUE(dxf::lesen(f.readAll(), z).isEmpty());
    std::vector<dxf::Element> e;
    QString m;
    dxf::ablaufen(
        z, [&e](const dxf::Element& x) { e.push_back(x); }, 1000000, m);
    // The text is built from the collected copies after the walk has ended, since the extent has
    // to be known before the first coordinate is written.
    const QByteArray text = referenzmba(e);
    // The converter's own text for files is the same text.
    if (QLocale().decimalPoint() == u".") {
        // Compared only when the default locale writes a decimal point. In the German runs the
        // check rests on the finished drawing alone.
        EXPECT_EQ(elementembadaten(e), text);
    }
    // The reader is steered by these globals, so they are set before it starts. The two modes are
    // cleared afterwards so that the next load does not inherit them.
    einfuegemodus = einfuegen ? 1 : 0;
    dxfimport = 1;
    importdateiname = QFileInfo(quelle).fileName();
    mbaausdatenladen(text, quelle);
    einfuegemodus = 0;
    dxfimport = 0;
    EXPECT_EQ(ladefehler, 0);
    return abbild();
}

// 10,000 entities of every kind the walk gives, with the values that test
// the number texts: many decimals, negative, beyond 1e11, halves of the
// fourth decimal.
QByteArray zehntausend() {
    QByteArray d =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTUER\n"
        "0\nARC\n8\n0\n10\n0\n20\n0\n40\n0.9\n50\n0\n51\n90\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0.9\n21\n0\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n";
    // Seventeen significant digits bring a double back exactly, so both roads start from the same
    // values.
    auto zahl = [](double v) { return QByteArray::number(v, 'g', 17); };
    // A small generator with a fixed seed gives the same sequence in each run. Unsigned overflow
    // wraps by definition, and the result lies in steps of 2^-20 from 0 up to, but not including,
    // 1.
    unsigned s = 7;
    auto zufall = [&s] {
        s = s * 1103515245u + 12345u;
        return double((s >> 8) & 0xFFFFF) / double(1 << 20);
    };
    for (int i = 0; i < 10000; ++i) {
        // Places the entities on a grid of 100 columns and 100 rows that begins at negative
        // coordinates and crosses zero in both directions.
        const double x = (i % 100) * 3.14159265358979 - 150, y = (i / 100) * 2.71828182845 - 99;
        // Every seventh entity goes to a layer with umlauts, the others to L0 to L4. The layer
        // changes often, which calls for many H records.
        const QByteArray layer =
            "8\n" + (i % 7 == 0 ? QByteArray("Wände ü") : "L" + QByteArray::number(i % 5)) + "\n";
        const QByteArray farbe =
            i % 3 == 0 ? "420\n" + QByteArray::number(i * 977 % 0xFFFFFF) + "\n" : "";
        switch (i % 8) {
            case 0:
            case 1:
                // The second x is off the grid by 0, 0.00005 or 0.0001, that is by nothing, half
                // or one unit of the fourth decimal.
                d += "0\nLINE\n" + layer + farbe + "10\n" + zahl(x + zufall()) + "\n20\n" +
                     zahl(y) + "\n11\n" + zahl(x + 0.00005 * (i % 3)) + "\n21\n" +
                     zahl(y - 1.23456789) + "\n";
                break;
            case 2:
                d += "0\nCIRCLE\n" + layer + farbe + "10\n" + zahl(x) + "\n20\n" + zahl(y) +
                     "\n40\n" + zahl(0.1 + zufall()) + "\n";
                break;
            case 3:
                // The end angle runs from -360 to 360, so it can be negative or below the start
                // angle. Half of the arcs have their extrusion turned round by group 230.
                d += "0\nARC\n" + layer + "10\n" + zahl(x) + "\n20\n" + zahl(y) + "\n40\n" +
                     zahl(2 * zufall()) + "\n50\n" + zahl(360 * zufall()) + "\n51\n" +
                     zahl(720 * zufall() - 360) + (i % 16 == 3 ? "\n230\n-1\n" : "\n");
                break;
            case 4:
                d += "0\nLWPOLYLINE\n" + layer + farbe + "90\n4\n70\n" + QByteArray::number(i % 2) +
                     "\n";
                for (int k = 0; k < 4; ++k)
                    d += "10\n" + zahl(x + k * zufall()) + "\n20\n" + zahl(y + k) + "\n42\n" +
                         zahl(zufall() - 0.5) + "\n";
                break;
            case 5:
                // One text in five is the single letter G, which reaches the special case in
                // referenzmba.
                d += "0\nTEXT\n" + layer + "10\n" + zahl(x) + "\n20\n" + zahl(y) + "\n40\n" +
                     zahl(0.5 + zufall()) + "\n50\n" + zahl(360 * zufall()) + "\n1\n" +
                     (i % 40 == 5 ? QByteArray("G") : "Maß " + QByteArray::number(i)) + "\n";
                break;
            case 6:
                // The two paragraph marks in a row leave an empty line in the middle, the case
                // that is written as a single space.
                d += "0\nMTEXT\n" + layer + "10\n" + zahl(x) + "\n20\n" + zahl(y) +
                     "\n40\n2.5\n1\n" + "Zeile 1\\P\\PZeile \xe4" + "\n";
                break;
            default:
                // Unequal factors of 2 and -1 mirror the block and turn its quarter circle into a
                // part of an ellipse.
                d += "0\nINSERT\n" + layer + "2\nTUER\n10\n" + zahl(x) + "\n20\n" + zahl(y) +
                     "\n41\n2\n42\n-1\n50\n" + zahl(90 * (i % 4)) + "\n";
        }
    }
    // Far away: the drawing is scaled down and the numbers pass 1e11.
    d += "0\nLINE\n8\nFern\n10\n1234567890123456789.5\n20\n-98765432109.87654\n11\n0.00004\n21\n1e-"
         "7\n";
    return d + "0\nENDSEC\n0\nEOF\n";
}

}  // namespace

TEST_F(Austausch, DxfOeffnenGibtDieZeichnungDesMbaTextes) {
    QTemporaryDir ordner;
    std::vector<std::pair<QString, QByteArray>> dateien;
    const QString seeds = QStringLiteral(QUARNEL_SOURCE_DIR "/fuzz/seeds/dxf/");
    for (const char* name :
         {"bloecke.dxf", "grundriss100m.dxf", "insertfelder.dxf", "insertfelder32.dxf"}) {
        QFile f(seeds + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        dateien.emplace_back(QLatin1String(name), f.readAll());
    }
    dateien.emplace_back(QStringLiteral("zehntausend.dxf"), zehntausend());
    // A file without entities takes the branch that makes up layer "0" and an extent of 1 x 1.
    dateien.emplace_back(QStringLiteral("leer.dxf"),
                         QByteArray("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"));
    for (const auto& [name, daten] : dateien) {
        const QString pfad = ordner.filePath(name);
        {
            // The inner block closes the file, so the bytes are on disk before either road opens
            // it.
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(daten);
        }
        // Each file is read four times: opened and inserted, under a locale with a decimal point
        // and under one with a decimal comma.
        for (const QLocale& sprache : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)})
            for (bool einfuegen : {false, true}) {
                SCOPED_TRACE(name.toStdString() + (einfuegen ? " inserted" : " opened") + " in " +
                             sprache.name().toStdString());
                QLocale::setDefault(sprache);
                MessageQueue q;
                for (int i = 0; i < 4; ++i) q.answer(MsgResult::Ok);
                // Runs before each road, so both start from the same state. Without the second
                // call the new road would load over the result of the old one.
                auto vorher = [&] {
                    austauschzuruecksetzen();
                    // Insert mode adds to a drawing that has something.
                    if (einfuegen) linieanfuegen(1, 10, 10, 20, 20), allestempeln();
                };
                vorher();
                const QByteArray alt = ueberdentext(pfad, einfuegen);
                // The count is a global that the second load overwrites, so it is kept here.
                const std::int32_t altanzahl = objektanzahl;
                vorher();
                EXPECT_TRUE(konvertiertladen(pfad, einfuegen));
                EXPECT_EQ(objektanzahl, altanzahl);
                // Comparing inside EXPECT_TRUE keeps the bytes of both files out of a failure
                // message.
                EXPECT_TRUE(abbild() == alt);
            }
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

// Plain decimals are read without from_chars: the same double to the bit,
// up to and past the 15 digits the short road takes.
TEST(DxfZahl, GibtDenWertVonFromChars) {
    unsigned s = 99;
    auto zufall = [&s](unsigned n) {
        s = s * 1103515245u + 12345u;
        return (s >> 8) % n;
    };
    // The fixed cases cover signs, a point without digits on one side, exponents, blanks, 15 and
    // 16 digits, and two texts without any digit. 9007199254740993 is 2^53 + 1, which no double
    // holds, so it has to be rounded.
    std::vector<std::string> texte = {"0",
                                      "-0",
                                      "0.0",
                                      "-0.0",
                                      "5.",
                                      ".5",
                                      "1e5",
                                      "+7.25",
                                      " 3.5 ",
                                      "123456789012345",
                                      "1234567890123456",
                                      "0.000000000000001",
                                      "-999999999999999",
                                      "9007199254740993",
                                      "1.5E-3",
                                      "-",
                                      ""};
    for (int i = 0; i < 20000; ++i) {
        std::string t = zufall(2) ? "-" : "";
        // One to 18 digits, with the point before digit number punkt. With n = 3 and punkt = 1 the
        // form is "4.27"; punkt = 0 or punkt = n gives a whole number.
        const unsigned n = 1 + zufall(18), punkt = zufall(n + 1);
        for (unsigned k = 0; k < n; ++k) {
            if (k == punkt && k > 0) t += '.';
            t += char('0' + zufall(10));
        }
        texte.push_back(t);
    }
    for (const std::string& t : texte) {
        SCOPED_TRACE(t);
        std::string_view w = t;
        while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
        while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
        // from_chars skips no blanks and takes no plus sign, so both are removed here before it
        // gives the expected value.
        if (!w.empty() && w.front() == '+') w.remove_prefix(1);
        double erwartet = 0;
        const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), erwartet);
        // A number counts only if the whole text was used and the result is finite. dxf::zahl has
        // to refuse the same texts, not just agree on the valid ones.
        const bool gilt = ec == std::errc() && p == w.data() + w.size() && std::isfinite(erwartet);
        double v = 0;
        ASSERT_EQ(dxf::zahl(t, v), gilt);
        if (gilt) {
            // Comparing the bits tells -0 from 0, which == would treat as equal.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(erwartet));
        }
    }
}
