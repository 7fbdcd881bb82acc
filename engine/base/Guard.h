#pragma once
// Runs a callback so that an exception ends only that callback; the failure is logged with
// where it happened and the frame goes on.
#include <exception>
#include <string>
#include <type_traits>

namespace eng {

class Guard {
public:
    // `where` names the component and hook, e.g. "PlayerController.Update on 'Player'". It may
    // be a callable returning that text, so hot paths build it only when something failed.
    // Returns false when the callback threw.
    template <class Where, class Fn>
    static bool Run(const Where& where, Fn&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            Report(Text(where), e.what());
        } catch (...) {
            Report(Text(where), "unknown exception");
        }
        return false;
    }

private:
    template <class Where>
    static std::string Text(const Where& where) {
        if constexpr (std::is_invocable_v<const Where&>)
            return where();
        else
            return std::string(where);
    }
    static void Report(const std::string& where, const char* what);
};

}  // namespace eng
