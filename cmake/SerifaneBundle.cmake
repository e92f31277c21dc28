# Builds a program into an application bundle in the macOS layout, on Linux as on macOS:
#   <NAME>.app/Contents/Info.plist        declares IDENTIFIER, the display name and the program
#   <NAME>.app/Contents/MacOS/<program>
# UI_ELEMENT: the application has no Dock icon and no menu bar of its own (LSUIElement).
# The bundle lands at the top of the build tree.
function(serifane_bundle target)
  cmake_parse_arguments(PARSE_ARGV 1 BUNDLE "UI_ELEMENT" "NAME;IDENTIFIER;DISPLAY_NAME" "")
  set(contents "${PROJECT_BINARY_DIR}/${BUNDLE_NAME}.app/Contents")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${contents}/MacOS")
  set(BUNDLE_EXECUTABLE ${target})
  if(NOT BUNDLE_DISPLAY_NAME)
    set(BUNDLE_DISPLAY_NAME ${BUNDLE_NAME})
  endif()
  if(BUNDLE_UI_ELEMENT)
    set(BUNDLE_UI_ELEMENT "<true/>")
  else()
    set(BUNDLE_UI_ELEMENT "<false/>")
  endif()
  configure_file("${PROJECT_SOURCE_DIR}/cmake/Info.plist.in" "${contents}/Info.plist" @ONLY)
endfunction()
