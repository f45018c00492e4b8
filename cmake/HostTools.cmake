# The native build-time tools (payload packer, sample payload generator and their tests),
# configured as a separate host build so that they run on the build machine.
include(ExternalProject)

set(HOST_TOOLS_DIR "${CMAKE_BINARY_DIR}/host")
set(PACKER "${HOST_TOOLS_DIR}/packer")
set(SAMPLE_PAYLOAD_GENERATOR "${HOST_TOOLS_DIR}/make_sample_payload")
set(FINISH_IMAGE_TOOL "${HOST_TOOLS_DIR}/finish_image")
set(PACKER_TESTS "${HOST_TOOLS_DIR}/packer_tests")

# Off: only the tools the build runs, not the packer's tests (the reproducibility test's
# second build needs no more).
option(HOST_TOOLS_TESTS "Build the packer's native tests with the host tools" ON)
set(host_build_command)
if(NOT HOST_TOOLS_TESTS)
  set(host_build_command BUILD_COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR> --target packer make_sample_payload finish_image)
endif()

ExternalProject_Add(host_tools
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/packer"
  BINARY_DIR "${HOST_TOOLS_DIR}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DPROJECT_ROOT=${CMAKE_SOURCE_DIR}" "-DXXHASH_INCLUDE_DIR=${XXHASH_INCLUDE_DIR}"
             "-DBUILD_TESTING=${BUILD_TESTING}" "-DGOOGLETEST_SOURCE_DIR=${GOOGLETEST_SOURCE_DIR}"
  ${host_build_command}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${PACKER}" "${SAMPLE_PAYLOAD_GENERATOR}" "${FINISH_IMAGE_TOOL}" "${PACKER_TESTS}"
  USES_TERMINAL_BUILD ON)
