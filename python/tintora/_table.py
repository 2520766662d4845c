"""The table of numpy functions: one entry per batch entry point of libtintora_batch.

Argument names are the C names of the exports (the Python names are their
snake_case forms unless given).
"""
import numpy as np

from ._functions import (DENSITY_SET, SPECTRALX_POINT, SPECTRUM, TRIPLE, VERBAL_TEXT, Input,
                         Output, Parameter, BatchForm, array, illuminant, integer, pol_weights, real,
                         response, row_count, snake, status)

INT = np.int32


def spectra(c_name="sample", doc="Reflectance spectra at 400, 410, ..., 700 nm.", **options):
    options.setdefault("name", "spectra" if c_name == "sample" else None)
    return Input(c_name, SPECTRUM, doc, **options)


def triples(c_name, doc, **options):
    return Input(c_name, TRIPLE, doc, **options)


def values(c_name, doc, dtype=np.float64):
    return Input(c_name, 0, doc, dtype)


def targets(c_name, of):
    return Input(c_name, 4, "Polarisation targets of weight pairs 0..3 of the %s." % of)


REFERENCE = array("reference", SPECTRUM, "the unprinted paper, whose density is subtracted; "
                  "None for absolute densities", optional=True, spectra=True)
REFERENCE_TARGETS = array("referenceTargets", 4, "polarisation targets of the reference",
                          optional=True)
SUBSTRATE = array("substrate", SPECTRUM, "the unprinted substrate", spectra=True)
RESPONSE = response("response", "density response 0..8 (status 4: a wavelength in nm, "
                    "391..709; status 5: a wavelength index 0..30)")
N_FACTOR = real("nFactor", "Yule-Nielsen n factor (0 writes 100 and fails)", 1.0)
WEIGHT_L = real("weightL", "lightness weight kL", 1.0)
WEIGHT_C = real("weightC", "chroma weight kC", 1.0)
TINT_PERCENTS = Input("tintPercents", 3, "Tint percentages 0..100 of inks 1..3 (entries "
                      "past the ink count are not read).", INT)
TINT_PERCENT = values("tintPercent", "Tint percentage, 0 bare substrate .. 100 solid.", INT)
SOLID, TINT = spectra("solid", "Spectra of the solid ink."), spectra("tint", "Spectra of the tint.")
# The exports take the sample first (lab1) and the standard second (lab2).
LAB1 = triples("lab1", "L*a*b* of the samples (the export's lab1).", name="sample")
LAB2 = triples("lab2", "L*a*b* of the standards (the export's lab2).", name="standard")


def density_out(c_name="density", doc="Density."):
    return Output(c_name, 0, doc)


def colour_out(c_name, doc):
    return Output(c_name, 0, doc + " Packed device colour: red bits 0-7, green 8-15, "
                  "blue 16-23.", INT)


def spectral_out(c_name, doc):
    return Output(c_name, SPECTRUM, doc, spectrum=True)


METRIC_BITS = {"de76": 1, "de94": 2, "cmc": 4, "de2000": 8}


def _metric_mask(metrics, percent):
    mask = 0
    for name in metrics:
        mask |= METRIC_BITS[name]
    return mask, None


def _colorimetry(function, export, summary, source, output, doc, index=True, results=True,
                 batch=None):
    return BatchForm(function, batch or export, export, summary, [source],
                [illuminant()] if index else [], [Output(output, TRIPLE, doc)],
                results=results)


def _metamerism(function, export, summary, first, second):
    """A pair of spectra under two illuminants (by default D65/10, then A/10)."""
    return BatchForm(function, export, export, summary,
                [spectra("refl1", "Spectra of the standards (the export's refl1).",
                         name="standard"),
                 spectra("refl2", "Spectra of the samples (the export's refl2).", name="sample")],
                [illuminant(first, snake(first), "D65/10"),
                 illuminant(second, snake(second), "A/10")],
                [Output("metamerismIndex", 0, "Metamerism index.")])


SPECTRA = spectra()
# The first batch entry points name their spectra so.
LEGACY_SPECTRA = spectra("spectra", export_name="sample")
XYZ = triples("xyz", "CIE XYZ (white has Y near 100).")
LAB = triples("lab", "CIE L*a*b*.")

FORMS = [
    # ---- Tristimulus values and CIE colour spaces
    _colorimetry("refl_to_xyz", "ReflToXYZ", "CIE XYZ tristimulus values of spectra.",
                 LEGACY_SPECTRA, "xyz", "X, Y, Z (white has Y near 100).", results=False),
    _colorimetry("refl_to_lab", "ReflToCIELAB", "CIE L*a*b* of spectra.", LEGACY_SPECTRA, "lab",
                 "L*, a*, b*.", results=False),
    _colorimetry("refl_to_lch", "ReflToCIELCH",
                 "CIE L*C*h of spectra (a*, b* rounded to hundredths before C* and h).",
                 LEGACY_SPECTRA, "lch", "L*, C*, h (degrees, 0 <= h < 360).", results=False),
    # The three above in one call (the tristimulus sums once), for callers
    # that want all three of the same spectra.
    BatchForm("_refl_to_colorimetry", "ReflToColorimetry",
         "ReflToXYZ, ReflToCIELAB and ReflToCIELCH",
         "CIE XYZ, L*a*b* and L*C*h of spectra, their tristimulus sums taken once.",
         [LEGACY_SPECTRA], [illuminant()],
         [Output("xyz", TRIPLE, "X, Y, Z."), Output("lab", TRIPLE, "L*, a*, b*."),
          Output("lch", TRIPLE, "L*, C*, h (degrees, 0 <= h < 360).")], results=False),
    BatchForm("refl_to_xyz_contributions", "ReflToXYZs", "ReflToXYZs",
         "Per-wavelength contributions to X, Y and Z of spectra.", [SPECTRA], [illuminant()],
         [Output(c, SPECTRUM, "%s contribution at each wavelength." % c[0].upper())
          for c in ("xContributions", "yContributions", "zContributions")]),
    _colorimetry("xyz_to_lab", "XYZToCIELab", "CIE L*a*b* of XYZ, relative to the white "
                 "point of the illuminant.", XYZ, "lab", "L*, a*, b*."),
    _colorimetry("xyz_to_lch", "XYZToCIELCH", "CIE L*C*h of XYZ.", XYZ, "lch", "L*, C*, h."),
    _colorimetry("lab_to_lch", "CIELabToCIELCH", "L*C*h of L*a*b* (a*, b* rounded to "
                 "hundredths, a* of 0 taken as 0.000001, 0 <= h < 360).", LAB, "lch",
                 "L*, C*, h.", index=False),
    _colorimetry("lab_to_xyz", "LabToXYZ", "XYZ of L*a*b* (intermediate ratios rounded to "
                 "millionths).", LAB, "xyz", "X, Y, Z."),
    BatchForm("xyz_to_chromaticity", "XYZToxyz", "XYZToxyz", "Chromaticity coordinates x, y, z "
         "of XYZ (a zero or NaN sum fails).", [XYZ], [],
         [Output(c, 0, "Chromaticity %s." % c) for c in "xyz"]),
    _colorimetry("xyz_to_luv", "XYZToCIELUV", "CIE L*u*v* of XYZ (X = Y = Z = 0 gives NaN "
                 "u*, v*).", XYZ, "luv", "L*, u*, v*."),
    _colorimetry("refl_to_luv", "ReflToCIELUV", "CIE L*u*v* of spectra.", SPECTRA, "luv",
                 "L*, u*, v*."),
    _colorimetry("refl_to_yxy", "ReflToCIEYxy", "Y, x, y of spectra (a zero or NaN sum "
                 "fails).", SPECTRA, "yxy", "Y, x, y."),
    _colorimetry("xyz_to_yxy", "XYZToCIEYxy", "Y, x, y of XYZ (a zero or NaN sum fails).",
                 XYZ, "yxy", "Y, x, y."),
    # ---- Device RGB, Hunter Lab, whiteness, brightness
    BatchForm("refl_to_rgb", "ReflToRGB", "ReflToRGB", "Packed device RGB of spectra.", [SPECTRA],
         [illuminant()], [colour_out("colour", "Colour.")]),
    BatchForm("xyz_to_rgb", "XYZtoRGB", "XYZtoRGB", "Packed device RGB of XYZ through the fixed "
         "matrix and encoding table.", [XYZ], [], [colour_out("colour", "Colour.")]),
    BatchForm("refl_to_brightness", "ReflToBrightness", "ReflToBrightness",
         "Blue-region brightness of spectra.", [SPECTRA], [],
         [Output("brightness", 0, "Brightness.")]),
    _colorimetry("refl_to_hunter_lab", "ReflToHunterLAB", "Hunter L, a, b of spectra (fails "
                 "when X + Y + Z is 0).", SPECTRA, "hunterLab", "Hunter L, a, b."),
    BatchForm("refl_to_whiteness_e313", "ReflToWhiteE313_98", "ReflToWhiteE313_98",
         "ASTM E313-98 whiteness of spectra.", [SPECTRA], [illuminant()],
         [Output("whiteness", 0, "Whiteness.")]),
    BatchForm("yxy_to_whiteness_e313", "CIEYxyToWhiteE313_98", "CIEYxyToWhiteE313_98",
         "ASTM E313-98 whiteness of Y, x, y (indices 2..7; others fail).",
         [triples("yxy", "Y, x, y.")], [illuminant()], [Output("whiteness", 0, "Whiteness.")]),
    # ---- Colour differences of pairs
    BatchForm("lab_to_de_cmc", "LabToDEcmc", "LabToDEcmc", "CMC(l:c) colour difference of pairs "
         "of L*a*b* (a zero weight fails).", [LAB1, LAB2],
         [real("weightL", "lightness weight l", 2.0, name="l"),
          real("weightC", "chroma weight c", 1.0, name="c")],
         [Output("deltaE", 0, "Delta E CMC(l:c).")]),
    BatchForm("lab_to_de76", "LabToDElab", "LabToDElab", "CIE 1976 colour difference Delta E*ab "
         "of pairs of L*a*b*.", [LAB1, LAB2], [], [Output("deltaE", 0, "Delta E*ab.")]),
    BatchForm("lab_to_de2000", "LabToDE2000", "LabToDE2000", "CIEDE2000 colour difference of "
         "pairs of L*a*b* (kH = 1; kL, kC below 0.001 taken as single-precision 0.001).",
         [LAB1, LAB2], [WEIGHT_L, WEIGHT_C], [Output("deltaE", 0, "Delta E 00.")]),
    BatchForm("lab_to_dh", "LabToDH", "LabToDH", "Signed metric hue difference of pairs of "
         "L*a*b*, positive when the standard (lab2) lies counter-clockwise of the sample "
         "(lab1).", [LAB1, LAB2], [],
         [Output("deltaH", 0, "Delta H.")]),
    BatchForm("lab_to_de94", "LabToDE94", "LabToDE94", "CIE 1994 colour difference of pairs of "
         "L*a*b* (asymmetric: the weights come from the standard).", [LAB1, LAB2], [WEIGHT_L, WEIGHT_C],
         [Output("deltaE", 0, "Delta E 94.")]),
    BatchForm("_refl_to_delta_e", "DeltaE",
         "LabToDElab, LabToDE94, LabToDEcmc and LabToDE2000 of ReflToCIELAB's L*a*b*",
         "Colour differences of spectra from one standard L*a*b* (see refl_to_delta_e).",
         [spectra("spectra", "Reflectance spectra of the samples.", export_name="sample",
                  name="sample")],
         [illuminant(),
          array("standardLab", TRIPLE, "L*a*b* of the standard", name="standard"),
          Parameter("metrics", "int32_t", _metric_mask, "tuple of str: metric names"),
          WEIGHT_L, WEIGHT_C,
          real("cmcL", "l of CMC(l:c)", 2.0), real("cmcC", "c of CMC(l:c)", 1.0)],
         [Output("deltaE", lambda converted: bin(converted[2]).count("1"),
                 "One column per metric, in the order de76, de94, cmc, de2000.")],
         results=False),
    # ---- Metamerism, verbal difference, chromatic test
    _metamerism("metamerism", "Metamerism", "Metamerism index of pairs of spectra: the sum "
                "of their Delta E*ab under two illuminants.", "illuminant1", "illuminant2"),
    _metamerism("din6172_metamerism", "ReflToDIN6172", "DIN 6172 metamerism index of pairs "
                "of spectra.", "referenceIlluminant", "testIlluminant"),
    BatchForm("verbal_color_difference", "VerbalColorDifference", "VerbalColorDifference",
         "Words for the difference of samples from standards.",
         [spectra("standard", "Spectra of the standards."),
          spectra("sample", "Spectra of the samples.", name="sample")],
         [illuminant("illuminant"),
          integer("mode", "0 a*b* words, 1 chroma and hue, other: lightness only", 0)],
         [Output(c, 0, "Words (bytes, at most 10).", VERBAL_TEXT, partial=True)
          for c in ("lightnessText", "secondText", "thirdText")]),
    BatchForm("refl_is_chromatic", "IsChromatic", "IsChromatic", "Whether spectra are chromatic "
         "under the illuminant.", [SPECTRA], [illuminant()], [],
         value=Output("chromatic", 0, "1 chromatic, 0 achromatic.", INT)),
    BatchForm("lch_is_chromatic", "IsChromaticLCH", "IsChromaticLCH", "Whether L*C*h triples lie "
         "above the achromatic limit.", [triples("lch", "L*C*h.")], [], [],
         value=Output("chromatic", 0, "1 chromatic, 0 achromatic.", INT)),
    # ---- Density tables, single densities, density sets
    BatchForm("refl_to_density", "ReflToDensity", "ReflToDensity", "Density of spectra through "
         "one status and response.", [SPECTRA], [REFERENCE, status(), RESPONSE],
         [density_out()]),
    BatchForm("refl_to_densities", "ReflToDensities", "ReflToDensities", "Density sets of one "
         "status: the density through each of the nine responses.", [SPECTRA],
         [REFERENCE, status()],
         [Output("set", DENSITY_SET, "Entry r the density through response r (0 visual, "
                 "1 red, 2 green, 3 blue, 4-6 HiFi, 7-8 Hexachrome); 0.0 for responses the "
                 "status lacks.", name="densities")]),
    BatchForm("normalized_density_weights", "GetNormalizedDensityWeights",
         "GetNormalizedDensityWeights", "Response rows normalised to a peak of 100, with "
         "their first, peak and last wavelengths (a row without positive weight fails).",
         [values("status", "Density statuses 0..9.", INT),
          values("response", "Density responses 0..8.", INT)], [],
         [Output("weights", SPECTRUM, "The row at 400..700 nm."),
          Output("firstWavelength", 0, "First wavelength (nm)."),
          Output("peakWavelength", 0, "Peak wavelength (nm)."),
          Output("lastWavelength", 0, "Last wavelength (nm).")]),
    BatchForm("density_to_integrated_refl", "DensitytoIntegratedRefl", "DensitytoIntegratedRefl",
         "Integrated reflectance of flat spectra of the given densities (> 0), responses "
         "1..8.", [values("density", "Densities.", np.float64)], [status(), RESPONSE],
         [Output("integratedRefl", 0, "Integrated reflectance.")]),
    BatchForm("refl_to_refl_density", "ReflToReflDensity", "ReflToReflDensity",
         "Filtered reflectance in percent of spectra through a response row.", [SPECTRA],
         [status(), RESPONSE], [Output("reflectance", 0, "Reflectance in percent.")]),
    BatchForm("refl_to_hue_gray", "ReflToHueGray", "ReflToHueGray", "Preucil grayness and hue "
         "error of spectra (status 0..9, not 5).", [SPECTRA], [REFERENCE, status()],
         [Output("grayness", 0, "Grayness."), Output("hueError", 0, "Hue error.")]),
    BatchForm("density_to_hue_gray", "DensityToHueGray", "DensityToHueGray", "Preucil grayness "
         "and hue error of three colour densities.",
         [values("density%d" % n, "Densities of colour %d." % n) for n in (1, 2, 3)], [],
         [Output("grayness", 0, "Grayness."), Output("hueError", 0, "Hue error.")]),
    BatchForm("determine_density_response", "DetermineDensityResponse", "DetermineDensityResponse",
         "Response of a status in which each ink is densest.", [SPECTRA], [status(), REFERENCE],
         [], value=Output("response", 0, "Response (status 4: a wavelength in nm; status 5: "
                          "a wavelength index); 0 also for a failure or an achromatic sample.",
                          INT)),
    BatchForm("ccr_densities", "CalculateCCRDensities", "CalculateCCRDensities", "CCR density "
         "sets of status 8 or 9.", [SPECTRA],
         [REFERENCE, integer("status", "density status 8 or 9 (others fail per item)")],
         [Output("set", DENSITY_SET, "The density set.", name="densities")]),
    # ---- Dot area, dot gain, print contrast, trap
    BatchForm("refl_to_dot_area", "ReflToDotArea", "ReflToDotArea", "Yule-Nielsen dot area of "
         "tints from spectra.", [SOLID, TINT], [REFERENCE, status(), RESPONSE, N_FACTOR],
         [Output("dotArea", 0, "Dot area in percent.")]),
    BatchForm("density_to_dot_area", "DensityToDotArea", "DensityToDotArea", "Yule-Nielsen dot "
         "area from densities.", [values("solidDensity", "Solid densities."),
                                  values("tintDensity", "Tint densities.")], [N_FACTOR],
         [Output("dotArea", 0, "Dot area in percent.")]),
    BatchForm("density_to_print_contrast", "DensityToPrintContrast", "DensityToPrintContrast",
         "Print contrast of tints against solids from densities.",
         [values("solidDensity", "Solid densities."), values("tintDensity", "Tint densities.")],
         [], [Output("printContrast", 0, "Print contrast.")]),
    BatchForm("density_to_trap", "DensityToTrap", "DensityToTrap", "Preucil apparent trap from "
         "densities.", [values("overprintDensity", "Overprint densities."),
                        values("secondInkDensity", "Densities of the ink printed second."),
                        values("firstInkDensity", "Densities of the ink printed first.")],
         [], [Output("trap", 0, "Apparent trap.")]),
    BatchForm("refl_to_print_contrast", "ReflToPrintContrast", "ReflToPrintContrast",
         "Print contrast from spectra.", [SOLID, TINT], [REFERENCE, status(), RESPONSE],
         [Output("printContrast", 0, "Print contrast.")]),
    BatchForm("refl_to_trap", "ReflToTrap", "ReflToTrap", "Apparent trap from spectra of the "
         "second ink, the first ink and their overprint.",
         [spectra("secondInk", "Spectra of the ink printed second."),
          spectra("firstInk", "Spectra of the ink printed first."),
          spectra("overprint", "Spectra of the overprint.")],
         [REFERENCE, status(), RESPONSE], [Output("trap", 0, "Apparent trap.")]),
    BatchForm("refl_to_dot_gain", "ReflToDotGain", "ReflToDotGain", "Dot gain over a nominal dot "
         "area (never negative).", [SOLID, TINT],
         [REFERENCE, status(), RESPONSE, N_FACTOR,
          integer("nominalDotArea", "nominal dot area in percent")],
         [Output("dotGain", 0, "Dot gain.")]),
    BatchForm("density_from_dot_area", "DensityFromDotArea", "DensityFromDotArea", "Tint density "
         "for a dot area in percent (inverse Yule-Nielsen).",
         [values("solidDensity", "Solid densities."),
          values("dotAreaPercent", "Dot areas in percent.")], [N_FACTOR],
         [Output("tintDensity", 0, "Tint density.")]),
    # ---- Spectral X density
    BatchForm("spectral_x_density", "CalculateSpectralXDensity", "CalculateSpectralXDensity",
         "Smoothed single-wavelength (Spectral X) density at a given or chosen index.",
         [SPECTRA], [REFERENCE, integer("wavelengthIndex", "index 2..30, or 0 to choose "
                                        "(the status 3 visual density)", 0)],
         [density_out(), Output("chosenIndex", 0, "Wavelength index chosen (0 where "
                                "the export writes none).", INT, partial=True)]),
    BatchForm("find_max_density_points", "FindMaxDensityPoints", "FindMaxDensityPoints",
         "Near-maximum density bands of spectra (at most 14; the entry after them has "
         "density 0).", [SPECTRA], [],
         [Output("points", 15, "Bands: fields density and wavelength_index (0 past the "
                 "entry after the last band).", SPECTRALX_POINT, partial=True),
          Output("pointCount", 0, "Number of bands.", INT)]),
    BatchForm("choose_bp_wavelength", "ChooseBPWavelen", "ChooseBPWavelen", "Position of the "
         "band chosen by where each spectrum reflects most.",
         [SPECTRA, Input("points", 15, "Bands as find_max_density_points gives them.",
                         SPECTRALX_POINT),
          values("pointCount", "Numbers of bands (at most 15).", INT)], [], [],
         value=Output("position", 0, "Position in points; 0 for a point count of 1 or less.",
                      INT)),
    # ---- Polarisation
    BatchForm("refl_to_pol_intercept", "ReflToPolIntercept", "ReflToPolIntercept",
         "Difference between the status 1 filtered reflectance of spectra and three "
         "densities.", [SPECTRA] + [values("density%d" % n, "Density %d." % n)
                                    for n in (1, 2, 3)], [],
         [Output("intercept", 0, "Intercept.")]),
]



def _polarised(function, export, summary, items, parameters, outputs, leading=(), **options):
    """A polarised twin: each spectrum comes with its targets, then (after the
    leading parameters) the reference, its targets and the weights."""
    inputs = []
    for item in items:
        inputs += [item, targets(item.c_name + "Targets" if item.c_name != "sample"
                                 else "sampleTargets", item.c_name)]
    return BatchForm(function, export, export, summary, inputs,
                list(leading) + [REFERENCE, REFERENCE_TARGETS, pol_weights()] + parameters,
                outputs, **options)


POL_SOLID_TINT = [spectra("solid", "Spectra of the solid ink."),
                  spectra("tint", "Spectra of the tint.")]

FORMS += [
    BatchForm("pol_refl_adjust", "PolReflAdjust", "PolReflAdjust", "Spectra scaled by the "
         "polarisation factor of a response.", [SPECTRA, targets("targets", "sample")],
         [response("response", "density response 0..8"), pol_weights()],
         [spectral_out("adjusted", "Adjusted spectra.")]),
    _polarised("pol_determine_density_response", "PolDetermineDensityResponse",
               "DetermineDensityResponse of polarisation-adjusted spectra.", [SPECTRA], [], [],
               leading=[status()],
               value=Output("response", 0, "Response; 0 also for a failure.", INT)),
    _polarised("pol_refl_to_density", "PolReflToDensity", "ReflToDensity of "
               "polarisation-adjusted spectra.", [SPECTRA], [status(), RESPONSE],
               [density_out()]),
    _polarised("pol_refl_to_densities", "PolReflToDensities", "Density sets with each "
               "response measured on a copy scaled by its own channel factor.", [SPECTRA],
               [status()], [Output("set", DENSITY_SET, "The density set.", name="densities")]),
    _polarised("pol_refl_to_hue_gray", "PolReflToHueGray", "Grayness and hue error of the "
               "polarised density sets.", [SPECTRA], [status()],
               [Output("grayness", 0, "Grayness."), Output("hueError", 0, "Hue error.")]),
    _polarised("pol_refl_to_dot_area", "PolReflToDotArea", "ReflToDotArea of "
               "polarisation-adjusted spectra.", POL_SOLID_TINT, [status(), RESPONSE, N_FACTOR],
               [Output("dotArea", 0, "Dot area in percent.")]),
    _polarised("pol_refl_to_dot_gain", "PolReflToDotGain", "ReflToDotGain of "
               "polarisation-adjusted spectra.", POL_SOLID_TINT,
               [status(), RESPONSE, N_FACTOR,
                integer("nominalDotArea", "nominal dot area in percent")],
               [Output("dotGain", 0, "Dot gain.")]),
    _polarised("pol_refl_to_print_contrast", "PolReflToPrintContrast", "ReflToPrintContrast "
               "of polarisation-adjusted spectra.", POL_SOLID_TINT, [status(), RESPONSE],
               [Output("printContrast", 0, "Print contrast.")]),
    _polarised("pol_refl_to_trap", "PolReflToTrap", "ReflToTrap of polarisation-adjusted "
               "spectra.", [spectra("secondInk", "Spectra of the ink printed second."),
                            spectra("firstInk", "Spectra of the ink printed first."),
                            spectra("overprint", "Spectra of the overprint.")],
               [status(), RESPONSE], [Output("trap", 0, "Apparent trap.")]),
    BatchForm("color_at_equivalent_density", "ColorAtEquivalentDensity", "ColorAtEquivalentDensity",
         "Spectra of samples brought by Kubelka-Munk K/S scaling to the standards' density.",
         [spectra("standard", "Spectra of the standards."),
          spectra("sample", "Spectra of the samples.", name="sample")], [status()],
         [spectral_out("equivalent", "Equivalent spectra.")]),
    # ---- Overprints, tints, multi-ink and best-visual estimates
    BatchForm("combine_ink_colors", "CombineInkColors", "CombineInkColors", "Overprint spectra of "
         "two inks in optical density.", [spectra("refl1", "First inks."),
                                           spectra("refl2", "Second inks.")], [],
         [spectral_out("overprint", "Overprint spectra.")]),
    BatchForm("combine_3_ink_colors", "Combine3InkColors", "Combine3InkColors", "Overprint "
         "spectra of three inks, ((1 with 2) with 3).",
         [spectra("refl%d" % n, "Inks %d." % n) for n in (1, 2, 3)], [],
         [spectral_out("overprint", "Overprint spectra.")]),
    BatchForm("combine_ink_colors_ex", "CombineInkColorsEx", "CombineInkColorsEx", "Mean of two "
         "colour triples.", [triples("color%d" % n, "Colours %d." % n) for n in (1, 2)], [],
         [Output("combined", TRIPLE, "Mean colours.")]),
    BatchForm("combine_3_ink_colors_ex", "Combine3InkColorsEx", "Combine3InkColorsEx", "Sum of "
         "thirds (factor 0.3333333) of three colour triples.",
         [triples("color%d" % n, "Colours %d." % n) for n in (1, 2, 3)], [],
         [Output("combined", TRIPLE, "Combined colours.")]),
    BatchForm("tint_color_rgb", "CalculateTintColor", "CalculateTintColor", "Packed device RGB of "
         "tints (lightness interpolated, a*, b* of the ink).",
         [spectra("ink", "Spectra of the inks."), TINT_PERCENT],
         [SUBSTRATE, illuminant("illuminant")],
         [colour_out("rgb", "Tint colour.")]),
    BatchForm("estimate_refls_for_tint", "EstimateReflsForTintColor", "EstimateReflsForTintColor",
         "Linear tint spectra between substrate and solid (percent extrapolates).",
         [spectra("ink", "Spectra of the inks."), TINT_PERCENT], [SUBSTRATE],
         [spectral_out("tint", "Tint spectra.")]),
    BatchForm("estimate_tint_color", "EstimateTintColor", "EstimateTintColor", "Linear tints of "
         "colour triples, percent 0..100.", [triples("ink", "Colours of the inks."),
                                             TINT_PERCENT],
         [array("substrate", TRIPLE, "colour of the substrate")],
         [Output("tint", TRIPLE, "Tint colours.")]),
    BatchForm("estimate_refls_for_tint_best_visual", "EstimateReflsForTintColorForBestVisualColor",
         "EstimateReflsForTintColorForBestVisualColor", "Saunderson-corrected geometric tint "
         "spectra (never above the substrate).",
         [spectra("ink", "Spectra of the inks."), TINT_PERCENT], [SUBSTRATE],
         [spectral_out("tint", "Tint spectra.")]),
]

INKS = array("inks", SPECTRUM, "spectra of inks 1..k", spectra=True, rows=3)
INK_COUNT = integer("inkCount", "number of inks, 1..3")
# ink1 is required; ink2 and ink3 may be None (zeros). ink1 keeps its place
# after the substrate, where it stood when it took None as well.
SEPARATE_INKS = [array("ink1", SPECTRUM, "spectrum of ink 1", spectra=True)] + [
    array("ink%d" % n, SPECTRUM, "spectrum of ink %d (None acts as zeros)" % n, optional=True,
          spectra=True) for n in (2, 3)]
SEPARATE_INKS_ORDER = ["tint_percents", "ink_count", "substrate", "ink1", "ink2", "ink3"]

for _function, _export, _summary in (
        ("estimate_refls", "EstimateRefls", "Overprint spectra of 1..3 inks at per-item tint "
         "percentages (an ink at 100 taken bit for bit)."),
        ("estimate_refls_best_visual", "EstimateReflsForBestVisualColor", "EstimateRefls "
         "with the best-visual tint estimate.")):
    FORMS.append(BatchForm(_function, _export, _export, _summary, [TINT_PERCENTS],
                      [row_count("inkCount", "inks"), INKS, SUBSTRATE],
                      [spectral_out("overprint", "Overprint spectra.")]))
for _function, _export, _summary in (
        ("estimate_refls_ex", "EstimateReflsEx", "EstimateRefls with separate inks."),
        ("estimate_refls_ex_best_visual", "EstimateReflsExForBestVisualColor",
         "EstimateReflsEx with the best-visual tint estimate.")):
    FORMS.append(BatchForm(_function, _export, _export, _summary, [TINT_PERCENTS],
                      [INK_COUNT] + SEPARATE_INKS + [SUBSTRATE],
                      [spectral_out("overprint", "Overprint spectra.")],
                      python_order=SEPARATE_INKS_ORDER))
FORMS += [
    BatchForm("estimate_color", "EstimateColor", "EstimateColor", "Colour triples of 1..3 inks "
         "at per-item tint percentages.", [TINT_PERCENTS],
         [row_count("inkCount", "inks"),
          array("inks", TRIPLE, "colours of inks 1..k", rows=3),
          array("substrate", TRIPLE, "colour of the substrate")],
         [Output("color", TRIPLE, "Colours.")]),
    BatchForm("refl_to_ab_error_weights", "ReflToABErrorWeights", "ReflToABErrorWeights",
         "Per-wavelength a* and b* error weights (peak magnitude 100) of samples against "
         "standards.", [spectra("standard", "Spectra of the standards."),
                        spectra("sample", "Spectra of the samples.", name="sample")],
         [illuminant("illuminant")],
         [Output("aWeights", SPECTRUM, "a* weights."), Output("bWeights", SPECTRUM,
                                                              "b* weights.")]),
]
