#include <vector>

#include "engine/base/JsonField.h"
#include "engine/input/InputTimeline.h"
#include "fuzz/entries/FuzzEntry.h"
#include "fuzz/entries/FuzzFolder.h"

namespace fuzz {

Outcome LoadInputTimeline(std::string_view input) {
    // Through a real file, as --input FILE reads one.
    const std::string path = ScratchFolder() + "input.json";
    WriteScratchFile(path, input);
    std::shared_ptr<eng::InputTimeline> timeline;
    try {
        timeline = eng::InputTimeline::Load(path);
    } catch (const eng::JsonFileError&) {
        return Outcome::Rejected;
    }
    // Polled as a run polls it: the first frame turns the gestures into events, a frame at
    // the end delivers all that are left.
    std::vector<eng::InputEvent> events;
    timeline->Poll(1, events);
    timeline->Poll(timeline->LastFrame(), events);
    return Outcome::Accepted;
}

}  // namespace fuzz
