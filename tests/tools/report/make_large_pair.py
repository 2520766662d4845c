#!/usr/bin/python3
"""Writes a standard and a sample file of N synthetic patches (smooth random
spectra, the sample a few percent lighter or darker), for the report's large
test and benchmark. Not measurements.

    make_large_pair.py N STANDARD SAMPLE
"""
import random
import sys


def write_spectral_file(path, spectra, ids):
    fields = ["SAMPLE_ID", "SAMPLE_NAME"] + [f"SPECTRAL_NM{400 + 10 * i}" for i in range(31)]
    with open(path, "w") as out:
        out.write("CGATS.17\nORIGINATOR\t\"tintora report test: synthetic\"\n")
        out.write(f"NUMBER_OF_FIELDS\t{len(fields)}\nBEGIN_DATA_FORMAT\n")
        out.write("\t".join(fields) + "\nEND_DATA_FORMAT\n")
        out.write(f"NUMBER_OF_SETS\t{len(spectra)}\nBEGIN_DATA\n")
        for sample_id, spectrum in zip(ids, spectra):
            values = "\t".join(f"{v:.2f}" for v in spectrum)
            out.write(f"{sample_id}\t\"patch {sample_id}\"\t{values}\n")
        out.write("END_DATA\n")


def large_pair(count, standard, sample):
    """Smooth random spectra and slightly different measurements of them."""
    rng = random.Random(20261224)
    ids = [f"P{i + 1:04d}" for i in range(count)]
    base, measured = [], []
    for _ in ids:
        level, spectrum = rng.uniform(5, 90), []
        for _ in range(31):
            level = min(95.0, max(2.0, level + rng.uniform(-6, 6)))
            spectrum.append(level)
        base.append(spectrum)
        scale = rng.uniform(0.94, 1.06)
        measured.append([min(99.0, v * scale) for v in spectrum])
    write_spectral_file(standard, base, ids)
    write_spectral_file(sample, measured, ids)


if __name__ == "__main__":
    large_pair(int(sys.argv[1]), sys.argv[2], sys.argv[3])
