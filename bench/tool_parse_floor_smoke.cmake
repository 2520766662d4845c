# The parse floor on 300 generated samples: every one of the 9300 spectral
# values counted (the IDs and quoted names skipped) whatever the reader, the
# block size (1 KiB: lines cut at every block edge) and the thread count.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND python3 ${MAKE_DATA} 300 ${WORK}/s RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_tool_bench_data.py failed")
endif()
foreach(args "--threads;1" "--threads;4;--block;1" "--reader;fread;--threads;3;--block;1")
  execute_process(COMMAND ${FLOOR} ${WORK}/s.txt ${args} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^numbers 9300 ")
    message(FATAL_ERROR "tool_parse_floor ${args}: exit ${rc}, ${out}")
  endif()
endforeach()
