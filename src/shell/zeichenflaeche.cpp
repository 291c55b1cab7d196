#include "shell/zeichenflaeche.h"

#include <QGuiApplication>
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
    bildpuffer_ = QImage(s, QImage::Format_BGR888);
    bildpuffer_.fill(Qt::white);
    bildschirm_ = QImage(s, QImage::Format_BGR888);
    bildschirm_.fill(Qt::white);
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
    p.drawImage(event->rect().topLeft(), bildschirm_, event->rect());
}

void Zeichenflaeche::resizeEvent(QResizeEvent*) {
    bilderanpassen();
    if (width() > gezeichnet_.width() || height() > gezeichnet_.height())
        hookrufen(shellhooks.neuzeichnen);
}
