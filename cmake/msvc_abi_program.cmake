# Programs built for the host application's C++ ABI: 32-bit Windows as Microsoft's
# compiler lays it out (i686-pc-windows-msvc), with clang, llvm-dlltool and lld-link.
#
# A CMake build tree has one C++ compiler, and the cross build's is MinGW's, so these
# programs are built by custom commands inside that same build: one compile per source
# (with a depfile, so header edits rebuild what they should), one import library per
# .def file, one link. Building them beside the DLLs keeps one configure, one build and
# one guest boot for everything that runs under Wine.
#
# No Microsoft header or library exists here: sources declare the C runtime and system
# functions they call, the .def files name them, and the link uses no default library.
#
#   terrain_add_msvc_abi_program(NAME ENTRY SYMBOL SOURCES FILE... IMPORTS DEF...
#                                [LINK_OPTIONS OPTION...])
#
# makes the target NAME (built by default); its property TERRAIN_PROGRAM_FILE is the .exe.
find_program(TERRAIN_CLANG_CXX NAMES clang++ REQUIRED)
find_program(TERRAIN_LLD_LINK NAMES lld-link REQUIRED)
find_program(TERRAIN_LLVM_DLLTOOL NAMES llvm-dlltool REQUIRED)

# No C++ standard library (there is none for this ABI here): only the compiler's own
# freestanding headers (stddef.h, stdarg.h, stdint.h) are found.
set(TERRAIN_MSVC_ABI_COMPILE_FLAGS
  --target=i686-pc-windows-msvc -std=c++20 -O2 -msse2 -nostdinc++ -nostdlibinc -Wall -Wextra)
if(TERRAIN_WARNINGS_AS_ERRORS)
  list(APPEND TERRAIN_MSVC_ABI_COMPILE_FLAGS -Werror)
endif()

function(terrain_add_msvc_abi_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ENTRY" "SOURCES;IMPORTS;LINK_OPTIONS")
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}.msvc")
  set(program "${CMAKE_CURRENT_BINARY_DIR}/${name}.exe")
  # Ninja makes the folders of custom commands' outputs, Make does not: llvm-dlltool
  # and clang write into this one.
  file(MAKE_DIRECTORY "${work}")

  set(objects "")
  foreach(source IN LISTS arg_SOURCES)
    get_filename_component(source "${source}" ABSOLUTE)
    file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${source}")
    get_filename_component(stem "${source}" NAME_WE)
    set(object "${work}/${stem}.obj")
    if(object IN_LIST objects)
      message(FATAL_ERROR "${name}: two sources named ${stem}")
    endif()
    add_custom_command(
      OUTPUT "${object}"
      COMMAND "${TERRAIN_CLANG_CXX}" ${TERRAIN_MSVC_ABI_COMPILE_FLAGS} "-I${PROJECT_SOURCE_DIR}"
              -MD -MF "${object}.d" -c "${source}" -o "${object}"
      DEPENDS "${source}"
      DEPFILE "${object}.d"
      COMMENT "Building MSVC-ABI object ${shown}"
      VERBATIM)
    list(APPEND objects "${object}")
  endforeach()

  set(libraries "")
  foreach(definition IN LISTS arg_IMPORTS)
    get_filename_component(definition "${definition}" ABSOLUTE)
    get_filename_component(stem "${definition}" NAME_WE)
    set(library "${work}/${stem}.lib")
    # -k: the names imported are the undecorated ones the DLL exports
    # (_CxxThrowException, not _CxxThrowException@8).
    add_custom_command(
      OUTPUT "${library}"
      COMMAND "${TERRAIN_LLVM_DLLTOOL}" -k -m i386 -d "${definition}" -l "${library}"
      DEPENDS "${definition}"
      COMMENT "Making the import library ${stem}.lib"
      VERBATIM)
    list(APPEND libraries "${library}")
  endforeach()

  # /Brepro: no time stamp, so the same sources give the same bytes.
  add_custom_command(
    OUTPUT "${program}"
    COMMAND "${TERRAIN_LLD_LINK}" /nologo /nodefaultlib /machine:x86 /subsystem:console /Brepro
            "/entry:${arg_ENTRY}" "/out:${program}" ${objects} ${libraries} ${arg_LINK_OPTIONS}
    DEPENDS ${objects} ${libraries}
    COMMENT "Linking MSVC-ABI program ${name}.exe"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${program}")
  set_target_properties(${name} PROPERTIES TERRAIN_PROGRAM_FILE "${program}")
endfunction()
