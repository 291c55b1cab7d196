// A synthetic scanned plan of 4000 x 3000 pixels with about 3 % ink: lines 1
// to 6 pixels wide in four directions and a few blobs, the same every run.
#pragma once

#include <QImage>
#include <QPainter>
#include <random>

inline QImage scanplan() {
    QImage b(4000, 3000, QImage::Format_BGR888);
    b.fill(Qt::white);
    QPainter p(&b);
    std::mt19937 zufall(23);
    std::uniform_int_distribution<int> x(0, 3999), y(0, 2999), breite(1, 6), lang(100, 1200);
    for (int i = 0; i < 235; ++i) {
        p.setPen(QPen(Qt::black, breite(zufall)));
        const int x0 = x(zufall), y0 = y(zufall), l = lang(zufall);
        switch (i % 4) {
            case 0:
                p.drawLine(x0, y0, x0 + l, y0);
                break;
            case 1:
                p.drawLine(x0, y0, x0, y0 + l);
                break;
            case 2:
                p.drawLine(x0, y0, x0 + l / 2, y0 + l / 3);
                break;
            default:
                p.drawLine(x0, y0, x0 - l / 2, y0 + l / 2);
                break;
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < 80; ++i) p.drawEllipse(x(zufall), y(zufall), 24, 16);
    return b;
}
