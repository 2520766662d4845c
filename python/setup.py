"""Installs the pure-Python package tintora; the version is the C library's."""
import pathlib
import re

from setuptools import setup

HERE = pathlib.Path(__file__).resolve().parent


def library_version():
    cmake = HERE.parent / "CMakeLists.txt"
    match = re.search(r"project\(\s*Tintora\s+VERSION\s+([0-9.]+)", cmake.read_text())
    if not match:
        raise RuntimeError("no project(Tintora VERSION ...) in %s" % cmake)
    return match.group(1)


setup(
    name="tintora",
    version=library_version(),
    description="Colour-measurement mathematics for numpy and Dask over libtintora_batch",
    long_description=(HERE / "README.md").read_text(),
    long_description_content_type="text/markdown",
    packages=["tintora"],
    python_requires=">=3.9",
    install_requires=["numpy", "cffi"],
    extras_require={"dask": ["dask[array]", "distributed"]},
)
