#include <gtest/gtest.h>

#include <QImage>

#include "platform/canvas.h"
#include "platform/emfbau.h"
#include "platform/metafileplayer.h"
#include "platform/wmfbau.h"

namespace {

using platform::COLORREF;
using platform::ImageCanvas;
using platform::playMetafile;
using platform::rgb;

constexpr COLORREF rot = rgb(255, 0, 0), blau = rgb(0, 0, 255), weiss = 0xFFFFFF;

QImage leer(int w, int h) {
    QImage b(w, h, QImage::Format_BGR888);
    b.fill(Qt::white);
    return b;
}

COLORREF farbe(const QImage& b, int x, int y) {
    const QRgb p = b.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

int anzahl(const QImage& b, COLORREF c, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += farbe(b, x, y) == c;
    return n;
}

// A picture of 100 x 50: a red line, a blue square, text and a DIB.
QByteArray beispiel() {
    Emfbau e(100, 50);
    e.stift(rot);
    e.linie({{10, 10}, {90, 10}});
    e.stift(blau);
    e.pinsel(blau);
    e.polygon({{10, 20}, {40, 20}, {40, 40}, {10, 40}});
    e.text(50, 16, QStringLiteral("HH"), 16, rgb(0, 128, 0));
    QImage dib(2, 2, QImage::Format_BGR888);
    dib.setPixelColor(0, 0, QColor(255, 255, 0));
    dib.setPixelColor(1, 0, QColor(0, 255, 255));
    dib.setPixelColor(0, 1, QColor(255, 0, 255));
    dib.setPixelColor(1, 1, QColor(10, 10, 10));
    e.dib(dib, 80, 30, 10, 10);
    return e.bytes();
}

TEST(Metafileplayer, RecordsLandScaledInTheTargetRectangle) {
    const QByteArray emf = beispiel();
    QImage b = leer(220, 120);
    {
        ImageCanvas c(b);
        const auto r = playMetafile(c, emf, 10, 10, 210, 110);  // twice the size, shifted
        EXPECT_TRUE(r.metafile);
        EXPECT_TRUE(r.complete);
    }
    EXPECT_EQ(farbe(b, 100, 30), rot);  // the line at y = 10
    EXPECT_EQ(farbe(b, 100, 32), weiss);
    EXPECT_EQ(farbe(b, 50, 70), blau);                                 // inside the square
    EXPECT_EQ(farbe(b, 95, 70), weiss);                                // right of it
    EXPECT_GT(anzahl(b, rgb(0, 128, 0), QRect(110, 40, 60, 40)), 20);  // the text
    EXPECT_EQ(anzahl(b, rgb(0, 128, 0), QRect(0, 0, 100, 120)), 0);
    // The DIB: 80..90 x 30..40 logical is 170..190 x 70..90 on the target.
    EXPECT_EQ(farbe(b, 172, 72), rgb(255, 255, 0));
    EXPECT_EQ(farbe(b, 188, 72), rgb(0, 255, 255));
    EXPECT_EQ(farbe(b, 172, 88), rgb(255, 0, 255));
    EXPECT_EQ(farbe(b, 188, 88), rgb(10, 10, 10));
}

TEST(Metafileplayer, TheWorldTransformMovesAndTurnsTheDrawing) {
    Emfbau e(100, 100);
    e.stift(blau);
    e.pinsel(blau);
    // Turned by 90 degrees about the origin, then moved right by 60.
    e.welt(0, 1, -1, 0, 60, 0);
    e.polygon({{10, 10}, {40, 10}, {40, 20}, {10, 20}});
    const QByteArray emf = e.bytes();
    QImage b = leer(100, 100);
    {
        ImageCanvas c(b);
        playMetafile(c, emf, 0, 0, 100, 100);
    }
    // (x, y) goes to (60 - y, x): the bar now stands from x 40 to 50, y 10 to 40.
    EXPECT_EQ(farbe(b, 45, 25), blau);
    EXPECT_EQ(farbe(b, 25, 15), weiss);
}

TEST(Metafileplayer, DamagedBytesEndPlaybackQuietly) {
    const QByteArray emf = beispiel();
    // Every prefix plays without reading past its end; cut inside the first
    // drawing record, nothing is drawn.
    for (qsizetype n = 0; n < emf.size(); n += 4) {
        QImage b = leer(100, 50);
        ImageCanvas c(b);
        const auto r = playMetafile(c, emf.left(n), 0, 0, 100, 50);
        EXPECT_FALSE(r.complete) << n;
    }
    const qsizetype kopf =
        static_cast<qsizetype>(*reinterpret_cast<const quint32*>(emf.data() + 4));
    QImage b = leer(100, 50);
    {
        ImageCanvas c(b);
        // The header and the pen: the line record is cut.
        const auto r = playMetafile(c, emf.left(kopf + 48), 0, 0, 100, 50);
        EXPECT_TRUE(r.metafile);
        EXPECT_FALSE(r.complete);
    }
    EXPECT_EQ(anzahl(b, weiss, b.rect()), 100 * 50);

    // Counts larger than the record, and an object index far out.
    QByteArray kaputt = emf;
    const qsizetype linie = kaputt.indexOf(QByteArray("\x57\x00\x00\x00", 4), kopf);
    ASSERT_GT(linie, 0);
    const quint32 riesig = 0x40000000;
    std::memcpy(kaputt.data() + linie + 24, &riesig, 4);
    QImage k = leer(100, 50);
    {
        ImageCanvas c(k);
        EXPECT_FALSE(playMetafile(c, kaputt, 0, 0, 100, 50).complete);
    }
    EXPECT_EQ(anzahl(k, weiss, k.rect()), 100 * 50);
    // Not a metafile at all.
    ImageCanvas c(k);
    EXPECT_FALSE(playMetafile(c, QByteArray("GIF89a"), 0, 0, 10, 10).metafile);
}

TEST(Metafileplayer, TheCanvasStateAndClipComeBack) {
    Emfbau e(100, 50);
    e.add(U_EMRINTERSECTCLIPRECT_set(rectl_set({0, 0}, {20, 20})));
    e.stift(rot, 3);
    e.pinsel(rot);
    e.polygon({{0, 0}, {99, 0}, {99, 49}, {0, 49}});
    const QByteArray emf = e.bytes();
    QImage b = leer(100, 50);
    ImageCanvas c(b);
    c.setPen(platform::Pen{blau, 2});
    const platform::CanvasState vorher = c.state();
    playMetafile(c, emf, 0, 0, 100, 50);
    EXPECT_EQ(c.state(), vorher);
    EXPECT_FALSE(c.hasClip());
    EXPECT_EQ(farbe(b, 10, 10), rot);
    EXPECT_EQ(farbe(b, 60, 30), weiss);  // outside the clip
}

// A WMF of 100 x 50 units: the same content as the EMF example.
QByteArray wmfbeispiel() {
    Wmfbau w(100, 50);
    w.stift(rot);
    w.linie({{10, 10}, {90, 10}});
    w.stift(blau);
    w.pinsel(blau);
    w.polygon({{10, 20}, {40, 20}, {40, 40}, {10, 40}});
    w.text(50, 16, "HH", 16, rgb(0, 128, 0));
    QImage dib(2, 2, QImage::Format_BGR888);
    dib.setPixelColor(0, 0, QColor(255, 255, 0));
    dib.setPixelColor(1, 0, QColor(0, 255, 255));
    dib.setPixelColor(0, 1, QColor(255, 0, 255));
    dib.setPixelColor(1, 1, QColor(10, 10, 10));
    w.dib(dib, 80, 30, 10, 10);
    return w.bytes();
}

TEST(Wmfplayer, RecordsLandScaledInTheTargetRectangle) {
    const QByteArray wmf = wmfbeispiel();
    QImage b = leer(220, 120);
    {
        ImageCanvas c(b);
        const auto r = playMetafile(c, wmf, 10, 10, 210, 110);
        EXPECT_TRUE(r.metafile);
        EXPECT_TRUE(r.complete);
    }
    EXPECT_EQ(farbe(b, 100, 30), rot);
    EXPECT_EQ(farbe(b, 100, 33), weiss);
    EXPECT_EQ(farbe(b, 50, 70), blau);
    EXPECT_EQ(farbe(b, 95, 70), weiss);
    EXPECT_GT(anzahl(b, rgb(0, 128, 0), QRect(110, 40, 60, 40)), 20);
    EXPECT_EQ(anzahl(b, rgb(0, 128, 0), QRect(0, 0, 100, 120)), 0);
    EXPECT_EQ(farbe(b, 172, 72), rgb(255, 255, 0));
    EXPECT_EQ(farbe(b, 188, 72), rgb(0, 255, 255));
    EXPECT_EQ(farbe(b, 172, 88), rgb(255, 0, 255));
    EXPECT_EQ(farbe(b, 188, 88), rgb(10, 10, 10));
}

TEST(Wmfplayer, WindowShapesAndStatesFollowTheRecords) {
    Wmfbau w(100, 100);
    // The window moved to (50, 50) and halved: logical 50..100 fill the box.
    w.add(U_WMRSETWINDOWORG_set(Wmfbau::punkt(50, 50)));
    w.add(U_WMRSETWINDOWEXT_set(Wmfbau::punkt(50, 50)));
    w.stift(rot);
    w.pinsel(rot);
    w.rechteck(50, 50, 60, 60);  // 0..20 on the target
    w.add(U_WMRSAVEDC_set());
    w.add(U_WMRINTERSECTCLIPRECT_set(U_RECT16_set(Wmfbau::punkt(50, 50), Wmfbau::punkt(75, 100))));
    w.pinsel(blau);
    w.stift(blau);
    w.ellipse(60, 60, 100, 100);  // 20..100, clipped at x = 50
    w.add(U_WMRRESTOREDC_set(-1));
    w.linie({{50, 95}, {100, 95}});  // the red pen and no clip again
    QImage b = leer(100, 100);
    {
        ImageCanvas c(b);
        EXPECT_TRUE(playMetafile(c, w.bytes(), 0, 0, 100, 100).complete);
    }
    EXPECT_EQ(farbe(b, 10, 10), rot);
    EXPECT_EQ(farbe(b, 25, 25), weiss);
    EXPECT_EQ(farbe(b, 45, 60), blau);
    EXPECT_EQ(farbe(b, 55, 60), weiss);  // the clip
    EXPECT_EQ(farbe(b, 90, 90), rot);    // the line after the restore
}

TEST(Wmfplayer, ObjectsTakeTheLowestFreeSlot) {
    Wmfbau w(100, 100);
    const std::uint32_t a = w.stift(rot, 1, false);
    w.pinsel(blau);
    w.loeschen(a);
    const std::uint32_t neu = w.stift(rgb(0, 128, 0), 1, false);
    ASSERT_EQ(w.slot(neu), w.slot(a));
    w.waehlen(w.slot(a));
    w.linie({{0, 50}, {99, 50}});
    w.waehlen(999);  // beyond the table: ignored
    w.linie({{0, 70}, {99, 70}});
    const QByteArray wmf = w.bytes();
    QImage b = leer(100, 100);
    {
        ImageCanvas c(b);
        EXPECT_TRUE(playMetafile(c, wmf, 0, 0, 100, 100).complete);
    }
    EXPECT_EQ(farbe(b, 50, 50), rgb(0, 128, 0));
    EXPECT_EQ(farbe(b, 50, 70), rgb(0, 128, 0));
}

TEST(Wmfplayer, DamagedBytesEndPlaybackQuietly) {
    const QByteArray wmf = wmfbeispiel();
    for (qsizetype n = 0; n < wmf.size(); n += 2) {
        QImage b = leer(100, 50);
        ImageCanvas c(b);
        EXPECT_FALSE(playMetafile(c, wmf.left(n), 0, 0, 100, 50).complete) << n;
    }
    // Cut inside the first polyline (found by its function number): nothing drawn.
    const qsizetype linie = wmf.indexOf(QByteArray("\x25\x03", 2));
    ASSERT_GT(linie, 0);
    QImage b = leer(100, 50);
    {
        ImageCanvas c(b);
        const auto r = playMetafile(c, wmf.left(linie + 6), 0, 0, 100, 50);
        EXPECT_TRUE(r.metafile);
        EXPECT_FALSE(r.complete);
    }
    EXPECT_EQ(anzahl(b, weiss, b.rect()), 100 * 50);
    // A point count beyond the record.
    QByteArray kaputt = wmf;
    const std::int16_t riesig = 30000;
    std::memcpy(kaputt.data() + linie + 2, &riesig, 2);
    QImage k = leer(100, 50);
    {
        ImageCanvas c(k);
        EXPECT_FALSE(playMetafile(c, kaputt, 0, 0, 100, 50).complete);
    }
    EXPECT_EQ(anzahl(k, weiss, k.rect()), 100 * 50);
}

}  // namespace
