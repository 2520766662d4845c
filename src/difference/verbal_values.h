// The colour of one spectrum as the verbal colour difference sees it.
#ifndef TINTORA_DIFFERENCE_VERBAL_VALUES_H
#define TINTORA_DIFFERENCE_VERBAL_VALUES_H

#include <cstdint>

namespace tintora {

// Positions in the values written by ReflToVerbalValues.
enum VerbalValue { kVerbalL = 0, kVerbalA, kVerbalB, kVerbalC, kVerbalHue, kNumVerbalValues };

// L*, a*, b* (ReflToCIELAB) and C*, h (ReflToCIELCH) of the spectrum under the
// index, each stored in single precision (beyond the float range: +-infinity).
// Returns false, writing nothing, when either conversion fails.
bool ReflToVerbalValues(const double *sample, int32_t illuminantObserver,
                        float values[kNumVerbalValues]);

}  // namespace tintora

#endif
