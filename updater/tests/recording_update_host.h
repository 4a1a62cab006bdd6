#pragma once

#include "updater/update_flow.h"

#include <vector>

namespace nuvra::updater {

// Records what a flow asks of its window.
class RecordingUpdateHost final : public UpdateHost {
public:
    void screenChanged() override { ++renders; }
    void startTimer(UpdateTimer timer) override { timers.push_back(timer); }
    void closeWindow() override { ++closes; }

    int renders = 0;
    int closes = 0;
    std::vector<UpdateTimer> timers;
};

} // namespace nuvra::updater
