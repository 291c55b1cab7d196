#include "platform/ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installGermanTranslation(QCoreApplication& app) {
    // qtbase_de covers the widgets' dialogs; the translator lives as long as
    // the application.
    auto* t = new QTranslator(&app);
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                 QStringLiteral("_"), ordner)) {
        delete t;
        return false;
    }
    return QCoreApplication::installTranslator(t);
}

}  // namespace platform
