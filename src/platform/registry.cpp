/*
 * Keeps single strings in an INI file in the writable folder, opening the file anew for each call
 * so that no settings object outlives it.
 */
#include "platform/registry.h"

#include <QSettings>

#include "platform/folders.h"

namespace platform {

namespace {
QString pfad() {
    return writableFolder() + QStringLiteral("registry.ini");
}
// QSettings takes the slashes as group separators, so key "A", section "B" and wert "C" give the
// path A/B/C.
QString name(const QString& key, const QString& section, const QString& wert) {
    return key + QLatin1Char('/') + section + QLatin1Char('/') + wert;
}
}  // namespace

QString registryValue(const QString& key, const QString& section, const QString& wert,
                      const QString& fallback) {
    QSettings s(pfad(), QSettings::IniFormat);
    return s.value(name(key, section, wert), fallback).toString();
}

void setRegistryValue(const QString& key, const QString& section, const QString& wert,
                      const QString& value) {
    QSettings s(pfad(), QSettings::IniFormat);
    s.setValue(name(key, section, wert), value);
}

}  // namespace platform
