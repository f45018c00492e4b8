# What a publisher ships beside the setup, written by the build from its facts (the link
# map, the Debian packages and source packages used, the payload): the third-party notices
# and the CycloneDX bill of materials (host/release/write_release_files.py).
#
# Versions and notice texts are taken when the setup is linked: the link's last step
# records them (host/release/record_link.py, <target>.link-facts.json). The link does not
# depend on the toolchain's libraries, so an upgraded compiler package leaves the setup as
# it is; its release files, written from that record, keep naming what it was linked with.
# The writer runs after the link and signing, reads the finished file and writes only its
# two neighbours.
#
#   release_files(<target> PAYLOAD_DIR <folder>)
#     -> THIRD-PARTY-NOTICES.txt and <target>.cdx.json beside <target>'s file;
#        in the caller's scope, for the tests: <target>_RECORD_COMMAND (the link's record
#        step, without --out), <target>_RELEASE_COMMAND (the writer) and
#        <target>_LINK_FACTS (the record)
#
#   compiles_component(<component> <target>...)
#     the objects of these targets compile the code of a header-only component (its name
#     in host/release/components.py); the build writes them into compiled-components.txt,
#     by which the link's record recognises them, whatever they are named.

set(RELEASE_FILES_DIR "${CMAKE_CURRENT_LIST_DIR}/../host/release")
set(COMPILED_COMPONENTS_FILE "${CMAKE_BINARY_DIR}/compiled-components.txt")

function(compiles_component component)
  foreach(target IN LISTS ARGN)
    set_property(TARGET ${target} PROPERTY COMPILED_COMPONENT ${component})
    set_property(GLOBAL APPEND PROPERTY COMPILED_COMPONENT_TARGETS ${target})
  endforeach()
endfunction()

# One line for each object: the component, a tab, the object file. Written when the build
# is generated, from the targets marked so far.
function(_write_compiled_components)
  get_property(targets GLOBAL PROPERTY COMPILED_COMPONENT_TARGETS)
  set(content "")
  foreach(target IN LISTS targets)
    get_target_property(component ${target} COMPILED_COMPONENT)
    string(APPEND content "${component}\t$<JOIN:$<TARGET_OBJECTS:${target}>,\n${component}\t>\n")
  endforeach()
  file(GENERATE OUTPUT "${COMPILED_COMPONENTS_FILE}" CONTENT "${content}")
endfunction()

function(release_files target)
  cmake_parse_arguments(R "" "PAYLOAD_DIR" "" ${ARGN})
  set(dir "${CMAKE_CURRENT_BINARY_DIR}")
  set(notices "${dir}/THIRD-PARTY-NOTICES.txt")
  set(sbom "${dir}/${target}.cdx.json")
  set(facts "${dir}/${target}.link-facts.json")
  set(map "$<TARGET_FILE_DIR:${target}>/${target}.map")
  get_filename_component(xxhash_root "${XXHASH_INCLUDE_DIR}" DIRECTORY)
  set(deps --dep "libjpeg-turbo=${JPEG_ROOT}" --dep "xxhash=${xxhash_root}")
  file(GLOB generator CONFIGURE_DEPENDS "${RELEASE_FILES_DIR}/*.py")

  _write_compiled_components()
  set(record /usr/bin/python3 "${RELEASE_FILES_DIR}/record_link.py"
      --map "${map}" --build-dir "${CMAKE_BINARY_DIR}" --compiled-in "${COMPILED_COMPONENTS_FILE}" ${deps})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${record} --out "${facts}"
    BYPRODUCTS "${facts}"
    COMMENT "Recording the versions of what ${target} was linked with"
    VERBATIM)
  # The record is part of the link's output: another way of recording links again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${RELEASE_FILES_DIR}/record_link.py" "${RELEASE_FILES_DIR}/link_facts.py"
    "${RELEASE_FILES_DIR}/debian.py" "${RELEASE_FILES_DIR}/linkmap.py" "${RELEASE_FILES_DIR}/archive.py"
    "${COMPILED_COMPONENTS_FILE}")

  set(command /usr/bin/python3 "${RELEASE_FILES_DIR}/write_release_files.py"
      --setup "$<TARGET_FILE:${target}>" --file-version "${PROJECT_VERSION}" --map "${map}" --facts "${facts}"
      --build-dir "${CMAKE_BINARY_DIR}" --payload-dir "${R_PAYLOAD_DIR}" ${deps}
      "--source-date-epoch=${REPRODUCIBLE_LINK_STAMP}")
  add_custom_command(OUTPUT "${notices}" "${sbom}"
    COMMAND ${command} --notices "${notices}" --sbom "${sbom}"
    DEPENDS ${target} "${facts}" ${generator} "${R_PAYLOAD_DIR}/file.lst"
    COMMENT "Writing the third-party notices and the bill of materials of ${target}"
    VERBATIM)
  add_custom_target(${target}_release_files ALL DEPENDS "${notices}" "${sbom}")
  set(${target}_RECORD_COMMAND ${record} PARENT_SCOPE)
  set(${target}_RELEASE_COMMAND ${command} PARENT_SCOPE)
  set(${target}_LINK_FACTS "${facts}" PARENT_SCOPE)
endfunction()
