# The Debian package of the installed tools, terrain-import_<version>_amd64.deb, made by
# CPack from the install rules (`cpack --preset deb`). Its Depends are what
# dpkg-shlibdeps finds the programs and libraries need; nothing is listed by hand but
# what no library link shows.
include_guard(GLOBAL)
include(install_rules)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${TERRAIN_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${TERRAIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "import Japanese elevation files as the terrain plug-ins do")
# The extended description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "terrain-import converts, checks, places, previews and exports the
elevation files that six importer plug-ins of a 3D modelling host read:
50 m mesh (.mem) and 5 m mesh (.lem) files. It imports them through the
plug-ins' own importer code, writes the result as OBJ, PLY, glTF, STL or
CSV and a shaded-relief picture, places many tiles in one mosaic, and
converts the survey authority's current DEM XML downloads into mem and lem
files.
.
generate-elevation-samples writes synthetic files of every format, for
tests and trials.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TERRAIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Japanese part names in the pictures need a Japanese font; without one they are drawn
# in whatever font there is.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-ipafont-gothic)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX "${PROJECT_BINARY_DIR}/package")

# With a library below /usr/lib, private ones included, CPack's package runs ldconfig
# after installing and removing: needless for a private folder, harmless, and lintian
# is told so.
if(TERRAIN_INSTALLED_PRIVATE_LIBRARIES)
  set(overrides "${PROJECT_BINARY_DIR}/lintian/${TERRAIN_PACKAGE_NAME}")
  file(WRITE "${overrides}"
    "# The libraries are private (${TERRAIN_INSTALL_PRIVATE_LIBDIR}/, found through RUNPATH);\n"
    "# the ldconfig calls CPack adds for any library below /usr/lib change nothing.\n"
    "${TERRAIN_PACKAGE_NAME}: maintscript-calls-ldconfig [postinst]\n"
    "${TERRAIN_PACKAGE_NAME}: maintscript-calls-ldconfig [postrm]\n")
  install(FILES "${overrides}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides")
endif()
include(CPack)
