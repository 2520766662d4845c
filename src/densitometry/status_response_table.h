// Which responses each density status has, in the order its density set
// lists them.
#ifndef TINTORA_DENSITOMETRY_STATUS_RESPONSE_TABLE_H
#define TINTORA_DENSITOMETRY_STATUS_RESPONSE_TABLE_H

#include <cstdint>

namespace tintora {

struct StatusResponses {
    int32_t count;
    int32_t responses[9];  // the first count entries; the rest are 0
};

// One record per status 0..9.
extern const StatusResponses StatusResponseTable[10];

}  // namespace tintora

#endif
