#!/usr/bin/env python3
"""Writes the seed corpus of the reader's fuzz target: one file per accepted
layout and one per hostile case. The first byte of each file is the
target's control byte (bit 0: CSV, bit 1: --resample, bit 2: --factor,
bits 3-4: table number - 1, bit 5: --decimal-comma, bits 6-7: the encoding:
0 guessed, 1 UTF-8, 2 Windows-1252, 3 Latin-1)."""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reader_corpus")
CGATS, CSV, RESAMPLE, FACTOR, TABLE2, DECIMAL_COMMA = 0, 1, 2, 4, 8, 32
UTF8, CP1252, LATIN1 = 64, 128, 192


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
    "csv-semicolon-decimal-comma": (CSV, csv(TEN, ";").replace(".", ",")),
    "hostile-decimal-comma": (CSV, csv(TEN, ",").replace('"patch, 1"', '"6,5"')
                              .replace("15.000", '"15,000"')),
    "cgats-decimal-comma": (CGATS | DECIMAL_COMMA, spectral_cgats(TEN).replace(".", ",")),
    "hostile-cgats-decimal-comma": (CGATS, spectral_cgats(TEN).replace(".", ",")),
    "csv-cp1252-lab-aliases": (CSV, "ID;Name;L*;a*;b*\r\n1;Orange (B\xfcgen);62,5;35,2;56,1\r\n"
                                    "2;Gris \x80;50;0;0\r\n"),
    "csv-latin1": (CSV | LATIN1, "ID;Name;CIE L*;CIE a*;CIE b*\n1;caf\xe9;62,5;35,2;56,1\n"),
    "hostile-utf8-forced": (CSV | UTF8, "ID,Name,L,a,b\n1,caf\xe9,62.5,35.2,56.1\n"),
    "csv-cp1252-forced": (CSV | CP1252, "ID,NAME,X,Y,Z\n1,\x93q\x94,41.2,35.3,20.1\n"),
    "csv-nm-blank": (CSV, csv(TEN, ";", lambda nm: "%d nm" % nm)),
    "argyll-ti2-field-count": (CGATS, "CTI2\nKEYWORD \"SAMPLE_LOC\"\nNUMBER_OF_FIELDS 9\n"
                               "BEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_LOC RGB_R RGB_G RGB_B XYZ_X "
                               "XYZ_Y XYZ_Z\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n"
                               "1 \"A1\" 100 100 100 95.1 100 108.8\n2 \"A2\" 0 0 0 1 1 1\n"
                               "END_DATA\n"),
    "hostile-ti2-rows-follow-count": (CGATS, "CTI2\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\n"
                                      "SAMPLE_ID XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n"
                                      "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 2 3 4 5\nEND_DATA\n"),
    "hostile-cut-in-a-set": (CGATS, spectral_cgats(TEN)[:-60]),
    "hostile-empty": (CGATS, ""),
    "lab-tolerance-column": (CGATS, "CGATS.17\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\n"
                                    "SAMPLE_ID TOLERANCE LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                                    "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 1.5 50 1 2\n2 \"\" 60 0 0\n"
                                    "END_DATA\n"),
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
