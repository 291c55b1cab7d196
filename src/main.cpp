// Quarnel: start-up. Until the main window exists, the program prepares the
// model as start-up does and shows a plain window with its title.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "interaction/ladenabbruch.h"
#include "platform/ui/messagebox_ui.h"
#include "shell/fensterfunktionen.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    platform::installWidgetMessageBoxes();
    ladenabbruch_installieren();
    modellstarten();
    zeichnungneu();

    QMainWindow fenster;
    fenster.setWindowTitle(QString::fromUtf16(neuezeichnungtitel));
    fenster.resize(1024, 768);
    fenster.show();
    return app.exec();
}
