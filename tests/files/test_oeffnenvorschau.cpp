// The preview of the open dialog read from the start of real drawing files
// written by the drawing writer.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/oeffnenvorschau.h"
#include "files/zeichnungspeichern.h"
#include "model/modellfixture.h"
#include "model/strukturpruefung.h"
#include "model/vektorenverwaltung.h"

namespace {

class Vorschau : public ::testing::Test {
protected:
    void SetUp() override {
        modellzuruecksetzen();
        alleanzeigeneinschalten();
        // A line across the middle of the sheet gives the preview some content and leaves its
        // corners white.
        const double mitte = blattoben + blatthoehe / 2.0;
        linieanfuegen(0, blattlinks, mitte, blattlinks + blattbreite, mitte);
    }
    QString schreiben(const char* name, const QByteArray& daten) {
        const QString pfad = d.filePath(name);
        QFile f(pfad);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The file is
        // closed on return, before the path is used.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
        return pfad;
    }
    QTemporaryDir d;
};

}  // namespace

TEST_F(Vorschau, DrawingAndItsBackupShowThePreview) {
    const QByteArray datei = zeichnungsdatenerzeugen(true).daten;
    // The same bytes are accepted under all three endings.
    for (const char* name : {"plan.QNZ", "plan.bak", "plan.zei"}) {
        QImage bild;
        ASSERT_TRUE(zeichnungsvorschaulesen(schreiben(name, datei), bild)) << name;
        EXPECT_EQ(bild.size(), QSize(168, 168));
        EXPECT_EQ(bild.pixel(2, 2), qRgb(255, 255, 255));
    }
}

TEST_F(Vorschau, NoPreviewCases) {
    const QByteArray mit = zeichnungsdatenerzeugen(true).daten;
    const QByteArray ohne = zeichnungsdatenerzeugen(false).daten;  // as the emergency save
    // The first case lacks the preview, the next two have full data under other endings, three are
    // cut short, and the last has its first seven bytes, a length byte and six letters, replaced.
    const std::pair<const char*, QByteArray> faelle[] = {
        {"ohne.qnz", ohne},
        {"plan.zvg", mit},
        {"plan.dvg", mit},
        {"kurz.qnz", mit.left(300)},
        {"kopf.qnz", mit.left(12)},
        {"leer.qnz", QByteArray()},
        {"fremd.qnz", QByteArray("\x06Vorbek") + mit.mid(7)},
    };
    for (const auto& [name, daten] : faelle) {
        // The 4 x 4 image is a marker: a failed read must leave the caller's image as it was.
        QImage bild(4, 4, QImage::Format_RGB32);
        EXPECT_FALSE(zeichnungsvorschaulesen(schreiben(name, daten), bild)) << name;
        EXPECT_EQ(bild.size(), QSize(4, 4)) << name;
    }
    QImage bild;
    EXPECT_FALSE(zeichnungsvorschaulesen(d.filePath("fehlt.qnz"), bild));
    // A folder in place of a file also returns false.
    EXPECT_FALSE(zeichnungsvorschaulesen(d.path(), bild));
}
