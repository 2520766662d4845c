{ A Free Pascal host of libtintora.so, as a colour-measurement program
  written in Pascal loads it: through dynlibs, with Free Pascal's default
  floating-point settings, which unmask the invalid-operation, division-by-
  zero and overflow exceptions (MXCSR 1900).

    tintora_host LIBRARY

  Prints each call's result and every output double as hex bit patterns, in
  the format of tintora_host_reference.c, which makes the same calls in the
  default environment. Exits with 1 if the library changed MXCSR. }
program tintora_host;

{$mode objfpc}{$H+}

uses dynlibs, sysutils;

type
  PDouble = ^Double;
  TTripleFn = function(xyz: PDouble; index: LongInt; out3: PDouble): LongInt; cdecl;
  TLabPairFn = function(lab1, lab2: PDouble; kL, kC: Double; dE: PDouble): LongInt; cdecl;
  TDensityFn = function(sample, reference: PDouble; status, response: LongInt;
                        density: PDouble): LongInt; cdecl;
  TDotAreaFn = function(solid, tint, factor: Double; area: PDouble): LongInt; cdecl;
  TCombineFn = function(r1, r2, out31: PDouble): LongInt; cdecl;

var
  lib: TLibHandle;
  before, after: DWord;
  zeros, xyz, lab1, lab2, outs: array[0..2] of Double;
  ink, paper, black, combined: array[0..30] of Double;
  d: Double;
  i, r: LongInt;

function Bind(const name: string): Pointer;
begin
  Result := GetProcAddress(lib, name);
  if Result = nil then
  begin
    WriteLn('FAIL: ', name, ' does not bind');
    Halt(1);
  end;
end;

procedure Print(const name: string; res: LongInt; values: PDouble; n: Integer);
var
  k: Integer;
  line: string;
begin
  line := name + ' i:' + IntToHex(DWord(res), 8);
  for k := 0 to n - 1 do
    line := line + ' d:' + LowerCase(IntToHex(PQWord(@values[k])^, 16));
  WriteLn(line);
end;

begin
  if ParamCount <> 1 then
  begin
    WriteLn('usage: tintora_host LIBRARY');
    Halt(2);
  end;
  lib := LoadLibrary(ParamStr(1));
  if lib = NilHandle then
  begin
    WriteLn('FAIL: cannot load ', ParamStr(1));
    Halt(1);
  end;
  before := GetMXCSR;
  WriteLn('# MXCSR ', LowerCase(IntToHex(before, 4)));

  for i := 0 to 2 do zeros[i] := 0.0;
  xyz[0] := 41.25; xyz[1] := 21.5; xyz[2] := 5.75;
  lab1[0] := 50.0; lab1[1] := 2.6772; lab1[2] := -79.7751;
  lab2[0] := 50.0; lab2[1] := 0.0; lab2[2] := -82.7485;
  for i := 0 to 30 do
  begin
    ink[i] := 5.0 + 2.5 * i;
    paper[i] := 90.0;
    black[i] := 0.0;
  end;

  r := TTripleFn(Bind('XYZToCIELUV'))(@zeros[0], 6, @outs[0]);
  Print('XYZToCIELUV(0,0,0)', r, @outs[0], 3);
  r := TTripleFn(Bind('XYZToCIELUV'))(@xyz[0], 6, @outs[0]);
  Print('XYZToCIELUV', r, @outs[0], 3);
  r := TTripleFn(Bind('XYZToCIELab'))(@zeros[0], 6, @outs[0]);
  Print('XYZToCIELab(0,0,0)', r, @outs[0], 3);
  r := TTripleFn(Bind('XYZToCIEYxy'))(@zeros[0], 6, @outs[0]);
  Print('XYZToCIEYxy(0,0,0)', r, @outs[0], 3);
  r := TTripleFn(Bind('ReflToXYZ'))(@ink[0], 5, @outs[0]);
  Print('ReflToXYZ', r, @outs[0], 3);
  r := TTripleFn(Bind('ReflToCIELAB'))(@black[0], 5, @outs[0]);
  Print('ReflToCIELAB(black)', r, @outs[0], 3);
  r := TLabPairFn(Bind('LabToDE2000'))(@lab1[0], @lab2[0], 1.0, 1.0, @d);
  Print('LabToDE2000', r, @d, 1);
  r := TDensityFn(Bind('ReflToDensity'))(@black[0], @paper[0], 1, 0, @d);
  Print('ReflToDensity(black)', r, @d, 1);
  r := TDensityFn(Bind('ReflToDensity'))(@ink[0], @paper[0], 1, 1, @d);
  Print('ReflToDensity', r, @d, 1);
  r := TDotAreaFn(Bind('DensityToDotArea'))(1.5, 0.5, 1.0, @d);
  Print('DensityToDotArea', r, @d, 1);
  r := TDotAreaFn(Bind('DensityToDotArea'))(0.0, 0.0, 1.0, @d);
  Print('DensityToDotArea(0,0)', r, @d, 1);
  r := TCombineFn(Bind('CombineInkColors'))(@black[0], @black[0], @combined[0]);
  Print('CombineInkColors(black,black)', r, @combined[0], 31);
  r := TCombineFn(Bind('CombineInkColors'))(@ink[0], @paper[0], @combined[0]);
  Print('CombineInkColors', r, @combined[0], 31);

  after := GetMXCSR;
  if after <> before then
  begin
    WriteLn('FAIL: MXCSR ', LowerCase(IntToHex(before, 4)), ' before the calls, ',
            LowerCase(IntToHex(after, 4)), ' after');
    Halt(1);
  end;
end.
