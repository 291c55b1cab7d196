// Writing a file of the program: the new content goes to a temporary file
// beside the target that replaces the old one only when it is complete and
// on the disk. Where the file system can, the temporary file has no name
// until it is complete, so a save killed while it writes leaves nothing
// behind. Elsewhere it is a hidden ".qn" file of eight hex digits, the
// first four naming the target: a later save of the same target removes
// what a killed save left, recognised by its name and by no writer holding
// it locked any more. The short name also lets a target whose name is near
// the file system's limit save as often as any other.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The steps of a write, for the test seam below. With an unnamed temporary
// file, "ersetzen" comes after the file got its hidden name and before it
// replaces the target.
enum class Schreibschritt { anlegen, schreiben, sichern, ersetzen };

// Test seam: when set, called before each step; a non-zero result is taken
// as the system's error number of that step (ENOSPC, EACCES, ...), and the
// write fails as it would on such a disk.
inline std::function<int(Schreibschritt)> schreibfehlereinspielen;

// Test seam: 1 writes through a named temporary file, as on a file system
// without unnamed ones.
inline bool unbenanntedateiaus = false;

// Replaces the file in one step; on failure the old file stays and grund
// holds the reason in German, for the user's message: "Der Datenträger ist
// voll.", "Keine Berechtigung, in diesen Ordner zu schreiben.", "Die Datei
// ist schreibgeschützt." or a general one with the system's own text.
bool dateiersetzen(const QString& name, const QByteArray& daten, QString& grund);

// The German reason for a system error number of a write.
QString schreibfehlertext(int fehler);
