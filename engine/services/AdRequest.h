#pragma once
// An ad request: the stand-in takes no targeting and no extras, as the game asks for none.
namespace eng {

struct AdRequest {
    static AdRequest Default() { return {}; }
};

}  // namespace eng
