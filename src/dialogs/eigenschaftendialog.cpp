/*
 * Replaces pens, line styles, colours, text heights, fonts and hatches, in six groups that each
 * hold a value to look for, a replacement, a class of objects and an "Alle" box. FormShow refills
 * the lists on showing, partly from the main window, and sets the classes to "keinem Objekt",
 * which leaves a group out. OK turns the class rows into sets of flags, saves the undo state once,
 * runs the groups in use and redraws. Row numbers carry the meaning throughout, so list texts and
 * mapping functions must change together.
 */
#include "dialogs/eigenschaftendialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <functional>

#include "dialogs/dialogknoepfe.h"
#include "edit/eigenschaftenersetzen.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/ui/eingabepruefen.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "shell/formulare.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

namespace {

constexpr int hilfethema = 542;
constexpr int hilfslinienklasse = 2;  // "Hilfslinien" in the line-style classes
// In the units of the height fields. Stored heights are 10000 times as large, so the bounds
// correspond to 5000 and 250000.
constexpr double kleinstehoehe = 0.5, groesstehoehe = 25.0;

// Draws the items of a list the way a main-window list draws its own, so
// the copied items look alike; an item without a picture of its own also
// shows its text at the right (the main window's style list draws only
// pictures).
class Fremdzeichner : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The list belongs to the main window. QPointer turns null when it is destroyed, and drawing
    // then falls back to the standard delegate.
    QPointer<QComboBox> quelle;

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QAbstractItemDelegate* d = quelle ? quelle->itemDelegate() : nullptr;
        if (!d) {
            QStyledItemDelegate::paint(p, o, i);
            return;
        }
        // The borrowed delegate receives this list's own index, so it finds only the data that
        // eintraegekopieren has copied over.
        d->paint(p, o, i);
        if (i.data(Qt::DecorationRole).isValid()) return;
        // The painter goes on to the next rows, so the pen set here must not stay behind.
        p->save();
        p->setPen(o.palette.color(QPalette::Text));
        p->drawText(o.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                    i.data(Qt::DisplayRole).toString());
        p->restore();
    }
    // Asks the same delegate that paints, so the row height fits what it draws.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QAbstractItemDelegate* d = quelle ? quelle->itemDelegate() : nullptr;
        return d ? d->sizeHint(o, i) : QStyledItemDelegate::sizeHint(o, i);
    }
};

// The font lists: each item in its own face.
class Schriftzeichner : public QStyledItemDelegate {
public:
    using Zeichnen = std::function<void(QPainter&, const QRect&, const QString&, bool)>;
    Schriftzeichner(Zeichnen zeichnen, QObject* eltern)
        : QStyledItemDelegate(eltern), zeichnen_(std::move(zeichnen)) {}
    // The base class does not paint here, so the callback has to fill the background and show the
    // selection itself.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        p->save();
        zeichnen_(*p, o.rect, i.data(Qt::DisplayRole).toString(),
                  (o.state & QStyle::State_Selected) != 0);
        p->restore();
    }

private:
    Zeichnen zeichnen_;
};

void schriftzeichnen(QPainter& p, const QRect& r, const QString& schrift, bool gewaehlt) {
    // A default-constructed palette is the application's, so the rows follow its colours.
    const QPalette farben;
    p.fillRect(r, farben.color(gewaehlt ? QPalette::Highlight : QPalette::Base));
    QFont f(schrift);
    f.setPointSize(8);
    p.setFont(f);
    p.setPen(farben.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text));
    p.drawText(r.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, schrift);
}

QComboBox* liste(QWidget* eltern, const char* name, bool editierbar = false) {
    auto* c = new QComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editierbar);
    return c;
}

// "keinem Objekt" takes row 0, so the entries passed in count from 1: in the pen group "Linien" is
// row 1 and "allen Objekten" row 5. The mapping functions below test these numbers.
QComboBox* klassenliste(QWidget* eltern, const char* name,
                        std::initializer_list<const char*> rest) {
    QComboBox* c = liste(eltern, name);
    c->addItem(QStringLiteral("keinem Objekt"));
    // The entries contain umlauts, whose two UTF-8 bytes fromLatin1 would turn into two separate
    // characters.
    for (const char* eintrag : rest) c->addItem(QString::fromUtf8(eintrag));
    return c;
}

QCheckBox* allebox(QWidget* eltern, const char* name) {
    auto* c = new QCheckBox(QStringLiteral("Alle"), eltern);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// One group: look for, put instead, class and "Alle" below each other.
QGroupBox* gruppe(QWidget* eltern, const QString& titel, QWidget* von, QWidget* nach,
                  QWidget* klasse, QCheckBox* alle) {
    auto* g = new QGroupBox(titel, eltern);
    auto* raster = new QGridLayout(g);
    const auto zeile = [&](int z, const QString& text, QWidget* w) {
        auto* l = new QLabel(text, g);
        raster->addWidget(l, z, 0);
        raster->addWidget(w, z, 1);
    };
    // The controls were made as children of the dialog; from here on the group box owns them and
    // deletes them with itself.
    for (QWidget* w : {von, nach, klasse}) w->setParent(g);
    alle->setParent(g);
    zeile(0, QStringLiteral("Ersetze:"), von);
    zeile(1, QStringLiteral("durch:"), nach);
    zeile(2, QStringLiteral("bei:"), klasse);
    raster->addWidget(alle, 3, 1);
    return g;
}

// Copies text, picture and user data, but not the source's current row: a filled target starts at
// its first item. Without a source the target ends up empty, with current index -1.
void eintraegekopieren(const QComboBox* quelle, QComboBox* ziel) {
    ziel->clear();
    if (!quelle) return;
    for (int i = 0; i < quelle->count(); ++i) {
        ziel->addItem(quelle->itemText(i));
        // A role without a value is skipped, so an item that had no picture has none here either;
        // Fremdzeichner::paint then adds its text.
        for (int rolle : {int(Qt::DecorationRole), int(Qt::UserRole)})
            if (const QVariant v = quelle->itemData(i, rolle); v.isValid())
                ziel->setItemData(i, v, rolle);
    }
    if (ziel->count() > 0) ziel->setCurrentIndex(0);
}

// Reads with the locale FormShow writes with, so the decimal sign matches. Text that is not a
// number gives 0, which is why BitBtn2Click runs the field checks first.
double zahl(QComboBox* c) {
    return platform::zahlenlocale().toDouble(c->currentText());
}

Stiftklassen stiftklassen(int eintrag) {
    // "Linien", "Bögen", "Kurven", "Wandlinien", "allen Objekten".
    Stiftklassen k;
    // Row 2 sets boegen alone, row 5 sets all four flags, and row 0 sets none.
    k.linien = eintrag == 1 || eintrag == 5;
    k.boegen = eintrag == 2 || eintrag == 5;
    k.kurven = eintrag == 3 || eintrag == 5;
    k.wandlinien = eintrag == 4 || eintrag == 5;
    return k;
}

// "Hilfslinien" in row 2 moves the later rows down by one against stiftklassen: "Bögen" is 3 here
// and 2 there. Row 2 itself sets no flag, because BitBtn2Click sends help lines to a function of
// their own.
Stiftklassen linienstilklassen(int eintrag) {
    // "Linien", "Hilfslinien", "Bögen", "Kurven", "Wandlinien", "allen Objekten".
    Stiftklassen k;
    k.linien = eintrag == 1 || eintrag == 6;
    k.boegen = eintrag == 3 || eintrag == 6;
    k.kurven = eintrag == 4 || eintrag == 6;
    k.wandlinien = eintrag == 5 || eintrag == 6;
    return k;
}

Farbklassen farbklassen(int eintrag) {
    Farbklassen k;
    const bool alle = eintrag == 14;  // every row up to "Bemaßungen"
    // "allen Objekten" includes the fillings, so the three filled kinds need to test only this
    // flag. Row 8 sets just those three, and row 6 only gefuelltebogen.
    const bool fuellungen = eintrag == 8 || alle;
    k.linien = eintrag == 1 || alle;
    k.hilfslinien = eintrag == 2 || alle;
    k.ungefuelltebogen = eintrag == 3 || alle;
    k.ungefuelltekurven = eintrag == 4 || alle;
    k.gefuelltepolygone = eintrag == 5 || fuellungen;
    k.gefuelltebogen = eintrag == 6 || fuellungen;
    k.gefuelltekurven = eintrag == 7 || fuellungen;
    k.schraffuren = eintrag == 9 || alle;
    k.raender = eintrag == 10 || alle;
    k.texte = eintrag == 11 || alle;
    k.bemassungen = eintrag == 12 || alle;
    // Set by its own row alone: choosing row 14 leaves wandlinien false, unlike the last row of
    // the pen and line-style classes.
    k.wandlinien = eintrag == 13;
    return k;
}

// Serves both text heights and fonts, whose class lists have the same rows: 1 texts, 2 dimensions,
// 3 both. The values are passed by position, so their order must match the members of Textklassen.
Textklassen textklassen(int eintrag) {
    return {eintrag == 1 || eintrag == 3, eintrag == 2 || eintrag == 3};
}

// Also filled by position: row 1 arcs, row 2 curves, row 3 polygons, and row 4 all three.
Schraffurklassen schraffurklassen(int eintrag) {
    return {eintrag == 1 || eintrag == 4, eintrag == 2 || eintrag == 4,
            eintrag == 3 || eintrag == 4};
}

}  // namespace

TEigenschaftendialog::TEigenschaftendialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Eigenschaftendialog"));
    setWindowTitle(QStringLiteral("Eigenschaften ersetzen"));
    setModal(true);

    ComboBox1 = liste(this, "ComboBox1");
    ComboBox2 = liste(this, "ComboBox2");
    ComboBox3 = klassenliste(this, "ComboBox3",
                             {"Linien", "Bögen", "Kurven", "Wandlinien", "allen Objekten"});
    CheckBox4 = allebox(this, "CheckBox4");

    ComboBox4 = liste(this, "ComboBox4");
    ComboBox5 = liste(this, "ComboBox5");
    // linienstilelisten casts the delegates of these two lists to Fremdzeichner without a check,
    // so they must not be given another kind.
    for (QComboBox* c : {ComboBox4, ComboBox5}) c->setItemDelegate(new Fremdzeichner(c));
    ComboBox6 =
        klassenliste(this, "ComboBox6",
                     {"Linien", "Hilfslinien", "Bögen", "Kurven", "Wandlinien", "allen Objekten"});
    CheckBox5 = allebox(this, "CheckBox5");

    // The height lists are editable, so values outside the standard heights can be typed; that is
    // why these two need a range check.
    ComboBox7 = liste(this, "ComboBox7", true);
    ComboBox8 = liste(this, "ComboBox8", true);
    ComboBox9 = klassenliste(this, "ComboBox9", {"Texten", "Bemaßungen", "allen Objekten"});
    CheckBox2 = allebox(this, "CheckBox2");

    ComboBox10 = liste(this, "ComboBox10");
    ComboBox11 = liste(this, "ComboBox11");
    ComboBox10->setItemDelegate(
        new Schriftzeichner([this](QPainter& p, const QRect& r, const QString& s,
                                   bool g) { ComboBox10DrawItem(p, r, s, g); },
                            ComboBox10));
    ComboBox11->setItemDelegate(
        new Schriftzeichner([this](QPainter& p, const QRect& r, const QString& s,
                                   bool g) { ComboBox11DrawItem(p, r, s, g); },
                            ComboBox11));
    ComboBox12 = klassenliste(this, "ComboBox12", {"Texten", "Bemaßungen", "allen Objekten"});
    CheckBox3 = allebox(this, "CheckBox3");

    Shape1 = new Farbfeld(QStringLiteral("Shape1"), this);
    Shape2 = new Farbfeld(QStringLiteral("Shape2"), this);
    for (Farbfeld* s : {Shape1, Shape2}) s->setFixedSize(60, 20);
    // The mouse button is ignored, so any of them opens the colour choice.
    Shape1->druck = [this](Qt::MouseButton) { Shape1MouseDown(); };
    Shape2->druck = [this](Qt::MouseButton) { Shape2MouseDown(); };
    ComboBox15 = klassenliste(
        this, "ComboBox15",
        {"Linien", "Hilfslinien", "ungefüllten Bögen", "ungefüllten Kurven", "gefüllten Polygonen",
         "gefüllten Bögen", "gefüllten Kurven", "allen Füllungen", "allen Schraffuren",
         "allen Rändern", "Texten", "Bemaßungen", "Wandlinien", "allen Objekten"});
    CheckBox1 = allebox(this, "CheckBox1");

    ComboBox13 = liste(this, "ComboBox13");
    ComboBox14 = liste(this, "ComboBox14");
    ComboBox16 =
        klassenliste(this, "ComboBox16", {"Bögen", "Kurven", "Polygonen", "allen Objekten"});
    CheckBox6 = allebox(this, "CheckBox6");

    auto* raster = new QGridLayout;
    raster->addWidget(
        gruppe(this, QStringLiteral("Stifte"), ComboBox1, ComboBox2, ComboBox3, CheckBox4), 0, 0);
    raster->addWidget(
        gruppe(this, QStringLiteral("Linienstile"), ComboBox4, ComboBox5, ComboBox6, CheckBox5), 0,
        1);
    raster->addWidget(
        gruppe(this, QStringLiteral("Schriftgrößen"), ComboBox7, ComboBox8, ComboBox9, CheckBox2),
        1, 0);
    raster->addWidget(
        gruppe(this, QStringLiteral("Schriftarten"), ComboBox10, ComboBox11, ComboBox12, CheckBox3),
        1, 1);
    raster->addWidget(gruppe(this, QStringLiteral("Farben"), Shape1, Shape2, ComboBox15, CheckBox1),
                      2, 0);
    raster->addWidget(
        gruppe(this, QStringLiteral("Schraffuren"), ComboBox13, ComboBox14, ComboBox16, CheckBox6),
        2, 1);

    BitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn3 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn4 = new QPushButton(QStringLiteral("&Hilfe"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (QPushButton* k : {BitBtn2, BitBtn3, BitBtn4}) knoepfe->addWidget(k);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(raster);
    spalte->addLayout(knoepfe);

    // toggled also fires when FormShow clears a ticked box, so a search list disabled in the last
    // session is enabled again.
    connect(CheckBox4, &QCheckBox::toggled, this, [this] { CheckBox4Click(); });
    connect(CheckBox5, &QCheckBox::toggled, this, [this] { CheckBox5Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    connect(CheckBox6, &QCheckBox::toggled, this, [this] { CheckBox6Click(); });
    connect(ComboBox6, &QComboBox::currentIndexChanged, this, [this] { ComboBox6Change(); });
    // QComboBox has no signal for losing the focus, so eventFilter watches for that event.
    for (QComboBox* c : {ComboBox7, ComboBox8}) c->installEventFilter(this);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

void TEigenschaftendialog::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Only observes: the height is checked when its field loses the focus, and the event then takes
// its normal way through the base class.
bool TEigenschaftendialog::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::FocusOut) {
        if (objekt == ComboBox7) ComboBox7Exit();
        if (objekt == ComboBox8) ComboBox8Exit();
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TEigenschaftendialog::FormShow() {
    for (QComboBox* c : {ComboBox3, ComboBox6, ComboBox9, ComboBox12, ComboBox15, ComboBox16})
        c->setCurrentIndex(0);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6})
        c->setChecked(false);

    // This is the main window's ComboBox9, not the text class list of the same name in this
    // dialog, which hauptliste passes over. Without a main window both pen lists stay empty.
    QComboBox* stifte = hauptliste("ComboBox9");
    eintraegekopieren(stifte, ComboBox1);
    eintraegekopieren(stifte, ComboBox2);
    // Resetting ComboBox6 above switches the lists back only if its row changed. At the first
    // showing it does not, so the lists are filled here in any case, which also picks up changes
    // in the main window.
    hilfslinienliste_ = false;
    linienstilelisten(false);

    const QLocale zahlen = platform::zahlenlocale();
    // Stored heights are divided by 10000 for display: 35000 appears as 3.5, with the locale's
    // decimal sign.
    const QString aktuell = zahlen.toString(akttexthoehe / 10000.0);
    for (QComboBox* c : {ComboBox7, ComboBox8}) {
        c->clear();
        for (std::int64_t h : standardtexthoehen) c->addItem(zahlen.toString(h / 10000.0));
        // Comes after the items, because the first item added to an empty list becomes current and
        // would overwrite the text.
        c->setEditText(aktuell);
    }

    QStringList schriften = QFontDatabase::families();
    schriften.sort(Qt::CaseInsensitive);
    for (QComboBox* c : {ComboBox10, ComboBox11}) {
        c->clear();
        c->addItems(schriften);
        c->setCurrentIndex(schriften.isEmpty() ? -1 : 0);
    }

    TFenster* f = TFenster::instanz();
    // The swatches start with the main window's two colours; if the window or its swatch is
    // missing, the current drawing and fill colours serve instead.
    Shape1->farbesetzen(f && f->Primaerfarbe ? f->Primaerfarbe->farbe() : aktfarbe);
    Shape2->farbesetzen(f && f->Sekundaerfarbe ? f->Sekundaerfarbe->farbe() : aktflaechenfarbe);

    QStringList schraffuren = schraffurnamenliste;
    schraffuren << ohneschraffur;
    ComboBox14->clear();
    ComboBox14->addItems(schraffuren);
    ComboBox13->clear();
    // Names in fehlendeschraffuren can be looked for but not chosen as a replacement, so they are
    // added only to this list.
    ComboBox13->addItems(schraffuren + fehlendeschraffuren);
    for (QComboBox* c : {ComboBox13, ComboBox14}) c->setCurrentIndex(0);
}

// Items and drawing can come from different main-window lists: ordinary styles take their entries
// from ComboBox13 and their look from ComboBox6, while help lines take both from ComboBox2.
// Refilling puts both lists back to their first item.
void TEigenschaftendialog::linienstilelisten(bool hilfslinien) {
    QComboBox* quelle = hauptliste(hilfslinien ? "ComboBox2" : "ComboBox13");
    QComboBox* zeichner = hauptliste(hilfslinien ? "ComboBox2" : "ComboBox6");
    for (QComboBox* c : {ComboBox4, ComboBox5}) {
        eintraegekopieren(quelle, c);
        static_cast<Fremdzeichner*>(c->itemDelegate())->quelle = zeichner;
    }
}

void TEigenschaftendialog::ComboBox10DrawItem(QPainter& p, const QRect& r, const QString& schrift,
                                              bool gewaehlt) {
    schriftzeichnen(p, r, schrift, gewaehlt);
}

void TEigenschaftendialog::ComboBox11DrawItem(QPainter& p, const QRect& r, const QString& schrift,
                                              bool gewaehlt) {
    schriftzeichnen(p, r, schrift, gewaehlt);
}

void TEigenschaftendialog::Shape1MouseDown() {
    // The choice works on a copy, so the swatch keeps its colour unless farbauswahl returns true.
    std::int32_t farbe = Shape1->farbe();
    if (farbauswahl(this, farbe)) Shape1->farbesetzen(farbe);
}

void TEigenschaftendialog::Shape2MouseDown() {
    std::int32_t farbe = Shape2->farbe();
    if (farbauswahl(this, farbe)) Shape2->farbesetzen(farbe);
}

void TEigenschaftendialog::ComboBox7Exit() {
    // Accepts 0.5 to 25. BitBtn2Click calls this too, not just the loss of focus.
    platform::eingabepruefen_combo(ComboBox7, kleinstehoehe, groesstehoehe);
}

void TEigenschaftendialog::ComboBox8Exit() {
    platform::eingabepruefen_combo(ComboBox8, kleinstehoehe, groesstehoehe);
}

// "Alle" switches off only the list of values to look for; the replacement in ComboBox2 is still
// needed. The handlers after this one do the same for their groups.
void TEigenschaftendialog::CheckBox4Click() {
    ComboBox1->setEnabled(!CheckBox4->isChecked());
}

void TEigenschaftendialog::CheckBox5Click() {
    ComboBox4->setEnabled(!CheckBox5->isChecked());
}

void TEigenschaftendialog::CheckBox2Click() {
    ComboBox7->setEnabled(!CheckBox2->isChecked());
}

void TEigenschaftendialog::CheckBox3Click() {
    ComboBox10->setEnabled(!CheckBox3->isChecked());
}

void TEigenschaftendialog::CheckBox6Click() {
    ComboBox13->setEnabled(!CheckBox6->isChecked());
}

void TEigenschaftendialog::ComboBox6Change() {
    // The lists change only when the class crosses "Hilfslinien".
    const bool hilfslinien = ComboBox6->currentIndex() == hilfslinienklasse;
    // Going from "Linien" to "Bögen" therefore keeps the chosen styles, whereas going to or from
    // "Hilfslinien" reloads both lists and loses the choice.
    if (hilfslinien == hilfslinienliste_) return;
    hilfslinienliste_ = hilfslinien;
    linienstilelisten(hilfslinien);
}

void TEigenschaftendialog::BitBtn4Click() {
    hilfekontext = hilfethema;
    if (TFenster* f = TFenster::instanz(); f && f->hilfethemazeigen)
        f->hilfethemazeigen(hilfethema);
}

void TEigenschaftendialog::BitBtn2Click() {
    // Enter presses the default button without taking the focus from a height field, so the checks
    // that normally run on leaving it are repeated before the heights are read.
    ComboBox7Exit();
    ComboBox8Exit();
    const int stifte = ComboBox3->currentIndex(), stile = ComboBox6->currentIndex(),
              hoehen = ComboBox9->currentIndex(), schriften = ComboBox12->currentIndex(),
              farben = ComboBox15->currentIndex(), schraffuren = ComboBox16->currentIndex();
    // With no class chosen nothing is saved, replaced or redrawn, and the dialog simply closes as
    // accepted.
    const bool gewaehlt =
        stifte > 0 || stile > 0 || hoehen > 0 || schriften > 0 || farben > 0 || schraffuren > 0;
    const auto index = [](QComboBox* c) {
        // An empty list reports -1, which the cast would turn into 255; it is passed on as 0
        // instead.
        return static_cast<std::uint8_t>(std::max(0, c->currentIndex()));
    };
    // Must come before the first replacement, while the old values are still there, and runs once
    // for all groups together.
    if (gewaehlt)
        eigenschaftenundosichern(schraffuren > 0, ComboBox13->currentText(),
                                 CheckBox6->isChecked());
    // Row numbers go out directly as pen values, which works because the lists copy the main
    // window's in unchanged order.
    if (stifte > 0)
        stifteersetzen(index(ComboBox1), index(ComboBox2), CheckBox4->isChecked(),
                       stiftklassen(stifte));
    // Help lines exclude the ordinary branch, so one OK runs at most one of the two. Their first
    // row is passed as style 1, whereas ordinary styles are passed as the bare row number,
    // starting at 0.
    if (stile == hilfslinienklasse)
        // The help-line list shows the styles 1..5 from its first item on.
        hilfslinienstileersetzen(static_cast<std::uint8_t>(index(ComboBox4) + 1),
                                 static_cast<std::uint8_t>(index(ComboBox5) + 1),
                                 CheckBox5->isChecked());
    else if (stile > 0)
        linienstileersetzen(index(ComboBox4), index(ComboBox5), CheckBox5->isChecked(),
                            linienstilklassen(stile));
    if (farben > 0)
        farbenersetzen(Shape1->farbe(), Shape2->farbe(), CheckBox1->isChecked(),
                       farbklassen(farben));
    // The heights are passed in the units shown, such as 3.5, not in the stored form 35000.
    if (hoehen > 0)
        schriftgroessenersetzen(zahl(ComboBox7), zahl(ComboBox8), CheckBox2->isChecked(),
                                textklassen(hoehen));
    if (schriften > 0)
        schriftartenersetzen(ComboBox10->currentText(), ComboBox11->currentText(),
                             CheckBox3->isChecked(), textklassen(schriften));
    if (schraffuren > 0) {
        // Kept as a copy, because removing items further down changes the list's current text.
        const QString von = ComboBox13->currentText();
        const bool fehlend = fehlendeschraffuren.contains(von);
        schraffurenersetzen(von, ComboBox14->currentText(), CheckBox6->isChecked(),
                            schraffurklassen(schraffuren));
        // A name that was missing is taken out of the search list after its replacement. The loop
        // runs backwards because a removal moves the later rows up: after row 3 is removed the old
        // row 4 takes its place, but it has already been tested.
        if (fehlend)
            for (int i = ComboBox13->count() - 1; i >= 0; --i)
                if (schraffurnamepasst(ComboBox13->itemText(i), von)) ComboBox13->removeItem(i);
    }
    if (gewaehlt) {
        // Depends on a class having been chosen, not on a match: the drawing counts as changed
        // even if no object had the value looked for.
        zeichnunggeaendert = 1;
        // The selection is dropped before the redraw, so the new picture is drawn without it.
        auswahlaufheben();
        if (TFenster* f = TFenster::instanz()) f->Figurzeichnen();
    }
    accept();
}

// Creates no dialog itself; it registers a factory under this name that builds a new instance for
// the given parent and hands over its ownership. It has to run before the form is requested by
// name.
void eigenschaftendialoganmelden() {
    formularregistrieren(QStringLiteral("eigenschaftendialog"), [](QWidget* eltern) {
        return std::make_unique<TEigenschaftendialog>(eltern);
    });
}
