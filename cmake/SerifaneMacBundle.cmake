# Typeloom.app made self-contained and signed after every build of its programs, and packed into
# a disk image by CPack (cpack in the build folder makes Typeloom-<version>.dmg).
#
# macdeployqt copies Qt's frameworks and plugins and every other library the programs load from
# outside the system (ICU from Homebrew) into the bundle, points the application at those copies
# and signs what it copied. Then the watcher and the bundle are signed, each under its own
# identifier. The Accessibility permission the user grants is kept against the bundle's designated
# requirement: signed with the local identity that scripts/make-signing-identity creates, that
# requirement names the identifier and the certificate, and every later build meets it. Without
# that identity the signature is ad hoc, with a requirement naming only the identifier; whether the
# system keeps the permission for it is not documented, and it may be asked for again after a
# rebuild.
#
# A release is signed for distribution instead: SERIFANE_DEVELOPER_ID names a Developer ID
# Application identity in the keychain, and all the code in the bundle is signed with it, the
# hardened runtime and a secure timestamp, from the inside out: what macdeployqt copied
# (scripts/sign-bundled-code), then the watcher, then the bundle, the two programs with the
# entitlements of cmake/Typeloom.entitlements (none; Typeloom.entitlements.md says why).
get_target_property(serifane_qmake Qt6::qmake IMPORTED_LOCATION)
get_filename_component(serifane_qt_bin "${serifane_qmake}" DIRECTORY)
find_program(SERIFANE_MACDEPLOYQT macdeployqt HINTS "${serifane_qt_bin}" REQUIRED)
find_program(SERIFANE_CODESIGN codesign REQUIRED)
set(serifane_app "${PROJECT_BINARY_DIR}/Typeloom.app")
set(serifane_watcher "${serifane_app}/Contents/Helpers/SerifaneWatcher")
set(serifane_deployed "${PROJECT_BINARY_DIR}/Typeloom.app.deployed")

set(SERIFANE_DEVELOPER_ID "" CACHE STRING "Developer ID Application identity to sign a release with")
set(SERIFANE_SIGNING_IDENTITY_NAME "Typeloom Local Signing")
execute_process(COMMAND security find-identity -v -p codesigning OUTPUT_VARIABLE serifane_identities ERROR_QUIET)
set(serifane_hardening)
set(serifane_sign_bundled_code)
set(serifane_signing_inputs)
if(SERIFANE_DEVELOPER_ID)
  set(serifane_identity "${SERIFANE_DEVELOPER_ID}")
  set(serifane_requirement)
  set(serifane_entitlements "${PROJECT_SOURCE_DIR}/cmake/Typeloom.entitlements")
  set(serifane_hardening --options runtime --timestamp --entitlements "${serifane_entitlements}")
  set(serifane_sign_bundled_code
      COMMAND "${PROJECT_SOURCE_DIR}/scripts/sign-bundled-code" "${serifane_app}" "${serifane_identity}")
  set(serifane_signing_inputs "${PROJECT_SOURCE_DIR}/scripts/sign-bundled-code" "${serifane_entitlements}")
  message(STATUS "Typeloom.app is signed for distribution with \"${serifane_identity}\"")
elseif(serifane_identities MATCHES "\"${SERIFANE_SIGNING_IDENTITY_NAME}\"")
  set(serifane_identity "${SERIFANE_SIGNING_IDENTITY_NAME}")
  set(serifane_requirement)
  message(STATUS "Typeloom.app is signed with \"${serifane_identity}\"")
else()
  set(serifane_identity -)
  set(serifane_requirement "-r=designated => identifier \"${SERIFANE_APP_BUNDLE_ID}\"")
  message(STATUS "Typeloom.app is signed ad hoc (scripts/make-signing-identity makes a local identity)")
endif()

# The watcher's installer travels in the bundle, for whoever installs from the disk image.
configure_file("${PROJECT_SOURCE_DIR}/scripts/install-watcher" "${serifane_app}/Contents/Resources/install-watcher"
               COPYONLY)

add_custom_command(OUTPUT "${serifane_deployed}"
  COMMAND "${SERIFANE_MACDEPLOYQT}" "${serifane_app}" "-executable=${serifane_watcher}" -always-overwrite
          -codesign=-
  ${serifane_sign_bundled_code}
  COMMAND "${SERIFANE_CODESIGN}" --force --sign "${serifane_identity}" ${serifane_hardening}
          --identifier app.typeloom.SerifaneWatcher "${serifane_watcher}"
  COMMAND "${SERIFANE_CODESIGN}" --force --sign "${serifane_identity}" ${serifane_hardening}
          --identifier "${SERIFANE_APP_BUNDLE_ID}" ${serifane_requirement} "${serifane_app}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${serifane_deployed}"
  DEPENDS Serifane SerifaneWatcher "${serifane_app}/Contents/Resources/install-watcher" ${serifane_signing_inputs}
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
