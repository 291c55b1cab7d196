// The two measuring tools of the dimension family: "Flächen messen" (313)
// collects clicked corners, computes area and perimeter at the cancel and
// places them as a flowing text with the next click; "Maße addieren" (316)
// adds the values of clicked dimensions into the panel's total
// ("Gesamtmaß:", the read-only edit Masanzeige), a second click on one
// subtracting it again.
//
// Uses the point buffers punktex/punktey (pixels while clicking); writes
// flaechentext/umfangtext (messwerte.h); reads umfangangeben (the panel's
// CheckBox17), vermassungsvorgaben and bemassungsfarbe1. The total lives
// only in the text of Masanzeige.
#pragma once

#include <QString>
#include <cstdint>

// 313: the first corner (pixels), each further corner, the cancel that
// computes the texts, the click that places them (pixels).
void flaechenmessenschritt1(double px, double py);
void flaechenmessenschritt2();
void flaechenmessenabschluss();
void flaechenmessenschritt5(double tx, double ty);

// The area and perimeter texts of the polygon in punktex/punktey (stored
// units, n corners) with the decimals of new dimensions.
QString flaechenwerttext(double flaeche);
QString umfangwerttext(double umfang);

// 316: the first and further clicks (mouse pixels), the total reset by the
// step-1 move, and the cancel.
void masssummeschritt1(std::int32_t x, std::int32_t y);
void masssummeschritt2(std::int32_t x, std::int32_t y);
void masssummenull();
void masssummeabbruch();

// The text of the total (empty without a window).
QString masssumme();
