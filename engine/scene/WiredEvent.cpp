/*
 * Runs an event's wired calls in order, skipping those whose target or object argument is gone,
 * and hands the rest to the Registry by component and method name.
 */
#include "engine/scene/WiredEvent.h"

#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Registry.h"

namespace eng {

void WiredCalls::InvokeCalls(const nlohmann::json& value) const {
    auto calls_ = calls;  // a call may rewire the event
    for (const auto& call : calls_) {
        SceneObject* target = call.target.Get();
        if (!target) {
            Log::Warning(LogCategory::Scene,
                         "wired call '" + call.method + "' skipped: its target object no longer exists");
            continue;
        }
        // The flag tells a destroyed argument from one never set; a call without an object
        // argument must not be skipped here.
        if (call.hasObjectArg && !call.objectArg) {
            Log::Warning(LogCategory::Scene, "wired call '" + call.method + "' on '" + target->Name() +
                                                 "' skipped: the object it passes no longer exists");
            continue;
        }
        Guard::Run("wired call " + call.method + " on '" + target->Name() + "'", [&] {
            // The call's own value wins: Invoke(0.5) passes 2 to a call wired with 2, and 0.5 to
            // one without.
            const WiredArg arg{call.arg.is_null() ? value : call.arg, call.objectArg.Get()};
            if (!Registry::Invoke(target, call.component, call.method, arg))
                Log::Error(LogCategory::Scene,
                           "wired call: no method '" + call.method + "' on object '" + target->Name() + "'");
        });
    }
}

}  // namespace eng
