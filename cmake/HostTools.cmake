# The native build-time tools (payload packer, sample payload generator and their tests),
# configured as a separate host build so that they run on the build machine.
include(ExternalProject)

set(HOST_TOOLS_DIR "${CMAKE_BINARY_DIR}/host")
set(PACKER "${HOST_TOOLS_DIR}/packer")
set(SAMPLE_PAYLOAD_GENERATOR "${HOST_TOOLS_DIR}/make_sample_payload")
set(FINISH_IMAGE_TOOL "${HOST_TOOLS_DIR}/finish_image")
set(PACKER_TESTS "${HOST_TOOLS_DIR}/packer_tests")

# Only the tools the build runs, so that building the setup alone (scripts/run, the
# reproducibility test's second build) builds no test.
ExternalProject_Add(host_tools
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/packer"
  BINARY_DIR "${HOST_TOOLS_DIR}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DPROJECT_ROOT=${CMAKE_SOURCE_DIR}" "-DXXHASH_INCLUDE_DIR=${XXHASH_INCLUDE_DIR}"
             "-DBUILD_TESTING=${BUILD_TESTING}" "-DGOOGLETEST_SOURCE_DIR=${GOOGLETEST_SOURCE_DIR}"
  BUILD_COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR> --target packer make_sample_payload finish_image
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${PACKER}" "${SAMPLE_PAYLOAD_GENERATOR}" "${FINISH_IMAGE_TOOL}"
  USES_TERMINAL_BUILD ON)

# The packer's tests, with everything else.
if(BUILD_TESTING)
  add_custom_target(host_tools_tests ALL
    COMMAND "${CMAKE_COMMAND}" --build "${HOST_TOOLS_DIR}" --target packer_tests
    BYPRODUCTS "${PACKER_TESTS}"
    USES_TERMINAL)
  add_dependencies(host_tools_tests host_tools)
endif()
