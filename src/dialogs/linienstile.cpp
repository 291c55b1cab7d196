/*
 * Edits line patterns directly in the global tables and shows each change in a preview and in the
 * list pictures. An edit handler writes its table entry and then calls musterzeigen, which draws
 * from the tables, so the write has to come first. FormShow copies the tables before editing
 * starts and reject copies them back, which leaves OK nothing to store. While code fills the
 * controls, unterdrueckt_ makes the handlers that test it return early. linienstilbildereintragen
 * stands apart from the editing and hands the pictures to the combo boxes of the window it is
 * given.
 */
#include "dialogs/linienstile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dialogknoepfe.h"
#include "dialogs/schraffurname.h"
#include "files/linienmuster.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/messagebox.h"
#include "platform/ui/dialoge.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"
#include "render/linienzeichnen.h"
#include "render/renderzustand.h"
#include "shell/attributlisten.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"

// ---- Cells --------------------------------------------------------------------------------------

namespace {

// The bits of a cell by column, in the order of Zellenspalte. Bit 0 has three uses: alone it is
// the point, together with bit 1 the short line, and next to a shape bit (32, 64 or 128) the
// filling. Point, short line, long line and filling therefore need tests of their own and cannot
// be read with a plain mask.
constexpr int zellenbit[] = {1, 3, 2, 4, 8, 16, 32, 64, 128, 1};
constexpr std::uint8_t formen = 32 | 64 | 128;

}  // namespace

// The point shows only if nothing else is in the cell. For the filling, bit 0 must be set and the
// value must exceed 32, which takes a shape bit, since the bits below 32 add up to 31 at most.
// Example: 33 shows square and filling, but neither point nor short line.
bool zellespalte(std::uint8_t z, int spalte) {
    switch (spalte) {
        case zsPunkt:
            return z == 1;
        case zsKurz:
            return (z & 3) == 3;
        case zsLang:
            return (z & 3) == 2;
        case zsFuellung:
            return (z & 1) && z > 32;
        default:
            return (z & zellenbit[spalte]) != 0;
    }
}

// Works out the new cell from the old one alone; the caller stores it and sets the boxes to match.
// Point, short line and long line replace each other: a click on the long line turns 1 or 3 into
// 2. A column outside the enum leaves the cell as it is.
std::uint8_t zelleklicken(std::uint8_t z, int spalte) {
    switch (spalte) {
        case zsPunkt:
            return z ^ 1;
        case zsKurz:
            if (z == 0 || z == 1 || z == 2) return 3;
            return z == 3 ? 0 : z;
        case zsLang:
            if (z == 3 || z == 1) return 2;
            if (z & 2) return z & ~2;
            z |= 2;
            // Bit 0 goes when the long line comes, since both low bits together would read as a
            // short line: 4 becomes 6, and the filled square 33 becomes 34.
            return z & ~1;
        case zsSenkrecht:
        case zsSchraeg1:
        case zsSchraeg2:
            return z ^ zellenbit[spalte];
        case zsQuadrat:
        case zsRaute:
        case zsKreis: {
            const int v = zellenbit[spalte];
            // A shape that holds only its filling goes together with it, 33 to 0; otherwise a lone
            // bit 0 would remain and show as a point.
            if (z == v + 1) return 0;
            if (z & v) return z & ~v;
            // A point must not turn into the filling of the new shape: 1 becomes 32, not 33. In
            // the same way a short line gives up both its bits, so 7 with a square becomes 36.
            if (z == 1) z = 0;
            if ((z & 3) == 3) z &= ~3;
            return z | v;
        }
        case zsFuellung:
            return z ^ 1;
        default:
            return z;
    }
}

double strichlaengerunden(double laenge) {
    // nearbyint follows the rounding mode, by default halves to even: 0.125 gives 12.5 and so
    // 0.12, 0.375 gives 37.5 and so 0.38.
    return std::nearbyint(laenge * 100.0) / 100.0;
}

// ---- Pictures -----------------------------------------------------------------------------------

namespace {

// The pictures and the preview are drawn at this view scale.
constexpr double bildzoom = 0.125;

// Switches the global view scale for as long as the object lives. The member initialisers save
// both globals before the constructor body overwrites them, and the destructor puts them back on
// every way out of the scope.
struct Zoomsicherung {
    double zoom = zoomfaktor, massstab = bildmassstab;
    Zoomsicherung() {
        zoomfaktor = bildzoom;
        bildmassstab = 0;
    }
    ~Zoomsicherung() {
        zoomfaktor = zoom;
        bildmassstab = massstab;
    }
};

// Draws into the image as it is, so the image must already have its size, and the caller must hold
// a Zoomsicherung for the picture scale to apply.
void linieinsbild(QImage& bild, int typ, std::uint8_t stift, bool rahmen) {
    bild.fill(Qt::white);
    platform::ImageCanvas c(bild);
    if (rahmen) {
        c.setPenColor(0);
        c.setPenWidth(1);
        // Without a brush the rectangle is only a frame; the solid brush is set again before the
        // line is drawn.
        c.setBrushStyle(platform::BrushStyle::Clear);
        c.rectangle(0, 0, bild.width(), bild.height());
        c.setBrushStyle(platform::BrushStyle::Solid);
    }
    const double y = std::nearbyint(bild.height() / 2.0);
    liniezeichnen(c, stift, 0, y, bild.width(), y, static_cast<TLinientyp>(typ), 0);
}

// The type a picture of the form shows.
int bildtyp(int nummer) {
    // Pictures 1..20 stand for types 12..31 and pictures 21..74 for types 71..124, so 21 gives 71.
    // linienstilbildereintragen holds the reverse of this rule; change both together.
    return nummer <= 20 ? nummer + 11 : nummer + 50;
}

}  // namespace

void linienbildzeichnen(QImage& bild, int typ) {
    const Zoomsicherung z;
    // An image that already has the right size and format is drawn over; any other, also an empty
    // one, is replaced first.
    if (bild.size() != QSize(linienbildbreite, linienbildhoehe) ||
        bild.format() != QImage::Format_BGR888)
        bild = QImage(linienbildbreite, linienbildhoehe, QImage::Format_BGR888);
    linieinsbild(bild, typ, 99, false);
}

// ---- The form -----------------------------------------------------------------------------------

namespace {

// Indexed by column, so the order must follow Zellenspalte. The boxes carry no text of their own,
// and these words become their tooltips and accessible names.
const char* const spaltenhinweise[10] = {
    "Punkt",   "kurze Linie", "lange Linie", "senkrechte Linie", "schräge Linie", "schräge Linie",
    "Quadrat", "Raute",       "Kreis",       "Füllung"};

QPushButton* knopf(QWidget* eltern, const char* name, const QString& titel) {
    auto* b = new QPushButton(titel, eltern);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press the
    // one that has the focus. Here Enter is left to ok_button, the default button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Tlinien_form::Tlinien_form(QWidget* parent) : QDialog(parent) {
    // Lets linienstilbildereintragen find the pictures without a pointer to the form. If a second
    // form is made, the newest one counts.
    instanz_ = this;
    setObjectName(QStringLiteral("linien_form"));
    setWindowTitle(QStringLiteral("Eigene Linienstile"));
    setModal(false);
    auto* spalte = new QVBoxLayout(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    spalte->addWidget(PageControl1);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* s1 = new QVBoxLayout(TabSheet1);
    auto* z1 = new QHBoxLayout;
    z1->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), TabSheet1));
    ComboBox1 = new QComboBox(TabSheet1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    z1->addWidget(ComboBox1, 1);
    s1->addLayout(z1);
    auto* laengen = new QGroupBox(QStringLiteral(" Strichlängen "), TabSheet1);
    auto* gl = new QGridLayout(laengen);
    for (int i = 0; i < 12; ++i) {
        auto* l = new QLabel(
            i % 2 == 0 ? QStringLiteral("Stift unten:") : QStringLiteral("Stift oben:"), laengen);
        auto* f = new TFSpinEdit(laengen);
        f->setObjectName(QStringLiteral("abstand%1").arg(i + 1));
        f->setRange(0, 100);
        f->setIncrement(0.5);
        // Two decimals: the table keeps hundredths, and showing fewer would
        // change a length the user never touched when a field is left.
        f->setDecimals(2);
        f->setValue(5.0);
        abstand[i] = f;
        // Two lengths share a row, each taking three grid columns for label, field and unit: i = 7
        // lands in row 3 from column 3 on. Even i is pen down, odd i pen up.
        const int zeile = i / 2, sp = (i % 2) * 3;
        gl->addWidget(l, zeile, sp);
        gl->addWidget(f, zeile, sp + 1);
        gl->addWidget(new QLabel(QStringLiteral("mm"), laengen), zeile, sp + 2);
        connect(f, &QLineEdit::editingFinished, this, [this, i] { abstandExit(i + 1); });
    }
    s1->addWidget(laengen);
    PageControl1->addTab(TabSheet1, QStringLiteral("Einfache Muster"));

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* s2 = new QHBoxLayout(TabSheet2);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), TabSheet2));
    namen = new QListWidget(TabSheet2);
    namen->setObjectName(QStringLiteral("namen"));
    links->addWidget(namen);
    s2->addLayout(links);
    auto* definition = new QGroupBox(QStringLiteral(" Definition "), TabSheet2);
    auto* gd = new QGridLayout(definition);
    gd->setSpacing(1);
    for (int s = 1; s <= 12; ++s) {
        gd->addWidget(new QLabel(QStringLiteral("Abschnitt %1:").arg(s), definition), s, 0);
        for (int k = 0; k < 10; ++k) {
            // Boxes are numbered from 1 through all sections: section 2, column 3 is box 14.
            // CheckBoxClick undoes this sum, and element 0 of CheckBox stays null.
            const int n = 10 * s - 9 + k;
            auto* b = new QCheckBox(definition);
            b->setObjectName(QStringLiteral("CheckBox%1").arg(n));
            b->setToolTip(QString::fromUtf8(spaltenhinweise[k]));
            b->setAccessibleName(QStringLiteral("Abschnitt %1: %2")
                                     .arg(s)
                                     .arg(QString::fromUtf8(spaltenhinweise[k])));
            CheckBox[n] = b;
            gd->addWidget(b, s, k + 1);
            // clicked comes only from the user, not from setChecked, so filling the boxes from a
            // cell does not count as an edit.
            connect(b, &QCheckBox::clicked, this, [this, n] { CheckBoxClick(n); });
        }
    }
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(definition);
    RadioButton1 =
        new QRadioButton(QStringLiteral("Abschnittslänge abhängig von der Stiftbreite"), TabSheet2);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Abschnittslänge fest: "), TabSheet2);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    FSpinEdit1 = new TFSpinEdit(TabSheet2);
    FSpinEdit1->setObjectName(QStringLiteral("FSpinEdit1"));
    FSpinEdit1->setRange(0.01, 10);
    FSpinEdit1->setMaxLength(4);
    FSpinEdit1->setDecimals(2);
    FSpinEdit1->setValue(1.0);
    rechts->addWidget(RadioButton1);
    auto* fz = new QHBoxLayout;
    fz->addWidget(RadioButton2);
    fz->addWidget(FSpinEdit1);
    fz->addWidget(new QLabel(QStringLiteral("mm"), TabSheet2));
    rechts->addLayout(fz);
    s2->addLayout(rechts);
    PageControl1->addTab(TabSheet2, QStringLiteral("Komplexe Muster"));

    auto* vorschaugruppe = new QGroupBox(QStringLiteral("Vorschau"), this);
    auto* vl = new QVBoxLayout(vorschaugruppe);
    LinienVorschau = new QLabel(vorschaugruppe);
    LinienVorschau->setObjectName(QStringLiteral("LinienVorschau"));
    LinienVorschau->setFixedSize(400, 40);
    vl->addWidget(LinienVorschau);
    spalte->addWidget(vorschaugruppe);
    vorschau_ = QImage(LinienVorschau->size(), QImage::Format_BGR888);
    vorschau_.fill(Qt::white);

    auto* knoepfe = new QHBoxLayout;
    Button5 = knopf(this, "rename_btn", QStringLiteral("Umbenennen..."));
    Button1 = knopf(this, "Button1", QStringLiteral("&Laden..."));
    Button4 = knopf(this, "Button4", QStringLiteral("S&peichern..."));
    AlsStandard_Btn = knopf(this, "AlsStandard_Btn", QStringLiteral("als &Standard"));
    ok_button = knopf(this, "ok_button", QStringLiteral("&OK"));
    ok_button->setDefault(true);
    Button2 = knopf(this, "Button2", QStringLiteral("A&bbrechen"));
    Button3 = knopf(this, "Button3", QStringLiteral("&Hilfe"));
    for (QPushButton* b : {Button5, Button1, Button4, AlsStandard_Btn}) knoepfe->addWidget(b);
    knoepfe->addStretch();
    for (QPushButton* b : {ok_button, Button2, Button3}) knoepfe->addWidget(b);
    spalte->addLayout(knoepfe);

    // activated is sent only for a choice by the user, so listenfuellen can clear and refill the
    // box without starting the handler.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(namen, &QListWidget::itemClicked, this, [this] { namenClick(); });
    // This covers a change of row by keyboard, while itemClicked also answers a click on the row
    // already chosen. The signal comes from changes made by code too, hence the flag.
    connect(namen, &QListWidget::currentRowChanged, this, [this] {
        if (!unterdrueckt_) namenClick();
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(FSpinEdit1, &QLineEdit::editingFinished, this, [this] { FSpinEdit1Change(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(AlsStandard_Btn, &QPushButton::clicked, this, [this] { AlsStandard_BtnClick(); });
    connect(ok_button, &QPushButton::clicked, this, [this] { ok_buttonClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    // The pictures need their size before RenderLines, because linieinsbild paints into them
    // without allocating.
    for (QImage& b : bilder_) {
        b = QImage(linienbildbreite, linienbildhoehe, QImage::Format_BGR888);
        b.fill(Qt::white);
    }
    listenfuellen();
    RenderLines();
}

Tlinien_form::~Tlinien_form() {
    // A newer form may have taken over the pointer, which must then stay.
    if (instanz_ == this) instanz_ = nullptr;
}

void Tlinien_form::RenderLines() {
    const Zoomsicherung z;
    for (int n = 1; n <= 74; ++n) linieinsbild(bilder_[n - 1], bildtyp(n), 99, false);
}

// Redraws the preview and the matching list picture from the tables, so changed values must be
// stored before the call. Pattern 3 is type 14 and picture 3; pattern 75 is type 75 and picture
// 25. The inner block ends the picture scale before the boxes are updated.
void Tlinien_form::musterzeigen(int m) {
    {
        const Zoomsicherung z;
        const int typ = m < 70 ? m + 11 : m;
        linieinsbild(vorschau_, typ, 98, true);
        LinienVorschau->setPixmap(QPixmap::fromImage(vorschau_));
        const int bild = m >= 71 && m <= 124 ? m - 50 : m;
        if (bild >= 1 && bild <= 74) linieinsbild(bilder_[bild - 1], typ, 99, false);
    }
    // Only the complex patterns have section boxes. The enabled states follow here, after
    // setzemuster or CheckBoxClick has set the check marks.
    if (m < 70) checkboxstatus();
}

// Loads the chosen complex pattern from the tables into the boxes, the radio buttons and the
// length field. It leaves the enabled states alone; they come with the next musterzeigen for a
// complex pattern.
void Tlinien_form::setzemuster() {
    unterdrueckt_ = true;
    const int k = komplexgewaehlt() - 1;
    for (int s = 1; s <= 12; ++s) {
        const std::uint8_t z = komplexmusterzellen[k][s - 1];
        for (int sp = 0; sp < 10; ++sp) CheckBox[10 * s - 9 + sp]->setChecked(zellespalte(z, sp));
    }
    (komplexmusterlaengefest[k] ? RadioButton2 : RadioButton1)->setChecked(true);
    FSpinEdit1->setValue(komplexmusterlaenge[k]);
    unterdrueckt_ = false;
}

// Derives from the check marks which boxes may be clicked: the filling needs a shape, the point
// needs a section without lines or shapes, and the short line cannot go with a shape. With only
// the square checked, filling is enabled while point and short line are disabled. A disabled box
// is also unchecked, but the table is not written.
void Tlinien_form::checkboxstatus() {
    unterdrueckt_ = true;
    for (int s = 1; s <= 12; ++s) {
        const auto box = [&](int sp) { return CheckBox[10 * s - 9 + sp]; };
        const auto frei = [&](int sp, bool an) {
            box(sp)->setEnabled(an);
            if (!an) box(sp)->setChecked(false);
        };
        const bool form =
            box(zsQuadrat)->isChecked() || box(zsRaute)->isChecked() || box(zsKreis)->isChecked();
        bool anderes = false;
        for (int sp = zsKurz; sp <= zsKreis; ++sp) anderes = anderes || box(sp)->isChecked();
        frei(zsFuellung, form);
        frei(zsPunkt, !anderes);
        frei(zsKurz, !form);
    }
    unterdrueckt_ = false;
}

void Tlinien_form::strichlaengenzeigen(int k) {
    // Dash pattern k lies in table row 10 + k, so pattern 1 is row 11. strichlaengenuebernehmen
    // writes by the same rule.
    const int r = 10 + k;
    for (int i = 0; i < 12; ++i) abstand[i]->setValue(strichmusterstriche[r][i]);
}

// Takes over all twelve fields, not just the one that was left, so the fields must show pattern k
// when this runs.
void Tlinien_form::strichlaengenuebernehmen(int k) {
    const int r = 10 + k;
    double summe = 0;
    for (int i = 0; i < 12; ++i) {
        // The text, not the single-precision value: a typed half must stay
        // a half to round to the even neighbour.
        bool ok = false;
        const double v = platform::zahlenlocale().toDouble(abstand[i]->text(), &ok);
        // Text that is not a number counts as 0. The total is summed from the rounded lengths and
        // so agrees with what the table holds.
        strichmusterstriche[r][i] = strichlaengerunden(ok ? v : 0.0);
        summe += strichmusterstriche[r][i];
    }
    strichmusterlaengen[r][0] = summe;
    strichmusterlaengen[r][1] = 12;
}

// ---- Showing ------------------------------------------------------------------------------------

void Tlinien_form::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void Tlinien_form::listenfuellen() {
    unterdrueckt_ = true;
    ComboBox1->clear();
    namen->clear();
    // The name table holds the complex names first and the simple ones after them. With 20 of
    // each, entry 2 of the list is name 2 and entry 2 of the combo box is name 22.
    for (int k = 0; k < komplexmusteranzahl; ++k) {
        ComboBox1->addItem(linienmusternamen[komplexmusteranzahl + k]);
        namen->addItem(linienmusternamen[k]);
    }
    // Both selections return to the first entry, so callers must then load the controls for
    // pattern 1.
    ComboBox1->setCurrentIndex(0);
    namen->setCurrentRow(0);
    unterdrueckt_ = false;
}

void Tlinien_form::FormShow() {
    // The restore point is taken once per opening: activating the window
    // again (after a question box, or a look at the drawing) must neither
    // move it nor lose the chosen pattern.
    sichern();
    mitokgeschlossen = false;
    listenfuellen();
    // Needs the row that listenfuellen has just selected. The 1 in the next call likewise matches
    // the first entry of the combo box.
    setzemuster();
    strichlaengenzeigen(1);
    vorschaudesgewaehlten();
    ok_button->setFocus();
}

int Tlinien_form::komplexgewaehlt() const {
    // Without a current row Qt gives -1, which is treated as the first pattern, so the result
    // minus 1 can always index the tables.
    return std::clamp(namen->currentRow(), 0, komplexmusteranzahl - 1) + 1;
}

int Tlinien_form::einfachgewaehlt() const {
    return std::clamp(ComboBox1->currentIndex(), 0, komplexmusteranzahl - 1) + 1;
}

void Tlinien_form::vorschaudesgewaehlten() {
    if (PageControl1->currentIndex() == 0)
        musterzeigen(70 + einfachgewaehlt());
    else
        musterzeigen(komplexgewaehlt());
}

void Tlinien_form::ComboBox1Change() {
    strichlaengenzeigen(einfachgewaehlt());
    musterzeigen(70 + einfachgewaehlt());
}

void Tlinien_form::namenClick() {
    setzemuster();
    musterzeigen(komplexgewaehlt());
}

void Tlinien_form::PageControl1Change() {
    if (PageControl1->currentIndex() == 0) {
        // The simple page loads its lengths again, whereas the complex page keeps its controls and
        // needs only the shared preview and the enabled states.
        ComboBox1Change();
    } else {
        musterzeigen(komplexgewaehlt());
    }
}

// ---- Editing ------------------------------------------------------------------------------------

void Tlinien_form::abstandExit(int feld) {
    if (feld < 1 || feld > 12) return;
    // Checked first, so that the text read next is the one the check leaves in the field.
    platform::eingabepruefen_spin(abstand[feld - 1], 0, 100);
    const int k = einfachgewaehlt();
    strichlaengenuebernehmen(k);
    musterzeigen(70 + k);
}

void Tlinien_form::CheckBoxClick(int box) {
    if (unterdrueckt_ || box < 1 || box > 120) return;
    // Both results count from 0: box 14 is section 1, column 3. With an empty cell, that click
    // stores 4, the vertical line.
    const int s = (box - 1) / 10, sp = (box - 1) % 10;
    const int k = komplexgewaehlt() - 1;
    std::uint8_t& z = komplexmusterzellen[k][s];
    z = zelleklicken(z, sp);
    // The section's boxes show the new cell; the enabled rules follow in
    // musterzeigen.
    unterdrueckt_ = true;
    // The clicked box has already toggled itself, but the cell decides: a click may change other
    // columns or nothing at all. Since s counts from 0 here, the first box of the section is 10 *
    // s + 1.
    for (int c = 0; c < 10; ++c) CheckBox[10 * s + 1 + c]->setChecked(zellespalte(z, c));
    unterdrueckt_ = false;
    musterzeigen(k + 1);
}

// The two radio handlers change only the flag. The fixed length stays in its table, so switching
// back finds it again.
void Tlinien_form::RadioButton1Click() {
    if (unterdrueckt_) return;
    komplexmusterlaengefest[komplexgewaehlt() - 1] = 0;
    musterzeigen(komplexgewaehlt());
}

void Tlinien_form::RadioButton2Click() {
    if (unterdrueckt_) return;
    komplexmusterlaengefest[komplexgewaehlt() - 1] = 1;
    musterzeigen(komplexgewaehlt());
}

void Tlinien_form::FSpinEdit1Change() {
    if (unterdrueckt_) return;
    platform::eingabepruefen_spin(FSpinEdit1, 0.01, 10);
    bool ok = false;
    const double v = platform::zahlenlocale().toDouble(FSpinEdit1->text(), &ok);
    // Text that cannot be read leaves the old length in place. The length is stored whichever
    // radio button is chosen.
    if (ok) komplexmusterlaenge[komplexgewaehlt() - 1] = static_cast<float>(v);
    musterzeigen(komplexgewaehlt());
}

void Tlinien_form::Button5Click() {
    const bool einfach = PageControl1->currentIndex() == 0;
    // An index into the shared name table: the third simple pattern gives 20 + 3 - 1 = 22, the
    // third complex one 2.
    const int index = einfach ? komplexmusteranzahl + einfachgewaehlt() - 1 : komplexgewaehlt() - 1;
    // Borrows the hatch name form with a caption and label of its own and
    // the field preset; both are put back afterwards.
    if (!schraffur_name) return;
    Tschraffur_name& d = *schraffur_name;
    const QString titel = d.windowTitle(), beschriftung = d.Label1->text();
    d.setWindowTitle(QStringLiteral("Linienstil-Namen ändern"));
    d.Label1->setText(QStringLiteral("Name für Linienstil:"));
    d.schraffurname_neu->setText(linienmusternamen[index]);
    d.feldleeren = false;
    const bool ok = platform::execDialog(d) == QDialog::Accepted;
    const QString name = d.schraffurname_neu->text();
    d.setWindowTitle(titel);
    d.Label1->setText(beschriftung);
    d.feldleeren = true;
    // A cancel or a blank name keeps the old one. The trimming serves the test only; the name is
    // stored with its spaces.
    if (ok && !name.trimmed().isEmpty()) {
        linienmusternamen[index] = name;
        if (einfach)
            ComboBox1->setItemText(index - komplexmusteranzahl, name);
        else
            namen->item(index)->setText(name);
    }
    // Both kinds share one preview, and the last call wins, so on the simple page the dash pattern
    // has to be drawn second.
    musterzeigen(komplexgewaehlt());
    if (einfach) musterzeigen(70 + einfachgewaehlt());
}

void Tlinien_form::Button1Click() {
    // The question appears only if there are objects; in an empty drawing the file is loaded at
    // once.
    if (objektanzahl > 0 &&
        platform::showMessage(platform::MsgIcon::Warning,
                              QStringLiteral("Laden neuer Linienmuster überschreibt die "
                                             "vorhandenen selbstdefinierten Linienmuster in der "
                                             "Zeichnung! Fortfahren?"),
                              platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    const QString datei = platform::openFileName(this, QStringLiteral("Linienmuster laden"),
                                                 QFileInfo(linienmusterdatei).absolutePath(),
                                                 QStringLiteral("Linienmuster (*.qlm)"));
    if (datei.isEmpty() || !QFileInfo::exists(datei)) return;
    linienmusterdatei = datei;
    // The restore point is not renewed, so a cancel also takes back loaded patterns.
    // linienmusterdatei is not part of it and keeps the new path.
    linienmusterdateilesen(datei);
    const int seite = PageControl1->currentIndex();
    listenfuellen();
    setzemuster();
    strichlaengenzeigen(1);
    RenderLines();
    PageControl1->setCurrentIndex(seite);
    vorschaudesgewaehlten();
}

void Tlinien_form::Button4Click() {
    QString datei = platform::saveFileName(this, QStringLiteral("Linienmuster speichern"),
                                           QFileInfo(linienmusterdatei).absolutePath(),
                                           QStringLiteral("Linienmuster (*.qlm)"));
    if (datei.isEmpty()) return;
    // Only a name without any suffix is completed: "muster" becomes "muster.qlm", while
    // "muster.txt" stays. The tables are written as they stand, including edits not yet confirmed.
    if (QFileInfo(datei).suffix().isEmpty()) datei += QStringLiteral(".qlm");
    linienmusterdatei = datei;
    linienmusterdateischreiben(datei);
}

void Tlinien_form::AlsStandard_BtnClick() {
    standardlinienmusterspeichern();
}

void Tlinien_form::ok_buttonClick() {
    // The edits are in the tables already; OK merely leaves the restore point unused.
    mitokgeschlossen = true;
    accept();
}

void Tlinien_form::Button2Click() {
    reject();
}

void Tlinien_form::reject() {
    // Cancel, Esc and the window's close button all take the changes back.
    zurueckholen();
    // The list pictures still show the discarded edits and must be drawn again from the restored
    // tables.
    RenderLines();
    // Set here as well as on OK, so the flag tells that the form was closed, not in which way.
    mitokgeschlossen = true;
    QDialog::reject();
}

void Tlinien_form::Button3Click() {
    dialoghilfezeigen(541);
}

// Copies the six tables by value. A table that the form learns to edit must be added here, in
// Sicherung and in zurueckholen, or a cancel would leave its changes standing.
void Tlinien_form::sichern() {
    sicherung_.namen = linienmusternamen;
    sicherung_.zellen = komplexmusterzellen;
    sicherung_.fest = komplexmusterlaengefest;
    sicherung_.laenge = komplexmusterlaenge;
    sicherung_.laengen = strichmusterlaengen;
    sicherung_.striche = strichmusterstriche;
}

void Tlinien_form::zurueckholen() {
    linienmusternamen = sicherung_.namen;
    komplexmusterzellen = sicherung_.zellen;
    komplexmusterlaengefest = sicherung_.fest;
    komplexmusterlaenge = sicherung_.laenge;
    strichmusterlaengen = sicherung_.laengen;
    strichmusterstriche = sicherung_.striche;
}

// ---- The main window's lists --------------------------------------------------------------------

void linienstilbildereintragen(QWidget& fenster) {
    Tlinien_form* form = Tlinien_form::instanz();
    // Keeps one pixmap per line type for this call, so a type that occurs in several lists is
    // converted once. The index is the type itself; element 0 is not used.
    std::array<QPixmap, 125> bild;
    const auto holen = [&](int typ) -> const QPixmap& {
        // A type outside 1..124 gets the picture of type 1 and can never index past the array.
        if (typ < 1 || typ > 124) typ = 1;
        QPixmap& p = bild[typ];
        if (!p.isNull()) return p;
        // The reverse of bildtyp: type 14 is picture 3, type 75 picture 25. 0 marks a type the
        // form has no picture of, which is then drawn here, as is every type when no form exists.
        const int nummer = typ >= 12 && typ <= 31 ? typ - 11 : typ >= 71 ? typ - 50 : 0;
        if (form && nummer > 0) {
            p = QPixmap::fromImage(form->ExtraImage(nummer));
        } else {
            QImage b;
            linienbildzeichnen(b, typ);
            p = QPixmap::fromImage(b);
        }
        return p;
    };
    const auto eintragen = [&](const char* name, auto&& typvon) {
        auto* c = fenster.findChild<QComboBox*>(QString::fromLatin1(name));
        if (!c) return;
        c->setIconSize(QSize(linienbildbreite, linienbildhoehe));
        // Only entries that exist now get a picture, so the lists must be filled before this runs.
        // A name not found in the window is skipped.
        for (int i = 0; i < c->count(); ++i)
            c->setItemData(i, holen(typvon(i)), Qt::DecorationRole);
    };
    for (const char* n :
         {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox18", "ComboBox20", "ComboBox26"})
        eintragen(n, [](int i) { return int(linientypvoneintrag(i)); });
    eintragen("ComboBox13", [](int i) { return auswahllinientypvonindex(i); });
    for (const char* n : {"ComboBox22", "ComboBox23", "ComboBox24", "ComboBox25"})
        eintragen(n, [](int i) { return std::max<int>(1, zuzuzlinientyp(i, 1)); });
}
