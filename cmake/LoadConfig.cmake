# Gives a program the load-configuration table of setup/LoadConfig.cpp: the link keeps the
# table and writes a map (<target>.map beside the program, which the size breakdown of
# the comparison benchmark reads too), and a step after the link points the PE header at
# the table,
# which GNU ld does not do itself. Anything that changes the file afterwards (signing)
# must come after this step.
#   use_load_config(<target>)
function(use_load_config target)
  set(map "$<TARGET_FILE_DIR:${target}>/${target}.map")
  target_link_options(${target} PRIVATE "LINKER:--undefined=_load_config_used" "LINKER:-Map=${map}")
  add_dependencies(${target} host_tools)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${LOAD_CONFIG_SETTER}" "$<TARGET_FILE:${target}>" "${map}"
    COMMENT "Pointing ${target}'s header at its load configuration"
    VERBATIM)
endfunction()
