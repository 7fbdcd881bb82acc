/*
 * Finds a clip by linear search, so among duplicate kinds the earliest entry wins.
 */
#include "game/audio/AudioClipDictionary.h"

namespace Tovric {

eng::AudioClip AudioClipDictionary::GetAudioClip(AudioType audioType) const {
    for (const AudioClipMsg& msg : audioClipMsgs)
        if (msg.mType == audioType) return msg.mClip;
    return {};
}

}  // namespace Tovric
