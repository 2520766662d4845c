// L*a*b* of many XYZ triples relative to one white point, with the bits of
// XYZToCIELab (see lab_lanes.h). Each kernel converts the largest multiple
// of its lane count not above count and returns it; the caller converts the
// rest through the export.
#ifndef TINTORA_BATCH_LAB_KERNELS_H
#define TINTORA_BATCH_LAB_KERNELS_H

#include <cstddef>

namespace tintora {
namespace batch {

std::size_t LabSse2(const double *xyz, std::size_t count, const double *white, double *lab);
std::size_t LabAvx2(const double *xyz, std::size_t count, const double *white, double *lab);

}  // namespace batch
}  // namespace tintora

#endif
