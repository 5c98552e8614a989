# CPack runs this after installing into its staging tree and before it packs
# (CPACK_PRE_BUILD_SCRIPTS): the binaries are stripped as Debian strips them,
# symbols, debug information and the .comment and .note sections included.
file(GLOB binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
if(NOT binaries)
  message(FATAL_ERROR "no binary in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
foreach(binary IN LISTS binaries)
  execute_process(
    COMMAND "${CPACK_TALVORIK_STRIP}" --remove-section=.comment --remove-section=.note "${binary}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip failed on ${binary} (${status}): ${errors}")
  endif()
endforeach()
