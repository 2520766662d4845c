# SPDX-License-Identifier: MIT
"""Installs the pure-Python package tintora; the version is the C library's.

The version is baked into the package when it is built: from the checkout's
CMakeLists.txt (project(Tintora VERSION ...)), or, in an unpacked sdist,
from the tintora/_version.py that the sdist carries. Importing the package
reads only that file.
"""
import pathlib
import re

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.command.sdist import sdist

HERE = pathlib.Path(__file__).resolve().parent
VERSION_LINE = '__version__ = "%s"\n'


def library_version():
    cmake = HERE.parent / "CMakeLists.txt"
    if cmake.is_file():
        match = re.search(r"project\(\s*Tintora\s+VERSION\s+([0-9.]+)", cmake.read_text())
        if not match:
            raise RuntimeError("no project(Tintora VERSION ...) in %s" % cmake)
        return match.group(1)
    match = re.search(r'^__version__ = "([0-9.]+)"$', (HERE / "tintora/_version.py").read_text(),
                      re.M)
    if not match:
        raise RuntimeError("neither ../CMakeLists.txt nor a version in tintora/_version.py")
    return match.group(1)


VERSION = library_version()


def bake(path):
    text = pathlib.Path(path).read_text()
    text = re.sub(r'^__version__ = .*\n', VERSION_LINE % VERSION, text, flags=re.M)
    pathlib.Path(path).write_text(text)


class BuildPy(build_py):
    """Writes the version into the built copy of tintora/_version.py."""

    def run(self):
        super().run()
        bake(pathlib.Path(self.build_lib) / "tintora" / "_version.py")


class Sdist(sdist):
    """Writes the version into the sdist's tintora/_version.py."""

    def make_release_tree(self, base_dir, files):
        super().make_release_tree(base_dir, files)
        target = pathlib.Path(base_dir) / "tintora" / "_version.py"
        # The release tree hard-links the sources: replace the link, not the checkout's file.
        text = target.read_text()
        target.unlink()
        target.write_text(text)
        bake(target)


setup(
    name="tintora",
    version=VERSION,
    description="Colour-measurement mathematics for numpy and Dask over libtintora_batch",
    long_description=(HERE / "README.md").read_text(),
    long_description_content_type="text/markdown",
    license="MIT",
    classifiers=["License :: OSI Approved :: MIT License",
                 "Programming Language :: Python :: 3",
                 "Topic :: Scientific/Engineering"],
    packages=["tintora"],
    python_requires=">=3.9",
    install_requires=["numpy", "cffi"],
    extras_require={"dask": ["dask[array]", "distributed"]},
    cmdclass={"build_py": BuildPy, "sdist": Sdist},
)
