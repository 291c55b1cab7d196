// Quarnel: the program's start. Loads the message texts, creates the main
// window (which runs its start-up stages), shows it and runs the message
// loop until the window is closed.
#include <QApplication>

#include "files/einstellungsdatei.h"
#include "interaction/ladenabbruch.h"
#include "model/systemtexte.h"
#include "platform/ui/messagebox_ui.h"
#include "platform/ui/translation.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    platform::installGermanTranslation(app);
    programmdatei = QCoreApplication::applicationFilePath();
    programmargumente = QCoreApplication::arguments();
    platform::installWidgetMessageBoxes();
    ladenabbruch_installieren();
    modellstarten();

    TFenster fenster;
    if (fenster.startabgebrochen()) return 1;
    fenster.show();
    return app.exec();
}
