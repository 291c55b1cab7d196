// Tileable textures drawn from a seed: periodic noise and shapes painted
// with every copy that reaches over an edge, so that the picture continues
// seamlessly when it is laid next to itself. The same row of the table gives
// the same picture on every run (no library random numbers).
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

struct Texturzeile {
    QString datei;  // file name without extension
    QString art;    // kind of picture: beton, holz, naturstein, ...
    std::uint64_t startwert = 0;
    QColor farbe1;  // main colour
    QColor farbe2;  // second colour
    int breite = 256;
    int hoehe = 256;
};

// The picture of one row; empty for an unknown kind or a size that does not
// suit it.
QImage textur(const Texturzeile& zeile);

// One line of the table ("#" comments and empty lines give nothing); a
// malformed line gives a reason in fehler.
std::optional<Texturzeile> texturzeilelesen(const QString& zeile, QString& fehler);
