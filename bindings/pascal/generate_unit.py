#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes bindings/pascal/Tintora.pas from the C headers and the export list.

    generate_unit.py ROOT [OUTPUT]     write the unit (default: ROOT/bindings/pascal/Tintora.pas)
    generate_unit.py ROOT --check      fail if the committed unit differs from a fresh one

Every declaration of include/tintora.h and batch/include/tintora_batch.h
becomes an external function with the same name, parameters in the same order
and the Pascal type of the same size; each export's ordinal and 32-bit stack
size come from src/frame/export_list.h and are checked against the sizes of
the parameters. The Doxygen comments become XMLDoc comments, which the Delphi
IDE shows as Help Insight and Free Pascal's tools read.
"""
import pathlib
import re
import sys

# C parameter types and their Pascal equivalents with the 32-bit stack size.
TYPES = {
    "int32_t": ("Int32", 4),
    "double": ("Double", 8),
    "size_t": ("NativeUInt", 4),
    "const double *": ("PDouble", 4),
    "double *": ("PDouble", 4),
    "const int32_t *": ("PInt32", 4),
    "int32_t *": ("PInt32", 4),
    "char *": ("PAnsiChar", 4),
    "const PolWeights *": ("PPolWeights", 4),
    "SpectralXPoint *": ("PSpectralXPoint", 4),
    "const SpectralXPoint *": ("PSpectralXPoint", 4),
}
RESERVED = {"type", "string", "set", "file", "label", "in", "out", "of", "to", "var", "mod",
            "div", "and", "or", "not", "xor", "shl", "shr", "packed", "record", "object",
            "result", "begin", "end", "const", "function", "procedure", "array", "unit"}

CALLING = "{$IFDEF TINTORA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}"


def read_export_list(root):
    text = (root / "src/frame/export_list.h").read_text()
    return {m.group(1): (int(m.group(2)), int(m.group(3)))
            for m in re.finditer(r"^TINTORA_EXPORT\((\w+), *(\d+), *(\d+)\)", text, re.M)}


def read_aliases(root):
    """The argument-free ALIASES of docs/Doxyfile: what a description's @name stands for."""
    text = (root / "docs/Doxyfile").read_text()
    return {m.group(1): m.group(2).replace("@ref batch_conventions",
                                                      "the batch conventions at the top of the unit")
            for m in re.finditer(r'"(\w+)=([^"{}]*)"', text)}


ALIASES = {}


def expand(text):
    return re.sub(r"@(\w+)", lambda m: ALIASES.get(m.group(1), m.group(0)), text)


def doc_lines(comment):
    """The text lines of a /** ... */ comment."""
    body = expand(comment[3:-2])
    lines = []
    for line in body.split("\n"):
        line = re.sub(r"^\s*\* ?", "", line.rstrip())
        lines.append(line)
    while lines and not lines[0].strip():
        lines.pop(0)
    while lines and not lines[-1].strip():
        lines.pop()
    return lines


def parse_doc(comment):
    """(description paragraphs, [(direction, name, text)], return text)."""
    paragraphs, params, returns = [[]], [], None
    current = None
    for line in doc_lines(comment):
        m = re.match(r"@param(?:\[(in|out|in,out)\])?\s+(\w+)\s*(.*)", line.strip())
        r = re.match(r"@return\s*(.*)", line.strip())
        if m:
            params.append([m.group(1) or "in", m.group(2), m.group(3)])
            current = params[-1]
        elif r:
            returns = [r.group(1)]
            current = "return"
        elif current is None:
            if line.strip():
                paragraphs[-1].append(line.strip())
            elif paragraphs[-1]:
                paragraphs.append([])
        elif line.strip():
            if current == "return":
                returns.append(line.strip())
            else:
                current[2] += " " + line.strip()
    paragraphs = [" ".join(p) for p in paragraphs if p]
    return paragraphs, [(d, n, t) for d, n, t in params], " ".join(returns) if returns else None


def xml(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def wrap(prefix, text, width=100, indent=""):
    """Lines of '///' comments holding text, each at most width characters."""
    lines, line = [], indent + prefix
    for w in text.split():
        if len(line) + 1 + len(w) > width and line.strip() != prefix.strip():
            lines.append(line)
            line = indent + "///  "
        line += w if line.endswith((">", "  ")) else " " + w
    lines.append(line)
    return lines


def block(text, width=100, indent="  "):
    """A { } comment holding text."""
    lines, line = [], indent + "{"
    for w in text.split():
        if len(line) + 1 + len(w) > width - 2:
            lines.append(line)
            line = indent + " "
        line += " " + w
    lines.append(line + " }")
    return lines


def parse_declarations(path):
    """[(doc comment, return type, name, [(c type, name)])] in the header's order."""
    text = path.read_text()
    pattern = re.compile(
        r"(/\*\*(?:(?!\*/).)*?\*/)\s*(?:TINTORA_API|TINTORA_BATCH_API)\s+(\w+)\s+"
        r"(?:TINTORA_CALL|TINTORA_BATCH_CALL)\s+(\w+)\s*\(([^)]*)\)\s*;", re.S)
    out = []
    for m in pattern.finditer(text):
        params = []
        args = " ".join(m.group(4).split())
        if args != "void":
            for a in args.split(","):
                a = a.strip()
                pm = re.match(r"(.*?)(\w+)$", a)
                ctype = " ".join(pm.group(1).replace("*", " * ").split())
                params.append((ctype, pm.group(2)))
        out.append((m.group(1), m.group(2), m.group(3), params))
    return out


def parse_constants(path):
    """[(kind, name, value, comment)]: #defines, enum docs ("doc") and enum entries."""
    text = path.read_text()
    items = []
    for m in re.finditer(r"^#define (TINTORA_[A-Z0-9_]+) +(\d+) *(?:/\*\*< *(.*?) *\*/)?$",
                         text, re.M):
        items.append(("define", m.group(1), m.group(2), m.group(3) or ""))
    for m in re.finditer(r"(/\*\*(?:(?!\*/).)*?\*/)\s*enum\s*\{(.*?)\};", text, re.S):
        items.append(("doc", None, None, " ".join(" ".join(doc_lines(m.group(1))).split())))
        for e in re.finditer(r"(TINTORA_[A-Z0-9_]+)\s*=\s*(\d+),?\s*(?:/\*\*<\s*(.*?)\s*\*/)?",
                             m.group(2), re.S):
            items.append(("enum", e.group(1), e.group(2), " ".join((e.group(3) or "").split())))
    return items


def pascal_name(name):
    return name + "_" if name.lower() in RESERVED else name


def function_text(doc, ret, name, params, library, exports):
    paragraphs, pdocs, returns = parse_doc(doc)
    lines = []
    if paragraphs:
        lines += wrap("/// <summary>", xml(paragraphs[0]) + "</summary>")
    for p in paragraphs[1:]:
        lines += wrap("/// <remarks>", xml(p) + "</remarks>")
    documented = {n: (d, t) for d, n, t in pdocs}
    for ctype, pname in params:
        d, t = documented.get(pname, ("in", ""))
        lines += wrap('/// <param name="%s">' % pascal_name(pname), "[%s] %s</param>" % (d, xml(t)))
    if returns:
        lines += wrap("/// <returns>", xml(returns) + "</returns>")
    stack = sum(TYPES[c][1] for c, _ in params)
    if name in exports:
        ordinal, size = exports[name]
        if size != stack:
            sys.exit("%s: export list says %d bytes, the parameters take %d" % (name, size, stack))
        lines.append("/// <remarks>Ordinal %d; 32-bit stack size %d bytes (%s@%d).</remarks>"
                     % (ordinal, size, name, size))
    else:
        lines.append("/// <remarks>32-bit stack size %d bytes (%s@%d).</remarks>"
                     % (stack, name, stack))
    args = "; ".join("%s: %s" % (pascal_name(n), TYPES[c][0]) for c, n in params)
    head = ("function %s(%s): Int32;" % (name, args)) if ret == "int32_t" else (
        "procedure %s(%s);" % (name, args))
    if not params:
        head = head.replace("()", "")
    lines += wrap_code(head)
    lines.append("  %s; external %s name '%s';" % (CALLING, library, name))
    return lines


def wrap_code(head, width=100):
    """A declaration broken after semicolons of its parameter list."""
    if len(head) <= width:
        return [head]
    lines, line = [], ""
    for part in re.split(r"(?<=; )", head):
        if line and len(line) + len(part) > width:
            lines.append(line.rstrip())
            line = "  "
        line += part
    lines.append(line)
    return lines


def constant_lines(items):
    lines = []
    for kind, name, value, comment in items:
        if kind == "doc":
            lines.append("")
            lines += block(xml(comment))
            continue
        if comment:
            lines += wrap("/// <summary>", xml(comment) + "</summary>", indent="  ")
        lines.append("  %s = %s;" % (name, value))
    return lines


HEAD = """{ SPDX-License-Identifier: MIT
  Copyright (c) 2027 The Tintora developers

  Tintora.pas - the Tintora libraries for Delphi and Free Pascal:
  Tintora.dll / libtintora.so (the 86 exports of tintora.h) and
  libtintora_batch.dll / libtintora_batch.so (the batch forms of
  tintora_batch.h).

  Generated by bindings/pascal/generate_unit.py from include/tintora.h,
  batch/include/tintora_batch.h and src/frame/export_list.h: do not edit;
  a test fails when this file and the headers differ.

  Conventions of every function:
  - Spectra are 31 reflectance factors in percent, 400..700 nm in 10 nm
    steps (TReflSpectrum); colour triples are 3 Doubles (TColorTriple);
    density sets 9 Doubles (TDensitySet). Pass an array by its address:
    ReflToXYZ(@Sample, TINTORA_D50_2, @Xyz).
  - Results are 1 for success and 0 for failure, except where a function's
    comment says otherwise; a failing call leaves its outputs untouched
    unless its comment names a failure value.
  - Every function except the four Set...Constants setters may be called
    from any number of threads at once.
  - Results do not depend on the caller's floating-point settings: Delphi's
    and Free Pascal's default (exceptions unmasked) is fine, no exception
    reaches the caller and its control words come back unchanged.
  - 32-bit Windows: stdcall, the names undecorated (the ordinal of each
    export is in its comment: "external TintoraLibrary index 50" binds by
    ordinal). Elsewhere the platform's C convention (cdecl).
  - Nothing is allocated that the caller must free; no pointer is kept.

  Batch conventions (the TintoraBatch... functions): the per-item inputs
  (count items one after another), count, the per-call parameters, the
  per-item outputs, results (count Int32, each item's result; may be nil
  unless the function returns a flag or position there) and threads (1: the
  calling thread only; n > 1: up to n threads; 0 or less: one per hardware
  thread). The result is 1 when every item has been computed; 0, with
  nothing written, when the call is refused: a nil per-item array, an array
  not aligned for its element type, a count too large for the address
  space, an index or status out of range. No setter may run during a batch
  call. }
unit Tintora;

{$IFDEF FPC}
  {$MODE DELPHI}
  {$PACKRECORDS C}
{$ENDIF}

{$IF DEFINED(MSWINDOWS) AND NOT DEFINED(WIN64)}
  {$DEFINE TINTORA_STDCALL}
{$IFEND}

interface

const
  /// <summary>Version of the libraries this unit was generated for.</summary>
  TINTORA_VERSION = '@VERSION@';

{$IFDEF TINTORA_STDCALL}
  /// <summary>The calling convention of the declarations of this unit.</summary>
  TintoraCallingConvention = 'stdcall';
{$ELSE}
  TintoraCallingConvention = 'cdecl';
{$ENDIF}

{$IFDEF MSWINDOWS}
  TintoraLibrary = 'Tintora.dll';
  TintoraBatchLibrary = 'libtintora_batch.dll';
{$ELSE}
  {$IFDEF DARWIN}
  TintoraLibrary = 'libtintora.1.dylib';
  TintoraBatchLibrary = 'libtintora_batch.1.dylib';
  {$ELSE}
    {$IFDEF FPC}
  { Free Pascal links -ltintora; the program loads libtintora.so.1 (its SONAME). }
  TintoraLibrary = 'tintora';
  TintoraBatchLibrary = 'tintora_batch';
    {$ELSE}
  TintoraLibrary = 'libtintora.so.1';
  TintoraBatchLibrary = 'libtintora_batch.so.1';
    {$ENDIF}
  {$ENDIF}
{$ENDIF}

{ ---- Constants of tintora.h and tintora_batch.h ---------------------------- }

const
@CONSTANTS@

{ ---- Types ------------------------------------------------------------------ }

type
  /// <summary>A 32-bit signed integer (C int32_t) and a pointer to one.</summary>
  PInt32 = ^Int32;
  PDouble = ^Double;

  /// <summary>Reflectances in percent at 400, 410, ..., 700 nm (C ReflSpectrum).</summary>
  TReflSpectrum = array[0..TINTORA_NUM_WAVELENGTHS - 1] of Double;
  PReflSpectrum = ^TReflSpectrum;
  /// <summary>XYZ, L*a*b*, L*C*h, L*u*v*, Yxy or Hunter Lab (C ColorTriple).</summary>
  TColorTriple = array[0..2] of Double;
  PColorTriple = ^TColorTriple;
  /// <summary>Entry r: density of response r (C DensitySet).</summary>
  TDensitySet = array[0..TINTORA_NUM_RESPONSES - 1] of Double;
  PDensitySet = ^TDensitySet;
  /// <summary>Targets of weight pairs 0..3 for one spectrum (C PolTargets).</summary>
  TPolTargets = array[0..3] of Double;
  PPolTargets = ^TPolTargets;

  /// <summary>Four weight arrays of 31 Doubles each, paired with TPolTargets 0..3
  ///  (C PolWeights); an unused pair is nil.</summary>
  TPolWeights = record
    Weights: array[0..3] of PDouble;
  end;
  PPolWeights = ^TPolWeights;

  /// <summary>One near-maximum band of the Spectral X choice (C SpectralXPoint):
  ///  12 bytes, a Double then a 32-bit index, no padding.</summary>
  TSpectralXPoint = packed record
    /// <summary>Spectral X density at WavelengthIndex.</summary>
    Density: Double;
    /// <summary>0..30.</summary>
    WavelengthIndex: Int32;
  end;
  PSpectralXPoint = ^TSpectralXPoint;
  /// <summary>The TINTORA_MAX_SPECTRALX_POINTS entries that FindMaxDensityPoints fills.</summary>
  TSpectralXPoints = array[0..TINTORA_MAX_SPECTRALX_POINTS - 1] of TSpectralXPoint;
  /// <summary>A VerbalColorDifference text buffer (TINTORA_VERBAL_TEXT_SIZE bytes,
  ///  zero-terminated).</summary>
  TVerbalText = array[0..TINTORA_VERBAL_TEXT_SIZE - 1] of AnsiChar;

{ ---- The 86 exports of tintora.h (TintoraLibrary), in the header's order ---- }

@EXPORTS@

{ ---- The batch forms of tintora_batch.h (TintoraBatchLibrary) ------------- }

@BATCH@

implementation

{$IF SizeOf(TSpectralXPoint) <> 12}
  {$MESSAGE FATAL 'TSpectralXPoint must be a packed 12-byte entry'}
{$IFEND}

end.
"""


def generate(root):
    ALIASES.update(read_aliases(root))
    exports = read_export_list(root)
    version = re.search(r"project\(\s*Tintora\s+VERSION\s+([0-9.]+)",
                        (root / "CMakeLists.txt").read_text()).group(1)
    core = parse_declarations(root / "include/tintora.h")
    batch = parse_declarations(root / "batch/include/tintora_batch.h")
    names = [d[2] for d in core]
    if sorted(names) != sorted(exports):
        sys.exit("tintora.h declares %s, the export list %s"
                 % (sorted(set(names) - set(exports)), sorted(set(exports) - set(names))))
    for _, _, name, params in core + batch:
        for ctype, pname in params:
            if ctype not in TYPES:
                sys.exit("%s: parameter %s has the type '%s', which the generator does not map"
                         % (name, pname, ctype))
    constants = parse_constants(root / "include/tintora.h") + parse_constants(
        root / "batch/include/tintora_batch.h")
    sections = []
    for decls, library in ((core, "TintoraLibrary"), (batch, "TintoraBatchLibrary")):
        lines = []
        for doc, ret, name, params in decls:
            lines += function_text(doc, ret, name, params, library, exports) + [""]
        sections.append("\n".join(lines).rstrip())
    text = HEAD.replace("@VERSION@", version)
    text = text.replace("@CONSTANTS@", "\n".join(constant_lines(constants)).strip("\n"))
    text = text.replace("@EXPORTS@", sections[0]).replace("@BATCH@", sections[1])
    return text


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    target = root / "bindings/pascal/Tintora.pas"
    text = generate(root)
    if len(sys.argv) > 2 and sys.argv[2] == "--check":
        if not target.is_file() or target.read_text() != text:
            sys.exit("bindings/pascal/Tintora.pas differs from the headers: run "
                     "python3 bindings/pascal/generate_unit.py .")
        print("bindings/pascal/Tintora.pas matches the headers (%d functions)"
              % text.count(" external "))
        return
    out = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else target
    out.write_text(text)


if __name__ == "__main__":
    main()
