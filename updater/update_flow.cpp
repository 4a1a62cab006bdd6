#include "updater/update_flow.h"

namespace nuvra::updater {

void showState(UpdateScreen& screen, UpdateState state, bool canRecheck)
{
    screen.state = state;
    if (state != UpdateState::Error) {
        screen.failure = UpdateFailure::None;
        screen.failureDetail.clear();
    }
    screen.closeButton = false;
    screen.downloadButton = false;
    screen.checkButton = false;
    screen.recheckButton = false;
    screen.changelog = false;
    screen.messageShown = false;
    screen.bottomStrip = true;
    screen.closePlace = ClosePlace::Rest;
    screen.crossEnabled = true;
    switch (state) {
    case UpdateState::Opening:
        screen.closeButton = true;
        screen.checkButton = true;
        break;
    case UpdateState::Checking:
        screen.crossEnabled = false;
        break;
    case UpdateState::Available:
        screen.downloadButton = true;
        screen.changelog = true;
        screen.messageShown = true;
        break;
    case UpdateState::UpToDate:
        screen.closeButton = true;
        screen.closePlace = ClosePlace::CheckPlace;
        break;
    case UpdateState::Error:
        screen.closeButton = true;
        screen.closePlace = ClosePlace::Corner;
        screen.recheckButton = canRecheck;
        screen.bottomStrip = false;
        break;
    case UpdateState::Downloading:
        screen.crossEnabled = false;
        screen.received = 0;
        screen.total = -1;
        break;
    }
}

} // namespace nuvra::updater
