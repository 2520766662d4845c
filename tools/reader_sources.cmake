# The sources of the tool's reader of measurement files: the tool's own
# library of it, the C library for hosts, and the fuzz target (built without
# the tools) list them from here.
set(TINTORA_READER_SOURCES
  ${PROJECT_SOURCE_DIR}/tools/tintora/table_reader.cpp
  ${PROJECT_SOURCE_DIR}/tools/tintora/measurement_input.cpp
  ${PROJECT_SOURCE_DIR}/tools/tintora/sprague.cpp
  ${PROJECT_SOURCE_DIR}/tools/tintora/row_pipeline.cpp
  ${PROJECT_SOURCE_DIR}/tools/tintora/illuminant_names.cpp
  ${PROJECT_SOURCE_DIR}/tools/tintora/command.cpp)
