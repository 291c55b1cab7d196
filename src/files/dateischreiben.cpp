#include "files/dateischreiben.h"

#include <QFileInfo>
#include <QSaveFile>

// Replaces the file in one step; on failure the old file stays and the
// reason is returned.
bool dateiersetzen(const QString& name, const QByteArray& daten, QString& grund) {
    if (name.isEmpty()) {
        grund = QStringLiteral("Es ist kein Dateiname angegeben.");
        return false;
    }
    if (QFileInfo(name).isDir()) {
        grund = name + QStringLiteral(" ist ein Ordner.");
        return false;
    }
    QSaveFile datei(name);
    const auto fehler = [&] { grund = name + QStringLiteral(": ") + datei.errorString(); };
    if (!datei.open(QIODevice::WriteOnly)) {
        fehler();
        return false;
    }
    if (datei.write(daten) != daten.size()) {
        fehler();
        datei.cancelWriting();
        return false;
    }
    if (!datei.commit()) {
        fehler();
        return false;
    }
    return true;
}
