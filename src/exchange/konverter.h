// The converter between DXF and the MBA exchange files: the DXF export
// writes the drawing as MBA and lets asczudxf make R2000 DXF of it (dxflib),
// the older DXF and WMF import lets dxfzuasc (our own reader) or wmfzuasc
// (the metafile player) make MBA of the file and reads that.
//
// Each returns a status, 0 for success. Temporary MBA files get unique names
// in the program's private temporary folder and are deleted afterwards; the
// import keeps its MBA text in memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace dxf {
struct Element;
}

// MBA to DXF. A failure shows "DXF-Export-Error " with the status and leaves
// no destination file behind.
int asczudxf(const QString& quelle, const QString& ziel);
// DXF to MBA. A refused file says why (binary DXF, damaged file).
int dxfzuasc(const QString& quelle, const QString& ziel);
// WMF (placeable, or EMF) to MBA: the picture played onto a recording
// canvas at its own size in mm; a file without a metafile says so.
int wmfzuasc(const QString& quelle, const QString& ziel);

// The elements of a walk or a played metafile as MBA: one layer per element
// layer by first use, moved to the sheet's top left corner (y down).
QByteArray elementembadaten(const std::vector<dxf::Element>& elemente);

// A unique name for a temporary MBA file in the private temporary folder;
// empty when there is no such folder.
QString temporaeremba();

// The DXF export: the drawing written as MBA into a temporary file and
// converted to ziel; false (said in German) when either step failed.
bool dxfexportieren(const QString& ziel);
// The older DXF and WMF import (by the extension, DXF unless ".wmf"): the
// file converted into MBA text in memory and read with dxfimport or
// wmfimport set, as the drawing or, with einfuegen, as a new layer named
// after the file. False when the conversion or the read failed (said, and
// ladefehler set); nothing is read after a failed conversion.
bool konvertiertladen(const QString& quelle, bool einfuegen);
// The same as a new layer.
bool dxfimportieren(const QString& quelle);
