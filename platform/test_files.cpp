/*
 * Reads, replaces and lists files in binary mode, so tests compare exactly the bytes a service
 * left on disk, with no line-end translation.
 */
#include "platform/test_files.h"

#include <fstream>
#include <iterator>

namespace nuvra::platform {

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    // A stream that failed to open yields no characters, so an unreadable or missing file gives an
    // empty string rather than an error.
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeFileText(const std::filesystem::path& file, std::string_view text)
{
    // trunc drops the old bytes, so a shorter text leaves no tail of the previous content behind.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::set<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    // directory_iterator throws if the folder cannot be opened; the set sorts the names, so their
    // order does not depend on the file system.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

} // namespace nuvra::platform
