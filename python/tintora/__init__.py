"""Tintora for numpy: colour-measurement mathematics over arrays of any leading shape.

Every function takes arrays of shape (..., 31) for spectra or (..., 3) for colour
triples, in C or Fortran order and of any real dtype, and calls libtintora_batch
once for all items, on as many threads as asked (argument ``threads``, else the
environment variable TINTORA_THREADS, else every core). The results are bit for
bit those of Tintora's single-item C exports.

    >>> import tintora
    >>> lab = tintora.refl_to_lab(spectra, "D50/2")          # (..., 31) -> (..., 3)
    >>> de = tintora.lab_to_de2000(standard=lab_standard, sample=lab)

Functions comparing a sample with a standard (the colour differences, hue
difference, metamerism indices, verbal differences, equivalent density, a*b*
error weights, refl_to_delta_e) take both by keyword only, standard= and
sample=, and map them to each export's own argument order.

``tintora.dask`` applies the same functions lazily to dask arrays.
"""
from . import _functions, _table
from ._arguments import ILLUMINANT_NAMES, RESPONSE_NAMES, STATUS_NAMES, illuminant_index
from ._functions import NO_DEFAULT, PAIR_RULE, TintoraError, check_pair, make_function
from ._reader import Measurements, read, resample
from ._version import __version__

__all__ = ["ILLUMINANT_NAMES", "Measurements", "RESPONSE_NAMES", "STATUS_NAMES", "TintoraError",
           "illuminant_index", "read", "refl_to_delta_e", "resample"]

for _form in _table.FORMS:
    globals()[_form.function] = make_function(_form)
    if not _form.function.startswith("_"):
        __all__.append(_form.function)

METRICS = tuple(_table.METRIC_BITS)
# help(tintora) lists every function with the export it stands for (python -OO has no docs).
__doc__ = __doc__ and __doc__ + "\nFunctions (the C export each applies item by item):\n\n" + "\n".join(
    "    %-38s %s" % (form.function, form.export) for form in _table.FORMS
    if not form.function.startswith("_")) + "\n    %-38s %s\n" % (
    "refl_to_delta_e", "ReflToCIELAB, then LabToDElab, LabToDE94, LabToDEcmc, LabToDE2000")


def refl_to_delta_e(*_positional, standard=NO_DEFAULT, sample=NO_DEFAULT, illuminant="D50/2",
                    metrics="de2000", weight_l=1.0, weight_c=1.0, cmc_l=2.0, cmc_c=1.0,
                    percent=True, threads=None, errors="nan", **_unknown):
    """Colour differences of reflectance spectra from one standard L*a*b*.

    %s

    Parameters
    ----------
    standard : array_like, shape (3,)
        L*, a*, b* of the standard (the second argument, lab2, of each formula).
    sample : array_like, shape (..., 31)
        Reflectance spectra of the samples at 400, 410, ..., 700 nm; their
        L*a*b* under `illuminant` is each formula's first argument, lab1.
    illuminant : str or int
        Illuminant and observer, e.g. "D50/2", "D65/10" (any case), or 0..17.
    metrics : str or sequence of str
        "de76" (LabToDElab), "de94" (LabToDE94 with weight_l, weight_c),
        "cmc" (LabToDEcmc with cmc_l, cmc_c), "de2000" (LabToDE2000 with
        weight_l, weight_c).
    weight_l, weight_c, cmc_l, cmc_c : float
        Weights of the formulas (defaults 1, 1 and CMC 2:1).
    percent, threads, errors
        As for every function of this package (see refl_to_lab: percent=True
        by default, with a warning when the values look like factors;
        percent=None guesses factors when every finite value is at most 1.5).

    Returns
    -------
    delta_e : ndarray of float64, shape (...) for one metric named as a str,
        else (..., k) with the columns in the order of `metrics`.

    Notes
    -----
    Calls TintoraBatchDeltaE once; each value is bit for bit what the export
    of its metric gives for ReflToCIELAB's L*a*b* of the spectrum.
    """
    check_pair("refl_to_delta_e", _positional, _unknown,
               (("standard", standard), ("sample", sample)), {"spectra": "sample"})
    single = isinstance(metrics, str)
    names = [metrics] if single else list(metrics)
    for name in names:
        if name not in _table.METRIC_BITS:
            raise ValueError("unknown metric %r: expected some of %s" % (name, METRICS))
    if not names or len(set(names)) != len(names):
        raise ValueError("metrics must name each metric at most once, at least one")
    result = _refl_to_delta_e(sample, standard, names, illuminant, weight_l, weight_c,
                              cmc_l, cmc_c, percent=percent, threads=threads, errors=errors)
    values = result[0] if errors == "status" else result
    # The library writes its columns in the fixed order of METRICS.
    ordered = sorted(names, key=METRICS.index)
    if single:
        values = values[..., 0]
    elif ordered != names:
        values = values[..., [ordered.index(name) for name in names]]
    return (values, result[1]) if errors == "status" else values


refl_to_delta_e.__doc__ = refl_to_delta_e.__doc__ and refl_to_delta_e.__doc__ % PAIR_RULE
refl_to_delta_e.__signature__ = _functions._keyword_signature(refl_to_delta_e)
# The table entry of the call underneath, for tintora.dask.
refl_to_delta_e.form = _refl_to_delta_e.form  # noqa: F821 (defined from the table)
