// Verbal description of how a sample differs from a standard: lightness, and
// either a*/b* (mode 0) or chroma and hue turn (mode 1).
#include <cstring>

#include "difference/verbal_texts.h"
#include "difference/verbal_values.h"
#include "difference/verbal_wording.h"
#include "frame/export.h"
#include "frame/narrow.h"

namespace {

constexpr int32_t kModeLabAxes = 0;
constexpr int32_t kModeChromaHue = 1;

void WriteText(char *buffer, const char *text) { std::memcpy(buffer, text, std::strlen(text) + 1); }

}  // namespace

int32_t TINTORA_CALL TintoraBody_VerbalColorDifference(const double *standard, const double *sample,
                                                       int32_t illuminant, int32_t mode,
                                                       char *lightnessText, char *secondText,
                                                       char *thirdText) {
    using namespace tintora;
    static_assert(kLongestVerbalText <= TINTORA_VERBAL_TEXT_SIZE, "texts fit the buffers");

    if (standard == nullptr || sample == nullptr) return 0;
    // The conversions validate the illuminant index.
    float standardValues[kNumVerbalValues];
    float sampleValues[kNumVerbalValues];
    if (!ReflToVerbalValues(standard, illuminant, standardValues)) return 0;
    if (!ReflToVerbalValues(sample, illuminant, sampleValues)) return 0;
    const bool twoAxes = (mode == kModeLabAxes || mode == kModeChromaHue);
    if (lightnessText == nullptr) return 0;
    if (twoAxes && (secondText == nullptr || thirdText == nullptr)) return 0;

    float diff[kNumVerbalValues];
    for (int i = 0; i < kNumVerbalValues; ++i) {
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL(VerbalColorDifference)(const double *standard,
                                                              const double *sample,
                                                              int32_t illuminant, int32_t mode,
                                                              char *lightnessText, char *secondText,
                                                              char *thirdText) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_VerbalColorDifference(standard, sample, illuminant, mode, lightnessText,
                                               secondText, thirdText);
}
