// The gradient panel of the main window: its controls, their handlers and
// the preview strip.
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <cmath>

#include "model/global.h"
#include "platform/canvas.h"
#include "render/verlaeufe.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/verlaufpanel.h"
#include "tools/zeichenfunktionen.h"

// Lets the user set up a colour gradient and shows the result as a strip. The handlers store the
// choices in shared globals such as verlaufhls, verlaufgegenuhrzeigersinn and verlauftransparenz,
// and find their widgets again by object name, so the names given in verlaufpanelaufbauen must
// match those the handlers look up. The strip holds nothing but an image: a repaint has the window
// refill it from the current colours and globals and then draws it. An update() of the box is
// therefore enough to bring the preview up to date.
Verlaufpaintbox::Verlaufpaintbox(QWidget* parent) : QWidget(parent) {}

void Verlaufpaintbox::paintEvent(QPaintEvent*) {
    if (TFenster* f = TFenster::instanz()) f->verlaufberechnen();
    QPainter(this).drawImage(0, 0, bild);
}

namespace {

// Rounds, then clamps, because converting a float outside the range of an 8-bit type is undefined.
// 254.6 becomes 255, and a running sum that has drifted to -0.7 becomes 0.
std::uint8_t kanal(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0f, 255.0f));
}

// i is a row when waagerecht is set and a column otherwise. Both end points belong to the line,
// hence w - 1 and h - 1.
void linie(QPainter& p, int i, int w, int h, bool waagerecht, std::uint8_t r, std::uint8_t g,
           std::uint8_t b) {
    p.setPen(QColor(r, g, b));
    if (waagerecht)
        p.drawLine(0, i, w - 1, i);
    else
        p.drawLine(i, 0, i, h - 1);
}

}  // namespace

void verlaufvorschaumalen(QImage& bild, std::int32_t farbe1, std::int32_t farbe2, bool waagerecht) {
    // A QImage that is not null is at least one pixel wide and high, so the divisor n below cannot
    // be zero.
    if (bild.isNull()) return;
    const int w = bild.width(), h = bild.height();
    const int linien = waagerecht ? h : w;
    const auto teile = [](std::int32_t f, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
        // Red sits in the lowest byte: 0x0000FF splits into r = 255, g = 0, b = 0.
        r = static_cast<std::uint8_t>(f & 0xFF);
        g = static_cast<std::uint8_t>((f >> 8) & 0xFF);
        b = static_cast<std::uint8_t>((f >> 16) & 0xFF);
    };
    std::uint8_t r1, g1, b1, r2, g2, b2;
    teile(farbe1, r1, g1, b1);
    teile(farbe2, r2, g2, b2);
    QPainter p(&bild);
    const float n = static_cast<float>(linien);
    if (verlaufhls == 0) {
        float r = r1, g = g1, b = b1;
        // Dividing by the number of lines leaves the last line one step short of farbe2. Over 127
        // columns from 0 to 255 the step is about 2.008, and the last column gets 253.
        const float dr = (r2 - r) / n, dg = (g2 - g) / n, db = (b2 - b) / n;
        for (int i = 0; i < linien; ++i) {
            linie(p, i, w, h, waagerecht, kanal(r), kanal(g), kanal(b));
            r += dr, g += dg, b += db;
        }
        return;
    }
    std::uint16_t h1, h2;
    std::uint8_t l1, s1, l2, s2;
    rgbzuhsl(r1, g1, b1, h1, l1, s1);
    rgbzuhsl(r2, g2, b2, h2, l2, s2);
    float fh = h1, th = h2;
    // Adding a full turn to the smaller hue reverses the direction of travel. From 90 to 30 the
    // difference is -60; with the flag set th becomes 390 and the difference +300, which reaches
    // the same hue round the other side of the circle.
    if (verlaufgegenuhrzeigersinn == 1) (fh <= th ? fh : th) += 360.0f;
    float l = l1, s = s1;
    const float dh = (th - fh) / n, dl = (l2 - l) / n, ds = (s2 - s) / n;
    for (int i = 0; i < linien; ++i) {
        std::uint8_t r, g, b;
        // A hue of 359.6 rounds to 360, and the start itself can lie above 360 once the full turn
        // is added; the remainder brings both back into 0 to 359.
        const int ton = static_cast<int>(std::nearbyint(fh)) % 360;
        hslzurgb(static_cast<std::uint16_t>(ton), kanal(l), kanal(s), r, g, b);
        linie(p, i, w, h, waagerecht, r, g, b);
        fh += dh;
        if (fh < 0.0f) fh = 360.0f;
        if (fh > 360.0f) fh = 0.0f;
        l += dl, s += ds;
    }
}

void TFenster::verlaufpanelaufbauen() {
    // The gradient group's panel beside its tool buttons, shown with them.
    Verlaufpanel = findChild<QWidget*>(QStringLiteral("Verlaufpanel"));
    auto* inhalt = new QWidget(Verlaufpanel);
    auto* zeile = new QHBoxLayout(inhalt);
    zeile->setContentsMargins(2, 0, 2, 0);

    auto* rahmen = new QFrame(inhalt);
    // One letter more than the surrounding "Verlaufpanel", so a search for that name does not hit
    // this frame.
    rahmen->setObjectName(QStringLiteral("Verlaufspanel"));
    rahmen->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    rahmen->setToolTip(QStringLiteral("Verlaufsvorschau"));
    auto* box = new Verlaufpaintbox(rahmen);
    box->setObjectName(QStringLiteral("verlaufpaintbox"));
    box->setFixedSize(127, 24);
    // The same size as the box, because paintEvent draws it unscaled at 0, 0. A new QImage has
    // undefined pixels, hence the fill.
    box->bild = QImage(127, 24, QImage::Format_RGB32);
    box->bild.fill(Qt::white);
    (new QHBoxLayout(rahmen))->addWidget(box);
    zeile->addWidget(rahmen);

    auto* rgb = new QRadioButton(QStringLiteral("RGB"), inhalt);
    rgb->setObjectName(QStringLiteral("vRGB"));
    // setChecked does not emit clicked, so vRGBClick does not run here and verlaufhls keeps its
    // value.
    rgb->setChecked(true);
    auto* hls = new QRadioButton(QStringLiteral("HLS"), inhalt);
    hls->setObjectName(QStringLiteral("vHLS"));
    auto* gegen = new QCheckBox(QStringLiteral("Farbkreis im Gegenuhrzeigersinn"), inhalt);
    gegen->setObjectName(QStringLiteral("CheckBox9"));
    // The direction matters to the HLS path alone, so vHLSClick shows this box and vRGBClick hides
    // it.
    gegen->hide();
    connect(rgb, &QRadioButton::clicked, this, [this] { vRGBClick(); });
    connect(hls, &QRadioButton::clicked, this, [this] { vHLSClick(); });
    connect(gegen, &QCheckBox::clicked, this, [this] { CheckBox9Click(); });
    zeile->addWidget(rgb);
    zeile->addWidget(hls);
    zeile->addWidget(gegen);

    auto* ecken = new QWidget(inhalt);
    ecken->setObjectName(QStringLiteral("Eckenpanel3"));
    auto* eckenzeile = new QHBoxLayout(ecken);
    eckenzeile->setContentsMargins(0, 0, 0, 0);
    eckenzeile->addWidget(new QLabel(QStringLiteral("Ecken:"), ecken));
    auto* feld = new QSpinBox(ecken);
    feld->setObjectName(QStringLiteral("FSpinEdit19"));
    feld->setRange(3, 99);
    feld->setValue(6);
    // Connected after setValue(6), so building the panel does not write eckenzahl. The upper limit
    // of 99 keeps the cast within 8 bits.
    connect(feld, &QSpinBox::valueChanged, this,
            [](int v) { eckenzahl = static_cast<std::uint8_t>(v); });
    eckenzeile->addWidget(feld);
    ecken->hide();
    zeile->addWidget(ecken);

    auto* transparenz = new QWidget(inhalt);
    transparenz->setObjectName(QStringLiteral("Panel16"));
    auto* tzeile = new QHBoxLayout(transparenz);
    tzeile->setContentsMargins(0, 0, 0, 0);
    tzeile->addWidget(new QLabel(QStringLiteral("0%"), transparenz));
    auto* regler = new QSlider(Qt::Horizontal, transparenz);
    regler->setObjectName(QStringLiteral("TrackBar3"));
    // Each of the 20 steps stands for 5 percent; TrackBar3Change does the conversion for the tool
    // tip.
    regler->setRange(0, 20);
    regler->setToolTip(QStringLiteral("Transparenz 0%"));
    connect(regler, &QSlider::valueChanged, this, [this] { TrackBar3Change(); });
    tzeile->addWidget(regler);
    tzeile->addWidget(new QLabel(QStringLiteral("100%"), transparenz));
    zeile->addWidget(transparenz);

    Verlaufpanel->layout()->addWidget(inhalt);
}

// Runs inside paintEvent as well as from the click handlers, so it fills the image and must not
// request a repaint itself, or painting would keep triggering itself.
void TFenster::verlaufberechnen() {
    auto* box = findChild<Verlaufpaintbox*>(QStringLiteral("verlaufpaintbox"));
    if (!box) return;
    verlaufvorschaumalen(box->bild, aktfarbe, aktflaechenfarbe);
}

void TFenster::vRGBClick() {
    verlaufhls = 0;
    // update() merely queues the repaint, so it may stand before the new image is computed.
    if (auto* w = findChild<QWidget*>(QStringLiteral("verlaufpaintbox"))) w->update();
    verlaufberechnen();
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("CheckBox9"))) c->hide();
    if (auto* e = findChild<QWidget*>(QStringLiteral("Eckenpanel3"))) e->move(635, e->y());
}

void TFenster::vHLSClick() {
    verlaufhls = 1;
    if (auto* w = findChild<QWidget*>(QStringLiteral("verlaufpaintbox"))) w->update();
    verlaufberechnen();
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("CheckBox9"))) c->show();
    if (auto* e = findChild<QWidget*>(QStringLiteral("Eckenpanel3"))) e->move(813, e->y());
}

void TFenster::CheckBox9Click() {
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("CheckBox9")))
        verlaufgegenuhrzeigersinn = c->isChecked() ? 1 : 0;
    verlaufberechnen();
    if (auto* w = findChild<QWidget*>(QStringLiteral("verlaufpaintbox"))) w->update();
}

void TFenster::TrackBar3Change() {
    auto* regler = findChild<QSlider*>(QStringLiteral("TrackBar3"));
    if (!regler) return;
    // Keeps the slider's step, not the percentage: position 7 is stored as 7 and shown as 35%.
    verlauftransparenz = static_cast<std::uint8_t>(regler->value());
    regler->setToolTip(QStringLiteral("Transparenz %1%").arg(5 * regler->value()));
}
