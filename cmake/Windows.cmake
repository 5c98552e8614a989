# The Windows build: talvorik.exe, its tests under wine and its zip. The
# lint, the view, the manual pages and the Debian package are Linux's.
if(TALVORIK_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
