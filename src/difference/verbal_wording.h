// Choice of the words of the verbal colour difference from single-precision
// differences (sample minus standard).
#ifndef TINTORA_DIFFERENCE_VERBAL_WORDING_H
#define TINTORA_DIFFERENCE_VERBAL_WORDING_H

namespace tintora {

// "On Target" within 0.5 either way; beyond, `positive` for a difference of
// zero or more and `negative` otherwise.
const char *AxisWord(float difference, const char *positive, const char *negative);

// Word for a hue turn `hueDifference` of a sample from a standard at hue angle
// `standardHue` (degrees): the colour the sample has moved towards.
const char *HueTurnWord(float standardHue, float hueDifference);

}  // namespace tintora

#endif
