# Sizes the layout pad (cmake -P, see PayloadLayout.cmake): reads the size of .bss from
# the probe, which holds a pad of PROBE_PAD bytes, and writes OUTPUT from TEMPLATE with
# the pad that makes .bss, rounded to whole pages, a multiple of 2 MB.
#   -D OBJDUMP=... -D PROBE=... -D PROBE_PAD=... -D TEMPLATE=... -D OUTPUT=...
execute_process(COMMAND "${OBJDUMP}" -h "${PROBE}" OUTPUT_VARIABLE sections RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump could not read ${PROBE}")
endif()
if(NOT sections MATCHES "[0-9]+ \\.bss +([0-9a-fA-F]+) ")
  message(FATAL_ERROR "${PROBE} has no .bss section")
endif()
set(page 4096)
set(block 2097152)
math(EXPR pages "((0x${CMAKE_MATCH_1} + ${page} - 1) / ${page}) * ${page}")
math(EXPR PAD_BYTES "${PROBE_PAD} + (${block} - ${pages} % ${block}) % ${block}")
# Rewritten only when the size changes, so an unchanged pad relinks nothing.
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
