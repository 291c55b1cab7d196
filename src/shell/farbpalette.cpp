/*
 * Keeps the 45 palette colours in standardfarben, turns that table into file bytes and back, and
 * works out which swatch columns a tool group enables. Colours travel as 32-bit values with red in
 * the lowest byte and become QColor only for painting and for the dialog. Defaults and file
 * reading both write straight into standardfarben, so swatches show new values only once
 * farbesetzen is called on them.
 */
#include "shell/farbpalette.h"

#include <QApplication>
#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>

#include "platform/canvas.h"
#include "platform/ui/dialoge.h"

namespace {

// Red takes the low byte: rgb(255, 128, 0) gives 0x0080FF. Arguments must lie in 0..255, since a
// larger one would spill into the next channel.
constexpr std::int32_t rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

constexpr std::int32_t standardwerte[palettenfarben] = {
    rgb(0, 0, 0),       rgb(64, 64, 64),    rgb(128, 128, 128), rgb(192, 192, 192),
    rgb(255, 255, 255), rgb(255, 192, 192), rgb(255, 128, 128), rgb(255, 64, 64),
    rgb(255, 0, 0),     rgb(192, 0, 0),     rgb(128, 0, 0),     rgb(128, 64, 0),
    rgb(192, 128, 0),   rgb(255, 128, 0),   rgb(255, 192, 0),   rgb(255, 255, 0),
    rgb(255, 255, 128), rgb(255, 255, 192), rgb(192, 255, 192), rgb(128, 255, 128),
    rgb(64, 255, 64),   rgb(0, 255, 0),     rgb(0, 192, 0),     rgb(0, 128, 0),
    rgb(0, 128, 64),    rgb(0, 192, 128),   rgb(0, 255, 192),   rgb(0, 255, 255),
    rgb(128, 255, 255), rgb(192, 255, 255), rgb(192, 192, 255), rgb(128, 128, 255),
    rgb(64, 64, 255),   rgb(0, 0, 255),     rgb(0, 0, 192),     rgb(0, 0, 128),
    rgb(64, 0, 128),    rgb(128, 0, 192),   rgb(192, 0, 255),   rgb(255, 0, 255),
    rgb(255, 64, 255),  rgb(255, 128, 255), rgb(255, 192, 255), rgb(255, 0, 192),
    rgb(255, 0, 128),
};

// The first byte is the length of the five letters after it, so the mark takes 6 bytes without the
// terminating zero.
constexpr char palettenkennung[] = "\x05MKPAL";

using F = Farbmodus;
// The two flags of the row whose last field is true are not used: palettenzustandfuer takes its
// columns from the area panel instead.
constexpr Palettengruppe gruppen[] = {
    {u"Bearbeitungsfunktionen", true, true, F::normal, false},
    {u"Zoomfunktionen", false, false, F::normal, false},
    {u"Nullpunktfunktionen", false, false, F::normal, false},
    {u"Hilfslinienfunktionen", false, false, F::normal, false},
    {u"Zeichenfunktionen", true, false, F::normal, false},
    {u"Flächenfunktionen", true, true, F::normal, true},
    {u"Konstruktionsfunktionen", true, false, F::normal, false},
    {u"Werkzeugfunktionen", true, false, F::normal, false},
    {u"Farbverlaufsfunktionen", true, true, F::normal, false},
    {u"Bitmapfunktionen", false, false, F::normal, false},
    {u"Textfunktionen", true, true, F::textfarben, false},
    {u"Bemaßungsfunktionen", true, false, F::bemassungsfarben, false},
    {u"Architekturfunktionen", true, true, F::normal, false},
};

}  // namespace

void standardpalettesetzen() {
    // standardfarben counts from 1, the table of defaults from 0.
    for (int i = 1; i <= palettenfarben; ++i) standardfarben[i] = standardwerte[i - 1];
}

QByteArray palettedatei() {
    QByteArray d(palettenkennung, 6);
    d.append(2, '\0');
    d.append(static_cast<char>(palettenfarben));
    for (int i = 1; i <= palettenfarben; ++i) {
        const auto f = static_cast<std::uint32_t>(standardfarben[i]);
        // Lowest byte first on any machine: 0x0080FF is stored as FF 80 00 00.
        for (int k = 0; k < 4; ++k) d.append(static_cast<char>((f >> (8 * k)) & 0xFF));
    }
    return d;
}

bool palettedateilesen(const QByteArray& daten) {
    if (daten.size() < 8 || !daten.startsWith(QByteArray(palettenkennung, 6))) return false;
    // A file that ends before the count is accepted and leaves the palette as it is.
    if (daten.size() < 9) return true;
    // The count is read unsigned; as a signed char, 200 would become -56 and no colour would be
    // read.
    const int n = std::min<int>(static_cast<std::uint8_t>(daten[8]), palettenfarben);
    for (int i = 0; i < n; ++i) {
        const qsizetype p = 9 + 4 * i;
        // Entries beyond the end keep their old colour: 20 bytes hold two whole colours, and the
        // third, at 17..20, is dropped.
        if (p + 4 > daten.size()) break;
        std::uint32_t f = 0;
        for (int k = 0; k < 4; ++k)
            f |= std::uint32_t(static_cast<std::uint8_t>(daten[p + k])) << (8 * k);
        standardfarben[i + 1] = static_cast<std::int32_t>(f);
    }
    return true;
}

bool palettedateischreiben(const QString& name) {
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray d = palettedatei();
    if (f.write(d) != d.size()) {
        // After a short write the temporary file is discarded, so the existing palette stays in
        // place.
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

std::span<const Palettengruppe> palettengruppen() {
    return gruppen;
}

Palettenzustand palettenzustandfuer(const Palettengruppe& g, bool rand, bool textur) {
    // With both boxes checked the line column is on and the fill column off, because a texture
    // replaces the fill colour.
    if (g.flaechengruppe) return {rand, !textur, g.modus};
    return {g.linien, g.flaechen, g.modus};
}

// ---- Swatches --------------------------------------------------------------------------

Farbfeld::Farbfeld(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void Farbfeld::farbesetzen(std::int32_t farbe) {
    // farbe_ starts at -1, so even black (0) counts as a change the first time.
    if (farbe == farbe_) return;
    farbe_ = farbe;
    update();
}

void Farbfeld::paintEvent(QPaintEvent* e) {
    // Painted here: styles may ignore a palette's window colour.
    QPainter p(this);
    p.fillRect(rect(), platform::toQColor(static_cast<platform::COLORREF>(farbe_)));
    // The painter must end before the base class opens its own on the same widget; the frame then
    // lies over the fill.
    p.end();
    QFrame::paintEvent(e);
}

void Farbfeld::mousePressEvent(QMouseEvent* e) {
    if (druck) druck(e->button());
}

void Farbfeld::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing outside the swatch cancels the click, though druck has already run on the press.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && klick) klick();
}

std::int32_t knopffarbe() {
    const QColor c = QApplication::palette().color(QPalette::Button);
    return rgb(c.red(), c.green(), c.blue());
}

std::int32_t ausgegraut(std::int32_t farbe) {
    const auto c = static_cast<platform::COLORREF>(farbe);
    // The weights add up to 100 and the 50 rounds: pure red gives (7650 + 50) / 100 = 77. With a
    // button channel of 240 the result is (77 + 240 + 1) / 2 = 159.
    const int grau =
        (30 * platform::redOf(c) + 59 * platform::greenOf(c) + 11 * platform::blueOf(c) + 50) / 100;
    const QColor k = QApplication::palette().color(QPalette::Button);
    const auto mitte = [grau](int knopf) { return (grau + knopf + 1) / 2; };
    return rgb(mitte(k.red()), mitte(k.green()), mitte(k.blue()));
}

bool farbauswahl(QWidget* parent, std::int32_t& farbe) {
    QColorDialog d(parent);
    d.setObjectName(QStringLiteral("Farbauswahl"));
    d.setWindowTitle(QStringLiteral("Farbe"));
    d.setCurrentColor(platform::toQColor(static_cast<platform::COLORREF>(farbe)));
    // On cancel farbe keeps the caller's value.
    if (platform::execDialog(d) != QDialog::Accepted) return false;
    const QColor c = d.currentColor();
    farbe = rgb(c.red(), c.green(), c.blue());
    return true;
}
