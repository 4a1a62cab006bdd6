/*
 * The Qt implementation of the desktop shell. It is final, so no subclass can replace its three
 * overrides.
 */
#pragma once

#include "platform/desktop_shell.h"

namespace nuvra::platform {

class QtDesktopShell final : public DesktopShell {
public:
    bool startProgram(const std::string& program, const std::vector<std::string>& args) override;
    bool openAddress(const std::string& address) override;
    bool openFile(const std::filesystem::path& file) override;
};

} // namespace nuvra::platform
