# The texts of the Windows zip, made at build time by
# doc/build_dos_text.cmake: CR LF line ends, and in README.TXT the failure
# locations of src/stop/code_locations.h, as the manual page lists them.
#
#   talvorik_dos_text(SOURCE TARGET [LOCATIONS_HEADER header])
function(talvorik_dos_text source target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "LOCATIONS_HEADER" "")
  set(script ${PROJECT_SOURCE_DIR}/doc/build_dos_text.cmake)
  set(header_option "")
  if(arg_LOCATIONS_HEADER)
    set(header_option -DLOCATIONS_HEADER=${arg_LOCATIONS_HEADER})
  endif()
  add_custom_command(
    OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DTARGET=${target} ${header_option} -P ${script}
    DEPENDS ${source} ${script} ${PROJECT_SOURCE_DIR}/doc/failure_locations.cmake
            ${arg_LOCATIONS_HEADER}
    COMMENT "Building ${target}"
    VERBATIM)
  get_filename_component(name ${target} NAME)
  string(MAKE_C_IDENTIFIER ${name} name)
  add_custom_target(dos_text_${name} ALL DEPENDS ${target})
endfunction()
