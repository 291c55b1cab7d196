// The print job: prints the sheet or the extent of the selection 1:1 over
// as many paper sheets as it takes, or fitted to one page, on the current
// printer (platform/printer.h). Vector output draws straight onto the
// printer canvas; raster output draws into the job's 24-bit scratch picture
// (a whole page or horizontal bands of whole millimetres) and puts it on the
// page. Each sheet gets border, frame and fold marks (blattrahmendrucken)
// and cut marks on the edges it shares with another sheet.
//
// Owns the print settings (written by the print settings dialog and the
// settings reader), the job flags the print command sets and the job's
// state. Reads the store, the sheet and the selection; changes weltbreite,
// welthoehe and zeichnungsmassstab only while it runs.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

#include "platform/canvas.h"
#include "platform/printer.h"

// Settings: 0 choose, 1 vectors (the driver rasterises), 2 raster here;
// band size 0 = 256, 1 = 64, 2 = 8, 3 = 1 MByte; PDF-optimised pens; the
// two stretch switches of the picture printing (always 0).
inline std::uint8_t druckmethode = 0;
inline std::uint8_t drucksegmente = 1;
inline std::uint8_t pdfoptimieren = 0;
inline std::uint8_t druckstretch0 = 0, druckstretch1 = 0;
// Set by the printer margins: the sheet fits the printable area.
inline std::uint8_t druckbereichpasst = 0;

// Set by the print command before the job.
inline std::uint8_t angepasstdrucken = 0;  // fit to one page
inline std::uint8_t schnittmarken = 0;     // cut marks between sheets

// State of the running job.
inline std::uint8_t druckrastern = 0;
inline std::uint8_t druckjobaktiv = 0;  // the drawing surface ignores moves meanwhile
inline std::int32_t druckobjektanzahl = 0;
// The raster target (24 bit), released to one pixel after each sheet.
inline QImage druckpuffer;

// Runs the whole job on the current printer. An empty drawing prints
// nothing; a refused sheet question prints nothing. A failure aborts the
// open document, restores the state and says "Der Ausdruck ist
// fehlgeschlagen." once.
void zeichnungdrucken();

// Where the sheet being printed lies in the print area.
struct Druckblatt {
    double breite = 0, hoehe = 0;           // the print area W x H (mm)
    double s = 1;                           // mm per printer pixel
    std::int32_t kachelx = 0, kachely = 0;  // tile position (pixels)
    double versatzx = 0, versatzy = 0;      // physical offset (mm)
    bool einzeile = false;                  // a print of a single row
    double papierlaenge = 0;                // physical paper height (mm)
};
// Border, frame and fold marks of the sheet (only while blattrandzeigen).
void blattrahmendrucken(platform::Canvas& canvas, const Druckblatt& blatt);

// Rows of a raster band for the setting on a page this wide, before the
// rounding to whole millimetres.
std::int32_t druckbandhoehe(std::uint8_t segmente, std::int32_t seitenbreite);
// The largest scratch picture of the last job, in bytes.
std::int64_t druckpuffermaximum();
