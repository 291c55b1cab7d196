// What the owner-drawn layer and sublayer lists show for an item: the name
// (a layer with a scale of its own adds it), and the colour that tells
// protection: red for a protected layer or sublayer, orange for the
// sublayers of a protected layer, else black.
#pragma once

#include <QColor>
#include <QString>

class TFenster;

struct Ebeneneintrag {
    QString text;
    QColor farbe;
};

// Item index of the layer list (layer index + 1), of the sublayer list
// (sublayer index + 1 of the current layer).
Ebeneneintrag ebeneneintrag(int index);
Ebeneneintrag unterebeneneintrag(int index);
// Makes both lists of the window draw their items so.
void ebenenlistenzeichnen(TFenster& f);
