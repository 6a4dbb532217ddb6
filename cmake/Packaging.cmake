# The Debian package (scripts/package-deb runs `cpack -G DEB` on a Release
# build) and the documents it ships: the copyright and the changelog.
include(Gzip)

set(VELMOR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/velmor)
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)

# The changelog's newest entry names the version being shipped; a version
# raised in project() without an entry would ship a changelog that lies.
file(STRINGS ${changelog} newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^velmor \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is '${newest}', "
                      "but the project's version is ${PROJECT_VERSION}; add an entry for it")
endif()

velmor_gzip(${changelog} changelog_gz)
add_custom_target(velmor_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog_gz} DESTINATION ${VELMOR_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian shows the long description as written, so its lines are kept short.
set(CPACK_PACKAGE_DESCRIPTION [[
Velmor renames the items of a Tamagotchi virtual pet. An item travels as
a small item record hidden inside a carrier file, usually a JPEG picture
or a text file. Velmor finds the record, shows the item's name (decoded
from the toy's own character set of kana, capitals, digits and symbols),
its serial and its language, lets you change them, and rewrites the file
with a fresh checksum.

The package holds the window, velmor, and the command-line tool for
scripts, velmor-cli.]])
set(CPACK_PACKAGE_CONTACT "Velmor maintainers <maintainers@users.noreply.c-seed-a44f4e42.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Programs are stripped by DebianStrip.cmake, which also drops the sections
# that CPack's plain strip (CPACK_STRIP_FILES) leaves in.
set(CPACK_STRIP_FILES OFF)
set(CPACK_VELMOR_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStrip.cmake)
# Every folder 0755, whatever the umask of the machine that builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the binaries (dpkg-shlibdeps). Qt's X11 platform
# plugin is loaded at run time, so no binary names it, and without a font
# with kana a bare desktop shows item names as empty boxes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-droid-fallback")

include(CPack)
