// The attribute lists of the tool panels (pen, own and imported line
// styles) kept in step with each other and with the current attributes, the
// layer and sublayer lists, the sublayer controls, the view tabs, the
// help-line panel and the keep-only selection menu.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include "edit/auswahlattribute.h"
#include "files/zeichnungsformat.h"
#include "model/auswahl.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "shell/attributlisten.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/ueberlagerungen.h"

namespace {

constexpr int linienstileintraege = 51;  // the types 1..31 and 71..90

// An owner-drawn list entry: the window colour, then what zeichnen draws.
class Eintragzeichner : public QStyledItemDelegate {
public:
    using Zeichnen = std::function<void(QPainter&, const QRect&, const QModelIndex&)>;
    Eintragzeichner(Zeichnen zeichnen, QObject* eltern)
        : QStyledItemDelegate(eltern), zeichnen_(std::move(zeichnen)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        p->fillRect(o.rect, o.palette.color(QPalette::Base));
        zeichnen_(*p, o.rect, i);
        if (o.state & QStyle::State_Selected) {
            p->setPen(QPen(o.palette.color(QPalette::Highlight), 1, Qt::DotLine));
            p->drawRect(o.rect.adjusted(0, 0, -1, -1));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {80, 16};
    }

private:
    Zeichnen zeichnen_;
};

// ComboBox6DrawItem and ComboBox22DrawItem: the entry's picture 2 pixels in.
void bildeintrag(QPainter& p, const QRect& r, const QModelIndex& i) {
    const QVariant bild = i.data(Qt::DecorationRole);
    if (bild.canConvert<QPixmap>()) p.drawPixmap(r.left() + 2, r.top() + 2, bild.value<QPixmap>());
}

// ComboBox2DrawItem: a sample in the help-line colour and the entry's style.
void hilfslinieneintrag(QPainter& p, const QRect& r, const QModelIndex& i) {
    constexpr Qt::PenStyle stile[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                      Qt::DashDotDotLine};
    const int n = std::clamp(i.row(), 0, 4);
    p.setPen(
        QPen(platform::toQColor(static_cast<platform::COLORREF>(hilfslinienfarbe)), 1, stile[n]));
    p.drawLine(r.left() + 5, r.top() + 7, r.left() + 70, r.top() + 7);
}

QComboBox* liste(QWidget* eltern, const QString& name, const QString& hinweis) {
    auto* c = eltern->window()->findChild<QComboBox*>(name);
    if (c) return c;
    c = new QComboBox(eltern);
    c->setObjectName(name);
    c->setToolTip(hinweis);
    c->setAccessibleName(hinweis);
    if (eltern->layout()) eltern->layout()->addWidget(c);
    return c;
}

template <class F>
void stumm(QComboBox* c, F&& f) {
    const bool alt = c->blockSignals(true);
    f();
    c->blockSignals(alt);
}

}  // namespace

void TFenster::attributlistenaufbauen() {
    auto* leiste = new QToolBar(QStringLiteral("Attribute"), this);
    leiste->setObjectName(QStringLiteral("Attributleiste"));
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, leiste);
    auto* rahmen = new QWidget(leiste);
    auto* zeile = new QHBoxLayout(rahmen);
    zeile->setContentsMargins(1, 1, 1, 1);
    const QString stifthinweis = QStringLiteral("Aktueller Zeichenstift");
    const QString stilhinweis = QStringLiteral("Aktueller Linienstil");
    const auto stiftliste = [&](const QString& name) {
        QComboBox* c = liste(rahmen, name, stifthinweis);
        if (c->count() == 0)
            for (int i = 0; i <= maxstifte; ++i)
                c->addItem(i == 0 ? QStringLiteral("Haarlinie") : QString::number(i));
        stiftlisten.push_back(c);
        return c;
    };
    connect(stiftliste(QStringLiteral("ComboBox9")), &QComboBox::activated, this,
            [this](int i) { ComboBox9Click(i); });
    connect(stiftliste(QStringLiteral("ComboBox4")), &QComboBox::activated, this,
            [this](int i) { ComboBox4Click(i); });
    connect(stiftliste(QStringLiteral("ComboBox10")), &QComboBox::activated, this,
            [this](int i) { ComboBox9Click(i); });
    connect(stiftliste(QStringLiteral("ComboBox3")), &QComboBox::activated, this,
            [this](int i) { ComboBox9Click(i); });

    auto* bilder = new Eintragzeichner(bildeintrag, this);
    int n = 0;
    for (const char* name : {"ComboBox6", "ComboBox20", "ComboBox7", "ComboBox11"}) {
        QComboBox* c = liste(rahmen, QString::fromLatin1(name), stilhinweis);
        c->setItemDelegate(bilder);
        if (c->count() == 0)
            for (int i = 0; i < linienstileintraege; ++i) c->addItem(QString());
        stillisten[n++] = c;
        connect(c, &QComboBox::activated, this, [this](int i) { ComboBox6Change(i); });
    }
    n = 0;
    for (const char* name : {"ComboBox22", "ComboBox23", "ComboBox24", "ComboBox25"}) {
        QComboBox* c = liste(rahmen, QString::fromLatin1(name), stilhinweis);
        c->setItemDelegate(bilder);
        c->setMaxVisibleItems(60);
        if (c->count() == 0)
            for (int i = 0; i < zuzuzeintraege; ++i) c->addItem(QString());
        c->hide();
        zuzuzlisten[n++] = c;
        connect(c, &QComboBox::activated, this, [this, c](int) { ComboBox22Change(c); });
    }
    for (int paar = 0; paar < 4; ++paar) {
        auto* gruppe = new QButtonGroup(this);
        for (int k = 0; k < 2; ++k) {
            const QString name = QStringLiteral("SpeedButton%1").arg(62 + 2 * paar + k);
            // A panel may hold its pair already (the area panel's border).
            auto* b = findChild<QToolButton*>(name);
            if (!b) b = new QToolButton(rahmen);
            b->setObjectName(name);
            const QString hinweis = k == 0 ? QStringLiteral("Quarnel-Linienstile verwenden")
                                           : QStringLiteral("ZuZuz-Linienstile verwenden");
            b->setToolTip(hinweis);
            b->setAccessibleName(hinweis);
            b->setText(k == 0 ? QStringLiteral("Q") : QStringLiteral("Z"));
            b->setCheckable(true);
            b->setChecked(k == 0);
            b->hide();
            gruppe->addButton(b);
            connect(b, &QToolButton::clicked, this, [this, k] {
                if (k == 0)
                    SpeedButton62Click();
                else
                    SpeedButton63Click();
            });
        }
    }
    // The style, colour and kind of help lines sit in the help-line group's panel.
    hilfslinienpanelaufbauen(findChild<QWidget*>(QStringLiteral("Hilfslinienpanel")));
    leiste->addWidget(rahmen);

    if (auto* ebenen = findChild<QToolBar*>(QStringLiteral("Ebenenleiste"))) {
        ansichtencontrol = new QTabBar(ebenen);
        ansichtencontrol->setObjectName(QStringLiteral("ansichtencontrol"));
        ansichtencontrol->setToolTip(QStringLiteral("Benutzerdefinierte Ansichten"));
        ebenen->addWidget(ansichtencontrol);
        ansichtentabsfuellen();
        connect(ansichtencontrol, &QTabBar::tabBarClicked, this,
                [this](int i) { ansichtencontrolChange(i); });
    }
    if (ComboBox5)
        connect(ComboBox5, &QComboBox::activated, this, [this](int i) { ComboBox5Change(i); });
    if (ComboBox8)
        connect(ComboBox8, &QComboBox::activated, this, [this](int i) { ComboBox8Change(i); });
    shellhooks.ansichtenaktualisieren = [this] { ansichtentabsfuellen(); };
    behaltenmenueaufbauen();
    attributlistenzeigen();
}

void TFenster::hilfslinienpanelaufbauen(QWidget* eltern) {
    auto* panel = new QWidget(eltern);
    eltern->layout()->addWidget(panel);
    auto* zeile = new QHBoxLayout(panel);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* stil = new QComboBox(panel);
    stil->setObjectName(QStringLiteral("ComboBox2"));
    stil->setToolTip(QStringLiteral("Hilfslinienstil"));
    stil->setAccessibleName(QStringLiteral("Hilfslinienstil"));
    stil->setItemDelegate(new Eintragzeichner(hilfslinieneintrag, stil));
    stil->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                    QStringLiteral("4"), QStringLiteral("5")});
    auto* farbe = new Farbfeld(QStringLiteral("hlfarbenpanel"), panel);
    farbe->setToolTip(QStringLiteral("Farbe für Hilfslinien"));
    farbe->setFixedSize(33, 28);
    auto* strecken = new QRadioButton(QStringLiteral("Hilfstrecken"), panel);
    strecken->setObjectName(QStringLiteral("RadioButton1"));
    auto* geraden = new QRadioButton(QStringLiteral("Hilfsgeraden"), panel);
    geraden->setObjectName(QStringLiteral("RadioButton2"));
    auto* verschiebbar = new QCheckBox(QStringLiteral("verschiebbare Hilfslinien"), panel);
    verschiebbar->setObjectName(QStringLiteral("Hilfsliniencheckbox"));
    for (QWidget* w : std::initializer_list<QWidget*>{stil, farbe, strecken, geraden, verschiebbar})
        zeile->addWidget(w);
    connect(stil, &QComboBox::activated, this, [this](int i) { ComboBox2Change(i); });
    farbe->druck = [this](Qt::MouseButton) { hlfarbenpanelMouseDown(); };
    connect(strecken, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(geraden, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(verschiebbar, &QCheckBox::clicked, this, [this] { HilfsliniencheckboxClick(); });
}

// The lists and the help-line panel show the current values.
void TFenster::attributlistenzeigen() {
    for (QComboBox* c : stiftlisten) stumm(c, [&] { c->setCurrentIndex(aktstift); });
    const int e = eintragvonlinientyp(aktlinientyp);
    for (QComboBox* c : stillisten) stumm(c, [&] { c->setCurrentIndex(e); });
    if (auto* c = findChild<QComboBox*>(QStringLiteral("ComboBox2")))
        stumm(c, [&] { c->setCurrentIndex(std::clamp<int>(hilfslinienstil, 1, 5) - 1); });
    if (auto* f = findChild<Farbfeld*>(QStringLiteral("hlfarbenpanel")))
        f->farbesetzen(hilfslinienfarbe);
    if (auto* r = findChild<QRadioButton*>(hilfsgeraden == 1 ? QStringLiteral("RadioButton2")
                                                             : QStringLiteral("RadioButton1")))
        r->setChecked(true);
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("Hilfsliniencheckbox")))
        c->setChecked(hilfslinienverschiebbar == 1);
}

// ---- Pen and line-style lists ------------------------------------------------------

void TFenster::ComboBox9Click(int eintrag) {
    if (eintrag < 0 || eintrag > maxstifte) return;
    aktstift = static_cast<std::uint8_t>(eintrag);
    for (QComboBox* c : stiftlisten) stumm(c, [&] { c->setCurrentIndex(eintrag); });
}

void TFenster::ComboBox4Click(int eintrag) {
    if (kontexthilfeaktiv()) {
        if (auto* c = findChild<QComboBox*>(QStringLiteral("ComboBox4")))
            hilfekontext = c->property("hilfeid").toInt();
        kontexthilfeaus();
        return;
    }
    ComboBox9Click(eintrag);
}

void TFenster::ComboBox6Change(int eintrag) {
    if (eintrag < 0) return;
    aktlinientyp = linientypvoneintrag(eintrag);
    const int e = eintragvonlinientyp(aktlinientyp);
    for (QComboBox* c : stillisten) stumm(c, [&] { c->setCurrentIndex(e); });
    linientypanauswahl();
}

void TFenster::linientypanauswahl() {
    if (auswahlvorhanden != 1) return;
    auswahllinientypsetzen();
    Figurzeichnen();
}

void TFenster::ComboBox22Change(QComboBox* sender) {
    QComboBox* fuehrend = zuzuzlisten[0];
    if (!fuehrend) return;
    if (sender && sender != fuehrend)
        stumm(fuehrend, [&] { fuehrend->setCurrentIndex(sender->currentIndex()); });
    aktlinientyp = zuzuzlinientyp(fuehrend->currentIndex(), aktlinientyp);
    for (int i = 1; i < 4; ++i)
        stumm(zuzuzlisten[i], [&] { zuzuzlisten[i]->setCurrentIndex(fuehrend->currentIndex()); });
    if (sender) linientypanauswahl();
}

void TFenster::linienstilknoepfe(bool zuzuz) {
    const auto frage = [](const std::function<bool()>& f) { return f && f(); };
    const bool rand = frage(flaechenrandgewaehlt);
    const bool stiftsichtbar = stiftlisten.size() > 2 && stiftlisten[2]->isVisibleTo(this);
    // Own boxes: line, area, construction, edit tools; the ZuZuz boxes alike.
    const std::array<bool, 4> sichtbar = {true, rand, true, stiftsichtbar};
    for (int i = 0; i < 4; ++i) {
        stillisten[i]->setVisible(!zuzuz && sichtbar[i]);
        zuzuzlisten[i]->setVisible(zuzuz && sichtbar[i]);
    }
    if (zuzuz)
        ComboBox22Change(nullptr);
    else if (stillisten[0]->currentIndex() >= 0)
        aktlinientyp = linientypvoneintrag(stillisten[0]->currentIndex());
    for (int paar = 0; paar < 4; ++paar)
        if (auto* b = findChild<QToolButton*>(
                QStringLiteral("SpeedButton%1").arg(62 + 2 * paar + (zuzuz ? 1 : 0))))
            b->setChecked(true);
}

void TFenster::SpeedButton62Click() {
    linienstilknoepfe(false);
}

void TFenster::SpeedButton63Click() {
    linienstilknoepfe(true);
}

// ---- Layer and sublayer lists, sublayer controls, view tabs ----------------------------

void TFenster::ComboBox5Change(int eintrag) {
    if (!ComboBox5 || eintrag < 0) return;
    const int planteil = ComboBox5->itemData(eintrag).toInt();
    if (planteil >= 1) hookrufen(shellhooks.planteilmenueklick, planteil);
}

void TFenster::NchsterPlanteil1Click() {
    if (aktplanteil < 1 || aktplanteil >= maxplanteile) return;
    const QAction* naechstes = planteilmenue[aktplanteil + 1];
    if (naechstes && !naechstes->text().isEmpty())
        hookrufen(shellhooks.planteilmenueklick, aktplanteil + 1);
}

void TFenster::VorherigerPlanteil1Click() {
    if (aktplanteil > 1) hookrufen(shellhooks.planteilmenueklick, aktplanteil - 1);
}

void TFenster::ComboBox8Change(int eintrag) {
    if (!ComboBox8 || eintrag < 0) return;
    const int folie = ComboBox8->itemData(eintrag).toInt();
    if (folie >= 1) hookrufen(shellhooks.foliemenueklick, folie);
}

void TFenster::unterebenensichtbar(bool an) {
    static const QStringList titel = {
        QStringLiteral("&Aktuelle Unterebene"),
        QStringLiteral("&Sichtbare Unterebenen..."),
        QStringLiteral("Aktuelle Unterebene &löschen"),
        QStringLiteral("Aktuelle Unterebene &bearbeiten..."),
        QStringLiteral("Aktuelle Unterebene exportieren..."),
        QStringLiteral("A&ktive Unterebene"),
    };
    static const QStringList knoepfe = {
        QStringLiteral("Aktuelle Unterebene markieren"),
        QStringLiteral("Aktuelle Unterebene verschieben"),
        QStringLiteral("Aktuelle Unterebene löschen"),
    };
    if (ComboBox8) {
        // A widget on a tool bar shows and hides through its action.
        auto* leiste = qobject_cast<QToolBar*>(ComboBox8->parentWidget());
        for (QAction* a : leiste ? leiste->actions() : QList<QAction*>())
            if (leiste->widgetForAction(a) == ComboBox8) a->setVisible(an);
    }
    for (QAction* a : findChildren<QAction*>()) {
        const QString n = a->objectName();
        if (titel.contains(a->text()) || n == u"N44" || n == u"N52" || n == u"N53")
            a->setVisible(an);
    }
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (knoepfe.contains(b->toolTip())) b->setVisible(an);
}

void TFenster::unterebenen_aus() {
    unterebenensichtbar(false);
}

void TFenster::unterebenen_ein() {
    unterebenensichtbar(true);
}

void TFenster::ansichtentabsfuellen() {
    if (!ansichtencontrol) return;
    const QSignalBlocker sperre(ansichtencontrol);
    while (ansichtencontrol->count() > 0) ansichtencontrol->removeTab(0);
    for (const QString& t : ansichtentabs(ansichtsnamen)) ansichtencontrol->addTab(t);
}

void TFenster::ansichtencontrolChange(int tab) {
    const int ansicht = ansichtvontab(tab, ansichtsnamen);
    if (ansicht > 0) hookrufen(ansichtaufrufen, ansicht);
}

// ---- Help-line panel ----------------------------------------------------------------

void TFenster::ComboBox2Change(int eintrag) {
    if (eintrag >= 0) hilfslinienstil = static_cast<std::int16_t>(eintrag + 1);
}

void TFenster::hlfarbenpanelMouseDown() {
    auto* panel = findChild<Farbfeld*>(QStringLiteral("hlfarbenpanel"));
    if (!panel) return;
    std::int32_t f = panel->farbe();
    if (farbauswahl(this, f)) panel->farbesetzen(f);
    hilfslinienfarbe = panel->farbe();
    if (auto* c = findChild<QComboBox*>(QStringLiteral("ComboBox2"))) c->update();
}

void TFenster::RadioButton1Click() {
    hilfsgeraden = 0;
}

void TFenster::RadioButton2Click() {
    hilfsgeraden = 1;
}

void TFenster::HilfsliniencheckboxClick() {
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("Hilfsliniencheckbox")))
        hilfslinienverschiebbar = c->isChecked() ? 1 : 0;
}

// ---- Keep-only selection menu ----------------------------------------------------------

void TFenster::behaltenmenueaufbauen() {
    QMenu* bearbeiten = menue(QStringLiteral("Bearbeiten1"));
    if (!bearbeiten) return;
    QMenu* m = bearbeiten->addMenu(QStringLiteral("Auswahl aufheben außer für alle"));
    m->setObjectName(QStringLiteral("Auswahlaufhebenausserfueralle1"));
    const auto eintraege = behalteintraege();
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        QAction* a = m->addAction(QString::fromUtf16(eintraege[i].titel));
        a->setObjectName(QString::fromUtf16(eintraege[i].name));
        connect(a, &QAction::triggered, this, [this, i] { Linien5Click(static_cast<int>(i)); });
    }
}

void TFenster::Linien5Click(int eintrag) {
    const auto eintraege = behalteintraege();
    if (eintrag < 0 || eintrag >= static_cast<int>(eintraege.size())) return;
    eintraege[static_cast<std::size_t>(eintrag)].behalten();
    auswahlauswerten();
    aufgezogenerrahmen = {auswahlxmin, auswahlymin, auswahlxmax, auswahlymax};
    if (auswahlvorhanden == 1 && zoomfaktor > 0.0) {
        neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
        teilneuzeichnen = 0;
        rahmenzeichnen();
    }
    pfeilaktiv();
    Figurzeichnen();
}
