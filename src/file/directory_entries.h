// The names that a directory holds.
#pragma once

#include <string>
#include <vector>

namespace talvorik::file {

// Reads the names of the entries of the directory path, "." and ".."
// left out, into *names in the order the system gives them. Returns 0, or
// the error number of the failed open or read (ErrorNumber, as a read),
// with the errno value behind it in *os_errno.
[[nodiscard]] int ListDirectory(const std::string& path,
                                std::vector<std::string>* names, int* os_errno);

}  // namespace talvorik::file
