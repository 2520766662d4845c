"""The package installed offline into a virtual environment, against an installed
library: importable from anywhere, the library's version, the same bits."""
import os
import pathlib
import shutil
import subprocess
import sys

import numpy as np
import pytest

import tintora
from tintora import _library

from conftest import ROOT

CHECK = """
import numpy as np, tintora
assert tintora.__file__.startswith({venv!r}), tintora.__file__
spectra = np.linspace(5.0, 95.0, 31 * 4).reshape(4, 31)
print(tintora.__version__)
print(tintora.refl_to_lab(spectra, "D65/10").tobytes().hex())
chart = tintora.read({chart!r})
print(len(chart), chart.kind, chart.values.tobytes().hex())
"""


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    """(python of the venv, environment) with the package and the library installed."""
    build = pathlib.Path(_library.find_batch_library()).resolve().parents[1]
    if not (build / "cmake_install.cmake").is_file():
        pytest.skip("the library does not come from a CMake build tree")
    work = tmp_path_factory.mktemp("install")
    # A copy of the sources, so that building the package leaves the checkout clean.
    shutil.copytree(ROOT / "python", work / "src" / "python",
                    ignore=shutil.ignore_patterns("build", "*.egg-info", "__pycache__"))
    shutil.copy(ROOT / "CMakeLists.txt", work / "src")
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(work / "venv")],
                   check=True)
    python = str(work / "venv" / "bin" / "python")
    subprocess.run([python, "-m", "pip", "install", "-q", "--no-index", "--no-build-isolation",
                    "--no-deps", str(work / "src" / "python")], check=True, cwd=work)
    subprocess.run(["cmake", "--install", str(build), "--prefix", str(work / "prefix")],
                   check=True, stdout=subprocess.DEVNULL)
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("TINTORA_LIBRARY_DIR", "PYTHONPATH")}
    libraries = [str(p.parent) for p in (work / "prefix").glob("lib*/**/libtintora_batch.so*")]
    environment["LD_LIBRARY_PATH"] = ":".join(sorted(set(libraries)))
    return python, environment, str(work / "venv")


def test_installed_package_finds_the_installed_library(installed, tmp_path):
    python, environment, venv = installed
    chart = str(ROOT / "data/samples/chart24-ohta1997.txt")
    run = subprocess.run([python, "-c", CHECK.format(venv=venv, chart=chart)], cwd=tmp_path,
                         env=environment, capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    version, lab, count, kind, values = run.stdout.split()
    # Baked in when the package was built; the checkout itself has no version.
    assert version == _cmake_version()
    spectra = np.linspace(5.0, 95.0, 31 * 4).reshape(4, 31)
    assert lab == tintora.refl_to_lab(spectra, "D65/10").tobytes().hex()
    # The installed reader (libtintora_reader beside the batch library) reads as the build's.
    here = tintora.read(chart)
    assert (int(count), kind, values) == (len(here), here.kind, here.values.tobytes().hex())


def test_a_missing_library_is_reported_with_the_remedy(installed, tmp_path):
    python, environment, _ = installed
    environment = dict(environment, TINTORA_LIBRARY_DIR=str(tmp_path))
    run = subprocess.run([python, "-c", "import numpy, tintora; tintora.refl_to_xyz(numpy.ones(31))"],
                         cwd=tmp_path, env=environment, capture_output=True, text=True)
    assert run.returncode != 0 and "TINTORA_LIBRARY_DIR" in run.stderr


def _cmake_version():
    import re
    return re.search(r"project\(\s*Tintora\s+VERSION\s+([0-9.]+)",
                     (ROOT / "CMakeLists.txt").read_text()).group(1)


def test_the_checkout_search_takes_the_newest_build_without_sanitizers(tmp_path, monkeypatch):
    for name, sanitize, age in (("plain", "", 100), ("asan", "address,undefined", 0),
                                ("older", "", 200)):
        batch = tmp_path / "build" / name / "batch"
        batch.mkdir(parents=True)
        (batch.parent / "CMakeCache.txt").write_text("TINTORA_SANITIZE:STRING=%s\n" % sanitize)
        library = batch / _library.BATCH_SONAME
        library.write_bytes(b"")
        os.utime(library, (1e9 - age, 1e9 - age))
    (tmp_path / "CMakeLists.txt").write_text("")
    monkeypatch.setattr(_library, "_CHECKOUT", tmp_path)
    monkeypatch.delenv("TINTORA_LIBRARY_DIR", raising=False)
    assert _library.find_batch_library() == str(tmp_path / "build" / "plain" / "batch" /
                                                _library.BATCH_SONAME)
