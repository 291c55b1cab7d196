#include "shell/eingabesperre.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcutEvent>

namespace {

bool benutzereingabe(QEvent::Type t) {
    switch (t) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::Gesture:
        case QEvent::NativeGesture:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

// Installed on the application only for the length of one pump. The
// operation must not be re-entered by a command, a tool click or a closing window, so
// input is dropped; Qt's own housekeeping (posted calls, layout, deferred
// deletes) passes so that nothing queued is lost, and timer ticks are
// dropped, which only puts them off until the run has ended.
class Sperrfilter : public QObject {
public:
    std::uint8_t* abbruch = nullptr;
    QString abbruchknopf;

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::Timer) return true;
        if (t == QEvent::Shortcut) {
            if (static_cast<QShortcutEvent*>(e)->key() == QKeySequence(Qt::Key_Escape))
                *abbruch = 1;
            return true;
        }
        if (!benutzereingabe(t)) return false;
        // Input reaches a window first, which hands it on to its widget.
        if (!ziel->isWidgetType()) return false;
        switch (t) {
            case QEvent::ShortcutOverride:
                // Taken, so that no shortcut fires and the key arrives as a press.
                e->accept();
                break;
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) *abbruch = 1;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (!abbruchknopf.isEmpty() && ziel->objectName() == abbruchknopf) *abbruch = 1;
                break;
            case QEvent::Close:
            case QEvent::DragEnter:
            case QEvent::DragMove:
                // Refused, not only unseen: an accepted close would still hide the
                // window, an accepted drag would lead to a drop.
                e->ignore();
                break;
            default:
                break;
        }
        return true;
    }
};

bool pumpelaeuft = false;

}  // namespace

void ereignissedurchlassen(std::uint8_t& abbruch, const QString& abbruchknopf) {
    if (pumpelaeuft) return;
    static Sperrfilter filter;
    struct Pumpe {
        Pumpe(std::uint8_t& a, const QString& k) {
            pumpelaeuft = true;
            filter.abbruch = &a;
            filter.abbruchknopf = k;
            qApp->installEventFilter(&filter);
        }
        ~Pumpe() {
            qApp->removeEventFilter(&filter);
            pumpelaeuft = false;
        }
    } pumpe(abbruch, abbruchknopf);
    QCoreApplication::processEvents();
}
