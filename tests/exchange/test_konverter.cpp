// The converter: DXF export read back by our DXF reader (and audited by
// ezdxf when it is installed), our reader's blocks and refusals, and the
// older DXF import in insert mode.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "exchange/dxf/dxfleser.h"
#include "exchange/konverter.h"
#include "mbafixture.h"
#include "model/textbildobjekte.h"
#include "platform/folders.h"
#include "platform/wmfbau.h"

using platform::MessageQueue;
using platform::MsgResult;

namespace {

// Reads the DXF bytes and collects a copy of each element the walk hands out, up to grenze. The
// walk's warning goes to meldung if the caller wants it; a read error fails the test here but does
// not stop it.
std::vector<dxf::Element> elemente(const QByteArray& daten, QString* meldung = nullptr,
                                   std::size_t grenze = 100000) {
    dxf::Zeichnung z;
    const QString m = dxf::lesen(daten, z);
    EXPECT_TRUE(m.isEmpty()) << m.toStdString();
    std::vector<dxf::Element> r;
    QString w;
    dxf::ablaufen(
        z, [&](const dxf::Element& e) { r.push_back(e); }, grenze, w);
    if (meldung) *meldung = w;
    return r;
}

TEST_F(Austausch, DxfExportWirdVomEigenenLeserGelesen) {
    QTemporaryDir ordner;
    planteilnamen[1] = QStringLiteral("Küche");
    // This width is expected in the file as 50 in group 370, which counts hundredths of a
    // millimetre: 5000 divided by 100.
    stiftbreiten[2] = 5000;
    aktstift = 2;
    // The program's colours have red in the low byte. The reader gives the DXF true colour with
    // red in the high byte, so 0xFF0000 is expected below.
    aktfarbe = 0x0000FF;
    aktlinientyp = 1;
    // Objects are placed relative to the sheet's corner, because the exported coordinates are
    // expected to start at the sheet and not at the world's origin.
    const double bx = blattlinks, by = blattoben;
    linieanfuegen(aktfarbe, bx + 10, by + 20, bx + 30, by + 20);
    // Three arc calls with three different results: a full turn with equal radii comes back as a
    // circle, 10 to 80 degrees as an arc, and a full turn with radii 5 and 3 as a polyline.
    boganfuegen(aktfarbe, bx + 100, by + 50, 5, 5, 0, 360, 0);
    boganfuegen(aktfarbe, bx + 100, by + 50, 5, 5, 10, 80, 0);
    boganfuegen(aktfarbe, bx + 100, by + 50, 5, 3, 0, 360, 0);
    // The text lines are passed through these global tables, counted from 1, so they are filled
    // before the text is added. The format has one digit for each character.
    fliestextzeilen[1] = QStringLiteral("Maß");
    fliestextformate[1] = QStringLiteral("000");
    fliestextanfuegen(QStringLiteral("Arial"), 1, bx + 5, by + 6, 2, 3.5f, 0, 0, aktfarbe, 0, 0, 0,
                      0, 0);
    allestempeln();
    const QString ziel = ordner.filePath(QStringLiteral("plan.dxf"));
    ASSERT_TRUE(dxfexportieren(ziel));
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray daten = f.readAll();
    EXPECT_TRUE(daten.contains("AC1015"));
    const auto e = elemente(daten);
    // Fatal, because the checks below index into the list. They also rely on the elements coming
    // back in the order they were drawn.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].art, dxf::Element::Art::Linie);
    EXPECT_EQ(e[0].layer, QStringLiteral("Kueche-Unterebene 1"));
    EXPECT_DOUBLE_EQ(e[0].punkte[0].x, 10);
    // The file's y runs upward from the lower edge of the sheet, which is 297 high, so 20 below
    // the top becomes 277.
    EXPECT_DOUBLE_EQ(e[0].punkte[0].y, 297 - 20);
    EXPECT_EQ(e[0].echtfarbe, 0xFF0000);
    EXPECT_EQ(e[1].art, dxf::Element::Art::Kreis);
    EXPECT_DOUBLE_EQ(e[1].r, 5);
    EXPECT_EQ(e[2].art, dxf::Element::Art::Bogen);
    EXPECT_DOUBLE_EQ(e[2].anfang, 10);
    EXPECT_EQ(e[3].art, dxf::Element::Art::Polylinie);
    EXPECT_EQ(e[4].art, dxf::Element::Art::Text);
    EXPECT_EQ(e[4].text, QStringLiteral("Maß"));
    // Accepts the group value with or without a leading blank.
    EXPECT_TRUE(daten.contains("\n370\n 50\n") || daten.contains("\n370\n50\n"));
    // Nothing is left in the private temporary folder.
    EXPECT_TRUE(QDir(platform::tempFolder()).entryList(QDir::Files).isEmpty());

    // The Debian interpreter, which python3-ezdxf installs into.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess pruefen;
    if (!python.isEmpty()) {
        // A trial import shows whether the module is there: Python ends with a nonzero code when
        // the import fails.
        pruefen.start(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
        pruefen.waitForFinished();
    }
    // An empty path is tested first, since the trial process was not started in that case. The
    // skip comes after all checks that need no Python, so those have run either way.
    if (python.isEmpty() || pruefen.exitCode() != 0) GTEST_SKIP() << "python3-ezdxf missing";
    QProcess audit;
    // With -c the first argument after the script is sys.argv[1], here the exported file. The
    // script exits with 1 when the audit finds errors, and an exception while reading also gives a
    // nonzero code.
    audit.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import sys, ezdxf\n"
                                        "d = ezdxf.readfile(sys.argv[1])\n"
                                        "a = d.audit()\n"
                                        "sys.exit(1 if a.has_errors else 0)"),
                         ziel});
    audit.waitForFinished(60000);
    EXPECT_EQ(audit.exitCode(), 0) << audit.readAllStandardError().toStdString();
}

// Block A holds a line from (0,0) to (1,0) and an insert of A itself. Block B inserts A at (10,0),
// twice as large and turned by 90 degrees. The drawing inserts B at (100,0) in two columns 50
// apart and adds a circle with reversed extrusion.
const char* blockdxf =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
    "0\nINSERT\n2\nA\n10\n5\n20\n5\n0\nENDBLK\n"
    "0\nBLOCK\n2\nB\n0\nINSERT\n2\nA\n10\n10\n20\n0\n41\n2\n42\n2\n50\n90\n0\nENDBLK\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n8\nL1\n2\nB\n10\n100\n20\n0\n70\n2\n44\n50\n"
    "0\nCIRCLE\n8\nL2\n10\n1\n20\n2\n40\n3\n230\n-1\n"
    "0\nENDSEC\n0\nEOF\n";

TEST_F(Austausch, DxfBloeckeMitTransformUndOhneSelbstbezug) {
    const auto e = elemente(QByteArray(blockdxf));
    // Two columns of B, each A once (A inside A is left out), then the circle.
    ASSERT_EQ(e.size(), 3u);
    // The line lies on layer 0 inside its block, so it takes the layer of the outer insert.
    EXPECT_EQ(e[0].layer, QStringLiteral("L1"));
    // The line's end (1,0) is scaled to (2,0), turned to (0,2), moved by B's insert to (10,2) and
    // by the outer one to (110,2). Its start ends up at (110,0), and the second column adds 50 to
    // x, which gives 160.
    EXPECT_NEAR(e[0].punkte[0].x, 110, 1e-9);
    EXPECT_NEAR(e[0].punkte[1].x, 110, 1e-9);
    EXPECT_NEAR(e[0].punkte[1].y, 2, 1e-9);
    EXPECT_NEAR(e[1].punkte[0].x, 160, 1e-9);
    EXPECT_NEAR(e[2].mx, -1, 1e-9);  // extrusion -z mirrors x
    QString m;
    // With a limit of one element the walk keeps the first and reports the rest through the
    // message.
    const auto wenig = elemente(QByteArray(blockdxf), &m, 1);
    EXPECT_EQ(wenig.size(), 1u);
    EXPECT_FALSE(m.isEmpty());
}

TEST_F(Austausch, DxfTiefeBlockverschachtelungEndetBei32) {
    // Builds a chain of 40 blocks, B0 to B39, each inserting the next. Only the last one holds a
    // line, so that line appears only if all levels are followed.
    QByteArray d = "0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < 40; ++i) {
        d += "0\nBLOCK\n2\nB" + QByteArray::number(i) + "\n";
        if (i == 39)
            d += "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";
        else
            d += "0\nINSERT\n2\nB" + QByteArray::number(i + 1) + "\n";
        d += "0\nENDBLK\n";
    }
    d += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1"
         "\n"
         "0\nENDSEC\n0\nEOF\n";
    // The one element is the line drawn directly after the insert: the chain is given up before
    // B39, and the walk still goes on with the next entity.
    EXPECT_EQ(elemente(d).size(), 1u);
}

// Arrays of inserts over an empty block give no element, so only a limit
// on block visits ends their walk: two levels of 1000 x 1000 (10^12 visits)
// and 32 levels of 2 x 2 (4^32). Both are fuzz seeds as well.
TEST_F(Austausch, InsertfelderUeberLeeremBlockEndenMitDerWarnung) {
    for (const char* name : {"insertfelder.dxf", "insertfelder32.dxf"}) {
        SCOPED_TRACE(name);
        // Both files run in one test, so the state is reset before each load.
        austauschzuruecksetzen();
        const QString quelle =
            QStringLiteral(QUARNEL_SOURCE_DIR "/fuzz/seeds/dxf/") + QString::fromLatin1(name);
        ASSERT_TRUE(QFile::exists(quelle));
        MessageQueue q;
        q.answer(MsgResult::Ok);
        // Reaching the limit is a warning and not a failure: the load still returns true, with a
        // drawing that has no objects.
        EXPECT_TRUE(konvertiertladen(quelle, false));
        // One warning for the whole file, however many inserts were left out.
        ASSERT_EQ(q.asked().size(), 1u);
        EXPECT_EQ(q.asked()[0].text,
                  QStringLiteral("Die DXF-Datei enthält mehr Objekte, als die Zeichnung "
                                 "aufnehmen kann. Es wurde nur ein Teil gelesen."));
        EXPECT_EQ(objektanzahl, 0);
    }
    // The limit is the converter's own: 1000 x 1000 inserts of a line all come.
    const QByteArray feld =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nS\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n"
        "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        "0\nINSERT\n2\nS\n70\n1000\n71\n1000\n44\n2\n45\n2\n0\nENDSEC\n0\nEOF\n";
    dxf::Zeichnung z;
    ASSERT_TRUE(dxf::lesen(feld, z).isEmpty());
    // The elements are counted and not stored, which spares a million copies.
    std::size_t n = 0;
    QString m;
    // 1000 x 1000 lines meet the limit of 1000000 exactly. The walk must finish without a warning,
    // so reaching the limit is allowed and only going past it is not.
    EXPECT_TRUE(dxf::ablaufen(
        z, [&n](const dxf::Element&) { ++n; }, 1000000, m));
    EXPECT_EQ(n, 1000000u);
    EXPECT_TRUE(m.isEmpty());
}

// A plan of 100 m x 75 m drawn in millimetres: a line of 1 m at each corner.
QByteArray grundrissdxf() {
    // $INSUNITS 4 declares millimetres.
    QByteArray d =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n"
        "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    // Each row is a line from a corner to a point 1000 units along an edge, as x1, y1, x2, y2. The
    // corners run counter-clockwise from the lower left, and the position checks in the test
    // depend on this order.
    const int ecken[][4] = {{0, 0, 1000, 0},
                            {100000, 0, 100000, 1000},
                            {100000, 75000, 99000, 75000},
                            {0, 75000, 0, 74000}};
    for (const auto& e : ecken) {
        d += "0\nLINE\n8\nWaende\n";
        // The group codes follow from the index: 0 to 3 give 10, 20, 11 and 21, the start point
        // and then the end point.
        for (int i = 0; i < 4; ++i)
            d += QByteArray::number(i % 2 == 0 ? 10 + i / 2 : 20 + i / 2) + "\n" +
                 QByteArray::number(e[i]) + "\n";
    }
    d += "0\nCIRCLE\n8\nWaende\n10\n50000\n20\n37500\n40\n500\n";
    return d + "0\nENDSEC\n0\nEOF\n";
}

TEST_F(Austausch, DxfGroesserAlsDieWeltOeffnetGanzImMassstab) {
    // The program's world of 10 m: the plan is ten times as large.
    weltbreite = welthoehe = 10000;
    // Called after the world size has changed, so that the sheet's position is worked out from the
    // new size.
    blattlageberechnen();
    QTemporaryDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("grundriss.dxf"));
    {
        QFile f(quelle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(grundrissdxf());
    }
    MessageQueue q;  // a message of any kind fails the test
    ASSERT_TRUE(konvertiertladen(quelle, false));
    EXPECT_EQ(ladefehler, 0);
    // Scaled 1:10: the sheet is the world's width, lengths show in mm.
    EXPECT_EQ(blattbreite, 10000);
    EXPECT_EQ(blatthoehe, 7500);
    EXPECT_EQ(zeichnungsmassstab, 10);
    EXPECT_EQ(einheitenfaktor, 1);
    EXPECT_EQ(planteilmassstab[1], 0);
    ASSERT_EQ(objektanzahl, 5);
    // A point has to lie on the sheet and in the world as well; a sheet of the right size in the
    // wrong place would fail the second part.
    auto drin = [](double x, double y) {
        EXPECT_GE(x, blattlinks);
        EXPECT_LE(x, blattlinks + blattbreite);
        EXPECT_GE(y, blattoben);
        EXPECT_LE(y, blattoben + blatthoehe);
        EXPECT_GE(x, 0);
        EXPECT_LE(x, weltbreite);
        EXPECT_GE(y, 0);
        EXPECT_LE(y, welthoehe);
    };
    // Object numbers start at 1 and follow the order in the file: four lines, then the circle as
    // number 5.
    for (std::int32_t s = 1; s <= 4; ++s) {
        const TLiniendaten* l = liniensatz(s);
        ASSERT_NE(l, nullptr);
        drin(l->x1, l->y1);
        drin(l->x2, l->y2);
        // Each line is 100 long on the sheet; times the scale of 10 this gives back the 1000 of
        // the file.
        EXPECT_DOUBLE_EQ(std::hypot(l->x2 - l->x1, l->y2 - l->y1) * zeichnungsmassstab, 1000);
    }
    // The first corner is the sheet's lower left one, the third its upper right.
    EXPECT_DOUBLE_EQ(liniensatz(1)->x1, blattlinks);
    EXPECT_DOUBLE_EQ(liniensatz(1)->y1, blattoben + blatthoehe);
    EXPECT_DOUBLE_EQ(liniensatz(3)->x1, blattlinks + blattbreite);
    EXPECT_DOUBLE_EQ(liniensatz(3)->y1, blattoben);
    const tbogendaten* k = bogensatz(5);
    ASSERT_NE(k, nullptr);
    // The radius of 500 is divided by 10 like the coordinates.
    EXPECT_DOUBLE_EQ(k->radiusx, 50);
    // Two opposite corners of the circle's bounding box are enough to show that the whole circle
    // lies inside.
    drin(k->mittex - k->radiusx, k->mittey - k->radiusy);
    drin(k->mittex + k->radiusx, k->mittey + k->radiusy);
}

TEST_F(Austausch, DxfImportAlsNeueEbeneUndAbgewieseneDateien) {
    QTemporaryDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("teil.dxf"));
    {
        QFile f(quelle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(blockdxf);
    }
    // This line is object 1, so the import has to add to the drawing and not replace it. The two
    // lines and the circle from the blocks follow as objects 2 to 4.
    linieanfuegen(1, 0, 0, 1, 1);
    ASSERT_TRUE(dxfimportieren(quelle));
    EXPECT_EQ(planteilnamen[2], QStringLiteral("teil.dxf"));
    EXPECT_EQ(objektanzahl, 4);
    EXPECT_EQ(liniensatz(2)->planteil, 2);
    // The insert mode must be off again after the import, or a later load would add to the drawing
    // too.
    EXPECT_EQ(einfuegemodus, 0);

    const QString binaer = ordner.filePath(QStringLiteral("b.dxf"));
    {
        QFile f(binaer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The explicit length of 21 takes the signature without the literal's final zero; the zero
        // bytes appended after it stand for the binary content.
        f.write(QByteArray("AutoCAD Binary DXF\r\n\x1a", 21) + QByteArray(40, '\0'));
    }
    MessageQueue q;
    q.answer(MsgResult::Ok);
    EXPECT_FALSE(dxfimportieren(binaer));
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_TRUE(q.asked()[0].text.contains(QStringLiteral("Binäre DXF")));
    // A refused file leaves the drawing as it was after the first import.
    EXPECT_EQ(objektanzahl, 4);
    EXPECT_TRUE(QDir(platform::tempFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(Austausch, FehlgeschlageneUmwandlungNachDxfSagtEs) {
    QTemporaryDir ordner;
    const QString mba = ordner.filePath(QStringLiteral("x.mba"));
    {
        QFile f(mba);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein MBA\r\n");
    }
    MessageQueue q;
    q.answer(MsgResult::Ok);
    const QString ziel = ordner.filePath(QStringLiteral("x.dxf"));
    // The input is no MBA text, so the conversion has to return an error code, show one message
    // and leave no target file behind.
    EXPECT_NE(asczudxf(mba, ziel), 0);
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_TRUE(q.asked()[0].text.startsWith(QStringLiteral("DXF-Export-Error ")));
    EXPECT_FALSE(QFile::exists(ziel));
}

// A WMF of 50.8 x 25.4 mm (2880 x 1440 units at 1440 per inch).
QByteArray beispielwmf() {
    // Draws a frame, a line, an ellipse, an arc and a text. Each becomes one object, numbered 1 to
    // 5 in this order, and the test looks them up by these numbers.
    Wmfbau w(2880, 1440);
    w.stift(0x000000);
    w.add(U_WMRSETBKMODE_set(U_TRANSPARENT));
    w.rechteck(0, 0, 2880, 1440);
    // Metafile colours have red in the low byte, so this pen is red and the text below is blue.
    w.stift(0x0000FF);
    w.linie({{0, 0}, {1440, 720}});
    w.ellipse(1440, 0, 2880, 720);
    // From the right end counter-clockwise to the left one: the upper half.
    w.add(U_WMRARC_set(Wmfbau::punkt(2880, 1080), Wmfbau::punkt(1440, 1080),
                       U_RECT16_set(Wmfbau::punkt(1440, 720), Wmfbau::punkt(2880, 1440))));
    w.text(0, 720, "Hallo", 144, 0xFF0000);
    return w.bytes();
}

// The file is closed on return, so the converter finds all the bytes. A failed ASSERT leaves this
// helper only; the calling test goes on.
void dateischreiben(const QString& pfad, const QByteArray& d) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(d);
}

TEST_F(Austausch, WmfWirdUeberDenSpielerZuMba) {
    QTemporaryDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("bild.wmf"));
    dateischreiben(quelle, beispielwmf());
    ASSERT_TRUE(konvertiertladen(quelle, false));
    EXPECT_EQ(wmfimport, 0);
    ASSERT_EQ(objektanzahl, 5);
    // The frame: a closed polygon over the whole picture, its corner the origin.
    const Tpolygondaten* rahmen = polygonsatz(1);
    ASSERT_NE(rahmen, nullptr);
    // Only the first anzahl entries belong to the polygon, so the search for the extremes ends
    // there. The smallest x and y serve as the origin for all later checks, which makes them
    // independent of where the picture lies on the sheet.
    const auto [x0, xmax] =
        std::minmax_element(rahmen->x.begin(), rahmen->x.begin() + rahmen->anzahl);
    const auto [y0, ymax] =
        std::minmax_element(rahmen->y.begin(), rahmen->y.begin() + rahmen->anzahl);
    EXPECT_NEAR(*xmax - *x0, 50.8, 0.15);
    EXPECT_NEAR(*ymax - *y0, 25.4, 0.15);
    // Y grows downward in the drawing as in the picture.
    const TLiniendaten* l = liniensatz(2);
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(l->x1 - *x0, 0, 0.15);
    EXPECT_NEAR(l->y1 - *y0, 0, 0.15);
    // 1440 units are one inch, so the line's end at (1440, 720) lies at 25.4 and 12.7 mm. The
    // tolerance of 0.15 mm leaves room for rounding on the way.
    EXPECT_NEAR(l->x2 - *x0, 25.4, 0.15);
    EXPECT_NEAR(l->y2 - *y0, 12.7, 0.15);
    EXPECT_EQ(l->farbe, 0x0000FF);
    const tbogendaten* e = bogensatz(3);
    ASSERT_NE(e, nullptr);
    // The ellipse spans 1440 to 2880 across and 0 to 720 down. Its centre (2160, 360) is 38.1 and
    // 6.35 mm, and its half axes are 12.7 and 6.35 mm.
    EXPECT_NEAR(e->mittex - *x0, 38.1, 0.15);
    EXPECT_NEAR(e->mittey - *y0, 6.35, 0.15);
    EXPECT_NEAR(e->radiusx, 12.7, 0.15);
    EXPECT_NEAR(e->radiusy, 6.35, 0.15);
    const tbogendaten* b = bogensatz(4);
    ASSERT_NE(b, nullptr);
    // Checks only the size of the angle, half a turn, whichever of the two angles is the larger.
    EXPECT_NEAR(std::fmod(std::abs(b->endwinkel - b->anfangswinkel), 360), 180, 1);
    const Tfliestextdaten* t = fliestextsatz(5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->zeilen[1], QStringLiteral("Hallo"));
    EXPECT_NEAR(t->x - *x0, 0, 0.15);
    EXPECT_EQ(t->farbe1, 0xFF0000);
}

TEST_F(Austausch, KeineMetadateiWirdNichtGelesen) {
    QTemporaryDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("kaputt.wmf"));
    dateischreiben(quelle, QByteArray("kein Bild", 9));
    linieanfuegen(1, 0, 0, 1, 1);
    MessageQueue q;
    q.answer(MsgResult::Ok);
    // Loads in insert mode, so the line already drawn must survive the failure.
    EXPECT_FALSE(konvertiertladen(quelle, true));
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_EQ(q.asked()[0].text,
              QStringLiteral("Die Datei enthält keine gültige Windows-Metadatei."));
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(ladefehler, 1);
    // The mode is cleared after a failed load as well, while ladefehler stays set for the caller
    // to see.
    EXPECT_EQ(einfuegemodus, 0);
    EXPECT_TRUE(QDir(platform::tempFolder()).entryList(QDir::Files).isEmpty());
}

}  // namespace
