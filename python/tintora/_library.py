"""Finding and opening libtintora_batch through cffi in ABI mode.

ABI mode needs no compiler at install time: the package is pure Python and
binds to whichever build of the library it finds. A cffi call costs well under
a microsecond, a small fraction of one batch of a thousand items.
"""
import os
import pathlib
import re

import cffi

BATCH_SONAME = "libtintora_batch.so.1"
EXPORTS_SONAME = "libtintora.so.1"

ffi = cffi.FFI()

# The repository root when the package is imported from the checkout.
_CHECKOUT = pathlib.Path(__file__).resolve().parents[2]


def _candidate_directories():
    """Directories that may hold the batch library, most specific first."""
    configured = os.environ.get("TINTORA_LIBRARY_DIR")
    if configured:
        # Only the directory the user named: silently falling back to another
        # build would hide the mistake.
        yield pathlib.Path(configured)
        return
    yield pathlib.Path(__file__).resolve().parent
    if (_CHECKOUT / "CMakeLists.txt").is_file() and (_CHECKOUT / "build").is_dir():
        builds = sorted(_CHECKOUT.glob("build/*/batch/" + BATCH_SONAME),
                        key=lambda p: p.stat().st_mtime, reverse=True)
        for found in builds:
            if not _sanitized(found.parents[1]):
                yield found.parent


def _sanitized(build):
    """Whether a build tree uses sanitizers, whose libraries a plain Python cannot load."""
    try:
        cache = (build / "CMakeCache.txt").read_text(errors="replace")
    except OSError:
        return False
    return re.search(r"^TINTORA_SANITIZE:STRING=\S", cache, re.M) is not None


def find_batch_library():
    """Path (or soname for the system loader) of libtintora_batch."""
    for directory in _candidate_directories():
        for name in (BATCH_SONAME, "libtintora_batch.so"):
            if (directory / name).is_file():
                return str(directory / name)
    if os.environ.get("TINTORA_LIBRARY_DIR"):
        raise OSError("TINTORA_LIBRARY_DIR=%s holds no %s"
                      % (os.environ["TINTORA_LIBRARY_DIR"], BATCH_SONAME))
    # An installed library: the dynamic loader's own search (its cache,
    # LD_LIBRARY_PATH) decides.
    return BATCH_SONAME


def find_exports_library(batch_path):
    """libtintora next to (or one directory above) the batch library."""
    if os.sep not in batch_path:
        return EXPORTS_SONAME
    here = pathlib.Path(batch_path).parent
    for directory in (here, here.parent):
        if (directory / EXPORTS_SONAME).is_file():
            return str(directory / EXPORTS_SONAME)
    return EXPORTS_SONAME


_opened = None


def open_batch_library(declarations):
    """Declares the given C prototypes once and opens the library."""
    global _opened
    if _opened is None:
        ffi.cdef(declarations)
        path = find_batch_library()
        try:
            _opened = (ffi.dlopen(path), path)
        except OSError as error:
            raise OSError("libtintora_batch not found (%s): build the C library or set "
                          "TINTORA_LIBRARY_DIR to the directory that holds %s"
                          % (error, BATCH_SONAME)) from None
    return _opened
