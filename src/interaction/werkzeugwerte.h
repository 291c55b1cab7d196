// What the snap search and the status read-out read of the current tool's
// working state. The step points, the reference point and the working radii
// and angles live with the tool model and the tool families; they hand them
// over through werkzeugwertelesen, which the tool model installs. Without it
// every value reads as zero.
#pragma once

#include <array>
#include <functional>

struct Werkzeugwerte {
    // Step points P1..P4 (cells 1..4) of the tools outside 300-399, pixels.
    std::array<double, 5> punktx{}, punkty{};
    // Step points D1..D5 (cells 1..5) of the dimension tools.
    std::array<double, 5 + 1> messpunktx{}, messpunkty{};
    // The reference point, stored units divided by zoomfaktor.
    double referenzpunktx = 0.0, referenzpunkty = 0.0;
    // Base of the angle raster of the arc tools (their centre), pixels.
    double winkelbasisx = 0.0, winkelbasisy = 0.0;
    // Working radii of the drawing and area families.
    double radius = 0.0, radiusx = 0.0, radiusy = 0.0, radius2 = 0.0;
    // Reference point T of the construction tools, stored units.
    double schnittpunktx = 0.0, schnittpunkty = 0.0;
    float bezugswinkel = 0.0f, bezugsendwinkel = 0.0f;
};

inline std::function<void(Werkzeugwerte&)> werkzeugwertelesen;

inline Werkzeugwerte werkzeugwerte() {
    Werkzeugwerte w;
    if (werkzeugwertelesen) werkzeugwertelesen(w);
    return w;
}
