// Profile ("ini") files with the semantics of the Windows profile functions:
// "[section]" lines and "key=value" lines, section and key names compared
// without regard to case, the first matching section and key win, blanks
// around names and values dropped and one pair of matching quotes around a
// value removed. Windows-1252 text with CR LF line ends.
//
// Not QSettings: its escaping and its ordering differ. Writing a value
// replaces only the bytes of that one line (or adds a line), so everything
// else in the file survives byte for byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace platform {

class IniFile {
public:
    IniFile() = default;

    // A missing or unreadable file reads as empty, as Windows does.
    static IniFile load(const QString& path);
    static IniFile fromBytes(const QByteArray& bytes);

    QByteArray bytes() const;

    // The value of key in section, or fallback when there is none (a key
    // line without "=" has no value either).
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    bool contains(const QString& section, const QString& key) const;

    // The key names of a section in file order, each name once.
    QStringList keys(const QString& section) const;
    // The section names in file order, each name once.
    QStringList sections() const;

    // Replaces the value of the key's line, else adds "key=value" after the
    // last entry of the section, else adds the section at the end.
    void setValue(const QString& section, const QString& key, const QString& value);

    // Writes the file under a temporary name and renames it over the old one
    // only when complete. False with a reason when that failed; the old file
    // is then untouched.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        Line(QByteArray t, QByteArray e) : text(std::move(t)), end(std::move(e)) {}
        QByteArray text;  // without the line end
        QByteArray end;   // "\r\n", "\n", "\r" or empty on the last line
        Kind kind = Kind::Other;
        QString name;           // section or key name, trimmed
        QString value;          // key value, trimmed and unquoted
        bool hasValue = false;  // the key line holds "="
        int section = -1;       // index of the section line a key belongs to
    };

    static Line parse(const QByteArray& text, const QByteArray& end, int section);
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;
    void insertLine(std::size_t at, const QByteArray& text);
    void reindex();

    std::vector<Line> lines_;
};

}  // namespace platform
