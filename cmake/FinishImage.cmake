# Finishes a linked program's PE header where GNU ld does not: the link keeps the
# load-configuration table of setup/LoadConfig.cpp and writes a map (<target>.map beside
# the program, which the size breakdown of the comparison benchmark reads too), and a step
# after the link points the header at the table, makes the resource section read-only, marks
# the image to run from the paging file when started from removable or network media, and
# writes the checksum anew. Anything that changes the file afterwards (signing) must come
# after this step.
#   finish_image(<target>)
function(finish_image target)
  set(map "$<TARGET_FILE_DIR:${target}>/${target}.map")
  target_link_options(${target} PRIVATE "LINKER:--undefined=_load_config_used" "LINKER:-Map=${map}")
  add_dependencies(${target} host_tools)
  # Linked again when the tool changes, so that the header it writes is the tool's latest.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${FINISH_IMAGE_TOOL}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${FINISH_IMAGE_TOOL}" "$<TARGET_FILE:${target}>" "${map}"
    COMMENT "Finishing ${target}'s header: load configuration, read-only resources, run from swap, checksum"
    VERBATIM)
endfunction()
