"""Conversion and checking of the Python-side arguments."""
import functools
import os
import re

import numpy as np

# Index order of the C interface: even values 2 degree, odd values 10 degree.
ILLUMINANTS = ("A", "C", "D50", "D65", "F2", "F7", "F11", "NB", "D75")
ILLUMINANT_NAMES = tuple("%s/%d" % (name, observer)
                         for name in ILLUMINANTS for observer in (2, 10))
# Blanks only, and the whole text: "D65/2\n" is a line read with its end, not
# a name ($ alone would match before that newline).
_ILLUMINANT_PATTERN = re.compile(
    r"[ \t]*([a-z0-9]+)[ \t]*[/ _,-][ \t]*(2|10)[ \t]*(?:°|deg|degrees?)?[ \t]*", re.IGNORECASE)
NUM_STATUSES = 10
# The statuses by letter and name (ISO 5-3 A, E, I, T, then the library's own),
# indexed by status number, as the tool names them.
STATUS_NAMES = ("A", "E", "I", "T", "single", "spectralx", "hifi", "hexachrome", "ccr8",
                "ccr9")
# Responses 0..8 by what they measure: the red filter measures cyan ink.
RESPONSE_NAMES = ("visual", "cyan", "magenta", "yellow", "hifi 4", "hifi 5", "hifi 6",
                  "hexachrome 7", "hexachrome 8")
_RESPONSE_ALIASES = {"visual": 0, "v": 0, "vis": 0, "neutral": 0, "cyan": 1, "c": 1, "red": 1,
                     "r": 1, "magenta": 2, "m": 2, "green": 2, "g": 2, "yellow": 3, "y": 3,
                     "blue": 3, "b": 3}


# Spectral values all at or below this are factors 0..1 in all likelihood: no
# real sample set is that dark in percent (the tool's rule).
FACTOR_LIMIT = 1.5

def illuminant_index(illuminant):
    """IlluminantObserver index (0..17) of a name such as "D65/10" or an index."""
    if isinstance(illuminant, str):
        return _named_illuminant(illuminant)
    index = integer(illuminant, "illuminant")
    if not 0 <= index < len(ILLUMINANT_NAMES):
        raise ValueError("illuminant index %d outside 0..17" % index)
    return index


@functools.lru_cache(maxsize=256)
def _named_illuminant(illuminant):
    """Each name is parsed once: a regular expression on every call shows on small batches."""
    match = _ILLUMINANT_PATTERN.fullmatch(illuminant)
    if match and match.group(1).upper() in ILLUMINANTS:
        return 2 * ILLUMINANTS.index(match.group(1).upper()) + (match.group(2) == "10")
    raise ValueError("unknown illuminant %r: expected one of %s (any case) or an "
                     "index 0..17" % (illuminant, ", ".join(ILLUMINANT_NAMES)))


def integer(value, what):
    """A Python int from an int-like value (no floats, no bools)."""
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, (int, np.integer)):
        raise TypeError("%s must be an integer, not %s" % (what, type(value).__name__))
    value = int(value)
    if not -2**31 <= value < 2**31:
        raise ValueError("%s %d does not fit a 32-bit integer" % (what, value))
    return value


def real(value, what):
    if isinstance(value, (bool, np.bool_)) or not isinstance(
            value, (int, float, np.integer, np.floating)):
        raise TypeError("%s must be a real number, not %s" % (what, type(value).__name__))
    return float(value)


def status_index(status):
    """Status number 0..9 of a number or a name ("E", "T", "hifi", ... any case)."""
    if isinstance(status, str):
        for index, name in enumerate(STATUS_NAMES):
            if status.strip().lower() == name.lower():
                return index
        raise ValueError("unknown density status %r: expected 0..9 or one of %s (any case)"
                         % (status, ", ".join(STATUS_NAMES)))
    status = integer(status, "status")
    if not 0 <= status < NUM_STATUSES:
        raise ValueError("density status %d outside 0..9" % status)
    return status


def response_index(response, what="response"):
    """Response number of a number or a name ("visual", "cyan" or "red", ... any case)."""
    if isinstance(response, str):
        try:
            return _RESPONSE_ALIASES[response.strip().lower()]
        except KeyError:
            raise ValueError("unknown density response %r: expected a number or visual, cyan "
                             "(red), magenta (green), yellow (blue)" % response) from None
    return integer(response, what)


def thread_count(threads):
    """Threads for one call: the argument, else TINTORA_THREADS, else every core (0)."""
    if threads is None:
        configured = os.environ.get("TINTORA_THREADS")
        if not configured:
            return 0
        try:
            threads = int(configured)
        except ValueError:
            raise ValueError("TINTORA_THREADS=%r is not an integer" % configured) from None
    threads = integer(threads, "threads")
    if threads < 0:
        raise ValueError("threads must be 0 (every core) or more, not %d" % threads)
    return threads


_NUMERIC_KINDS = frozenset("fiu")


def numeric_array(value, what, dtype):
    """value as an ndarray of a real numeric type, not yet converted to dtype."""
    refuse_masked(value, what)
    array = value if type(value) is np.ndarray else np.asarray(value)
    if array.dtype.kind not in _NUMERIC_KINDS:
        raise TypeError("%s must hold real numbers, not %s" % (what, array.dtype))
    if dtype == np.int32 and array.dtype.kind == "f":
        raise TypeError("%s must hold integers, not %s" % (what, array.dtype))
    return array


def refuse_masked(value, what):
    """A masked array would lose its mask on conversion: its masked items computed as numbers."""
    if isinstance(value, np.ma.MaskedArray):
        raise TypeError("%s is a masked array: its mask would be ignored; pass "
                        "%s.filled(np.nan) (masked items give NaN) or only the unmasked items"
                        % (what, what))


def refuse_overlap(outputs, inputs):
    """out= arrays must not share memory with an input or with each other: the library
    reads each input item after writing earlier items' outputs."""
    for position, target in enumerate(outputs):
        for name, source in inputs:
            if (source is not None and np.may_share_memory(target, source)
                    and np.shares_memory(target, source)):
                raise ValueError("out[%d] shares memory with the input %s: the results would "
                                 "overwrite inputs not yet read; pass a separate array (or "
                                 "a copy of the input)" % (position, name))
        for other in range(position):
            if np.may_share_memory(target, outputs[other]) and np.shares_memory(
                    target, outputs[other]):
                raise ValueError("out[%d] and out[%d] share memory" % (other, position))


def per_item(value, what, width, dtype):
    """An input of shape (..., width), or (...) for width 0, and its leading shape."""
    if dtype.names:
        # Records (band points) are taken only as the very layout the library reads.
        refuse_masked(value, what)
        array = np.asarray(value)
        if array.dtype != dtype:
            raise TypeError("%s must be an array of dtype %s, not %s" % (what, dtype, array.dtype))
    else:
        array = numeric_array(value, what, dtype)
    if width:
        if array.ndim == 0 or array.shape[-1] != width:
            raise ValueError("%s must have shape (..., %d), not %s"
                             % (what, width, array.shape))
        return array, array.shape[:-1]
    return array, array.shape


def one_item(value, what, width, rows=None, exact_rows=False):
    """An array passed once per call, as a contiguous float64 view or copy: shape
    (width,), or (k, width) with k = 1..rows (exactly rows if exact_rows)."""
    array = numeric_array(value, what, np.float64)
    if rows is None:
        if array.shape != (width,):
            raise ValueError("%s must have shape (%d,), not %s" % (what, width, array.shape))
    elif array.ndim != 2 or array.shape[1] != width or not (
            array.shape[0] == rows if exact_rows else 1 <= array.shape[0] <= rows):
        raise ValueError("%s must have shape (%s, %d), not %s" % (
            what, rows if exact_rows else "1..%d" % rows, width, array.shape))
    return contiguous(array, np.float64)


def contiguous(array, dtype=None):
    """array itself where it is C-contiguous, aligned and of dtype, else a copy.

    Arrays that arrive over a network (dask workers) may be unaligned, and the
    library rejects unaligned arrays."""
    array = np.ascontiguousarray(array, dtype=dtype)
    return array if array.flags.aligned else array.copy()


def as_int32(array, what):
    """A contiguous int32 array of integer values that fit."""
    if array.dtype != np.int32 and array.size and (
            array.min() < -2**31 or array.max() >= 2**31):
        raise ValueError("%s holds values that do not fit 32-bit integers" % what)
    return contiguous(array, np.int32)
