# What a publisher ships beside the setup, written by the build from its facts (the link
# map, the Debian packages and source packages used, the payload): the third-party notices
# and the CycloneDX bill of materials (cmake/release/write_release_files.py). A step after
# the link and signing that reads the finished file and writes only its two neighbours.
#
#   release_files(<target> PAYLOAD_DIR <folder>)
#     -> THIRD-PARTY-NOTICES.txt and <target>.cdx.json beside <target>'s file;
#        <target>_RELEASE_COMMAND (the writer's command, for the tests) in the caller's scope

set(RELEASE_FILES_DIR "${CMAKE_CURRENT_LIST_DIR}/release")

function(release_files target)
  cmake_parse_arguments(R "" "PAYLOAD_DIR" "" ${ARGN})
  set(dir "${CMAKE_CURRENT_BINARY_DIR}")
  set(notices "${dir}/THIRD-PARTY-NOTICES.txt")
  set(sbom "${dir}/${target}.cdx.json")
  get_filename_component(xxhash_root "${XXHASH_INCLUDE_DIR}" DIRECTORY)
  file(GLOB generator CONFIGURE_DEPENDS "${RELEASE_FILES_DIR}/*.py")
  # dpkg's status file changes with every package installed or upgraded, so the versions
  # written follow the packages.
  set(command /usr/bin/python3 "${RELEASE_FILES_DIR}/write_release_files.py"
      --setup "$<TARGET_FILE:${target}>" --map "$<TARGET_FILE_DIR:${target}>/${target}.map"
      --build-dir "${CMAKE_BINARY_DIR}" --payload-dir "${R_PAYLOAD_DIR}"
      --dep "libjpeg-turbo=${JPEG_ROOT}" --dep "xxhash=${xxhash_root}"
      "--source-date-epoch=${REPRODUCIBLE_LINK_STAMP}")
  add_custom_command(OUTPUT "${notices}" "${sbom}"
    COMMAND ${command} --notices "${notices}" --sbom "${sbom}"
    DEPENDS ${target} ${generator} "${R_PAYLOAD_DIR}/file.lst" /var/lib/dpkg/status
            "${JPEG_ROOT}/source/source.dsc" "${xxhash_root}/source/source.dsc"
    COMMENT "Writing the third-party notices and the bill of materials of ${target}"
    VERBATIM)
  add_custom_target(${target}_release_files ALL DEPENDS "${notices}" "${sbom}")
  set(${target}_RELEASE_COMMAND ${command} PARENT_SCOPE)
endfunction()
