/*
 * Connects a file reader's progress calls to two lazily created windows and to an Esc flag. The
 * begin hook clears the flag and shows the progress window, and each step updates it and pumps the
 * event queue, which is when the filter gets to see a key press. The question hook then turns a
 * noted press into the modal dialog's answer, or returns at once if there was none. The end hook
 * hides the window and clears the flag. The hooks dereference the filter without a check, so it is
 * created before they are assigned.
 */
#include "interaction/ladenabbruch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {

TLadenabbruch* dialog = nullptr;
TLadefortschritt* fortschritt = nullptr;

// Notes an Esc press anywhere in the application; the next progress step of
// a reader asks about it.
class Escfilter : public QObject {
public:
    // Stays set until a hook clears it, so a press between two questions is not lost, and several
    // presses lead to one question.
    bool gedrueckt = false;

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        // Not while a dialog is up: its own Esc closes it.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
            fortschritt && fortschritt->isVisible() &&
            QApplication::activeModalWidget() == nullptr) {
            // Returning true consumes the key. Otherwise it could reach the progress window, a
            // QDialog, whose default Esc handling would hide it in the middle of a load.
            gedrueckt = true;
            return true;
        }
        return QObject::eventFilter(ziel, e);
    }
};

Escfilter* escfilter = nullptr;

QPushButton* knopf(QWidget* eltern, const QString& text, int x, int y, int breite) {
    auto* b = new QPushButton(text, eltern);
    b->setGeometry(x, y, breite, 21);
    // Push buttons in a QDialog are auto-default otherwise, and Enter would then trigger one of
    // these choices.
    b->setAutoDefault(false);
    return b;
}

void zentrieren(QWidget* w) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // For an available area of 1920 x 1080 at the origin the centre is (959, 539), so the 344
        // x 86 dialog goes to (787, 496).
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

TLadenabbruch& dialogholen() {
    if (!dialog) dialog = new TLadenabbruch;
    return *dialog;
}

TLadefortschritt& fortschrittholen() {
    if (!fortschritt) fortschritt = new TLadefortschritt;
    return *fortschritt;
}

}  // namespace

// ---- TLadenabbruch -----------------------------------------------------------

TLadenabbruch::TLadenabbruch(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Zeichnung öffnen abbrechen?"));
    setFixedSize(344, 86);
    auto* l1 = new QLabel(QStringLiteral("Das Laden wurde unterbrochen."), this);
    l1->move(8, 8);
    auto* l2 = new QLabel(QStringLiteral("Wie wollen Sie fortfahren?"), this);
    l2->move(168, 8);
    Button1 = knopf(this, QStringLiteral("Alles Folgende verwerfen"), 8, 32, 161);
    Button3 = knopf(this, QStringLiteral("Alles verwerfen"), 176, 32, 161);
    Button2 = knopf(this, QStringLiteral("Weiterladen"), 176, 60, 161);
    // Below the visible client area: reached by its accelerator only.
    Button4 = knopf(this, QStringLiteral("&Hilfe"), 88, 168, 83);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TLadenabbruch::Button1Click() {
    wahl_ = Ladenabbruchwahl::folgendesverwerfen;
    accept();
}

void TLadenabbruch::Button2Click() {
    wahl_ = Ladenabbruchwahl::weiterladen;
    accept();
}

void TLadenabbruch::Button3Click() {
    wahl_ = Ladenabbruchwahl::allesverwerfen;
    accept();
}

// The program has no help viewer yet; the topic is kept for it.
void TLadenabbruch::Button4Click() {}

Ladenabbruchwahl TLadenabbruch::fragen() {
    // The dialog object is reused, so the previous answer must be reset. Closing by Esc or the
    // title bar runs no button handler and leaves this value.
    wahl_ = Ladenabbruchwahl::weiterladen;
    zentrieren(this);
    exec();
    return wahl_;
}

// ---- TLadefortschritt --------------------------------------------------------

TLadefortschritt::TLadefortschritt(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Zeichnung öffnen"));
    setFixedSize(260, 76);
    statusanzeige = new QLabel(this);
    statusanzeige->setGeometry(8, 6, 244, 18);
    Fortschrittsanzeige = new QProgressBar(this);
    Fortschrittsanzeige->setGeometry(8, 28, 244, 18);
    Fortschrittsanzeige->setRange(0, 100);
    Label16 = new QLabel(this);
    Label16->setGeometry(8, 52, 244, 18);
}

void TLadefortschritt::beginnen(const QString& status) {
    statusanzeige->setText(status);
    Fortschrittsanzeige->setValue(0);
    Label16->setText(QStringLiteral("0 Objekte"));
    zentrieren(this);
    show();
}

void TLadefortschritt::schritt(int prozent, std::int32_t objekte) {
    // The bar ignores values outside 0 to 100 and keeps its last position.
    Fortschrittsanzeige->setValue(prozent);
    Label16->setText(QStringLiteral("%1 Objekte").arg(objekte));
}

void TLadefortschritt::beenden() {
    statusanzeige->clear();
    Fortschrittsanzeige->setValue(0);
    Label16->clear();
    hide();
}

// ---- Hooks -------------------------------------------------------------------

TLadenabbruch* ladenabbruchdialog() {
    return dialog;
}
TLadefortschritt* ladefortschrittfenster() {
    return fortschritt;
}

void ladenabbruch_installieren() {
    // A repeated call must not add a second filter; the hooks below are simply assigned again.
    if (!escfilter) {
        escfilter = new Escfilter;
        qApp->installEventFilter(escfilter);
    }
    shellhooks.ladenfortschrittbeginnen = [](const QString& status) {
        escfilter->gedrueckt = false;
        fortschrittholen().beginnen(status);
        // The window is shown without its own event loop, so events are processed here to let it
        // paint before reading goes on.
        QCoreApplication::processEvents();
    };
    shellhooks.ladenfortschritt = [](int prozent, std::int32_t objekte) {
        fortschrittholen().schritt(prozent, objekte);
        QCoreApplication::processEvents();
    };
    shellhooks.ladenfortschrittbeenden = [] {
        fortschrittholen().beenden();
        escfilter->gedrueckt = false;
    };
    shellhooks.ladenabbruchfragen = [] {
        if (!escfilter->gedrueckt) return Ladenabbruchwahl::weiterladen;
        // Cleared before the dialog opens, so that after "Weiterladen" only a new press asks
        // again.
        escfilter->gedrueckt = false;
        return dialogholen().fragen();
    };
}
