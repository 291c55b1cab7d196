// The snappable filter: may the snap search use an object? It applies the
// snap scope of the dialog "Fangen" (fangenafap, fangensfap, fangensfsp in
// programmeinstellungen.h), the layer and sublayer display modes and the
// display toggles of the kinds. Help lines count on every layer and sublayer
// of the scope, but only while their layer and sublayer are shown.
//
// Owns nothing; reads the layer tables and toggles of global.h and the slot
// readers of the store. The clipping of help lines across the view is
// hilfslinieclip in model/auswahl.h.
#pragma once

#include <cstdint>

// nil is not used.
bool objektfangbar(void* nil, std::int32_t slot);
