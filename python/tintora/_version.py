"""The package version: the library's, from the installed metadata or the checkout."""
import pathlib
import re


def _version():
    cmake = pathlib.Path(__file__).resolve().parents[2] / "CMakeLists.txt"
    if cmake.is_file():
        match = re.search(r"project\(\s*Tintora\s+VERSION\s+([0-9.]+)", cmake.read_text())
        if match:
            return match.group(1)
    try:
        from importlib.metadata import version
        return version("tintora")
    except Exception:
        return "unknown"


__version__ = _version()
