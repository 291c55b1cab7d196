// The MBA reader: header and layer lists, every record, the damaged-file
// paths, the load-cancel answer inside a group, and the insert mode with its
// failure that must leave the user's drawing alone.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "exchange/mbaladen.h"
#include "mbafixture.h"
#include "model/attribute.h"
#include "model/gruppen.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vermassung.h"

using platform::MessageQueue;
using platform::MsgResult;

namespace {

// Start of the text shown for a damaged file. The tests append " CodeFeld: " and the failing field
// and compare the whole string, so a change of wording in the reader has to be made here as well.
const QString austauschdefekt =
    QStringLiteral("Die gewählte Austauschdatei ist fehlerhaft und kann nicht verwendet werden.");

// Runs the reader on lines held in memory, so no MBA file is needed on disk. The path still
// matters: pictures named in "I" records are looked up in its folder, so tests with pictures pass
// a real one.
void lesen(const QStringList& zeilen, const QString& datei = QStringLiteral("/nirgends/x.mba")) {
    mbaausdatenladen(mbadatei(zeilen), datei);
}

// Checks a header on its own: the data goes straight from the layer lists and settings to "Z". Two
// layers are used because their sublayer lists are written in the two forms the reader accepts.
TEST_F(Austausch, KopfOhneObjekteGibtLeereZeichnungMitEbenenUndBlatt) {
    // Layer 1 is given scale 50, the same as the drawing scale passed to mbakopf below. Layer 2
    // has 100, so one layer follows the drawing and the other keeps a scale of its own.
    QStringList p = mbaplanteil(QStringLiteral("Grundriss"), QStringLiteral("Wände"),
                                QStringLiteral("50"));
    // A sublayer list written without visible lines: two visible sublayers.
    p += QStringList{QStringLiteral("Schnitt"), QStringLiteral("0"), QStringLiteral("100"),
                     QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("A"),
                     QStringLiteral("B"), QString()};
    // An empty line ends a layer's sublayers, and one more empty line in place of a layer name
    // ends the whole list. Without it the reader would take the next header line for a third
    // layer.
    p += QString();
    lesen(mbakopf(300, 200, p, 2, 2, QStringLiteral("50")) + QStringList{QStringLiteral("Z")});
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_EQ(blattbreite, 300);
    EXPECT_EQ(blatthoehe, 200);
    // The sheet is centred in the world of 4000 units: (4000 - 300) / 2 = 1850 across and (4000 -
    // 200) / 2 = 1900 down. File coordinates count from this corner.
    EXPECT_EQ(blattlinks, 1850);
    EXPECT_EQ(blattoben, 1900);
    EXPECT_EQ(planteilnamen[1], QStringLiteral("Grundriss"));
    EXPECT_EQ(folienamen[1][1], QStringLiteral("Wände"));
    // The layer's scale equals the drawing scale: it follows the drawing.
    EXPECT_EQ(planteilmassstab[1], 0);
    EXPECT_EQ(planteilmassstab[2], 100);
    EXPECT_EQ(planteilsichtbar[2], 0);
    EXPECT_EQ(folienamen[2][1], QStringLiteral("A"));
    EXPECT_EQ(folienamen[2][2], QStringLiteral("B"));
    EXPECT_EQ(foliesichtbar[2][1], 1);
    EXPECT_EQ(foliesichtbar[2][2], 1);
    EXPECT_TRUE(planteilnamen[3].isEmpty());
    EXPECT_EQ(aktplanteil, 2);
    EXPECT_EQ(aktfolie, 2);
    EXPECT_EQ(zeichnungsmassstab, 50);
}

// Fills the layer table up to index 64 and the sublayer table of layer 1 as well. The empty
// closing lines still follow full tables and must be consumed; otherwise the rest of the header
// would be read one line off.
TEST_F(Austausch, VierundsechzigEbenenMitSchlusszeile) {
    QStringList p;
    for (int l = 1; l <= 64; ++l) {
        p += {QStringLiteral("E%1").arg(l), QStringLiteral("-1"), QStringLiteral("1"),
              QStringLiteral("0"), QStringLiteral("1")};
        const int folien = l == 1 ? 64 : 1;
        for (int f = 1; f <= folien; ++f) p += {QStringLiteral("F%1").arg(f), QStringLiteral("0")};
        p += QString();
    }
    p += QString();
    // The single "L" record after the header shows that the reader stood on the right line when
    // the lists ended: it gives exactly one object.
    lesen(mbakopf(100, 100, p, 64, 1) + QStringList{QStringLiteral("L"), "1", "2", "3", "4", "Z"});
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(planteilnamen[64], QStringLiteral("E64"));
    EXPECT_EQ(folienamen[1][64], QStringLiteral("F64"));
    EXPECT_EQ(foliesichtbar[1][64], 0);
    EXPECT_EQ(aktplanteil, 64);
    EXPECT_EQ(objektanzahl, 1);
}

// The first line must be exactly "MB". A trailing blank or small letters make the reader leave at
// once, without an error, and the sheet keeps its width of 420 instead of taking the 100 from the
// header.
TEST_F(Austausch, AndereMagieLiestNichts) {
    for (const char* magie : {"MB ", "mb"}) {
        QStringList z = mbakopf(100, 100, mbaplanteil("A") + QStringList{QString()});
        z[0] = QString::fromLatin1(magie);
        lesen(z + QStringList{"L", "1", "2", "3", "4", "Z"});
        EXPECT_EQ(objektanzahl, 0) << magie;
        EXPECT_EQ(ladefehler, 0);
        EXPECT_EQ(blattbreite, 420);
    }
}

// Walks through one file that holds the record kinds in a row. The index s moves on with each
// object that a record creates, so a record that makes one object too many or too few shifts the
// checks that follow it.
TEST_F(Austausch, SaetzeWerdenMitIhrenAttributenAngefuegt) {
    QTemporaryDir ordner;
    QImage bild(4, 2, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(ordner.filePath(QStringLiteral("foto.png"))));
    const QString datei = ordner.filePath(QStringLiteral("x.mba"));

    // These values serve twice: the first "L" comes before any "C" and must take colour 77, and
    // after loading all three must be back although "C", "P" and "S" changed them in between.
    aktfarbe = 77;
    aktlinientyp = 3;
    aktstift = 4;
    // Odd spellings are deliberate: "  3 Stift" must give pen 3, and "10,5" and "10.5" must give
    // the same number. The "L" behind "Z" must not be read.
    const QStringList saetze{
        // Before the first "H": layer 0.
        "L", "1", "2", "3", "4",
        // "l" is no record: its value lines are skipped as unknown codes.
        "l", "9", "9", "9", "9",
        "H", "1", "E", "1", "C", "255", "P", "  3 Stift", "S", "150",
        "O", "0", "0", "1", "1", "W", "0", "0", "1", "1", "R", "0", "0", "1", "1",
        "B", "100", "50", "5", "5", "0", "360", "0",
        "b", "10", "10", "2", "2", "0", "360", "0", "Alpha", "-1", "12",
        "F", "3", "0", "0", "10", "0", "10,5", "10.5",
        "f", "3", "0", "0", "10", "0", "10", "10", "", "0", "0",
        "f", "3", "0", "0", "10", "0", "10", "10", "Alpha40", "0", "0",
        "V", "2", "1", "2", "3", "0", "0", "1", "1",
        "G", "0", "0", "99", "99", "Gruppe", "A", "2", "0", "0", "1", "1", "2", "2", "Y",
        "G", "5", "6", "7", "8", "Fest", "L", "0", "0", "1", "1", "X", "egal",
        "D", "20", "30", "2,5", "10", "0", "Arial", "0", "0",
        "T", "20", "30", "3,5", "0", "0", "0", "0", "0", "0", "0", "0", "Hallo", "Arial",
        "I", "0", "0", "8", "4", "/anderswo/foto.png",
        "Z", "L", "1", "1", "2", "2"};
    lesen(mbakopf(200, 100, mbaplanteil("A") + QStringList{QString()}) + saetze, datei);
    ASSERT_EQ(ladefehler, 0);
    // Objects hold world coordinates, the file holds sheet coordinates. With a sheet of 200 x 100
    // the corner is 1900, 1950, so x = 1 in the file becomes 1901. Lengths such as radii are not
    // shifted.
    const double bx = blattlinks, by = blattoben;

    std::int32_t s = 1;
    double x1, y1, x2, y2;
    linienkoordinatenlesen(s, x1, y1, x2, y2);
    EXPECT_EQ(x1, 1 + bx);
    EXPECT_EQ(y2, 4 + by);
    std::uint8_t l = 9;
    planteillesen(s, l);
    EXPECT_EQ(liniensatz(s)->planteil, 0);
    EXPECT_EQ(liniensatz(s)->farbe, 77);
    ++s;
    EXPECT_EQ(objekttyplesen(s), oaWandlinie);
    EXPECT_EQ(liniensatz(s)->farbe, 255);
    EXPECT_EQ(liniensatz(s)->stift, 3);
    EXPECT_EQ(liniensatz(s)->linientyp, 150);
    EXPECT_EQ(liniensatz(s)->planteil, 1);
    EXPECT_EQ(objekttyplesen(++s), oaWand);
    EXPECT_EQ(objekttyplesen(++s), oaSchraffurlinie);
    ++s;
    double mx, my, rx, ry;
    float a, e, d;
    boglesen(s, mx, my, rx, ry, a, e, d);
    EXPECT_EQ(mx, 100 + bx);
    EXPECT_EQ(rx, 5);
    EXPECT_EQ(e, 360);
    ++s;
    // The "b" record stores the current line type 150 in a shifted negative form, -150 - 100 =
    // -250, which keeps it apart from the plain 150 that the outlines below carry.
    EXPECT_EQ(bogensatz(s)->linientyp, -150 - 100);
    EXPECT_EQ(bogensatz(s)->transparenz, 0);  // "Alpha-1" is no transparency
    EXPECT_EQ(bogensatz(s)->randfarbe, 12);
    EXPECT_EQ(bogensatz(s)->rand, 1);
    ++s;
    std::uint16_t n = 0;
    polygonlesen(s, n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(punktex[2], 10.5 + bx);
    EXPECT_EQ(punktey[2], 10.5 + by);
    // "f" with an empty hatch line and with a transparency: outlines.
    EXPECT_EQ(polygonsatz(++s)->linientyp, 150);
    EXPECT_EQ(polygonsatz(++s)->linientyp, 150);
    EXPECT_EQ(polygonsatz(s)->transparenz, 40);
    // "V" makes nothing; "G" ... "Y" gets the box of its members.
    ++s;
    EXPECT_EQ(objekttyplesen(s), oaGruppenanfang);
    // The file gives 99 as the right edge, but "Y" replaces the box by that of the one member,
    // which reaches to 1. Start, member and end are three objects, hence s += 2 to the end.
    gruppenrahmenlesen(s, x1, y1, x2, y2);
    EXPECT_EQ(gruppenrahmenname, QStringLiteral("Gruppe"));
    EXPECT_DOUBLE_EQ(x2, 1 + bx);
    s += 2;
    EXPECT_EQ(objekttyplesen(s), oaGruppenende);
    ++s;
    // This group is closed by "X", which has one value line of its own. Here the box from the file
    // stays, 5, 6, 7, 8, although its line lies between 0 and 1.
    gruppenrahmenlesen(s, x1, y1, x2, y2);
    EXPECT_EQ(x1, 5 + bx);
    EXPECT_EQ(y2, 8 + by);
    s += 3;
    ASSERT_EQ(objekttyplesen(s), oaFliestext);
    // A "D" record without text lines still makes an object, so the count stays in step with the
    // records.
    EXPECT_EQ(fliestextsatz(s)->anzahl, 0);
    EXPECT_EQ(fliestextsatz(s)->ausrichtung, 4);
    ++s;
    ASSERT_EQ(objekttyplesen(s), oaFliestext);
    EXPECT_EQ(fliestextsatz(s)->zeilen[1], QStringLiteral("Hallo"));
    // The format string has one digit for each character: five for "Hallo".
    EXPECT_EQ(fliestextsatz(s)->formate[1], QStringLiteral("00000"));
    EXPECT_GT(fliestextsatz(s)->breite, 0);  // the measured width
    // The picture named with another folder is found beside the file.
    ++s;
    ASSERT_EQ(objekttyplesen(s), oaBitmap);
    EXPECT_EQ(objektanzahl, s);  // nothing after "Z"
    // The whole load shares undo level 1, so it counts as a single step and not as one per record.
    for (std::int32_t i = 1; i <= objektanzahl; ++i) EXPECT_EQ(undostufelesen(i), 1);
    EXPECT_EQ(aktfarbe, 77);
    EXPECT_EQ(aktlinientyp, 3);
    EXPECT_EQ(aktstift, 4);
    EXPECT_EQ(mbagruppentiefe, 0);
}

// "Z" may be missing when the data stops between two records. Data that stops inside a record is
// an error instead, as the short "F" in the next test shows.
TEST_F(Austausch, DateiOhneZEndetAnIhremEnde) {
    lesen(mbakopf(200, 100, mbaplanteil("A") + QStringList{QString()}) +
          QStringList{"L", "1", "2", "3", "4"});
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(objektanzahl, 1);
}

// A damaged record must raise one message that names its code, and the settings changed by good
// records before it must return to the user's values.
TEST_F(Austausch, DefekteDateiMeldetCodeUndStelltAttributeWiederHer) {
    struct Fall {
        QStringList saetze;
        QString code;
    };
    // In order: a word for a number, a point count that is too large, a polygon whose points run
    // out, a dimension cut short, and a number with both a comma and a point.
    const Fall faelle[] = {
        {{"L", "1", "zwei", "3", "4"}, "L"},
        {{"F", "40000"}, "F"},
        {{"F", "3", "1", "1"}, "F"},
        {{"M", "1", "1"}, "M"},
        {{"L", "1,5.0", "2", "3", "4"}, "L"},
    };
    for (const Fall& f : faelle) {
        austauschzuruecksetzen();
        aktfarbe = 5;
        vermassungsvorgaben.texthoehe = 7;
        MessageQueue q;
        q.answer(MsgResult::Ok);
        // The valid "C" and "M" records come first on purpose. They change the colour and the
        // dimension defaults, so the checks for 5 and 7 below would fail if the reader did not
        // restore them.
        lesen(mbakopf(200, 100, mbaplanteil("A") + QStringList{QString()}) +
              QStringList{"C", "9", "M", "0", "0", "10", "0", "0", "5", "10", "5", "0", "0", "0", "",
                          "0", "0", "Arial", "9", "2", "2", "1", "1", "1", "1"} +
              f.saetze);
        EXPECT_EQ(ladefehler, 1);
        EXPECT_EQ(zeichnunggeaendert, 0);
        ASSERT_EQ(q.asked().size(), 1u);
        EXPECT_EQ(q.asked()[0].text, austauschdefekt + QStringLiteral(" CodeFeld: ") + f.code);
        EXPECT_EQ(aktfarbe, 5);
        EXPECT_EQ(vermassungsvorgaben.texthoehe, 7);
    }
}

// Errors in the header are reported by section and line number, and no object may be created even
// though valid records follow.
TEST_F(Austausch, AbgewiesenerKopfNenntFeldUndZeile) {
    const QStringList kopf = mbakopf(200, 100, mbaplanteil("A") + QStringList{QString()});
    const QStringList saetze{"L", "0", "0", "1", "1", "Z"};
    // Swaps one header line for a bad text. The line number counts from 1 like the one in the
    // message, the list from 0, hence the - 1.
    auto mit = [&](int zeile, const QString& text) {
        QStringList z = kopf;
        z[zeile - 1] = text;
        return z + saetze;
    };
    struct Fall {
        QStringList zeilen;
        QString code;
    };
    const Fall faelle[] = {
        // A sheet larger than the world of 4000 units.
        {mbakopf(20000, 100, mbaplanteil("A") + QStringList{QString()}) + saetze,
         "Blattformat, Zeile 5"},
        {mit(4, "breit"), "Blattformat, Zeile 4"},
        {mit(7, "zwei"), "Stifte, Zeile 7"},
        {mit(13, "ja"), "Planteile, Zeile 13"},
        {mit(24, "mm"), "Bemassung, Zeile 24"},
        // The data ends inside the header: the missing line is named.
        {kopf.mid(0, 30), "Bemassung, Zeile 31"},
        {{"MB"}, "Version, Zeile 2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code.toStdString());
        austauschzuruecksetzen();
        MessageQueue q;
        q.answer(MsgResult::Ok);
        lesen(f.zeilen);
        EXPECT_EQ(ladefehler, 1);
        EXPECT_EQ(objektanzahl, 0);
        ASSERT_EQ(q.asked().size(), 1u);
        EXPECT_EQ(q.asked()[0].text, austauschdefekt + QStringLiteral(" CodeFeld: ") + f.code);
    }
}

// Pictures of "I" records told apart by their width.
void bildschreiben(const QString& pfad, int breite) {
    // QImage::save creates no folders, so "bilder" has to exist first. A failed ASSERT leaves only
    // this helper; the calling test runs on.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
    QImage bild(breite, 2, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(pfad));
}

// Puts the working folder back however the test ends.
struct Arbeitsordner {
    // The old folder is stored in the initialiser, before the body changes to the new one. In the
    // other order the destructor would return to the wrong place.
    explicit Arbeitsordner(const QString& neu) : alt(QDir::currentPath()) { QDir::setCurrent(neu); }
    ~Arbeitsordner() { QDir::setCurrent(alt); }
    QString alt;
};

// Picture widths reveal which file was taken: 3 and 5 lie beside the MBA file, 7 in the working
// folder, 9 in the folder of the open dialog. Width 7 must not turn up.
TEST_F(Austausch, BildnamenGeltenImOrdnerDerMbaDatei) {
    QTemporaryDir mbaordner, arbeitsordner, dialogordner;
    bildschreiben(mbaordner.filePath(QStringLiteral("bilder/foto.png")), 3);
    bildschreiben(mbaordner.filePath(QStringLiteral("plan.png")), 5);
    // The same names in the working folder are never taken.
    bildschreiben(arbeitsordner.filePath(QStringLiteral("bilder/foto.png")), 7);
    bildschreiben(arbeitsordner.filePath(QStringLiteral("plan.png")), 7);
    bildschreiben(arbeitsordner.filePath(QStringLiteral("nurhier.png")), 7);
    bildschreiben(dialogordner.filePath(QStringLiteral("nurdort.png")), 9);
    // Declared after the temporary folders, so it is destroyed before them and the process has
    // left the working folder when that is deleted. This also holds when an ASSERT ends the test
    // early.
    const Arbeitsordner cwd(arbeitsordner.path());
    const QString datei = mbaordner.filePath(QStringLiteral("x.mba"));
    struct Fall {
        QString name;
        int breite;  // 0: no picture
    };
    // The search goes from the name as given, with either kind of slash and without regard to
    // case, to the plain file name. "bilder/nurdort.png" is thus found as nurdort.png in the
    // dialog's folder.
    const Fall faelle[] = {
        {"bilder/foto.png", 3},
        {"bilder\\foto.png", 3},
        {"./bilder/foto.png", 3},
        {mbaordner.filePath(QStringLiteral("bilder/foto.png")), 3},
        {"plan.png", 5},
        {"PLAN.PNG", 5},
        // A Windows path that is nowhere: its plain name beside the file.
        {"C:\\Daten\\plan.png", 5},
        // Neither beside the file: the open dialog's folder.
        {"nurdort.png", 9},
        {"bilder/nurdort.png", 9},
        {"nurhier.png", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        austauschzuruecksetzen();
        // Only the folder of this name matters; zeichnung.mba itself is not created.
        shellhooks.oeffnendialogdatei = [&] {
            return dialogordner.filePath(QStringLiteral("zeichnung.mba"));
        };
        lesen(mbakopf(200, 100, mbaplanteil("A") + QStringList{QString()}) +
                  QStringList{"I", "0", "0", "8", "4", f.name, "Z"},
              datei);
        ASSERT_EQ(ladefehler, 0);
        // A picture that is not found drops its record without an error, so the rest of the
        // drawing can still load.
        if (f.breite == 0) {
            EXPECT_EQ(objektanzahl, 0);
            continue;
        }
        ASSERT_EQ(objektanzahl, 1);
        QImage bild;
        bitmapbildlesen(1, bild);
        EXPECT_EQ(bild.width(), f.breite);
    }
}

// The third question is answered with "discard the rest" while the group is open. Stopping there
// would leave a group without an end, so reading goes on to "Y" and stops after it.
TEST_F(Austausch, AbbruchInDerGruppeLiestBisZumGruppenende) {
    int fragen = 0;
    shellhooks.ladenabbruchfragen = [&] {
        return ++fragen == 3 ? Ladenabbruchwahl::folgendesverwerfen : Ladenabbruchwahl::weiterladen;
    };
    QStringList saetze{"G", "0", "0", "1", "1", "g"};
    for (int i = 0; i < 40; ++i) saetze += {"L", "0", "0", "1", "1"};
    saetze += QStringLiteral("Y");
    for (int i = 0; i < 40; ++i) saetze += {"L", "0", "0", "1", "1"};
    lesen(mbakopf(200, 100, mbaplanteil("A") + QStringList{QString()}) + saetze + QStringList{"Z"});
    // One group start, 40 lines and one group end make 42. The 40 lines behind the group are gone.
    EXPECT_EQ(objektanzahl, 42);
    EXPECT_EQ(objekttyplesen(42), oaGruppenende);
    EXPECT_EQ(ladefehler, 0);
}

// Three layers with one sublayer each. The empty line at the end closes the layer list.
QStringList dreiebenen() {
    return mbaplanteil("A", "a") + mbaplanteil("B", "b") + mbaplanteil("C", "c") + QStringList{QString()};
}

// In insert mode the file's layers become sublayers of the first free layer. Layers 1 and 2 are
// taken here, so that is layer 3, named after the imported file.
TEST_F(Austausch, EinfuegenMachtAusDenEbenenUnterebenenEinerNeuenEbene) {
    linieanfuegen(1, 0, 0, 1, 1);
    folieanlegen(1, 2);
    planteilanlegen(2);
    einfuegemodus = 1;
    importdateiname = QStringLiteral("plan.dxf");
    lesen(mbakopf(800, 100, dreiebenen()) +
          QStringList{"H", "1", "L", "0", "0", "1", "1", "H", "2", "L", "0", "0", "1", "1", "H", "3",
                      "L", "0", "0", "1", "1", "H", "99", "L", "0", "0", "1", "1", "Z"});
    ASSERT_EQ(ladefehler, 0);
    EXPECT_EQ(importplanteil, 3);
    EXPECT_EQ(planteilnamen[3], QStringLiteral("plan.dxf"));
    EXPECT_EQ(folienamen[3][1], QStringLiteral("Layer 1"));
    EXPECT_EQ(folienamen[3][3], QStringLiteral("Layer 3"));
    EXPECT_TRUE(folienamen[3][4].isEmpty());
    // The sheet only grows: 800 replaces the width of 420, but the file's height of 100 does not
    // shrink the 297.
    EXPECT_EQ(blattbreite, 800);
    EXPECT_EQ(blatthoehe, 297);
    ASSERT_EQ(objektanzahl, 5);
    // Object 1 is the user's own line. Objects 2 to 4 come from file layers 1 to 3 and so lie on
    // sublayers 1 to 3, hence s - 1.
    for (int s = 2; s <= 4; ++s) {
        EXPECT_EQ(liniensatz(s)->planteil, 3);
        EXPECT_EQ(liniensatz(s)->folie, s - 1);
    }
    // A layer number outside the tables selects nothing.
    EXPECT_EQ(liniensatz(5)->folie, 3);
    EXPECT_EQ(aktplanteil, 3);
    EXPECT_EQ(aktfolie, 1);
    // Equals the number of objects before the insert; the new ones begin at the next index.
    EXPECT_EQ(einfuegebeginn, 1);
}

// Two good lines are read before "L", "x" fails. They must vanish again together with the new
// layer, the larger sheet and the undo level.
TEST_F(Austausch, FehlgeschlagenesEinfuegenNimmtAllesZurueck) {
    linieanfuegen(1, 0, 0, 1, 1);
    zeichnunggeaendert = 1;
    const auto namen = planteilnamen;
    const auto folien = folienamen;
    const std::int8_t stufe = aktundostufe;
    einfuegemodus = 1;
    MessageQueue q;
    q.answer(MsgResult::Ok);
    lesen(mbakopf(900, 900, dreiebenen()) +
          QStringList{"L", "0", "0", "1", "1", "L", "0", "0", "1", "1", "L", "x"});
    EXPECT_EQ(ladefehler, 1);
    EXPECT_EQ(q.asked().size(), 1u);
    EXPECT_EQ(objektanzahl, 1);
    // Stays 1, because the user's unsaved changes are still there. A failed ordinary load leaves
    // 0.
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(planteilnamen, namen);
    EXPECT_EQ(folienamen, folien);
    EXPECT_EQ(blattbreite, 420);
    EXPECT_EQ(aktundostufe, stufe);
}

// Layer 1 exists already, so creating 2 to 64 fills the table. The insert has nowhere to go and
// must say so in its own words instead of calling the file damaged.
TEST_F(Austausch, EinfuegenOhneFreieEbeneSagtEsUndLaesstDieTabellen) {
    for (int l = 2; l <= 64; ++l) planteilanlegen(l);
    const auto namen = planteilnamen;
    einfuegemodus = 1;
    MessageQueue q;
    q.answer(MsgResult::Ok);
    lesen(mbakopf(900, 900, dreiebenen()) + QStringList{"L", "0", "0", "1", "1", "Z"});
    EXPECT_EQ(ladefehler, 1);
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_TRUE(q.asked()[0].text.contains(QStringLiteral("keine freie Ebene")));
    EXPECT_EQ(planteilnamen, namen);
    EXPECT_EQ(objektanzahl, 0);
}

// A file that cannot be opened sets the same error flag as a damaged one, but its message names no
// field since nothing was read.
TEST_F(Austausch, FehlendeDateiIstEinLadefehler) {
    MessageQueue q;
    q.answer(MsgResult::Ok);
    mbaladen(QStringLiteral("/nirgends/gibt/es.mba"));
    EXPECT_EQ(ladefehler, 1);
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_EQ(q.asked()[0].text, QStringLiteral("Die Austauschdatei kann nicht geöffnet werden."));
}

}  // namespace
