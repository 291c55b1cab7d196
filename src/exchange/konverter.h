// The converter between DXF and the MBA exchange files: the DXF export
// writes the drawing as MBA and lets asczudxf make R2000 DXF of it (dxflib),
// the older DXF import lets dxfzuasc make MBA of a DXF file (our own reader)
// and reads that in insert mode.
//
// Each returns a status, 0 for success. Temporary MBA files get unique names
// in the program's private temporary folder and are deleted afterwards.
#pragma once

#include <QString>

// MBA to DXF. A failure shows "DXF-Export-Error " with the status and leaves
// no destination file behind.
int asczudxf(const QString& quelle, const QString& ziel);
// DXF to MBA. A refused file says why (binary DXF, damaged file).
int dxfzuasc(const QString& quelle, const QString& ziel);

// A unique name for a temporary MBA file in the private temporary folder;
// empty when there is no such folder.
QString temporaeremba();

// The DXF export: the drawing written as MBA into a temporary file and
// converted to ziel; false (said in German) when either step failed.
bool dxfexportieren(const QString& ziel);
// The older DXF import: the file converted into a temporary MBA file and
// added as a new layer named after it. False when the conversion failed
// (said); nothing is read then.
bool dxfimportieren(const QString& quelle);
