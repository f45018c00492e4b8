# Packs a payload folder and its file list, and any compiled resources, into a resource
# object file; every named data entry gets its digest.
#   pack_payload(<target> [LIST <file.lst> DIR <folder>] [EXTRA_RES <res>...] [DEPENDS ...])
# produces the object library <target> to link into an executable. Without LIST it packs
# the resources alone (test builds whose list the packer would refuse).
function(pack_payload target)
  cmake_parse_arguments(P "" "LIST;DIR" "EXTRA_RES;DEPENDS" ${ARGN})
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}.o")
  set(args)
  set(comment "Packing resources of ${target}")
  if(P_LIST)
    set(args --list "${P_LIST}" --dir "${P_DIR}")
    set(comment "Packing payload ${P_DIR}")
  endif()
  foreach(res IN LISTS P_EXTRA_RES)
    list(APPEND args --res "${res}")
  endforeach()
  add_custom_command(OUTPUT "${out}"
    COMMAND "${PACKER}" ${args} --out "${out}" --depfile "${out}.d"
    DEPFILE "${out}.d"
    DEPENDS host_tools "${PACKER}" ${P_LIST} ${P_EXTRA_RES} ${P_DEPENDS}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${target}_packed DEPENDS "${out}")
  add_library(${target} INTERFACE)
  add_dependencies(${target} ${target}_packed)
  target_link_libraries(${target} INTERFACE "${out}")
endfunction()

# The payload of the setup: the folder given by PAYLOAD_DIR, or the sample payload.
if(PAYLOAD_DIR)
  set(SETUP_PAYLOAD_DIR "${PAYLOAD_DIR}")
  set(SETUP_PAYLOAD_STAMP)
else()
  set(SETUP_PAYLOAD_DIR "${CMAKE_BINARY_DIR}/sample-payload")
  set(SETUP_PAYLOAD_STAMP "${SETUP_PAYLOAD_DIR}/file.lst")
  add_custom_command(OUTPUT "${SETUP_PAYLOAD_STAMP}"
    COMMAND "${SAMPLE_PAYLOAD_GENERATOR}" "${SETUP_PAYLOAD_DIR}"
    DEPENDS host_tools "${SAMPLE_PAYLOAD_GENERATOR}"
    COMMENT "Generating the sample payload"
    VERBATIM)
  add_custom_target(sample_payload DEPENDS "${SETUP_PAYLOAD_STAMP}")
endif()

# Compiles a resource script to a .res file for the packer to merge:
#   compile_res(<out-var> <script.rc> [DEPENDS files...] [INCLUDES dirs...])
function(compile_res out_var script)
  cmake_parse_arguments(R "" "" "DEPENDS;INCLUDES" ${ARGN})
  get_filename_component(name "${script}" NAME_WE)
  get_filename_component(script "${script}" ABSOLUTE)
  get_filename_component(dir "${script}" DIRECTORY)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}.res")
  set(includes -I "${dir}")
  foreach(inc IN LISTS R_INCLUDES)
    list(APPEND includes -I "${inc}")
  endforeach()
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_RC_COMPILER} -O res ${includes} -i "${script}" -o "${out}"
    DEPENDS "${script}" ${R_DEPENDS}
    COMMENT "Compiling ${name}.rc"
    VERBATIM)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()
