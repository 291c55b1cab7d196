// The seams upward. The model and the renderer reach the main window only
// through these hooks; the shell installs them at start-up, and with no shell
// (tests, tools) each one does nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The answer of the load-cancel dialog (Esc while a file is read).
enum class Ladenabbruchwahl { weiterladen, folgendesverwerfen, allesverwerfen };

struct Shellhooks {
    std::function<void(bool)> wartecursor;           // wait cursor on/off
    std::function<void()> undobefehleaktualisieren;  // undo/redo enabled state changed
    std::function<void()> ansichtenloeschen;         // delete the drawing's saved views
    std::function<void()> notsicherung;              // emergency save and end of the program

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

    // The selection (auswahl.h): show the enabled state in auswahlbefehle,
    // after bereichsfunktionen_aktiv (true) also resetting the pen and
    // line-style boxes of the parameter panel to no choice; the picture
    // commands of "B&itmaps" on or off; the shortcut of "&Löschen" (a key
    // name); erasing the handles of the single picked object (nothing under
    // double buffering); the outline preview of the selection displaced by
    // (dx, dy) pixels, which while vorschauzeitmessung is 1 draws nothing
    // visible and gives up after vorschauzeitgrenze milliseconds.
    std::function<void(bool)> bereichsfunktionenzeigen;
    std::function<void(bool)> bitmapfunktionenzeigen;
    std::function<void(const QString&)> loeschenkuerzelsetzen;
    std::function<void()> griffeloeschen;
    std::function<void(double, double)> auswahlvorschauzeichnen;

    // What a pick asks of the main window: end the current tool's preview
    // (TFenster.clr), draw the selection frame, draw one object (with flag 1
    // also the reference-point marker and the copy to the screen), make the
    // select tool current again, adapt the coordinate panel when it is
    // visible, click the menu item of a layer / of a sublayer of the current
    // layer, and show the handles of the single picked object.
    std::function<void()> vorschaubeenden;
    std::function<void()> rahmenzeichnen;
    std::function<void(std::int32_t, int)> objektzeichnen;
    std::function<void()> pfeilaktiv;
    std::function<void()> koordinateneingabeanpassen;
    std::function<void(int)> planteilmenueklick;
    std::function<void(int)> foliemenueklick;
    // A sublayer of the current layer was created by the store (a layer
    // move onto sublayers of the same name): its menu item shows the name.
    std::function<void(int)> foliemenuesetzen;
    std::function<void()> objektmarkierungzeigen;
    // The information dialog of the object in a slot, by its kind (the
    // select tool's double click); nothing for kinds without one.
    std::function<void(std::int32_t)> informationzeigen;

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

    // The copy series' progress: a text not empty goes to statusanzeige; a
    // percent 0..100 shows the status bar's gauge Fortschrittsanzeige with
    // that value and lets pending events through (Esc there sets
    // abbruchflag); a negative percent hides the gauge.
    std::function<void(const QString&, int)> kopierfortschritt;

    // Progress of the file readers: shown with the status text, stepped with
    // the whole percent and the object count so far (these two let events
    // through), hidden again. The milliseconds of the last read or write go
    // to the time label.
    std::function<void(const QString&)> ladenfortschrittbeginnen;
    std::function<void(int, std::int32_t)> ladenfortschritt;
    std::function<void()> ladenfortschrittbeenden;
    std::function<void(const QString&)> zeitanzeigesetzen;
    // Called after each progress step: when the user pressed Esc, asks the
    // load-cancel question and returns the answer; otherwise weiterladen.
    std::function<Ladenabbruchwahl()> ladenabbruchfragen;

    // What the drawing reader changes in the main window: the layout view
    // toggled to the file's setting, printer margins after a new sheet size,
    // the pen list after new pen widths, the layer menus and list, the
    // line-style pictures, the view tabs, the palette fields, the current
    // printer by name, the hatch dialog's list after new hatch files, and
    // the hatch-error dialog (label, missing names; modal).
    std::function<void()> layoutumschalten;
    std::function<void()> druckraenderberechnen;
    std::function<void()> stiftlistefuellen;
    std::function<void()> ebenenlistefuellen;
    std::function<void()> linienstilbilderneuzeichnen;
    std::function<void()> ansichtenaktualisieren;
    std::function<void()> farbpaletteaktualisieren;
    std::function<void(const QString&)> druckerwaehlen;
    std::function<void()> schraffurlisteaktualisieren;
    std::function<void(const QString&, const QStringList&)> schraffurfehlerzeigen;

    // What the drawing writer asks of the main window: the name of the
    // current printer (empty when there is none), and, after each write,
    // giving a text being typed on the drawing surface its fields, font and
    // keys back (the shell does that only while a text entry runs).
    std::function<QString()> druckername;
    std::function<void()> texteingabewiederherstellen;

    // The file name in the main window's open dialog (empty when none): the
    // MBA reader looks there for pictures it finds nowhere else.
    std::function<QString()> oeffnendialogdatei;

    // Coordinate read-out: the main window's status line driver (fills the
    // status fields and shows them); interaction/koordinaten.h falls back to
    // its own fields and statusanzeigesetzen without it.
    std::function<void()> statuszeileaktualisieren;
    // The print job: the main window's caption, the document title of a
    // drawing that was never saved.
    std::function<QString()> fenstertitel;
};

inline Shellhooks shellhooks;

// Calls a hook when it is installed.
template <class F, class... A>
void hookrufen(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}
