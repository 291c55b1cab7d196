#include "shell/statuszeile.h"

#include <QComboBox>
#include <QLabel>

#include "model/global.h"
#include "model/zahltexte.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"

namespace {

void anfuegen(QString& text, const QString& stueck, int spalte) {
    text += stueck;
    text.truncate(spalte);
}

void rufen(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

QString statuszeilentext(const std::array<QString, 5>& felder) {
    static constexpr int grenzen[5][2] = {{22, 25}, {45, 48}, {68, 71}, {91, 94}, {114, 114}};
    QString text = QStringLiteral("  ");
    for (int i = 0; i < 5; ++i) {
        anfuegen(text, felder[i], grenzen[i][0]);
        if (i < 4) anfuegen(text, QStringLiteral("   "), grenzen[i][1]);
    }
    return text;
}

void statuszeileaktualisieren() {
    if (koordinatenmodus != 0 || groessenangaben == 1) {
        for (QString& f : statusfelder) f.clear();
        if (koordinatenmodus == 1) rufen(statusauslesen.koordinaten);
        if (koordinatenmodus == 2) rufen(statusauslesen.polar);
        if (groessenangaben == 1) {
            const std::uint8_t schritte[4] = {klickschritt1, klickschritt2, klickschritt3,
                                              klickschritt4};
            for (int i = 0; i < 4; ++i)
                if (schritte[i] != 0) {
                    rufen(statusauslesen.schritt[i]);
                    break;
                }
        }
        TFenster* f = TFenster::instanz();
        if (f && f->statusanzeige) {
            f->statusanzeige->setText(statuszeilentext(statusfelder));
            f->statusanzeige->repaint();
        }
    }
    rufen(eingabefelderfuellen);
}

void ebenenlistefuellen() {
    TFenster* f = TFenster::instanz();
    if (!f || !f->ComboBox5) return;
    f->ComboBox5->clear();
    if (aktplanteil == 0) return;
    for (int i = 1; i <= maxplanteile; ++i)
        if (!planteilnamen[i].isEmpty()) f->ComboBox5->addItem(planteilnamen[i]);
    f->ComboBox5->setCurrentIndex(aktplanteil - 1);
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
                f->ComboBox8->addItem(folienamen[aktplanteil][k]);
        f->ComboBox8->setCurrentIndex(aktfolie - 1);
    }
    f->ComboBox8->update();
    // A layer with a single sublayer works without the sublayer controls.
    const bool an =
        aktplanteil >= 1 && aktplanteil <= maxplanteile && !folienamen[aktplanteil][2].isEmpty();
    f->ComboBox8->setEnabled(an);
}
