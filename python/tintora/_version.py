# SPDX-License-Identifier: MIT
"""The package version, the library's: setup.py writes it into the built
package (from project(Tintora VERSION ...)); a checkout that is imported
without being built says "0+unknown"."""
__version__ = "0+unknown"
