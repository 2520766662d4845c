// Verbal description of how a sample differs from a standard: lightness, and
// either a*/b* (mode 0) or chroma and hue turn (mode 1).
#include "difference/verbal_difference.h"

#include <cmath>
#include <cstring>

#include "frame/export.h"
#include "frame/narrow.h"
#include "tintora.h"

namespace {

// Any other mode value is not an error: only the lightness text is written and the call still
// returns 1.
constexpr int32_t kModeLabAxes = 0;
constexpr int32_t kModeChromaHue = 1;

// Copies the terminating zero too. No size is passed, so the caller's buffer must hold
// strlen(text) + 1 bytes, at most kLongestVerbalText.
void WriteText(char *buffer, const char *text) { std::memcpy(buffer, text, std::strlen(text) + 1); }

}  // namespace

int32_t TINTORA_CALL tintora::VerbalColorDifference(const double *standard, const double *sample,
                                                    int32_t illuminant, int32_t mode,
                                                    char *lightnessText, char *secondText,
                                                    char *thirdText) {
    using namespace tintora;
    // The buffers arrive as bare pointers whose length cannot be tested at run time, so this
    // compile-time check is what ties the texts to the size promised to callers.
    static_assert(kLongestVerbalText <= TINTORA_VERBAL_TEXT_SIZE, "texts fit the buffers");

    if (standard == nullptr || sample == nullptr) return 0;
    // The conversions validate the illuminant index.
    float standardValues[kNumVerbalValues];
    float sampleValues[kNumVerbalValues];
    if (!ReflToVerbalValues(standard, illuminant, standardValues)) return 0;
    if (!ReflToVerbalValues(sample, illuminant, sampleValues)) return 0;
    const bool twoAxes = (mode == kModeLabAxes || mode == kModeChromaHue);
    // Every return of 0 comes before the first WriteText, so a failed call leaves the text buffers
    // untouched.
    if (lightnessText == nullptr) return 0;
    // The second and third buffers may be null when the mode is neither of the two, since nothing
    // is written to them then.
    if (twoAxes && (secondText == nullptr || thirdText == nullptr)) return 0;

    float diff[kNumVerbalValues];
    for (int i = 0; i < kNumVerbalValues; ++i) {
        // Both operands were already rounded to float; the subtraction runs in double and its
        // result is narrowed once more.
        diff[i] = NarrowToFloat(static_cast<double>(sampleValues[i]) - standardValues[i]);
    }

    WriteText(lightnessText, AxisWord(diff[kVerbalL], kTooLight, kTooDark));
    if (mode == kModeLabAxes) {
        WriteText(secondText, AxisWord(diff[kVerbalA], kTooRed, kTooGreen));
        WriteText(thirdText, AxisWord(diff[kVerbalB], kTooYellow, kTooBlue));
    } else if (mode == kModeChromaHue) {
        WriteText(secondText, AxisWord(diff[kVerbalC], kTooBright, kTooDull));
        // The plain difference of the angles, not brought into -180..180.
        WriteText(thirdText, HueTurnWord(standardValues[kVerbalHue], diff[kVerbalHue]));
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL VerbalColorDifference(const double *standard,
                                                             const double *sample,
                                                             int32_t illuminant, int32_t mode,
                                                             char *lightnessText, char *secondText,
                                                             char *thirdText) {
    // Lives until the return, so it spans the whole calculation.
    tintora::FpFirewall firewall;
    return tintora::VerbalColorDifference(standard, sample, illuminant, mode, lightnessText,
                                          secondText, thirdText);
}

namespace tintora {

bool ReflToVerbalValues(const double *sample, int32_t illuminantObserver,
                        float values[kNumVerbalValues]) {
    double lab[3];
    double lch[3];
    // Both conversions finish before the first store, so a failure in the second cannot leave
    // values half filled.
    if (!ReflToCIELAB(sample, illuminantObserver, lab)) return false;
    if (!ReflToCIELCH(sample, illuminantObserver, lch)) return false;

    values[kVerbalL] = NarrowToFloat(lab[0]);
    values[kVerbalA] = NarrowToFloat(lab[1]);
    values[kVerbalB] = NarrowToFloat(lab[2]);
    values[kVerbalC] = NarrowToFloat(lch[1]);
    values[kVerbalHue] = NarrowToFloat(lch[2]);
    return true;
}

}  // namespace tintora

namespace tintora {
namespace {

// Hue sectors, each covering lower < h <= upper, with the word for a
// counter-clockwise turn (difference >= 0) and for a clockwise one.
struct HueSector {
    double lower;
    double upper;
    const char *counterClockwise;
    const char *clockwise;
};

// The sectors join without gaps or overlap from 35 to 325, so at most one matches. A hue of
// exactly 55 falls in the first, not the second.
constexpr HueSector kHueSectors[] = {
    {35.0, 55.0, kTooYellow, kTooRed},     {55.0, 125.0, kTooGreen, kTooRed},
    {125.0, 145.0, kTooGreen, kTooYellow}, {145.0, 215.0, kTooBlue, kTooYellow},
    {215.0, 235.0, kTooBlue, kTooGreen},   {235.0, 305.0, kTooRed, kTooGreen},
    {305.0, 325.0, kTooRed, kTooBlue},
};

}  // namespace

const char *AxisWord(float difference, const char *positive, const char *negative) {
    const double d = difference;
    // The limit is inclusive: 0.5 is on target, -0.75 gives the negative word. A NaN fails both
    // comparisons and also gets the negative word.
    if (std::fabs(d) <= 0.5) return kOnTarget;
    return (d >= 0.0) ? positive : negative;
}

const char *HueTurnWord(float standardHue, float hueDifference) {
    const double dh = hueDifference;
    if (std::fabs(dh) <= 0.5) return kOnTarget;
    const double h = standardHue;
    for (const HueSector &sector : kHueSectors) {
        // For a standard hue of 90 the 55 to 125 sector matches: a difference of +3 gives "Too
        // Green", -3 gives "Too Red".
        if (sector.lower < h && h <= sector.upper) {
            return (dh >= 0.0) ? sector.counterClockwise : sector.clockwise;
        }
    }
    // Around red: h <= 35 or h > 325 (a NaN hue lands here too).
    return (dh >= 0.0) ? kTooYellow : kTooBlue;
}

}  // namespace tintora
