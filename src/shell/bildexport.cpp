/*
 * Paints slots 1 to objektanzahl at the current origin and zoom through an ImageCanvas into a
 * fresh white image.
 */
#include "shell/bildexport.h"

#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "render/bildaufbau.h"

QImage exportbildzeichnen(int breite, int hoehe) {
    if (breite <= 0 || hoehe <= 0) return {};
    QImage bild(breite, hoehe, QImage::Format_BGR888);
    if (bild.isNull()) return {};
    bild.fill(Qt::white);
    {
        // The inner block ends the canvas before the picture it paints into is returned.
        platform::ImageCanvas c(bild, platform::TargetKind::ImageExport);
        objektbereichzeichnen(c, 1, objektanzahl, ursprungx, ursprungy, breite, hoehe, 0, 0, breite,
                              hoehe, zoomfaktor, zeichnungsmassstab);
    }
    return bild;
}
