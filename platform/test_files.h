#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

// Plain file access for the tests that check what a service left on disk.
namespace nuvra::platform {

// The file's bytes as they are; empty when it cannot be read.
std::string fileText(const std::filesystem::path& file);
// Replaces the file's bytes with `text`.
void writeFileText(const std::filesystem::path& file, std::string_view text);
// The names of the entries directly in the folder.
std::set<std::string> folderEntries(const std::filesystem::path& folder);

} // namespace nuvra::platform
