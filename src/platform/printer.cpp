#include "platform/printer.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {
std::function<PrinterPage(PageOrientation)> drucker;

int punkte(double mm, int dpi) {
    return static_cast<int>(std::lround(mm * dpi / 25.4));
}
}  // namespace

PrinterPage defaultA4Page(PageOrientation orientation) {
    PrinterPage p;
    p.dpi = 600;
    const bool quer = orientation == PageOrientation::Landscape;
    const double b = quer ? 297.0 : 210.0;
    const double h = quer ? 210.0 : 297.0;
    p.physicalWidth = punkte(b, p.dpi);
    p.physicalHeight = punkte(h, p.dpi);
    p.printableWidth = punkte(b - 10.0, p.dpi);
    p.printableHeight = punkte(h - 10.0, p.dpi);
    p.offsetX = punkte(5.0, p.dpi);
    p.offsetY = punkte(5.0, p.dpi);
    return p;
}

PrinterPage printerPage(PageOrientation orientation) {
    if (drucker) return drucker(orientation);
    return defaultA4Page(orientation);
}

void setPrinterBackend(std::function<PrinterPage(PageOrientation)> backend) {
    drucker = std::move(backend);
}

}  // namespace platform
