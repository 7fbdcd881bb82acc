#pragma once
// --show: opens one screen over the home screen once start-up is done (the first level in and
// the loading overlay gone), so that a screen normal play reaches rarely, or never, can be
// looked at and photographed.
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace Tovric {

class ShowScreen : public eng::System {
public:
    enum class Screen { Settings, Chest, Store, StageWin, GoldWin, Fail, Video, Pause };

    // The names --show takes, in the order of Screen.
    static const char* const kNames[8];
    // The screen of a name; nothing for any other name.
    static std::optional<Screen> Parse(const std::string& name);
    // Opens `screen` in the current engine as soon as the home screen shows.
    static void Attach(Screen screen);

    bool Done() const { return mDone; }
    void OnEndOfFrame() override;

private:
    Screen mScreen = Screen::Settings;
    bool mDone = true;
};

}  // namespace Tovric
