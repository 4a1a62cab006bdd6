#include "platform/linux/ini_text.h"

#include <deque>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace nuvra::platform::ini {

namespace {

enum class Field { Section, Key, Value };

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void appendEscaped(std::string& out, std::string_view text, Field field)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (isControl(byte)) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        } else if (field != Field::Value && (c == '=' || c == ']')) {
            out += '\\';
            out += c;
        } else if (field == Field::Key && i == 0 && (c == '[' || c == ';' || c == '#')) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
}

enum class Decode { Done, BadEscape, Unterminated, Stopped };

// Decodes `line` from `start` up to the first unescaped `stop` (to the end when stop is '\0'),
// handing each character to `sink`, which returns false to stop early. `end` is set to the
// index of the stop character.
template <typename Sink>
Decode decode(std::string_view line, std::size_t start, char stop, std::size_t& end, Sink&& sink)
{
    std::size_t i = start;
    while (i < line.size()) {
        char c = line[i];
        if (stop != '\0' && c == stop) {
            end = i;
            return Decode::Done;
        }
        std::size_t length = 1;
        if (c == '\\') {
            if (i + 1 >= line.size()) {
                return Decode::BadEscape;
            }
            length = 2;
            switch (line[i + 1]) {
            case '\\':
            case '=':
            case ']':
            case '[':
            case ';':
            case '#':
                c = line[i + 1];
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            case 'x': {
                const int high = i + 2 < line.size() ? hexDigit(line[i + 2]) : -1;
                const int low = i + 3 < line.size() ? hexDigit(line[i + 3]) : -1;
                if (high < 0 || low < 0) {
                    return Decode::BadEscape;
                }
                c = static_cast<char>(high * 16 + low);
                length = 4;
                break;
            }
            default:
                return Decode::BadEscape;
            }
        }
        if (!sink(c)) {
            return Decode::Stopped;
        }
        i += length;
    }
    end = line.size();
    return stop == '\0' ? Decode::Done : Decode::Unterminated;
}

bool keepAll(char)
{
    return true;
}

enum class LineKind { Kept, Header, Entry, Damaged, DamagedHeader };

LineKind classify(std::string_view line)
{
    for (const char c : line) {
        if (isControl(static_cast<unsigned char>(c))) {
            return line.starts_with('[') ? LineKind::DamagedHeader : LineKind::Damaged;
        }
    }
    if (line.empty() || line.front() == ';' || line.front() == '#') {
        return LineKind::Kept;
    }
    std::size_t end = 0;
    if (line.front() == '[') {
        const bool closed = decode(line, 1, ']', end, keepAll) == Decode::Done;
        return closed && end + 1 == line.size() ? LineKind::Header : LineKind::DamagedHeader;
    }
    if (decode(line, 0, '=', end, keepAll) != Decode::Done) {
        return LineKind::Damaged;
    }
    return decode(line, end + 1, '\0', end, keepAll) == Decode::Done ? LineKind::Entry
                                                                     : LineKind::Damaged;
}

// Whether an entry line (already checked by classify) holds `key`.
bool hasKey(std::string_view line, std::string_view key)
{
    std::size_t matched = 0;
    std::size_t end = 0;
    const auto result = decode(line, 0, '=', end,
                               [&](char c) { return matched < key.size() && key[matched++] == c; });
    return result == Decode::Done && matched == key.size();
}

std::string decodeAll(std::string_view line, std::size_t start, char stop)
{
    std::string text;
    std::size_t end = 0;
    decode(line, start, stop, end, [&](char c) {
        text += c;
        return true;
    });
    return text;
}

struct Line {
    std::string_view raw;        // without its line end
    std::string_view end = "\n"; // "\n", "\r\n", or "" for a last line without one
    bool isEntry = false;
};

struct Section {
    std::string name;
    Line header;
    std::vector<Line> lines;
    // A header that does not parse: its lines cannot be told apart from the previous
    // section's, so none of them is read, but all are written back as they stood.
    bool damaged = false;
};

// The lines of a settings file, as views into its text (or into `added`). Every line is kept,
// whether it parsed or not, so that a write never loses what a person typed.
struct Document {
    std::string_view byteOrderMark;
    std::string_view newline = "\n"; // the file's own line end, used for added lines
    std::vector<Line> preamble;      // lines before the first header belong to no section
    std::vector<Section> sections;
    std::deque<std::string> added; // texts of new lines; a deque keeps the views valid
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

Document parseDocument(std::string_view content)
{
    Document document;
    if (content.starts_with(kByteOrderMark)) {
        document.byteOrderMark = content.substr(0, kByteOrderMark.size());
        content.remove_prefix(kByteOrderMark.size());
    }
    bool newlineKnown = false;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t newline = content.find('\n', start);
        Line line;
        if (newline == std::string_view::npos) {
            line.raw = content.substr(start);
            line.end = {};
            start = content.size();
            // A CRLF file whose last line lost its line feed: the return is the line's end,
            // and the line end it gets when written must not turn the line into another.
            if (line.raw.ends_with('\r')) {
                line.raw.remove_suffix(1);
                if (!newlineKnown) {
                    document.newline = "\r\n";
                }
            }
        } else {
            line.raw = content.substr(start, newline - start);
            line.end = content.substr(newline, 1);
            if (line.raw.ends_with('\r')) {
                line.raw.remove_suffix(1);
                line.end = content.substr(newline - 1, 2);
            }
            start = newline + 1;
            if (!newlineKnown) {
                document.newline = line.end;
                newlineKnown = true;
            }
        }
        const LineKind kind = classify(line.raw);
        if (kind == LineKind::Header || kind == LineKind::DamagedHeader) {
            const bool damaged = kind == LineKind::DamagedHeader;
            document.sections.push_back(
                {damaged ? std::string() : decodeAll(line.raw, 1, ']'), line, {}, damaged});
            continue;
        }
        line.isEntry = kind == LineKind::Entry;
        auto& lines =
            document.sections.empty() ? document.preamble : document.sections.back().lines;
        lines.push_back(line);
    }
    return document;
}

bool isReadable(const Section& section, std::string_view name)
{
    return !section.damaged && section.name == name;
}

const Line* findEntry(const Document& document, std::string_view section, std::string_view key)
{
    for (const auto& candidate : document.sections) {
        if (!isReadable(candidate, section)) {
            continue;
        }
        for (const auto& line : candidate.lines) {
            if (line.isEntry && hasKey(line.raw, key)) {
                return &line;
            }
        }
    }
    return nullptr;
}

Line* findEntry(Document& document, std::string_view section, std::string_view key)
{
    return const_cast<Line*>(findEntry(std::as_const(document), section, key));
}

Line addedEntry(Document& document, std::string_view key, std::string_view value)
{
    std::string& text = document.added.emplace_back();
    appendEscaped(text, key, Field::Key);
    text += '=';
    appendEscaped(text, value, Field::Value);
    return {text, document.newline, true};
}

bool isBlank(const Line& line)
{
    return !line.isEntry && line.raw.empty();
}

void setEntry(Document& document, std::string_view section, std::string_view key,
              std::string_view value)
{
    if (Line* existing = findEntry(document, section, key)) {
        const std::string_view end = existing->end;
        *existing = addedEntry(document, key, value);
        existing->end = end;
        return;
    }
    for (auto& candidate : document.sections) {
        if (isReadable(candidate, section)) {
            // Before the blank lines that separate it from the next section.
            auto position = candidate.lines.end();
            while (position != candidate.lines.begin() && isBlank(*std::prev(position))) {
                --position;
            }
            candidate.lines.insert(position, addedEntry(document, key, value));
            return;
        }
    }
    if (!document.sections.empty() || !document.preamble.empty()) {
        auto& lines =
            document.sections.empty() ? document.preamble : document.sections.back().lines;
        if (lines.empty() || !isBlank(lines.back())) {
            lines.push_back({{}, document.newline, false});
        }
    }
    std::string& header = document.added.emplace_back("[");
    appendEscaped(header, section, Field::Section);
    header += ']';
    document.sections.push_back({std::string(section), {header, document.newline}, {}});
    document.sections.back().lines.push_back(addedEntry(document, key, value));
}

void appendLine(std::string& out, const Line& line, std::string_view newline)
{
    out += line.raw;
    if (!line.end.empty()) {
        out += line.end;
        return;
    }
    // Only the file's last line may lack a line end; one that no longer is last gets one. A
    // reader takes one return before a line feed for part of the line end, so a line that
    // ends in a return of its own needs the return of a CRLF end to keep it.
    out += line.raw.ends_with('\r') ? std::string_view("\r\n") : newline;
}

std::string serialise(const Document& document)
{
    std::string out(document.byteOrderMark);
    for (const auto& line : document.preamble) {
        appendLine(out, line, document.newline);
    }
    for (const auto& section : document.sections) {
        appendLine(out, section.header, document.newline);
        for (const auto& line : section.lines) {
            appendLine(out, line, document.newline);
        }
    }
    return out;
}

} // namespace

struct Reader::Parsed {
    Document document;
};

Reader::Reader(std::string_view content)
    : m_parsed(std::make_unique<Parsed>(Parsed{parseDocument(content)}))
{
}

Reader::~Reader() = default;

std::optional<std::string> Reader::value(std::string_view section, std::string_view key) const
{
    const Line* line = findEntry(m_parsed->document, section, key);
    if (line == nullptr) {
        return std::nullopt;
    }
    std::size_t equals = 0;
    decode(line->raw, 0, '=', equals, keepAll);
    return decodeAll(line->raw, equals + 1, '\0');
}

std::optional<std::string> readValue(std::string_view content, std::string_view section,
                                     std::string_view key)
{
    return Reader(content).value(section, key);
}

std::string withValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value)
{
    Document document = parseDocument(content);
    setEntry(document, section, key, value);
    return serialise(document);
}

} // namespace nuvra::platform::ini
