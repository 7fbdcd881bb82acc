#pragma once
// Stand-in for the social network SDK's analytics. App events go to the analytics file as
//   {"sdk":"social","event":"AdImpression","value_to_sum":1,"values":{"ad_type":"Reward"}}
// ("value_to_sum" only when one is given).
#include <optional>
#include <string>

#include "engine/services/AnalyticsFile.h"

namespace eng {

class SocialSdk {
public:
    static void Init();
    static bool IsInitialized();
    static void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                            const StringMap& parameters);
    static void Reset();
};

}  // namespace eng
