// Grouping the selection (with or without a name) and the searches for
// duplicate lines, circles and polygons of the edit menu.
#include "shell/fenster.h"

void TFenster::Gruppieren1Click() {}
void TFenster::Gruppieren2Click() {}
void TFenster::ToolButton136Click() {}
void TFenster::DoppeltenLinien1Click() {}
void TFenster::DoppeltenKreiseEllipsen1Click() {}
void TFenster::DoppeltenPolygone1Click() {}
void TFenster::IdentischenObjekte1Click() {}
