#pragma once
// Keyboard keys the game can ask about. The names (KeyName) are the enumerators' own and are
// what scripted input files use. Escape is also the Android back key.
#include <optional>
#include <string>

namespace eng {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    Count  // not a key: the number of keys
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

const char* KeyName(Key key);
std::optional<Key> KeyFromName(const std::string& name);

}  // namespace eng
