// The editing family (stem "werkzeug"): trimming and extending lines (101,
// also several at once), fillet (102) and chamfer (103), lines against
// circles (104) and curves (137), circles against circles (105) and lines
// (106), dividing a line (123), the full circle (125) and the piece of a line
// (126) or of a circle or arc (127) between two clicks. The geometry is the
// model's (model/konstruktion.h); this family picks, highlights, erases and
// redraws.
//
// Owns trimmliste and trimmgrenzenanzahl. The picked slots are
// gewaehltesobjekt1/2 (global.h), which the undo snapshot keeps current; the
// clicks M1 and M2 are messpunkt1/2 and reach the model as klickpunkt1/2.
// The highlight of the picked objects runs on the main window's Timer5.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class QObject;

// The lines of "Mehrere Linien trimmen": slot and click (stored units).
struct Trimmeintrag {
    double slot = 0.0, x = 0.0, y = 0.0;
};
inline constexpr int trimmlistegroesse = 1000;
inline std::array<Trimmeintrag, trimmlistegroesse> trimmliste{};
inline std::uint16_t trimmgrenzenanzahl = 0;

void werkzeugmausdown1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void werkzeugmausdown2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void werkzeugmausmove1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void werkzeugmausmove2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void werkzeugabbruch(void* nil);
void werkzeugvorschauloeschen(void* nil);
void werkzeugvorschau1loeschen();
void werkzeugvorschau2loeschen();

// The surface's right click at step 1: with lines listed for "Mehrere
// Linien trimmen" it trims them against the line at (x, y); false otherwise.
bool mehrerelinienrechtsklick(QObject* sender, std::int32_t x, std::int32_t y);

// Empties the list of "Mehrere Linien trimmen" (its button and Esc do).
void trimmlisteleeren();

// The highlight of both families: started after a pick, ended by
// blinkenstopp; it blinks or colours as the display option says. The
// objects it marks: the listed lines while several lines are collected,
// else the first pick (and the second of the bisectors).
void werkzeughervorhebungstarten();
void werkzeughervorhebungbeenden();
std::vector<std::int32_t> blinkobjekte();

// Draws one object normally, or erases it from the view; flag as
// TFenster::objektzeichnen (1 also shows it on the screen).
void werkzeugobjektzeichnen(std::int32_t slot, int flag = 1);
void werkzeugobjektloeschen(std::int32_t slot, int flag = 1);
