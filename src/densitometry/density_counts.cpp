// Counts of statuses and responses, for hosts that size their tables.
#include "densitometry/density_weight_table.h"
#include "densitometry/status_response_table.h"
#include "frame/domain.h"
#include "frame/export.h"

// Each exported function holds an FpFirewall for its whole call and forwards to a TintoraBody_
// function, which returns a constant or reads a per-status count from a table.
int32_t TINTORA_CALL TintoraBody_GetNumStatuses(void) { return tintora::kNumStatuses; }

TINTORA_EXPORT_FN int32_t TINTORA_CALL(GetNumStatuses)(void) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_GetNumStatuses();
}

// ReflToDensities writes this many doubles for every status it accepts, so a caller's set must
// have this size.
int32_t TINTORA_CALL TintoraBody_GetNumResponses(void) { return tintora::kNumResponses; }

TINTORA_EXPORT_FN int32_t TINTORA_CALL(GetNumResponses)(void) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_GetNumResponses();
}

int32_t TINTORA_CALL TintoraBody_GetNumStatusResponses(int32_t status) {
    // Tested before indexing: -1 or kNumStatuses itself gives 0 instead of a read outside the
    // table.
    if (status < 0 || status >= tintora::kNumStatuses) return 0;
    return tintora::StatusResponseTable[status].count;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(GetNumStatusResponses)(int32_t status) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_GetNumStatusResponses(status);
}
