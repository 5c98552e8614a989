# Debian's hardening flags for every binary, as dpkg-buildflags gives them
# with every hardening feature on (fortified functions, the stack
# protector, read-only relocations bound at start-up). Optimisation and
# debug information stay with the build type. The sanitizer and fuzz builds
# go without: _FORTIFY_SOURCE needs optimisation, and the sanitizers check
# more than it does; the lintian check of their package leaves hardening
# out.
set(what "Debian's hardening flags")
if(TALVORIK_SANITIZE OR TALVORIK_FUZZ)
  talvorik_settle_part(HARDENING "${what}" "not in a sanitizer or fuzz build")
  return()
endif()
# dpkg-buildflags gives Debian's flags; the Windows build is no Debian
# binary and nothing in it asks for them.
if(WIN32)
  return()
endif()
talvorik_optional_part(HARDENING WHAT "${what}" TOOLS dpkg-buildflags=dpkg-dev)
if(NOT TALVORIK_HAVE_HARDENING)
  return()
endif()

function(talvorik_build_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${status})")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

talvorik_build_flags(CPPFLAGS cppflags)
talvorik_build_flags(CXXFLAGS cxxflags)
talvorik_build_flags(LDFLAGS ldflags)
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
