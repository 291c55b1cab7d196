// The renderer: draws a contiguous range of slots of the object store onto a
// canvas. Every picture of the drawing goes through objektbereichzeichnen:
// the main window's redraws (back buffer or drawing surface), the overview,
// printed pages and bands, metafile and image exports, the previews of
// drawing and symbol files and the region search of the flood fill.
//
// It converts stored coordinates to target pixels, asks the draw test
// (zeichentest.h) per object, picks colours, fill attributes, texture and
// transparency by the rules of the target, and hands each object to the
// drawer of its kind. While it runs it keeps the render state of
// renderzustand.h, which every drawer reads; render calls never overlap.
//
// Sets bildaufbauaktiv (global.h) for the duration of a call, the drawn flags
// of objects drawn on the screen canvases, and objektmassstab. Reads the
// display switches, the pen table and the selection flags. Reports progress
// through the shell hooks (shellhooks.h) and lets no events through.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/canvas.h"

// Draws slots first..last (both inclusive, in slot order) onto the canvas.
// (scrollx, scrolly) are the stored coordinates that land on target pixel
// (0, 0); zoom is stored units per target pixel; breite x hoehe is the
// target's size in pixels; links..unten is the window being redrawn, in
// target pixels (objects wholly outside it are skipped); standardmassstab is
// the scale used for dimensions on layers whose own scale is 0.
//
// The caller has set the canvas's clip region and pen mode (copy; white
// while erasing). Failures of single objects are swallowed: such an object
// is left partly drawn or undrawn and the next one is drawn. A zoom that is
// not a positive number draws nothing.
void objektbereichzeichnen(platform::Canvas& canvas, std::int32_t erster, std::int32_t letzter,
                           std::int32_t scrollx, std::int32_t scrolly, std::int32_t breite,
                           std::int32_t hoehe, std::int32_t links, std::int32_t oben,
                           std::int32_t rechts, std::int32_t unten, double zoom,
                           double standardmassstab);

// One render call kept open for single slots that the caller picks itself,
// in ascending order, with what it draws between them (the drawing
// preview): each zeichnen(slot) draws as objektbereichzeichnen(slot, slot)
// with the same arguments would, without setting the render state up anew.
// The caller leaves out group markers and decides group membership itself.
class Objektfolge {
public:
    Objektfolge(platform::Canvas& canvas, std::int32_t scrollx, std::int32_t scrolly,
                std::int32_t breite, std::int32_t hoehe, double zoom, double standardmassstab);
    ~Objektfolge();
    Objektfolge(const Objektfolge&) = delete;
    Objektfolge& operator=(const Objektfolge&) = delete;
    void zeichnen(std::int32_t slot);

private:
    struct Zustand;
    std::unique_ptr<Zustand> z_;
};
