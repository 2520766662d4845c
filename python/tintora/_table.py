"""The table of numpy functions: one entry per batch entry point of libtintora_batch."""
import numpy as np

from ._functions import (DENSITY_SET, SPECTRUM, TRIPLE, Input, Output, Parameter, Spec,
                         illuminant, real, reference_spectrum, status, triple)

SPECTRA = Input("spectra", SPECTRUM, "Reflectance spectra at 400, 410, ..., 700 nm.")

METRIC_BITS = {"de76": 1, "de94": 2, "cmc": 4, "de2000": 8}


def _metric_mask(metrics):
    mask = 0
    for name in metrics:
        mask |= METRIC_BITS[name]
    return mask


SPECS = [
    Spec("refl_to_xyz", "ReflToXYZ", "ReflToXYZ",
         "CIE XYZ tristimulus values of reflectance spectra (white has Y near 100).",
         [SPECTRA], [illuminant()],
         [Output("xyz", TRIPLE, "X, Y, Z.")], results=False),
    Spec("refl_to_lab", "ReflToCIELAB", "ReflToCIELAB",
         "CIE L*a*b* of reflectance spectra, relative to the white point of the illuminant.",
         [SPECTRA], [illuminant()],
         [Output("lab", TRIPLE, "L*, a*, b*.")], results=False),
    Spec("refl_to_lch", "ReflToCIELCH", "ReflToCIELCH",
         "CIE L*C*h of reflectance spectra (a*, b* rounded to hundredths before C* and h).",
         [SPECTRA], [illuminant()],
         [Output("lch", TRIPLE, "L*, C*, h (h in degrees, 0 <= h < 360).")], results=False),
    Spec("refl_to_densities", "ReflToDensities", "ReflToDensities",
         "Density sets of one status: the density through each of the nine responses.",
         [SPECTRA], [reference_spectrum(True), status()],
         [Output("densities", DENSITY_SET,
                 "Entry r the density through response r (0 visual, 1 red, 2 green, "
                 "3 blue, 4-6 HiFi, 7-8 Hexachrome); 0.0 for responses the status lacks.")],
         python_order=["status", "reference"]),
    Spec("_refl_to_delta_e", "DeltaE",
         "LabToDElab, LabToDE94, LabToDEcmc and LabToDE2000 of ReflToCIELAB's L*a*b*",
         "Colour differences of reflectance spectra from one standard L*a*b*.",
         [SPECTRA],
         [illuminant(),
          triple("standard", "array_like of shape (3,): L*a*b* of the standard"),
          Parameter("metrics", "int32_t", _metric_mask, "tuple of str: the metrics"),
          real("weight_l", 1.0, "float: kL of ΔE94 and CIEDE2000"),
          real("weight_c", 1.0, "float: kC of ΔE94 and CIEDE2000"),
          real("cmc_l", 2.0, "float: l of CMC(l:c)"),
          real("cmc_c", 1.0, "float: c of CMC(l:c)")],
         [Output("delta_e", lambda converted: bin(converted[2]).count("1"),
                 "One column per metric.")],
         results=False,
         python_order=["standard", "metrics", "illuminant", "weight_l", "weight_c",
                       "cmc_l", "cmc_c"]),
]
