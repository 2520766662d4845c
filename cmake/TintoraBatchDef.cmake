# cmake -DIN=<linker's .def> -DOUT=<.def for dlltool> -P TintoraBatchDef.cmake
# The linker's module-definition file of the 32-bit batch DLL binds each
# undecorated export to its decorated symbol ("Name = Name@20 @1"); the import
# library needs the decorated name alone ("Name@20"), which dlltool -k imports
# under the undecorated one. The 64-bit file has no decorations and is copied.
file(STRINGS ${IN} lines)
set(out "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^([ \t]+)([A-Za-z0-9_]+) = ([A-Za-z0-9_]+@[0-9]+)( @[0-9]+)?.*$" "\\1\\3" line "${line}")
  string(APPEND out "${line}\n")
endforeach()
file(WRITE ${OUT} "${out}")
