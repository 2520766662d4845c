"""The numpy functions, generated from one table of the batch entry points.

Each entry names a TintoraBatch... function of libtintora_batch and says what
its arguments are; the C prototype, the Python signature, the argument checks
and the docstring all come from that entry. The batch functions take their
arguments in one order: per-item inputs, the item count, per-call parameters,
per-item outputs, the per-item result codes (where the export can fail on an
item) and the thread count.
"""
import warnings

import numpy as np

from . import _arguments as arguments
from ._library import ffi, open_batch_library

SPECTRUM = 31
TRIPLE = 3
DENSITY_SET = 9


class TintoraError(ValueError):
    """Raised with errors="raise" when the export fails on some items."""


class Input:
    """A per-item input: shape (..., width), or (...) when width is 0."""

    def __init__(self, name, width, doc, dtype=np.float64, optional=False):
        self.name, self.width, self.doc, self.dtype = name, width, doc, dtype
        self.optional = optional  # None passes a null pointer
        self.spectrum = width == SPECTRUM and dtype == np.float64

    @property
    def ctype(self):
        return "const int32_t *" if self.dtype == np.int32 else "const double *"


class Output:
    """A per-item output: shape (..., width), or (...) when width is 0."""

    def __init__(self, name, width, doc, dtype=np.float64, spectrum=False):
        self.name, self.width, self.doc, self.dtype = name, width, doc, dtype
        self.spectrum = spectrum

    @property
    def ctype(self):
        return "int32_t *" if self.dtype == np.int32 else "double *"


class Parameter:
    """A per-call argument; `convert` turns the Python value into the C one."""

    def __init__(self, name, ctype, convert, doc, default=None, has_default=False):
        self.name, self.ctype, self.convert, self.doc = name, ctype, convert, doc
        self.default, self.has_default = default, has_default


def illuminant(name="illuminant", default="D50/2"):
    return Parameter(name, "int32_t", arguments.illuminant_index,
                     "str or int: illuminant and observer, a name such as \"D50/2\" or "
                     "\"D65/10\" (any case; %s) or its index 0..17"
                     % ", ".join(arguments.ILLUMINANT_NAMES), default, True)


def status(default=None):
    return Parameter("status", "int32_t", arguments.status_index,
                     "int: density status 0..9 (0-3 filter statuses, 4 single wavelength, "
                     "5 Spectral X, 6 HiFi, 7 Hexachrome, 8 and 9 CCR)",
                     default, default is not None)


def reference_spectrum(percent_scale):
    """An optional spectrum passed once per call (None for a null pointer)."""
    def convert(value, percent):
        if value is None:
            return ffi.NULL, None
        array = arguments.one_item(value, "reference", SPECTRUM)
        if not percent:
            array = array * 100.0
        return ffi.from_buffer("double[]", array), array
    return Parameter("reference", "const double *", convert,
                     "array_like of shape (31,) or None: the unprinted paper, whose "
                     "density is subtracted; None for absolute densities",
                     None, True) if percent_scale else None


def triple(name, doc):
    """A colour triple passed once per call."""
    def convert(value, percent):
        array = arguments.one_item(value, name, TRIPLE)
        return ffi.from_buffer("double[]", array), array
    return Parameter(name, "const double *", convert, doc)


def real(name, default, doc):
    return Parameter(name, "double", lambda value, name=name: arguments.real(value, name),
                     doc, default, True)


class Spec:
    """One batch entry point and the numpy function over it."""

    def __init__(self, function, batch, export, summary, inputs, parameters, outputs,
                 results=True, python_order=None, returns_doc="", value=None):
        self.function, self.export, self.summary = function, export, summary
        self.c_function = "TintoraBatch" + batch
        self.inputs, self.parameters, self.outputs = inputs, parameters, outputs
        # value: an Output that the export returns (a response, flag or
        # position) and the batch writes into its results array.
        self.results = results and value is None
        self.value = value
        self.python_order = python_order or (
            [i.name for i in inputs if not i.optional] + [p.name for p in parameters]
            + [i.name for i in inputs if i.optional])
        self.returns_doc = returns_doc

    def declaration(self):
        types = ([i.ctype for i in self.inputs] + ["size_t"]
                 + [p.ctype for p in self.parameters] + [o.ctype for o in self.outputs]
                 + (["int32_t *"] if self.results or self.value else []) + ["int32_t"])
        return "int32_t %s(%s);" % (self.c_function, ", ".join(types))

    @property
    def takes_spectra(self):
        return any(i.spectrum for i in self.inputs) or any(
            p.ctype == "const double *" and p.name == "reference" for p in self.parameters)


def _call(spec, values, parameter_values, percent, threads, errors):
    """Checks and converts the arguments, calls the batch function once, shapes the outputs."""
    if errors not in ("nan", "status", "raise"):
        raise ValueError("errors must be \"nan\", \"status\" or \"raise\", not %r" % (errors,))
    threads = arguments.thread_count(threads)
    arrays, leading = [], None
    for given, item in zip(values, spec.inputs):
        if given is None and item.optional:
            arrays.append(None)
            continue
        array, shape = arguments.per_item(given, item.name, item.width, item.dtype)
        arrays.append(array)
        leading = shape if leading is None or leading == shape else _broadcast(leading, shape)
    count = 1
    for extent in leading:
        count *= extent
    keep_alive, c_arguments = [], []
    for array, item in zip(arrays, spec.inputs):
        if array is None:
            keep_alive.append(None)
            continue
        tail = (item.width,) if item.width else ()
        if array.shape[:array.ndim - len(tail)] != leading:
            array = np.broadcast_to(array, leading + tail)
        if item.spectrum and not percent:
            # Factors to percent, written straight into a C-ordered buffer.
            array = np.multiply(array, 100.0, out=np.empty(leading + tail), dtype=np.float64)
        elif item.dtype == np.int32:
            array = _as_int32(array, item.name)
        else:
            array = np.ascontiguousarray(array, dtype=np.float64)
        keep_alive.append(array)
    converted = []
    for parameter, given in zip(spec.parameters, parameter_values):
        if parameter.ctype == "const double *":
            pointer, array = parameter.convert(given, percent)
            keep_alive.append(array)
            converted.append(pointer)
        else:
            converted.append(parameter.convert(given))
    outputs = []
    for output in spec.outputs:
        width = output.width(converted) if callable(output.width) else output.width
        outputs.append(np.empty(leading + ((width,) if width else ()), dtype=output.dtype))
    results = np.empty(leading, dtype=np.int32) if spec.results else None
    if spec.value is not None:
        outputs.append(np.empty(leading, dtype=np.int32))
    if count:
        for array in keep_alive[:len(spec.inputs)]:
            c_arguments.append(ffi.NULL if array is None
                               else ffi.from_buffer(_CTYPE[array.dtype.char], array))
        c_arguments.append(count)
        c_arguments.extend(converted)
        for array in outputs:
            c_arguments.append(ffi.from_buffer(_CTYPE[array.dtype.char], array))
        if results is not None:
            c_arguments.append(ffi.from_buffer("int32_t[]", results))
        c_arguments.append(threads)
        if not getattr(_library(), spec.c_function)(*c_arguments):
            raise ValueError("%s rejected its arguments (or could not start its threads)"
                             % spec.c_function)
    if not percent:
        for array, output in zip(outputs, spec.outputs):
            if output.spectrum:
                array /= 100.0
    if results is not None:
        status = results
        failed = ~results.astype(bool)
        if failed.any():
            # What a failing export leaves in its outputs is not a result.
            for array, output in zip(outputs, spec.outputs):
                array[failed] = np.nan if output.dtype == np.float64 else 0
            if errors == "raise":
                first = np.unravel_index(np.argmax(failed), failed.shape)
                raise TintoraError("%s failed on %d of %d items (the first at index %s)"
                                   % (spec.export, failed.sum(), count, first))
            if errors == "nan":
                warnings.warn("tintora.%s: %s failed on %d of %d items; their outputs are NaN"
                              % (spec.function, spec.export, failed.sum(), count),
                              RuntimeWarning, stacklevel=3)
    else:
        status = np.ones(leading, dtype=np.int32)
    result = outputs[0] if len(outputs) == 1 else tuple(outputs)
    return (result, status) if errors == "status" else result


_CTYPE = {"d": "double[]", "i": "int32_t[]"}


def _broadcast(first, second):
    try:
        return np.broadcast_shapes(first, second)
    except ValueError:
        raise ValueError("the inputs' item shapes %s and %s do not broadcast"
                         % (first, second)) from None


def _as_int32(array, name):
    if array.dtype != np.int32 and array.size and (
            array.min() < -2**31 or array.max() >= 2**31):
        raise ValueError("%s holds values that do not fit 32-bit integers" % name)
    return np.ascontiguousarray(array, dtype=np.int32)


_declared = []


def _library():
    return open_batch_library("\n".join(_declared))[0]


def _docstring(spec):
    lines = [spec.summary, "", "Parameters", "----------"]
    for item in spec.inputs:
        shape = "(..., %d)" % item.width if item.width else "(...)"
        lines += ["%s : array_like, shape %s%s" % (item.name, shape,
                                                   ", or None" if item.optional else ""),
                  "    " + item.doc]
    by_name = {p.name: p for p in spec.parameters}
    for name in spec.python_order:
        if name not in by_name:
            continue
        kind, _, text = by_name[name].doc.partition(": ")
        lines += ["%s : %s" % (name, kind), "    " + text]
    if spec.takes_spectra:
        lines += ["percent : bool, default True",
                  "    True: spectra in percent (white = 100); False: reflectance factors "
                  "(white = 1), multiplied by 100 before the call"
                  + (" and spectral outputs divided by 100 after it."
                     if any(o.spectrum for o in spec.outputs) else ".")]
    lines += ["threads : int, optional",
              "    Threads for the call: 1 the calling thread only, 0 every core; by default "
              "the environment variable TINTORA_THREADS, else every core.",
              "errors : {\"nan\", \"status\", \"raise\"}, default \"nan\"",
              "    What a failing item gives: NaN outputs (0 in integer ones) and a "
              "RuntimeWarning; the same outputs "
              "and the per-item status array returned as well (1 success, 0 failure); or "
              "TintoraError (a ValueError)."
              + ("" if spec.results else " The export cannot fail on an item here."),
              "", "Returns", "-------"]
    for output in spec.outputs + ([spec.value] if spec.value else []):
        shape = ("(..., %d)" % output.width if isinstance(output.width, int) else "(..., k)"
                 ) if output.width else "(...)"
        kind = "int32" if output.dtype == np.int32 else "float64"
        lines += ["%s : ndarray of %s, shape %s" % (output.name, kind, shape),
                  "    " + output.doc]
    lines += ["status : ndarray of int32, shape (...)",
              "    Only with errors=\"status\": the export's result per item.",
              "", "Raises", "------",
              "ValueError: an input of the wrong shape, an index outside its range.",
              "TypeError: an input that does not hold real numbers.",
              "", "Notes", "-----",
              "Calls %s of libtintora_batch once for all items; each item's result is bit "
              "for bit what %s gives for it.%s"
              % (spec.c_function, spec.export, spec.returns_doc)]
    return "\n".join(lines)


def make_function(spec):
    """A Python function with a real signature for spec, generated from source."""
    _declared.append(spec.declaration())
    by_name = {p.name: p for p in spec.parameters}
    optional = {i.name for i in spec.inputs if i.optional}
    signature = [i.name for i in spec.inputs if i.name not in spec.python_order]
    for name in spec.python_order:
        if name in optional:
            signature.append("%s=None" % name)
        elif name in by_name:
            parameter = by_name[name]
            signature.append("%s=_d_%s" % (name, name) if parameter.has_default else name)
        else:
            signature.append(name)
    keywords = (["percent=True"] if spec.takes_spectra else []) + [
        "threads=None", "errors=\"nan\""]
    source = "def {f}({sig}, *, {kw}):\n    return _call(_spec, ({inputs},), ({params}), {percent}, threads, errors)\n".format(
        f=spec.function, sig=", ".join(signature), kw=", ".join(keywords),
        inputs=", ".join(i.name for i in spec.inputs),
        params="".join(p.name + ", " for p in spec.parameters),
        percent="percent" if spec.takes_spectra else "True")
    namespace = {"_call": _call, "_spec": spec}
    namespace.update({"_d_" + p.name: p.default for p in spec.parameters if p.has_default})
    exec(source, namespace)
    function = namespace[spec.function]
    function.__doc__ = _docstring(spec)
    function.__module__ = "tintora"
    function.spec = spec
    return function
