# Compiler and linker settings shared by every Windows target of the project.

# Our own code builds clean with these; third-party code does not get them.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra)

# One self-contained file: the C and C++ runtimes linked in statically,
# so the program imports only Windows system DLLs.
add_library(project_static INTERFACE)
target_link_options(project_static INTERFACE -static -static-libgcc -static-libstdc++)

# Sections aligned to 4 KB in the file too: Wine (and Windows) can then map the image
# straight from the file instead of copying it, which matters for a large payload.
add_library(project_mapped_image INTERFACE)
target_link_options(project_mapped_image INTERFACE
  -Wl,--file-alignment,4096 -Wl,--section-alignment,4096)

# Lean code: unused functions and data dropped at link time. No run-time type information:
# nothing asks a type at run time (exceptions still carry theirs), and each class's type
# record and name, and the run time's type walk for dynamic_cast, cost about 8 KB.
add_compile_options(-ffunction-sections -fdata-sections $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
add_link_options(-Wl,--gc-sections)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)

# No time stamps and no build folders in the objects and images.
include("${CMAKE_CURRENT_LIST_DIR}/Reproducible.cmake")
