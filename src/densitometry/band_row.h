// Rebuilding a movable band row (HiFi and Hexachrome responses) of the
// density response table.
#ifndef TINTORA_DENSITOMETRY_BAND_ROW_H
#define TINTORA_DENSITOMETRY_BAND_ROW_H

#include <cstdint>

namespace tintora {

// Clears row [status][response] and writes the count-sample shape from sample
// start on, scaled to sum to exactly 100000 (the rounding remainder goes to
// the centre). A shape summing to 0 or NaN, or whose scaled weights do not fit
// 32-bit integers, leaves the row all zero. A band that would leave the row,
// or an index outside the table, changes nothing.
void BuildBandRow(int32_t status, int32_t response, int32_t count, int32_t start,
                  const double *shape);

}  // namespace tintora

#endif
