/*
 * Keeps a profile file as a list of raw lines, each with its own line end, and derives the parsed
 * fields from them. Loading splits the bytes and reindex() classifies each line; lookups then find
 * a section line and scan forward from it. Writing changes the raw bytes of a line or inserts one,
 * then reindexes, so the parsed fields never feed back into the file. Line indices serve as
 * handles and hold only until the next insertion.
 */
#include "platform/inifile.h"

#include <QFile>
#include <QSaveFile>

#include "platform/cp1252.h"

namespace platform {

namespace {

// Profile files are small; anything larger is not one and reads as empty.
constexpr qint64 largestFile = 16 << 20;

const QByteArray crlf = QByteArrayLiteral("\r\n");

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Values arrive trimmed and are not trimmed again, so blanks inside the quotes survive. The size
// test keeps a lone quote from counting as both ends of a pair.
QString unquoted(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

IniFile IniFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestFile) return {};
    const QByteArray bytes = file.readAll();
    // A read that breaks off midway gives an empty file, not a partial one.
    if (file.error() != QFileDevice::NoError) return {};
    return fromBytes(bytes);
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile ini;
    qsizetype start = 0;
    while (start < bytes.size()) {
        // For "a\r\nb" the first round has start 0, stop 1 and next 3. A final line end adds no
        // empty line after it.
        qsizetype stop = start;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
        qsizetype next = stop;
        if (next < bytes.size()) {
            const bool pair =
                bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n';
            next += pair ? 2 : 1;
        }
        ini.lines_.push_back({bytes.mid(start, stop - start), bytes.mid(stop, next - stop)});
        start = next;
    }
    ini.reindex();
    return ini;
}

QByteArray IniFile::bytes() const {
    QByteArray out;
    for (const Line& line : lines_) out += line.text + line.end;
    return out;
}

// Builds the line afresh from its raw bytes, so nothing from an earlier parse lingers. Blank lines
// and comments keep Kind::Other.
IniFile::Line IniFile::parse(const QByteArray& text, const QByteArray& end, int section) {
    Line line{text, end};
    const QString t = fromCp1252(text).trimmed();
    if (t.isEmpty() || t.startsWith(u';')) return line;
    // The last bracket closes the name: "[a]b]" is section "a]b", and text after it is ignored.
    // Without a closing bracket the line is treated as a key.
    const qsizetype close = t.lastIndexOf(u']');
    if (t.startsWith(u'[') && close > 0) {
        line.kind = Kind::Section;
        line.name = t.mid(1, close - 1).trimmed();
        return line;
    }
    if (section < 0) return line;  // entries before the first section belong nowhere
    line.kind = Kind::Key;
    line.section = section;
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c".
    const qsizetype equals = t.indexOf(u'=');
    line.hasValue = equals >= 0;
    line.name = (line.hasValue ? t.left(equals) : t).trimmed();
    if (line.hasValue) line.value = unquoted(t.mid(equals + 1).trimmed());
    return line;
}

// Runs over all lines because an insertion shifts the section indices stored in the keys after it.
void IniFile::reindex() {
    int section = -1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        line = parse(line.text, line.end, section);
        if (line.kind == Kind::Section) section = static_cast<int>(i);
    }
}

int IniFile::findSection(const QString& section) const {
    const QString name = section.trimmed();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

// Accepts the -1 of a failed findSection(), so the two calls can be chained. The scan ends at the
// next section line, so keys under a repeated section of the same name are not found.
int IniFile::findKey(int sectionLine, const QString& key) const {
    if (sectionLine < 0) return -1;
    const QString name = key.trimmed();
    for (std::size_t i = static_cast<std::size_t>(sectionLine) + 1; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section) break;
        if (line.kind == Kind::Key && sameName(line.name, name)) return static_cast<int>(i);
    }
    return -1;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const int k = findKey(findSection(section), key);
    if (k < 0 || !lines_[static_cast<std::size_t>(k)].hasValue) return fallback;
    return lines_[static_cast<std::size_t>(k)].value;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    const int k = findKey(findSection(section), key);
    return k >= 0 && lines_[static_cast<std::size_t>(k)].hasValue;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    const int s = findSection(section);
    if (s < 0) return names;
    for (std::size_t i = static_cast<std::size_t>(s) + 1; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section) break;
        // Lines such as "=x" have no name and are left out; a key without "=" is listed although
        // contains() denies it.
        if (line.kind == Kind::Key && !line.name.isEmpty() &&
            !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Line& line : lines_)
        if (line.kind == Kind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    return names;
}

void IniFile::insertLine(std::size_t at, const QByteArray& text) {
    // The line before must end, or the new one would join it.
    if (at > 0 && lines_[at - 1].end.isEmpty()) lines_[at - 1].end = crlf;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{text, crlf});
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QByteArray entry = toCp1252(key.trimmed()) + '=' + toCp1252(value);
    const int s = findSection(section);
    if (s < 0) {
        insertLine(lines_.size(), '[' + toCp1252(section.trimmed()) + ']');
        insertLine(lines_.size(), entry);
    } else if (const int k = findKey(s, key); k >= 0) {
        Line& line = lines_[static_cast<std::size_t>(k)];
        // Keep the key as the file spells it, with whatever stands before "=".
        const qsizetype equals = line.text.indexOf('=');
        // The blanks before "=" stay, those after it go: "Key = old" set to "new" becomes "Key
        // =new". The line end is not touched.
        const QByteArray head = equals >= 0 ? line.text.left(equals) : line.text.trimmed();
        line.text = head + '=' + toCp1252(value);
    } else {
        // After the section's last entry, before the blank lines that part it
        // from the next section.
        std::size_t at = static_cast<std::size_t>(s) + 1;
        // With the section at 0, "a=1" at 1, a blank at 2 and the next section at 3, at moves from
        // 1 to 2 and the entry lands before the blank. Comment lines count as entries here.
        for (std::size_t i = at; i < lines_.size() && lines_[i].kind != Kind::Section; ++i)
            if (!lines_[i].text.trimmed().isEmpty()) at = i + 1;
        insertLine(at, entry);
    }
    reindex();
}

bool IniFile::save(const QString& path, QString* error) const {
    QSaveFile file(path);
    const QByteArray data = bytes();
    // A short write stops before commit(), and QSaveFile then discards its temporary file when it
    // is destroyed.
    const bool ok =
        file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    if (!ok && error) *error = file.errorString();
    return ok;
}

}  // namespace platform
