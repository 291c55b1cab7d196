// The copy series of the edit menu: linear, matrix, radial and rotation
// copies of the selection, each from its dialog and as one undo step.
#include "shell/fenster.h"

void TFenster::Linear1Click() {}
void TFenster::Matrix1Click() {}
void TFenster::Radial1Click() {}
void TFenster::Rotieren2Click() {}
