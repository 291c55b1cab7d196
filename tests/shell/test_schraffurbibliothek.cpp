// The shipped hatch library: every committed pattern file loads and draws a
// hatch that is neither empty nor solid and unlike every other; the files are
// what the generator makes of its table; and the real window's hatch list,
// with the program folder a copy of the shipped one, holds exactly them, on
// a writable program folder as in a build and on a read-only one as
// installed, where the user's copies survive an update.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "../../tools/schraffuren/schraffurtabelle.h"
#include "files/linienmuster.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungspeichern.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "render/flaechen.h"
#include "render/renderzustand.h"
#include "render/schraffur.h"
#include "render/schraffurneu.h"
#include "shell/panelwerte.h"
#include "shell/shellfixture.h"

namespace {

const QString quelle = QStringLiteral(QUARNEL_PROGRAMMORDNER_QUELLE);
// Built from the constant above, which is safe because constants in one source file are
// initialised in the order they are defined. The closing slash lets file names be appended
// directly.
const QString bibliothek = quelle + QStringLiteral("/Schraffuren/Standard/");

// The shipped pattern files, by name.
QStringList bibliotheksdateien() {
    return QDir(bibliothek).entryList({QStringLiteral("*.QSC")}, QDir::Files, QDir::Name);
}

// Pattern names as the hatch list shows them, sorted.
QStringList bibliotheksnamen() {
    QStringList namen;
    // The 14 characters cut off are "()", the eight digits of the number and ".QSC":
    // "Veraltet()00000000.QSC" becomes "Veraltet".
    for (const QString& d : bibliotheksdateien()) namen << d.chopped(14);
    // The lists are compared element by element with the window's, so the order must ignore case
    // just as the window's does.
    namen.sort(Qt::CaseInsensitive);
    return namen;
}

QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    // A file that cannot be opened gives an empty array, the same as an empty file. Where that
    // matters the caller has to check for it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    // The ASSERT ends only this helper. Opening for writing truncates, so an existing file is
    // replaced and not appended to.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    f.write(inhalt);
}

// The pattern over a 100 x 100 mm square at 4 pixels a millimetre, as
// the renderer's area routine draws a hatched area on the back buffer.
QImage zeichnen(const QString& name) {
    // 400 pixels at 4 a millimetre make the 100 mm. The format has three bytes a pixel, which
    // tintenanteil() relies on when it steps through a row.
    QImage bild(400, 400, QImage::Format_BGR888);
    bild.fill(Qt::white);
    // The renderer reads its scale, origin and switches from global variables. They are all set on
    // every call, because a running window may have left others behind.
    zielbreite = zielhoehe = 400;
    // The scale is in millimetres a pixel, the reciprocal of 4.
    bildmassstab = 0.25;
    bildursprungx = bildursprungy = 0;
    objektmassstab = 0;
    zeichnungsmassstab = 1;
    schraffurenzeigen = 1;
    stiftbreitenzeigen = 0;
    // The outline is closed by repeating the first corner, which is why a square has five points.
    const double x[] = {0, 400, 400, 0, 0}, y[] = {0, 0, 400, 400, 0};
    std::copy_n(x, 5, punktex.begin());
    std::copy_n(y, 5, punktey.begin());
    platform::ImageCanvas c(bild, platform::TargetKind::BackBuffer);
    flaechezeichnen(c, 5, 0, -101, 0, name, 0, 0, 0);
    return bild;
}

// The share of pixels that are not white, in percent.
double tintenanteil(const QImage& bild) {
    qint64 tinte = 0;
    for (int y = 0; y < bild.height(); ++y) {
        // Rows are fetched one at a time because a QImage may pad them; the bytes of two rows need
        // not be adjacent.
        const uchar* z = bild.constScanLine(y);
        for (int x = 0; x < bild.width() * 3; x += 3)
            tinte += z[x] != 255 || z[x + 1] != 255 || z[x + 2] != 255;
    }
    return 100.0 * static_cast<double>(tinte) / (bild.width() * bild.height());
}

// ---- The files themselves -------------------------------------------------------

class Schraffurbibliothek : public ::testing::Test {
protected:
    // The temporary folder is made the writable one before anything else runs, so that no step of
    // the setup touches the real user's folder.
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        platform::setWritableFolder(ordner.path());
        modell_init();
        linienstileinit();
        schraffurordner = bibliothek;
        zeichnungsschraffurordner = ordner.path() + QStringLiteral("/Zeichnung/");
        // The installation takes the library's own number, so the shipped files count as its
        // patterns and can be loaded where they lie, without copies.
        schraffurkennzahl = schraffurbibliothekskennzahl;
    }
    void TearDown() override {
        schraffurordner.clear();
        zeichnungsschraffurordner.clear();
        schraffurkennzahl.clear();
        // zeichnen() switches the hatches on in a global variable, so they are switched off again
        // for the tests that follow.
        schraffurenzeigen = 0;
        modell_init();
        platform::setWritableFolder({});
        // An answer still waiting would mean that a message box the test had prepared for never
        // appeared.
        EXPECT_EQ(boxen.pending(), 0u);
    }

    QTemporaryDir ordner;
    platform::MessageQueue boxen;
};

TEST_F(Schraffurbibliothek, EveryPatternLoadsAndInksAShareOfItsSquareUnlikeAnyOther) {
    const QStringList dateien = bibliotheksdateien();
    // A minimum guards against a wrong path: with an empty list the loop below would check nothing
    // and the test would pass.
    ASSERT_GE(dateien.size(), 30);
    std::map<QByteArray, QString> gesehen;
    for (const QString& datei : dateien) {
        SCOPED_TRACE(datei.toStdString());
        // Only ".QSC" goes here, since laden() and the renderer take the name with its brackets
        // and number.
        const QString name = datei.chopped(4);
        EXPECT_EQ(lesen(bibliothek + datei).count("\r\n"), 26);
        TMBSchraffur m;
        ASSERT_TRUE(m.laden(name));
        const QImage bild = zeichnen(name);
        const double anteil = tintenanteil(bild);
        // Under 2 percent ink a pattern is as good as empty, and over 60 percent it can hardly be
        // told from a filled area.
        EXPECT_GE(anteil, 2.0);
        EXPECT_LE(anteil, 60.0);
        // The hash runs over the raw image bytes, so two patterns collide when their pictures are
        // equal, even if their files differ.
        const QByteArray summe = QCryptographicHash::hash(
            QByteArrayView(bild.constBits(), bild.sizeInBytes()), QCryptographicHash::Sha1);
        // When the key exists already, emplace() leaves the map unchanged and returns the earlier
        // entry, which lets the message name the pattern that looks the same.
        const auto [alt, neu] = gesehen.emplace(summe, name);
        EXPECT_TRUE(neu) << "draws like " << alt->second.toStdString();
    }
}

TEST_F(Schraffurbibliothek, TheCommittedFilesAreWhatTheTableMakesAndHoldTheMaterials) {
    const QString tabelle = QString::fromUtf8(
        lesen(QStringLiteral(QUARNEL_SOURCE_ROOT) + "/tools/schraffuren/schraffuren.txt"));
    // lesen() gives an empty text for a missing table, which must not pass for a table without
    // rows.
    ASSERT_FALSE(tabelle.isEmpty());
    const QString ziel = ordner.path() + QStringLiteral("/neu/");
    QDir().mkpath(ziel);
    // A leftover that the table does not know. The writer has to clear it away, or the list of
    // names below would have one entry more than the library.
    schreiben(ziel + "Veraltet()00000000.QSC", "0\r\n");
    QString fehler;
    const int anzahl = schraffurtabelle::schreiben(tabelle, ziel, fehler);
    ASSERT_EQ(fehler, QString());
    // The generator works under the library's number and must restore the one it found, here the
    // same value from the setup.
    EXPECT_EQ(schraffurkennzahl, schraffurbibliothekskennzahl) << "set back";
    const QStringList neu = QDir(ziel).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(anzahl, neu.size());
    // Comparing the sorted name lists catches missing files as well as surplus ones. The contents
    // are compared only after that, so every name in the loop exists on both sides.
    ASSERT_EQ(neu, bibliotheksdateien()) << "run scripts/resources.sh and commit";
    for (const QString& d : neu)
        EXPECT_EQ(lesen(ziel + d), lesen(bibliothek + d)) << d.toStdString();
    const QStringList namen = bibliotheksnamen();
    for (const char* material : {"Mauerwerk", "Beton", "Stahlbeton", "Leichtbeton", "Wärmedämmung",
                                 "Holz längs", "Holz quer", "Erdreich", "Kies", "Sand",
                                 "Naturstein", "Stahl", "Glas", "Abdichtung", "Putz", "Estrich"})
        EXPECT_TRUE(namen.contains(QString::fromUtf8(material))) << material;
}

TEST(Schraffurtabelle, RowsBeyondTheFormatAreRefusedWithTheirLine) {
    struct Fall {
        const char* zeile;
        const char* fehler;
    };
    // A family is angle, spacing, offset, kind and pen. Seven different angles exceed the six
    // directions. The five offsets 1 to 5 at spacing 6 need five lines plus a closing gap of 1,
    // six entries where five fit. In the row with two patterns, "A" and "a" count as the same
    // name.
    const Fall faelle[] = {
        {"Ohne Familie |", "Zeile 1: keine Familie"},
        {"| 0 1 0 voll 0", "Zeile 1: kein Name"},
        {"A | 0 1 0 wellig 0", "Zeile 1: Familie \"0 1 0 wellig 0\" ungültig"},
        {"A | 0 1 1 voll 0", "Zeile 1: Familie"},  // offset not below the spacing
        {"A | 0 0 0 voll 0", "Zeile 1: Familie"},
        {"A | 0 1 0 voll 25", "Zeile 1: Familie"},
        {"A | 0 1 0 voll 0\n# zwei\na | 0 2 0 voll 0", "a: doppelt"},
        {"A | 0 1 0 voll 0; 1 1 0 voll 0; 2 1 0 voll 0; 3 1 0 voll 0; 4 1 0 voll 0; "
         "5 1 0 voll 0; 6 1 0 voll 0",
         "A: mehr als sechs Richtungen"},
        {"A | 0 6 1 voll 0; 0 6 2 voll 0; 0 6 3 voll 0; 0 6 4 voll 0; 0 6 5 voll 0",
         "A: mehr als fünf Linien"},
    };
    for (const Fall& f : faelle) {
        // A fresh folder for each case, so that the check for emptiness shows a refusal writes
        // nothing at all, not even the valid first row of the duplicate case.
        QTemporaryDir ziel;
        QString fehler;
        EXPECT_EQ(schraffurtabelle::schreiben(QString::fromUtf8(f.zeile), ziel.path(), fehler), -1)
            << f.zeile;
        // Some expected texts give only the beginning of the message, hence the comparison by
        // prefix.
        EXPECT_TRUE(fehler.startsWith(QString::fromUtf8(f.fehler))) << fehler.toStdString();
        EXPECT_TRUE(QDir(ziel.path()).isEmpty()) << f.zeile;
    }
}

TEST(Schraffurtabelle, OffsetsBecomeSubLinesWithAGapThatFillsThePeriod) {
    std::vector<schraffurtabelle::Muster> muster;
    QString fehler;
    // The two families at 45 degrees share one direction although another stands between them;
    // directions are numbered by first appearance. The comment row and the spaces are part of the
    // test.
    ASSERT_TRUE(schraffurtabelle::lesen(
        QStringLiteral("# Kommentar\nT | 45 6 1.5 punkt 2; 0 3 0 voll 0; 45 6 0 voll 1"), muster,
        fehler));
    ASSERT_EQ(muster.size(), 1u);
    TMBSchraffur m;
    ASSERT_TRUE(schraffurtabelle::umsetzen(muster[0], m, fehler));
    // Direction 1: lines at 1.5 (dotted, pen 2) and at 6 (= 0), nothing left.
    EXPECT_EQ(m.richtung[1].winkel, 45);
    EXPECT_EQ(m.richtung[1].linie[1].aktiv, 1);
    EXPECT_DOUBLE_EQ(m.richtung[1].linie[1].abstand, 1.5);
    EXPECT_EQ(m.richtung[1].linie[1].art, 3);
    EXPECT_EQ(m.richtung[1].linie[1].stift, 2);
    EXPECT_EQ(m.richtung[1].linie[2].aktiv, 1);
    // Each distance is measured from the line before: 6 - 1.5 = 4.5. The distances of a direction
    // add up to its spacing, 1.5 + 4.5 = 6, so the pattern repeats without drifting.
    EXPECT_DOUBLE_EQ(m.richtung[1].linie[2].abstand, 4.5);
    EXPECT_EQ(m.richtung[1].linie[2].stift, 1);
    EXPECT_EQ(m.richtung[1].linie[3].aktiv, 0);
    EXPECT_EQ(m.richtung[2].winkel, 0);
    // An offset of 0 is stored as the full spacing, so a single line at 0 in a period of 3 has the
    // distance 3.
    EXPECT_DOUBLE_EQ(m.richtung[2].linie[1].abstand, 3.0);
    for (int d = 3; d <= 6; ++d) EXPECT_EQ(m.richtung[d].linie[1].aktiv, 0) << d;
    // A line off the period's start leaves a gap: counted, not drawn.
    muster.clear();
    ASSERT_TRUE(schraffurtabelle::lesen(QStringLiteral("G | 90 5 2 voll 0"), muster, fehler));
    // The pattern object still holds the first example, in which this second line was active with
    // the value 1, so the conversion must overwrite what is there.
    ASSERT_TRUE(schraffurtabelle::umsetzen(muster[0], m, fehler));
    EXPECT_DOUBLE_EQ(m.richtung[1].linie[1].abstand, 2.0);
    EXPECT_EQ(m.richtung[1].linie[2].aktiv, 2);
    // The line at 2 leaves 5 - 2 = 3 to the end of the period, and that remainder goes into the
    // gap.
    EXPECT_DOUBLE_EQ(m.richtung[1].linie[2].abstand, 3.0);
}

// ---- The window's hatch list on a fresh installation ------------------------------

// A copy of the shipped program folder's hatches in folder.
void bibliothekkopieren(const QString& folder) {
    const QString ziel = folder + QStringLiteral("/Schraffuren/Standard/");
    // QFile::copy() does not create folders, so without this every copy would fail and the library
    // would be empty.
    QDir().mkpath(ziel);
    for (const QString& d : bibliotheksdateien()) QFile::copy(bibliothek + d, ziel + d);
}

QStringList dateien(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class Schraffurerststart : public Programmlauf {
protected:
    void TearDown() override {
        // The window goes first, while the folders it works with are still set; the program folder
        // is reset only after that.
        Programmlauf::TearDown();
        platform::setProgramFolder({});
        // The read-only test takes the write permission away. It has to come back, or the
        // temporary folder could not delete its contents. For tests that never filled this folder
        // the list is empty and nothing happens.
        for (const QString& d : dateien(programm.path() + "/Schraffuren/Standard"))
            QFile::setPermissions(programm.path() + "/Schraffuren/Standard/" + d,
                                  QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(programm.path() + "/Schraffuren/Standard",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString eigene(const QString& name) const {
        // The name of the installation's own copy of a pattern. It is only right after starten(),
        // which sets both the folder and the number used here.
        return schraffurordner + name + QStringLiteral("()") + schraffurkennzahl + ".QSC";
    }
    QTemporaryDir programm;
};

TEST_F(Schraffurerststart, InABuildFolderTheListHoldsExactlyTheShippedHatchesAndTheyLoad) {
    // The build folder is program folder and writable folder in one.
    bibliothekkopieren(ordner.path());
    platform::setProgramFolder(ordner.path());
    // Listed before the start, because the start adds the copies to this same folder.
    const QStringList vorher = dateien(ordner.path() + "/Schraffuren/Standard");
    starten();
    ASSERT_EQ(schraffurordner, ordner.path() + "/Schraffuren/Standard/");
    EXPECT_EQ(schraffurnamenliste, bibliotheksnamen());
    ASSERT_EQ(fenster->schraffurlistbox->count(), schraffurnamenliste.size());
    // The shipped files stay as they are, each beside the installation's copy.
    const QStringList nachher = dateien(schraffurordner);
    for (const QString& d : vorher) EXPECT_TRUE(nachher.contains(d)) << d.toStdString();
    // Each shipped pattern is there twice, once under the library's number and once under the
    // installation's. The list above shows it only once.
    EXPECT_EQ(nachher.size(), 2 * vorher.size());
    TMBSchraffur m;
    for (const QString& name : schraffurnamenliste)
        EXPECT_TRUE(m.laden(name + "()" + schraffurkennzahl)) << name.toStdString();
    EXPECT_EQ(gewaehlteschraffurname, schraffurnamenliste.front() + "()" + schraffurkennzahl);
    // A second start finds everything in place and copies nothing again.
    QFile::remove(eigene(QStringLiteral("Beton")));
    // Calling the initialisation directly stands in for a second start. The shipped file for this
    // pattern still exists, so a copy coming back would show that the library was copied again
    // although it had not changed.
    fenster->schraffuren_init();
    EXPECT_FALSE(QFile::exists(eigene(QStringLiteral("Beton"))));
    EXPECT_FALSE(schraffurnamenliste.contains(QStringLiteral("Beton")));
}

TEST_F(Schraffurerststart, AReadOnlyProgramFolderFillsTheUsersFolderAndAnUpdateKeepsTheirPatterns) {
    bibliothekkopieren(programm.path());
    const QString installiert = programm.path() + "/Schraffuren/Standard/";
    for (const QString& d : dateien(installiert))
        QFile::setPermissions(installiert + d, QFile::ReadOwner);
    // Reading and entering the folder stay allowed, since the program must still list and copy the
    // files; creating or renaming entries does not.
    QFile::setPermissions(installiert, QFile::ReadOwner | QFile::ExeOwner);
    platform::setProgramFolder(programm.path());
    const QStringList vorher = dateien(installiert);
    starten();
    ASSERT_EQ(schraffurordner, ordner.path() + "/Schraffuren/Standard/");
    EXPECT_EQ(schraffurnamenliste, bibliotheksnamen());
    EXPECT_EQ(dateien(installiert), vorher) << "nothing renamed in the program folder";
    // The copies now lie in a folder of their own, so the count equals the shipped one instead of
    // doubling as in the build folder.
    EXPECT_EQ(dateien(schraffurordner).size(), vorher.size());
    // The copies are the user's to change.
    EXPECT_TRUE(QFileInfo(eigene(QStringLiteral("Sand"))).isWritable());
    TMBSchraffur m;
    ASSERT_TRUE(m.laden(QStringLiteral("Mauerwerk")));
    m.richtung[1].linie[1].abstand = 7.5;
    ASSERT_TRUE(m.speichern());
    // Kept as bytes for the comparison after the update, so that any rewriting of the user's file
    // would show, not just a changed distance.
    const QByteArray geaendert = lesen(eigene(QStringLiteral("Mauerwerk")));
    QFile::remove(eigene(QStringLiteral("Beton")));
    // The same library again: a deleted pattern stays deleted.
    fenster->schraffuren_init();
    EXPECT_FALSE(schraffurnamenliste.contains(QStringLiteral("Beton")));
    // An update changes a shipped pattern: the missing one comes back, and
    // the user's patterns, changed or not, stay as they are.
    const QByteArray sand = lesen(eigene(QStringLiteral("Sand")));
    // Both the folder and the one file need write permission for the test to play the part of the
    // installer.
    QFile::setPermissions(installiert, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString mauerwerk = installiert + "Mauerwerk()" + schraffurbibliothekskennzahl + ".QSC";
    const QString neusand = installiert + "Sand()" + schraffurbibliothekskennzahl + ".QSC";
    QFile::setPermissions(neusand, QFile::ReadOwner | QFile::WriteOwner);
    QByteArray anders = lesen(mauerwerk);
    // The shipped Sand gets the contents of Mauerwerk, so the library differs from the one already
    // copied. That difference is what triggers the new copy and brings Beton back.
    schreiben(neusand, anders);
    fenster->schraffuren_init();
    EXPECT_EQ(schraffurnamenliste, bibliotheksnamen());
    EXPECT_EQ(lesen(eigene(QStringLiteral("Mauerwerk"))), geaendert);
    EXPECT_EQ(lesen(eigene(QStringLiteral("Sand"))), sand);
}

TEST_F(Schraffurerststart, ADrawingWithAShippedHatchReloadsOnAnotherInstallation) {
    bibliothekkopieren(programm.path());
    platform::setProgramFolder(programm.path());
    starten();
    const QString eigenername = QStringLiteral("Mauerwerk()") + schraffurkennzahl;
    // The index is kept for reading the hatch after reloading; as the first object in the drawing
    // the area gets the same index again.
    const std::int32_t flaeche = gefuelltesrechteck(10, 10, 60, 60);
    schraffursetzen(flaeche, eigenername);
    // The drawing is kept in memory only, so nothing from the first installation reaches the
    // second by way of a file.
    const QByteArray zeichnung = zeichnungsdatenerzeugen(false).daten;
    // Another user of the same installed program: own folder, own number.
    fenster.reset();
    QTemporaryDir andere;
    platform::setWritableFolder(andere.path());
    // The number lies within the accepted range and is therefore kept by the start. Had it been
    // replaced, the ASSERT below would stop the test.
    platform::setRegistryValue(QStringLiteral("Quarnel"), QStringLiteral("Schraffur"),
                               QStringLiteral("Kennzahl"), QStringLiteral("87654321"));
    // The area from the first part is removed, so the one found later must come from the loaded
    // data.
    modell_init();
    starten();
    ASSERT_EQ(schraffurkennzahl, QStringLiteral("87654321"));
    EXPECT_EQ(schraffurnamenliste, bibliotheksnamen());
    QStringList fehlend;
    // The hook collects the patterns a load could not find. The list also stays empty when the
    // hook is never called, which is the expected course.
    shellhooks.schraffurfehlerzeigen = [&](const QString&, const QStringList& n) { fehlend = n; };
    zeichnungausdatenladen(zeichnung, andere.filePath(QStringLiteral("Plan.qnz")));
    EXPECT_EQ(fehlend, QStringList());
    QString name;
    schraffurlesen(flaeche, name);
    // The area still refers to the number of the installation it was drawn on. No pattern in the
    // second user's list has that number, so the drawing must bring its own.
    ASSERT_EQ(name, eigenername);
    // The copy that came with the drawing lies in the user's drawing-hatch
    // folder and draws as it did.
    EXPECT_TRUE(QFile::exists(zeichnungsschraffurordner + eigenername + ".QSC"));
    EXPECT_TRUE(zeichnungsschraffurordner.startsWith(andere.path()));
    // A pattern that was not found would leave the square blank; ink on more than 5 percent shows
    // that it was loaded.
    EXPECT_GT(tintenanteil(zeichnen(name)), 5.0);
    // The second folder is deleted when this function returns, before TearDown runs. The window is
    // closed and the writable folder set back while it still exists.
    fenster.reset();
    platform::setWritableFolder(ordner.path());
}

}  // namespace
