# The native build-time tools (payload packer, sample payload generator and their tests),
# configured as a separate host build so that they run on the build machine.
include(ExternalProject)

set(HOST_TOOLS_DIR "${CMAKE_BINARY_DIR}/host")
set(PACKER "${HOST_TOOLS_DIR}/packer")
set(SAMPLE_PAYLOAD_GENERATOR "${HOST_TOOLS_DIR}/make_sample_payload")
set(PACKER_TESTS "${HOST_TOOLS_DIR}/packer_tests")

ExternalProject_Add(host_tools
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/packer"
  BINARY_DIR "${HOST_TOOLS_DIR}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DPROJECT_ROOT=${CMAKE_SOURCE_DIR}"
             "-DBUILD_TESTING=${BUILD_TESTING}" "-DGOOGLETEST_SOURCE_DIR=${GOOGLETEST_SOURCE_DIR}"
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${PACKER}" "${SAMPLE_PAYLOAD_GENERATOR}" "${PACKER_TESTS}"
  USES_TERMINAL_BUILD ON)
