// Built-in values of the density response table.
//
// Status 0 to 3 follow ISO 5-3 Status A, E, narrow bands at the Status I
// centres, and T (T shares its red and green rows with E). The visual row is
// the ISO visual density, identical in every status that has responses.
//
// The rows 0/1, 0/2, 0/3 (Status A) and 3/3 (Status T blue) are the ISO 5-3
// spectral products, interpolated to 1 nm by a monotone cubic, summed into
// 10 nm bins with the tails folded into 400 and 700 nm, normalised to their
// sum, then given their fixed peak and negative entries with the remaining
// weights rescaled. The CCR rows 8/1, 8/2, 9/1, 9/2 and 9/3 match no
// published response: each is the Status T curve of its channel, blurred,
// stretched and shifted to its peak wavelength, then fitted the same way.
// Each of these rows keeps its required span, peak, sum and negative
// weights and is smooth with a single peak.
//
// Each row sums to 100000 within +-2; rows a status lacks are zero. The band
// rows start as the default band (shape 0.1, 0.5, 0.8, 1, 0.8, 0.5, 0.1) on
// the default peaks and are the only entries that ever change.
#include "densitometry/density_weight_table.h"

#include "frame/domain.h"

namespace tintora {

// The rows that several statuses share, each written once: the ISO visual
// row stands in every status with responses, and Status E lends its colour
// rows to Status T and the HiFi, Hexachrome and CCR statuses. The table is
// static initial data in a writable array (the band setters rewrite rows),
// which an array initializer can compose only from macros.
// clang-format off
// ISO visual density
#define TINTORA_ROW_ISO_VISUAL \
    {1, 2, 8, 27, 62, 118, 212, 366, 627, 1053,  /* 400-490 */ \
     1814, 3102, 4752, 6307, 7586, 8554, 9203, 9436, 9201, 8532,  /* 500-590 */ \
     7539, 6350, 5080, 3721, 2571, 1649, 983, 541, 295, 149, 158}  /* 600-700 */
// Status E red
#define TINTORA_ROW_STATUS_E_RED \
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  /* 400-490 */ \
     0, 0, 0, 0, 0, 0, 2, -96, 613, 10708,  /* 500-590 */ \
     29979, 27166, 17561, 8276, 3346, 1578, 525, 167, 93, 49, 33}  /* 600-700 */
// Status E green
#define TINTORA_ROW_STATUS_E_GREEN \
    {0, 0, 0, 0, 0, 0, 0, 8, 151, 943,  /* 400-490 */ \
     5226, 12116, 17037, 18826, 16962, 12986, 8450, 4564, 1953, 594,  /* 500-590 */ \
     154, 27, 2, 2, 0, 0, 0, 0, 0, 0, 0}  /* 600-700 */
// Status E blue
#define TINTORA_ROW_STATUS_E_BLUE \
    {3155, 5865, 11259, 15604, 18654, 17295, 14262, 8912, 3619, 1174,  /* 400-490 */ \
     191, 8, 1, 2, 0, 0, 0, 0, 0, 0,  /* 500-590 */ \
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}  /* 600-700 */

int32_t DensityWeightTable[kNumStatuses][kNumResponses][kNumWavelengths] = {
    {
        // status 0
        // 0/0: visual
        TINTORA_ROW_ISO_VISUAL,
        // 0/1: Status A red (fitted)
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 400-490
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 500-590
         1081, 15386, 32156, 25506, 14116, 6776, 2852, 1251, 522, 213, 140},  // 600-700
        // 0/2: Status A green (fitted)
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 400-490
         114, 3174, 18992, 30748, 25465, 14275, 5546, 1437, 230, 20,  // 500-590
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 600-700
        // 0/3: Status A blue (fitted)
        {0, 0, 2742, 20848, 31698, 26447, 13897, 3955, 423, -7,  // 400-490
         -2, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 500-590
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 600-700
        {},  // 0/4: none
        {},  // 0/5: none
        {},  // 0/6: none
        {},  // 0/7: none
        {},  // 0/8: none
    },
    {
        // status 1
        // 1/0: visual
        TINTORA_ROW_ISO_VISUAL,
        // 1/1: Status E red
        TINTORA_ROW_STATUS_E_RED,
        // 1/2: Status E green
        TINTORA_ROW_STATUS_E_GREEN,
        // 1/3: Status E blue
        TINTORA_ROW_STATUS_E_BLUE,
        {},  // 1/4: none
        {},  // 1/5: none
        {},  // 1/6: none
        {},  // 1/7: none
        {},  // 1/8: none
    },
    {
        // status 2
        // 2/0: visual
        TINTORA_ROW_ISO_VISUAL,
        // 2/1: narrow band 625 nm
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 400-490
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 500-590
         0, 7800, 42200, 42200, 7800, 0, 0, 0, 0, 0, 0},  // 600-700
        // 2/2: narrow band 535 nm
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 400-490
         0, 0, 7800, 42200, 42200, 7800, 0, 0, 0, 0,  // 500-590
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 600-700
        // 2/3: narrow band 430 nm
        {0, 529, 25224, 48494, 25224, 529, 0, 0, 0, 0,  // 400-490
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 500-590
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 600-700
        {},  // 2/4: none
        {},  // 2/5: none
        {},  // 2/6: none
        {},  // 2/7: none
        {},  // 2/8: none
    },
    {
        // status 3
        // 3/0: visual
        TINTORA_ROW_ISO_VISUAL,
        // 3/1: red, as status 1
        TINTORA_ROW_STATUS_E_RED,
        // 3/2: green, as status 1
        TINTORA_ROW_STATUS_E_GREEN,
        // 3/3: Status T blue (fitted)
        {1183, 2493, 5561, 8483, 11448, 13192, 14004, 13580, 11901, 9104,  // 400-490
         5643, 2589, 753, 65, -2, 1, 0, 0, 0, 0,  // 500-590
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 600-700
        {},  // 3/4: none
        {},  // 3/5: none
        {},  // 3/6: none
        {},  // 3/7: none
        {},  // 3/8: none
    },
    {
        // status 4
        {},  // 4/0: none
        {},  // 4/1: none
        {},  // 4/2: none
        {},  // 4/3: none
        {},  // 4/4: none
        {},  // 4/5: none
        {},  // 4/6: none
        {},  // 4/7: none
        {},  // 4/8: none
    },
    {
        // status 5
        // 5/0: visual
        TINTORA_ROW_ISO_VISUAL,
        {},  // 5/1: none
        {},  // 5/2: none
        {},  // 5/3: none
        {},  // 5/4: none
        {},  // 5/5: none
        {},  // 5/6: none
        {},  // 5/7: none
        {},  // 5/8: none
    },
    {
        // status 6
        // 6/0: visual
        TINTORA_ROW_ISO_VISUAL,
        // 6/1: red, as status 1
        TINTORA_ROW_STATUS_E_RED,
        // 6/2: green, as status 1
        TINTORA_ROW_STATUS_E_GREEN,
        // 6/3: blue, as status 1
        TINTORA_ROW_STATUS_E_BLUE,
        // 6/4: HiFi band, default peak 530 nm
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 400-490
         2632, 13158, 21053, 26314, 21053, 13158, 2632, 0, 0, 0,  // 500-590
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 600-700
        // 6/5: HiFi band, default peak 630 nm
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 400-490
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 500-590
         2632, 13158, 21053, 26314, 21053, 13158, 2632, 0, 0, 0, 0},  // 600-700
        // 6/6: HiFi band, default peak 620 nm
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 400-490
         0, 0, 0, 0, 0, 0, 0, 0, 0, 2632,  // 500-590
         13158, 21053, 26314, 21053, 13158, 2632, 0, 0, 0, 0, 0},  // 600-700
        {},  // 6/7: none
        {},  // 6/8: none
    },
    {
        // status 7
        // 7/0: visual
        TINTORA_ROW_ISO_VISUAL,
        // 7/1: red, as status 1
        TINTORA_ROW_STATUS_E_RED,
        // 7/2: green, as status 1
        TINTORA_ROW_STATUS_E_GREEN,
        // 7/3: blue, as status 1
        TINTORA_ROW_STATUS_E_BLUE,
        {},  // 7/4: none
        {},  // 7/5: none
        {},  // 7/6: none
        // 7/7: Hexachrome band, default peak 440 nm
        {0, 2632, 13158, 21053, 26314, 21053, 13158, 2632, 0, 0,  // 400-490
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 500-590
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 600-700
        // 7/8: Hexachrome band, default peak 630 nm
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 400-490
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 500-590
         2632, 13158, 21053, 26314, 21053, 13158, 2632, 0, 0, 0, 0},  // 600-700
    },
    {
        // status 8
        // 8/0: visual
        TINTORA_ROW_ISO_VISUAL,
        // 8/1: CCR red (fitted)
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 400-490
         0, 0, 0, 0, 0, 0, 0, -21, 959, 6426,  // 500-590
         18193, 25075, 21551, 14136, 7427, 3455, 1628, 693, 256, 114, 109},  // 600-700
        // 8/2: CCR green (fitted)
        {0, 0, 0, 0, 0, 0, 0, -5, 210, 1236,  // 400-490
         5104, 11763, 16972, 18755, 17057, 13061, 8478, 4572, 1961, 632,  // 500-590
         167, 32, 4, 1, 1, 0, 0, 0, 0, 0, 0},  // 600-700
        // 8/3: blue, as status 1
        TINTORA_ROW_STATUS_E_BLUE,
        {},  // 8/4: none
        {},  // 8/5: none
        {},  // 8/6: none
        {},  // 8/7: none
        {},  // 8/8: none
    },
    {
        // status 9
        // 9/0: visual
        TINTORA_ROW_ISO_VISUAL,
        // 9/1: CCR red (fitted)
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 400-490
         0, 0, 0, 0, 0, 0, 0, -79, 850, 6240,  // 500-590
         18347, 25323, 21533, 14114, 7398, 3439, 1642, 705, 258, 116, 114},  // 600-700
        // 9/2: CCR green (fitted)
        {0, 0, 0, 0, 0, 0, 0, 42, 313, 1570,  // 400-490
         5849, 12040, 16102, 17519, 16065, 12724, 8757, 5159, 2524, 958,  // 500-590
         289, 78, 12, -1, 0, 0, 0, 0, 0, 0, 0},  // 600-700
        // 9/3: CCR blue (fitted)
        {758, 2037, 5050, 8920, 12543, 14950, 15739, 14731, 11940, 7904,  // 400-490
         3913, 1282, 221, 17, -3, 0, 0, 0, 0, 0,  // 500-590
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 600-700
        {},  // 9/4: none
        {},  // 9/5: none
        {},  // 9/6: none
        {},  // 9/7: none
        {},  // 9/8: none
    },

};
// clang-format on

#undef TINTORA_ROW_ISO_VISUAL
#undef TINTORA_ROW_STATUS_E_RED
#undef TINTORA_ROW_STATUS_E_GREEN
#undef TINTORA_ROW_STATUS_E_BLUE

}  // namespace tintora
