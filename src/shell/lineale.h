// The rulers along the drawing surface: tick spacing in real-world units
// of the drawing (sheet length times the drawing scale, in the drawing
// unit), zero at the user origin, and the drawing of the top and the left
// ruler. The ruler widgets own a picture of their own that their paint
// event copies.
//
// Owns the three spacing values of the last ruler paint. Reads the view,
// the drawing scale and unit, the user origin and vorganglaeuft.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "platform/canvas.h"

inline double linealfeinabstand = 0.0;
inline double linealmittelabstand = 0.0;
inline double linealhauptabstand = 0.0;

struct Linealteilung {
    double fein = 0.0;          // pixels between small ticks
    double mittel = 0.0;        // pixels between middle ticks
    double haupt = 0.0;         // pixels between labelled ticks
    long double schritt = 0.0;  // value one labelled tick adds
};

// Millimetres of an imperial unit code (5 inch .. 9 nautical mile).
double einheitinmm(std::uint8_t einheitcode);
// The spacing at zoom (stored units per pixel) and scale denominator.
// feingrenze is the small-tick threshold of the metric loop (4 pixels on the
// main rulers).
Linealteilung linealteilung(double zoom, double massstab, std::uint8_t einheitcode, double faktor,
                            bool dezimal, double feingrenze = 4.0);
// The label of a labelled tick; links: the left ruler (negated value).
QString lineallabel(long double wert, const Linealteilung& t, std::uint8_t einheitcode,
                    bool dezimal, bool links);

// Draws one ruler of the main window onto a canvas the ruler's size.
// versatz is the pixel distance from the ruler's client origin to the
// drawing surface's along the ruler.
void linealzeichnen(platform::Canvas& c, bool oben, double versatz);

// Draws both rulers of the main window (nothing while vorganglaeuft).
void randlinealezeichnen();

// A ruler of the main window: a paint box whose picture is drawn by
// randlinealezeichnen.
class Lineal : public QWidget {
public:
    Lineal(bool oben, QWidget* parent);
    bool oben() const { return oben_; }
    QImage& bild() { return bild_; }
    // Redraws the picture with the surface's offset and repaints.
    void zeichnen(double versatz);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool oben_;
    QImage bild_;
};
