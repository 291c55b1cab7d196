// The shipped symbol catalog, read from the source tree: the folder holds
// exactly the symbols its description lists; every symbol loads through the
// symbol reader with no message, with its objects, scale and extent; a
// drawing holding it saves and reloads byte for byte; and the generator
// writes the same files again.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <tuple>

#include "files/symbolfunktionen.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "files/zeichnungspeichern.h"
#include "model/attribute.h"
#include "model/gruppen.h"
#include "model/modellfixture.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/bytestream.h"
#include "render/flaechen.h"
#include "render/zeichentest.h"
#include "symbole/symbolbau.h"

namespace {

const QString programmordner = QStringLiteral(QUARNEL_PROGRAMMORDNER_QUELLE);
const QString beschreibung = QStringLiteral(QUARNEL_SYMBOLBESCHREIBUNG);

QByteArray dateiinhalt(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

std::vector<Symbolbeschreibung> beschriebenesymbole() {
    QString fehler;
    auto s = symbolbeschreibunglesen(QString::fromUtf8(dateiinhalt(beschreibung)), fehler);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    return s;
}

// Every file below the folder, relative to it.
QSet<QString> dateienunter(const QString& ordner) {
    QSet<QString> d;
    QDirIterator it(ordner, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) d.insert(QDir(ordner).relativeFilePath(it.next()));
    return d;
}

class Symbolkatalog : public ::testing::Test {
protected:
    void SetUp() override {
        neuezeichnung();
        ASSERT_TRUE(tmp.isValid());
    }
    void TearDown() override {
        shellhooks = {};
        symbolhooks = {};
        datumsquelle = nullptr;
    }

    // A new drawing as the program starts one: layer 1 at 1:100, the pen
    // table of a new user, every kind shown.
    static void neuezeichnung() {
        modellzuruecksetzen();
        alleanzeigeneinschalten();
        attribute_init();
        vermassung_init();
        gruppen_init();
        textbildobjekte_init();
        zeichnungsformat_init();
        flaechen_init();
        zeichentest_init();
        symbolfunktionen_init();
        texturliste.clear();
        shellhooks = {};
        zeichnungsdateien_init();
        weltbreite = welthoehe = 10000;
        blattbreite = 420;
        blatthoehe = 297;
        blattlageberechnen();
        zeichnungsmassstab = 100;
        constexpr double breiten[9] = {0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
        for (int p = 1; p <= maxstifte; ++p)
            stiftbreiten[p] = std::llround((p <= 8 ? breiten[p] : 1.0) * 10000);
        ladefehler = 0;
        undoschrittbeginnen();
    }

    QTemporaryDir tmp;
};

// ---- The catalog ------------------------------------------------------------------------

TEST_F(Symbolkatalog, OrdnerHaeltGenauDieBeschriebenenSymbole) {
    const auto symbole = beschriebenesymbole();
    ASSERT_GE(symbole.size(), 24u);
    QSet<QString> erwartet;
    for (const Symbolbeschreibung& s : symbole) erwartet.insert(s.pfad + QStringLiteral(".QNS"));
    // Nothing else either: a catalog pack left here would be unpacked over
    // the symbols and deleted at the first look into the folder.
    const QString symbolordner = QDir(programmordner).filePath(QStringLiteral("Symbole"));
    EXPECT_EQ(dateienunter(symbolordner), erwartet);

    // The catalog panel opens on the bathroom folder: the sanitary symbols.
    const QSet<QString> bad = dateienunter(symbolordner + QStringLiteral("/Architektur/Bad"));
    for (const char* name : {"WC.QNS", "Waschbecken.QNS", "Dusche.QNS", "Badewanne.QNS"})
        EXPECT_TRUE(bad.contains(QString::fromUtf8(name))) << name;

    // What the panel reads of each file: the magic and a 64 x 64 preview
    // showing something.
    for (const QString& name : erwartet) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray daten = dateiinhalt(QDir(symbolordner).filePath(name));
        ASSERT_EQ(symbolversionerkennen(QByteArrayView(daten).first(symbolmagiefeld)),
                  symbolschreibversion);
        platform::ByteReader r(daten);
        r.skip(symbolvorschauposition);
        const std::int32_t laenge = r.i32();
        ASSERT_TRUE(r.ok() && laenge > 0 && r.canRead(laenge));
        const QImage vorschau = QImage::fromData(r.bytes(laenge), "BMP");
        ASSERT_EQ(vorschau.size(), QSize(64, 64));
        int dunkel = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) dunkel += qGray(vorschau.pixel(x, y)) < 128;
        EXPECT_GT(dunkel, 40);
    }
}

TEST_F(Symbolkatalog, JedesSymbolLaedtUndKommtAusDerZeichnungGleichZurueck) {
    const QString symbolordner = QDir(programmordner).filePath(QStringLiteral("Symbole"));
    for (const Symbolbeschreibung& s : beschriebenesymbole()) {
        SCOPED_TRACE(s.pfad.toStdString());
        neuezeichnung();
        symbolladedateiname = QDir(symbolordner).filePath(s.pfad + QStringLiteral(".QNS"));
        ASSERT_EQ(symbolladen(), Symbolstatus::gelesen);
        ASSERT_EQ(objektanzahl, symbolobjektanzahl(s));
        EXPECT_EQ(symbolmassstab, s.massstab);
        // One group named after the file, as the user's save makes it.
        ASSERT_EQ(objekttyplesen(1), oaGruppenanfang);
        EXPECT_EQ(objekttyplesen(objektanzahl), oaGruppenende);
        QString name;
        gruppennamelesen(1, name);
        EXPECT_EQ(name, (s.pfad.section(QLatin1Char('/'), -1) + QStringLiteral(".QNS")).toUpper());
        // The upper left corner at the origin; the extent as described. Arcs
        // count by points every 20 degrees, which a full circle's box misses
        // by at most 1.6 %.
        auswahlauswerten();
        EXPECT_NEAR(auswahlxmin, 0, 1e-6);
        EXPECT_NEAR(auswahlymin, 0, 1e-6);
        for (const auto& [ausdehnung, soll] : {std::pair{auswahlxmax - auswahlxmin, s.breite},
                                               std::pair{auswahlymax - auswahlymin, s.hoehe}}) {
            EXPECT_LE(ausdehnung, soll + 1e-6);
            EXPECT_GE(ausdehnung, soll * 0.984);
        }

        // Saved in a drawing, opened again and saved again: the same bytes.
        const Zeichnungsdaten geschrieben = zeichnungsdatenerzeugen(true);
        ASSERT_EQ(geschrieben.nichtgeschrieben, 0);
        neuezeichnung();
        zeichnungausdatenladen(geschrieben.daten, tmp.filePath(QStringLiteral("plan.qnz")));
        ASSERT_EQ(ladefehler, 0);
        EXPECT_EQ(objektanzahl, symbolobjektanzahl(s));
        const QByteArray wieder = zeichnungsdatenerzeugen(true).daten;
        EXPECT_TRUE(wieder == geschrieben.daten)
            << wieder.size() << " bytes against " << geschrieben.daten.size();
    }
}

// ---- The generator ----------------------------------------------------------------------

TEST_F(Symbolkatalog, GeneratorSchreibtDieselbenDateien) {
    // A symbol no longer described goes.
    const QString alt = tmp.filePath(QStringLiteral("Symbole/Alt/Weg.QNS"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(alt).absolutePath()));
    QFile(alt).open(QIODevice::WriteOnly);
    QStringList geschrieben;
    QString fehler;
    ASSERT_TRUE(symbolkatalogschreiben(beschreibung, tmp.path(), geschrieben, fehler))
        << fehler.toStdString();
    EXPECT_FALSE(QFile::exists(alt));
    const QString neu = tmp.filePath(QStringLiteral("Symbole"));
    const QString alt_ = QDir(programmordner).filePath(QStringLiteral("Symbole"));
    EXPECT_EQ(QSet<QString>(geschrieben.begin(), geschrieben.end()), dateienunter(neu));
    for (const QString& name : geschrieben) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(dateiinhalt(QDir(neu).filePath(name)) == dateiinhalt(QDir(alt_).filePath(name)))
            << "regenerate with scripts/resources.sh";
    }
}

TEST(Symbolbeschreibung, FehlerNennenDieZeile) {
    struct Fall {
        const char* text;
        int zeile;
    };
    const Fall faelle[] = {
        {"symbol A/B\ngroesse 1 1\nlinie 0 0 1", 3},                 // a value short
        {"symbol A/B\ngroesse 1 1\nkreisbogen 0 0 1", 3},            // unknown command
        {"symbol A/B\nlinie 0 0 1 1\nsymbol A/C", 3},                // no extent given
        {"symbol A/B\ngroesse 1 1\ngruppe G\nlinie 0 0 1 1", 4},     // group left open
        {"symbol A/B\ngroesse 1 1\nsetze Tür 0 0", 3},               // unknown part
        {"symbol B\ngroesse 1 1\nlinie 0 0 1 1", 1},                 // no folder
        {"linie 0 0 1 1", 1},                                        // no symbol
        {"symbol A/B\ngroesse 1 1\nreihe 2 0 1 gruppe G\nende", 3},  // a block repeated
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        QString fehler;
        EXPECT_TRUE(symbolbeschreibunglesen(QString::fromUtf8(f.text), fehler).empty());
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Zeile %1:").arg(f.zeile)))
            << fehler.toStdString();
    }
    // Parts turned and rows: a chair turned half round stays on whole numbers.
    QString fehler;
    const auto s = symbolbeschreibunglesen(QStringLiteral("symbol A/B\ngroesse 1 1\n"
                                                          "baustein S\nlinie 0 0 10 5\n"
                                                          "bogen 0 0 10 0 90\nellipse 0 0 9 4\n"
                                                          "ende\nsetze S 100 0 180\n"
                                                          "reihe 3 0 7 linie 0 0 1 0\n"),
                                           fehler);
    ASSERT_EQ(s.size(), 1u) << fehler.toStdString();
    ASSERT_EQ(s[0].elemente.size(), 6u);
    EXPECT_EQ(s[0].elemente[0].punkte, (std::vector<QPointF>{{100, 0}, {90, -5}}));
    // A circular arc turns by its angles, an ellipse by its frame.
    const Symbolelement& bogen = s[0].elemente[1];
    EXPECT_EQ(std::tuple(bogen.anfang, bogen.ende, bogen.drehung), std::tuple(180.0, 270.0, 0.0));
    const Symbolelement& ellipse = s[0].elemente[2];
    EXPECT_EQ(std::tuple(ellipse.anfang, ellipse.ende, ellipse.drehung),
              std::tuple(0.0, 0.0, 180.0));
    EXPECT_EQ(s[0].elemente[5].punkte, (std::vector<QPointF>{{0, 14}, {1, 14}}));
}

}  // namespace
