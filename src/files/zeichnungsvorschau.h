// The preview of a drawing file: the sheet in a 168 x 168 picture, drawn at
// the picture's own resolution. zeichnungsvorschau and zeichnungsvorschaubmp
// (declared in zeichnungspeichern.h) live here.
//
// A large drawing puts tens of objects on every pixel of the preview, so the
// renderer's road through every object costs more than the rest of a save.
// This drawer walks the store once with the renderer's draw test, puts thin
// solid lines down itself with the renderer's own pixel walk, and leaves out
// areas and arcs whose pixels later lines cover wholly; everything else goes
// to the renderer one object at a time, in slot order. The picture is the
// renderer's, up to objects the renderer would have painted over anyway.
//
// Reads what the renderer reads; sets zoomfaktor to the preview's zoom while
// it draws and leaves the render state as a render call leaves it.
#pragma once

#include <QImage>

// The same picture drawn by the renderer over every slot, as the preview
// was drawn before: what the tests and the benchmark compare with.
QImage zeichnungsvorschauvoll();
