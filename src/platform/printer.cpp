/*
 * Turns paper sizes in millimetres into device dots, holds the one current printer, and implements
 * a recording test printer and a PDF file printer. Page queries fall through from a replaceable
 * function to the current printer and then to a fixed A4 page. Both printers follow the same
 * order: beginDocument opens the first page's canvas, newPage swaps it for another, and
 * endDocument or abort drops it. Orientation is read as each page starts, so a change made in the
 * middle of a page counts from the next one.
 */
#include "platform/printer.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {
std::function<PrinterPage(PageOrientation)> seitenabfrage;
std::unique_ptr<Printer> aktueller;

// Rounds to the nearest dot: 210 mm at 600 dpi is 4960.6, so 4961.
int punkte(double mm, int dpi) {
    return static_cast<int>(std::lround(mm * dpi / 25.4));
}
}  // namespace

// Landscape swaps the margins along with the sides, so each margin stays on its own paper edge.
// Every value is rounded by itself, so the sums can be a dot off: A4 at 600 dpi with 5 mm margins
// is 4961 wide, but 4724 printable plus twice 118 gives 4960.
PrinterPage paperPage(double widthMm, double heightMm, int dpi, double marginX, double marginY,
                      PageOrientation orientation) {
    const bool quer = orientation == PageOrientation::Landscape;
    const double b = quer ? heightMm : widthMm, h = quer ? widthMm : heightMm;
    const double rx = quer ? marginY : marginX, ry = quer ? marginX : marginY;
    PrinterPage p;
    p.dpi = dpi;
    p.physicalWidth = punkte(b, dpi);
    p.physicalHeight = punkte(h, dpi);
    p.printableWidth = punkte(b - 2 * rx, dpi);
    p.printableHeight = punkte(h - 2 * ry, dpi);
    p.offsetX = punkte(rx, dpi);
    p.offsetY = punkte(ry, dpi);
    return p;
}

PrinterPage defaultA4Page(PageOrientation orientation) {
    return paperPage(210.0, 297.0, 600, 5.0, 5.0, orientation);
}

Printer::~Printer() = default;

Printer* currentPrinter() {
    return aktueller.get();
}

// The old printer's open document is aborted before the printer is destroyed. Pointers obtained
// earlier from currentPrinter() dangle after this call.
void setCurrentPrinter(std::unique_ptr<Printer> printer) {
    if (aktueller) aktueller->abort();
    aktueller = std::move(printer);
}

PrinterPage printerPage(PageOrientation orientation) {
    if (seitenabfrage) return seitenabfrage(orientation);
    if (aktueller) return aktueller->page(orientation);
    return defaultA4Page(orientation);
}

void setPrinterBackend(std::function<PrinterPage(PageOrientation)> backend) {
    seitenabfrage = std::move(backend);
}

// ---- FakePrinter -----------------------------------------------------------

FakePrinter::FakePrinter(double widthMm, double heightMm, int dpi, double marginX, double marginY,
                         bool pixels)
    : w_(widthMm), h_(heightMm), mx_(marginX), my_(marginY), dpi_(dpi), pixels_(pixels) {}

FakePrinter::~FakePrinter() = default;

PrinterPage FakePrinter::page(PageOrientation o) const {
    return paperPage(w_, h_, dpi_, mx_, my_, o);
}

// The count runs on across documents and is never reset here. It is raised before the comparison,
// so the default failAt of 0 does not match.
void FakePrinter::step() {
    if (++calls == failAt) throw std::runtime_error("printer failure");
}

void FakePrinter::startPage() {
    const PrinterPage p = page(orientation());
    if (pixels_) {
        image_ = QImage(p.printableWidth, p.printableHeight, QImage::Format_RGB32);
        image_.fill(Qt::white);
        target_ = std::make_unique<ImageCanvas>(image_, TargetKind::Printer);
        canvas_ = std::make_unique<RecordingCanvas>(*target_);
    } else {
        canvas_ = std::make_unique<RecordingCanvas>(TargetKind::Printer, p.printableWidth,
                                                    p.printableHeight);
    }
}

// The calls are copied out before the recorder goes, and the recorder goes before target_, which
// it was built on. The cast holds because startPage stores nothing but an ImageCanvas there.
void FakePrinter::finishPage() {
    Page seite;
    seite.title = title_;
    if (canvas_) seite.calls = canvas_->calls();
    canvas_.reset();
    if (target_) {
        static_cast<ImageCanvas&>(*target_).releasePainter();
        target_.reset();
        seite.image = std::exchange(image_, QImage());
    }
    if (keepPages) pages.push_back(std::move(seite));
}

void FakePrinter::beginDocument(const QString& title) {
    if (open_) throw std::runtime_error("document already open");
    // Counted before any state changes, so a failure here leaves no document open.
    step();
    title_ = title;
    open_ = true;
    startPage();
}

Canvas& FakePrinter::canvas() {
    if (!canvas_) throw std::runtime_error("no document");
    return *canvas_;
}

void FakePrinter::newPage() {
    if (!open_) throw std::runtime_error("no document");
    step();
    finishPage();
    startPage();
}

void FakePrinter::endDocument() {
    if (!open_) throw std::runtime_error("no document");
    // A failure here leaves the document and its page open until abort() is called.
    step();
    finishPage();
    documents.push_back(title_);
    open_ = false;
}

// The unfinished page is discarded, while pages finished earlier stay in the list.
void FakePrinter::abort() {
    if (!open_) return;
    canvas_.reset();
    target_.reset();
    image_ = QImage();
    open_ = false;
    ++aborted;
}

// ---- PdfFilePrinter --------------------------------------------------------

PdfFilePrinter::PdfFilePrinter(const QString& fileName, double widthMm, double heightMm, int dpi,
                               double marginX, double marginY)
    : fileName_(fileName), w_(widthMm), h_(heightMm), mx_(marginX), my_(marginY), dpi_(dpi) {}

PdfFilePrinter::~PdfFilePrinter() {
    abort();
}

PrinterPage PdfFilePrinter::page(PageOrientation o) const {
    return paperPage(w_, h_, dpi_, mx_, my_, o);
}

namespace {
QPageLayout pdfLayout(double w, double h, double mx, double my, PageOrientation o) {
    return QPageLayout(
        QPageSize(QSizeF(w, h), QPageSize::Millimeter),
        o == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(mx, my, mx, my), QPageLayout::Millimeter);
}
}  // namespace

void PdfFilePrinter::beginDocument(const QString& title) {
    if (writer_) throw std::runtime_error("document already open");
    writer_ = std::make_unique<QPdfWriter>(fileName_);
    writer_->setResolution(dpi_);
    writer_->setTitle(title);
    writer_->setPageLayout(pdfLayout(w_, h_, mx_, my_, orientation()));
    painter_ = std::make_unique<QPainter>();
    // Both objects are released before the throw, so documentOpen() reports false after a failed
    // start.
    if (!painter_->begin(writer_.get())) {
        painter_.reset();
        writer_.reset();
        throw std::runtime_error("cannot write the PDF file");
    }
    seitebeginnen();
}

// A page of the file is white paper (PDF pages have no colour of their own).
void PdfFilePrinter::seitebeginnen() {
    const PrinterPage p = page(orientation());
    // The painter's origin is the printable corner, so the sheet starts at negative coordinates:
    // -118, -118 for A4 at 600 dpi with 5 mm margins.
    painter_->fillRect(-p.offsetX, -p.offsetY, p.physicalWidth, p.physicalHeight, Qt::white);
    canvas_ = std::make_unique<PainterCanvas>(*painter_, QSize(p.printableWidth, p.printableHeight),
                                              TargetKind::Printer);
}

Canvas& PdfFilePrinter::canvas() {
    if (!canvas_) throw std::runtime_error("no document");
    return *canvas_;
}

void PdfFilePrinter::newPage() {
    if (!writer_) throw std::runtime_error("no document");
    canvas_.reset();
    // The layout has to be set before newPage(), as QPdfWriter applies it to the page started
    // next.
    writer_->setPageLayout(pdfLayout(w_, h_, mx_, my_, orientation()));
    if (!writer_->newPage()) throw std::runtime_error("no new page");
    seitebeginnen();
}

void PdfFilePrinter::endDocument() {
    if (!writer_) throw std::runtime_error("no document");
    canvas_.reset();
    // The result is kept until everything is released, so the document counts as closed even when
    // this throws.
    const bool gut = painter_->end();
    painter_.reset();
    writer_.reset();
    if (!gut) throw std::runtime_error("cannot write the PDF file");
}

// The early return also protects a finished file: the destructor calls this too, and without an
// open writer nothing is removed. The painter must end before its device is destroyed, and the
// file is deleted last, once the writer has let go of it.
void PdfFilePrinter::abort() {
    if (!writer_) return;
    canvas_.reset();
    if (painter_) painter_->end();
    painter_.reset();
    writer_.reset();
    QFile::remove(fileName_);  // half a job is no print
}

}  // namespace platform
