// The whole drawing model in its start state: every unit reset and a new,
// empty drawing (layer 1 with sublayer 1, zoom 1, undo depth 10). Tests,
// benchmarks and tools start from here.
#pragma once

void modell_init();
