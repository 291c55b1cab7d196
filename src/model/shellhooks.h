// The seams upward. The model and the renderer reach the main window only
// through these hooks; the shell installs them at start-up, and with no shell
// (tests, tools) each one does nothing.
#pragma once

#include <functional>

struct Shellhooks {
    std::function<void(bool)> wartecursor;         // wait cursor on/off
    std::function<void()> undobefehleaktualisieren;  // undo/redo enabled state changed
    std::function<void()> ansichtenloeschen;       // delete the drawing's saved views
    std::function<void()> notsicherung;            // emergency save and end of the program

    // The drawing surface: the cursor cross in XOR at a pixel point (drawn
    // twice it is gone), a redraw of the whole view, removing the selection
    // frame.
    std::function<void(double, double)> fadenkreuzzeichnen;
    std::function<void()> neuzeichnen;
    std::function<void()> rahmenloeschen;
};

inline Shellhooks shellhooks;

// Calls a hook when it is installed.
template <class F, class... A>
void hookrufen(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}
