// The texts of the verbal colour difference, the colour of one spectrum as it
// sees it, and the choice of its words.
#ifndef TINTORA_DIFFERENCE_VERBAL_DIFFERENCE_H
#define TINTORA_DIFFERENCE_VERBAL_DIFFERENCE_H

#include <cstdint>

namespace tintora {

// The nine texts of the verbal colour difference. The longest take 11 bytes
// with their terminating zero, the buffer size hosts provide.
inline constexpr char kOnTarget[] = "On Target";
inline constexpr char kTooLight[] = "Too Light";
inline constexpr char kTooDark[] = "Too Dark";
inline constexpr char kTooRed[] = "Too Red";
inline constexpr char kTooGreen[] = "Too Green";
inline constexpr char kTooYellow[] = "Too Yellow";
inline constexpr char kTooBlue[] = "Too Blue";
inline constexpr char kTooBright[] = "Too Bright";
inline constexpr char kTooDull[] = "Too Dull";

// Longest text with its terminating zero.
inline constexpr int kLongestVerbalText = sizeof(kTooYellow);
static_assert(sizeof(kTooBright) == kLongestVerbalText, "longest texts");

// The colour of one spectrum as the verbal colour difference sees it.

// Positions in the values written by ReflToVerbalValues.
enum VerbalValue { kVerbalL = 0, kVerbalA, kVerbalB, kVerbalC, kVerbalHue, kNumVerbalValues };

// L*, a*, b* (ReflToCIELAB) and C*, h (ReflToCIELCH) of the spectrum under the
// index, each stored in single precision (beyond the float range: +-infinity).
// Returns false, writing nothing, when either conversion fails.
bool ReflToVerbalValues(const double *sample, int32_t illuminantObserver,
                        float values[kNumVerbalValues]);

// Choice of the words of the verbal colour difference from single-precision
// differences (sample minus standard).

// "On Target" within 0.5 either way; beyond, `positive` for a difference of
// zero or more and `negative` otherwise.
const char *AxisWord(float difference, const char *positive, const char *negative);

// Word for a hue turn `hueDifference` of a sample from a standard at hue angle
// `standardHue` (degrees): the colour the sample has moved towards.
const char *HueTurnWord(float standardHue, float hueDifference);

}  // namespace tintora

#endif
