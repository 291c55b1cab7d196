// The printer layer: what the program asks of the current printer and how it
// prints. A printer tells its resolution, the physical page, the printable
// area and where that area starts (device pixels, per orientation) and its
// name; it prints titled documents of pages through a canvas whose origin is
// the printable corner.
//
// Backends: PdfFilePrinter (QPdfWriter, here) and a QPrinter backend in
// platform/ui for CUPS printers and PDF files; FakePrinter for tests keeps
// what was drawn on each page. One printer is current; with none set, a
// default A4 page answers the page queries and nothing can be printed.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas.h"

class QPdfWriter;
class QPainter;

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

// A page of the paper (mm) at dpi, the printable area inset by the margins
// (mm), turned as asked (the paper is given portrait).
PrinterPage paperPage(double widthMm, double heightMm, int dpi, double marginX, double marginY,
                      PageOrientation orientation);

class Printer {
public:
    virtual ~Printer();
    virtual QString name() const = 0;
    virtual PrinterPage page(PageOrientation orientation) const = 0;
    PageOrientation orientation() const { return orientation_; }
    virtual void setOrientation(PageOrientation o) { orientation_ = o; }
    // True when each document goes out on its own (a printer queue); false
    // when documents are pages of one file, which separate documents would
    // overwrite.
    virtual bool separateDocuments() const { return true; }

    // A document with the title; throws std::runtime_error when the
    // printer refuses. canvas() is valid until endDocument or abort.
    virtual void beginDocument(const QString& title) = 0;
    virtual Canvas& canvas() = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    // Drops the open document, if any; never throws.
    virtual void abort() = 0;
    virtual bool documentOpen() const = 0;

private:
    PageOrientation orientation_ = PageOrientation::Portrait;
};

// The current printer (nullptr: none).
Printer* currentPrinter();
void setCurrentPrinter(std::unique_ptr<Printer> printer);

// The current printer's page in the given orientation: the page backend
// below when one is set, else the current printer, else the default A4
// page. Throws when the printer cannot be asked.
PrinterPage printerPage(PageOrientation orientation);

// Replaces the page queries (tests); an empty function gives them back to
// the current printer.
void setPrinterBackend(std::function<PrinterPage(PageOrientation)> backend);

// A printer for tests: the paper (portrait, mm), resolution and offsets as
// given; pages are recorded (every canvas call) and, with pixels, also
// drawn into a white image. failAt = n makes the n-th printer call (begin,
// new page, end, counted from 1) throw. keepPages false drops each page as
// it ends, so that long jobs stay small.
class FakePrinter : public Printer {
public:
    struct Page {
        QString title;  // of its document
        std::vector<CanvasCall> calls;
        QImage image;  // with pixels only (Format_RGB32)
    };

    FakePrinter(double widthMm, double heightMm, int dpi, double marginX, double marginY,
                bool pixels = false);
    ~FakePrinter() override;

    QString name() const override { return nameText; }
    PrinterPage page(PageOrientation orientation) const override;
    bool separateDocuments() const override { return separate; }
    void beginDocument(const QString& title) override;
    Canvas& canvas() override;
    void newPage() override;
    void endDocument() override;
    void abort() override;
    bool documentOpen() const override { return open_; }

    QString nameText = QStringLiteral("Testdrucker");
    bool separate = true;
    bool keepPages = true;
    int failAt = 0;
    std::vector<Page> pages;
    std::vector<QString> documents;  // titles of the documents ended
    int aborted = 0;
    int calls = 0;

private:
    void step();
    void startPage();
    void finishPage();

    double w_, h_, mx_, my_;
    int dpi_;
    bool pixels_;
    bool open_ = false;
    QString title_;
    QImage image_;
    std::unique_ptr<Canvas> target_;
    std::unique_ptr<RecordingCanvas> canvas_;
};

// Prints into a PDF file (QPdfWriter): the paper (portrait, mm), resolution
// and margins as given; one document is one file, its pages the sheets of
// a job, written when the document ends (an aborted one is removed).
class PdfFilePrinter : public Printer {
public:
    PdfFilePrinter(const QString& fileName, double widthMm, double heightMm, int dpi,
                   double marginX, double marginY);
    ~PdfFilePrinter() override;

    QString name() const override { return fileName_; }
    PrinterPage page(PageOrientation orientation) const override;
    bool separateDocuments() const override { return false; }
    void beginDocument(const QString& title) override;
    Canvas& canvas() override;
    void newPage() override;
    void endDocument() override;
    void abort() override;
    bool documentOpen() const override { return writer_ != nullptr; }

private:
    void seitebeginnen();

    QString fileName_;
    double w_, h_, mx_, my_;
    int dpi_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace platform
