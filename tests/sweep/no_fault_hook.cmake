# Fails when BINARY holds any symbol of the fault-injecting wrappers: the
# shipped tool must make its system calls directly.
execute_process(COMMAND ${NM} ${BINARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR symbols STREQUAL "")
  message(FATAL_ERROR "${NM} could not list the symbols of ${BINARY}")
endif()
string(REGEX MATCHALL "[^\n]*(__wrap_|__real_|WatchCalls|CallKindName)[^\n]*" hooks "${symbols}")
if(hooks)
  list(JOIN hooks "\n  " listed)
  message(FATAL_ERROR "${BINARY} holds fault-injection symbols:\n  ${listed}")
endif()
message(STATUS "${BINARY}: no fault-injection symbol")
