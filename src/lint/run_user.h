// The user the logons run as, for --user: the lint runs as the sysop (often
// root), the board's runs as another user, whose uid and groups decide
// which places a run may write.
#pragma once

#include <string>
#include <vector>

#include "file/file.h"

namespace talvorik::lint {

struct RunUser {
  std::string name;
  unsigned uid = 0;
  std::vector<unsigned> groups;  // its primary group first
};

// Looks the user up by name in the system's user database, with every
// group it belongs to. Returns the empty text, or why it cannot be found.
std::string LookUpRunUser(const std::string& name, RunUser* user);

// Whether the user may write to the path by its permission bits, owner
// and group, as the kernel judges an open for writing (root always may).
bool MayWrite(const RunUser& user, const file::PathAttributes& path);

// Whether the user may make new entries in the directory: write and
// search permission in the same class of its bits.
bool MayCreateIn(const RunUser& user, const file::PathAttributes& directory);

// "owner root, group bbs, mode 0755": the path's attributes in words,
// names where the user and group databases have them.
std::string OwnershipWords(const file::PathAttributes& path);

}  // namespace talvorik::lint
