# Bit-for-bit builds: two clones of the same commit and payload, in any folders, link the
# same bytes (tests/reproducible checks it). Included by Flags.cmake for every Windows
# target.

# No folder of this machine in any object: __FILE__ in assertions and debug information
# name files relative to the source and build folders. The build folder comes second, so
# that its mapping wins when it lies inside the source tree.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}=build>")

# The PE header's link time stamp, the one date in the image: SOURCE_DATE_EPOCH from the
# configure step's environment, or zero. GNU ld takes the stamp from that variable at link
# time, so each link is run with the configured value whatever the build's environment
# says. The checksum that ld writes then follows deterministically.
set(REPRODUCIBLE_LINK_STAMP "$ENV{SOURCE_DATE_EPOCH}")
if(REPRODUCIBLE_LINK_STAMP STREQUAL "")
  add_link_options(LINKER:--no-insert-timestamp)
elseif(NOT REPRODUCIBLE_LINK_STAMP MATCHES "^[0-9]+$" OR REPRODUCIBLE_LINK_STAMP GREATER 4294967295)
  message(FATAL_ERROR "SOURCE_DATE_EPOCH=${REPRODUCIBLE_LINK_STAMP}: not a time the PE header can hold "
                      "(whole seconds since 1970, at most 4294967295)")
else()
  add_link_options(LINKER:--insert-timestamp)
  foreach(lang C CXX)
    set(CMAKE_${lang}_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${REPRODUCIBLE_LINK_STAMP}")
  endforeach()
endif()
