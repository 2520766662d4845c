// The encoding table is built by the compiler from its two parts: a hand-set
// toe for the darkest linear values, where the encoding rises in coarse steps,
// and from 69 on the entry at which each further byte value starts.
#include "colorimetry/rgb_encoding_table.h"

namespace tintora {
namespace {

constexpr int kToeSize = 23;
constexpr uint8_t kToe[kToeSize] = {0,  0,  0,  0,  5,  10, 15, 20, 25, 30, 35, 40,
                                    41, 48, 50, 55, 56, 58, 60, 63, 64, 65, 67};

constexpr int kFirstStartValue = 69;
constexpr int kNumStarts = 256 - kFirstStartValue;
// Entry at which byte value kFirstStartValue + k starts; each value holds up
// to the entry before the next start, 255 to the end of the table.
constexpr int16_t kStartEntries[kNumStarts] = {
    23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  35,  36,  37,  38,  40,  41,  42,  43,
    45,  // 69..88
    47,  48,  50,  51,  52,  54,  56,  58,  60,  62,  63,  65,  67,  69,  71,  73,  75,  77,  79,
    81,  // 89..108
    84,  86,  88,  91,  94,  96,  98,  101, 104, 106, 109, 112, 115, 118, 121, 124, 127, 130, 133,
    136,  // 109..128
    139, 143, 146, 149, 153, 156, 159, 163, 167, 171, 174, 178, 182, 186, 189, 193, 198, 202, 206,
    211,  // 129..148
    215, 219, 224, 228, 233, 237, 242, 246, 251, 255, 260, 265, 270, 275, 280, 285, 291, 296, 301,
    306,  // 149..168
    312, 317, 323, 328, 334, 340, 346, 351, 357, 363, 369, 374, 380, 387, 393, 399, 405, 412, 418,
    425,  // 169..188
    432, 438, 445, 452, 459, 465, 472, 479, 486, 493, 501, 508, 515, 523, 531, 538, 545, 552, 560,
    568,  // 189..208
    575, 583, 590, 599, 606, 614, 622, 630, 639, 647, 655, 664, 673, 682, 690, 698, 707, 716, 725,
    735,  // 209..228
    743, 752, 761, 769, 779, 787, 797, 806, 814, 824, 834, 844, 853, 863, 873, 882, 892, 902, 912,
    922,                               // 229..248
    932, 942, 952, 963, 974, 984, 994  // 249..255
};

constexpr std::array<uint8_t, kRgbEncodingSize> BuildEncodingTable() {
    std::array<uint8_t, kRgbEncodingSize> table{};
    for (int i = 0; i < kToeSize; ++i) table[i] = kToe[i];
    for (int k = 0; k < kNumStarts; ++k) {
        const int end = k + 1 < kNumStarts ? kStartEntries[k + 1] : kRgbEncodingSize;
        for (int i = kStartEntries[k]; i < end; ++i) {
            table[i] = static_cast<uint8_t>(kFirstStartValue + k);
        }
    }
    return table;
}

static_assert(kStartEntries[0] == kToeSize, "the start entries continue the toe");

}  // namespace

// Evaluated by the compiler: the table is constant data, never filled at load.
constexpr std::array<uint8_t, kRgbEncodingSize> kRgbEncodingTable = BuildEncodingTable();

static_assert(kRgbEncodingTable[0] == 0 && kRgbEncodingTable[kRgbEncodingSize - 1] == 255,
              "the encoding runs from 0 to 255");
static_assert(kRgbEncodingTable[316] == 169 && kRgbEncodingTable[317] == 170,
              "each value holds up to the entry before the next start");

}  // namespace tintora
