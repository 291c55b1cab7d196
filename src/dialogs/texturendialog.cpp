/*
 * Offers the pictures of a texture folder and applies the chosen one with a size factor. List
 * rows, texturlistenpfade and katalogtexturen run in parallel, so a row number is also the index
 * of its picture; after a folder change the main window refreshes first and the names are copied
 * then. objekttexturnummer decides where OK puts the result: at 0 it goes to the selection in the
 * drawing, otherwise back into the object globals. Textures are numbered from 1 in the drawing's
 * own tables, which OK extends when needed.
 */
#include "dialogs/texturendialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dialogknoepfe.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/vektorenverwaltung.h"
#include "platform/ui/dialoge.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"
#include "render/flaechen.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"

// The longer side fills the box and the shorter one keeps the proportion: a 200 x 100 picture
// becomes 70 wide and 35 high, a 100 x 200 picture 35 wide at full height. Six pixels stay free at
// the left and top, and the full height leaves six at the bottom. Sizes are raised to at least 1,
// so an empty picture cannot cause a division by zero.
QRect texturvorschaubox(const QRect& item, QSize bild) {
    const int links = item.left() + 6, oben = item.top() + 6;
    const int hoch = item.height() - 12;
    const int w = std::max(1, bild.width()), h = std::max(1, bild.height());
    if (w == h) return {links, oben, 70, hoch};
    if (w > h) return {links, oben, 70, static_cast<int>(std::nearbyint(70.0 * h / w))};
    return {links, oben, static_cast<int>(std::nearbyint(70.0 * w / h)), hoch};
}

namespace {

// The items: the picture stretched into its box on the button face, the
// selected one on the active-caption colour.
class Texturzeichner : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole item without the base class, so the path held as item text is never painted.
    // A row without a matching catalog picture gets only its background.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        if (i.data(Qt::DisplayRole).toString().isEmpty()) return;
        const bool gewaehlt = o.state & QStyle::State_Selected;
        p->fillRect(o.rect, o.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Button));
        const int n = i.row();
        if (n >= 0 && static_cast<std::size_t>(n) < katalogtexturen.size()) {
            const QImage& bild = katalogtexturen[static_cast<std::size_t>(n)];
            p->drawImage(texturvorschaubox(o.rect, bild.size()), bild);
        }
    }
    // Must agree with the grid size set in the constructor, or the pictures and the cells would no
    // longer fit each other.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {82, texturzeilenhoehe};
    }
};

QToolButton* bibliothekknopf(QWidget* eltern, const char* name, const QString& hinweis) {
    auto* b = new QToolButton(eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hinweis);
    b->setAccessibleName(hinweis);
    // The button face shows the first letter of its hint, so the three libraries read E, Z and D
    // and the folder button O.
    b->setText(hinweis.left(1));
    return b;
}

}  // namespace

TTexturendialog::TTexturendialog(QWidget* parent) : QDialog(parent) {
    instanz_ = this;
    setObjectName(QStringLiteral("Texturendialog"));
    setWindowTitle(QStringLiteral("Texturen"));
    auto* spalte = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    texturListBox = new QListWidget(this);
    texturListBox->setObjectName(QStringLiteral("texturListBox"));
    texturListBox->setViewMode(QListView::IconMode);
    texturListBox->setFlow(QListView::LeftToRight);
    texturListBox->setWrapping(true);
    texturListBox->setResizeMode(QListView::Adjust);
    texturListBox->setUniformItemSizes(true);
    texturListBox->setMovement(QListView::Static);
    texturListBox->setGridSize(QSize(82, texturzeilenhoehe));
    // The view does not take ownership of a delegate; the list as parent is what deletes it.
    texturListBox->setItemDelegate(new Texturzeichner(texturListBox));
    texturListBox->setMinimumWidth(5 * 82 + 24);  // five columns
    oben->addWidget(texturListBox, 1);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Created without a parent because setWidget below hands the label to the scroll area, which
    // then owns it.
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setMinimumSize(200, 200);
    oben->addWidget(ScrollBox1);
    spalte->addLayout(oben);

    auto* zeile = new QHBoxLayout;
    SpeedButton36 =
        bibliothekknopf(this, "SpeedButton36", QStringLiteral("Erste Texturbibliothek"));
    SpeedButton37 =
        bibliothekknopf(this, "SpeedButton37", QStringLiteral("Zweite Texturbibliothek"));
    SpeedButton38 =
        bibliothekknopf(this, "SpeedButton38", QStringLiteral("Dritte Texturbibliothek"));
    SpeedButton4 =
        bibliothekknopf(this, "SpeedButton4", QStringLiteral("Ordner für Texturen auswählen"));
    for (QToolButton* b : {SpeedButton36, SpeedButton37, SpeedButton38, SpeedButton4})
        zeile->addWidget(b);
    zeile->addWidget(new QLabel(QStringLiteral("Faktor:"), this));
    SpinEdit2 = zahlenfeld(this, "SpinEdit2", 1, 0);
    SpinEdit2->setRange(1, 250);
    SpinEdit2->setValue(100);
    SpinEdit2->setFixedWidth(60);
    zeile->addWidget(SpinEdit2);
    zeile->addWidget(new QLabel(QStringLiteral("%"), this));
    CheckBox1 = new QCheckBox(QStringLiteral("einfarbige Flächen texturieren"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    zeile->addWidget(CheckBox1);
    zeile->addStretch();
    spalte->addLayout(zeile);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    spalte->addWidget(Panel1);
    const Knopfreihe k = knopfreiheanfuegen(*this, *spalte);
    Button1 = k.ok;
    Button2 = k.abbrechen;
    Button3 = k.hilfe;

    connect(texturListBox, &QListWidget::itemClicked, this, [this] { texturListBoxClick(); });
    int n = 1;
    // These buttons have no clicked connection, since that signal comes only for the left button.
    // The event filter handles both mouse buttons and reads the library number 1..3 from the
    // property.
    for (QToolButton* b : {SpeedButton36, SpeedButton37, SpeedButton38}) {
        b->installEventFilter(this);
        b->setProperty("bibliothek", n++);
    }
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    SpinEdit2->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

TTexturendialog::~TTexturendialog() {
    // A newer dialog may have replaced this one in instanz_ already; its entry must then survive.
    if (instanz_ == this) instanz_ = nullptr;
}

bool TTexturendialog::eventFilter(QObject* o, QEvent* e) {
    if (o == SpinEdit2 && e->type() == QEvent::FocusIn) SpinEdit2Enter();
    if (e->type() == QEvent::MouseButtonRelease) {
        // An object without the property yields 0, so mouse releases on the factor field fall
        // through to the normal handling.
        const int nummer = o->property("bibliothek").toInt();
        if (nummer >= 1 && nummer <= 3) {
            const auto* m = static_cast<QMouseEvent*>(e);
            // The right button stores the current folder in the library, the left one opens the
            // folder stored there.
            if (m->button() == Qt::RightButton)
                SpeedButtonMerken(nummer);
            else if (m->button() == Qt::LeftButton)
                SpeedButtonClick(nummer);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TTexturendialog::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Leaves no row current or selected after filling, because Button1Click takes a selected row as
// the wish to change the texture.
void TTexturendialog::namenkopieren() {
    texturListBox->clear();
    for (const QString& pfad : texturlistenpfade) texturListBox->addItem(pfad);
    texturListBox->setCurrentRow(-1);
    texturListBox->clearSelection();
    texturListBox->viewport()->update();
}

void TTexturendialog::bildzeigen(const QImage& bild) {
    Image1->setPixmap(QPixmap::fromImage(bild));
    // The scroll area does not resize its widget, so the label must take the picture's size itself
    // for the scroll bars to fit.
    Image1->resize(bild.size());
}

// With number 0 the dialog works on a selection: the factor starts empty, meaning none was
// entered, and the check box is offered because only that branch of Button1Click uses it.
// Otherwise the object's own factor and picture are shown.
void TTexturendialog::FormShow() {
    namenkopieren();
    Panel1->clear();
    if (objekttexturnummer == 0) {
        SpinEdit2->clear();
        Image1->clear();
        Image1->resize(0, 0);
        CheckBox1->show();
    } else {
        SpinEdit2->setValue(objekttexturfaktor);
        // Numbers start at 1 and the table at 0, so number 3 shows texturliste[2]. A number beyond
        // the table clears the picture.
        const int n = objekttexturnummer - 1;
        if (n >= 0 && static_cast<std::size_t>(n) < texturliste.size())
            bildzeigen(texturliste[static_cast<std::size_t>(n)]);
        else
            Image1->clear();
        CheckBox1->hide();
    }
}

void TTexturendialog::texturListBoxClick() {
    texturListBox->viewport()->update();
    const int i = texturListBox->currentRow();
    if (i < 0 || i >= texturListBox->count()) return;
    Panel1->setText(QLatin1Char(' ') + texturListBox->item(i)->text());
    if (static_cast<std::size_t>(i) < katalogtexturen.size())
        bildzeigen(katalogtexturen[static_cast<std::size_t>(i)]);
}

// A library without a stored folder ignores the click. Otherwise the folder must be set before the
// refresh, and the refresh must precede the copying of the names.
void TTexturendialog::SpeedButtonClick(int bibliothek) {
    if (texturbibliotheken[bibliothek].isEmpty()) return;
    texturordner = texturbibliotheken[bibliothek];
    if (TFenster* f = TFenster::instanz()) f->refreshtexturen();
    namenkopieren();
}

void TTexturendialog::SpeedButtonMerken(int bibliothek) {
    texturbibliotheken[bibliothek] = texturordner;
}

void TTexturendialog::SpeedButton4Click() {
    const QString ordner =
        platform::folderName(this, QStringLiteral("Ordner für Texturen auswählen"), texturordner);
    if (!ordner.isEmpty()) {
        // The folder is kept with a closing slash, whichever way the folder dialog returns it.
        texturordner = ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
        if (TFenster* f = TFenster::instanz()) f->refreshtexturen();
        namenkopieren();
    }
    raise();
    activateWindow();
}

// Entering an empty field is enough to put 100 there, and from then on OK treats the factor as
// given.
void TTexturendialog::SpinEdit2Enter() {
    if (SpinEdit2->text().isEmpty()) SpinEdit2->setValue(100);
}

void TTexturendialog::Button1Click() {
    const int i = texturListBox->currentRow();
    // The current row alone is not enough, as a row can be current without being selected.
    const bool gewaehlt =
        i >= 0 && i < texturListBox->count() && texturListBox->item(i)->isSelected();
    const bool faktorleer = SpinEdit2->text().trimmed().isEmpty();
    // With neither a texture nor a factor there is nothing to apply, and OK just closes the
    // dialog.
    if ((auswahlvorhanden == 1 || griffeangezeigt == 1) && (gewaehlt || !faktorleer)) {
        // Stays in force when only the factor was given, or when no catalog picture belongs to the
        // row.
        std::int16_t nummer = keeptexturnummer;
        const QString pfad = gewaehlt ? texturListBox->item(i)->text() : QString();
        if (!pfad.isEmpty() && static_cast<std::size_t>(i) < katalogtexturen.size()) {
            // The drawing names its textures as the area panel does: the
            // file name in capitals.
            const QString name = QFileInfo(pfad).fileName().toUpper();
            qsizetype n = -1;
            // Looks for the name first, ignoring case, so a texture used twice keeps one number
            // and one picture.
            for (qsizetype k = 0; k < bildtexturnamen.size(); ++k)
                if (bildtexturnamen[k].compare(name, Qt::CaseInsensitive) == 0) {
                    n = k;
                    break;
                }
            // The limit keeps n + 1 within 16 bits: the last name admitted gets index 32766 and so
            // number 32767. With a full table nummer keeps its preset value.
            if (n < 0 && bildtexturnamen.size() < 0x7FFF) {
                // Brings the pictures to the same length as the names before both grow by one, so
                // the new picture lands at the index of its name.
                texturliste.resize(static_cast<std::size_t>(bildtexturnamen.size()));
                bildtexturnamen.append(name);
                // A deep copy, so the drawing's picture shares no data with the catalog.
                texturliste.push_back(katalogtexturen[static_cast<std::size_t>(i)].copy());
                n = bildtexturnamen.size() - 1;
            }
            if (n >= 0) nummer = static_cast<std::int16_t>(n + 1);
        }
        platform::eingabepruefen_spin(SpinEdit2, 1, 250);
        // An empty field becomes 0, which lies outside the field's range of 1 to 250. Other values
        // are rounded, so 99.6 gives 100, and the upper limit fits the 8-bit type.
        const auto faktor = static_cast<std::uint8_t>(
            faktorleer
                ? 0
                : std::clamp<int>(static_cast<int>(std::nearbyint(SpinEdit2->value())), 1, 250));
        // For a single object only the globals change here, and an empty factor leaves the old
        // one. The selection branch changes the drawing itself and therefore redraws at once.
        if (objekttexturnummer != 0) {
            if (!faktorleer) objekttexturfaktor = faktor;
            objekttexturnummer = nummer;
        } else {
            auswahltextursetzen(nummer, faktor, CheckBox1->isChecked() ? 1 : 0);
            if (TFenster* f = TFenster::instanz()) f->Figurzeichnen();
        }
    }
    eingabepause = 1;
    accept();
}

// Leaves textures and factors alone, but a folder chosen or stored in a library meanwhile stays,
// because those take effect on the click.
void TTexturendialog::Button2Click() {
    eingabepause = 1;
    reject();
}

void TTexturendialog::Button3Click() {
    dialoghilfezeigen(532);
}
