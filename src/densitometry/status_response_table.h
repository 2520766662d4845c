// Which responses each density status has, in the order its density set
// lists them.
#ifndef TINTORA_DENSITOMETRY_STATUS_RESPONSE_TABLE_H
#define TINTORA_DENSITOMETRY_STATUS_RESPONSE_TABLE_H

#include <cstdint>

#include "frame/domain.h"

namespace tintora {

struct StatusResponses {
    int32_t count;
    int32_t responses[kNumResponses];  // the first count entries; the rest are 0
};

// One record per status 0..9.
extern const StatusResponses StatusResponseTable[kNumStatuses];

}  // namespace tintora

#endif
