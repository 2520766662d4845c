// Statuses 4 and 5 have no table responses: their "response" is a wavelength
// (in nm, or as an index). HiFi adds bands 4, 5, 6 and Hexachrome 7, 8 to the
// visual and the three colour responses.
#include "densitometry/status_response_table.h"

namespace tintora {

const StatusResponses StatusResponseTable[kNumStatuses] = {
    {4, {0, 1, 2, 3, 0, 0, 0, 0, 0}},  // 0
    {4, {0, 1, 2, 3, 0, 0, 0, 0, 0}},  // 1
    {4, {0, 1, 2, 3, 0, 0, 0, 0, 0}},  // 2
    {4, {0, 1, 2, 3, 0, 0, 0, 0, 0}},  // 3
    {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 4: single wavelength
    {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 5: Spectral X
    {7, {0, 1, 2, 3, 4, 5, 6, 0, 0}},  // 6: HiFi
    {6, {0, 1, 2, 3, 7, 8, 0, 0, 0}},  // 7: Hexachrome
    {4, {0, 1, 2, 3, 0, 0, 0, 0, 0}},  // 8: CCR
    {4, {0, 1, 2, 3, 0, 0, 0, 0, 0}},  // 9: CCR
};

}  // namespace tintora
