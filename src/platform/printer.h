// What the program asks of the current printer to place the sheet: its
// resolution, the physical page, the printable area and where that area
// starts. Until real printer backends exist, a default A4 page answers.
#pragma once

#include <functional>

namespace platform {

enum class PageOrientation { Portrait, Landscape };

struct PrinterPage {
    int dpi = 600;          // horizontal resolution
    int physicalWidth = 0;  // whole page, in dots
    int physicalHeight = 0;
    int printableWidth = 0;  // printable area, in dots
    int printableHeight = 0;
    int offsetX = 0;  // start of the printable area, in dots
    int offsetY = 0;
};

// An A4 page at 600 dpi with 5 mm unprintable on every edge, turned as asked.
PrinterPage defaultA4Page(PageOrientation orientation);

// The current printer's page in the given orientation. Throws when the
// printer cannot be asked.
PrinterPage printerPage(PageOrientation orientation);

// Replaces the printer (tests, later the print system); an empty function
// gives the default A4 page back.
void setPrinterBackend(std::function<PrinterPage(PageOrientation)> backend);

}  // namespace platform
