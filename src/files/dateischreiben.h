// Writing a file of the program: the new content goes to a temporary file
// beside the target that replaces the old one only when it is complete and
// on the disk. The temporary file has a short name of its own, so a target
// whose name is near the file system's limit saves as often as any other.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The steps of a write, for the test seam below.
enum class Schreibschritt { anlegen, schreiben, sichern, ersetzen };

// Test seam: when set, called before each step; a non-zero result is taken
// as the system's error number of that step (ENOSPC, EACCES, ...), and the
// write fails as it would on such a disk.
inline std::function<int(Schreibschritt)> schreibfehlereinspielen;

// Replaces the file in one step; on failure the old file stays and grund
// holds the reason in German, for the user's message: "Der Datenträger ist
// voll.", "Keine Berechtigung, in diesen Ordner zu schreiben.", "Die Datei
// ist schreibgeschützt." or a general one with the system's own text.
bool dateiersetzen(const QString& name, const QByteArray& daten, QString& grund);

// The German reason for a system error number of a write.
QString schreibfehlertext(int fehler);
