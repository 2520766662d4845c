// The byte encoding of linear device RGB values: entry i is the 8-bit value
// of the linear value i/1000.
#ifndef TINTORA_COLORIMETRY_RGB_ENCODING_TABLE_H
#define TINTORA_COLORIMETRY_RGB_ENCODING_TABLE_H

#include <array>
#include <cstdint>

namespace tintora {

constexpr int kRgbEncodingSize = 1000;

extern const std::array<uint8_t, kRgbEncodingSize> kRgbEncodingTable;

}  // namespace tintora

#endif
