"""Measurement files through the tintora tool's own reader (libtintora_reader).

One reader for the tool and for Python: CGATS.17 and ArgyllCMS files, CSV with
a header row (';'-separated with decimal commas too), Windows-1252 names,
spectral columns at any uniform step with resample=True, L*a*b* and XYZ
columns under the names spreadsheets and instruments use.
"""
import pathlib
import warnings

import cffi
import numpy as np

from . import _arguments, _library

READER_SONAME = "libtintora_reader.so.1"
FACTOR_LIMIT = _arguments.FACTOR_LIMIT
_ENCODINGS = {None: 0, "utf-8": 1, "utf8": 1, "windows-1252": 2, "cp1252": 2, "latin-1": 3,
              "latin1": 3, "iso-8859-1": 3}

_ffi = cffi.FFI()
_ffi.cdef("""
typedef struct TintoraReadResult TintoraReadResult;
typedef struct { int32_t table, factors, resample, decimalComma, encoding, illuminant; }
    TintoraReadOptions;
TintoraReadResult *TintoraRead(const char *path, const TintoraReadOptions *options,
                               char *message, size_t messageSize);
void TintoraReadFree(TintoraReadResult *result);
int64_t TintoraReadCount(const TintoraReadResult *result);
int32_t TintoraReadContent(const TintoraReadResult *result);
const double *TintoraReadValues(const TintoraReadResult *result);
const char *TintoraReadId(const TintoraReadResult *result, int64_t index);
const char *TintoraReadName(const TintoraReadResult *result, int64_t index);
int32_t TintoraReadHasNames(const TintoraReadResult *result);
int32_t TintoraReadHasIds(const TintoraReadResult *result);
int32_t TintoraReadKeywordCount(const TintoraReadResult *result);
const char *TintoraReadKeyword(const TintoraReadResult *result, int32_t index,
                               const char **value);
int32_t TintoraReadNoteCount(const TintoraReadResult *result);
const char *TintoraReadNote(const TintoraReadResult *result, int32_t index, const char **value);
int32_t TintoraReadMessageCount(const TintoraReadResult *result);
const char *TintoraReadMessage(const TintoraReadResult *result, int32_t index);
int32_t TintoraReadStatesScale(const TintoraReadResult *result);
int32_t TintoraResample(const double *values, int32_t count, double start, double step,
                        double *out31, char *message, size_t messageSize);
""")
_opened = None


class Measurements:
    """What a file holds: ``values`` (n, 31) spectra in percent at 400, 410, ...,
    700 nm or (n, 3) L*a*b*; ``kind`` "spectra" or "lab"; ``ids`` (the row
    number where the file has none) and ``names``; ``metadata``, the header
    keywords; ``notes``, how the values were made (resampling, selection,
    conversion)."""

    def __init__(self, values, kind, ids, names, metadata, notes):
        self.values, self.kind, self.ids, self.names = values, kind, ids, names
        self.metadata, self.notes = metadata, notes

    def __len__(self):
        return len(self.ids)

    def __repr__(self):
        return "Measurements(%d %s, metadata keys %s)" % (len(self), self.kind,
                                                         sorted(self.metadata))


def _library_handle():
    global _opened
    if _opened is None:
        batch = pathlib.Path(_library.find_batch_library())
        # Beside the batch library (a build tree, TINTORA_LIBRARY_DIR, an
        # installed prefix), else where the system's loader finds it.
        candidates = [batch.parent / name for name in (READER_SONAME, "libtintora_reader.so")
                      if (batch.parent / name).is_file()] \
            if batch.parent != pathlib.Path(".") else []
        candidates.append(pathlib.Path(READER_SONAME))
        errors = []
        for candidate in candidates:
            try:
                _opened = _ffi.dlopen(str(candidate))
                break
            except OSError as error:
                errors.append(str(error))
        else:
            raise OSError("libtintora_reader not found (%s): build the tool's reader "
                          "(cmake --build BUILD --target tintora_reader) or set "
                          "TINTORA_LIBRARY_DIR to the directory that holds it"
                          % "; ".join(errors))
    return _opened


def _text(pointer):
    return _ffi.string(pointer).decode("utf-8") if pointer != _ffi.NULL else ""


def read(path, *, percent=None, table=1, resample=False, decimal_comma=False, encoding=None,
         illuminant="D50/2"):
    """Reads a measurement file as ``tintora`` reads it; returns Measurements.

    percent: True, spectral values are percent; False, factors 0..1 (the
    tool's --factor); None (default), percent unless the file states its
    scale otherwise (SPECTRAL_NORM) or every value is at most 1.5, which
    reads them as factors with a warning. resample: Sprague interpolation of
    spectra that lack 400, 410, ..., 700 nm (the tool's --resample).
    decimal_comma: numbers written 6,5 in CGATS files (';'-separated CSV takes
    them anyway). encoding: None (UTF-8, else Windows-1252), "utf-8",
    "windows-1252" or "latin-1". illuminant: under which XYZ columns become
    L*a*b*. Raises ValueError with the tool's message for a file it refuses.
    """
    library = _library_handle()
    if percent not in (None, True, False):
        raise TypeError("percent must be True, False or None, not %r" % (percent,))
    key = encoding.lower() if isinstance(encoding, str) else encoding
    if key not in _ENCODINGS:
        raise ValueError("unknown encoding %r: expected utf-8, windows-1252 or latin-1"
                         % (encoding,))
    options = _ffi.new("TintoraReadOptions *")
    options.table = _arguments.integer(table, "table")
    options.factors = 1 if percent is False else 0
    options.resample = 1 if resample else 0
    options.decimalComma = 1 if decimal_comma else 0
    options.encoding = _ENCODINGS[key]
    options.illuminant = _arguments.illuminant_index(illuminant)
    message = _ffi.new("char[]", 2048)
    result = library.TintoraRead(str(path).encode("utf-8"), options, message, 2048)
    if result == _ffi.NULL:
        raise ValueError(_text(message))
    try:
        count = library.TintoraReadCount(result)
        spectral = library.TintoraReadContent(result) == 0
        width = 31 if spectral else 3
        buffer = _ffi.buffer(library.TintoraReadValues(result), 8 * width * count)
        values = np.frombuffer(buffer, dtype=np.float64).reshape(count, width).copy()
        ids = [_text(library.TintoraReadId(result, i)) for i in range(count)]
        names = ([_text(library.TintoraReadName(result, i)) for i in range(count)]
                 if library.TintoraReadHasNames(result) else [""] * count)
        value = _ffi.new("const char **")
        metadata = {}
        for i in range(library.TintoraReadKeywordCount(result)):
            name = _text(library.TintoraReadKeyword(result, i, value))
            metadata[name] = _text(value[0])
        notes = {}
        for i in range(library.TintoraReadNoteCount(result)):
            name = _text(library.TintoraReadNote(result, i, value))
            notes[name] = _text(value[0])
        states_scale = library.TintoraReadStatesScale(result) == 1
        messages = [_text(library.TintoraReadMessage(result, i))
                    for i in range(library.TintoraReadMessageCount(result))]
    finally:
        library.TintoraReadFree(result)
    # What the tool says on standard error: the encoding it guessed, decimal
    # commas, a disagreeing field count.
    for text in messages:
        warnings.warn(text, stacklevel=2)
    if spectral and count and not states_scale:
        largest = float(np.nanmax(values)) if percent is not False else float(
            np.nanmax(values)) / 100.0
        if percent is None and largest <= FACTOR_LIMIT:
            warnings.warn("%s: every spectral value is at most 1.5: these look like factors "
                          "0..1 and are read as factors (pass percent=True to read them as "
                          "percent, percent=False to say they are factors)" % path,
                          stacklevel=2)
            values *= 100.0
            notes["SCALE"] = "factors 0..1 (guessed: every value at most 1.5)"
        elif percent is True and largest <= FACTOR_LIMIT:
            warnings.warn("%s: every spectral value is at most 1.5: these look like factors "
                          "0..1, read as percent; pass percent=False" % path, stacklevel=2)
        elif percent is False and largest > FACTOR_LIMIT:
            warnings.warn("%s: spectral values reach %g: these look like percent, read as "
                          "factors; pass percent=True" % (path, largest), stacklevel=2)
    return Measurements(values, "spectra" if spectral else "lab", ids, names, metadata, notes)


def resample(wavelengths, values):
    """Spectra at a uniform grid of wavelengths (at least 6, covering 400...700
    nm, nothing extrapolated) to 400, 410, ..., 700 nm by Sprague
    interpolation (CIE 167), the tool's --resample rule. values: (..., k) for k
    wavelengths; returns (..., 31)."""
    library = _library_handle()
    nm = np.asarray(wavelengths, dtype=np.float64)
    if nm.ndim != 1 or nm.size < 2:
        raise ValueError("wavelengths must be a 1-D array of at least 6 values")
    step = float(nm[1] - nm[0])
    if not np.allclose(np.diff(nm), step, rtol=0, atol=1e-9):
        raise ValueError("the wavelengths are not evenly spaced: %s" % nm)
    array = np.asarray(values, dtype=np.float64)
    if array.shape[-1:] != nm.shape:
        raise ValueError("values must have shape (..., %d), not %s" % (nm.size, array.shape))
    rows = np.ascontiguousarray(array.reshape(-1, nm.size))
    out = np.empty((rows.shape[0], 31))
    message = _ffi.new("char[]", 512)
    for i, row in enumerate(rows):
        ok = library.TintoraResample(_ffi.cast("const double *", row.ctypes.data), nm.size,
                                     float(nm[0]), step,
                                     _ffi.cast("double *", out[i].ctypes.data), message, 512)
        if not ok:
            raise ValueError(_text(message))
    return out.reshape(array.shape[:-1] + (31,))
