#include "shell/zeichenflaeche.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "render/bildaufbau.h"
#include "shell/programmstart.h"

namespace {
constexpr platform::COLORREF hintergrund = platform::rgb(160, 160, 160);
constexpr platform::COLORREF blattfarbe = platform::rgb(255, 255, 255);
}  // namespace

void ausschnittsetzen(double x1, double y1, double x2, double y2, int breite, int hoehe) {
    if (breite < 1 || hoehe < 1 || x2 <= x1 || y2 <= y1) return;
    zoomfaktor = std::max((x2 - x1) / breite, (y2 - y1) / hoehe);
    ursprungx = platform::round32((x1 + x2) / 2.0 - breite * zoomfaktor / 2.0);
    ursprungy = platform::round32((y1 + y2) / 2.0 - hoehe * zoomfaktor / 2.0);
}

Zeichenflaeche::Zeichenflaeche(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Zeichenflaeche"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    bildergroesse();
}

void Zeichenflaeche::bildergroesse() {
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

void Zeichenflaeche::figurzeichnen() {
    bildergroesse();
    const int b = width(), h = height();
    {
        // The sheet on the background, then the objects with a fresh canvas
        // state, as every redraw starts.
        platform::ImageCanvas canvas(bildpuffer_, platform::TargetKind::BackBuffer);
        canvas.setPenStyle(platform::PenStyle::Null);
        canvas.setBrushStyle(platform::BrushStyle::Solid);
        canvas.setBrushColor(hintergrund);
        canvas.rectangle(0, 0, bildpuffer_.width() + 1, bildpuffer_.height() + 1);
        if (zoomfaktor > 0.0) {
            const auto px = [](double welt, std::int32_t ursprung) {
                return platform::round32((welt - ursprung) / zoomfaktor);
            };
            canvas.setBrushColor(blattfarbe);
            canvas.rectangle(px(blattlinks, ursprungx), px(blattoben, ursprungy),
                             px(blattlinks + blattbreite, ursprungx) + 1,
                             px(blattoben + blatthoehe, ursprungy) + 1);
        }
    }
    if (zoomfaktor > 0.0) {
        platform::ImageCanvas canvas(bildpuffer_, platform::TargetKind::BackBuffer);
        neuzeichnenlaeuft = 1;
        objektbereichzeichnen(canvas, 1, objektanzahl, ursprungx, ursprungy, b, h, 0, 0, b, h,
                              zoomfaktor, zeichnungsmassstab);
        neuzeichnenlaeuft = 0;
    }
    gezeichnet_ = QSize(b, h);
    eingabepause = 0;
    pufferzeigen();
}

void Zeichenflaeche::pufferzeigen() {
    bildschirm_ = bildpuffer_.copy();
    kreuzposx = kreuzposy = -1.0;
    update();
}

void Zeichenflaeche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, bildschirm_);
}

void Zeichenflaeche::resizeEvent(QResizeEvent*) {
    bildergroesse();
    if (width() > gezeichnet_.width() || height() > gezeichnet_.height()) figurzeichnen();
}
