// The area fill panel of the main window: fill mode, border, transparency
// and corner count of new areas, and the two side lists of hatches and
// textures with their previews, from which an entry is dropped onto an area
// of the drawing. The controls show and edit the plain values of
// panelwerte.h, which the area tools read.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "exchange/symbolkonverter.h"
#include "files/einstellungsdatei.h"
#include "model/anklicken.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/ui/dialoge.h"
#include "render/flaechen.h"
#include "render/renderzustand.h"
#include "render/schraffurneu.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"
#include "tools/flaechenfunktionen.h"

namespace {

constexpr int eintraghoehe = 90;
constexpr int vorschaubreite = 70;

// A caption longer than 13 characters: its first 6, "..", its last 5.
QString kurzname(const QString& name) {
    // A 13-character name is left whole, and a shortened one is 13 long again: "Kreuzschraffur"
    // with 14 becomes "Kreuzs..affur".
    if (name.size() <= 13) return name;
    return name.left(6) + QStringLiteral("..") + name.right(5);
}

// ---- Entry previews ---------------------------------------------------------------

void hintergrund(QPainter& p, const QStyleOptionViewItem& o, QRect& innen) {
    // Shared first step of both previews: row background, white box with black outline, small
    // font. It leaves pen, brush and font changed, so the callers wrap it in save() and restore().
    // innen is set here, 6 pixels inside the row; a row of 100 by 90 gives 88 by 78.
    const bool gewaehlt = (o.state & QStyle::State_Selected) != 0;
    p.fillRect(o.rect, o.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Button));
    innen = o.rect.adjusted(6, 6, -6, -6);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(innen.adjusted(0, 0, -1, -1));
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
}

// The hatch pattern of the name over the rectangle, without outline.
QImage schraffurbild(const QString& name, QSize groesse) {
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // flaechezeichnen() is given a point count but no coordinates; it takes them from the first
    // five entries of punktex and punktey. Those are shared with the rest of the program, so they
    // are saved here and put back after drawing.
    std::array<double, 5> sx{}, sy{};
    std::copy_n(punktex.begin(), 5, sx.begin());
    std::copy_n(punktey.begin(), 5, sy.begin());
    // Pixel indices end at size minus 1, and the fifth point repeats the first to close the
    // outline: an image of 86 by 63 gives corners from 0,0 to 85,62.
    const double r = groesse.width() - 1, u = groesse.height() - 1;
    const double x[] = {0, r, r, 0, 0}, y[] = {0, 0, u, u, 0};
    std::copy_n(x, 5, punktex.begin());
    std::copy_n(y, 5, punktey.begin());
    {
        platform::ImageCanvas c(bild, platform::TargetKind::HatchList);
        flaechezeichnen(c, 5, 0, -101, 0, name + QStringLiteral("()") + schraffurkennzahl, 0, 0, 0);
    }
    std::copy(sx.begin(), sx.end(), punktex.begin());
    std::copy(sy.begin(), sy.end(), punktey.begin());
    return bild;
}

class Schraffurvorschau : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {100, eintraghoehe};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QRect innen;
        p->save();
        hintergrund(*p, o, innen);
        const QString name = i.data().toString();
        // One pixel is left at the left, right and top for the outline and 14 at the bottom for
        // the name: 88 by 78 becomes 86 by 63.
        const QRect flaeche(innen.left() + 1, innen.top() + 1, innen.width() - 2,
                            innen.height() - 14 - 1);
        if (flaeche.width() > 2 && flaeche.height() > 2)
            p->drawImage(flaeche.topLeft(), schraffurbild(name, flaeche.size()));
        p->setPen(Qt::black);
        p->drawText(QPoint(o.rect.left() + 6, o.rect.top() + 70 + 10), kurzname(name));
        p->restore();
    }
};

// Draws one texture row. The row number is the index into katalogtexturen, which works because
// refreshtexturen() adds pictures and list rows in the same order.
class Texturvorschau : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {100, eintraghoehe};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QRect innen;
        p->save();
        hintergrund(*p, o, innen);
        const auto k = static_cast<std::size_t>(i.row());
        const QPoint ecke = o.rect.topLeft() + QPoint(6, 6);
        if (k < katalogtexturen.size() && !katalogtexturen[k].isNull()) {
            const QImage& b = katalogtexturen[k];
            // In a row of 90 this leaves 64 pixels. A picture of 200 by 100 is then drawn at 70 by
            // 35, one of 100 by 200 at 35 by 64.
            const int h = o.rect.height() - 26;
            QSize s(vorschaubreite, h);
            if (b.width() > b.height())
                s = QSize(vorschaubreite, vorschaubreite * b.height() / b.width());
            else if (b.height() > b.width())
                s = QSize(vorschaubreite * b.width() / b.height(), h);
            p->drawImage(QRect(ecke, s), b);
        }
        // The item holds the full path. Cutting four characters removes the dot and suffix, which
        // fits because refreshtexturen() admits only three-letter ones.
        const QString name = QFileInfo(i.data().toString()).fileName().chopped(4);
        p->setPen(Qt::black);
        p->drawText(QPoint(ecke.x(), ecke.y() + 64 + 10), kurzname(name));
        p->restore();
    }
};

// Drops from the two lists onto the drawing surface.
class Ablage : public QObject {
public:
    Ablage(TFenster* f, QObject* eltern) : QObject(eltern), f_(f) {}
    // Installed on the drawing surface. Returning false leaves an event to the surface itself;
    // true ends it here. Drags are accepted on enter and on move, for Qt delivers no drop to a
    // place that refused the drag.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            if (!quelle(d)) return false;
            d->acceptProposedAction();
            return true;
        }
        if (e->type() != QEvent::Drop) return false;
        auto* d = static_cast<QDropEvent*>(e);
        QObject* q = quelle(d);
        if (!q) return false;
        d->acceptProposedAction();
        const QPoint p = d->position().toPoint();
        if (q == f_->schraffurlistbox)
            f_->schraffurlistboxEndDrag(p);
        else
            f_->texturListBoxEndDrag(p);
        return true;
    }

private:
    QObject* quelle(QDropEvent* d) const {
        // source() is null for drags from other programs, so those do not count as one of the
        // lists.
        QObject* q = d->source();
        return q == f_->schraffurlistbox || q == f_->texturListBox ? q : nullptr;
    }
    TFenster* f_;
};

// The list has no parent yet; the layout it is added to gives it one. setItemDelegate() does not
// take ownership, hence the delegate is made a child of the list explicitly.
QListWidget* liste(const QString& name, QStyledItemDelegate* vorschau) {
    auto* l = new QListWidget;
    l->setObjectName(name);
    l->setItemDelegate(vorschau);
    vorschau->setParent(l);
    l->setUniformItemSizes(true);
    l->setDragEnabled(true);
    // The lists give entries away but take none, so a drag cannot reorder them and row numbers
    // keep matching the name and picture arrays.
    l->setDragDropMode(QAbstractItemView::DragOnly);
    l->setMinimumWidth(110);
    return l;
}

QDockWidget* seitenpanel(TFenster* f, const QString& name, const QString& titel) {
    auto* d = new QDockWidget(titel, f);
    d->setObjectName(name);
    // Without these features the user cannot close, move or float the panel; ComboBox1Change()
    // shows and hides it by fill mode.
    d->setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto* innen = new QWidget(d);
    innen->setLayout(new QVBoxLayout);
    innen->layout()->setContentsMargins(2, 2, 2, 2);
    d->setWidget(innen);
    f->addDockWidget(Qt::RightDockWidgetArea, d);
    d->hide();
    return d;
}

// The parent must have its layout already, as the button is added to it here. The one-letter
// caption can be replaced by the caller.
QToolButton* knopf(QWidget* eltern, const QString& name, const QString& hinweis) {
    auto* b = new QToolButton(eltern);
    b->setObjectName(name);
    b->setToolTip(hinweis);
    b->setAccessibleName(hinweis);
    b->setText(hinweis.left(1));
    eltern->layout()->addWidget(b);
    return b;
}

// The transparency slider of transparent areas, 0..20 in steps of 5 %, in
// its hidden panel "transparenzpanel".
QSlider* transparenzregler(QWidget* eltern) {
    auto* panel = new QWidget(eltern);
    panel->setObjectName(QStringLiteral("transparenzpanel"));
    auto* zeile = new QHBoxLayout(panel);
    zeile->setContentsMargins(4, 0, 4, 0);
    zeile->addWidget(new QLabel(QStringLiteral("0%"), panel));
    auto* regler = new QSlider(Qt::Horizontal, panel);
    regler->setObjectName(QStringLiteral("TrackBar1"));
    regler->setRange(0, 20);
    regler->setValue(transparenzposition);
    regler->setToolTip(QStringLiteral("Transparenz 50%"));
    zeile->addWidget(regler);
    zeile->addWidget(new QLabel(QStringLiteral("100%"), panel));
    panel->hide();
    return regler;
}

// The pen and line-style fields of the border, shown with "Rand". The
// attribute lists fill them and keep them in step with the others.
void randfelder(QWidget* panel, QLayout* leiste) {
    // The fields start hidden. RandcheckboxClick() finds them by these object names, so a renamed
    // field would no longer be shown.
    const auto feld = [&](const char* name, const QString& hinweis) {
        auto* c = new QComboBox(panel);
        c->setObjectName(QString::fromLatin1(name));
        c->setToolTip(hinweis);
        c->setAccessibleName(hinweis);
        c->hide();
        leiste->addWidget(c);
    };
    feld("ComboBox3", QStringLiteral("Aktueller Zeichenstift"));
    feld("ComboBox20", QStringLiteral("Aktueller Linienstil"));
    feld("ComboBox23", QStringLiteral("Aktueller Linienstil"));
    for (const char* name : {"SpeedButton64", "SpeedButton65"}) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QString::fromLatin1(name));
        b->hide();
        leiste->addWidget(b);
    }
}

}  // namespace

// ---- Building -----------------------------------------------------------------------

void TFenster::flaechenpanelaufbauen() {
    // The area group's panel beside its tool buttons; the corner field is
    // already in it and moves to the end, right of the last visible field.
    Flaechen1panel = findChild<QWidget*>(QStringLiteral("Flaechen1panel"));
    auto* leiste = Flaechen1panel->layout();
    ComboBox1 = new QComboBox(Flaechen1panel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Füllmodus"));
    ComboBox1->setAccessibleName(QStringLiteral("Füllmodus"));
    // The order is fixed: the index is stored as flaechenfuellart, and 1 opens the hatch panel, 2
    // the texture panel, 3 the transparency slider.
    ComboBox1->addItems({QStringLiteral("einfarbig gefüllt"), QStringLiteral("mit Schraffur"),
                         QStringLiteral("mit Textur"), QStringLiteral("transparent")});
    leiste->addWidget(ComboBox1);
    auto* rand = new QCheckBox(QStringLiteral("Rand"), Flaechen1panel);
    rand->setObjectName(QStringLiteral("Randcheckbox"));
    Randcheckbox = rand;
    leiste->addWidget(rand);
    randfelder(Flaechen1panel, leiste);

    auto* regler = transparenzregler(Flaechen1panel);
    TrackBar1 = regler;
    transparenzpanel = regler->parentWidget();
    leiste->addWidget(transparenzpanel);

    Eckenpanel2 = findChild<QWidget*>(QStringLiteral("Eckenpanel2"));
    if (Eckenpanel2) {
        leiste->removeWidget(Eckenpanel2);
        leiste->addWidget(Eckenpanel2);
    }
    // The values match the fresh controls: solid, without border.
    flaechenfuellart = 0;
    flaechenrand = 0;
    flaechenmodus = fuellmodusvon(0, false);
    // The palette's left column follows "Rand", its right one "mit Textur".
    flaechenrandgewaehlt = [] { return flaechenrand == 1; };
    flaechentexturgewaehlt = [] { return flaechenfuellart == 2; };

    Schraffurpanel =
        seitenpanel(this, QStringLiteral("Schraffurpanel"), QStringLiteral(" Schraffuren"));
    schraffurlistbox = liste(QStringLiteral("schraffurlistbox"), new Schraffurvorschau);
    static_cast<QDockWidget*>(Schraffurpanel)->widget()->layout()->addWidget(schraffurlistbox);

    Texturpanel = seitenpanel(this, QStringLiteral("Texturpanel"), QStringLiteral(" Texturen"));
    QWidget* ti = static_cast<QDockWidget*>(Texturpanel)->widget();
    texturListBox = liste(QStringLiteral("texturListBox"), new Texturvorschau);
    ti->layout()->addWidget(texturListBox);
    auto* knoepfe = new QWidget(ti);
    knoepfe->setLayout(new QHBoxLayout);
    knoepfe->layout()->setContentsMargins(0, 0, 0, 0);
    ti->layout()->addWidget(knoepfe);
    QToolButton* pfad = knopf(knoepfe, QStringLiteral("SpeedButton4"),
                              QStringLiteral("Pfad für Texturen auswählen"));
    connect(pfad, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    const char16_t* bibliotheken[] = {u"Erste Texturbibliothek", u"Zweite Texturbibliothek",
                                      u"Dritte Texturbibliothek"};
    // Gives SpeedButton36 to SpeedButton38 with captions 1 to 3. The handlers receive the library
    // number counted from 1, not i.
    for (int i = 0; i < 3; ++i) {
        QToolButton* b = knopf(knoepfe, QStringLiteral("SpeedButton%1").arg(36 + i),
                               QString::fromUtf16(bibliotheken[i]));
        b->setText(QString::number(i + 1));
        // This policy turns a right click into customContextMenuRequested: a left click opens the
        // library, a right click stores the current folder in it.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QToolButton::clicked, this, [this, i] { texturbibliothekklick(i + 1); });
        connect(b, &QToolButton::customContextMenuRequested, this,
                [this, i] { texturbibliothekmerken(i + 1); });
    }
    auto* faktor = new QWidget(ti);
    faktor->setLayout(new QHBoxLayout);
    faktor->layout()->setContentsMargins(0, 0, 0, 0);
    faktor->layout()->addWidget(new QLabel(QStringLiteral("Faktor:"), faktor));
    auto* spin = new QSpinBox(faktor);
    spin->setObjectName(QStringLiteral("SpinEdit2"));
    spin->setRange(1, 250);
    spin->setValue(texturfaktor);
    spin->setSuffix(QStringLiteral("%"));
    faktor->layout()->addWidget(spin);
    ti->layout()->addWidget(faktor);
    auto* label9 = new QLabel(ti);
    label9->setObjectName(QStringLiteral("Label9"));
    label9->hide();

    // Connected only now, with the controls filled and both panels built. addItems() on the empty
    // box already selects entry 0, and ComboBox1Change() would then use a check box and panels
    // that do not exist yet.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(rand, &QCheckBox::clicked, this, [this] { RandcheckboxClick(); });
    connect(regler, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(spin, &QSpinBox::valueChanged, this, [this] { SpinEdit2Change(); });
    connect(schraffurlistbox, &QListWidget::currentRowChanged, this,
            [this] { schraffurlistboxClick(); });
    connect(texturListBox, &QListWidget::currentRowChanged, this, [this] { texturListBoxClick(); });

    zeichenflaeche()->setAcceptDrops(true);
    zeichenflaeche()->installEventFilter(new Ablage(this, this));
}

// ---- Fill mode ----------------------------------------------------------------------

void TFenster::ComboBox1Change() {
    // An index of -1, meaning no choice, counts as solid fill. The rest follows from this number
    // and the check box: the stored values, the visible panels, the display switches and the
    // palette.
    const int art = std::max(0, ComboBox1->currentIndex());
    const bool rand = static_cast<QCheckBox*>(Randcheckbox)->isChecked();
    flaechenfuellart = art;
    flaechenrand = rand ? 1 : 0;
    flaechenmodus = fuellmodusvon(art, rand);
    Schraffurpanel->setVisible(art == 1);
    Texturpanel->setVisible(art == 2);
    if (art == 1) {
        // Refilling moves the current row. Unblocked, that would reach schraffurlistboxClick(),
        // which changes the chosen pattern and writes the settings file.
        const QSignalBlocker still(schraffurlistbox);
        schraffurlistbox->clear();
        schraffurlistbox->addItems(schraffurnamenliste);
        schraffurlistbox->setCurrentRow(schraffurlistenindex);
    }
    transparenzpanel->setVisible(art == 3);
    // What the new areas show is switched on, with its menu item and button.
    if (art == 2 && texturenzeigen == 0) Texturen5Click();
    if ((flaechenmodus == 1 || flaechenmodus >= 4) && flaechenzeigen == 0) Flchen1Click();
    if ((flaechenmodus == 2 || flaechenmodus == 3) && schraffurenzeigen == 0) Schraffuren1Click();
    // The palette's columns follow the border and the texture mode.
    refreshpalette();
}

void TFenster::RandcheckboxClick() {
    // Comes first because it brings flaechenrand up to date, which is read next.
    ComboBox1Change();
    const bool rand = flaechenrand == 1;
    const auto* zuzuz = findChild<QToolButton*>(QStringLiteral("SpeedButton65"));
    const bool fremd = zuzuz && zuzuz->isChecked();
    const auto zeigen = [this](const char* name, bool an) {
        if (auto* w = Flaechen1panel->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(an);
    };
    // With a border, one of the two style boxes is shown, by the state of SpeedButton65: checked
    // gives ComboBox3 and ComboBox23, unchecked ComboBox3 and ComboBox20. Without a border all
    // three are hidden.
    zeigen("ComboBox3", rand);
    zeigen("ComboBox20", rand && !fremd);
    zeigen("ComboBox23", rand && fremd);
    if (!rand) {
        zeigen("SpeedButton64", false);
        zeigen("SpeedButton65", false);
    }
}

void TFenster::TrackBar1Change() {
    auto* r = static_cast<QSlider*>(TrackBar1);
    // Stored as the slider position, not as per cent: 7 stands for 35 %.
    transparenzposition = r->value();
    r->setToolTip(QStringLiteral("Transparenz %1%").arg(5 * r->value()));
}

void TFenster::SpinEdit2Change() {
    const int w = findChild<QSpinBox*>(QStringLiteral("SpinEdit2"))->value();
    if (w >= 1 && w <= 250) texturfaktor = static_cast<std::int16_t>(w);
}

// ---- Hatch list ---------------------------------------------------------------------

void TFenster::schraffuren_init() {
    // Reads the hatch folder into the list and restores the saved choice. The list widget has to
    // exist, so flaechenpanelaufbauen() comes first.
    schraffurdateien_init();
    QStringList namen;
    const QDir ordner(schraffurordner);
    // Sorted by name without regard to case. The last 14 characters of a file name are cut off,
    // suffix included, and names of 14 or fewer are skipped, as nothing would be left: 20
    // characters give a name of 6.
    for (const QFileInfo& f : ordner.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        // A shipped pattern shows through the user's copy of it.
        if (f.suffix().compare(QStringLiteral("QSC"), Qt::CaseInsensitive) == 0 &&
            f.fileName().size() > 14 && !bibliotheksschraffur(f.fileName()))
            namen.append(f.fileName().chopped(14));
    schraffurnamenliste = namen;
    Einstellungsdatei ini;
    int i = ini.leseint(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), 0);
    // The stored number may be too large for the folder as it is now: 12 with five patterns falls
    // back to 0, and with no pattern it becomes -1.
    if (i < 0 || i >= namen.size()) i = namen.isEmpty() ? -1 : 0;
    schraffurlistenindex = i;
    gewaehlteschraffurname =
        i >= 0 ? namen[i] + QStringLiteral("()") + schraffurkennzahl : QString();
    // Filling the list is no choice by the user; with signals on, schraffurlistboxClick() would
    // run and write the settings file.
    const QSignalBlocker still(schraffurlistbox);
    schraffurlistbox->clear();
    schraffurlistbox->addItems(namen);
    schraffurlistbox->setCurrentRow(i);
}

void TFenster::schraffurlistboxClick() {
    const int i = schraffurlistbox->currentRow();
    schraffurlistbox->viewport()->update();
    if (i < 0 || i >= schraffurnamenliste.size()) return;
    schraffurlistenindex = i;
    const QString& name = schraffurnamenliste[i];
    gewaehlteschraffurname = name + QStringLiteral("()") + schraffurkennzahl;
    if (statusanzeige) statusanzeige->setText(name);
    Einstellungsdatei ini;
    ini.schreibeint(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), i);
    ini.speichern();
    schraffurlistbox->setToolTip(name);
}

// ---- Texture list ---------------------------------------------------------------------

void TFenster::refreshtexturen() {
    // Rebuilds the texture list from texturordner. Entry n of katalogtexturen, of
    // texturlistenpfade and of the list widget belong to the same picture; whoever adds or drops
    // one must do so in all three.
    const QDir ordner(texturordner);
    // Done before the folder is listed, so files that auspacken() puts there are found in the same
    // pass.
    if (!texturordner.isEmpty() && ordner.exists(texturkatalog)) auspacken(true, texturordner);
    katalogtexturen.clear();
    texturlistenpfade.clear();
    texturlistenindex = -1;
    const QSignalBlocker still(texturListBox);
    texturListBox->clear();
    // An empty path would make QDir stand for the working directory, so it is tested separately.
    // The list then stays empty with index -1.
    if (texturordner.isEmpty() || !ordner.exists()) return;
    for (const QFileInfo& f : ordner.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // Upper case makes the test cover .jpg and .JPG alike; a file ending in .jpeg is not
        // taken.
        const QString endung = f.suffix().toUpper();
        const char* format = endung == QLatin1String("BMP")   ? "bmp"
                             : endung == QLatin1String("PNG") ? "png"
                             : endung == QLatin1String("JPG") ? "jpeg"
                                                              : nullptr;
        if (!format) continue;
        QImageReader leser(f.filePath(), format);
        // The size comes from the header; a picture out of range is never
        // decoded.
        const QSize groesse = leser.size();
        // Widths of 8 and 1024 pass, 7 and 1025 are skipped. An invalid size means that the reader
        // could not determine it.
        if (!groesse.isValid() || groesse.width() < 8 || groesse.width() > 1024) continue;
        const QImage bild = leser.read();
        if (bild.isNull()) continue;
        katalogtexturen.push_back(bild);
        texturlistenpfade.append(f.filePath());
        texturListBox->addItem(f.filePath());
    }
    if (!texturlistenpfade.isEmpty()) {
        // Set by hand, since the blocked signal does not run texturListBoxClick().
        texturlistenindex = 0;
        texturListBox->setCurrentRow(0);
    }
    texturListBox->viewport()->update();
}

void TFenster::texturListBoxClick() {
    const int i = texturListBox->currentRow();
    texturListBox->viewport()->update();
    // Stored even when it is -1, so after a lost selection no old texture index remains.
    texturlistenindex = i;
    if (i < 0 || i >= texturlistenpfade.size()) return;
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label9"))) l->setText(texturlistenpfade[i]);
    if (statusanzeige) statusanzeige->setText(texturlistenpfade[i]);
}

void TFenster::SpeedButton4Click() {
    const QString ordner =
        platform::folderName(this, QStringLiteral("Ordner für Texturen auswählen"), texturordner);
    if (ordner.isEmpty()) return;
    texturordner = ordner;
    refreshtexturen();
}

void TFenster::texturbibliothekklick(int nummer) {
    const QString& ordner = texturbibliotheken[nummer];
    // A library without a stored folder does nothing when clicked. nummer runs from 1 to 3, as the
    // buttons pass it.
    if (ordner.isEmpty()) return;
    texturordner = ordner;
    refreshtexturen();
}

void TFenster::texturbibliothekmerken(int nummer) {
    texturbibliotheken[nummer] = texturordner;
}

// ---- Drops ------------------------------------------------------------------------------

namespace {

// The hatch or texture dropped at a surface pixel goes to the area under it
// alone, as one undo step.
void ablegen(TFenster& f, QPoint ziel, bool schraffur) {
    // Tool number and line type are global and get other values during the drop, so both are saved
    // first.
    const std::int16_t typ = aktlinientyp;
    const std::uint16_t werkzeug = aktwerkzeug;
    ziehenablegen = 1;
    try {
        // Remembered before the selection is cleared, as it decides on the redraw below.
        const bool hattewahl = auswahlvorhanden == 1;
        auswahlaufhebenstill();
        std::int32_t slot = 0;
        objektanklicken(ziel.x(), ziel.y(), slot);
        // Only slots from 1 to objektende are looked up; a miss leaves art at 0. The drop acts on
        // the four kinds tested below and leaves an object of another kind as it is.
        const TObjektart art = slot > 0 && slot <= objektende ? objekttyplesen(slot) : 0;
        if (art == oaBogen || art == oaPolygon || art == oaBezier || art == oaSpline) {
            // The slot is put into gewaehltesobjekt1 and read back after undosichern(), so the
            // calls below use the slot that variable names once the state is saved. Saving has to
            // come before the first change.
            gewaehltesobjekt1 = slot;
            undosichern();
            slot = gewaehltesobjekt1;
            if (schraffur) {
                const int i = f.schraffurlistbox->currentRow();
                if (i >= 0 && i < schraffurnamenliste.size())
                    schraffursetzen(
                        slot, schraffurnamenliste[i] + QStringLiteral("()") + schraffurkennzahl);
            } else {
                texturzuweisen(slot);
            }
            // -101 is the same value schraffurbild() draws the preview with; a texture gets -1.
            aktlinientyp = schraffur ? -101 : -1;
            aktwerkzeug = 120;
            linientypsetzen(slot, aktlinientyp);
        }
        // A drop on empty ground without an earlier selection changed nothing, so no redraw is
        // needed.
        if (slot > 0 || hattewahl) {
            auswahlaufhebenstill();
            f.Figurzeichnen();
        }
    } catch (...) {
        // A failed drop changes nothing more; the flags are restored below.
    }
    // Outside the try block, so it runs after a failure too; otherwise tool 120 and the drag flag
    // would stay on.
    ziehenablegen = 0;
    aktlinientyp = typ;
    aktwerkzeug = werkzeug;
}

}  // namespace

void TFenster::schraffurlistboxEndDrag(QPoint ziel) {
    ablegen(*this, ziel, true);
}

void TFenster::texturListBoxEndDrag(QPoint ziel) {
    ablegen(*this, ziel, false);
}
