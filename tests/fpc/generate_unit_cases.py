#!/usr/bin/env python3
"""Writes a Free Pascal program that calls every function of the Tintora unit
and a C program that makes the same calls through the headers.

    generate_unit_cases.py ROOT OUT_DIR   -> OUT_DIR/unit_host.pas, OUT_DIR/unit_host_reference.c

Both call each of the 86 exports and 77 batch forms twice, with two sets of
arguments chosen by parameter name (indices, statuses, tints...), on the same
input arrays, and print the result and every output buffer as hex bits. Equal
transcripts mean that the unit's declarations (names, parameter order, types,
records, calling convention) reach the library as the C declarations do.
Output buffers are filled with a sentinel first, so what a failing call
leaves untouched is compared too.
"""
import pathlib
import sys

ROOT = pathlib.Path(sys.argv[1]).resolve()
sys.path.insert(0, str(ROOT / "bindings/pascal"))
import generate_unit  # noqa: E402

N = 100  # doubles per buffer: 3 inks of 31, or up to 3 items of 31 in the batch forms

# By-value arguments, by parameter name: (first call, second call).
INTS = {
    "illuminant": (6, 5), "illuminant1": (4, 7), "illuminant2": (6, 0), "illuminantObserver": (4, 17),
    "referenceIlluminant": (4, 6), "testIlluminant": (0, 9), "inkCount": (2, 3), "isa": (0, 1),
    "metrics": (15, 9), "mode": (0, 1), "nominalDotArea": (50, 25), "pointCount": (3, 5),
    "response": (1, 3), "status": (1, 3), "threads": (1, 2), "tintPercent": (40, 100),
    "wavelengthIndex": (12, 30),
}
DOUBLES = {
    "cmcC": (1.0, 1.0), "cmcL": (2.0, 1.0), "weightL": (1.0, 2.0), "weightC": (1.0, 1.5),
    "nFactor": (1.75, 2.25), "dotAreaPercent": (50.0, 12.5),
}
DENSITY = (1.25, 0.75)  # every other double: a density
# Arrays of int32 inputs: the repeating values of each.
INT_ARRAYS = {
    "pointCount": (3, 5), "response": (1, 2, 3), "status": (1, 0, 3), "tintPercent": (40, 60, 80),
    "tintPercents": (40, 60, 100),
}


def plan(params, variant):
    """Per parameter: (kind, buffer or literal) for both languages."""
    counters = {}
    out = []
    for ctype, name in params:
        def take(kind):
            counters[kind] = counters.get(kind, -1) + 1
            return "%s%d" % (kind, counters[kind])
        if ctype == "int32_t":
            out.append(("lit", str(INTS[name][variant]), None))
        elif ctype == "size_t":
            out.append(("lit", str(2 + variant), None))
        elif ctype == "double":
            v = DOUBLES.get(name, DENSITY)[variant]
            out.append(("lit", repr(v), None))
        elif ctype == "const double *":
            out.append(("ptr", take("InD"), None))
        elif ctype == "double *":
            out.append(("ptr", take("OutD"), "d"))
        elif ctype == "const int32_t *":
            b = take("InI")
            out.append(("ptr", b, ("fill", INT_ARRAYS[name])))
        elif ctype == "int32_t *":
            out.append(("ptr", take("OutI"), "i"))
        elif ctype == "char *":
            out.append(("ptr", take("Txt"), "b"))
        elif ctype == "SpectralXPoint *":
            out.append(("ptr", "PtsOut", "p"))
        elif ctype == "const SpectralXPoint *":
            out.append(("ptr", "PtsIn", None))
        elif ctype == "const PolWeights *":
            out.append(("ptr", "Pol", None))
        else:
            sys.exit("no argument for %s %s" % (ctype, name))
    return out


def main():
    out = pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    decls = (generate_unit.parse_declarations(ROOT / "include/tintora.h") +
             generate_unit.parse_declarations(ROOT / "batch/include/tintora_batch.h"))
    pas, c = [], []
    for _, ret, name, params in decls:
        for variant in (0, 1):
            p = plan(params, variant)
            pas.append("  Reset;")
            c.append("    reset();")
            for kind, value, extra in p:
                if isinstance(extra, tuple):
                    vals = list(extra[1]) + [extra[1][-1]] * (3 - len(extra[1]))
                    pas.append("  FillInts(%s, %d, %d, %d);" % (value, *vals[:3]))
                    c.append("    fill_ints(%s, %d, %d, %d);" % (value.lower(), *vals[:3]))
            pargs = ", ".join(v if k == "lit" else "@" + v for k, v, _ in p)
            cargs = ", ".join(v if k == "lit" else v.lower() if v != "Pol" else "&pol"
                              for k, v, _ in p)
            label = "%s#%d" % (name, variant)
            if ret == "void":
                pas.append("  %s%s;" % (name, "(%s)" % pargs if pargs else ""))
                pas.append("  Line := '%s r:void';" % label)
                c.append("    %s(%s);" % (name, cargs))
                c.append('    printf("%s r:void");' % label)
            else:
                pas.append("  R := %s%s;" % (name, "(%s)" % pargs if pargs else ""))
                pas.append("  Line := '%s r:' + Hex(QWord(DWord(R)), 8);" % label)
                c.append("    r = %s(%s);" % (name, cargs))
                c.append('    printf("%s r:%%08x", (unsigned)r);' % label)
            for kind, value, extra in p:
                if extra in ("d", "i", "b", "p"):
                    pas.append("  Line := Line + Dump%s(@%s, SizeOf(%s));" % (extra.upper(), value, value))
                    c.append("    dump_%s(%s, sizeof %s);" % (extra, value.lower(),
                                                             value.lower()))
            pas.append("  WriteLn(Line);")
            c.append('    printf("\\n");')
    (out / "unit_host.pas").write_text(PAS_HEAD + "\n".join(pas) + PAS_TAIL)
    (out / "unit_host_reference.c").write_text(C_HEAD + "\n".join(c) + C_TAIL)


BUFFERS_D = ["InD%d" % k for k in range(10)] + ["OutD%d" % k for k in range(8)]
BUFFERS_I = ["InI%d" % k for k in range(3)] + ["OutI%d" % k for k in range(3)]

PAS_HEAD = """{ Generated by tests/fpc/generate_unit_cases.py: every function of the
  Tintora unit, called twice, results and outputs printed as hex bits. }
program unit_host;

{$mode delphi}
{$POINTERMATH ON}

uses SysUtils, Tintora;

var
  %s: array[0..%d] of Double;
  %s: array[0..%d] of Int32;
  Txt0, Txt1, Txt2: array[0..63] of AnsiChar;
  PtsIn, PtsOut: array[0..4 * TINTORA_MAX_SPECTRALX_POINTS - 1] of TSpectralXPoint;
  PolArrays: array[0..3] of TReflSpectrum;
  Pol: TPolWeights;
  R: Int32;
  Line: string;

function Hex(V: QWord; Digits: Integer): string;
begin
  Result := LowerCase(IntToHex(V, Digits));
end;

function DumpD(P: PDouble; Size: Integer): string;
var K: Integer;
begin
  Result := '';
  for K := 0 to Size div 8 - 1 do
    Result := Result + ' ' + Hex(PQWord(P + K)^, 16);
end;

function DumpI(P: PInt32; Size: Integer): string;
var K: Integer;
begin
  Result := '';
  for K := 0 to Size div 4 - 1 do
    Result := Result + ' ' + Hex(QWord(DWord(P[K])), 8);
end;

function DumpB(P: PByte; Size: Integer): string;
var K: Integer;
begin
  Result := ' ';
  for K := 0 to Size - 1 do
    Result := Result + Hex(P[K], 2);
end;

function DumpP(P: PByte; Size: Integer): string;
begin
  Result := DumpB(P, Size);
end;

procedure FillD(var A: array of Double; Seed: Integer);
var K: Integer;
begin
  { Values 5..95 built with + - * / only, the same bits in C. }
  for K := 0 to High(A) do
    A[K] := 5.0 + ((K * 7 + Seed * 13) mod 90) + Seed * 0.25;
end;

procedure FillInts(var A: array of Int32; V0, V1, V2: Int32);
var K: Integer;
begin
  for K := 0 to High(A) do
    case K mod 3 of
      0: A[K] := V0;
      1: A[K] := V1;
    else
      A[K] := V2;
    end;
end;

procedure Reset;
var K: Integer;
begin
%s
  FillChar(Txt0, SizeOf(Txt0), $5A); FillChar(Txt1, SizeOf(Txt1), $5A); FillChar(Txt2, SizeOf(Txt2), $5A);
  FillChar(PtsOut, SizeOf(PtsOut), $A5);
  for K := 0 to High(PtsIn) do
  begin
    PtsIn[K].Density := 1.0 + K / 8;
    PtsIn[K].WavelengthIndex := (K * 2) mod 31;
  end;
  for K := 0 to 3 do
  begin
    FillD(PolArrays[K], 20 + K);
    Pol.Weights[K] := @PolArrays[K][0];
  end;
end;

begin
  if ParamStr(1) = '--convention' then
  begin
    WriteLn(TintoraCallingConvention);
    Exit;
  end;
""" % (", ".join(BUFFERS_D), N - 1, ", ".join(BUFFERS_I), N - 1,
       "\n".join(["  FillD(%s, %d);" % (b, k) for k, b in enumerate(BUFFERS_D) if b.startswith("In")] +
                 ["  FillChar(%s, SizeOf(%s), $A5);" % (b, b) for b in BUFFERS_D if b.startswith("Out")] +
                 ["  FillInts(%s, 1, 1, 1);" % b for b in BUFFERS_I if b.startswith("In")] +
                 ["  FillChar(%s, SizeOf(%s), $A5);" % (b, b) for b in BUFFERS_I if b.startswith("Out")]))

PAS_TAIL = """
end.
"""

C_HEAD = """/* Generated by tests/fpc/generate_unit_cases.py: the calls of unit_host.pas
 * through the C headers. */
#include <stdio.h>
#include <string.h>

#include "tintora.h"
#include "tintora_batch.h"

static double %s;
static int32_t %s;
static char txt0[64], txt1[64], txt2[64];
static SpectralXPoint ptsin[4 * TINTORA_MAX_SPECTRALX_POINTS], ptsout[4 * TINTORA_MAX_SPECTRALX_POINTS];
static ReflSpectrum pol_arrays[4];
static PolWeights pol;

static void dump_d(const double *p, size_t size) {
    size_t k;
    for (k = 0; k < size / 8; ++k) {
        unsigned long long bits;
        memcpy(&bits, p + k, 8);
        printf(" %%016llx", bits);
    }
}
static void dump_i(const int32_t *p, size_t size) {
    size_t k;
    for (k = 0; k < size / 4; ++k) printf(" %%08x", (unsigned)p[k]);
}
static void dump_b(const void *p, size_t size) {
    size_t k;
    printf(" ");
    for (k = 0; k < size; ++k) printf("%%02x", ((const unsigned char *)p)[k]);
}
static void dump_p(const void *p, size_t size) { dump_b(p, size); }
static void fill_d(double *a, size_t n, int seed) {
    size_t k;
    for (k = 0; k < n; ++k) a[k] = 5.0 + (double)(((int)k * 7 + seed * 13) %% 90) + seed * 0.25;
}
static void fill_ints(int32_t *a, int32_t v0, int32_t v1, int32_t v2) {
    int k;
    for (k = 0; k < %d; ++k) a[k] = k %% 3 == 0 ? v0 : k %% 3 == 1 ? v1 : v2;
}
static void reset(void) {
    int k;
%s
    memset(txt0, 0x5a, sizeof txt0); memset(txt1, 0x5a, sizeof txt1); memset(txt2, 0x5a, sizeof txt2);
    memset(ptsout, 0xa5, sizeof ptsout);
    for (k = 0; k < 4 * TINTORA_MAX_SPECTRALX_POINTS; ++k) {
        ptsin[k].density = 1.0 + k / 8.0;
        ptsin[k].wavelengthIndex = (k * 2) %% 31;
    }
    for (k = 0; k < 4; ++k) {
        fill_d(pol_arrays[k], 31, 20 + k);
        pol.weights[k] = pol_arrays[k];
    }
}

int main(void) {
    int32_t r;
    (void)r;
""" % (", ".join("%s[%d]" % (b.lower(), N) for b in BUFFERS_D),
       ", ".join("%s[%d]" % (b.lower(), N) for b in BUFFERS_I), N,
       "\n".join(["    fill_d(%s, %d, %d);" % (b.lower(), N, k) for k, b in enumerate(BUFFERS_D) if b.startswith("In")] +
                 ["    memset(%s, 0xa5, sizeof %s);" % (b.lower(), b.lower()) for b in BUFFERS_D if b.startswith("Out")] +
                 ["    fill_ints(%s, 1, 1, 1);" % b.lower() for b in BUFFERS_I if b.startswith("In")] +
                 ["    memset(%s, 0xa5, sizeof %s);" % (b.lower(), b.lower()) for b in BUFFERS_I if b.startswith("Out")]))

C_TAIL = """
    return 0;
}
"""

if __name__ == "__main__":
    main()
