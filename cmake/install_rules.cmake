# What `cmake --install` puts where, below the prefix (GNU layout):
#   bin/                        the programs (TERRAIN_INSTALLED_PROGRAMS)
#   lib/terrain-import/         the project's own shared libraries they link, found in the
#                               link graph, and the modules they open on demand
#                               (TERRAIN_INSTALLED_MODULES); the programs find both through
#                               a RUNPATH relative to themselves, so an installed tree works
#                               wherever it is put and never looks into the build tree
#   share/man/man1/             a page per program and per subcommand, made from --help
#   share/doc/terrain-import/   README.md and its pictures, copyright, changelog.gz
include_guard(GLOBAL)
include(source_date_epoch)

# The repository's files (README, licence, manual page sections) are found beside this
# file, whichever project includes it.
get_filename_component(terrain_repository "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

set(TERRAIN_PACKAGE_NAME terrain-import)
set(TERRAIN_PACKAGE_MAINTAINER "Terrain importers maintainers <maintainers@terrain-importers.invalid>"
    CACHE STRING "Who answers for the package: its Maintainer field and its changelog's signature")
# The documentation folder is named after the package, as Debian wants it.
set(CMAKE_INSTALL_DOCDIR "share/doc/${TERRAIN_PACKAGE_NAME}" CACHE PATH "documentation (DOCDIR)")
include(GNUInstallDirs)

set(TERRAIN_INSTALLED_PROGRAMS terrain-import generate-elevation-samples)
# MODULE libraries that a program opens with dlopen, one target a line. They are
# installed beside the shared libraries and opened by file name alone: the programs'
# RUNPATH finds them there.
list(APPEND TERRAIN_INSTALLED_MODULES
)

# A private folder: nothing else on the system links these libraries.
set(TERRAIN_INSTALL_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/${TERRAIN_PACKAGE_NAME}")

# terrain_linked_shared_libraries(RESULT TARGET...): the project's own shared libraries
# that the targets link, directly or through other libraries.
function(terrain_linked_shared_libraries result)
  set(found "")
  set(pending ${ARGN})
  set(seen "")
  list(LENGTH pending left)
  while(left GREATER 0)
    list(POP_FRONT pending item)
    list(LENGTH pending left)
    # Items a link names from another folder carry a directory marker; LINK_ONLY wraps
    # the private links of static libraries.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen OR NOT TARGET "${item}" OR item MATCHES "^::@")
      continue()
    endif()
    list(APPEND seen "${item}")
    get_target_property(imported "${item}" IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type "${item}" TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND found "${item}")
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      if(type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "LINK_LIBRARIES")
        continue()
      endif()
      get_target_property(links "${item}" ${property})
      if(links)
        list(APPEND pending ${links})
        list(LENGTH pending left)
      endif()
    endforeach()
  endwhile()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(programs "")
foreach(program IN LISTS TERRAIN_INSTALLED_PROGRAMS)
  if(TARGET ${program})
    list(APPEND programs ${program})
  endif()
endforeach()

if(programs)
  terrain_linked_shared_libraries(libraries ${programs})
  set(private_libraries ${libraries} ${TERRAIN_INSTALLED_MODULES})
  set(TERRAIN_INSTALLED_PRIVATE_LIBRARIES ${private_libraries})
  install(TARGETS ${programs} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  if(private_libraries)
    file(RELATIVE_PATH to_private "/${CMAKE_INSTALL_BINDIR}" "/${TERRAIN_INSTALL_PRIVATE_LIBDIR}")
    set_target_properties(${programs} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_private}")
    set_target_properties(${private_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${private_libraries}
      LIBRARY DESTINATION "${TERRAIN_INSTALL_PRIVATE_LIBDIR}" NAMELINK_SKIP)
  endif()
endif()

# A manual page per program and subcommand: <target>|<subcommand or ->|<description>.
# Made by running the programs at build time: not in the sanitizer builds, whose
# programs are not for installing.
if(programs AND NOT TERRAIN_SANITIZE AND NOT TERRAIN_FUZZ)
  find_program(TERRAIN_HELP2MAN help2man REQUIRED)
  set(man_pages
    "terrain-import|-|import Japanese elevation files as the terrain plug-ins do, and export them"
    "terrain-import|convert|convert survey authority DEM XML files into files the plug-ins import"
    "generate-elevation-samples|-|write synthetic 50 m and 5 m mesh elevation files"
    "generate-elevation-samples|dem-xml|write synthetic DEM XML files of the survey authority's products")
  set(man_dir "${PROJECT_BINARY_DIR}/man")
  set(man_files "")
  foreach(page IN LISTS man_pages)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" matched "${page}")
    set(program "${CMAKE_MATCH_1}")
    set(subcommand "${CMAKE_MATCH_2}")
    set(description "${CMAKE_MATCH_3}")
    if(NOT TARGET ${program})
      continue()
    endif()
    set(name "${program}")
    if(NOT subcommand STREQUAL "-")
      string(APPEND name "-${subcommand}")
    endif()
    set(include_file "${terrain_repository}/packaging/man/${name}.h2m")
    add_custom_command(
      OUTPUT "${man_dir}/${name}.1.gz"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${man_dir}"
      COMMAND "${terrain_repository}/packaging/man/make-man-page" "$<TARGET_FILE:${program}>" "${subcommand}"
              "${description}" "${include_file}" "${PROJECT_VERSION}" "${TERRAIN_SOURCE_DATE_EPOCH_FILE}"
              "${man_dir}/${name}.1.gz"
      DEPENDS ${program} "${include_file}" "${terrain_repository}/packaging/man/make-man-page"
              "${TERRAIN_SOURCE_DATE_EPOCH_FILE}"
      COMMENT "Making the manual page ${name}(1) from --help"
      VERBATIM)
    list(APPEND man_files "${man_dir}/${name}.1.gz")
  endforeach()
  add_custom_target(terrain_man_pages ALL DEPENDS ${man_files})
  install(FILES ${man_files} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()

# The documentation: the README, the licence as a Debian copyright file (the project's
# licence and those of the header-only libraries compiled into the programs), and the
# changelog of the release.
set(copyright "${PROJECT_BINARY_DIR}/doc/copyright")
file(READ "${terrain_repository}/LICENSE" license_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${terrain_repository}/LICENSE")
string(STRIP "${license_text}" license_text)
# The format's continuation lines: a space before each line, " ." for an empty one.
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REGEX REPLACE "\n" "\n " TERRAIN_LICENSE_TEXT " ${license_text}")
configure_file("${terrain_repository}/packaging/debian/copyright.in" "${copyright}" @ONLY)

set(changelog "${PROJECT_BINARY_DIR}/doc/changelog.gz")
add_custom_command(
  OUTPUT "${changelog}"
  COMMAND "${terrain_repository}/packaging/debian/make-changelog" "${TERRAIN_PACKAGE_NAME}" "${PROJECT_VERSION}"
          "${TERRAIN_PACKAGE_MAINTAINER}" "${TERRAIN_SOURCE_DATE_EPOCH_FILE}" "${changelog}"
  DEPENDS "${terrain_repository}/packaging/debian/make-changelog" "${TERRAIN_SOURCE_DATE_EPOCH_FILE}"
  COMMENT "Writing the release's changelog"
  VERBATIM)
add_custom_target(terrain_changelog ALL DEPENDS "${changelog}")

install(FILES "${terrain_repository}/README.md" "${copyright}" "${changelog}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# The README's pictures, where its links look for them.
install(DIRECTORY "${terrain_repository}/docs/" DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs" FILES_MATCHING PATTERN "*.png")
