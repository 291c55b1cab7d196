// gen_texturen ZIELORDNER: draws the textures of texturen.tsv into
// ZIELORDNER/Texturen/ (PNG, one file per row, pictures no longer in the
// table removed) and writes ZIELORDNER/Linien.ini from linien.tsv.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

#include "linienmuster.h"
#include "texturmaler.h"

namespace {

// Returns the exit code, so that main can report a problem and leave in one statement.
int fehler(const QString& text) {
    std::fprintf(stderr, "gen_texturen: %s\n", qPrintable(text));
    return 1;
}

// An unreadable file gives an empty list, while an existing empty file gives one empty line.
// Carriage returns stay on the lines; the row readers trim them.
QStringList tabellelesen(const QString& name) {
    QFile f(QDir(QStringLiteral(QUARNEL_TEXTUREN_TABELLEN)).filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

// QSaveFile replaces the target only in commit, so a failed or short write leaves an existing file
// as it was.
bool schreiben(const QString& pfad, const QByteArray& inhalt) {
    QSaveFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size() && f.commit();
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before the application object exists, because the platform plugin is chosen
    // there; painting then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The value lists of the pattern file carry the decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList argumente = app.arguments();
    if (argumente.size() != 2) return fehler(QStringLiteral("Aufruf: gen_texturen ZIELORDNER"));
    const QDir ziel(argumente[1]);
    if (!ziel.mkpath(QStringLiteral("Texturen"))) return fehler(QStringLiteral("kein Zielordner"));
    QDir texturen(ziel.filePath(QStringLiteral("Texturen")));

    const QStringList zeilen = tabellelesen(QStringLiteral("texturen.tsv"));
    if (zeilen.isEmpty()) return fehler(QStringLiteral("texturen.tsv fehlt"));
    QStringList geschrieben;
    for (const QString& zeile : zeilen) {
        QString grund;
        const std::optional<Texturzeile> z = texturzeilelesen(zeile, grund);
        // An empty optional stands for a skipped line as well as a bad one, so the reason is
        // tested first.
        if (!grund.isEmpty()) return fehler(QStringLiteral("texturen.tsv: ") + grund);
        if (!z) continue;
        const QImage bild = textur(*z);
        const QString datei = z->datei + QStringLiteral(".png");
        if (bild.isNull()) return fehler(datei + QStringLiteral(": Größe passt nicht zur Art"));
        if (!bild.save(texturen.filePath(datei), "png")) return fehler(datei);
        geschrieben.append(datei);
    }
    // Reached only after every row was drawn and saved, so a bad row deletes no picture. Written
    // names end in ".png", hence pictures of the other two formats go in any case.
    for (const QString& alt : texturen.entryList({"*.png", "*.jpg", "*.bmp"}, QDir::Files))
        if (!geschrieben.contains(alt)) texturen.remove(alt);

    QString grund;
    const QByteArray ini = linieninierzeugen(tabellelesen(QStringLiteral("linien.tsv")), grund);
    if (ini.isEmpty()) return fehler(QStringLiteral("linien.tsv: ") + grund);
    if (!schreiben(ziel.filePath(QStringLiteral("Linien.ini")), ini))
        return fehler(QStringLiteral("Linien.ini"));
    return 0;
}
