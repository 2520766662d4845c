// Counts of statuses and responses, for hosts that size their tables.
#include "densitometry/density_weight_table.h"
#include "densitometry/status_response_table.h"
#include "frame/export.h"

TINTORA_EXPORT_FN int32_t TINTORA_CALL GetNumStatuses(void) {
    tintora::FpFirewall firewall;
    return tintora::kTableStatuses;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL GetNumResponses(void) {
    tintora::FpFirewall firewall;
    return tintora::kTableResponses;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL GetNumStatusResponses(int32_t status) {
    tintora::FpFirewall firewall;
    if (status < 0 || status >= tintora::kTableStatuses) return 0;
    return tintora::StatusResponseTable[status].count;
}
