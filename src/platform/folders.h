// Folders: where the program reads its resources, writes its own files and
// keeps temporary files, and case-insensitive lookup of its mixed-case names.
//
// Every folder returned here ends in '/', so a file name can be appended.
#pragma once

#include <QString>

namespace platform {

// The folder of the executable (read-only resources).
QString programFolder();
// For tests; an empty path goes back to the executable's folder.
void setProgramFolder(const QString& folder);

// Where the program writes files it keeps beside itself: the program folder
// when writable, else $XDG_CONFIG_HOME/quarnel/, created on demand.
QString writableFolder();
// For tests; an empty path goes back to the rule above.
void setWritableFolder(const QString& folder);

// One private (0700) temporary folder for this run, made on first use.
// Empty if it cannot be made.
QString tempFolder();
// Deletes it with its contents; a later tempFolder() makes a new one.
void removeTempFolder();

// The user's private runtime folder for this program (mode 0700, owned by
// the user), shared by the user's running copies: what one copy leaves
// there for another (the clipboard's file). Empty when there is none that
// is safe to use.
QString runtimeFolder();

// The path of the file in folder whose name equals name ignoring case; an
// exact match wins. Empty when there is none.
QString findFileCaseInsensitive(const QString& folder, const QString& name);

// The folder part of path up to and including the last '/' or '\\'; empty
// for a bare name. Both separators, since paths may come from Windows.
QString folderPart(const QString& path);

}  // namespace platform
