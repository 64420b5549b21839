#pragma once

#include <array>
#include <cstddef>

// The string IDs of the eighteen host parameters: the vocabulary shared by the signal chain,
// the slots, the preset files, the state blob and the editor.
namespace tolvar::ids
{
inline constexpr const char* bypassOn = "bypassOn";
inline constexpr const char* inputGain = "inputGain";
inline constexpr const char* outputGain = "outputGain";
inline constexpr const char* headroom = "headroom";
inline constexpr const char* trafoOn = "trafoOn";
inline constexpr const char* wetPolarity = "wetPolarity";
inline constexpr const char* msDelayForPhase = "msDelayForPhase";
inline constexpr const char* globalMix = "globalMix";
inline constexpr const char* clipMode = "clipMode";
inline constexpr const char* bassFrequency = "bassFrequency";
inline constexpr const char* bassAmplitude = "bassAmplitude";
inline constexpr const char* bassDrive = "bassDrive";
inline constexpr const char* bassDriveAmount = "bassDriveAmount";
inline constexpr const char* tol = "tol";
inline constexpr const char* mainDriveFrequency = "mainDriveFrequency";
inline constexpr const char* mainDriveQ = "mainDriveQ";
inline constexpr const char* mainDriveSaturation = "mainDriveSaturation";
inline constexpr const char* mainDriveAmount = "mainDriveAmount";

inline constexpr int numParameters = 18;

// Host order: group by group.
inline constexpr std::array<const char*, numParameters> all {
    bypassOn, inputGain, outputGain, headroom,
    trafoOn, wetPolarity, msDelayForPhase, globalMix, clipMode,
    bassFrequency, bassAmplitude, bassDrive, bassDriveAmount, tol,
    mainDriveFrequency, mainDriveQ, mainDriveSaturation, mainDriveAmount
};

inline constexpr int numTracked = 17;

// Every parameter except bypassOn. This order indexes the slot baselines and the state blob:
// never reorder it.
inline constexpr std::array<const char*, numTracked> trackedIds {
    inputGain, bassFrequency, outputGain, headroom, bassAmplitude, bassDrive, bassDriveAmount,
    tol, mainDriveFrequency, mainDriveQ, mainDriveSaturation, mainDriveAmount, clipMode,
    trafoOn, wetPolarity, msDelayForPhase, globalMix
};

// The position of a parameter in trackedIds, or numTracked when it is not tracked.
constexpr std::size_t trackedIndexOf (const char* id)
{
    const auto same = [] (const char* a, const char* b) {
        for (; *a != 0 && *a == *b; ++a, ++b) {}
        return *a == *b;
    };
    for (size_t i = 0; i < trackedIds.size(); ++i)
        if (same (trackedIds[i], id))
            return i;
    return (size_t) numTracked;
}
} // namespace tolvar::ids
