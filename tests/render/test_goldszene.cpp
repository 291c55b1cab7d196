// The golden scene rendered offscreen and compared pixel byte for pixel byte
// with the committed picture. QUARNEL_GOLDEN_UPDATE=1 rewrites the picture;
// a mismatch leaves szene.out.png and szene.diff.png in the working folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

#include "goldszene.h"
#include "model/global.h"
#include "render/bildaufbau.h"
#include "zeichnungsfixture.h"

namespace {

const QString goldbild = QStringLiteral(QUARNEL_SOURCE_DIR "/tests/render/golden/szene.png");

// Measure numbers in centimetres of stored millimetres; the fixture's own
// factor of 0 would show every dimension as zero.
class Goldszene : public Zeichnung {
protected:
    void SetUp() override {
        Zeichnung::SetUp();
        faktor_ = einheitenfaktor;
        einheitenfaktor = 0.1;
    }
    void TearDown() override {
        einheitenfaktor = faktor_;
        Zeichnung::TearDown();
    }
    double faktor_ = 0;
};

// Differing pixels red on a faded copy of the expected picture.
QImage unterschied(const QImage& soll, const QImage& ist) {
    QImage d(soll.size(), QImage::Format_RGB32);
    for (int y = 0; y < soll.height(); ++y)
        for (int x = 0; x < soll.width(); ++x) {
            const QRgb a = soll.pixel(x, y);
            const bool gleich = x < ist.width() && y < ist.height() && ist.pixel(x, y) == a;
            d.setPixel(x, y,
                       gleich ? qRgb(128 + qGray(a) / 2, 128 + qGray(a) / 2, 128 + qGray(a) / 2)
                              : qRgb(255, 0, 0));
        }
    return d;
}

TEST_F(Goldszene, TheSceneMatchesTheCommittedPicture) {
    transparenzzeigen = 1;
    const QSize groesse = goldszene::goldszeneaufbauen();
    QImage bild(groesse, QImage::Format_BGR888);
    bild.fill(Qt::white);
    {
        platform::ImageCanvas c(bild, platform::TargetKind::ImageExport);
        objektbereichzeichnen(c, 1, objektende, 0, 0, groesse.width(), groesse.height(), 0, 0,
                              groesse.width(), groesse.height(), 1, 1);
    }
    if (qEnvironmentVariableIntValue("QUARNEL_GOLDEN_UPDATE") == 1) {
        QDir().mkpath(QFileInfo(goldbild).path());
        ASSERT_TRUE(bild.save(goldbild, "PNG"));
        GTEST_SKIP() << "rewrote " << goldbild.toStdString();
    }
    QImage soll;
    ASSERT_TRUE(soll.load(goldbild))
        << "missing " << goldbild.toStdString() << " (QUARNEL_GOLDEN_UPDATE=1 writes it)";
    soll = soll.convertToFormat(QImage::Format_BGR888);
    bool gleich = soll.size() == bild.size();
    for (int y = 0; gleich && y < bild.height(); ++y)
        gleich = std::memcmp(soll.constScanLine(y), bild.constScanLine(y),
                             static_cast<std::size_t>(bild.width()) * 3) == 0;
    if (!gleich) {
        bild.save(QStringLiteral("szene.out.png"), "PNG");
        unterschied(soll, bild).save(QStringLiteral("szene.diff.png"), "PNG");
    }
    EXPECT_TRUE(gleich) << "the scene differs; see " << QDir::currentPath().toStdString()
                        << "/szene.out.png and szene.diff.png";
}

}  // namespace
