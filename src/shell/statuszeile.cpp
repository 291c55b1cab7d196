#include "shell/statuszeile.h"

#include <QComboBox>
#include <QLabel>

#include "interaction/koordinaten.h"
#include "interaction/koordinateneingabe.h"
#include "model/global.h"
#include "model/zahltexte.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"

void statuszeileaktualisieren() {
    if (statusfelderfuellen()) {
        TFenster* f = TFenster::instanz();
        if (f && f->statusanzeige) {
            // setText schedules the label's paint; a repaint here would paint
            // and flush every dirty region of the window on each mouse move.
            f->statusanzeige->setText(statustext());
        }
    }
    eingabefelderfuellen();
}

void ebenenlistefuellen() {
    TFenster* f = TFenster::instanz();
    if (!f || !f->ComboBox5) return;
    f->ComboBox5->clear();
    if (aktplanteil == 0) return;
    // Each entry carries the slot it shows: unnamed slots may lie between.
    for (int i = 1; i <= maxplanteile; ++i)
        if (!planteilnamen[i].isEmpty()) f->ComboBox5->addItem(planteilnamen[i], i);
    f->ComboBox5->setCurrentIndex(f->ComboBox5->findData(int(aktplanteil)));
    double s = aktplanteil <= maxplanteile ? planteilmassstab[aktplanteil] : 0.0;
    if (s == 0.0) s = zeichnungsmassstab;
    if (f->Panel1) f->Panel1->setText(QStringLiteral("M 1:") + allgemeinerzahltext(s));
    f->ComboBox5->update();
}

void unterebenenlistefuellen() {
    TFenster* f = TFenster::instanz();
    if (!f || !f->ComboBox8) return;
    f->ComboBox8->clear();
    if (aktplanteil != 0 && aktfolie != 0 && aktplanteil <= maxplanteile) {
        for (int k = 1; k <= maxfolien; ++k)
            if (!folienamen[aktplanteil][k].isEmpty())
                f->ComboBox8->addItem(folienamen[aktplanteil][k], k);
        f->ComboBox8->setCurrentIndex(f->ComboBox8->findData(int(aktfolie)));
    }
    f->ComboBox8->update();
    // A layer with a single sublayer works without the sublayer controls.
    const bool an =
        aktplanteil >= 1 && aktplanteil <= maxplanteile && !folienamen[aktplanteil][2].isEmpty();
    if (an)
        f->unterebenen_ein();
    else
        f->unterebenen_aus();
}
