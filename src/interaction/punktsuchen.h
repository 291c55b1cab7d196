// The snap search: from the cursor on the drawing surface to the point a tool
// works with. Within the snap radius it offers end points, midpoints and
// centres, quadrant points, feet on edges, intersections, the user origin,
// the reference point, the sheet and frame corners, grid points and the
// selection's handles; then the angle raster may turn the direction from the
// reference point. With no snap mode on, the point may be rounded to the
// ruler ticks instead.
//
// Owns the snap state below. Reads the snap settings (programmstart.h,
// programmeinstellungen.h), the view, the store and the tool values of
// werkzeugwerte.h; writes the store's snappable flags. It asks the spatial
// index for the objects near the cursor, so a call costs about the same at
// any drawing size.
#pragma once

#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/anklicken.h"

// Distance of the best candidate so far, pixels (stored units while the
// intersection searches run); 1e7 = none. A call on the free path leaves 0.
inline double fangabstand = 0.0;
inline constexpr double keinfang = 1e7;
// fangradius * zoomfaktor, taken at the start of every call.
inline double fangradiuswelt = 0.0;
// Screen position of the mouse cursor at the start of every call.
inline std::array<std::int32_t, 2> fangcursorstart{};
// The snap square is fangfenster (model/anklicken.h), which the search sets
// in stored units: xmin, xmax, ymin, ymax.
// 1 when the last call returned a snap candidate.
inline std::uint8_t gefangen = 0;
// The edge (x1, y1, x2, y2, pixels) of the last accepted foot, and the foot.
inline std::array<double, 4> fangkante{};
inline std::array<double, 2> fangkantenpunkt{};
// Set by the angle raster when the snapped point is the foot on fangkante.
inline std::uint8_t kantenkorrektur = 0;

// The screen position of the mouse cursor, read while a long search runs
// (tests set it; empty: the system cursor).
inline std::function<QPoint()> fangcursorlesen;
// The smallest tick distance of the rulers in pixels, left by the ruler
// drawing (empty: 10).
inline std::function<double()> linealteilunglesen;

// The snapped point (x, y, paint-box pixels, not rounded) for the cursor at
// (X, Y) on the paint box. nil is not used.
void fangpunktsuchen(void* nil, std::int32_t X, std::int32_t Y, double& x, double& y);

// Whether the bounding box of two points (stored units) meets fangfenster;
// touching counts.
bool rechteckimfangfenster(double x1, double y1, double x2, double y2);

// Whether (px, py) lies in the ring of the radii r1, r2 about (cx, cy),
// widened by the snap radius (all stored units).
bool bogenringpruefen(double cx, double cy, double r1, double r2, double px, double py);

// The screen position of the mouse cursor through fangcursorlesen.
QPoint fangcursor();

// The slots the last marking pass found snappable, ascending (their flags
// may have been cleared since by the intersection searches).
const std::vector<std::int32_t>& fangkandidaten();

// Puts the snap state back to its start values.
void punktsuchen_init();
