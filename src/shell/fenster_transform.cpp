// The transform panels of the pointer tool bar (transformpanels.h): their
// widgets, opening and cancelling, the field and dial handlers with the XOR
// preview, the execution as one undo step, and the panel mode that locks
// the rest of the window while a panel is open.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

#include "interaction/koordinateneingabe.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/auswahlskalieren.h"
#include "model/auswahlverschieben.h"
#include "model/auswahlvorschau.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"
#include "shell/transformpanels.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"

// ---- Panel state and operations -------------------------------------------------------------

namespace {

// The selection's ghost on the main window's drawing area (dx, dy pixels);
// the timing trial draws it on a canvas that keeps nothing.
void geistzeichnen(double dx, double dy) {
    TFenster* f = TFenster::instanz();
    if (f == nullptr || f->zeichenflaeche() == nullptr) return;
    Zeichenflaeche* z = f->zeichenflaeche();
    if (vorschauzeitmessung == 1) {
        platform::NullCanvas leer(platform::TargetKind::Screen, z->bildschirm().width(),
                                  z->bildschirm().height());
        auswahlvorschauzeichnen(leer, dx, dy);
        return;
    }
    z->bildschirmzeichnen([&](platform::Canvas& c) { auswahlvorschauzeichnen(c, dx, dy); });
}

}  // namespace

void transformoperationen_init() {
    transformoperationen = {};
    transformpanels_init();
}

void transformpanels_init() {
    // The store's own operations unless stand-ins are installed.
    Transformoperationen& o = transformoperationen;
    if (!o.verschieben) o.verschieben = auswahlverschieben;
    if (!o.drehen) o.drehen = auswahldrehen;
    if (!o.skalieren) o.skalieren = auswahlskalieren;
    if (!o.duplizieren) o.duplizieren = auswahlduplizieren;
    if (!o.spiegeln) o.spiegeln = auswahlspiegeln;
    if (!o.vorschau) o.vorschau = geistzeichnen;
    drehvorschauwinkel = 360.0f;
    drehpunktmodus = fixpunktmodus = 0;
    verschiebungx = verschiebungy = 0.0;
    skalierungx = skalierungy = 1.0;
    spiegelachse = {};
    spiegelachsegesetzt = 0;
}

double massstabaktuellwert() {
    return planteilmassstablesen(aktplanteil);
}

void transformpunkt(std::uint8_t code, double& x, double& y) {
    const double mx = (auswahlxmin + auswahlxmax) / 2.0, my = (auswahlymin + auswahlymax) / 2.0;
    switch (code) {
        case 1:
            x = auswahlxmin, y = auswahlymin;
            break;
        case 2:
            x = auswahlxmax, y = auswahlymin;
            break;
        case 3:
            x = mx, y = auswahlymin;
            break;
        case 4:
            x = auswahlxmin, y = auswahlymax;
            break;
        case 5:
            x = auswahlxmax, y = auswahlymax;
            break;
        case 6:
            x = mx, y = auswahlymax;
            break;
        case 7:
            x = auswahlxmin, y = my;
            break;
        case 8:
            x = auswahlxmax, y = my;
            break;
        case 9:
            x = benutzerursprungx, y = benutzerursprungy;
            break;
        case 10:
            x = referenzpunktx * zoomfaktor, y = referenzpunkty * zoomfaktor;
            break;
        default:
            x = mx, y = my;
            break;
    }
}

std::uint8_t scheibencode(int x, int y, bool mitursprung) {
    if (mitursprung && x >= 28) return y < 14 ? 9 : 10;
    const int spalte = x < 9 ? 0 : (x < 19 ? 1 : 2);
    const int zeile = y < 9 ? 0 : (y < 19 ? 1 : 2);
    static constexpr std::uint8_t codes[3][3] = {{1, 3, 2}, {7, 0, 8}, {4, 6, 5}};
    return codes[zeile][spalte];
}

bool transformbefehlerlaubt(const QString& name) {
    const Transformoperationen& o = transformoperationen;
    if (name == QLatin1String("Toolbutton77") || name == QLatin1String("Drehen1") ||
        name == QLatin1String("SpeedButton23"))
        return static_cast<bool>(o.drehen);
    if (name == QLatin1String("Toolbutton72") || name == QLatin1String("SpeedButton27"))
        return static_cast<bool>(o.skalieren) && static_cast<bool>(o.verschieben);
    if (name == QLatin1String("Toolbutton36") || name == QLatin1String("SpeedButton25"))
        return static_cast<bool>(o.verschieben);
    if (name == QLatin1String("Toolbutton146") || name == QLatin1String("SpeedButton29"))
        return static_cast<bool>(o.spiegeln);
    if (name == QLatin1String("CheckBox12") || name == QLatin1String("CheckBox13") ||
        name == QLatin1String("CheckBox14") || name == QLatin1String("CheckBox8"))
        return static_cast<bool>(o.duplizieren);
    return true;
}

namespace {

// A dial: its picture shows the chosen position; a press reports the pixel.
// The picture is drawn with as many pixels as the screen has, so it stays
// sharp when the desktop scales; presses stay in logical pixels.
class Scheibe : public QLabel {
public:
    Scheibe(int b, int h, std::function<void(int, int)> druck, QWidget* eltern)
        : QLabel(eltern), druck_(std::move(druck)) {
        setFixedSize(b, h);
    }
    void zeigen(std::uint8_t code) {
        achse_ = false;
        code_ = code;
        neuzeichnen();
    }
    // The mirror dial: 0 no axis, 1 vertical centre line, 2 horizontal
    // centre line, 3..6 the left, right, bottom and top edge.
    void achsezeigen(std::uint8_t code) {
        achse_ = true;
        code_ = code;
        neuzeichnen();
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        druck_(p.x(), p.y());
    }
    void paintEvent(QPaintEvent* e) override {
        // Moved to a screen of another scale: draw again.
        if (!pixmap().isNull() && pixmap().devicePixelRatio() != devicePixelRatioF()) neuzeichnen();
        QLabel::paintEvent(e);
    }

private:
    void neuzeichnen() {
        const qreal ratio = devicePixelRatioF();
        QPixmap p(qRound(width() * ratio), qRound(height() * ratio));
        p.setDevicePixelRatio(ratio);
        p.fill(Qt::white);
        QPainter g(&p);
        if (achse_)
            achsemalen(g);
        else
            punktmalen(g);
        g.end();
        setPixmap(p);
    }
    // Aliased 1 px outlines cover the pixel right of and below their
    // coordinate; with more device pixels they are put there by hand.
    qreal mitte() const { return devicePixelRatioF() > 1.0 ? 0.5 : 0.0; }
    void punktmalen(QPainter& g) const {
        const qreal m = mitte();
        g.setPen(Qt::black);
        g.drawRect(QRectF(2 + m, 2 + m, 23, 23));
        static constexpr int px[] = {13, 3, 23, 13, 3, 23, 13, 3, 23};
        static constexpr int py[] = {13, 3, 3, 3, 23, 23, 23, 13, 13};
        g.setBrush(Qt::red);
        const QPointF punkt =
            code_ <= 8 ? QPointF(px[code_], py[code_]) : QPointF(33, code_ == 9 ? 7 : 20);
        g.drawEllipse(punkt + QPointF(m, m), 2, 2);
        if (width() > 30) {
            g.setBrush(Qt::NoBrush);
            g.drawText(QRect(28, 0, 11, 13), Qt::AlignCenter, QStringLiteral("0"));
            g.drawText(QRect(28, 14, 11, 13), Qt::AlignCenter, QStringLiteral("R"));
        }
    }
    void achsemalen(QPainter& g) const {
        const qreal m = mitte();
        g.setPen(Qt::black);
        g.drawRect(QRectF(4 + m, 4 + m, 19, 19));
        static constexpr int linien[7][4] = {{0, 0, 0, 0},  {14, 1, 14, 26}, {1, 14, 26, 14},
                                             {4, 1, 4, 26}, {23, 1, 23, 26}, {1, 23, 26, 23},
                                             {1, 4, 26, 4}};
        if (code_ > 0 && code_ <= 6) {
            g.setPen(QPen(Qt::red, 2));
            const int* l = linien[code_];
            g.drawLine(l[0], l[1], l[2], l[3]);
        }
    }

    std::function<void(int, int)> druck_;
    bool achse_ = false;
    std::uint8_t code_ = 0;
};

struct Panelteile {
    platform::Spinfeld *winkel = nullptr, *xv = nullptr, *yv = nullptr, *breite = nullptr,
                       *hoehe = nullptr;
    QSlider* spur = nullptr;
    QCheckBox *kopiedrehen = nullptr, *kopieverschieben = nullptr, *kopieskalieren = nullptr;
    QLabel *einheitx = nullptr, *einheity = nullptr, *einheitb = nullptr, *einheith = nullptr;
    QRadioButton *relativ = nullptr, *absolut = nullptr;
    QToolButton* proportionen = nullptr;
    Scheibe *drehscheibe = nullptr, *fixscheibe = nullptr, *achsenscheibe = nullptr;
    QCheckBox* kopiespiegeln = nullptr;
    bool codeschreibt = false;  // a field written by the program, not typed
};
Panelteile teile;

bool drehneutral() {
    return drehvorschauwinkel == 360.0f || drehvorschauwinkel == 0.0f;
}
bool verschiebungneutral() {
    return verschiebungx == 0.0 && verschiebungy == 0.0;
}
bool skalierungneutral() {
    return skalierungx == 1.0 && skalierungy == 1.0;
}
bool spiegelneutral() {
    // Its own flag: an axis on y = 0 is an axis all the same.
    return spiegelachsegesetzt == 0;
}

void bildschirmvektor(double& dx, double& dy) {
    verschiebungsvektor(dx, dy);
}

bool vorschauaufschirm() {
    switch (aktwerkzeug) {
        case 600:
            return !drehneutral();
        case 608:
            return !verschiebungneutral();
        case 609:
            return !skalierungneutral();
        case 610:
            return !spiegelneutral();
        default:
            return false;
    }
}

}  // namespace

// Draws (or, drawn again, erases) the open panel's preview when its state
// is not neutral.
void TFenster::panelvorschau() {
    if (!vorschauaufschirm() || !(zoomfaktor > 0.0)) return;
    const bool nurrahmen = (aktwerkzeug == 600 && langsamevorschau1 == 1) ||
                           ((aktwerkzeug == 608 || aktwerkzeug == 609) && langsamevorschau2 == 1) ||
                           (aktwerkzeug == 610 && langsamevorschau3 == 1);
    if (transformoperationen.vorschau && !nurrahmen) {
        double dx = 0.0, dy = 0.0;
        if (aktwerkzeug == 608) bildschirmvektor(dx, dy);
        transformoperationen.vorschau(dx / zoomfaktor, dy / zoomfaktor);
        return;
    }
    zeichenflaeche_->bildschirmzeichnen([](platform::Canvas& c) { rahmenvorschauzeichnen(c); });
}

// ---- Building the panels ----------------------------------------------------------------------

namespace {

template <class W>
W* teil(QWidget* eltern, const char* name, const QString& hinweis = {}) {
    auto* w = new W(eltern);
    w->setObjectName(QString::fromLatin1(name));
    if (!hinweis.isEmpty()) {
        w->setToolTip(hinweis);
        w->setAccessibleName(hinweis);
    }
    eltern->layout()->addWidget(w);
    return w;
}

QToolButton* knopf(QWidget* eltern, const char* name, const QString& text, const QString& hinweis,
                   const std::function<void()>& klick) {
    auto* b = teil<QToolButton>(eltern, name, hinweis);
    b->setText(text);
    QObject::connect(b, &QToolButton::clicked, eltern, klick);
    return b;
}

platform::Spinfeld* feld(QWidget* eltern, const char* name, const QString& hinweis,
                         const std::function<void()>& aenderung) {
    auto* f = teil<platform::Spinfeld>(eltern, name, hinweis);
    f->setFixedWidth(70);
    QObject::connect(f, &QLineEdit::textChanged, eltern, [aenderung] {
        if (!teile.codeschreibt) aenderung();
    });
    return f;
}

QWidget* panel(QWidget* eltern, const char* name) {
    auto* p = new QWidget(eltern);
    p->setObjectName(QString::fromLatin1(name));
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(2, 0, 2, 0);
    l->setSpacing(3);
    eltern->layout()->addWidget(p);
    p->hide();
    return p;
}

// A text that is no number leaves its value neutral: no ghost, nothing
// done. An empty field reads as its lower bound.
bool keinezahl(const platform::Spinfeld* f) {
    bool ok = false;
    platform::zahlenlocale().toDouble(f->text(), &ok);
    return !ok && !f->text().trimmed().isEmpty();
}

void schreiben(platform::Spinfeld* f, double v) {
    teile.codeschreibt = true;
    f->setValue(v);
    teile.codeschreibt = false;
}

}  // namespace

void TFenster::transformpanelsaufbauen() {
    transformpanels_init();
    shellhooks.auswahlvorschauzeichnen = geistzeichnen;
    eingabetastepanels = [this] { return eingabetastepanelsausfuehren(); };
    // The transform panels sit in the pointer group's panel, after its bar.
    pfeilpanel = findChild<QWidget*>(QStringLiteral("pfeilpanel"));
    const struct {
        const char* name;
        const char* hinweis;
        void (TFenster::*klick)();
    } oeffner[] = {{"Toolbutton77", "Drehen", &TFenster::ToolButton77Click},
                   {"Toolbutton36", "Verschieben", &TFenster::ToolButton36Click},
                   {"Toolbutton72", "Skalieren", &TFenster::ToolButton72Click},
                   {"Toolbutton146", "Spiegeln", &TFenster::ToolButton146Click}};
    for (const auto& o : oeffner) {
        const QString name = QString::fromLatin1(o.name);
        if (aktion(name)) continue;  // built with the other buttons
        const QString h = QString::fromUtf8(o.hinweis);
        auto* b = knopf(pfeilpanel, o.name, h, h, [this, k = o.klick] { (this->*k)(); });
        b->setCheckable(true);
    }
    // The region fill's precision, shown while that tool is active.
    teil<QCheckBox>(pfeilpanel, "CheckBox16")
        ->setText(QStringLiteral("Füllen mit doppelter Genauigkeit"));
    findChild<QWidget*>(QStringLiteral("CheckBox16"))->hide();
    // The switches that the selection shows (its pen and line-style boxes are
    // the tool panels' "Parameterpanel").
    teil<QCheckBox>(pfeilpanel, "CheckBox18")->setText(QStringLiteral("Gruppen mit Namen"));
    findChild<QWidget*>(QStringLiteral("CheckBox18"))->hide();
    QWidget* tp = panel(pfeilpanel, "Pfeiltransparenzpanel");
    teil<platform::Spinfeld>(tp, "SpinEdit3", QStringLiteral("Transparenz"));

    Drehpanel = panel(pfeilpanel, "Drehpanel");
    teile.winkel = feld(Drehpanel, "FSpinEdit11", QStringLiteral("Drehwinkel"),
                        [this] { FSpinEdit11Change(); });
    teile.winkel->setRange(-360.0, 360.0);
    teile.spur = teil<QSlider>(Drehpanel, "TrackBar4");
    teile.spur->setOrientation(Qt::Horizontal);
    teile.spur->setRange(-180, 180);
    teile.spur->setPageStep(10);
    teile.spur->setFixedWidth(100);
    connect(teile.spur, &QSlider::valueChanged, this, [](int v) {
        if (!teile.codeschreibt) teile.winkel->setValue(v);
    });
    const struct {
        const char* name;
        int wert;
    } vorgaben[] = {{"SpeedButton14", -180}, {"SpeedButton15", -90}, {"SpeedButton16", -45},
                    {"SpeedButton17", -30},  {"SpeedButton22", 0},   {"SpeedButton18", 30},
                    {"SpeedButton19", 45},   {"SpeedButton20", 90},  {"SpeedButton21", 180}};
    for (const auto& v : vorgaben)
        knopf(Drehpanel, v.name, QString::number(v.wert), {},
              [w = v.wert] { teile.winkel->setValue(w); });
    teile.kopiedrehen = teil<QCheckBox>(Drehpanel, "CheckBox12");
    teile.kopiedrehen->setText(QStringLiteral("Kopie erzeugen"));
    knopf(Drehpanel, "SpeedButton23", QStringLiteral("OK"), QStringLiteral("Drehung ausführen"),
          [this] { SpeedButton23Click(); });
    knopf(Drehpanel, "SpeedButton24", QStringLiteral("X"), QStringLiteral("Drehung abbrechen"),
          [this] { SpeedButton24Click(this); });
    teile.drehscheibe = new Scheibe(
        39, 27, [this](int x, int y) { Image15MouseDown(x, y); }, Drehpanel);
    teile.drehscheibe->setObjectName(QStringLiteral("Image15"));
    teile.drehscheibe->setToolTip(QStringLiteral("Drehpunkt festlegen"));
    Drehpanel->layout()->addWidget(teile.drehscheibe);

    Verschiebenpanel = panel(pfeilpanel, "Verschiebenpanel");
    teil<QLabel>(Verschiebenpanel, "Label41")->setText(QStringLiteral("XV:"));
    teile.xv = feld(Verschiebenpanel, "FSpinEdit12", {}, [this] { FSpinEdit12Change(); });
    teile.einheitx = teil<QLabel>(Verschiebenpanel, "Label42");
    teil<QLabel>(Verschiebenpanel, "Label43")->setText(QStringLiteral("YV:"));
    teile.yv = feld(Verschiebenpanel, "FSpinEdit13", {}, [this] { FSpinEdit13Change(); });
    teile.einheity = teil<QLabel>(Verschiebenpanel, "Label44");
    teile.kopieverschieben = teil<QCheckBox>(Verschiebenpanel, "CheckBox13");
    teile.kopieverschieben->setText(QStringLiteral("Kopie erzeugen"));
    knopf(Verschiebenpanel, "SpeedButton25", QStringLiteral("OK"),
          QStringLiteral("Verschieben ausführen"), [this] { SpeedButton25Click(); });
    knopf(Verschiebenpanel, "SpeedButton26", QStringLiteral("X"),
          QStringLiteral("Verschieben abbrechen"), [this] { SpeedButton26Click(this); });

    Skalierenpanel = panel(pfeilpanel, "Skalierenpanel");
    teile.relativ =
        teil<QRadioButton>(Skalierenpanel, "RadioButton3", QStringLiteral("Skalierung in Prozent"));
    teile.relativ->setText(QStringLiteral("relativ"));
    teile.relativ->setChecked(true);
    teile.absolut = teil<QRadioButton>(Skalierenpanel, "RadioButton4",
                                       QStringLiteral("Skalierung über absolute Größe"));
    teile.absolut->setText(QStringLiteral("absolut"));
    connect(teile.relativ, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
    connect(teile.absolut, &QRadioButton::clicked, this, [this] { RadioButton4Click(); });
    teil<QLabel>(Skalierenpanel, "Label45")->setText(QStringLiteral("B:"));
    teile.breite = feld(Skalierenpanel, "FSpinEdit14", QStringLiteral("Neue Breite"),
                        [this] { FSpinEdit14Change(); });
    teile.einheitb = teil<QLabel>(Skalierenpanel, "Label46");
    teil<QLabel>(Skalierenpanel, "Label47")->setText(QStringLiteral("H:"));
    teile.hoehe = feld(Skalierenpanel, "FSpinEdit15", QStringLiteral("Neue Höhe"),
                       [this] { FSpinEdit15Change(); });
    teile.einheith = teil<QLabel>(Skalierenpanel, "Label48");
    teile.proportionen =
        knopf(Skalierenpanel, "SpeedButton31", QStringLiteral("="),
              QStringLiteral("Proportionen erhalten"), [this] { SpeedButton31Click(); });
    teile.proportionen->setCheckable(true);
    teile.fixscheibe = new Scheibe(
        27, 27, [this](int x, int y) { Image16MouseDown(x, y); }, Skalierenpanel);
    teile.fixscheibe->setObjectName(QStringLiteral("Image16"));
    teile.fixscheibe->setToolTip(QStringLiteral("Fixpunkt festlegen"));
    Skalierenpanel->layout()->addWidget(teile.fixscheibe);
    teile.kopieskalieren = teil<QCheckBox>(Skalierenpanel, "CheckBox14");
    teile.kopieskalieren->setText(QStringLiteral("Kopie erzeugen"));
    knopf(Skalierenpanel, "SpeedButton27", QStringLiteral("OK"),
          QStringLiteral("Skalieren ausführen"), [this] { SpeedButton27Click(); });
    knopf(Skalierenpanel, "SpeedButton28", QStringLiteral("X"),
          QStringLiteral("Skalieren abbrechen"), [this] { SpeedButton28Click(this); });
    schreiben(teile.breite, 100);
    schreiben(teile.hoehe, 100);

    Spiegelnpanel = panel(pfeilpanel, "Spiegelnpanel");
    teile.achsenscheibe = new Scheibe(
        27, 27, [this](int x, int y) { Image17MouseDown(x, y); }, Spiegelnpanel);
    teile.achsenscheibe->setObjectName(QStringLiteral("Image17"));
    teile.achsenscheibe->setToolTip(QStringLiteral("Spiegelachse festlegen"));
    Spiegelnpanel->layout()->addWidget(teile.achsenscheibe);
    teile.kopiespiegeln = teil<QCheckBox>(Spiegelnpanel, "CheckBox8");
    teile.kopiespiegeln->setText(QStringLiteral("Kopie erzeugen"));
    knopf(Spiegelnpanel, "SpeedButton29", QStringLiteral("OK"),
          QStringLiteral("Spiegeln ausführen"), [this] { SpeedButton29Click(); });
    knopf(Spiegelnpanel, "SpeedButton30", QStringLiteral("X"), QStringLiteral("Spiegeln abbrechen"),
          [this] { SpeedButton30Click(this); });
    transformfreigabe();
}

// What the installed operations allow.
void TFenster::transformfreigabe() {
    for (const char* n : {"Toolbutton77", "Toolbutton36", "Toolbutton72", "Toolbutton146",
                          "Drehen1", "SpeedButton23", "SpeedButton25", "SpeedButton27",
                          "SpeedButton29", "CheckBox12", "CheckBox13", "CheckBox14", "CheckBox8"})
        steuerelementfreigeben(QString::fromLatin1(n), true);
}

// ---- Opening ----------------------------------------------------------------------------------

bool TFenster::panelabbrechen(QObject* Sender) {
    switch (aktwerkzeug) {
        case 600:
            SpeedButton24Click(Sender);
            return true;
        case 608:
            SpeedButton26Click(Sender);
            return true;
        case 609:
            SpeedButton28Click(Sender);
            return true;
        case 610:
            SpeedButton30Click(Sender);
            return true;
        default:
            return false;
    }
}

namespace {

void panelzeigen(TFenster& f, QWidget* p) {
    f.panelmodusein();
    for (const char* n : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel"})
        f.steuerelementzeigen(QString::fromLatin1(n), false);
    p->show();
}

QObject* absender(TFenster& f, const char* name) {
    if (QObject* o = f.findChild<QWidget*>(QString::fromLatin1(name))) return o;
    return f.aktion(QString::fromLatin1(name));
}

}  // namespace

void TFenster::ToolButton77Click() {
    if (kontexthilfeaktiv()) {
        kontexthilfeaus();
        return;
    }
    panelabbrechen(absender(*this, "Toolbutton77"));
    clr();
    vorschaux = vorschauy = -1.0;
    drehvorschauwinkel = 360.0f;
    aktwerkzeug = 600;
    teile.winkel->setValue(0.0);
    transformpunkt(drehpunktmodus, drehpunktx, drehpunkty);
    teile.drehscheibe->zeigen(drehpunktmodus);
    ::panelzeigen(*this, Drehpanel);
    teile.winkel->setFocus();
}

void TFenster::ToolButton36Click() {
    if (kontexthilfeaktiv()) {
        kontexthilfeaus();
        return;
    }
    panelabbrechen(absender(*this, "Toolbutton36"));
    teile.einheitx->setText(einheitenname);
    teile.einheity->setText(einheitenname);
    aktwerkzeug = 608;
    verschiebungx = verschiebungy = 0.0;
    schreiben(teile.xv, 0.0);
    schreiben(teile.yv, 0.0);
    ::panelzeigen(*this, Verschiebenpanel);
}

void TFenster::ToolButton72Click() {
    if (kontexthilfeaktiv()) {
        kontexthilfeaus();
        return;
    }
    panelabbrechen(absender(*this, "Toolbutton72"));
    skalierungx = skalierungy = 1.0;
    const double f = einheitenfaktor * massstabaktuellwert();
    auswahlbreite = (auswahlxmax - auswahlxmin) * f;
    auswahlhoehe = (auswahlymax - auswahlymin) * f;
    transformpunkt(fixpunktmodus, fixpunktx, fixpunkty);
    teile.fixscheibe->zeigen(fixpunktmodus);
    if (teile.relativ->isChecked()) {
        teile.breite->setRange(1.0, 1000.0);
        teile.hoehe->setRange(1.0, 1000.0);
        schreiben(teile.breite, 100.0);
        schreiben(teile.hoehe, 100.0);
        teile.einheitb->setText(QStringLiteral("%"));
        teile.einheith->setText(QStringLiteral("%"));
    } else {
        teile.breite->setRange(0.0, 0.0);
        teile.hoehe->setRange(0.0, 0.0);
        schreiben(teile.breite, auswahlbreite);
        schreiben(teile.hoehe, auswahlhoehe);
        teile.einheitb->setText(einheitenname);
        teile.einheith->setText(einheitenname);
    }
    aktwerkzeug = 609;
    ::panelzeigen(*this, Skalierenpanel);
}

void TFenster::ToolButton146Click() {
    if (kontexthilfeaktiv()) {
        kontexthilfeaus();
        return;
    }
    panelabbrechen(absender(*this, "Toolbutton146"));
    spiegelachse = {};
    spiegelachsegesetzt = 0;
    aktwerkzeug = 610;
    teile.achsenscheibe->achsezeigen(0);
    ::panelzeigen(*this, Spiegelnpanel);
}

void TFenster::Drehen1Click() {
    if (!pfeilpanel->isVisibleTo(this)) {
        steuerelementzeigen(QStringLiteral("Lupenpanel"), false);
        pfeilpanel->show();
        if (QAction* a = aktion(QStringLiteral("Toolbutton158"))) a->setChecked(true);
    }
    ToolButton77Click();
    if (auto* b = findChild<QToolButton*>(QStringLiteral("Toolbutton77"))) b->setChecked(true);
}

// ---- Fields and dials
// ------------------------------------------------------------------------------

void TFenster::FSpinEdit11Change() {
    aktwerkzeug = 600;
    teile.codeschreibt = true;
    teile.spur->setValue(std::clamp(platform::round32(teile.winkel->value()), -180, 180));
    teile.codeschreibt = false;
    panelvorschau();
    drehvorschauwinkel = keinezahl(teile.winkel) ? 360.0f : -teile.winkel->value();
    panelvorschau();
}

void TFenster::Image15MouseDown(int x, int y) {
    panelvorschau();
    drehpunktmodus = scheibencode(x, y, true);
    transformpunkt(drehpunktmodus, drehpunktx, drehpunkty);
    teile.drehscheibe->zeigen(drehpunktmodus);
    panelvorschau();
}

void TFenster::FSpinEdit12Change() {
    const double s = massstabaktuellwert();
    panelvorschau();
    const double v = keinezahl(teile.xv) ? 0.0 : teile.xv->value();
    verschiebungx = einheitenfaktor > 0.0 && s > 0.0 ? v / einheitenfaktor / s : 0.0;
    panelvorschau();
}

void TFenster::FSpinEdit13Change() {
    const double s = massstabaktuellwert();
    panelvorschau();
    // The user's y axis points up.
    const double v = keinezahl(teile.yv) ? 0.0 : teile.yv->value();
    verschiebungy = einheitenfaktor > 0.0 && s > 0.0 ? -v / einheitenfaktor / s : 0.0;
    panelvorschau();
}

namespace {

// A factor of 0 would collapse the selection: that side keeps 1.
double faktor(double v) {
    return v == 0.0 ? 1.0 : v;
}

// The field's value; one that is no number keeps the selection's size.
double groessenwert(const platform::Spinfeld* f, double groesse) {
    if (!keinezahl(f)) return f->value();
    return teile.relativ->isChecked() ? 100.0 : groesse;
}

void skalierungbreite() {
    const double w = groessenwert(teile.breite, auswahlbreite);
    const double h = groessenwert(teile.hoehe, auswahlhoehe);
    const bool prop = teile.proportionen->isChecked();
    if (teile.relativ->isChecked()) {
        skalierungx = faktor(w / 100.0);
        if (prop) {
            schreiben(teile.hoehe, w);
            skalierungy = skalierungx;
        } else {
            skalierungy = faktor(h / 100.0);
        }
        return;
    }
    if (auswahlbreite == 0.0) {
        skalierungx = 1.0;
        return;
    }
    skalierungx = faktor(w / auswahlbreite);
    if (prop) {
        schreiben(teile.hoehe, auswahlhoehe * skalierungx);
        skalierungy = skalierungx;
    } else {
        skalierungy = auswahlhoehe == 0.0 ? 1.0 : faktor(h / auswahlhoehe);
    }
}

void skalierunghoehe() {
    const double w = groessenwert(teile.breite, auswahlbreite);
    const double h = groessenwert(teile.hoehe, auswahlhoehe);
    const bool prop = teile.proportionen->isChecked();
    if (teile.relativ->isChecked()) {
        skalierungy = faktor(h / 100.0);
        if (prop) {
            schreiben(teile.breite, h);
            skalierungx = skalierungy;
        } else {
            skalierungx = faktor(w / 100.0);
        }
        return;
    }
    if (auswahlhoehe == 0.0) {
        skalierungy = 1.0;
        return;
    }
    skalierungy = faktor(h / auswahlhoehe);
    if (prop) {
        schreiben(teile.breite, auswahlbreite * skalierungy);
        skalierungx = skalierungy;
    } else {
        skalierungx = auswahlbreite == 0.0 ? 1.0 : faktor(w / auswahlbreite);
    }
}

}  // namespace

void TFenster::FSpinEdit14Change() {
    hoeheeditiert = 0;
    panelvorschau();
    skalierungbreite();
    panelvorschau();
}

void TFenster::FSpinEdit15Change() {
    hoeheeditiert = 1;
    panelvorschau();
    skalierunghoehe();
    panelvorschau();
}

void TFenster::SpeedButton31Click() {
    panelvorschau();
    if (teile.proportionen->isChecked()) {
        const bool relativ = teile.relativ->isChecked();
        if (hoeheeditiert == 1) {
            skalierungx = skalierungy;
            schreiben(teile.breite, relativ ? teile.hoehe->value() : auswahlbreite * skalierungy);
        } else {
            skalierungy = skalierungx;
            schreiben(teile.hoehe, relativ ? teile.breite->value() : auswahlhoehe * skalierungx);
        }
    }
    panelvorschau();
}

void TFenster::RadioButton3Click() {
    teile.breite->setRange(1.0, 1000.0);
    teile.hoehe->setRange(1.0, 1000.0);
    schreiben(teile.breite, skalierungx * 100.0);
    schreiben(teile.hoehe, skalierungy * 100.0);
    teile.einheitb->setText(QStringLiteral("%"));
    teile.einheith->setText(QStringLiteral("%"));
}

void TFenster::RadioButton4Click() {
    teile.breite->setRange(0.0, 0.0);
    teile.hoehe->setRange(0.0, 0.0);
    schreiben(teile.breite, auswahlbreite * skalierungx);
    schreiben(teile.hoehe, auswahlhoehe * skalierungy);
    teile.einheitb->setText(einheitenname);
    teile.einheith->setText(einheitenname);
}

void TFenster::Image16MouseDown(int x, int y) {
    panelvorschau();
    fixpunktmodus = scheibencode(x, y, false);
    transformpunkt(fixpunktmodus, fixpunktx, fixpunkty);
    teile.fixscheibe->zeigen(fixpunktmodus);
    panelvorschau();
}

namespace {

// The dial region of a click at (x, y) pixels: 1..6 (see achsezeigen), 0
// for the corners.
std::uint8_t achsencode(int x, int y) {
    if (x >= 12 && x <= 16 && y >= 7 && y <= 20) return 1;
    if (y >= 12 && y <= 16 && x >= 7 && x <= 20) return 2;
    if (x <= 8 && y >= 8 && y <= 19) return 3;
    if (x >= 19 && y >= 8 && y <= 19) return 4;
    if (y >= 19 && x >= 8 && x <= 19) return 5;
    if (y <= 8 && x >= 8 && x <= 19) return 6;
    return 0;
}

}  // namespace

void TFenster::Image17MouseDown(int x, int y) {
    const std::uint8_t code = achsencode(x, y);
    if (code == 0) return;
    panelvorschau();
    const double x0 = auswahlxmin, y0 = auswahlymin, x1 = auswahlxmax, y1 = auswahlymax;
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
    // Each axis reaches one unit beyond the box.
    const std::array<double, 4> achsen[] = {{cx, y0 - 1, cx, y1 + 1}, {x0 - 1, cy, x1 + 1, cy},
                                            {x0, y0 - 1, x0, y1 + 1}, {x1, y0 - 1, x1, y1 + 1},
                                            {x0 - 1, y1, x1 + 1, y1}, {x0 - 1, y0, x1 + 1, y0}};
    spiegelachse = achsen[code - 1];
    spiegelachsegesetzt = 1;
    teile.achsenscheibe->achsezeigen(code);
    panelvorschau();
}

// ---- Executing and cancelling
// ----------------------------------------------------------------------

namespace {

void bereichhinzufuegen(bool erster) {
    if (erster)
        neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
    else
        neuzeichnenbereicherweitern(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
}

}  // namespace

namespace {

// Whether panel art (0 rotate, 1 move, 2 scale, 3 mirror) has something to
// do and an operation to do it with.
bool ausfuehrbar(std::uint8_t art) {
    const Transformoperationen& o = transformoperationen;
    switch (art) {
        case 0:
            return !drehneutral() && o.drehen;
        case 1:
            return !verschiebungneutral() && o.verschieben;
        case 2:
            return !skalierungneutral() && o.skalieren && o.verschieben;
        default:
            return !spiegelneutral() && o.spiegeln;
    }
}

void transformanwenden(std::uint8_t art) {
    const Transformoperationen& o = transformoperationen;
    if (art == 0) {
        o.drehen(drehpunktx, drehpunkty, -drehvorschauwinkel);
    } else if (art == 1) {
        double dx = 0.0, dy = 0.0;
        bildschirmvektor(dx, dy);
        o.verschieben(dx, dy);
    } else if (art == 2) {
        o.verschieben(-fixpunktx, -fixpunkty);
        o.skalieren(skalierungx, skalierungy);
        o.verschieben(fixpunktx, fixpunkty);
    } else {
        const std::array<double, 4>& a = spiegelachse;
        o.spiegeln(a[0], a[1], a[2], a[3]);
    }
}

}  // namespace

// After a transform of the selection: the area it left and the one it now
// covers are redrawn, and the tool's marks go.
void TFenster::transformneuzeichnen() {
    bereichhinzufuegen(false);
    teilneuzeichnen = 1;
    pause(1);
    Figurzeichnen();
    pause(1);
    clr();
}

void TFenster::transformausfuehren(std::uint8_t art) {
    const Transformoperationen& o = transformoperationen;
    QCheckBox* const kopien[] = {teile.kopiedrehen, teile.kopieverschieben, teile.kopieskalieren,
                                 teile.kopiespiegeln};
    QWidget* const panels[] = {Drehpanel, Verschiebenpanel, Skalierenpanel, Spiegelnpanel};
    if (ausfuehrbar(art)) {
        bereichhinzufuegen(true);
        panelvorschau();
        const bool kopie = kopien[art]->isChecked() && o.duplizieren;
        // A mirrored copy leaves the originals as they are: no snapshot.
        if (art == 3 && kopie)
            undoschrittbeginnen();
        else
            undosichern();
        if (kopie) o.duplizieren();
        transformanwenden(art);
        if (griffeangezeigt == 1 && art != 3) {
            if (art != 0) hookrufen(shellhooks.objektmarkierungzeigen);
            objektgrenzen();
        } else {
            auswahlauswerten();
        }
        transformneuzeichnen();
        vorschaux = vorschauy = -1.0;
    }
    panelschliessen(panels[art]);
    aktwerkzeug = 100;
    if (QAction* p = aktion(QStringLiteral("Toolbutton9"))) p->setChecked(true);
    panelmodusaus();
}

void TFenster::SpeedButton23Click() {
    transformausfuehren(0);
}

void TFenster::SpeedButton25Click() {
    transformausfuehren(1);
}

void TFenster::SpeedButton27Click() {
    transformausfuehren(2);
}

void TFenster::SpeedButton29Click() {
    transformausfuehren(3);
}

// ---- Quick transforms ----------------------------------------------------------------------

namespace {

double mittex() {
    return (auswahlxmin + auswahlxmax) / 2.0;
}
double mittey() {
    return (auswahlymin + auswahlymax) / 2.0;
}

}  // namespace

void TFenster::SpeedButton40Click() {
    schnelldrehen(90.0);
}

void TFenster::SpeedButton41Click() {
    schnelldrehen(-90.0);
}

void TFenster::SpeedButton42Click() {
    // Left and right change places: about the vertical centre line.
    if (griffegezeichnet == 1) objektgrenzen();
    schnellspiegeln(mittex(), auswahlymin, mittex(), auswahlymax);
}

void TFenster::SpeedButton43Click() {
    // Top and bottom change places: about the horizontal centre line.
    if (griffegezeichnet == 1) objektgrenzen();
    schnellspiegeln(auswahlxmin, mittey(), auswahlxmax, mittey());
}

void TFenster::schnelldrehen(double winkel) {
    if (!transformoperationen.drehen) return;
    bereichhinzufuegen(true);
    undosichern();
    transformoperationen.drehen(mittex(), mittey(), winkel);
    // The box from the geometry: the handle points do not follow a turn.
    auswahlauswerten();
    transformneuzeichnen();
    kreuzposx = kreuzposy = -1.0;
    aktwerkzeug = 100;
}

void TFenster::schnellspiegeln(double x1, double y1, double x2, double y2) {
    if (!transformoperationen.spiegeln) return;
    bereichhinzufuegen(true);
    undosichern();
    transformoperationen.spiegeln(x1, y1, x2, y2);
    auswahlauswerten();
    bereichhinzufuegen(false);
    teilneuzeichnen = 0;
    Figurzeichnen();
    aktwerkzeug = 100;
}

bool TFenster::eingabetastepanelsausfuehren() {
    const std::pair<QWidget*, void (TFenster::*)()> panels[] = {
        {Drehpanel, &TFenster::SpeedButton23Click},
        {Verschiebenpanel, &TFenster::SpeedButton25Click},
        {Skalierenpanel, &TFenster::SpeedButton27Click},
        {Spiegelnpanel, &TFenster::SpeedButton29Click}};
    for (const auto& [p, ausfuehren] : panels)
        if (p && !p->isHidden()) (this->*ausfuehren)();
    const std::pair<const char*, void (TFenster::*)()> felder[] = {
        {"FSpinEdit1", &TFenster::FSpinEdit1Exit},  {"FSpinEdit2", &TFenster::FSpinEdit2Exit},
        {"FSpinEdit3", &TFenster::FSpinEdit3Exit},  {"FSpinEdit5", &TFenster::FSpinEdit5Exit},
        {"FSpinEdit6", &TFenster::FSpinEdit6Exit},  {"FSpinEdit7", &TFenster::FSpinEdit7Exit},
        {"FSpinEdit8", &TFenster::FSpinEdit8Exit},  {"FSpinEdit9", &TFenster::FSpinEdit9Exit},
        {"FSpinEdit10", &TFenster::FSpinEdit10Exit}};
    const auto fokus = [this](const char* name) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->hasFocus() ? w : nullptr;
    };
    for (const auto& [name, verlassen] : felder)
        if (fokus(name)) {
            (this->*verlassen)();
            return true;
        }
    for (const char* name : {"FSpinEdit11", "FSpinEdit16", "FSpinEdit17", "FSpinEdit19"})
        if (QWidget* w = fokus(name)) {
            FSpinEdit11Exit(w);
            return true;
        }
    return false;
}

void TFenster::panelschliessen(QWidget* p) {
    p->hide();
    for (const char* n : {"Toolbutton77", "Toolbutton36", "Toolbutton72", "Toolbutton146"})
        if (auto* b = findChild<QToolButton*>(QString::fromLatin1(n))) b->setChecked(false);
}

namespace {

bool transformknopf(QObject* Sender) {
    if (!Sender) return false;
    const QString n = Sender->objectName();
    return n == QLatin1String("Toolbutton36") || n == QLatin1String("Toolbutton72") ||
           n == QLatin1String("Toolbutton77") || n == QLatin1String("Toolbutton146");
}

}  // namespace

void TFenster::SpeedButton24Click(QObject* Sender) {
    panelvorschau();
    drehvorschauwinkel = 360.0f;
    panelschliessen(Drehpanel);
    if (!transformknopf(Sender)) {
        aktwerkzeug = 100;
        if (QAction* p = aktion(QStringLiteral("Toolbutton9"))) p->setChecked(true);
    }
    panelmodusaus();
}

void TFenster::SpeedButton26Click(QObject* Sender) {
    panelvorschau();
    verschiebungx = verschiebungy = 0.0;
    panelschliessen(Verschiebenpanel);
    if (!transformknopf(Sender)) {
        aktwerkzeug = 100;
        if (QAction* p = aktion(QStringLiteral("Toolbutton9"))) p->setChecked(true);
    }
    panelmodusaus();
}

void TFenster::SpeedButton28Click(QObject* Sender) {
    panelvorschau();
    skalierungx = skalierungy = 1.0;
    panelschliessen(Skalierenpanel);
    if (!transformknopf(Sender)) {
        aktwerkzeug = 100;
        if (QAction* p = aktion(QStringLiteral("Toolbutton9"))) p->setChecked(true);
    }
    panelmodusaus();
}

void TFenster::SpeedButton30Click(QObject* Sender) {
    panelvorschau();
    spiegelachse = {};
    spiegelachsegesetzt = 0;
    panelschliessen(Spiegelnpanel);
    if (!transformknopf(Sender)) {
        aktwerkzeug = 100;
        if (QAction* p = aktion(QStringLiteral("Toolbutton9"))) p->setChecked(true);
    }
    panelmodusaus();
}

// ---- Panel mode
// -----------------------------------------------------------------------------------

namespace {

constexpr const char* gruppenknoepfe[] = {"Toolbutton23",  "Toolbutton159", "Toolbutton160",
                                          "Toolbutton161", "Toolbutton163", "Toolbutton165",
                                          "Toolbutton166", "Toolbutton164", "Toolbutton35",
                                          "Toolbutton162", "Toolbutton167", "Toolbutton76"};
constexpr const char* standardknoepfe[] = {"ToolButton1",   "ToolButton2",   "toolbutton3",
                                           "ToolButton4",   "ToolButton138", "ToolButton139",
                                           "ToolButton140", "ComboBox5",     "ComboBox8"};
// The main menus locked while a panel is open, by caption.
constexpr const char16_t* gesperrtemenues[] = {
    u"&Datei",   u"&Bearbeiten", u"&Ebenen",   u"&Symbole",     u"Auswahl",
    u"A&nsicht", u"B&itmaps",    u"&Optionen", u"&Unterebenen", u"&Makros",
    u"M11",      u"M21",         u"M31",       u"M41",          u"M51"};

}  // namespace

namespace {

void sperren(TFenster& f, bool an) {
    for (const char* n : gruppenknoepfe) f.steuerelementfreigeben(QString::fromLatin1(n), an);
    for (const char* n : standardknoepfe) f.steuerelementfreigeben(QString::fromLatin1(n), an);
    for (QAction* a : f.menuBar()->actions()) {
        const QMenu* m = a->menu();
        const QString name = m ? m->objectName() : QString();
        for (const char16_t* t : gesperrtemenues)
            if (a->text() == QString::fromUtf16(t) || name == QString::fromUtf16(t))
                a->setEnabled(an);
    }
}

}  // namespace

void TFenster::panelmodusein() {
    sperren(*this, false);
    for (const char* n : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel"})
        steuerelementzeigen(QString::fromLatin1(n), false);
    if (findChild<QWidget*>(QStringLiteral("Makropanel")) &&
        findChild<QWidget*>(QStringLiteral("Makropanel"))->isVisibleTo(this)) {
        steuerelementfreigeben(QStringLiteral("Toolbutton158"), false);
        steuerelementzeigen(QStringLiteral("Makro1panel"), true);
    }
}

void TFenster::panelmodusaus() {
    sperren(*this, true);
    if (QWidget* m = findChild<QWidget*>(QStringLiteral("Makropanel")); m && m->isVisibleTo(this)) {
        steuerelementfreigeben(QStringLiteral("Toolbutton158"), true);
        steuerelementzeigen(QStringLiteral("Makro1panel"), false);
    }
    if (doppelpufferung == 1) {
        // The copy wipes every XOR remainder off the surface.
        zeichenflaeche_->pufferzeigen();
        rahmengezeichnet = 0;
        if (auswahlvorhanden == 1 && aktwerkzeug != 120) rahmenzeichnen();
        griffegezeichnet = 0;
        if (griffeangezeigt == 1) griffezeichnen();
        zeichenflaeche_->xorzustandsetzen();
    }
}

void TFenster::pause(int ms) {
    // Lets pending messages through without sleeping.
    QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
}
