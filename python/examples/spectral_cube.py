"""A spectral image cube on a local Dask cluster: L*a*b*, a density map and a
Delta E map against a standard, every pixel bit for bit Tintora's exports.

    python3 python/examples/spectral_cube.py --height 2000 --width 1500 --workers 4

The cube (H x W x 31 reflectances in percent) is generated once into a stack
of .npy files, one per band of rows, that the workers map from disk; the maps
are written beside it the same way.
"""
import argparse
import pathlib
import tempfile
import time

import dask.array as da
import numpy as np
from distributed import Client, LocalCluster

import tintora
import tintora.dask


def smooth_spectra(block, block_info=None):
    """Random smooth reflectances, the same for the same block wherever it runs."""
    seed = block_info[None]["chunk-location"][0] if isinstance(block_info, dict) else 0
    rng = np.random.default_rng(seed)
    steps = rng.normal(0.0, 4.0, size=block.shape).cumsum(axis=-1)
    level = rng.uniform(5.0, 95.0, size=block.shape[:-1] + (1,))
    return np.clip(level + steps, 0.0, 110.0)


def generate_cube(directory, height, width, band):
    """Writes an H x W x 31 cube as a stack of .npy files of `band` rows each."""
    layout = da.empty((height, width, 31), chunks=(band, width, 31))
    da.to_npy_stack(str(directory), layout.map_blocks(smooth_spectra, dtype=np.float64))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--height", type=int, default=600)
    parser.add_argument("--width", type=int, default=800)
    parser.add_argument("--band", type=int, default=100, help="rows per chunk")
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--directory", type=pathlib.Path,
                        help="where the cube and maps go (default: a temporary directory)")
    options = parser.parse_args()
    directory = options.directory or pathlib.Path(tempfile.mkdtemp(prefix="tintora-cube-"))
    directory.mkdir(parents=True, exist_ok=True)

    with LocalCluster(n_workers=options.workers, threads_per_worker=1,
                      dashboard_address=":0") as cluster, Client(cluster):
        started = time.perf_counter()
        generate_cube(directory / "cube", options.height, options.width, options.band)
        cube = da.from_npy_stack(str(directory / "cube"), mmap_mode="r")
        print("cube %s in %s chunks at %s (%.1f s)"
              % (cube.shape, cube.numblocks, directory, time.perf_counter() - started))

        paper = np.full(31, 90.0)
        standard = tintora.refl_to_lab(np.linspace(20.0, 80.0, 31), "D50/2")
        # The maps are written band by band, as the cube is: its chunks kept.
        maps = {
            "lab": tintora.dask.refl_to_lab(cube, "D50/2", chunk_items=None),
            "densities": tintora.dask.refl_to_densities(cube, 1, reference=paper,
                                                        chunk_items=None),
            "delta_e2000": tintora.dask.refl_to_delta_e(standard=standard, sample=cube,
                                                         metrics="de2000", chunk_items=None),
        }
        for name, lazy in maps.items():
            started = time.perf_counter()
            da.to_npy_stack(str(directory / name), lazy)
            seconds = time.perf_counter() - started
            print("%-12s %-14s %6.2f s  %5.1f Mpixel/s"
                  % (name, lazy.shape, seconds, cube.shape[0] * cube.shape[1] / seconds / 1e6))

        lab = da.from_npy_stack(str(directory / "lab"), mmap_mode="r")
        delta_e = da.from_npy_stack(str(directory / "delta_e2000"), mmap_mode="r")
        mean_lightness, worst = da.compute(lab[..., 0].mean(), delta_e.max())
        print("mean L* %.2f, largest Delta E 2000 from %s: %.2f"
              % (mean_lightness, np.round(standard, 2), worst))


if __name__ == "__main__":
    main()
