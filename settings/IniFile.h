#pragma once
// An INI file held in memory: loaded whole, read and changed by section and key, written back whole.
//
// Reading: a leading UTF-8 byte-order mark is skipped; lines end with CR LF, LF alone or CR alone.
// Blanks around names and values are ignored; empty lines, lines beginning with ";" and lines before
// the first section are skipped. Section and key names match without regard to ASCII letter case;
// other bytes are kept and compared as they are (no encoding conversion). A duplicate section or key
// is kept, but only its first occurrence is read or written. A line inside a section that holds no
// "=" is kept as it is and never matches a key.
//
// Writing: every section as "[name]", its lines as "key=value", each line ended by CR LF and each
// section followed by one empty line, in the order in which they were read; new keys go to the end
// of their section, new sections to the end of the file. Skipped lines are not written back.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pendrava {

// An existing file that cannot be read, or a file that cannot be written.
class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    // Empty, and on no file.
    IniFile() = default;
    // Loads the file at path (the file system's bytes) when it exists and starts empty when it does not. Something that
    // exists at path but is no readable regular file raises IniFileError.
    explicit IniFile(std::string path);

    const std::string& FileName() const { return path_; }

    // The trimmed value of the first matching key, or nothing when the section or key is missing.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // "0x"/"0X" followed by at least one character is hexadecimal, anything else decimal; a missing
    // key or a value that is no 32-bit integer gives defaultValue.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // Converted with the locale's decimal separator; a missing key, an empty value or a value that
    // does not convert (e.g. "NaN", "1E999") gives defaultValue.
    double ReadFloat(std::string_view section, std::string_view key, double defaultValue) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    // In the general format of FloatToStr with the locale's decimal separator.
    void WriteFloat(std::string_view section, std::string_view key, double value);

    // The whole content as it would be written.
    std::string Text() const;
    // Replaces the whole content by the parsed text.
    void SetText(std::string_view text);

    // Writes the file atomically: a temporary file beside it is renamed over it, so the previous
    // file stays whole when writing fails. Where no temporary file can be made beside it (a writable
    // file in a folder that is not), the file is written in place. Raises IniFileError on failure.
    void UpdateFile() const;

private:
    struct Line {
        std::string name; // the whole trimmed line when hasValue is false
        std::string value;
        bool hasValue;
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
    };

    const Section* FindSection(std::string_view name) const;
    Section& SectionFor(std::string_view name);

    std::string path_;
    std::vector<Section> sections_;
};

} // namespace pendrava
