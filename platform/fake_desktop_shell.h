/*
 * Records each desktop request in public vectors, in call order, for tests to inspect. Only
 * program starts can be made to fail.
 */
#pragma once

#include "platform/desktop_shell.h"

#include <filesystem>
#include <string>
#include <vector>

namespace nuvra::platform {

// Records what the desktop was asked to start or open, and answers as told.
class FakeDesktopShell final : public DesktopShell {
public:
    struct Start {
        std::string program;
        std::vector<std::string> args;
        // Defaulted equality lets a test compare a recorded start with an expected one in a single
        // expression.
        bool operator==(const Start&) const = default;
    };

    bool startProgram(const std::string& program, const std::vector<std::string>& args) override
    {
        starts.push_back({program, args});
        return programsStart;
    }
    bool openAddress(const std::string& address) override
    {
        addresses.push_back(address);
        return true;
    }
    bool openFile(const std::filesystem::path& file) override
    {
        files.push_back(file);
        return true;
    }

    std::vector<Start> starts;
    std::vector<std::string> addresses;
    std::vector<std::filesystem::path> files;
    // When a test sets this to false, every later start reports failure, but the start is still
    // recorded.
    bool programsStart = true;
};

} // namespace nuvra::platform
