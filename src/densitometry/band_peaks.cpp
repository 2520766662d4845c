// Default band peaks: HiFi 530, 630 and 620 nm; Hexachrome 440 and 630 nm.
// They match the default band rows of the density response table.
#include "densitometry/band_peaks.h"

namespace tintora {

int32_t HiFiPeakIndex[kHiFiBands] = {13, 23, 22};
int32_t HexachromePeakIndex[kHexachromeBands] = {4, 23};

}  // namespace tintora
