# The build's host programs (host/: payload packer, sample payload generator, header fixes
# after the link) and their tests (tests/host), each configured as a separate native host
# build so that they run on the build machine.
include(ExternalProject)

set(HOST_TOOLS_DIR "${CMAKE_BINARY_DIR}/host-tools")
set(HOST_TESTS_DIR "${CMAKE_BINARY_DIR}/host-tests")
set(PACKER "${HOST_TOOLS_DIR}/packer")
set(SAMPLE_PAYLOAD_GENERATOR "${HOST_TOOLS_DIR}/make_sample_payload")
set(FINISH_IMAGE_TOOL "${HOST_TOOLS_DIR}/finish_image")
set(PACKER_TESTS "${HOST_TESTS_DIR}/packer_tests")

# Only the tools the build runs, so that building the setup alone (scripts/run, the
# reproducibility test's second build) builds no test.
ExternalProject_Add(host_tools
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/host"
  BINARY_DIR "${HOST_TOOLS_DIR}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DPROJECT_ROOT=${CMAKE_SOURCE_DIR}" "-DXXHASH_INCLUDE_DIR=${XXHASH_INCLUDE_DIR}"
  BUILD_COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR> --target packer make_sample_payload finish_image
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${PACKER}" "${SAMPLE_PAYLOAD_GENERATOR}" "${FINISH_IMAGE_TOOL}"
  USES_TERMINAL_BUILD ON)

# The host programs' tests, with everything else.
if(BUILD_TESTING)
  ExternalProject_Add(host_tools_tests
    SOURCE_DIR "${CMAKE_SOURCE_DIR}/tests/host"
    BINARY_DIR "${HOST_TESTS_DIR}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DPROJECT_ROOT=${CMAKE_SOURCE_DIR}" "-DXXHASH_INCLUDE_DIR=${XXHASH_INCLUDE_DIR}"
               "-DGOOGLETEST_SOURCE_DIR=${GOOGLETEST_SOURCE_DIR}"
    BUILD_COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR> --target packer_tests
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${PACKER_TESTS}"
    USES_TERMINAL_BUILD ON)
endif()
