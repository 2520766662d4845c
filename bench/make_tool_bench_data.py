#!/usr/bin/env python3
"""Measurement files for the tool benchmark: N spectral samples as CGATS.17
and the same data as an ArgyllCMS .ti3 (the fields spec2cie needs), plus a
standards file of 1000 samples whose IDs the samples repeat.

    make_tool_bench_data.py N OUT_PREFIX
writes OUT_PREFIX.txt, OUT_PREFIX.ti3 and, for N = 1000, nothing else."""
import random
import sys

n, prefix = int(sys.argv[1]), sys.argv[2]
random.seed(17)
nms = list(range(400, 701, 10))
# 1000 smooth spectra; sample k is a small variation of spectrum k mod 1000.
bases = []
for _ in range(1000):
    centre, width, height = random.uniform(400, 700), random.uniform(40, 200), random.uniform(20, 85)
    floor = random.uniform(3, 10)
    bases.append([floor + height * pow(2.718281828, -((nm - centre) / width) ** 2) for nm in nms])

cgats_fields = " ".join("SPECTRAL_NM%d" % nm for nm in nms)
argyll_fields = " ".join("SPEC_%d" % nm for nm in nms)
with open(prefix + ".txt", "w") as cg, open(prefix + ".ti3", "w") as ti3:
    cg.write("CGATS.17\nORIGINATOR \"tool benchmark\"\nNUMBER_OF_FIELDS 33\nBEGIN_DATA_FORMAT\n"
             "SAMPLE_ID SAMPLE_NAME %s\nEND_DATA_FORMAT\nNUMBER_OF_SETS %d\nBEGIN_DATA\n" % (cgats_fields, n))
    ti3.write("CTI3\n\nDESCRIPTOR \"tool benchmark\"\nKEYWORD \"DEVICE_CLASS\"\nDEVICE_CLASS \"OUTPUT\"\n"
              "KEYWORD \"COLOR_REP\"\nCOLOR_REP \"RGB_XYZ\"\nKEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"31\"\n"
              "KEYWORD \"SPECTRAL_START_NM\"\nSPECTRAL_START_NM \"400.000000\"\n"
              "KEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"700.000000\"\n"
              "KEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"100.000000\"\nNUMBER_OF_FIELDS 36\n"
              "BEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME RGB_R RGB_G RGB_B %s\nEND_DATA_FORMAT\n"
              "NUMBER_OF_SETS %d\nBEGIN_DATA\n" % (argyll_fields, n))
    for k in range(n):
        base = bases[k % 1000]
        scale = 1.0 + 0.02 * ((k // 1000) % 7 - 3) / 3.0
        values = " ".join("%.4f" % (v * scale) for v in base)
        cg.write("P%d \"sheet %d\" %s\n" % (k % 1000 + 1, k // 1000 + 1, values))
        ti3.write("P%d \"sheet %d\" 50 50 50 %s\n" % (k % 1000 + 1, k // 1000 + 1, values))
    cg.write("END_DATA\n")
    ti3.write("END_DATA\n")
