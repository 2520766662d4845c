// Swatch colours for the screen: XYZ under the measurement's white, adapted
// to D65 with the Bradford transform and encoded as sRGB. Only an
// approximation of the printed colour (the report says so).
#ifndef TINTORA_TOOL_SCREEN_COLOUR_H
#define TINTORA_TOOL_SCREEN_COLOUR_H

#include "report_model.h"

namespace report {

// xyz and white on the scale where the white has Y = 100. Out-of-gamut
// values are clipped per channel and flagged; non-finite input gives a
// clipped mid grey.
ScreenColour XyzToScreenColour(const double xyz[3], const double white[3]);

}  // namespace report

#endif  // TINTORA_TOOL_SCREEN_COLOUR_H
