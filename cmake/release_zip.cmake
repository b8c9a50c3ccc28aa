# The release for Windows users, made by every build of the DLLs:
#   release/terrain-importers-<version>-win32.zip   (TERRAIN_RELEASE_ZIP)
# holding every deliverable that plugin/ builds (the global property
# TERRAIN_PLUGIN_DELIVERABLES, in its order), a README.txt whose table is printed from
# the deliverables' own constants, the licences and SHA256SUMS
# (packaging/windows/make-release-zip). The same sources give the same bytes.
include_guard(GLOBAL)
include(source_date_epoch)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

get_property(deliverables GLOBAL PROPERTY TERRAIN_PLUGIN_DELIVERABLES)
set(release_dir "${PROJECT_BINARY_DIR}/release")
set(TERRAIN_RELEASE_ZIP "${release_dir}/terrain-importers-${PROJECT_VERSION}-win32.zip")
set(packaging "${PROJECT_SOURCE_DIR}/packaging/windows")

# The deliverables' table, printed by a program of the build machine from the header the
# DLLs are built from.
set(lister "${release_dir}/list-deliverables")
set(table "${release_dir}/deliverables.tsv")
add_custom_command(
  OUTPUT "${lister}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${release_dir}"
  COMMAND "${TERRAIN_BUILD_MACHINE_CXX}" -std=c++20 -O1 -Wall -Wextra -Werror "-I${PROJECT_SOURCE_DIR}"
          -MD -MF "${lister}.d" "${packaging}/list_deliverables.cpp" -o "${lister}"
  DEPENDS "${packaging}/list_deliverables.cpp"
  DEPFILE "${lister}.d"
  COMMENT "Building the deliverables' lister for the build machine"
  VERBATIM)
add_custom_command(
  OUTPUT "${table}"
  COMMAND "${lister}" > "${table}"
  DEPENDS "${lister}"
  VERBATIM)

# What a static link of a DLL takes from the toolchain (the DLLs import nothing but
# system libraries): the licences of the packages that hold these ship with the DLLs.
set(runtime_archive_args "")
foreach(archive libstdc++.a libgcc.a libgcc_eh.a libpthread.a libmingw32.a libmingwex.a dllcrt2.o)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" "-print-file-name=${archive}"
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find ${archive}")
  endif()
  list(APPEND runtime_archive_args --runtime-archive "${path}")
endforeach()

set(dll_args "")
foreach(name IN LISTS deliverables)
  list(APPEND dll_args --dll "$<TARGET_FILE:${name}>")
endforeach()

add_custom_command(
  OUTPUT "${TERRAIN_RELEASE_ZIP}"
  COMMAND "${Python3_EXECUTABLE}" "${packaging}/make-release-zip"
          --output "${TERRAIN_RELEASE_ZIP}" --version "${PROJECT_VERSION}"
          --source-date-epoch "${TERRAIN_SOURCE_DATE_EPOCH_FILE}" --deliverables "${table}" ${dll_args}
          --readme-template "${packaging}/README.txt.in" --license "${PROJECT_SOURCE_DIR}/LICENSE"
          ${runtime_archive_args}
          # The GCC runtime's licence, which its exception supplements.
          --extra-licence GPL-3=/usr/share/common-licenses/GPL-3
  DEPENDS ${deliverables} "${table}" "${TERRAIN_SOURCE_DATE_EPOCH_FILE}" "${packaging}/make-release-zip"
          "${packaging}/README.txt.in" "${PROJECT_SOURCE_DIR}/LICENSE"
  COMMENT "Making the release ZIP of the DLLs"
  VERBATIM)
add_custom_target(terrain_release_zip ALL DEPENDS "${TERRAIN_RELEASE_ZIP}")
