// The few values the program keeps outside its settings file (in place of
// the Windows registry): a small store of its own in the writable folder.
#pragma once

#include <QString>

namespace platform {

// The value of name in section of key, or fallback when there is none.
QString registryValue(const QString& key, const QString& section, const QString& name,
                      const QString& fallback);
void setRegistryValue(const QString& key, const QString& section, const QString& name,
                      const QString& value);

}  // namespace platform
