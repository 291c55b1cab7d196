// The seams upward. The model and the renderer reach the main window only
// through these hooks; the shell installs them at start-up, and with no shell
// (tests, tools) each one does nothing.
#pragma once

#include <QString>
#include <functional>

struct Shellhooks {
    std::function<void(bool)> wartecursor;         // wait cursor on/off
    std::function<void()> undobefehleaktualisieren;  // undo/redo enabled state changed
    std::function<void()> ansichtenloeschen;       // delete the drawing's saved views
    std::function<void()> notsicherung;            // emergency save and end of the program

    // Writes the drawing to zeichnungsdateiname without asking; false when
    // the write failed (the writer has said why).
    std::function<bool()> zeichnungspeichern;
    // Closes the main window, which ends the program.
    std::function<void()> hauptfensterschliessen;
    // The corner panel: its hint and whether it shows the fault colour.
    std::function<void(const QString&, bool)> eckpanelsetzen;

    // The drawing surface: the cursor cross in XOR at a pixel point (drawn
    // twice it is gone), a redraw of the whole view, removing the selection
    // frame.
    std::function<void(double, double)> fadenkreuzzeichnen;
    std::function<void()> neuzeichnen;
    std::function<void()> rahmenloeschen;

    // The renderer's feedback in the main window: the progress bar
    // "Fortschrittsanzeige2" (shown with a value 0..100, or hidden and reset),
    // the caption of the status panel, the copy of the back buffer onto the
    // drawing surface during a long redraw, and the error label that the
    // flowing-text drawer writes. They are called while a redraw runs and
    // must not let events through.
    std::function<void(int)> fortschrittsetzen;
    std::function<void()> fortschrittausblenden;
    std::function<void(const QString&)> statusanzeigesetzen;
    std::function<void()> hauptpufferzeigen;
    std::function<void(const QString&)> fehleranzeigesetzen;
};

inline Shellhooks shellhooks;

// Calls a hook when it is installed.
template <class F, class... A>
void hookrufen(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}
