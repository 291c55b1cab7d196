/*
 * Edits hatch patterns of six directions with five lines each, one pattern at a time in muster_. A
 * change in a field is read into the shown direction and redrawn. Switching the tab or the
 * pattern, or pressing OK, reads the fields first, and the pattern's file is written on a switch
 * of pattern and on OK. The opposite way, from muster_ to the fields, runs with unterdrueckt_ set,
 * so that filling a field does not count as an edit. The main window's hatch list and the current
 * hatch follow what happens here.
 */
#include "dialogs/schraffurdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dialogs/dialogknoepfe.h"
#include "dialogs/schraffurfehler.h"
#include "dialogs/schraffurname.h"
#include "files/einstellungsdatei.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "model/zahltexte.h"
#include "platform/canvas.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/rounding.h"
#include "platform/ui/dialoge.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"
#include "render/renderzustand.h"
#include "render/schraffur.h"
#include "resources/stringtabelle.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"

namespace {

constexpr int hilfethema = 528;
constexpr int vorschaugroesse = 161;
// Stored units per preview pixel: the preview shows the sheet at 1:1.
constexpr double vorschaumassstab = 0.125;
// Distances of a pattern meant at the drawing's scale are shown at 1:100.
constexpr double vorschauzeichnungsmassstab = 100.0;
// The largest distance in millimetres; a scale-dependent pattern's are 100
// times larger.
constexpr double groessterabstand = 1000.0;
// Stands between a pattern's name and the eight-digit installation number. Both together are 10
// characters, and 14 with ".QSC"; the chopped(10) and chopped(14) calls in this file depend on
// these lengths.
const QString klammern = QStringLiteral("()");

QString vorschautitel(bool massstabsabhaengig) {
    return massstabsabhaengig ? QStringLiteral(" Vorschau (1:100) ")
                              : QStringLiteral(" Vorschau (1:1) ");
}

// An installation number the start accepts and that is not the shipped
// library's: eight digits.
bool kennzahlgueltig(const QString& text) {
    if (text.size() != 8 || text == schraffurbibliothekskennzahl) return false;
    // Compares with '0' to '9' directly, because QChar::isDigit would also accept the digits of
    // other scripts.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The items with their pictures; the position stays where it was when it
// still exists.
void eintraegekopieren(const QComboBox* quelle, QComboBox* ziel) {
    const int vorher = ziel->currentIndex();
    // Clearing and refilling would otherwise emit currentIndexChanged, and aenderung would take
    // the half-filled lists for an edit. A missing source leaves the target empty, since it is
    // cleared before the check.
    const QSignalBlocker still(ziel);
    ziel->clear();
    if (!quelle) return;
    for (int i = 0; i < quelle->count(); ++i) {
        ziel->addItem(quelle->itemText(i));
        if (const QVariant v = quelle->itemData(i, Qt::DecorationRole); v.isValid())
            ziel->setItemData(i, v, Qt::DecorationRole);
    }
    ziel->setCurrentIndex(vorher < ziel->count() ? vorher : -1);
}

// The line-type lists: each item its picture on white, 2 pixels in; an item
// without a picture shows its text.
class Artzeichner : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the whole item without the base class, so the selection has to be drawn here too. A
    // dotted frame shows it, because a filled highlight would cover the line picture. The painter
    // belongs to the view and serves the other items as well, hence save and restore.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        p->save();
        p->fillRect(o.rect, Qt::white);
        const QVariant bild = i.data(Qt::DecorationRole);
        if (bild.canConvert<QPixmap>()) {
            p->drawPixmap(o.rect.left() + 2, o.rect.top() + 2, bild.value<QPixmap>());
        } else {
            p->setPen(Qt::black);
            p->drawText(o.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        i.data(Qt::DisplayRole).toString());
        }
        if (o.state & QStyle::State_Selected) {
            p->setPen(QPen(o.palette.color(QPalette::Highlight), 1, Qt::DotLine));
            p->drawRect(o.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {80, 16};
    }
};

// Copies the names into the main window's hatch list and selects position
// (below 0: the entry selected before, by name, or the first when that is
// gone). The current hatch follows the selection.
void hauptlisteabgleichen(const QStringList& namen, int position) {
    // The old name must be read before the list is replaced below, since the index refers to the
    // old list. An index outside that list counts as no selection.
    const QString vorher =
        schraffurlistenindex >= 0 && schraffurlistenindex < schraffurnamenliste.size()
            ? schraffurnamenliste[schraffurlistenindex]
            : QString();
    // Suppose B was selected in A, B, C and position is -1. If the new list is B, C, the index
    // moves to 0 and the current hatch stays. If it is A, C, the first entry A is taken and
    // becomes the current hatch. If it is empty, the index is -1 and the current hatch is cleared.
    // Without an earlier selection nothing is selected and the hatch stays. A position of 0 or
    // more must be a valid index of namen, because it is used unchecked.
    int i = position;
    if (i < 0) {
        i = vorher.isEmpty() ? -1 : static_cast<int>(namen.indexOf(vorher));
        if (i < 0 && !vorher.isEmpty() && !namen.isEmpty()) i = 0;
    }
    if (position >= 0 || (!vorher.isEmpty() && (i < 0 || namen[i] != vorher)))
        gewaehlteschraffurname = i >= 0 ? namen[i] + klammern + schraffurkennzahl : QString();
    schraffurnamenliste = namen;
    schraffurlistenindex = i;
    // The program-wide list and index are already up to date here, so without a main window or its
    // list box only the display is left out.
    TFenster* f = TFenster::instanz();
    if (!f || !f->schraffurlistbox) return;
    const QSignalBlocker still(f->schraffurlistbox);
    f->schraffurlistbox->clear();
    f->schraffurlistbox->addItems(namen);
    f->schraffurlistbox->setCurrentRow(i);
    f->schraffurlistbox->viewport()->update();
}

QStringList listennamen(const QComboBox* c) {
    QStringList namen;
    for (int i = 0; i < c->count(); ++i) namen << c->itemText(i);
    return namen;
}

}  // namespace

// ---- Line-type positions and the name list -----------------------------------------

int artposition(std::uint8_t art) {
    // The lists hold the line types without gaps, the stored bytes have gaps. 0 to 30 stay, 70 to
    // 118 become 31 to 79, 40 and 41 become 80 and 81, and from 119 on they follow at 82. The
    // bytes 31 to 39 and 42 to 69 have no position and give -1.
    if (art <= 30) return art;
    if (art == 40 || art == 41) return art + 40;
    if (art >= 70 && art <= 118) return art - 39;
    if (art >= 119) return art - 37;
    return -1;
}

// The inverse of artposition, reckoned with a code one above the stored byte. Position 31 gives
// code 71 and byte 70, position 80 gives byte 40, position 82 gives byte 119, and 218 gives 255,
// the last that fits. A position below 0 or above 218 returns bisher, so a type the list cannot
// show keeps its byte.
std::uint8_t artbyte(int position, std::uint8_t bisher) {
    if (position < 0) return bisher;
    int code = 0;
    if (position <= 30)
        code = position + 1;
    else if (position <= 79)
        code = position + 40;
    else if (position == 80)
        code = 41;
    else if (position == 81)
        code = 42;
    else
        code = position + 38;
    return code - 1 <= 255 ? static_cast<std::uint8_t>(code - 1) : bisher;
}

QStringList schraffurnamenlesen() {
    QStringList namen;
    // An empty path has to stop here, because QDir would take it for the current directory.
    if (schraffurordner.isEmpty()) return namen;
    const QDir ordner(schraffurordner);
    // The order by name, ignoring case, fixes the positions that the list and the setting
    // "Standard" refer to. A file "Ziegel()12345678.QSC" loses its last 14 characters and is
    // listed as "Ziegel". The length must be above 14 so that a name is left over.
    for (const QFileInfo& f : ordner.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (f.suffix().compare(QStringLiteral("QSC"), Qt::CaseInsensitive) == 0 &&
            f.fileName().size() > 14 && !bibliotheksschraffur(f.fileName()))
            namen.append(f.fileName().chopped(14));
    return namen;
}

// ---- The preview box ---------------------------------------------------------------

Tvorschaubox::Tvorschaubox(QWidget* parent) : QWidget(parent) {
    setFixedSize(vorschaugroesse, vorschaugroesse);
    // vorschauzeichnen draws into this image and a repaint merely copies it, so uncovering the
    // window does not run the hatch drawing or touch its program-wide state.
    bild = QImage(vorschaugroesse, vorschaugroesse, QImage::Format_BGR888);
    bild.fill(Qt::white);
}

void Tvorschaubox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, bild);
}

// ---- The form ------------------------------------------------------------------------

Tschraffur_dlg::Tschraffur_dlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("schraffur_dlg"));
    setWindowTitle(QStringLiteral("Schraffuren"));
    auto* spalte = new QVBoxLayout(this);

    const auto knopf = [this](const char* name, const QString& titel) {
        auto* b = new QPushButton(titel, this);
        b->setObjectName(QString::fromLatin1(name));
        // Qt makes buttons in a dialog auto-default, and Enter in a field could then press one of
        // these and create or delete a pattern.
        b->setAutoDefault(false);
        return b;
    };

    auto* kopf = new QHBoxLayout;
    auto* namelabel = new QLabel(QStringLiteral("Name:"), this);
    bezeichnung_combo = new QComboBox(this);
    bezeichnung_combo->setObjectName(QStringLiteral("bezeichnung_combo"));
    bezeichnung_combo->setMinimumWidth(200);
    namelabel->setBuddy(bezeichnung_combo);
    speichern_button = knopf("speichern_button", QStringLiteral("Schraffur erstellen"));
    Button1 = knopf("Button1", QStringLiteral("Neu aus aktueller"));
    loeschen_button = knopf("loeschen_button", QStringLiteral("Schraffur löschen..."));
    kopf->addWidget(namelabel);
    kopf->addWidget(bezeichnung_combo, 1);
    kopf->addWidget(speichern_button);
    kopf->addWidget(Button1);
    kopf->addWidget(loeschen_button);
    spalte->addLayout(kopf);

    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    for (int d = 1; d <= 6; ++d) TabControl1->addTab(QStringLiteral("Muster %1").arg(d));
    spalte->addWidget(TabControl1);

    auto* mitte = new QHBoxLayout;
    auto* raster = new QGridLayout;
    auto* richtunglabel = new QLabel(QStringLiteral("Richtung:"), this);
    richtung_combo = new QComboBox(this);
    richtung_combo->setObjectName(QStringLiteral("richtung_combo"));
    richtung_combo->setEditable(true);
    richtung_combo->setInsertPolicy(QComboBox::NoInsert);
    for (int w = 0; w <= 165; w += 15) richtung_combo->addItem(QString::number(w));
    richtunglabel->setBuddy(richtung_combo);
    raster->addWidget(richtunglabel, 0, 0);
    raster->addWidget(richtung_combo, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Abstand"), this), 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("Art"), this), 1, 3);
    raster->addWidget(new QLabel(QStringLiteral("Stift"), this), 1, 4);
    // One delegate serves all five lists. A view does not take ownership of its delegate, so the
    // dialog is its parent and deletes it.
    auto* artzeichner = new Artzeichner(this);
    for (int k = 1; k <= 5; ++k) {
        Linie[k] = new QCheckBox(QStringLiteral("Linie %1").arg(k), this);
        Linie[k]->setObjectName(QStringLiteral("Linie%1").arg(k));
        abstand[k] = zahlenfeld(this, "", 0.5, 2);
        abstand[k]->setObjectName(QStringLiteral("abstand%1").arg(k));
        abstand[k]->setAccessibleName(QStringLiteral("Abstand %1").arg(k));
        // Leaving the field and the arrow keys are handled in eventFilter.
        abstand[k]->installEventFilter(this);
        einheit[k] = new QLabel(QStringLiteral("mm"), this);
        Art[k] = new QComboBox(this);
        Art[k]->setObjectName(QStringLiteral("Art%1").arg(k));
        Art[k]->setAccessibleName(QStringLiteral("Art %1").arg(k));
        Art[k]->setItemDelegate(artzeichner);
        Art[k]->setMaxVisibleItems(30);
        Stiftdicke[k] = new QComboBox(this);
        Stiftdicke[k]->setObjectName(QStringLiteral("Stiftdicke%1").arg(k));
        Stiftdicke[k]->setAccessibleName(QStringLiteral("Stift %1").arg(k));
        raster->addWidget(Linie[k], k + 1, 0);
        raster->addWidget(abstand[k], k + 1, 1);
        raster->addWidget(einheit[k], k + 1, 2);
        raster->addWidget(Art[k], k + 1, 3);
        raster->addWidget(Stiftdicke[k], k + 1, 4);
        // A check box emits clicked for the user's action but not for setChecked. The two lists
        // emit currentIndexChanged for changes by code as well, which is why aenderung has to look
        // at unterdrueckt_.
        connect(Linie[k], &QCheckBox::clicked, this, [this] { aenderung(); });
        connect(Art[k], &QComboBox::currentIndexChanged, this, [this] { aenderung(); });
        connect(Stiftdicke[k], &QComboBox::currentIndexChanged, this, [this] { aenderung(); });
        // The spin buttons step first, then the direction is taken.
        for (QAction* a : abstand[k]->actions())
            connect(a, &QAction::triggered, this, [this] { aenderung(); });
    }
    CheckBox1 = new QCheckBox(QStringLiteral("Linienabstände maßstabsabhängig"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    raster->addWidget(CheckBox1, 7, 0, 1, 5);
    mitte->addLayout(raster);

    vorschau_gruppe = new QGroupBox(QStringLiteral(" Vorschau  (1:1)"), this);
    vorschau_gruppe->setObjectName(QStringLiteral("GroupBox1"));
    auto* vg = new QVBoxLayout(vorschau_gruppe);
    vorschau_paintbox = new Tvorschaubox(vorschau_gruppe);
    vorschau_paintbox->setObjectName(QStringLiteral("vorschau_paintbox"));
    Kombination = new QCheckBox(QStringLiteral("Muster kombiniert darstellen"), vorschau_gruppe);
    Kombination->setObjectName(QStringLiteral("Kombination"));
    Kombination->setChecked(true);
    vg->addWidget(vorschau_paintbox);
    vg->addWidget(Kombination);
    mitte->addWidget(vorschau_gruppe);
    spalte->addLayout(mitte);

    auto* code = new QHBoxLayout;
    auto* codelabel = new QLabel(QStringLiteral("Individueller Schraffurcode:"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    codelabel->setBuddy(Edit1);
    Button2 = knopf("Button2", QStringLiteral("Ändern"));
    Einheiten_Referenz = new QLabel(this);
    Einheiten_Referenz->setObjectName(QStringLiteral("Einheiten_Referenz"));
    Einheiten_Referenz->hide();
    code->addWidget(codelabel);
    code->addWidget(Edit1);
    code->addWidget(Button2);
    code->addStretch();
    spalte->addLayout(code);

    const Knopfreihe reihe =
        knopfreiheanfuegen(*this, *spalte, {"ok_button", QStringLiteral("&OK")},
                           {"abbrechen_button", QStringLiteral("A&bbrechen")},
                           {"hilfe_button", QStringLiteral("&Hilfe")});
    ok_button = reihe.ok;
    abbrechen_button = reihe.abbrechen;
    hilfe_button = reihe.hilfe;

    connect(bezeichnung_combo, &QComboBox::currentIndexChanged, this,
            [this](int i) { bezeichnung_comboChange(i); });
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int i) { TabControl1Change(i); });
    // An angle picked from the list and an angle typed in arrive by different signals, so both are
    // needed.
    connect(richtung_combo, &QComboBox::activated, this, [this] { aenderung(); });
    connect(richtung_combo->lineEdit(), &QLineEdit::editingFinished, this, [this] { aenderung(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(Kombination, &QCheckBox::clicked, this, [this] { KombinationClick(); });
    connect(speichern_button, &QPushButton::clicked, this, [this] { speichern_buttonClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(loeschen_button, &QPushButton::clicked, this, [this] { loeschen_buttonClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(ok_button, &QPushButton::clicked, this, [this] { ok_buttonClick(); });
    connect(abbrechen_button, &QPushButton::clicked, this, [this] { reject(); });
    connect(hilfe_button, &QPushButton::clicked, this, [this] { hilfe_buttonClick(); });

    muster_.inipfadsetzen(platform::writableFolder() + QStringLiteral("Schraffur.ini"));
    // The list is filled at the first showing: the folders and the settings
    // file are not known before the window's start-up has run.
}

// The pointer leads into the dialog and is valid only while the dialog lives. Setting the flag
// makes the next FormShow look for the current hatch, where it would otherwise start with the
// standard one from the settings.
TMBSchraffur* Tschraffur_dlg::schraffurholen() {
    schraffurlisteinit = 1;
    return &muster_;
}

// ---- Filling and loading -------------------------------------------------------------

void Tschraffur_dlg::listeneufuellen(const QString& auswahl) {
    // Signals are held back because a refill must not reach bezeichnung_comboChange, which would
    // save one pattern and load another. Only the list changes here: the caller has to load the
    // pattern or set geladen_ to match.
    const QSignalBlocker still(bezeichnung_combo);
    bezeichnung_combo->clear();
    bezeichnung_combo->addItems(schraffurnamenlesen());
    bezeichnung_combo->setCurrentIndex(auswahl.isEmpty() ? -1
                                                         : bezeichnung_combo->findText(auswahl));
    vorigeauswahl_ = bezeichnung_combo->currentIndex();
}

// Moves the selection without loading anything. A position past the end selects nothing, and the
// result is noted as the entry to which a refused change of pattern returns.
void Tschraffur_dlg::listenauswahl(int position) {
    const QSignalBlocker still(bezeichnung_combo);
    bezeichnung_combo->setCurrentIndex(position < bezeichnung_combo->count() ? position : -1);
    vorigeauswahl_ = bezeichnung_combo->currentIndex();
}

void Tschraffur_dlg::listenmusterladen(int position) {
    // geladen_ says whether muster_ holds the pattern selected in the list. mustersichern writes
    // only then, so after a failed load the contents of muster_ are not saved.
    geladen_ = position >= 0 && position < bezeichnung_combo->count() &&
               muster_.laden(bezeichnung_combo->itemText(position) + klammern + schraffurkennzahl);
}

void Tschraffur_dlg::schraffurlistefuellen() {
    // The first entry is selected before the setting is read, so it remains when the setting
    // points nowhere: with five patterns and "Standard" at 7, entry 0 stays. An empty list leaves
    // nothing selected and geladen_ false.
    listeneufuellen({});
    if (bezeichnung_combo->count() > 0) listenauswahl(0);
    Einstellungsdatei ini;
    standardposition_ = ini.leseint(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), 0);
    if (standardposition_ >= 0 && standardposition_ < bezeichnung_combo->count())
        listenauswahl(standardposition_);
    geladen_ = false;
    if (bezeichnung_combo->currentIndex() >= 0)
        listenmusterladen(bezeichnung_combo->currentIndex());
    const QSignalBlocker still(TabControl1);
    TabControl1->setCurrentIndex(0);
    // 0 stands for no direction shown yet; richtungzeigen and richtunguebernehmen raise it to 1.
    letzterichtung_ = 0;
}

void Tschraffur_dlg::listeaktualisieren() {
    // The selected name is fetched before the list is cleared. When its file is gone, geladen_
    // drops to false, so that a later save does not write the vanished pattern again.
    listeneufuellen(bezeichnung_combo->currentText());
    if (bezeichnung_combo->currentIndex() < 0) geladen_ = false;
    hauptlisteabgleichen(listennamen(bezeichnung_combo), -1);
}

// ---- Directions ------------------------------------------------------------------------

void Tschraffur_dlg::zahlbereichsetzen() {
    // The limit is 1000 for distances at 1:1 and 100000 for a scale-dependent pattern, whose
    // values are 100 times larger.
    const double grenze = groessterabstand * (muster_.massstab == 1 ? 100.0 : 1.0);
    for (int k = 1; k <= 5; ++k) abstand[k]->setRange(0.0, grenze);
}

// Shows direction n and makes it the one that the next richtungsichern writes to. Setting the
// lists emits signals, and without unterdrueckt_ aenderung would store half-filled fields in the
// direction shown before. The flag is put back to its earlier value and not to false, so a caller
// that has set it keeps it.
void Tschraffur_dlg::richtungzeigen(int n, bool aktiv) {
    n = std::clamp(n, 1, 6);
    const bool vorher = unterdrueckt_;
    unterdrueckt_ = true;
    zahlbereichsetzen();
    CheckBox1->setChecked(muster_.massstab == 1);
    vorschau_gruppe->setTitle(vorschautitel(muster_.massstab == 1));
    const Tschraffurrichtung& r = muster_.richtung[n];
    richtung_combo->setEditText(QString::number(r.winkel));
    const QLocale zahlen = platform::zahlenlocale();
    for (int k = 1; k <= 5; ++k) {
        const Tschraffurlinie& l = r.linie[k];
        Linie[k]->setChecked(l.aktiv == 1);
        // The value as it is stored, never rounded by showing it.
        abstand[k]->setText(zahlen.toString(l.abstand, 'g', 15));
        // A type or pen that the list does not have leaves the list without a selection.
        // richtunguebernehmen then keeps the stored value: type 50 gives position -1, and
        // artbyte(-1, 50) gives 50 again.
        const int position = artposition(l.art);
        Art[k]->setCurrentIndex(position < Art[k]->count() ? position : -1);
        Stiftdicke[k]->setCurrentIndex(l.stift < Stiftdicke[k]->count() ? l.stift : -1);
        for (QWidget* w : {static_cast<QWidget*>(Linie[k]), static_cast<QWidget*>(abstand[k]),
                           static_cast<QWidget*>(Art[k]), static_cast<QWidget*>(Stiftdicke[k])})
            w->setEnabled(aktiv);
    }
    CheckBox1->setEnabled(aktiv);
    richtung_combo->setEnabled(aktiv);
    letzterichtung_ = n;
    vorschauzeichnen(muster_, n);
    unterdrueckt_ = vorher;
}

void Tschraffur_dlg::richtunguebernehmen(int n) {
    n = std::clamp(n, 1, 6);
    const QString text = richtung_combo->currentText();
    int winkel = 0;
    if (!ganzzahllesen(text, winkel))
        throw Konvertierungsfehler(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    // The fields are collected in a copy that is assigned at the end. An angle that is no whole
    // number throws before this point, so muster_ stays unchanged.
    Tschraffurrichtung r = muster_.richtung[n];
    r.winkel = winkel;
    const double grenze = groessterabstand * (muster_.massstab == 1 ? 100.0 : 1.0);
    const QLocale zahlen = platform::zahlenlocale();
    for (int k = 1; k <= 5; ++k) {
        Tschraffurlinie& l = r.linie[k];
        l.aktiv = Linie[k]->isChecked() ? 1 : 0;
        // Uses the limit of the scale still set in muster_, so massstab may change only after the
        // fields have been taken. Text that cannot be read as a number counts as 0.
        platform::eingabepruefen_spin(abstand[k], 0.0, grenze);
        bool ok = false;
        const double wert = zahlen.toDouble(abstand[k]->text(), &ok);
        l.abstand = ok ? wert : 0.0;
        l.art = artbyte(Art[k]->currentIndex(), l.art);
        if (Stiftdicke[k]->currentIndex() >= 0)
            l.stift = static_cast<std::uint8_t>(Stiftdicke[k]->currentIndex());
    }
    muster_.richtung[n] = r;
}

bool Tschraffur_dlg::richtungsichern() {
    // Turns the bad angle's exception into a message and false. The caller must then stop, and if
    // a tab, list or check box has already moved, it must move it back, since the fields still
    // belong to letzterichtung_.
    try {
        richtunguebernehmen(letzterichtung_);
        return true;
    } catch (const Konvertierungsfehler& e) {
        platform::errorBox(QString::fromStdString(e.what()));
        return false;
    }
}

void Tschraffur_dlg::mustersichern() {
    // Without a loaded pattern there is no list entry to which the contents of muster_ belong, so
    // nothing is written.
    if (!geladen_) return;
    schraffurneuladen = 1;
    // The message leaves out the "()" and the number, the last 10 characters of the full name.
    const QString& name = muster_.bezeichnung;
    if (!muster_.speichern())
        platform::errorBox(QStringLiteral("Die Schraffur \"%1\" konnte nicht gespeichert werden.")
                               .arg(name.contains(klammern) ? name.chopped(10) : name));
}

// ---- The preview -----------------------------------------------------------------------

void Tschraffur_dlg::vorschauzeichnen(const TMBSchraffur& muster, int richtung) {
    // flaecheschraffieren takes scale, origin, pen widths and the outline from program-wide
    // variables, so they are borrowed for the preview. Whatever is changed between here and the
    // end must be saved above the drawing and restored below it. A return added in between would
    // leave the main view with the preview's scale.
    QImage& bild = vorschau_paintbox->bild;
    const int b = bild.width(), h = bild.height();
    // The render state of the main view, put back afterwards.
    const double zoom = zoomfaktor, massstab = bildmassstab, ox = bildursprungx, oy = bildursprungy,
                 om = objektmassstab;
    const std::int32_t zb = zielbreite, zh = zielhoehe;
    const std::uint8_t breitenzeigen = stiftbreitenzeigen, kombination = schraffurkombination;
    const std::int32_t tab = schraffurrichtungstab;
    const auto pixelbreiten = stiftpixelbreiten;
    std::array<double, 5> sx{}, sy{};
    std::copy_n(punktex.begin(), 5, sx.begin());
    std::copy_n(punktey.begin(), 5, sy.begin());
    const auto anzahl = punktanzahl;
    {
        // The block ends the canvas before the state is restored and the box is asked to repaint.
        platform::ImageCanvas c(bild, platform::TargetKind::HatchPreview);
        // For a direction below 1 the image keeps its contents, the combination is switched on and
        // the direction variable is left as it is.
        if (richtung >= 1) {
            c.setPen({0, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
            c.setBrushColor(0xFFFFFF);
            c.rectangle(0, 0, b, h);
        }
        zoomfaktor = bildmassstab = vorschaumassstab;
        bildursprungx = bildursprungy = 0;
        objektmassstab = vorschauzeichnungsmassstab;
        zielbreite = b;
        zielhoehe = h;
        stiftbreitenzeigen = 1;
        stiftpixelbreiten[0] = 1;
        // Converts pen widths to preview pixels: a stored 5000 gives 5000 / 0.125 / 10000 = 4
        // pixels, while 500 gives 0.4 and is rounded to 0.
        for (int p = 1; p <= maxstifte; ++p)
            stiftpixelbreiten[static_cast<std::size_t>(p)] =
                std::clamp(platform::round32(static_cast<double>(stiftbreiten[p]) /
                                             vorschaumassstab / 10000.0),
                           0, 1000);
        schraffurkombination = Kombination->isChecked() || richtung < 1 ? 1 : 0;
        if (richtung >= 1) schraffurrichtungstab = richtung - 1;
        // The outline is the whole box in pixels, from 0 to 160. It has five points because the
        // last repeats the first to close it, and that is why five entries of the point arrays are
        // saved above.
        const double x[] = {0, double(b - 1), double(b - 1), 0, 0};
        const double y[] = {0, 0, double(h - 1), double(h - 1), 0};
        std::copy_n(x, 5, punktex.begin());
        std::copy_n(y, 5, punktey.begin());
        punktanzahl = 5;
        flaecheschraffieren(c, muster, 5, 0);
    }
    zoomfaktor = zoom;
    bildmassstab = massstab;
    bildursprungx = ox;
    bildursprungy = oy;
    objektmassstab = om;
    zielbreite = zb;
    zielhoehe = zh;
    stiftbreitenzeigen = breitenzeigen;
    stiftpixelbreiten = pixelbreiten;
    schraffurkombination = kombination;
    schraffurrichtungstab = tab;
    std::copy(sx.begin(), sx.end(), punktex.begin());
    std::copy(sy.begin(), sy.end(), punktey.begin());
    punktanzahl = anzahl;
    vorschau_paintbox->update();
}

void Tschraffur_dlg::kombinationzeichnen() {
    // Tabs count from 0 and directions from 1. Without a current tab the index is -1, and
    // direction 1 is drawn.
    vorschauzeichnen(muster_, std::max(1, TabControl1->currentIndex() + 1));
}

// ---- Editing -----------------------------------------------------------------------

void Tschraffur_dlg::aenderung() {
    if (unterdrueckt_) return;
    // After a refused angle the preview keeps the last valid state.
    if (!richtungsichern()) return;
    vorschauzeichnen(muster_, letzterichtung_);
}

bool Tschraffur_dlg::eventFilter(QObject* objekt, QEvent* ereignis) {
    for (int k = 1; k <= 5; ++k) {
        if (objekt != abstand[k]) continue;
        // Leaving the field takes its value, and the event still goes on to the field itself. An
        // arrow key is consumed by returning true, so that the field does not handle the same key
        // press again.
        if (ereignis->type() == QEvent::FocusOut && !unterdrueckt_) {
            aenderung();
        } else if (ereignis->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (taste == Qt::Key_Up || taste == Qt::Key_Down) {
                abstand[k]->schritt(taste == Qt::Key_Up ? 1 : -1);
                aenderung();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Tschraffur_dlg::CheckBox1Click() {
    if (unterdrueckt_) return;
    // What the fields hold belongs to the pattern before its distances move.
    if (!richtungsichern()) {
        const QSignalBlocker still(CheckBox1);
        // The box has already changed when clicked arrives, so refusing the change means turning
        // it back.
        CheckBox1->setChecked(!CheckBox1->isChecked());
        return;
    }
    // The distances of all six directions are converted, not just the visible ones, so that the
    // pattern keeps one scale: 5 becomes 500 when the box is checked, and 500 becomes 5 when it is
    // cleared. richtungzeigen then sets the matching range and title.
    const bool an = CheckBox1->isChecked();
    muster_.massstab = an ? 1 : 0;
    const double faktor = an ? 100.0 : 0.01;
    for (int d = 1; d <= 6; ++d)
        for (int k = 1; k <= 5; ++k) muster_.richtung[d].linie[k].abstand *= faktor;
    // The fields are enabled and disabled together, so the first check box tells the state to
    // keep.
    richtungzeigen(letzterichtung_, Linie[1]->isEnabled());
}

void Tschraffur_dlg::TabControl1Change(int neu) {
    if (unterdrueckt_) return;
    // The tab bar has already moved when the signal comes. If the angle is refused while direction
    // 3 is shown, it goes back to index 2, with its signal blocked so that this method is not
    // entered again.
    if (!richtungsichern()) {
        const QSignalBlocker still(TabControl1);
        TabControl1->setCurrentIndex(std::max(0, letzterichtung_ - 1));
        return;
    }
    richtungzeigen(neu + 1, Linie[1]->isEnabled());
}

void Tschraffur_dlg::bezeichnung_comboChange(int neu) {
    if (unterdrueckt_) return;
    // The order matters: the fields go into muster_, muster_ goes to its file, and only then is
    // the new pattern loaded over it. If the angle is refused, the list returns to the entry noted
    // before and nothing is saved or loaded.
    if (!richtungsichern()) {
        listenauswahl(vorigeauswahl_);
        return;
    }
    mustersichern();
    vorigeauswahl_ = neu;
    listenmusterladen(neu);
    {
        const QSignalBlocker still(TabControl1);
        TabControl1->setCurrentIndex(0);
    }
    richtungzeigen(1, true);
}

void Tschraffur_dlg::KombinationClick() {
    kombinationzeichnen();
}

// ---- New and deleted patterns ------------------------------------------------------

void Tschraffur_dlg::neueschraffur(bool kopie) {
    // muster_ is about to be renamed or reset, so the pattern it holds is saved under its present
    // name first. This happens even if the name dialog is cancelled afterwards.
    if (bezeichnung_combo->currentIndex() >= 0) {
        if (!richtungsichern()) return;
        mustersichern();
    }
    if (!schraffur_name || platform::execDialog(*schraffur_name) != QDialog::Accepted) return;
    const QString name = schraffur_name->schraffurname_neu->text().trimmed();
    if (name.isEmpty()) return;
    // "()" parts the name from the installation number in the file name.
    if (name.contains(klammern)) {
        platform::warningBox(
            QStringLiteral("Der Name einer Schraffur darf \"()\" nicht enthalten."));
        return;
    }
    // The name as its file will carry it.
    const QString stamm = schraffurdateiname(name + klammern + schraffurkennzahl);
    // schraffurdateiname can return something other than what was typed. The shown name is what
    // stands before the 10-character ending; if that ending is missing, the typed name is used.
    const QString anzeige = stamm.endsWith(klammern + schraffurkennzahl) ? stamm.chopped(10) : name;
    // Files are found whatever their case: the same name would overwrite
    // the pattern that has it.
    for (int i = 0; i < bezeichnung_combo->count(); ++i)
        if (bezeichnung_combo->itemText(i).compare(anzeige, Qt::CaseInsensitive) == 0) {
            platform::warningBox(
                QStringLiteral("Eine Schraffur mit dem Namen \"%1\" ist bereits vorhanden.")
                    .arg(anzeige));
            return;
        }
    // A copy keeps the lines in muster_ and changes its name alone, so saving writes them to a
    // second file.
    if (kopie)
        muster_.namesetzen(anzeige + klammern + schraffurkennzahl);
    else
        muster_.zuruecksetzen(anzeige + klammern + schraffurkennzahl);
    schraffurneuladen = 1;
    if (!muster_.speichern()) {
        platform::errorBox(
            QStringLiteral("Die Schraffur \"%1\" konnte nicht gespeichert werden.").arg(anzeige));
        // muster_ already bears the new name, so the selected pattern is loaded again. Otherwise
        // the next save would go to the name that has just failed.
        listenmusterladen(bezeichnung_combo->currentIndex());
        richtungzeigen(letzterichtung_, true);
        return;
    }
    listeneufuellen(anzeige);
    geladen_ = bezeichnung_combo->currentIndex() >= 0;
    hauptlisteabgleichen(listennamen(bezeichnung_combo), -1);
    {
        const QSignalBlocker still(TabControl1);
        TabControl1->setCurrentIndex(0);
    }
    richtungzeigen(1, true);
    // Noted for reject, which offers to delete this pattern if the dialog is cancelled.
    schraffurneu = 1;
    schraffurneuname = anzeige;
}

void Tschraffur_dlg::speichern_buttonClick() {
    neueschraffur(false);
}

void Tschraffur_dlg::Button1Click() {
    neueschraffur(true);
}

bool Tschraffur_dlg::schraffurloeschen() {
    const QString name = bezeichnung_combo->currentText();
    if (bezeichnung_combo->currentIndex() < 0 || name.isEmpty()) return false;
    // While schraffurneu is set the name is not checked, so a pattern just made can be removed
    // even if its name contains these words.
    if (!schraffurneu && name.contains(QStringLiteral("Windows-Standard"))) {
        platform::warningBox(QStringLiteral("Standard-Schraffuren können nicht gelöscht werden"));
        return false;
    }
    if (platform::showMessage(platform::MsgIcon::Question, stringtabelle(60011),
                              platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return false;
    // The fields are not taken or saved first, since the pattern they belong to is going away.
    muster_.loeschen(name);
    schraffurneuladen = 1;
    listeneufuellen({});
    if (bezeichnung_combo->count() > 0) listenauswahl(0);
    // The first remaining pattern takes the place of the deleted one. When none is left, loading
    // at position -1 leaves geladen_ false, and richtungzeigen disables the fields.
    geladen_ = false;
    listenmusterladen(bezeichnung_combo->currentIndex());
    {
        const QSignalBlocker still(TabControl1);
        TabControl1->setCurrentIndex(0);
    }
    richtungzeigen(1, bezeichnung_combo->currentIndex() >= 0);
    // Cleared so that a later cancel does not ask about a new pattern again.
    schraffurneu = 0;
    hauptlisteabgleichen(listennamen(bezeichnung_combo), -1);
    return true;
}

void Tschraffur_dlg::loeschen_buttonClick() {
    schraffurloeschen();
}

// ---- The installation number ------------------------------------------------------------

void Tschraffur_dlg::Edit1Change() {
    // Setting the text also comes here from FormShow and Button2Click. The check applies only
    // while the number is being edited; otherwise the button must stay usable to begin the change.
    if (kennzahlaendern_) Button2->setEnabled(kennzahlgueltig(Edit1->text()));
}

void Tschraffur_dlg::Button2Click() {
    // The button works in two steps. The first click unlocks the field and disables the button
    // until Edit1Change finds a valid number; the second applies the number.
    if (!kennzahlaendern_) {
        kennzahlaendern_ = true;
        Edit1->setReadOnly(false);
        Button2->setText(QStringLiteral("OK (Erfordert Neustart)"));
        Button2->setEnabled(false);
        Edit1->setFocus();
        return;
    }
    kennzahlaendern_ = false;
    Edit1->setReadOnly(true);
    Button2->setText(QStringLiteral("Ändern"));
    const QString neu = Edit1->text();
    const QString alt = schraffurkennzahl;
    // An invalid or unchanged number ends the editing and puts the old one back, without touching
    // settings or files.
    if (!kennzahlgueltig(neu) || neu == alt) {
        Edit1->setText(alt);
        Button2->setEnabled(true);
        return;
    }
    schraffurkennzahl = neu;
    platform::setRegistryValue(QStringLiteral("Quarnel"), QStringLiteral("Schraffur"),
                               QStringLiteral("Kennzahl"), neu);
    // Only the files of this installation change their number: the shipped
    // library's and other installations' keep theirs.
    const QString endung = klammern + alt + QStringLiteral(".QSC");
    const QDir ordner(schraffurordner);
    if (!schraffurordner.isEmpty())
        for (const QString& datei : ordner.entryList(QDir::Files)) {
            if (!datei.endsWith(endung, Qt::CaseInsensitive)) continue;
            // The 12 characters cut off are the eight digits and ".QSC": "Ziegel()12345678.QSC"
            // keeps "Ziegel()" and gets the new number. QFile::rename does not overwrite, so an
            // existing target is removed first.
            const QString ziel = ordner.filePath(datei.chopped(12) + neu + QStringLiteral(".QSC"));
            if (QFileInfo::exists(ziel)) QFile::remove(ziel);
            QFile::rename(ordner.filePath(datei), ziel);
        }
    schraffurneuladen = 1;
    // Calls the base class directly and thereby passes by this class's done and reject, so
    // eingabepause is not set and no question about a new pattern appears.
    QDialog::done(QDialog::Rejected);
    if (TFenster* f = TFenster::instanz()) f->Reset1Click();
}

// ---- Showing and closing ------------------------------------------------------------

void Tschraffur_dlg::showEvent(QShowEvent* event) {
    // The dialog is made once and shown many times, so its contents are set up here for each
    // showing, before the base class handles the event.
    FormShow();
    QDialog::showEvent(event);
}

void Tschraffur_dlg::FormShow() {
    // Keeps the signals of the lists being filled from being taken for edits until all fields are
    // consistent.
    unterdrueckt_ = true;
    kennzahlaendern_ = false;
    Edit1->setText(schraffurkennzahl);
    Edit1->setReadOnly(true);
    Button2->setText(QStringLiteral("Ändern"));
    Button2->setEnabled(true);
    for (int k = 1; k <= 5; ++k) {
        einheit[k]->setText(QStringLiteral("mm"));
        eintraegekopieren(hauptliste("ComboBox9"), Stiftdicke[k]);
        Stiftdicke[k]->setCurrentIndex(Stiftdicke[k]->count() > 2 ? 2 : -1);
        eintraegekopieren(hauptliste("ComboBox13"), Art[k]);
    }
    {
        const QSignalBlocker still(TabControl1);
        TabControl1->setCurrentIndex(0);
    }
    schraffurneu = 0;
    // The first showing starts with the standard pattern from the settings, unless schraffurholen
    // was called before. Later ones start with the current hatch.
    if (schraffurlisteinit) {
        // The current hatch, when it is one of the list.
        QString anzeige;
        for (const QString& n : schraffurnamenlesen())
            if (n + klammern + schraffurkennzahl == gewaehlteschraffurname) anzeige = n;
        listeneufuellen(anzeige);
        geladen_ = false;
        // A current hatch that is not in the list is still loaded and shown, but geladen_ stays
        // false, so mustersichern does not write it. With no current hatch, muster_ keeps what it
        // held.
        if (!gewaehlteschraffurname.isEmpty()) {
            const bool da = muster_.laden(gewaehlteschraffurname);
            geladen_ = da && bezeichnung_combo->currentIndex() >= 0;
        }
    } else {
        schraffurlistefuellen();
        schraffurlisteinit = 1;
    }
    unterdrueckt_ = false;
    richtungzeigen(1, true);
    Kombination->setChecked(true);
    ok_button->setFocus();
}

void Tschraffur_dlg::ok_buttonClick() {
    // A refused angle leaves the dialog open with everything as it was.
    if (!richtungsichern()) return;
    mustersichern();
    schraffurneu = 0;
    const int i = bezeichnung_combo->currentIndex();
    // The current hatch changes only if the selected entry was really loaded. In the other case
    // the main list is compared with -1 below and keeps its former selection by name.
    if (geladen_ && i >= 0) {
        gewaehlteschraffurname = bezeichnung_combo->itemText(i) + klammern + schraffurkennzahl;
        schraffurlistenindex = i;
    }
    // An object the pointer marked by its handles is as selected as a
    // selection's objects, though the handle marking leaves the selection
    // flag alone.
    if ((auswahlvorhanden == 1 || griffeangezeigt == 1) && sammelaenderung == 0)
        auswahlschraffursetzen();
    else
        hookrufen(shellhooks.neuzeichnen);  // areas of the edited pattern show it
    hauptlisteabgleichen(listennamen(bezeichnung_combo), geladen_ ? i : -1);
    accept();
}

void Tschraffur_dlg::reject() {
    // A pattern made in this opening and not confirmed may go again.
    if (schraffurneu) {
        // schraffurloeschen works on the selected entry, so the new pattern is selected and loaded
        // first. It also asks for confirmation; declining keeps the file and the dialog closes all
        // the same.
        const int i = bezeichnung_combo->findText(schraffurneuname);
        if (i >= 0) {
            listenauswahl(i);
            listenmusterladen(i);
            schraffurloeschen();
        }
    }
    // The latest changes to the shown pattern are not written here. Patterns left by switching the
    // list were saved at that moment and stay changed.
    QDialog::reject();
}

void Tschraffur_dlg::hilfe_buttonClick() {
    dialoghilfezeigen(hilfethema);
}

void Tschraffur_dlg::done(int result) {
    // accept and reject both end in this virtual method, so the flag is set after OK and after a
    // cancel alike.
    eingabepause = 1;
    QDialog::done(result);
}

// ---- Set-up -------------------------------------------------------------------------------

void schraffurdialogeanmelden(TFenster& fenster) {
    // With the flag at 0, the first showing fills the list from the settings.
    schraffurlisteinit = 0;
    schraffurneu = 0;
    schraffurneuname.clear();
    // The main window owns the three dialogs as their Qt parent, and the program-wide pointers
    // merely refer to them. Code that uses the pointers must therefore expect null after the
    // window is gone.
    schraffur_name = new Tschraffur_name(&fenster);
    schraffurfehler = new Tschraffurfehler(&fenster);
    schraffur_dlg = new Tschraffur_dlg(&fenster);
    shellhooks.schraffurfehlerzeigen = [](const QString& text, const QStringList& namen) {
        if (schraffurfehler) schraffurfehler->zeigen(text, namen);
    };
    shellhooks.schraffurlisteaktualisieren = [] {
        if (schraffur_dlg) schraffur_dlg->listeaktualisieren();
    };
    // When a dialog is destroyed, its pointer and the hook that leads to it are cleared together,
    // so that neither refers to a deleted object.
    QObject::connect(schraffur_dlg, &QObject::destroyed, [] {
        schraffur_dlg = nullptr;
        shellhooks.schraffurlisteaktualisieren = nullptr;
    });
    QObject::connect(schraffurfehler, &QObject::destroyed, [] {
        schraffurfehler = nullptr;
        shellhooks.schraffurfehlerzeigen = nullptr;
    });
    QObject::connect(schraffur_name, &QObject::destroyed, [] { schraffur_name = nullptr; });
}
