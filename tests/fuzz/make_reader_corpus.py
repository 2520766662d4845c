#!/usr/bin/env python3
"""Writes the seed corpus of the reader's fuzz target: one file per accepted
layout and one per hostile case. The first byte of each file is the
target's control byte (bit 0: CSV, bit 1: --resample, bit 2: --factor,
bits 3-4: table number - 1)."""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reader_corpus")
CGATS, CSV, RESAMPLE, FACTOR, TABLE2 = 0, 1, 2, 4, 8


def spectral_cgats(nms, rows=3, prefix="SPECTRAL_NM", ident="CGATS.17", extra=""):
    fields = ["SAMPLE_ID", "SAMPLE_NAME"] + ["%s%d" % (prefix, nm) for nm in nms]
    lines = [ident, 'ORIGINATOR "seed"', extra, "NUMBER_OF_FIELDS %d" % len(fields),
             "BEGIN_DATA_FORMAT", " ".join(fields), "END_DATA_FORMAT",
             "NUMBER_OF_SETS %d" % rows, "BEGIN_DATA"]
    for r in range(rows):
        values = ["%.4f" % (5 + r * 10 + (nm - 380) * 0.05) for nm in nms]
        lines.append("%d\t\"patch %d\"\t%s" % (r + 1, r + 1, "\t".join(values)))
    lines.append("END_DATA")
    return "\n".join(l for l in lines if l) + "\n"


def csv(nms, sep=",", names=lambda nm: str(nm), rows=3):
    head = sep.join(["SAMPLE_ID", "SAMPLE_NAME"] + [names(nm) for nm in nms])
    body = [sep.join([str(r + 1), '"patch, %d"' % r] +
                     ["%.3f" % (5 + r * 10 + (nm - 380) * 0.05) for nm in nms]) for r in range(rows)]
    return "\n".join([head] + body) + "\n"


TEN = list(range(400, 701, 10))
seeds = {
    "cgats-10nm": (CGATS, spectral_cgats(TEN)),
    "cgats-5nm-380-780": (CGATS, spectral_cgats(list(range(380, 781, 5)))),
    "cgats-20nm-resample": (CGATS | RESAMPLE, spectral_cgats(list(range(380, 781, 20)))),
    "cgats-20nm-refused": (CGATS, spectral_cgats(list(range(380, 781, 20)))),
    "cgats-factor": (CGATS | FACTOR, spectral_cgats(TEN).replace("5.", "0.0")),
    "argyll-ti3": (CGATS, spectral_cgats(list(range(380, 731, 10)), prefix="SPEC_", ident="CTI3",
                                         extra='KEYWORD "SPECTRAL_NORM"\nSPECTRAL_NORM "100.0"')),
    "argyll-sp": (CGATS, spectral_cgats(list(range(380, 731, 10)), rows=1, prefix="SPEC_",
                                        ident="SPECT", extra='SPECTRAL_NORM "1.0"')),
    "two-tables": (CGATS | TABLE2, spectral_cgats(TEN) + spectral_cgats(TEN, ident="CAL")),
    "csv-comma": (CSV, csv(TEN)),
    "csv-semicolon-nm": (CSV, csv(TEN, ";", lambda nm: "nm%d" % nm)),
    "csv-R-prefix": (CSV, csv(TEN, ",", lambda nm: "R%d" % nm)),
    "lab": (CGATS, "CGATS.17\nILLUMINATION_NAME \"D50\"\nOBSERVER_ANGLE \"2\"\nNUMBER_OF_FIELDS 4\n"
                   "BEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                   "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 50 1e1 -2.5E+01\n2 +60 .5 0\nEND_DATA\n"),
    "xyz-csv": (CSV, "ID;XYZ_X;XYZ_Y;XYZ_Z\na;41.2;35.3;20.1\nb;96.42;100;82.49\n"),
    "hostile-decimal-comma": (CSV, csv(TEN, ";").replace(".", ",")),
    "hostile-percent": (CGATS, spectral_cgats(TEN).replace("\t15.0000", "\t15.0000%")),
    "hostile-count": (CGATS, spectral_cgats(TEN).replace("NUMBER_OF_SETS 3", "NUMBER_OF_SETS 2")),
    "hostile-zero-sets": (CGATS, spectral_cgats(TEN, rows=0)),
    "hostile-unclosed-quote": (CGATS, spectral_cgats(TEN).replace('"patch 2"', '"patch 2')),
    "hostile-nul": (CGATS, spectral_cgats(TEN).replace("patch 1", "pat\0ch")),
    "hostile-truncated": (CGATS, spectral_cgats(TEN)[:-40]),
    "hostile-huge-count": (CGATS, spectral_cgats(TEN).replace("NUMBER_OF_SETS 3",
                                                              "NUMBER_OF_SETS 999999999999")),
    "hostile-no-format": (CGATS, "CGATS.17\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 2 3\nEND_DATA\n"),
    "hostile-nan-inf": (CGATS, spectral_cgats(TEN).replace("\t15.0000", "\tnan", 1).replace(
        "\t25.0000", "\tinf", 1)),
    "hostile-overflow": (CGATS, spectral_cgats(TEN).replace("\t15.0000", "\t1e999", 1)),
    "hostile-duplicate-nm": (CGATS, spectral_cgats(TEN + [400])),
    "hostile-garbage": (CGATS, "not a CGATS file\n\xff\xfe binary?\n"),
    "hostile-csv-ragged": (CSV, csv(TEN) + "4,x,1,2\n"),
    "cgats-cr-only": (CGATS, spectral_cgats(TEN).replace("\n", "\r")),
    "csv-cr-only": (CSV, csv(TEN).replace("\n", "\r")),
    "csv-bom-line": (CSV, "\xef\xbb\xbf\n" + csv(TEN)),
    "hostile-header-twice": (CSV, csv(TEN) + csv(TEN)),
    "hostile-huge-value": (CGATS, spectral_cgats(TEN).replace("\t15.0000", "\t1e308", 1)),
    "hostile-underflow": (CGATS, spectral_cgats(TEN).replace("\t15.0000", "\t1e-400", 1)),
    "hostile-hex": (CGATS, spectral_cgats(TEN).replace("\t15.0000", "\t0x1p3", 1)),
    "hostile-norm": (CGATS, spectral_cgats(TEN, extra='SPECTRAL_NORM "1e-310"')),
    "hostile-hash-id": (CGATS, spectral_cgats(TEN).replace("\n2\t", "\n#2\t")),
    "hostile-end-data-id": (CGATS, spectral_cgats(TEN).replace("\n2\t", "\nEND_DATA\t")),
}

os.makedirs(HERE, exist_ok=True)
for name, (control, text) in seeds.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(bytes([control]) + text.encode("latin-1"))
