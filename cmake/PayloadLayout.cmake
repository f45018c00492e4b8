# Programs that carry a large payload, laid out so that Wine writes it out fast.
#
# Wine maps an image aligned at 4 KB in the file (project_mapped_image) straight from
# the file. Writing a file from such a mapping is several times faster when the payload's
# addresses and file offsets agree modulo 2 MB, because Linux can then map the page cache
# in 2 MB blocks. Every section before .bss has equal addresses and file offsets; .bss
# takes addresses but no file space, so the resource section behind it is shifted by the
# size of .bss. A zero-filled pad, linked into .bss, stretches that shift to a multiple
# of 2 MB. It costs address space only; its pages are never touched.
#
# The pad's size depends on everything else in .bss, so the program is linked twice: a
# probe without the payload and with a one-page pad gives the size of .bss, and the real
# program gets the pad that rounds it up. The pad is page-aligned and only its size
# changes between the links, so nothing else in .bss moves.
#
#   add_payload_program(<name> [WIN32] CODE <libraries...> PAYLOAD <payload library>
#                       [LINK_OPTIONS <options...>])

set(PAYLOAD_LAYOUT_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(PAYLOAD_LAYOUT_PROBE_PAD 4096)

function(add_payload_program name)
  cmake_parse_arguments(P "WIN32" "PAYLOAD" "CODE;LINK_OPTIONS" ${ARGN})
  set(win32)
  if(P_WIN32)
    set(win32 WIN32)
  endif()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${name}_layout")

  # The probe: the same code and link options, a one-page pad, no payload.
  set(PAD_BYTES ${PAYLOAD_LAYOUT_PROBE_PAD})
  configure_file("${PAYLOAD_LAYOUT_DIR}/LayoutPad.cpp.in" "${dir}/probe_pad.cpp" @ONLY)
  add_executable(${name}_layout_probe ${win32} EXCLUDE_FROM_ALL "${dir}/probe_pad.cpp")
  # The real program's pad, sized from the probe.
  add_custom_command(OUTPUT "${dir}/pad.cpp"
    COMMAND "${CMAKE_COMMAND}" -D "OBJDUMP=${CMAKE_OBJDUMP}" -D "PROBE=$<TARGET_FILE:${name}_layout_probe>"
            -D "PROBE_PAD=${PAYLOAD_LAYOUT_PROBE_PAD}" -D "TEMPLATE=${PAYLOAD_LAYOUT_DIR}/LayoutPad.cpp.in"
            -D "OUTPUT=${dir}/pad.cpp" -P "${PAYLOAD_LAYOUT_DIR}/LayoutPadSize.cmake"
    DEPENDS ${name}_layout_probe "${PAYLOAD_LAYOUT_DIR}/LayoutPad.cpp.in" "${PAYLOAD_LAYOUT_DIR}/LayoutPadSize.cmake"
    COMMENT "Sizing the layout pad of ${name}"
    VERBATIM)
  add_executable(${name} ${win32} "${dir}/pad.cpp")
  target_link_libraries(${name} PRIVATE ${P_PAYLOAD})

  foreach(target ${name}_layout_probe ${name})
    target_link_libraries(${target} PRIVATE ${P_CODE} project_static project_mapped_image)
    # Into .bss itself: with a section of its own (-fdata-sections) the array went into a
    # data section that takes file space (the setup's pefile test checks that none does).
    target_compile_options(${target} PRIVATE -fno-data-sections)
    target_link_options(${target} PRIVATE ${P_LINK_OPTIONS} "LINKER:--undefined=payload_layout_pad")
  endforeach()
endfunction()
