#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The text of a settings file, without the file: what a key reads in it, and the text after a
// write. Texts are stored exactly: a backslash, a control character, and '=' or ']' in a key
// or section are written as backslash escapes, as are '[', ';' and '#' at the start of a key.
// Files edited by hand read as they were meant: CRLF line ends, a missing final line end and a
// UTF-8 byte order mark are understood, and a write keeps them. A line that does not parse
// reads as absent, and a write keeps it verbatim where it stood, meaning what it meant.
namespace nuvra::platform::ini {

// The value of `key` in the first readable "[section]" that holds it, or nothing.
std::optional<std::string> readValue(std::string_view content, std::string_view section,
                                     std::string_view key);

// A text read once for many lookups, as readValue reads it. It refers to `content`, which must
// outlive it.
class Reader {
public:
    explicit Reader(std::string_view content);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> m_parsed;
};

// `content` with `key` in `section` set to `value`: the key's line is replaced where it
// stands, or added to the section (a new section at the end); every other line is kept.
std::string withValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value);

} // namespace nuvra::platform::ini
