/*
 * Connects the macro machine with the main window by filling the function slots of makrohooks with
 * lambdas that call the window, and starts a macro file by setting the shared file and folder
 * variables before makrostarten. The lambdas hold a plain pointer to the window, so
 * makrohooksabmelden has to run before the window is destroyed.
 */
#include "shell/makroanbindung.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "files/oeffnenvorschau.h"
#include "macro/makrohooks.h"
#include "macro/makrointerpreter.h"
#include "platform/messagebox.h"
#include "platform/ui/dialoge.h"
#include "shell/eingabesperre.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"

namespace {

// ---- Hooks --------------------------------------------------------------------------------

QString dateiwaehlen(TFenster& fenster, bool schreiben, const QString& ordner, const QString& titel,
                     const QString& name, const QString& filter, const QString& endung) {
    QFileDialog d(&fenster, titel, ordner);
    d.setAcceptMode(schreiben ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(schreiben ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setNameFilters(dateifilterumwandeln(filter));
    QString suffix = endung;
    // The dot goes first, so that ".*" is recognised as "*" below and sets no default suffix.
    if (suffix.startsWith(u'.')) suffix.remove(0, 1);
    if (suffix != QStringLiteral("*")) d.setDefaultSuffix(suffix);
    d.selectFile(name);
    return platform::execFileDialog(d);
}

}  // namespace

void makroereignissedurchlassen() {
    // makroabbruch is handed over as the flag to set, together with the name of the one button
    // that may stop the run.
    ereignissedurchlassen(makroabbruch, QStringLiteral("MakroAbbruchbutton"));
}

void makrohooksanmelden(TFenster& fenster) {
    TFenster* f = &fenster;
    makrohooks.fehlermeldung = [](const QString& text) {
        platform::showMessage(platform::MsgIcon::Error, text);
    };
    makrohooks.statuszeilesetzen = [f](const QString& text) {
        // The status label may not exist; the text is then dropped.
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
    // Empties the same eight slots that makrohooksanmelden fills; a hook added there needs its
    // line here, or it keeps a pointer to the window.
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
    // Has to save the old folder before the next line replaces it.
    makroordneralt = makroordner;
    // absolutePath ends without a slash for an ordinary folder: "/m/a.mak" gives "/m/".
    makroordner = QFileInfo(datei).absolutePath() + u'/';
    // Skipped without a main window; the macro starts all the same.
    if (TFenster* f = TFenster::instanz()) f->pause(1);
    makrostarten(QString());
}
