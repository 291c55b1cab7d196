// The string table: every German user text of the program by numeric id.
// Texts are kept as UTF-8 source here and looked up by id at the point of use;
// a missing id gives an empty text.
#pragma once

#include <QString>
#include <span>

struct Stringeintrag {
    int id;
    const char16_t* text;
};

QString stringtabelle(int id);

// All entries, sorted by id (for loading and for tests).
std::span<const Stringeintrag> stringtabelleneintraege();
