#include "shell/zeichenflaeche.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <cstring>

#include "interaction/werkzeuge.h"
#include "model/shellhooks.h"
#include "shell/programmstart.h"

Zeichenflaeche::Zeichenflaeche(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Zeichenflaeche"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    bilderanpassen();
}

void Zeichenflaeche::bilderanpassen() {
    // The images never shrink, so a growing window needs no new buffer
    // until it passes the largest size so far.
    QSize s = size().expandedTo(QSize(1, 1));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) s = s.expandedTo(screen->size());
    if (bildpuffer_.width() >= s.width() && bildpuffer_.height() >= s.height()) return;
    s = s.expandedTo(bildpuffer_.size());
    // White is every byte 0xFF: a plain fill, where QImage::fill would
    // paint the three-byte format through the paint engine at start-up.
    bildpuffer_ = QImage(s, QImage::Format_BGR888);
    std::memset(bildpuffer_.bits(), 0xFF, bildpuffer_.sizeInBytes());
    bildschirm_ = QImage(s, QImage::Format_BGR888);
    std::memset(bildschirm_.bits(), 0xFF, bildschirm_.sizeInBytes());
}

void Zeichenflaeche::pufferzeigen() {
    // Same size and format: a plain copy keeps the image's buffer.
    if (bildschirm_.size() == bildpuffer_.size() && bildschirm_.format() == bildpuffer_.format())
        std::memcpy(bildschirm_.bits(), bildpuffer_.constBits(), bildpuffer_.sizeInBytes());
    else
        bildschirm_ = bildpuffer_.copy();
    // The copy wipes every mark drawn on the screen image, the tools'
    // rubber band and cross among them: nothing is left to erase.
    kreuzposx = kreuzposy = -1.0;
    vorschaux = vorschauy = -1.0;
    update();
}

void Zeichenflaeche::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (bildschirm_.format() != QImage::Format_BGR888) {
        p.drawImage(event->rect().topLeft(), bildschirm_, event->rect());
        return;
    }
    // The paint engine converts a 24-bit image before it blends, handing the
    // work to its thread pool: the exposed rectangles go into a picture of
    // the backing store's own 32-bit format first, which it copies as is.
    QImage::Format format = QImage::Format_RGB32;
    if (const QPaintEngine* e = p.paintEngine())
        if (const QPaintDevice* d = e->paintDevice(); d && d->devType() == QInternal::Image)
            if (static_cast<const QImage*>(d)->format() == QImage::Format_ARGB32_Premultiplied)
                format = QImage::Format_ARGB32_Premultiplied;
    const QSize s = bildschirm_.size();
    if (kopie_.format() != format || kopie_.width() < s.width() || kopie_.height() < s.height())
        kopie_ = QImage(s, format);
    const QRect bild(QPoint(0, 0), s);
    for (const QRect& roh : event->region()) {
        const QRect r = roh.intersected(bild);
        if (r.isEmpty()) continue;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const uchar* von = bildschirm_.constScanLine(y) + 3 * r.left();
            auto* nach = reinterpret_cast<quint32*>(kopie_.scanLine(y)) + r.left();
            // Blue, green, red in memory; opaque 0xAARRGGBB out.
            for (int x = 0; x < r.width(); ++x, von += 3)
                nach[x] = 0xFF000000u | quint32(von[2]) << 16 | quint32(von[1]) << 8 | von[0];
        }
        p.drawImage(r.topLeft(), kopie_, r);
    }
}

void Zeichenflaeche::resizeEvent(QResizeEvent*) {
    bilderanpassen();
    if (width() > gezeichnet_.width() || height() > gezeichnet_.height())
        hookrufen(shellhooks.neuzeichnen);
}
