// Range test for an IlluminantObserver argument, shared by the exports of the
// colour-difference family that validate the index themselves.
#ifndef TINTORA_DIFFERENCE_ILLUMINANT_RANGE_H
#define TINTORA_DIFFERENCE_ILLUMINANT_RANGE_H

#include <cstdint>

#include "tintora.h"

namespace tintora {

inline bool IsIlluminantObserver(int32_t index) {
    return index >= 0 && index < TINTORA_NUM_ILLUMINANT_OBSERVERS;
}

}  // namespace tintora

#endif
