// "Linien.ini": the user dash patterns the program reads at start, made from
// a table of names and six dash and gap lengths in mm.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file's bytes for the table's lines ("#" comments and empty lines
// skipped); empty with a reason in fehler when a line is malformed.
QByteArray linieninierzeugen(const QStringList& tabelle, QString& fehler);
