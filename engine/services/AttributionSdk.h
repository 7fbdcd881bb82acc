#pragma once
// Stand-in for the attribution service's SDK. In-app events go to the analytics file as
//   {"sdk":"attribution","event":"start","values":{"af_level_achieved":"3"}}
// Conversion data, once requested, is delivered after Init to the scene object named as the
// callback receiver (the real SDK calls methods on that object by name), on the main thread
// through the dispatcher.
#include <string>

#include "engine/services/AnalyticsFile.h"

namespace eng {

class AttributionSdk {
public:
    static void SetDevKey(const std::string& devKey);
    static void SetAppId(const std::string& appId);
    static void RequestConversionData();
    static void TrackAppLaunch();
    // `callbackObject` names the scene object whose "didReceiveConversionData" and
    // "didReceiveConversionDataWithError" methods receive the conversion data.
    static void Init(const std::string& devKey, const std::string& callbackObject);
    static void TrackRichEvent(const std::string& eventName, const StringMap& values);

    static bool IsInitialized();
    static const std::string& DevKey();
    static const std::string& AppId();
    // What the stand-in reports as conversion data of an organic install.
    static std::string OrganicConversionData();
    // Forgets keys, ids and requests, as a fresh process would start.
    static void Reset();
};

}  // namespace eng
