/*
 * Searches one list of kind and clip pairs in either direction; the pointer TypeOf gives points
 * into that list and dangles once it reallocates.
 */
#include "game/audio/AudioClipDictionary.h"

namespace Tovric {

eng::AudioClip AudioClipDictionary::GetAudioClip(AudioType audioType) const {
    for (const AudioClipMsg& msg : audioClipMsgs)
        if (msg.mType == audioType) return msg.mClip;
    return {};
}

const AudioType* AudioClipDictionary::TypeOf(const eng::AudioClip& clip) const {
    for (const AudioClipMsg& msg : audioClipMsgs)
        if (msg.mClip == clip) return &msg.mType;
    return nullptr;
}

}  // namespace Tovric
