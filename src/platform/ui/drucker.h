// The printer backend of the print system: a QPrinter (a CUPS queue, or a
// PDF file when the print dialog chose one) behind the printer layer of
// platform/printer.h, and the choice of the current printer by name.
#pragma once

#include <QString>
#include <memory>

#include "platform/printer.h"

class QPrinter;

namespace platform {

class QtPrinter : public Printer {
public:
    // The installed printer of the name; the default printer when the name
    // is empty or unknown; with no printer installed, a PDF file printer.
    explicit QtPrinter(const QString& name);
    ~QtPrinter() override;

    QString name() const override;
    PrinterPage page(PageOrientation orientation) const override;
    void setOrientation(PageOrientation o) override;
    bool separateDocuments() const override;
    void beginDocument(const QString& title) override;
    Canvas& canvas() override;
    void newPage() override;
    void endDocument() override;
    void abort() override;
    bool documentOpen() const override;

    // The QPrinter itself, for the print and page set-up dialogs.
    QPrinter& qprinter() { return *printer_; }

private:
    void makeCanvas();

    std::unique_ptr<QPrinter> printer_;
    struct Job;
    std::unique_ptr<Job> job_;
};

// Makes the printer of the name current (see QtPrinter) and returns it.
QtPrinter& choosePrinter(const QString& name);
// The current printer as a QtPrinter; chooses the default one first when
// the current printer is none or another kind.
QtPrinter& currentQtPrinter();

}  // namespace platform
