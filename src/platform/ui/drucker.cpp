/*
 * Prints through a QPrinter, with one Job per open document holding the painter and the canvas
 * that draws with it. beginDocument creates the job, newPage replaces its canvas, and endDocument
 * or abort destroys it; a null job_ is what marks that no document is open. A reference obtained
 * from canvas() is good only until the next newPage, endDocument or abort.
 */
#include "platform/ui/drucker.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

namespace platform {

// The canvas is declared after the painter it draws with, so it is also destroyed before it.
struct QtPrinter::Job {
    QPainter painter;
    std::unique_ptr<Canvas> canvas;
};

QtPrinter::QtPrinter(const QString& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (!info.isNull()) {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else if (!QPrinterInfo::defaultPrinter().isNull()) {
        printer_ =
            std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    // Puts the painter's origin at the corner of the printable area, matching the canvas, which is
    // sized by printableWidth and printableHeight.
    printer_->setFullPage(false);
}

QtPrinter::~QtPrinter() {
    // A document still open is aborted, not finished. The qualified name shows that virtual
    // dispatch stops at this class during destruction.
    QtPrinter::abort();
}

QString QtPrinter::name() const {
    return printer_->printerName();  // empty for a PDF file
}

PrinterPage QtPrinter::page(PageOrientation o) const {
    // This is a copy of the layout, so asking about the other orientation leaves the printer's own
    // setting alone.
    QPageLayout l = printer_->pageLayout();
    l.setOrientation(o == PageOrientation::Landscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait);
    const int dpi = printer_->resolution();
    if (dpi <= 0) throw std::runtime_error("printer without resolution");
    const QRect voll = l.fullRectPixels(dpi), druck = l.paintRectPixels(dpi);
    PrinterPage p;
    p.dpi = dpi;
    p.physicalWidth = voll.width();
    p.physicalHeight = voll.height();
    p.printableWidth = druck.width();
    p.printableHeight = druck.height();
    // The unprintable margin in device pixels: a full rectangle starting at 0 and a paint
    // rectangle starting at 100 give an offset of 100.
    p.offsetX = druck.left() - voll.left();
    p.offsetY = druck.top() - voll.top();
    return p;
}

void QtPrinter::setOrientation(PageOrientation o) {
    Printer::setOrientation(o);
    // makeCanvas sizes the canvas by orientation() while the paper follows the QPrinter, so both
    // are set together.
    printer_->setPageOrientation(o == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
}

bool QtPrinter::separateDocuments() const {
    return printer_->outputFileName().isEmpty();
}

void QtPrinter::makeCanvas() {
    const PrinterPage p = page(orientation());
    job_->canvas = std::make_unique<PainterCanvas>(
        job_->painter, QSize(p.printableWidth, p.printableHeight), TargetKind::Printer);
}

void QtPrinter::beginDocument(const QString& title) {
    if (job_) throw std::runtime_error("document already open");
    printer_->setDocName(title);
    job_ = std::make_unique<Job>();
    if (!job_->painter.begin(printer_.get())) {
        // The job is dropped before throwing, so documentOpen() stays false and beginDocument can
        // be tried again.
        job_.reset();
        throw std::runtime_error("the printer refused the document");
    }
    makeCanvas();
}

Canvas& QtPrinter::canvas() {
    if (!job_) throw std::runtime_error("no document");
    return *job_->canvas;
}

void QtPrinter::newPage() {
    if (!job_) throw std::runtime_error("no document");
    job_->canvas.reset();
    if (!printer_->newPage()) throw std::runtime_error("no new page");
    makeCanvas();
}

void QtPrinter::endDocument() {
    if (!job_) throw std::runtime_error("no document");
    job_->canvas.reset();
    // The outcome is kept and the job removed before the check, so that a failed print leaves no
    // open document behind.
    const bool gut = job_->painter.end();
    job_.reset();
    if (!gut || printer_->printerState() == QPrinter::Error)
        throw std::runtime_error("the printer failed");
}

void QtPrinter::abort() {
    if (!job_) return;
    job_->canvas.reset();
    // The printer has to abort before the painter ends, because end() on its own would complete
    // the document normally.
    printer_->abort();
    job_->painter.end();
    job_.reset();
}

bool QtPrinter::documentOpen() const {
    return job_ != nullptr;
}

QtPrinter& choosePrinter(const QString& name) {
    auto p = std::make_unique<QtPrinter>(name);
    // Taken before the move, which empties p but leaves the printer object at its address.
    QtPrinter& r = *p;
    setCurrentPrinter(std::move(p));
    return r;
}

QtPrinter& currentQtPrinter() {
    // The cast gives null both for no printer and for one of another kind, so either case falls
    // through to the default printer.
    if (auto* p = dynamic_cast<QtPrinter*>(currentPrinter())) return *p;
    return choosePrinter(QString());
}

}  // namespace platform
