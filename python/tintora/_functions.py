"""The numpy functions, generated from one table of the batch entry points.

Each table entry names a TintoraBatch... function of libtintora_batch and the
role of each of its arguments; the C prototype, the Python signature, the
argument checks and the docstring all come from the entry. The batch functions
take their arguments in one order: per-item inputs, the item count, per-call
parameters, per-item outputs, the per-item result codes and the thread count.
Every argument keeps the C name of the export it feeds (the tests pair them
with the single export's arguments by that name).
"""
import inspect
import re
import warnings

import numpy as np

from . import _arguments as arguments
from ._library import ffi, open_batch_library

SPECTRUM = 31
TRIPLE = 3
DENSITY_SET = 9
VERBAL_TEXT = np.dtype("S11")
# SpectralXPoint: a double and a 32-bit index packed in 12 bytes.
SPECTRALX_POINT = np.dtype([("density", "<f8"), ("wavelength_index", "<i4")])
NO_DEFAULT = object()
FACTOR_LIMIT = arguments.FACTOR_LIMIT
_INFINITY = float("inf")
# The per-item arrays of a function comparing a sample with a standard.
PAIR = ("standard", "sample")
PAIR_RULE = ("The standard and the sample are keyword-only (standard=..., sample=...): "
             "positional arrays and the earlier names (lab1, lab2, refl1, refl2, samples, "
             "spectra) are refused with a TypeError, as earlier versions took some pairs in "
             "the other order.")

_TYPEDEFS = """
typedef struct { double density; int32_t wavelengthIndex; } SpectralXPoint;
typedef struct { const double *weights[4]; } PolWeights;
"""
_C_TYPES = {np.dtype(np.float64): "double", np.dtype(np.int32): "int32_t",
            VERBAL_TEXT: "char", SPECTRALX_POINT: "SpectralXPoint"}


class TintoraError(ValueError):
    """Raised with errors="raise" when the export fails on some items."""


def snake(c_name):
    """weightL -> weight_l, nFactor -> n_factor, refl1 -> refl1."""
    return re.sub(r"(?<=[a-z0-9])([A-Z])", r"_\1", c_name).lower()


class Input:
    """A per-item input: shape (..., width), or (...) for width 0 (one value per item)."""

    def __init__(self, c_name, width, doc, dtype=np.float64, optional=False, name=None,
                 export_name=None):
        self.c_name, self.name = c_name, name or snake(c_name)
        self.export_name = export_name or c_name  # where the export names it otherwise
        self.width, self.doc, self.dtype = width, doc, np.dtype(dtype)
        self.optional = optional  # None passes a null pointer
        self.spectrum = width == SPECTRUM and self.dtype == np.float64
        self.ctype = "const %s *" % _C_TYPES[self.dtype]


class Output:
    """A per-item output: shape (..., width), or (...) for width 0.

    width may be a function of the converted parameters (in C order)."""

    def __init__(self, c_name, width, doc, dtype=np.float64, spectrum=False, name=None,
                 partial=False):
        self.c_name, self.name = c_name, name or snake(c_name)
        self.width, self.doc, self.dtype = width, doc, np.dtype(dtype)
        self.spectrum = spectrum  # reflectances, scaled back with percent=False
        # Parts the export may leave unwritten even on success (the bands past the
        # last, the bytes after a text's end): such outputs start zeroed.
        self.partial = partial
        self.ctype = "%s *" % _C_TYPES[self.dtype]


class Parameter:
    """A per-call argument. convert(value, percent) gives the C value and any
    array that must live until the call returns."""

    def __init__(self, c_name, ctype, convert, doc, default=NO_DEFAULT, name=None,
                 derived_from=None, spectral=False):
        self.c_name, self.name = c_name, name or snake(c_name)
        self.spectral = spectral  # spectra, scaled by percent=False
        self.ctype, self.convert, self.doc, self.default = ctype, convert, doc, default
        # A C argument computed from another parameter's array (inkCount from inks).
        self.derived_from = derived_from


def _plain(check):
    return lambda value, percent: (check(value), None)


def illuminant(c_name="illuminantObserver", name="illuminant", default="D50/2"):
    return Parameter(c_name, "int32_t", _plain(arguments.illuminant_index),
                     "str or int: illuminant and observer, a name such as \"D50/2\" or "
                     "\"D65/10\" (any case; %s) or its index 0..17"
                     % ", ".join(arguments.ILLUMINANT_NAMES), default, name)


def status(c_name="status"):
    return Parameter(c_name, "int32_t", _plain(arguments.status_index),
                     "int or str: density status 0..9 or its name (0-3 filter statuses A, E, "
                     "I, T; 4 single, 5 spectralx, 6 hifi, 7 hexachrome, 8 ccr8, 9 ccr9)")


def response(c_name="response", doc="density response"):
    return Parameter(c_name, "int32_t", _plain(arguments.response_index),
                     "int or str: " + doc + " (names: visual, cyan or red, magenta or green, "
                     "yellow or blue)")


def integer(c_name, doc, default=NO_DEFAULT, name=None):
    what = name or snake(c_name)
    return Parameter(c_name, "int32_t", _plain(lambda v: arguments.integer(v, what)),
                     "int: " + doc, default, name)


def real(c_name, doc, default=NO_DEFAULT, name=None):
    what = name or snake(c_name)
    return Parameter(c_name, "double", _plain(lambda v: arguments.real(v, what)),
                     "float: " + doc, default, name)


def array(c_name, shape, doc, optional=False, spectra=False, name=None, rows=None):
    """An array passed once per call: shape (width,), or (rows, width) with
    1..rows rows; percent scaling for spectra; None for a null pointer if optional."""
    what = name or snake(c_name)

    def convert(value, percent):
        if value is None and optional:
            return ffi.NULL, None
        if value is None:
            raise TypeError("%s is required" % what)
        given = arguments.one_item(value, what, shape, rows)
        if spectra and not percent:
            given = given * 100.0
        return ffi.from_buffer(_DOUBLES, given), given
    kind = "array_like of shape %s%s" % (
        "(%d,)" % shape if rows is None else "(k, %d), k = 1..%d" % (shape, rows),
        " or None" if optional else "")
    parameter = Parameter(c_name, "const double *", convert, kind + ": " + doc,
                          None if optional else NO_DEFAULT, name, spectral=spectra)
    parameter.width = shape
    return parameter


def pol_weights():
    """The four weight rows of the polarisation adjustment, as a PolWeights record."""
    def convert(value, percent):
        rows = arguments.one_item(value, "pol_weights", SPECTRUM, rows=4, exact_rows=True)
        record = ffi.new("PolWeights *")
        for row in range(4):
            record.weights[row] = ffi.cast("const double *", rows.ctypes.data) + row * SPECTRUM
        return record, (rows, record)
    return Parameter("polWeights", "const PolWeights *", convert,
                     "array_like of shape (4, 31): the weight rows paired with targets 0..3")


def row_count(c_name, source):
    """inkCount and the like: the number of rows of another parameter's array."""
    return Parameter(c_name, "int32_t", None, "", None, derived_from=source)


class BatchForm:
    """One batch entry point and the numpy function over it.

    value: an Output that the export returns (a response, flag or position)
    and the batch writes into its results array; results=False for entry
    points without per-item result codes."""

    def __init__(self, function, batch, export, summary, inputs, parameters, outputs,
                 results=True, python_order=None, value=None, notes=""):
        self.function, self.export, self.summary = function, export, summary
        self.c_function = "TintoraBatch" + batch
        self.inputs, self.parameters, self.outputs = inputs, parameters, outputs
        self.results = results and value is None
        self.value, self.notes = value, notes
        self.entry = None  # the C function, once bound
        self.partial_outputs = [o.partial for o in outputs] + ([False] if value else [])
        # What each call needs of the table, worked out once.
        every_output = outputs + ([value] if value else [])
        self.output_tails = [
            ((lambda converted, width=o.width: (width(converted),)) if callable(o.width)
             else ((o.width,) if o.width else ()), o.dtype) for o in every_output]
        self.output_ctypes = [o.ctype for o in every_output]
        self.spectral_outputs = any(o.spectrum for o in outputs)
        self.derived = [(position, p.derived_from) for position, p in enumerate(parameters)
                        if p.derived_from is not None]
        # Python order: required inputs, required parameters, then the ones
        # with defaults, each group in C order.
        visible = [p for p in parameters if p.derived_from is None]
        self.python_order = python_order or (
            [i.name for i in inputs if not i.optional]
            + [p.name for p in visible if p.default is NO_DEFAULT]
            + [p.name for p in visible if p.default is not NO_DEFAULT]
            + [i.name for i in inputs if i.optional])
        # A standard and a sample: both keyword-only, the standard first; the
        # names earlier versions gave them (renamed: old name -> new) refused.
        self.pair = not function.startswith("_") and all(name in self.python_order
                                                          for name in PAIR)
        if self.pair:
            self.python_order = list(PAIR) + [n for n in self.python_order if n not in PAIR]
            self.renamed = {"samples": "sample", "standards": "standard"}
            for item in inputs:
                if item.name in PAIR and snake(item.c_name) != item.name:
                    self.renamed.setdefault(snake(item.c_name), item.name)
        self.takes_spectra = (any(i.spectrum for i in inputs)
                              or any(p.spectral for p in parameters)
                              or any(o.spectrum for o in outputs))

    def c_arguments(self):
        """(C type, C name) of every argument of the batch entry point, in order."""
        return ([(i.ctype, i.c_name) for i in self.inputs] + [("size_t", "count")]
                + [(p.ctype, p.c_name) for p in self.parameters]
                + [(o.ctype, o.c_name) for o in self.outputs]
                + ([("int32_t *", "results")] if self.results or self.value else [])
                + [("int32_t", "threads")])

    def declaration(self):
        return "int32_t %s(%s);" % (self.c_function, ", ".join(
            "%s%s" % (t, n) if t.endswith("*") else "%s %s" % (t, n)
            for t, n in self.c_arguments()))


def _call(form, values, parameter_values, percent, threads, errors, out=None):
    """Checks and converts the arguments, calls the batch function once, shapes the outputs."""
    if errors not in ("nan", "status", "raise"):
        raise ValueError("errors must be \"nan\", \"status\" or \"raise\", not %r" % (errors,))
    if not (type(threads) is int and 0 <= threads < 2**31):
        threads = arguments.thread_count(threads)
    given_arrays, leading, ready = [], None, True
    for given, item in zip(values, form.inputs):
        if given is None and item.optional:
            given_arrays.append(None)
            continue
        if (type(given) is np.ndarray and given.dtype == item.dtype and given.ndim
                and given.flags.c_contiguous and given.flags.aligned
                and (given.shape[-1] == item.width if item.width else True)):
            # Already what the library reads: the common case, checked cheaply.
            array, shape = given, given.shape[:-1] if item.width else given.shape
        else:
            array, shape = arguments.per_item(given, item.name, item.width, item.dtype)
            ready = False
        given_arrays.append(array)
        if leading is None or leading == shape:
            leading = shape
        else:
            leading, ready = _broadcast(leading, shape), False
    count = 1
    for extent in leading:
        count *= extent
    if percent is None:
        percent = _guess_percent(form, given_arrays, parameter_values)
    elif form.takes_spectra:
        _check_scale(form, given_arrays, parameter_values, percent)
    if ready and (percent or not form.takes_spectra):
        inputs = given_arrays
    else:
        inputs = _converted_inputs(form, given_arrays, leading, percent)

    converted, keep_alive = [], {}
    for parameter, given in zip(form.parameters, parameter_values):
        if type(given) is float and parameter.ctype == "double":
            converted.append(given)  # a weight or factor as it comes, the common case
        elif parameter.derived_from is None:
            value, keep_alive[parameter.name] = parameter.convert(given, percent)
            converted.append(value)
        else:
            converted.append(None)
    for position, source in form.derived:
        converted[position] = len(keep_alive[source])
    layouts = [(leading + (tail(converted) if callable(tail) else tail), dtype)
               for tail, dtype in form.output_tails]
    if out is None:
        # Left uninitialised where the export writes everything: zeroing would be
        # another pass over the memory, and fresh zero pages cost a fault each.
        outputs = [np.zeros(shape, dtype=dtype) if partial else np.empty(shape, dtype=dtype)
                   for (shape, dtype), partial in zip(layouts, form.partial_outputs)]
    else:
        outputs = _given_outputs(out, layouts)
        arguments.refuse_overlap(outputs, [(item.name, array) for item, array in
                                           zip(form.inputs, inputs)]
                                 + [(name, kept if isinstance(kept, np.ndarray) else
                                     (kept[0] if isinstance(kept, tuple) else None))
                                    for name, kept in keep_alive.items()])
    results = np.empty(leading, dtype=np.int32) if form.results else None
    if count:
        # Bound first: that declares the record types that the pointers below name.
        entry = form.entry or _bind(form)
        c_arguments = [ffi.NULL if a is None else _pointer(a, item.ctype)
                       for a, item in zip(inputs, form.inputs)]
        c_arguments.append(count)
        c_arguments.extend(converted)
        for array, ctype in zip(outputs, form.output_ctypes):
            c_arguments.append(_pointer(array, ctype))
        if results is not None:
            c_arguments.append(_from_buffer(_INT32S, results, False))
        c_arguments.append(threads)
        if not entry(*c_arguments):
            raise ValueError("%s rejected its arguments (or could not start its threads)"
                             % form.c_function)
    if not percent and form.spectral_outputs:
        for array, output in zip(outputs, form.outputs):
            if output.spectrum:
                array /= 100.0
    if results is None:
        status = np.ones(leading, dtype=np.int32) if errors == "status" else None
    else:
        status = results
        # count_nonzero costs a third of results.all() on small batches.
        if np.count_nonzero(results) != count:
            failed = results == 0
            # What a failing export leaves in its outputs is not a result.
            for array in outputs:
                array[failed] = np.nan if array.dtype == np.float64 else np.zeros((), array.dtype)
            message = "%s failed on %d of %d items" % (form.export, failed.sum(), count)
            if errors == "raise":
                first = np.unravel_index(np.argmax(failed), failed.shape)
                raise TintoraError("%s (the first at index %s)" % (message, first))
            if errors == "nan":
                warnings.warn("tintora.%s: %s; their outputs are NaN" % (form.function, message),
                              RuntimeWarning, stacklevel=3)
    result = outputs[0] if len(outputs) == 1 else tuple(outputs)
    return (result, status) if errors == "status" else result


def _largest_spectral_value(form, given_arrays, parameter_values, sample_values=None):
    """The largest finite spectral value of the call (None if there is none);
    with sample_values, only the first that many values of each array."""
    largest = None
    spectral = [a for a, item in zip(given_arrays, form.inputs) if item.spectrum and a is not None]
    spectral += [v for v, p in zip(parameter_values, form.parameters) if p.spectral
                 and v is not None]
    for given in spectral:
        values = np.asarray(given, dtype=np.float64) if not isinstance(given, np.ndarray) \
            else given
        if sample_values is not None and values.size > sample_values:
            # The first values in C order: a view when the array is contiguous,
            # else a copy of just these.
            values = (values.reshape(-1)[:sample_values] if values.flags.c_contiguous
                      else values.flat[:sample_values])
        if values.size == 0:
            continue
        top = float(values.max())  # Python floats compare faster than numpy scalars
        if top != top or top == _INFINITY:
            # NaN propagates through max, +inf is no value: the finite ones decide.
            finite = values[np.isfinite(values)]
            if finite.size == 0:
                continue
            top = float(finite.max())
        largest = top if largest is None else max(largest, top)
    return largest


def _guess_percent(form, given_arrays, parameter_values):
    """percent=None: factors when every finite spectral value of the call is at
    most FACTOR_LIMIT (said once, as a warning), else percent."""
    if not form.takes_spectra:
        return True
    largest = _largest_spectral_value(form, given_arrays, parameter_values)
    if largest is None or largest > FACTOR_LIMIT:
        return True
    warnings.warn("tintora.%s: every spectral value is at most 1.5: these look like factors "
                  "0..1 and are read as factors (pass percent=True to read them as percent, "
                  "percent=False to say they are factors)" % form.function.lstrip("_"),
                  UserWarning, stacklevel=4)
    return False


# The scale check of percent=True and percent=False looks at the first values
# of each array only: it is a warning, and a whole pass over a large call's
# spectra would cost more than computing their XYZ.
SCALE_CHECK_VALUES = 256 * 31


def _check_scale(form, given_arrays, parameter_values, percent):
    """Warns, as the tool does, when the stated scale does not fit the values."""
    largest = _largest_spectral_value(form, given_arrays, parameter_values, SCALE_CHECK_VALUES)
    if largest is None:
        return
    name = form.function.lstrip("_")
    if percent and largest <= FACTOR_LIMIT:
        warnings.warn("tintora.%s: every spectral value is at most 1.5: these look like factors "
                      "0..1, read as percent; pass percent=False" % name, UserWarning,
                      stacklevel=4)
    elif not percent and largest > FACTOR_LIMIT:
        warnings.warn("tintora.%s: spectral values reach %.6g: these look like percent, read "
                      "as factors; pass percent=True" % (name, largest), UserWarning,
                      stacklevel=4)


def check_pair(function, positional, unknown, given, renamed):
    """Refuses what would silently swap or drop a standard and a sample."""
    if positional:
        raise TypeError("tintora.%s takes the standard and the sample by keyword only, the "
                        "standard first: %s(standard=..., sample=..., ...); %d positional "
                        "argument(s) refused (earlier versions took some pairs in the other "
                        "order)" % (function, function, len(positional)))
    for name in unknown:
        if name in renamed or name in ("lab1", "lab2", "refl1", "refl2", "samples",
                                       "standards", "spectra"):
            raise TypeError("tintora.%s: %s= is an earlier name; pass standard= and sample= "
                            "(%s=... is now %s=...)" % (function, name, name,
                                                        renamed.get(name, "standard or sample")))
        raise TypeError("%s() got an unexpected keyword argument %r" % (function, name))
    missing = [name for name, value in given if value is NO_DEFAULT]
    if missing:
        raise TypeError("%s() missing required keyword argument(s): %s"
                        % (function, ", ".join(missing)))


def _converted_inputs(form, given_arrays, leading, percent):
    """Per-item inputs broadcast to the leading shape, scaled and made contiguous."""
    inputs = []
    for array, item in zip(given_arrays, form.inputs):
        if array is None:
            inputs.append(None)
            continue
        tail = (item.width,) if item.width else ()
        if array.shape[:array.ndim - len(tail)] != leading:
            array = np.broadcast_to(array, leading + tail)
        if item.spectrum and not percent:
            # Factors to percent, written straight into a C-ordered buffer.
            array = np.multiply(array, 100.0, out=np.empty(leading + tail))
        elif item.dtype == np.int32:
            array = arguments.as_int32(array, item.name)
        else:
            array = arguments.contiguous(array, item.dtype)
        inputs.append(array)
    return inputs


_DOUBLES, _INT32S = ffi.typeof("double[]"), ffi.typeof("int32_t[]")
_BUFFERS = {"d": _DOUBLES, "i": _INT32S}


# The backend's own from_buffer: the public one re-parses its arguments on every call.
_from_buffer = ffi._backend.from_buffer


def _pointer(array, ctype):
    """The address of an array's data as the C argument type."""
    buffer_type = _BUFFERS.get(array.dtype.char)
    if buffer_type is not None:
        return _from_buffer(buffer_type, array, False)
    return ffi.cast(ctype, ffi.from_buffer(array))


def _given_outputs(out, layouts):
    """The caller's output arrays, checked against what the call writes."""
    given = list(out) if isinstance(out, (tuple, list)) else [out]
    if len(given) != len(layouts):
        raise ValueError("out must hold %d arrays, not %d" % (len(layouts), len(given)))
    for position, (array, (shape, dtype)) in enumerate(zip(given, layouts)):
        if not (isinstance(array, np.ndarray) and array.shape == shape and array.dtype == dtype
                and array.flags.c_contiguous and array.flags.aligned and array.flags.writeable):
            raise ValueError("out[%d] must be a writeable C-contiguous array of shape %s and "
                             "dtype %s" % (position, shape, dtype))
    return given


def _broadcast(first, second):
    try:
        return np.broadcast_shapes(first, second)
    except ValueError:
        raise ValueError("the inputs' item shapes %s and %s do not broadcast"
                         % (first, second)) from None


_declared = [_TYPEDEFS]


def _library():
    return open_batch_library("\n".join(_declared))[0]


def _bind(form):
    """The C function of form, looked up once."""
    try:
        form.entry = getattr(_library(), form.c_function)
    except AttributeError:
        raise NotImplementedError("%s is not in the libtintora_batch loaded (%s): a library "
                                  "older than this package" % (form.c_function,
                                                               open_batch_library("")[1])) \
            from None
    return form.entry


def _shape_text(width, optional=False):
    shape = ("(..., %d)" % width if isinstance(width, int) else "(..., k)") if width else "(...)"
    return shape + (", or None" if optional else "")


def _docstring(form):
    lines = [form.summary, ""] + ([PAIR_RULE, ""] if form.pair else []) + [
        "Parameters", "----------"]
    inputs = {i.name: i for i in form.inputs}
    parameters = {p.name: p for p in form.parameters}
    for name in form.python_order:
        if name in inputs:
            item = inputs[name]
            lines += ["%s : array_like, shape %s" % (name, _shape_text(item.width, item.optional)),
                      "    " + item.doc]
        else:
            parameter = parameters[name]
            kind, _, text = parameter.doc.partition(": ")
            if parameter.default not in (NO_DEFAULT, None):
                kind += ", default %r" % (parameter.default,)
            lines += ["%s : %s" % (name, kind), "    %s%s." % (text[:1].upper(), text[1:])]
    if form.takes_spectra:
        lines += ["percent : bool or None, default True",
                  "    True: spectra (31 values, 400..700 nm) in percent, white = 100; False: "
                  "reflectance factors, white = 1 (multiplied by 100 before the call, "
                  "spectral outputs divided by 100 after it); a UserWarning when the first "
                  "values do not fit the scale given (all at most 1.5 as percent, some above "
                  "it as factors). None: factors if every finite spectral value of the call is "
                  "at most 1.5 (with a UserWarning), else percent."]
    lines += ["threads : int, optional",
              "    Threads for the call: 1 the calling thread only, 0 every core; by default "
              "the environment variable TINTORA_THREADS, else every core.",
              "errors : {\"nan\", \"status\", \"raise\"}, default \"nan\"",
              "    What a failing item gives: NaN outputs (0 in integer ones) and a "
              "RuntimeWarning; the same outputs and the per-item status array as well "
              "(1 success, 0 failure); or TintoraError (a ValueError)."
              + ("" if form.results else " The export does not fail on an item here."),
              "out : ndarray or tuple of ndarray, optional",
              "    Arrays to write the outputs into (C-contiguous, of the shapes and dtypes "
              "below), returned in place of new ones; what an export leaves unwritten keeps "
              "its value. An array that shares memory with an input, or with another out "
              "array, is refused (ValueError).",
              "", "Returns", "-------"]
    for output in form.outputs + ([form.value] if form.value else []):
        lines += ["%s : ndarray of %s, shape %s" % (output.name, output.dtype,
                                                    _shape_text(output.width)),
                  "    " + output.doc]
    lines += ["status : ndarray of int32, shape (...)",
              "    Only with errors=\"status\": the export's result per item.",
              "", "Raises", "------",
              "ValueError: an input of the wrong shape, an index outside its range.",
              "TypeError: an input that does not hold real numbers, or a masked array "
              "(its mask would be ignored).",
              "", "Notes", "-----",
              "Calls %s of libtintora_batch once for all items; each item's result is bit "
              "for bit what %s gives for it.%s"
              % (form.c_function, form.export, " " + form.notes if form.notes else "")]
    return "\n".join(lines)


def _keyword_signature(function):
    """The signature shown for a pair function: every argument by keyword, the
    catch-alls that give the refusals their messages left out."""
    shown = []
    for parameter in inspect.signature(function).parameters.values():
        if parameter.kind in (parameter.VAR_POSITIONAL, parameter.VAR_KEYWORD):
            continue
        default = inspect.Parameter.empty if parameter.default is NO_DEFAULT \
            else parameter.default
        shown.append(parameter.replace(kind=parameter.KEYWORD_ONLY, default=default))
    return inspect.Signature(shown)


def make_function(form):
    """A Python function with a real signature for form, generated from source."""
    _declared.append(form.declaration())
    inputs = {i.name: i for i in form.inputs}
    parameters = {p.name: p for p in form.parameters}
    signature = []
    for name in form.python_order:
        default = None if name in inputs else parameters[name].default
        if name in inputs and not inputs[name].optional:
            default = NO_DEFAULT
        signature.append(name if default is NO_DEFAULT else "%s=_d_%s" % (name, name))
    keywords = (["percent=True"] if form.takes_spectra else []) + [
        "threads=None", "errors=\"nan\"", "out=None"]
    check = ""
    if form.pair:
        # Every argument by keyword; a required one defaults to NO_DEFAULT so
        # that positional arrays meet check_pair's message, not Python's.
        required = [s for s in signature if "=" not in s]
        signature = ["*_positional"] + ["%s=_NO_DEFAULT" % s if "=" not in s else s
                                        for s in signature]
        keywords.append("**_unknown")
        check = ("    _check_pair(%r, _positional, _unknown, (%s), _form.renamed)\n"
                 % (form.function, "".join("(%r, %s), " % (n, n) for n in required)))
    source = ("def {f}({sig}, {star}{kw}):\n{check}"
              "    return _call(_form, ({inputs}), ({params}), {percent}, threads, errors, out)\n"
              ).format(f=form.function, sig=", ".join(signature), kw=", ".join(keywords),
                       star="" if form.pair else "*, ", check=check,
                       inputs="".join(i.name + ", " for i in form.inputs),
                       params="".join(("None" if p.derived_from else p.name) + ", "
                                      for p in form.parameters),
                       percent="percent" if form.takes_spectra else "True")
    namespace = {"_call": _call, "_form": form, "_check_pair": check_pair,
                 "_NO_DEFAULT": NO_DEFAULT}
    namespace.update({"_d_" + p.name: p.default for p in form.parameters})
    namespace.update({"_d_" + i.name: None for i in form.inputs})
    exec(source, namespace)
    function = namespace[form.function]
    if form.pair:
        function.__signature__ = _keyword_signature(function)
    function.__doc__ = _docstring(form)
    function.__module__ = "tintora"
    function.form = form
    return function
