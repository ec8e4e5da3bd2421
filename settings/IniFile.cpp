#include "settings/IniFile.h"

#include "platform/Locale.h"
#include "platform/NumberFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace pendrava {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// A path of the file system's bytes as Qt's file classes take it. Qt reads and writes file names as
// UTF-8, so a folder whose name is no UTF-8 (a home folder named in Latin-1) is held open and reached
// through /proc/self/fd; the file's own name below it is ours and UTF-8.
class LocalPath {
public:
    explicit LocalPath(const std::string& path)
    {
        const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
        path_ = QFile::decodeName(bytes);
        const qsizetype slash = bytes.lastIndexOf('/');
        if (QFile::encodeName(path_) == bytes || slash <= 0)
            return;
        const QByteArray folder = bytes.left(slash);
        const QString name = QFile::decodeName(bytes.mid(slash + 1));
        folder_ = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ >= 0)
            path_ = QStringLiteral("/proc/self/fd/%1/").arg(folder_) + name;
    }
    ~LocalPath()
    {
        if (folder_ >= 0)
            ::close(folder_);
    }
    LocalPath(const LocalPath&) = delete;
    LocalPath& operator=(const LocalPath&) = delete;

    operator const QString&() const { return path_; }

private:
    QString path_;
    int folder_ = -1;
};

} // namespace

IniFile::IniFile(std::string path) : path_(std::move(path))
{
    const LocalPath localPath(path_);
    const QFileInfo info(localPath);
    if (!info.exists())
        return;
    // A folder or a device in the file's place cannot be read; opening a pipe would even block.
    if (!info.isFile())
        throw IniFileError("not a file: " + path_);
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        throw IniFileError("cannot open " + path_);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IniFileError("cannot read " + path_);
    SetText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void IniFile::SetText(std::string_view text)
{
    sections_.clear();
    // Some editors save UTF-8 with a byte-order mark, which would hide the first section's line.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Section* current = nullptr;
    while (!text.empty()) {
        // CR LF, LF alone and CR alone each end a line.
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = Trimmed(text.substr(0, end));
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n')
            ++next;
        text.remove_prefix(next);

        if (line.empty() || line.front() == ';')
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = &sections_.emplace_back(Section{std::string(Trimmed(line.substr(1, line.size() - 2))), {}});
            continue;
        }
        if (current == nullptr)
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            current->lines.push_back({std::string(line), {}, false});
        else
            current->lines.push_back({std::string(Trimmed(line.substr(0, equals))),
                                      std::string(Trimmed(line.substr(equals + 1))), true});
    }
}

std::string IniFile::Text() const
{
    std::string text;
    for (const Section& section : sections_) {
        text += '[';
        text += section.name;
        text += "]\r\n";
        for (const Line& line : section.lines) {
            text += line.name;
            if (line.hasValue) {
                text += '=';
                text += line.value;
            }
            text += "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const
{
    const auto found = std::ranges::find_if(sections_, [&](const Section& s) { return SameName(s.name, name); });
    return found == sections_.end() ? nullptr : &*found;
}

IniFile::Section& IniFile::SectionFor(std::string_view name)
{
    const auto found = std::ranges::find_if(sections_, [&](const Section& s) { return SameName(s.name, name); });
    return found != sections_.end() ? *found : sections_.emplace_back(Section{std::string(name), {}});
}

std::optional<std::string> IniFile::ReadString(std::string_view section, std::string_view key) const
{
    const Section* found = FindSection(section);
    if (found == nullptr)
        return std::nullopt;
    for (const Line& line : found->lines)
        if (line.hasValue && SameName(line.name, key))
            return line.value;
    return std::nullopt;
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const
{
    const std::optional<std::string> value = ReadString(section, key);
    if (!value)
        return defaultValue;
    const std::string& text = *value;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // Anything but the "0x" form is decimal, so the other hexadecimal forms of StrToInt do not apply.
    if (!hex && text.find_first_of("xX$") != std::string::npos)
        return defaultValue;
    try {
        return StrToInt(text);
    } catch (const ConversionError&) {
        return defaultValue;
    }
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const
{
    const std::optional<std::string> value = ReadString(section, key);
    if (!value || value->empty())
        return defaultValue;
    try {
        return StrToFloat(*value, DecimalSeparator);
    } catch (const ConversionError&) {
        return defaultValue;
    }
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Section& target = SectionFor(section);
    for (Line& line : target.lines) {
        if (line.hasValue && SameName(line.name, key)) {
            line.value = value;
            return;
        }
    }
    target.lines.push_back({std::string(key), std::string(value), true});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, IntToStr(value));
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    WriteString(section, key, FloatToStr(value, DecimalSeparator));
}

void IniFile::UpdateFile() const
{
    const std::string text = Text();
    const LocalPath localPath(path_);
    QSaveFile file(localPath);
    // A writable file in a folder that is not writable has no room for a temporary file beside it: it
    // is then written in place, which is not atomic, but saves what would otherwise be lost.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw IniFileError("cannot create " + path_);
    const qint64 size = static_cast<qint64>(text.size());
    // The explicit flush matters: commit() would take a failure of its own final flush for success
    // and put a truncated file in the old one's place.
    if (file.write(text.data(), size) != size || !file.flush()) {
        file.cancelWriting();
        throw IniFileError("cannot write " + path_);
    }
    if (!file.commit())
        throw IniFileError("cannot write " + path_);
}

} // namespace pendrava
