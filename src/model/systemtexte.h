// The frequently used message texts, loaded once at start-up from the string
// table into program-wide slots. Other texts are read by id where they are
// shown (stringtabelle()).
#pragma once

#include <QString>

// Loads every text slot. An id missing from the string table gives "".
void systemtexteladen();

// The loaded text of an id; empty before systemtexteladen or for an unknown id.
const QString& systemtext(int id);

// Releases the slots (program end).
void systemtextefreigeben();
