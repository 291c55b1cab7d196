#include "shell/makroanbindung.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcutEvent>

#include "files/oeffnenvorschau.h"
#include "macro/makrohooks.h"
#include "macro/makrointerpreter.h"
#include "platform/messagebox.h"
#include "platform/ui/dialoge.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"

namespace {

// ---- The event pump of a running macro --------------------------------------------------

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

// Installed on the application only for the length of one pump. The run
// must not be re-entered by a command, a tool click or a closing window, so
// input is dropped; Qt's own housekeeping (posted calls, layout, deferred
// deletes) passes so that nothing queued is lost, and timer ticks are
// dropped, which only puts them off until the run has ended.
class Makroereignisfilter : public QObject {
protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::Timer) return true;
        if (t == QEvent::Shortcut) {
            if (static_cast<QShortcutEvent*>(e)->key() == QKeySequence(Qt::Key_Escape))
                makroabbruch = 1;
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
                if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) makroabbruch = 1;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (ziel->objectName() == QLatin1String("MakroAbbruchbutton")) makroabbruch = 1;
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

// ---- Hooks --------------------------------------------------------------------------------

QString dateiwaehlen(TFenster& fenster, bool schreiben, const QString& ordner, const QString& titel,
                     const QString& name, const QString& filter, const QString& endung) {
    QFileDialog d(&fenster, titel, ordner);
    d.setAcceptMode(schreiben ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(schreiben ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setNameFilters(dateifilterumwandeln(filter));
    QString suffix = endung;
    if (suffix.startsWith(u'.')) suffix.remove(0, 1);
    if (suffix != QStringLiteral("*")) d.setDefaultSuffix(suffix);
    d.selectFile(name);
    return platform::execFileDialog(d);
}

}  // namespace

void makroereignissedurchlassen() {
    if (pumpelaeuft) return;
    static Makroereignisfilter filter;
    struct Pumpe {
        Pumpe() {
            pumpelaeuft = true;
            qApp->installEventFilter(&filter);
        }
        ~Pumpe() {
            qApp->removeEventFilter(&filter);
            pumpelaeuft = false;
        }
    } pumpe;
    QCoreApplication::processEvents();
}

void makrohooksanmelden(TFenster& fenster) {
    TFenster* f = &fenster;
    makrohooks.fehlermeldung = [](const QString& text) {
        platform::showMessage(platform::MsgIcon::Error, text);
    };
    makrohooks.statuszeilesetzen = [f](const QString& text) {
        if (f->statusanzeige) f->statusanzeige->setText(text);
    };
    makrohooks.pause = [f](int ms) { f->pause(ms); };
    makrohooks.panelmodus = [f](bool an) {
        if (an)
            f->panelmodusein();
        else
            f->panelmodusaus();
    };
    makrohooks.neuzeichnen = [f] { f->Figurzeichnen(); };
    makrohooks.sekundaerfarbezeigen = [f](std::int32_t farbe) {
        if (f->Sekundaerfarbe) f->Sekundaerfarbe->farbesetzen(farbe);
    };
    makrohooks.ereignissedurchlassen = makroereignissedurchlassen;
    makrohooks.dateiwaehlen = [f](bool schreiben, const QString& ordner, const QString& titel,
                                  const QString& name, const QString& filter,
                                  const QString& endung) {
        return dateiwaehlen(*f, schreiben, ordner, titel, name, filter, endung);
    };
}

void makrohooksabmelden() {
    makrohooks.fehlermeldung = nullptr;
    makrohooks.statuszeilesetzen = nullptr;
    makrohooks.pause = nullptr;
    makrohooks.panelmodus = nullptr;
    makrohooks.neuzeichnen = nullptr;
    makrohooks.sekundaerfarbezeigen = nullptr;
    makrohooks.ereignissedurchlassen = nullptr;
    makrohooks.dateiwaehlen = nullptr;
}

void makrodateistarten(const QString& datei) {
    makrodatei = datei;
    makroordneralt = makroordner;
    makroordner = QFileInfo(datei).absolutePath() + u'/';
    if (TFenster* f = TFenster::instanz()) f->pause(1);
    makrostarten(QString());
}
