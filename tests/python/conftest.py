"""Shared fixtures: the package from the checkout, the single exports through
ctypes, and spectra that include every kind of hostile value."""
import ctypes
import pathlib
import re
import sys

import numpy as np
import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
if "tintora" not in sys.modules:
    sys.path.insert(0, str(ROOT / "python"))

import tintora  # noqa: E402
from tintora import _library  # noqa: E402

_CTYPES = {"double": ctypes.c_double, "int32_t": ctypes.c_int32, "void": None}


def _parse_prototypes(header, marker):
    """{name: (return type, [(type, name), ...])} of the functions of a header."""
    text = re.sub(r"/\*.*?\*/|//[^\n]*", "", header.read_text(), flags=re.S)
    found = {}
    for match in re.finditer(marker + r"\s+(\w+)\s+(?:TINTORA_(?:BATCH_)?CALL\s+)?(\w+)\s*\(([^;]*?)\)\s*;",
                             text, re.S):
        arguments = []
        for argument in match.group(3).split(","):
            argument = " ".join(argument.split())
            if argument in ("", "void"):
                continue
            kind, name = re.match(r"(.*?)\s*(\w+)$", argument).groups()
            arguments.append((kind.replace(" *", "*").replace("*", " *").strip(), name))
        found[match.group(2)] = (match.group(1), arguments)
    return found


@pytest.fixture(scope="session")
def export_prototypes():
    return _parse_prototypes(ROOT / "include" / "tintora.h", "TINTORA_API")


@pytest.fixture(scope="session")
def batch_prototypes():
    return _parse_prototypes(ROOT / "batch" / "include" / "tintora_batch.h", "TINTORA_BATCH_API")


class Exports:
    """The single-item exports of libtintora, called through ctypes with addresses."""

    def __init__(self, prototypes):
        self.library = ctypes.CDLL(_library.find_exports_library(_library.find_batch_library()))
        self.prototypes = prototypes

    def function(self, name):
        returns, arguments = self.prototypes[name]
        function = getattr(self.library, name)
        function.restype = _CTYPES[returns]
        function.argtypes = [_CTYPES.get(kind, ctypes.c_void_p) for kind, _ in arguments]
        return function


@pytest.fixture(scope="session")
def exports(export_prototypes):
    return Exports(export_prototypes)


def hostile_spectra():
    """Spectra on which arithmetic goes wrong: NaN, infinities, signed zeros,
    subnormals, huge and negative values, flat and spiky."""
    flat = [0.0, -0.0, 100.0, 50.0, 200.0, -10.0, 1e-300, 5e-324, 1e308, np.nan, np.inf, -np.inf]
    spectra = [np.full(31, value) for value in flat]
    spiky = np.full(31, 40.0)
    spiky[[0, 15, 30]] = [np.nan, -0.0, 1e6]
    spectra.append(spiky)
    one_nan = np.full(31, 60.0)
    one_nan[7] = np.nan
    spectra.append(one_nan)
    return np.array(spectra)


def random_spectra(rng, count):
    """Smooth random walks between 0 and 110 %, like printed and measured colours."""
    steps = rng.normal(0.0, 4.0, size=(count, 31)).cumsum(axis=1)
    return np.clip(rng.uniform(5, 95, size=(count, 1)) + steps, 0.0, 110.0)


@pytest.fixture(scope="session")
def rng():
    return np.random.default_rng(20261224)


@pytest.fixture(scope="session")
def spectra(rng):
    return np.concatenate([random_spectra(rng, 40), hostile_spectra()])


def bits(array):
    """The bytes of every element, so that NaN payloads and signed zeros count."""
    return np.ascontiguousarray(array).view(np.uint8)
