// The text tool bar: the font list and the height field that new texts take
// and that give selected texts another font or height, with the hidden angle
// list, style and alignment buttons. Inline text entry on the surface does
// not exist, so the bar's refit of a typed text never runs.
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLayout>
#include <QToolBar>
#include <QToolButton>

#include "edit/auswahlattribute.h"
#include "files/einstellungsgruppen.h"
#include "model/auswahl.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "model/zahltexte.h"
#include "platform/ui/eingabepruefen.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"

namespace {

// Heights of the list in 1/10000 mm.
constexpr int hoehentabelle[] = {18000, 25000, 35000, 50000, 70000, 100000, 140000, 200000};

// Enter and leave of a field reach the window's handlers.
class Fokusfilter : public QObject {
public:
    Fokusfilter(QObject* eltern, std::function<void()> rein, std::function<void()> raus)
        : QObject(eltern), rein_(std::move(rein)), raus_(std::move(raus)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) rein_();
        if (e->type() == QEvent::FocusOut) raus_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> rein_, raus_;
};

QToolButton* versteckterknopf(QToolBar* leiste, const char* name) {
    auto* b = new QToolButton(leiste);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    b->hide();
    return b;
}

// Sets the flag of one attribute around the change of the selection.
void auswahlanwenden(std::uint8_t& flag) {
    flag = 1;
    auswahlschriftsetzen();
    auswahlauswerten();
    hookrufen(shellhooks.neuzeichnen);
    flag = 0;
}

}  // namespace

void TFenster::textleisteaufbauen() {
    // The font, height and angle fields sit in the text group's panel, after
    // its tool bar, so they show and hide with the group.
    QWidget* gruppe = findChild<QWidget*>(QStringLiteral("Textpanel"));
    Textpanel = new QToolBar(QStringLiteral("Textfunktionen"), gruppe);
    gruppe->layout()->addWidget(Textpanel);
    FontlistCL = new QComboBox(Textpanel);
    FontlistCL->setObjectName(QStringLiteral("FontlistCL"));
    QStringList familien = QFontDatabase::families();
    familien.sort(Qt::CaseInsensitive);
    for (const QString& f : familien) {
        FontlistCL->addItem(f);
        FontlistCL->setItemData(FontlistCL->count() - 1, QFont(f, 8), Qt::FontRole);
    }
    Textpanel->addWidget(FontlistCL);
    TexthoeheCL = new QComboBox(Textpanel);
    TexthoeheCL->setObjectName(QStringLiteral("TexthoeheCL"));
    TexthoeheCL->setEditable(true);
    for (int h : hoehentabelle)
        TexthoeheCL->addItem(platform::zahlenlocale().toString(h / 10000.0));
    Textpanel->addWidget(TexthoeheCL);
    TextwinkelCL = new QComboBox(Textpanel);
    TextwinkelCL->setObjectName(QStringLiteral("TextwinkelCL"));
    TextwinkelCL->setEditable(true);
    for (int w = 0; w < 360; w += 45) TextwinkelCL->addItem(QString::number(w));
    TextwinkelCL->hide();
    FettCL = versteckterknopf(Textpanel, "FettCL");
    KursivCL = versteckterknopf(Textpanel, "KursivCL");
    underlineCL = versteckterknopf(Textpanel, "underlineCL");
    linksbuendigcl = versteckterknopf(Textpanel, "linksbuendigcl");
    zentriertcl = versteckterknopf(Textpanel, "zentriertcl");
    rechtsbuendigcl = versteckterknopf(Textpanel, "rechtsbuendigcl");
    auto* ausrichtung = new QButtonGroup(Textpanel);
    for (QToolButton* b : {linksbuendigcl, zentriertcl, rechtsbuendigcl}) ausrichtung->addButton(b);
    linksbuendigcl->setChecked(true);
    textleistevorgabenzeigen();

    connect(FontlistCL, &QComboBox::activated, this, [this] {
        FontlistCLClick();
        FontlistCLChange();
    });
    TexthoeheCL->installEventFilter(new Fokusfilter(
        TexthoeheCL, [this] { TexthoeheCLEnter(); }, [this] { TexthoeheCLExit(); }));
    TextwinkelCL->installEventFilter(new Fokusfilter(
        TextwinkelCL, [this] { TextwinkelCLEnter(); }, [this] { TextwinkelCLExit(); }));
    connect(TextwinkelCL, &QComboBox::activated, this, [this] {
        TextwinkelCLClick();
        TextwinkelCLChange();
    });
}

void TFenster::textleistevorgabenzeigen() {
    if (!FontlistCL) return;
    textleistesetzen(deffontname, 0.0f);
    // The stored default may carry either separator (the settings' "3,5",
    // the editor's field): the bar shows the program's own.
    QString hoehe = deftexthoehe;
    hoehe.replace(u',', u'.').replace(u'.', dezimaltrenner());
    TexthoeheCL->setEditText(hoehe);
}

void TFenster::textleistesetzen(const QString& schrift, float hoehe) {
    if (!FontlistCL) return;
    int i = FontlistCL->findText(schrift, Qt::MatchFixedString);
    if (i < 0 && !schrift.isEmpty()) {
        FontlistCL->addItem(schrift);
        i = FontlistCL->count() - 1;
    }
    FontlistCL->setCurrentIndex(i);
    if (hoehe > 0.0f) TexthoeheCL->setEditText(platform::zahlenlocale().toString(double(hoehe)));
}

void TFenster::FontlistCLChange() {
    if (auswahlvorhanden == 1) auswahlanwenden(schriftgeaendert);
}

void TFenster::FontlistCLClick() {
    if (kontexthilfeaktiv()) {
        hilfekontext = FontlistCL->whatsThis().toInt();
        kontexthilfeaus();
    }
}

void TFenster::TexthoeheCLClick() {
    FontlistCLClick();
}

// While the field has the focus, Delete edits it instead of deleting the
// selection.
void TFenster::TexthoeheCLEnter() {
    hookrufen(shellhooks.loeschenkuerzelsetzen, QString());
}

void TFenster::TexthoeheCLExit() {
    hookrufen(shellhooks.loeschenkuerzelsetzen, QStringLiteral("Entf"));
    platform::eingabepruefen_combo(TexthoeheCL, 0.5, 100.0);
    if (auswahlvorhanden == 1) auswahlanwenden(hoehegeaendert);
}

void TFenster::TextwinkelCLEnter() {
    TexthoeheCLEnter();
}

void TFenster::TextwinkelCLExit() {
    hookrufen(shellhooks.loeschenkuerzelsetzen, QStringLiteral("Entf"));
    platform::eingabepruefen_combo(TextwinkelCL, -360.0, 360.0);
}

void TFenster::TextwinkelCLClick() {
    FontlistCLClick();
    if (auswahlvorhanden == 1) auswahlanwenden(winkelgeaendert);
}

// Refits a text typed on the surface; there is no inline text entry.
void TFenster::TextwinkelCLChange() {}
