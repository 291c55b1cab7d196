// gen_symbole DESCRIPTION PROGRAM_FOLDER: writes the symbols of the
// description into PROGRAM_FOLDER/Symbole/.
#include <QGuiApplication>
#include <QTextStream>

#include "symbole/symbolbau.h"

int main(int argc, char** argv) {
    // The previews are drawn with the program's fonts; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream fehlerausgabe(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        fehlerausgabe << "Aufruf: gen_symbole BESCHREIBUNG PROGRAMMORDNER\n";
        return 2;
    }
    QStringList geschrieben;
    QString fehler;
    if (!symbolkatalogschreiben(args[1], args[2], geschrieben, fehler)) {
        fehlerausgabe << "gen_symbole: " << fehler << "\n";
        return 1;
    }
    QTextStream(stdout) << geschrieben.size() << " Symbole geschrieben\n";
    return 0;
}
