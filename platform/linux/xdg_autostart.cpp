/*
 * Writes, removes and reads autostart desktop entries, one file per name in the directory an
 * XdgAutostart holds. add turns the command into an Exec value by quoting each word (with '%'
 * doubled) and then applying the desktop string escapes to the joined line. entry reads the file
 * back, takes Hidden and Exec from the "[Desktop Entry]" group, and undoes those steps in the
 * reverse order through parseDesktopExecLine. All three methods get the file name from
 * entryFileName, so a name that maps to an empty stem is refused or reads as absent.
 */
#include "platform/linux/xdg_autostart.h"

#include "platform/linux/file_io.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace nuvra::platform {

namespace {

constexpr std::string_view kGroupHeader = "[Desktop Entry]";

// Characters that make a word of an Exec line need double quotes.
bool isReserved(char c)
{
    // A word holding none of these is written bare, which is also why splitWords rejects any of
    // them in an unquoted word.
    static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    return kReserved.find(c) != std::string_view::npos;
}

// Inside double quotes these four are written with a backslash in front.
bool needsQuotedEscape(char c)
{
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

// Percent doubling comes before quoting, so the escapes apply to the doubled text: `a b%` becomes
// `"a b%%"` and `x$` becomes `"x\$"`, while `abc` stays `abc`.
std::string quoteWord(std::string_view word)
{
    std::string doubled;
    for (const char c : word) {
        doubled += c;
        if (c == '%') {
            doubled += '%'; // a literal percent, not a field code
        }
    }
    // An empty word counts as reserved, so it is written as `""` and still takes its place in the
    // word list.
    bool reserved = word.empty();
    for (const char c : word) {
        reserved = reserved || isReserved(c);
    }
    if (!reserved) {
        return doubled;
    }
    std::string quoted = "\"";
    for (const char c : doubled) {
        if (needsQuotedEscape(c)) {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// The escapes of a desktop entry string value.
std::string escapeString(std::string_view text)
{
    // Only backslash, line feed, return and tab are escaped; every other byte, spaces included,
    // passes through unchanged.
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A trailing lone backslash, or any escape other than \\, \n, \r, \t and \s, makes the whole value
// unreadable rather than partly read. \s is accepted for a space, though escapeString never writes
// it.
std::optional<std::string> unescapeString(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 's':
            out += ' ';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Splits an unescaped Exec value into words, undoing the quoting and the doubled '%'.
std::optional<std::vector<std::string>> splitWords(std::string_view line)
{
    // Words are separated by runs of plain spaces only; a tab outside quotes is a reserved
    // character and fails the whole parse.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    return std::nullopt; // unterminated quote
                }
                const char c = line[i++];
                if (c == '"') {
                    break;
                }
                // Inside quotes a backslash may only precede one of the four characters quoteWord
                // escapes, so `"x\$"` yields `x$` and `"x\a"` is refused.
                if (c == '\\') {
                    if (i >= line.size() || !needsQuotedEscape(line[i])) {
                        return std::nullopt;
                    }
                    word += line[i++];
                } else {
                    word += c;
                }
            }
            // For example `"a"b` fails, because quoteWord never puts a quote in the middle of a
            // word.
            if (i < line.size() && line[i] != ' ') {
                return std::nullopt; // a quoted word runs on into more text
            }
        } else {
            while (i < line.size() && line[i] != ' ') {
                if (isReserved(line[i])) {
                    return std::nullopt;
                }
                word += line[i++];
            }
        }
        // The doubling is undone after unquoting, matching quoteWord, which doubled before it
        // quoted: `"a b%%"` gives `a b%`.
        std::string plain;
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (word[k] == '%') {
                if (k + 1 >= word.size() || word[k + 1] != '%') {
                    return std::nullopt; // a field code: not a command this list wrote
                }
                ++k;
            }
            plain += word[k];
        }
        words.push_back(std::move(plain));
    }
    return words;
}

// The value of `key` in the "[Desktop Entry]" group, still escaped.
std::optional<std::string_view> groupValue(std::string_view content, std::string_view key)
{
    // Lines are split on line feeds with a trailing return dropped. Every line starting with '['
    // opens a group, and only lines after an exact "[Desktop Entry]" header count, up to the next
    // header. Spaces before '=' and after it are trimmed, and the first matching key in file order
    // wins, even one in a second "[Desktop Entry]" group.
    bool inGroup = false;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) {
            end = content.size();
        }
        std::string_view line = content.substr(start, end - start);
        // When the last line has no line feed, end equals the size and start moves one past it,
        // which ends the loop.
        start = end + 1;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with('[')) {
            inGroup = line == kGroupHeader;
            continue;
        }
        if (!inGroup || line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        std::string_view name = line.substr(0, equals);
        while (name.ends_with(' ')) {
            name.remove_suffix(1);
        }
        if (name != key) {
            continue;
        }
        std::string_view value = line.substr(equals + 1);
        while (value.starts_with(' ')) {
            value.remove_prefix(1);
        }
        return value;
    }
    return std::nullopt;
}

} // namespace

// Quoting is per word, but escaping runs over the joined line, so a backslash quoteWord wrote is
// doubled again: the argument `x$` is stored as `"x\\$"`.
std::string desktopExecLine(const StartupCommand& command)
{
    std::string line = quoteWord(command.program);
    for (const auto& argument : command.arguments) {
        line += ' ';
        line += quoteWord(argument);
    }
    return escapeString(line);
}

// The string escapes are undone first and the words split afterwards, the reverse of
// desktopExecLine. A line with no words, or whose first word is `""`, gives nothing, since a
// command needs a program.
std::optional<StartupCommand> parseDesktopExecLine(std::string_view line)
{
    const auto unescaped = unescapeString(line);
    if (!unescaped) {
        return std::nullopt;
    }
    auto words = splitWords(*unescaped);
    if (!words || words->empty() || words->front().empty()) {
        return std::nullopt;
    }
    StartupCommand command;
    command.program = std::move(words->front());
    command.arguments.assign(std::make_move_iterator(words->begin() + 1),
                             std::make_move_iterator(words->end()));
    return command;
}

XdgAutostart::XdgAutostart(std::filesystem::path directory) : m_directory(std::move(directory)) {}

// Only ASCII letters, digits, '-' and '_' are kept; letters are lowercased, spaces and tabs become
// '-', and everything else is dropped. So "My App 2!" gives "my-app-2.desktop", and "My App" and
// "my-app" share one file. When nothing is kept, the result is empty, which callers take as an
// invalid name.
std::string XdgAutostart::entryFileName(std::string_view name)
{
    std::string stem;
    for (const char c : name) {
        if (c == ' ' || c == '\t') {
            stem += '-';
        } else if (c >= 'A' && c <= 'Z') {
            stem += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            stem += c;
        }
    }
    return stem.empty() ? stem : stem + ".desktop";
}

core::Result<void, StartupError> XdgAutostart::add(std::string_view name,
                                                   const StartupCommand& command)
{
    const std::string fileName = entryFileName(name);
    if (fileName.empty()) {
        return core::unexpected(StartupError::InvalidName);
    }
    if (m_directory.empty()) {
        return core::unexpected(StartupError::CannotWrite);
    }
    if (command.program.empty()) {
        return core::unexpected(StartupError::InvalidCommand);
    }
    const auto file = m_directory / fileName;
    // The name goes through the same string escapes as the Exec value; the entry is always enabled
    // and never runs in a terminal.
    std::string content(kGroupHeader);
    content += "\nType=Application\nName=";
    content += escapeString(name);
    content += "\nExec=";
    content += desktopExecLine(command);
    content += "\nX-GNOME-Autostart-enabled=true\nTerminal=false\n";

    std::error_code error;
    std::filesystem::create_directories(m_directory, error);
    // An entry kept elsewhere through a link is written there; a FIFO or a device in the
    // entry's place is neither written nor removed.
    const auto target = outputTargetOf(file);
    // When the folder could not be made, this check is skipped and the next branch runs; otherwise
    // a target that outputTargetOf does not mark Replaced is refused without touching it.
    if (!error && (!target || target->place != OutputPlace::Replaced)) {
        return core::unexpected(StartupError::CannotWrite);
    }
    if (error || !replaceFile(target->path, content)) {
        // An entry that could not be stored must not start anything, not even an older one.
        ::unlink(file.c_str());
        return core::unexpected(StartupError::CannotWrite);
    }
    return {};
}

core::Result<void, StartupError> XdgAutostart::remove(std::string_view name)
{
    const std::string fileName = entryFileName(name);
    if (fileName.empty()) {
        return core::unexpected(StartupError::InvalidName);
    }
    if (m_directory.empty()) {
        return {}; // no folder, so no entry
    }
    const auto file = m_directory / fileName;
    // A missing file, or a path component that is not a directory, means there is no entry, so
    // both count as removed; any other unlink failure is reported.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) {
        return core::unexpected(StartupError::CannotRemove);
    }
    return {};
}

std::optional<StartupCommand> XdgAutostart::entry(std::string_view name) const
{
    const std::string fileName = entryFileName(name);
    if (fileName.empty() || m_directory.empty()) {
        return std::nullopt;
    }
    const auto content = readWholeFile(m_directory / fileName);
    if (!content) {
        return std::nullopt;
    }
    // The comparison is with the still-escaped value, so only an exact "true" hides the entry.
    if (groupValue(*content, "Hidden") == std::optional<std::string_view>("true")) {
        return std::nullopt; // the desktop's way of saying the entry was deleted
    }
    const auto exec = groupValue(*content, "Exec");
    if (!exec) {
        return std::nullopt;
    }
    // Exec is passed still escaped, since parseDesktopExecLine does the unescaping itself.
    return parseDesktopExecLine(*exec);
}

} // namespace nuvra::platform
