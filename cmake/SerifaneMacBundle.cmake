# Typeloom.app made self-contained and signed after every build of its programs, and packed into
# a disk image by CPack (cpack in the build folder makes Typeloom-<version>.dmg).
#
# macdeployqt copies Qt's frameworks and plugins and every other library the programs load from
# outside the system (ICU from Homebrew) into the bundle, points both programs at those copies and
# signs what it copied. Then the watcher and the bundle are signed ad hoc, each under its own
# identifier, the bundle with a designated requirement that names only its identifier: the
# Accessibility permission the user grants is kept against that requirement, so it stays with every
# later build instead of with one build's code hash.
get_target_property(serifane_qmake Qt6::qmake IMPORTED_LOCATION)
get_filename_component(serifane_qt_bin "${serifane_qmake}" DIRECTORY)
find_program(SERIFANE_MACDEPLOYQT macdeployqt HINTS "${serifane_qt_bin}" REQUIRED)
find_program(SERIFANE_CODESIGN codesign REQUIRED)

set(serifane_app "${PROJECT_BINARY_DIR}/Typeloom.app")
set(serifane_watcher "${serifane_app}/Contents/Helpers/SerifaneWatcher")
set(serifane_deployed "${PROJECT_BINARY_DIR}/Typeloom.app.deployed")
# The watcher's installer travels in the bundle, for whoever installs from the disk image.
configure_file("${PROJECT_SOURCE_DIR}/scripts/install-watcher" "${serifane_app}/Contents/Resources/install-watcher"
               COPYONLY)

add_custom_command(OUTPUT "${serifane_deployed}"
  COMMAND "${SERIFANE_MACDEPLOYQT}" "${serifane_app}" "-executable=${serifane_watcher}" -always-overwrite
          -codesign=-
  COMMAND "${SERIFANE_CODESIGN}" --force --sign - --identifier app.typeloom.SerifaneWatcher "${serifane_watcher}"
  COMMAND "${SERIFANE_CODESIGN}" --force --sign - --identifier "${SERIFANE_APP_BUNDLE_ID}"
          "-r=designated => identifier \"${SERIFANE_APP_BUNDLE_ID}\"" "${serifane_app}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${serifane_deployed}"
  DEPENDS Serifane SerifaneWatcher "${serifane_app}/Contents/Resources/install-watcher"
  COMMENT "Deploying Qt into Typeloom.app and signing it"
  VERBATIM)
add_custom_target(typeloom_bundle ALL DEPENDS "${serifane_deployed}")

# The disk image: the bundle beside a link to /Applications, to drag it onto.
install(DIRECTORY "${serifane_app}" DESTINATION . USE_SOURCE_PERMISSIONS)
install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" -E create_symlink /Applications
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/Applications\")")
set(CPACK_GENERATOR DragNDrop)
set(CPACK_PACKAGE_NAME Typeloom)
set(CPACK_PACKAGE_VENDOR Typeloom)
set(CPACK_PACKAGE_FILE_NAME "Typeloom-${PROJECT_VERSION}")
set(CPACK_DMG_VOLUME_NAME Typeloom)
include(CPack)
