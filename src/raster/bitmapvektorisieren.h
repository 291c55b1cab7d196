// Turns the picture of the selected bitmap object into line objects: the
// picture is analysed first and then scanned as a drawing (straight runs of
// one colour) or as a photo (runs of similar colours), and the runs found are
// merged and laid over the bitmap in one undo step.
#pragma once

// "In Vektoren umwandeln" on bildobjekt.
void bitmapvektorisieren();
