// What the window shows of the surface and the status line: the paint event
// copies the screen image exactly (every exposed rectangle, nothing beside
// it), and the status read-out changes its text without painting at once.
#include <QCoreApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <random>

#include "shell/programmeinstellungen.h"
#include "shell/statuszeile.h"
#include "shell/zeichenflaeche.h"
#include "shellfixture.h"

namespace {

using Flaechenanzeige = Programmlauf;

struct Malzaehler : QObject {
    int malen = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        malen += e->type() == QEvent::Paint;
        return false;
    }
};

// Every channel value in every position, so a swapped or shifted channel shows.
void bunt(QImage& bild, int breite, int hoehe) {
    std::mt19937 z(7);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) bild.setPixel(x, y, qRgb(z() & 255, z() & 255, z() & 255));
}

}  // namespace

TEST_F(Flaechenanzeige, ThePaintCopiesExactlyTheExposedRectangles) {
    TFenster& f = starten();
    Zeichenflaeche* z = f.zeichenflaeche();
    ASSERT_EQ(z->bildschirm().format(), QImage::Format_BGR888);
    const int b = z->width(), h = z->height();
    bunt(z->bildschirm(), b, h);

    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        // The whole surface.
        QImage ganz(b, h, format);
        ganz.fill(Qt::magenta);
        z->render(&ganz, QPoint(), QRegion(0, 0, b, h), {});
        int falsch = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < b; ++x) falsch += ganz.pixel(x, y) != z->bildschirm().pixel(x, y);
        EXPECT_EQ(falsch, 0) << format;

        // Two rectangles (one at the right edge): they alone are copied.
        // The region's bounding box starts at the target's origin.
        const QRect a(3, 5, 17, 9), c(b - 11, 40, 11, 23);
        const QPoint o = (a | c).topLeft();
        QImage teil(b, h, format);
        teil.fill(Qt::magenta);
        z->render(&teil, QPoint(), QRegion(a) + QRegion(c), {});
        int innen = 0, aussen = 0;
        for (int y = 0; y + o.y() < h; ++y)
            for (int x = 0; x + o.x() < b; ++x) {
                const QPoint q = QPoint(x, y) + o;
                if (a.contains(q) || c.contains(q))
                    innen += teil.pixel(x, y) != z->bildschirm().pixel(q);
                else
                    aussen += teil.pixel(x, y) != qRgb(255, 0, 255);
            }
        EXPECT_EQ(innen, 0) << format;
        EXPECT_EQ(aussen, 0) << format;
    }
}

TEST_F(Flaechenanzeige, TheStatusLineChangesWithoutPaintingAtOnce) {
    TFenster& f = starten();
    koordinatenmodus = 1;
    QCoreApplication::processEvents();
    Malzaehler zaehler;
    f.statusanzeige->installEventFilter(&zaehler);
    const QString vorher = f.statusanzeige->text();
    statuszeileaktualisieren();
    EXPECT_NE(f.statusanzeige->text(), vorher) << "the read-out is shown";
    EXPECT_EQ(zaehler.malen, 0) << "the label paints with the next events, not at once";
    QCoreApplication::processEvents();
    EXPECT_GE(zaehler.malen, 1);
    f.statusanzeige->removeEventFilter(&zaehler);
}
