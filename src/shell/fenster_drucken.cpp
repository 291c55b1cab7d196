// The print commands, the printer set-up, the print settings dialog and the
// system debugger window of the main window.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "dialogs/druckeinstellungen.h"
#include "files/einstellungsdatei.h"
#include "files/einstellungsgruppen.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "platform/ui/dialoge.h"
#include "platform/ui/drucker.h"
#include "render/drucken.h"
#include "render/zeichentest.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/sysdebugger.h"

namespace {

// The active printer's name under "Druckereinstellungen", "Aktiver Drucker)".
void druckernamespeichern() {
    // With no settings file name nothing is stored, and aktiverdrucker keeps the value it had.
    if (inidateinameholen().isEmpty()) return;
    // No current printer gives an empty name, which is stored like any other.
    aktiverdrucker = platform::currentPrinter() ? platform::currentPrinter()->name() : QString();
    Einstellungsdatei d;
    d.schreibetext(QStringLiteral("Druckereinstellungen"), QStringLiteral("Aktiver Drucker)"),
                   aktiverdrucker);
    d.speichern();
}

}  // namespace

// The hidden "Test" menu keeps its shortcuts through actions of the window.
void TFenster::druckeinrichten() {
    if (QMenu* test = menue(QStringLiteral("Test1"))) {
        test->menuAction()->setVisible(false);
        for (QAction* a : test->actions()) addAction(a);
    }
    // Only the interval is set here, not the start; Debugger1Click hands the timer to the debugger
    // window when it creates it.
    Debugtimer.setInterval(50);
    connect(&Debugtimer, &QTimer::timeout, this, [this] { DebugtimerTimer(); });
    // The hook holds this window by pointer, so it may be called only while the window exists.
    shellhooks.fenstertitel = [this] { return windowTitle(); };
    // The printer goes before the application does.
    connect(qApp, &QCoreApplication::aboutToQuit, this,
            [] { platform::setCurrentPrinter(nullptr); });
    shellhooks.druckerwaehlen = [](const QString& name) { platform::choosePrinter(name); };
    shellhooks.druckername = [] {
        return platform::currentPrinter() ? platform::currentPrinter()->name() : QString();
    };
}

void TFenster::Drucken1Click() {
    drucken(0);
}

void TFenster::Angepasstdrucken1Click() {
    drucken(1);
}

void TFenster::drucken(std::uint8_t angepasst) {
    wartecursor(0);
    // The cast fails both for no printer and for a current printer of another kind; in either case
    // the remembered name chooses one.
    if (!dynamic_cast<platform::QtPrinter*>(platform::currentPrinter()))
        platform::choosePrinter(aktiverdrucker);
    platform::QtPrinter& drucker = platform::currentQtPrinter();
    QPrintDialog dialog(&drucker.qprinter(), this);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The dialog offers the selection only when auswahlvorhanden is 1, yet the range starts at all
    // pages, so it has to be picked on purpose.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, auswahlvorhanden == 1);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    // A cancelled dialog leaves before the printer name is stored and before a print flag changes.
    if (platform::execDialog(dialog) != QDialog::Accepted) {
        Figurzeichnen();
        return;
    }
    // Stored only after the dialog is accepted, since the user can switch printers in it.
    druckernamespeichern();
    angepasstdrucken = angepasst;
    // Another range, such as a span of pages, matches neither test and leaves auswahldrucken as it
    // was.
    if (dialog.printRange() == QAbstractPrintDialog::AllPages) auswahldrucken = 0;
    if (dialog.printRange() == QAbstractPrintDialog::Selection) auswahldrucken = 1;
    schnittmarken = 1;
    // druckaktiv is 1 only around the drawing call and is back at 0 before the window is redrawn.
    druckaktiv = 1;
    zeichnungdrucken();
    druckaktiv = 0;
    auswahldrucken = 0;  // the draw test reads it on every printer target
    Figurzeichnen();
}

void TFenster::DruckerInstallation1Click() {
    platform::QtPrinter& drucker = platform::currentQtPrinter();
    QPageSetupDialog dialog(&drucker.qprinter(), this);
    dialog.setWindowTitle(QStringLiteral("Druckereinstellung"));
    // The result is not looked at: the two steps below run after a cancel as well.
    platform::execDialog(dialog);
    druckraenderberechnen();
    druckernamespeichern();
}

void TFenster::Drucken2Click() {
    // Created on first use and kept, so later calls show the same dialog object again.
    if (!Druckeinstellungen) Druckeinstellungen = new TDruckeinstellungen(this);
    platform::execDialog(*Druckeinstellungen);
}

void TFenster::AlternativeDruckroutineeinschalten1Click() {
    Drucken2Click();
}

void TFenster::Debugger1Click() {
    if (!sysdebugger) sysdebugger = new Tsysdebugger(this, Debugtimer);
    sysdebugger->show();
    sysdebugger->raise();
    // Called directly because show and raise change nothing in a window that is already open in
    // front.
    sysdebugger->FormActivate();
}

void TFenster::DebugtimerTimer() {
    if (sysdebugger) sysdebugger->FormActivate();
}
