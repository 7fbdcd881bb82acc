#pragma once
// A save file whose content cannot be turned back into a data group: not Base64, a broken
// cipher block, a wrong key, not JSON or not shaped like a group. Kept apart from I/O and
// platform failures so that start-up can set such a file aside without touching files that
// are merely unreadable for the moment.
#include <stdexcept>

namespace Tovric {

struct SaveFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace Tovric
