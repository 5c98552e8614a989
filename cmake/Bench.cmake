# The benchmark (bench/run.sh, bench/README.md) as a target of the build
# tree's talvorik:
#
#   cmake --build --preset default --target bench
#
# It exists only where hyperfine, strace and GNU time are installed; no test
# needs it.
talvorik_optional_part(BENCH WHAT "the benchmark target bench"
  TOOLS hyperfine=hyperfine strace=strace time=time)
if(NOT TALVORIK_HAVE_BENCH)
  return()
endif()
add_custom_target(bench
  COMMAND bash ${PROJECT_SOURCE_DIR}/bench/run.sh --tool $<TARGET_FILE:talvorik>
          --view $<TARGET_FILE:talvorik-view> --lint $<TARGET_FILE:talvorik-lint>
  DEPENDS talvorik talvorik-view talvorik-lint
  USES_TERMINAL
  VERBATIM)
