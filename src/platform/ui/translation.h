// Qt's own dialogs (files, printing, colours, fonts) in German: the program
// speaks German whatever the system's locale, so Qt's German translation is
// loaded at start.
#pragma once

class QCoreApplication;

namespace platform {

// Installs Qt's German translation into the application; false when the
// translation files are not installed (Qt's texts then stay English).
bool installGermanTranslation(QCoreApplication& app);

}  // namespace platform
