/*
 * Reduces one spectrum to five single-precision numbers, with L*, a*, b* from one conversion and
 * chroma and hue from another.
 */
#include "difference/verbal_values.h"

#include "frame/narrow.h"
#include "tintora.h"

namespace tintora {

bool ReflToVerbalValues(const double *sample, int32_t illuminantObserver,
                        float values[kNumVerbalValues]) {
    double lab[3];
    double lch[3];
    if (!ReflToCIELAB(sample, illuminantObserver, lab)) return false;
    if (!ReflToCIELCH(sample, illuminantObserver, lch)) return false;

    // Stores begin only after both conversions succeed, so no partial result appears.
    values[kVerbalL] = NarrowToFloat(lab[0]);
    values[kVerbalA] = NarrowToFloat(lab[1]);
    values[kVerbalB] = NarrowToFloat(lab[2]);
    values[kVerbalC] = NarrowToFloat(lch[1]);
    values[kVerbalHue] = NarrowToFloat(lch[2]);
    return true;
}

}  // namespace tintora
