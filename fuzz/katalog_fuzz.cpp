// libFuzzer target: unpacking a catalog of arbitrary bytes into a private
// temporary folder; nothing may land outside it.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "exchange/symbolkonverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir oben;
    QDir(oben.path()).removeRecursively();
    QDir().mkpath(oben.path() + QStringLiteral("/innen"));
    const QString ordner = oben.path() + QStringLiteral("/innen");
    QFile k(ordner + QStringLiteral("/Symbole.qnk"));
    if (!k.open(QIODevice::WriteOnly)) return 0;
    k.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    k.close();
    auspacken(false, ordner);
    // Only the folder itself may have been written to.
    if (QDir(oben.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() != 1) std::abort();
    return 0;
}
