/*
 * Turns one of the program's SVG pictures into a Qt cursor. Both functions look the number up in
 * the same table; the drawing one renders the picture afresh on each call at the primary screen's
 * resolution and falls back to the arrow when the number is unknown or the picture cannot be read.
 */
#include "shell/anwendungscursor.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <cmath>

namespace {

struct Cursorbild {
    int nummer;
    const char* datei;
    int hotx, hoty;  // in the picture's own 32 x 32 units
};

constexpr Cursorbild cursorbilder[] = {
    {cursorverschieben, ":/cursors/verschieben.svg", 16, 16},
    {cursorzoomfenster, ":/cursors/zoomfenster.svg", 6, 6},
};

constexpr int cursorgroesse = 32;

const Cursorbild* suchen(int nummer) {
    for (const auto& c : cursorbilder)
        if (c.nummer == nummer) return &c;
    return nullptr;
}

}  // namespace

bool anwendungscursorvorhanden(int nummer) {
    const Cursorbild* c = suchen(nummer);
    return c && QFile::exists(QString::fromLatin1(c->datei));
}

QCursor anwendungscursor(int nummer) {
    const Cursorbild* c = suchen(nummer);
    if (!c) return QCursor(Qt::ArrowCursor);
    QSvgRenderer renderer(QString::fromLatin1(c->datei));
    if (!renderer.isValid()) return QCursor(Qt::ArrowCursor);
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    const qreal dpr = bildschirm ? std::max<qreal>(1.0, bildschirm->devicePixelRatio()) : 1.0;
    // Rounded up so that a fractional ratio does not cut a pixel off: 32 at a ratio of 1.3 is 41.6
    // and gives 42.
    const int pixel = static_cast<int>(std::ceil(cursorgroesse * dpr));
    QPixmap bild(pixel, pixel);
    bild.fill(Qt::transparent);
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, pixel, pixel));
    }
    // Set after painting: with the ratio already on the pixmap the painter would scale the
    // full-pixel rectangle once more and cut the picture off.
    bild.setDevicePixelRatio(dpr);
    // The hot spot is given in device-independent pixels, as the pixmap's
    // logical size.
    return QCursor(bild, c->hotx, c->hoty);
}
