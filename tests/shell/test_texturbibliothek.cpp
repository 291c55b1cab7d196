// The shipped textures: the texture list of the real window takes every one
// of them from the program folder (unpacked, as a fresh start finds them, or
// packed into "Texturen.qnk"), each is a picture that tiles without a seam
// and is not flat, an area filled with it shows it, and the generator still
// makes exactly the committed files.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QSet>
#include <cmath>

#include "exchange/symbolkonverter.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungspeichern.h"
#include "model/attribute.h"
#include "render/flaechen.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"
#include "tools/flaechenfunktionen.h"

namespace {

const QString quelle = QStringLiteral(QUARNEL_PROGRAMMORDNER_QUELLE);

const QStringList namen = {"Backstein",  "Beton",   "Dachziegel", "Holz",  "Kies",
                           "Naturstein", "Parkett", "Pflaster",   "Rasen", "Wasser"};

QStringList dateinamen(const QStringList& pfade) {
    QStringList n;
    for (const QString& p : pfade) n.append(QFileInfo(p).completeBaseName());
    return n;
}

// Name, size and time of every file, to see that a folder stayed as it was.
QStringList ordnerstand(const QString& ordner) {
    QStringList s;
    for (const QFileInfo& f : QDir(ordner).entryInfoList(QDir::Files, QDir::Name))
        s.append(QStringLiteral("%1 %2 %3")
                     .arg(f.fileName())
                     .arg(f.size())
                     .arg(f.lastModified().toMSecsSinceEpoch()));
    return s;
}

int kanalschritt(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Mean colour step across each column border (the last one wraps round to
// the first column); quer: across each row border instead.
std::vector<double> schritte(const QImage& b, bool quer) {
    const int n = quer ? b.height() : b.width(), m = quer ? b.width() : b.height();
    std::vector<double> s(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        for (int k = 0; k < m; ++k)
            s[static_cast<std::size_t>(i)] += quer ? kanalschritt(b.pixel(k, i), b.pixel(k, j))
                                                   : kanalschritt(b.pixel(i, k), b.pixel(j, k));
        s[static_cast<std::size_t>(i)] /= m;
    }
    return s;
}

// Laid next to itself, the picture goes on across the edge as it does
// between the columns (rows) on either side of it; a joint that runs along
// the edge steps as much next to it.
bool nahtlos(const QImage& b) {
    for (bool quer : {false, true}) {
        const std::vector<double> s = schritte(b, quer);
        const std::size_t n = s.size();
        const double daneben = std::max({s[n - 3], s[n - 2], s[0], s[1]});
        if (s.back() > 1.5 * daneben + 2) return false;
    }
    return true;
}

// Spread of the grey values and the number of different colours.
void vielfalt(const QImage& b, double& streuung, int& farben) {
    double summe = 0, quadrate = 0;
    QSet<QRgb> f;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QRgb p = b.pixel(x, y);
            const int g = qGray(p);
            summe += g;
            quadrate += double(g) * g;
            f.insert(p & 0xFFFFFF);
        }
    const double n = double(b.width()) * b.height();
    streuung = std::sqrt(std::max(0.0, quadrate / n - (summe / n) * (summe / n)));
    farben = static_cast<int>(f.size());
}

class Texturbibliothek : public Programmlauf {
protected:
    void TearDown() override {
        texturlistenpfade.clear();
        katalogtexturen.clear();
        texturlistenindex = -1;
        flaechenmodus = 1;
        Programmlauf::TearDown();
        platform::setProgramFolder({});
    }
    // A program folder as the build lays it out: the shipped textures.
    QString programmordnerkopie() {
        const QString ziel = pfad(QStringLiteral("programm/Texturen/"));
        EXPECT_TRUE(QDir().mkpath(ziel));
        const QDir von(quelle + QStringLiteral("/Texturen"));
        for (const QString& d : von.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(von.filePath(d), ziel + d));
        return pfad(QStringLiteral("programm/"));
    }
};

}  // namespace

TEST_F(Texturbibliothek, EveryShippedTextureIsListedTilesWithoutASeamAndIsNotFlat) {
    starten();
    texturordner = quelle + QStringLiteral("/Texturen/");
    fenster->refreshtexturen();
    // The list holds exactly the files of the folder, nothing else lies there.
    EXPECT_EQ(dateinamen(texturlistenpfade), namen);
    EXPECT_EQ(dateinamen(QDir(texturordner).entryList(QDir::Files, QDir::Name)), namen);
    ASSERT_EQ(katalogtexturen.size(), static_cast<std::size_t>(namen.size()));
    EXPECT_EQ(fenster->texturListBox->count(), namen.size());
    int naehte = 0;
    for (std::size_t i = 0; i < katalogtexturen.size(); ++i) {
        const QImage& b = katalogtexturen[i];
        SCOPED_TRACE(namen[static_cast<qsizetype>(i)].toStdString());
        EXPECT_TRUE(nahtlos(b));
        double streuung = 0;
        int farben = 0;
        vielfalt(b, streuung, farben);
        EXPECT_GT(streuung, 6.0);
        EXPECT_GT(farben, 150);
        // The same picture cut off short has a seam the check sees.
        naehte += !nahtlos(b.copy(0, 0, b.width() * 5 / 7, b.height() * 5 / 7));
    }
    EXPECT_GE(naehte, 8);
}

TEST_F(Texturbibliothek, AFreshStartListsThemFromTheProgramFolderAndAPackedCatalogUnpacks) {
    const QString programm = programmordnerkopie();
    const QString texturen = programm + QStringLiteral("Texturen/");
    const QStringList vorher = ordnerstand(texturen);
    platform::setProgramFolder(programm);
    starten();
    EXPECT_EQ(texturordner, texturen);
    EXPECT_EQ(dateinamen(texturlistenpfade), namen);
    EXPECT_EQ(texturlistenindex, 0);
    // Listing writes nothing: a read-only program folder works as well.
    EXPECT_EQ(ordnerstand(texturen), vorher);

    const std::vector<QImage> bilder = katalogtexturen;
    const QStringList dateien = QDir(texturen).entryList(QDir::Files, QDir::Name);
    ASSERT_TRUE(einpacken(true, texturen, dateien));
    ASSERT_EQ(QDir(texturen).entryList(QDir::Files), QStringList{texturkatalog});
    fenster->refreshtexturen();
    EXPECT_FALSE(QFile::exists(texturen + texturkatalog));
    EXPECT_EQ(dateinamen(texturlistenpfade), namen);
    ASSERT_EQ(katalogtexturen.size(), bilder.size());
    for (std::size_t i = 0; i < bilder.size(); ++i) EXPECT_EQ(katalogtexturen[i], bilder[i]);
}

TEST_F(Texturbibliothek, AnAreaFilledWithEachTextureShowsItAndKeepsItThroughASaveAndLoad) {
    starten();
    texturordner = quelle + QStringLiteral("/Texturen/");
    fenster->refreshtexturen();
    ASSERT_EQ(texturlistenpfade.size(), namen.size());
    flaechenmodus = 5;
    struct Feld {
        QRect r;
        QRgb mittel;
    };
    std::vector<Feld> felder;
    for (int k = 0; k < namen.size(); ++k) {
        const QRect r(10 + (k % 5) * 90, 30 + (k / 5) * 130, 80, 110);
        texturlistenindex = k;
        const std::int32_t a = gefuelltesrechteck(r.left(), r.top(), r.right(), r.bottom());
        texturzuweisen(a);
        std::int16_t nummer = 0;
        std::uint8_t faktor = 0;
        texturlesen(a, nummer, faktor);
        EXPECT_GT(nummer, 0) << k;
        const QImage klein = katalogtexturen[static_cast<std::size_t>(k)].scaled(
            1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        felder.push_back({r, klein.pixel(0, 0)});
    }
    fenster->Figurzeichnen();
    const QImage& schirm = fenster->zeichenflaeche()->bildschirm();
    for (int k = 0; k < namen.size(); ++k) {
        SCOPED_TRACE(namen[k].toStdString());
        const QRect innen = felder[static_cast<std::size_t>(k)].r.adjusted(6, 6, -6, -6);
        const QImage ausschnitt = schirm.copy(innen).convertToFormat(QImage::Format_RGB32);
        double streuung = 0;
        int farben = 0;
        vielfalt(ausschnitt, streuung, farben);
        EXPECT_GT(farben, 100);  // no solid fill, no empty area
        const QRgb ist =
            ausschnitt.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0);
        EXPECT_LT(kanalschritt(ist, felder[static_cast<std::size_t>(k)].mittel), 60)
            << std::hex << ist << " " << felder[static_cast<std::size_t>(k)].mittel;
    }

    // The drawing carries the pictures whole: each comes back as it was.
    const QByteArray datei = zeichnungsdatenerzeugen(false).daten;
    texturliste.clear();
    bildtexturnamen.clear();
    zeichnungausdatenladen(datei, {});
    ASSERT_EQ(ladefehler, 0);
    ASSERT_EQ(texturliste.size(), katalogtexturen.size());
    for (int k = 0; k < namen.size(); ++k) {
        EXPECT_EQ(bildtexturnamen.value(k), (namen[k] + QStringLiteral(".png")).toUpper());
        EXPECT_EQ(
            texturliste[static_cast<std::size_t>(k)].convertToFormat(QImage::Format_RGB32),
            katalogtexturen[static_cast<std::size_t>(k)].convertToFormat(QImage::Format_RGB32))
            << namen[k].toStdString();
    }
}

#ifdef QUARNEL_GEN_TEXTUREN
TEST_F(Texturbibliothek, TheGeneratorMakesExactlyTheCommittedFiles) {
    const QString ziel = pfad(QStringLiteral("neu"));
    QProcess gen;
    gen.start(QStringLiteral(QUARNEL_GEN_TEXTUREN), {ziel});
    ASSERT_TRUE(gen.waitForFinished(-1));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    const QDir neu(ziel + QStringLiteral("/Texturen")), alt(quelle + QStringLiteral("/Texturen"));
    const QStringList dateien = neu.entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(dateien, alt.entryList(QDir::Files, QDir::Name));
    for (const QString& d : dateien) {
        const QImage a(neu.filePath(d)), b(alt.filePath(d));
        EXPECT_FALSE(a.isNull()) << d.toStdString();
        EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32))
            << d.toStdString() << " is stale: run scripts/resources.sh";
    }
    QFile a(ziel + QStringLiteral("/Linien.ini")), b(quelle + QStringLiteral("/Linien.ini"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll()) << "Linien.ini is stale: run scripts/resources.sh";
}
#endif
