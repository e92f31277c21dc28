# Builds a program into an application bundle in the macOS layout, on Linux as on macOS:
#   <NAME>.app/Contents/Info.plist        declares IDENTIFIER and the program's name
#   <NAME>.app/Contents/MacOS/<program>
# The bundle lands at the top of the build tree.
function(serifane_bundle target)
  cmake_parse_arguments(PARSE_ARGV 1 BUNDLE "" "NAME;IDENTIFIER" "")
  set(contents "${PROJECT_BINARY_DIR}/${BUNDLE_NAME}.app/Contents")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${contents}/MacOS")
  set(BUNDLE_EXECUTABLE ${target})
  configure_file("${PROJECT_SOURCE_DIR}/cmake/Info.plist.in" "${contents}/Info.plist" @ONLY)
endfunction()
