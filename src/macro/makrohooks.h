// The seams of the macro machine upward and outward. The machine has no
// widget: the editor and the main window install these hooks; with none
// installed each does nothing (or, for the clocks and the launcher, uses the
// system's own).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

struct Makrohooks {
    // The error box with one OK button.
    std::function<void(const QString&)> fehlermeldung;
    // The status line of the main window ("Makro abgebrochen.", progress).
    std::function<void(const QString&)> statuszeilesetzen;
    // TFenster.pause: a wait of some milliseconds that lets events through.
    std::function<void(int)> pause;
    // Panel mode of the main window on/off, Makropanel shown/hidden,
    // Hintpanel hidden, full redraw, the fill-colour panel Sekundaerfarbe.
    std::function<void(bool)> panelmodus;
    std::function<void(bool)> makropanelzeigen;
    std::function<void()> hintpanelverbergen;
    std::function<void()> neuzeichnen;
    std::function<void(std::int32_t)> sekundaerfarbezeigen;
    // Lets pending events through a filter that passes only paint events,
    // Esc and a click on MakroAbbruchbutton; those set makroabbruch. Called
    // every 50 ms of run time and while RUNFILE waits.
    std::function<void()> ereignissedurchlassen;
    // FILEOPEN's dialogs: save (true) or open, initial folder, title,
    // proposed name, filter "caption|pattern", default extension. The chosen
    // full name, or empty when cancelled.
    std::function<QString(bool, const QString&, const QString&, const QString&, const QString&,
                          const QString&)>
        dateiwaehlen;

    // Clocks: milliseconds of run time (monotonic), the wall clock for
    // GETDATE/GETTIME, the tick count since system start for TIMER, and the
    // seed of RND at a run start.
    std::function<std::int64_t()> laufzeit;
    std::function<QDateTime()> jetzt;
    std::function<std::uint32_t()> systemticks;
    std::function<std::uint32_t()> zufallssaat;

    // Starting programs and documents (RUNFILE). Not installed: a program
    // starts through QProcess (never a shell), a document through
    // QDesktopServices. starten: without waiting, false when it did not
    // start; warten: start and wait, the result code of ExecuteAndWait.
    std::function<bool(const QString&, const QString&)> starten;
    std::function<int(const QString&, const QString&)> warten;
};

inline Makrohooks makrohooks;
