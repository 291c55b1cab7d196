#include "raster/bitmapvektorisieren.h"

void bitmapvektorisieren() {}
