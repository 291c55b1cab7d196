// Writing a file of the program: the new content goes to a temporary file
// that replaces the old one only when it is complete.
#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file in one step; on failure the old file stays and grund
// holds the reason (German, for the user's message).
bool dateiersetzen(const QString& name, const QByteArray& daten, QString& grund);
