/*
 * Turns a user name into a uid and group list through the system's databases, then judges from a
 * path's permission bits whether that user could write there. LookUpRunUser has to fill the
 * RunUser before MayWrite or MayCreateIn is asked, since both compare its uid and groups with the
 * path's owner and group. No path is opened or changed, so the answer doesn't depend on who runs
 * the process.
 */
#include "lint/run_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>

namespace talvorik::lint {

namespace {

constexpr unsigned kOwnerWrite = 0200;
constexpr unsigned kGroupWrite = 0020;
constexpr unsigned kOtherWrite = 0002;
constexpr unsigned kOwnerSearch = 0100;
constexpr unsigned kGroupSearch = 0010;
constexpr unsigned kOtherSearch = 0001;
constexpr unsigned kRoot = 0;
// getgrouplist(3) tells how many groups there are when this is too few.
constexpr int kFirstGroupCount = 64;

// The bits of the class of the user for the path: its owner's, its
// group's, or the others'.
unsigned ClassBits(const RunUser& user, const file::PathAttributes& path, unsigned owner,
                   unsigned group, unsigned other) {
  // The first class that matches decides alone: with mode 0575 the owner gets 0575 & 0200 = 0,
  // though its group may write.
  if (user.uid == path.owner) return path.mode & owner;
  const bool member =
      std::find(user.groups.begin(), user.groups.end(), path.group) != user.groups.end();
  return path.mode & (member ? group : other);
}

std::string UserName(unsigned uid) {
  // An id without an entry is shown as its number.
  if (const passwd* entry = ::getpwuid(uid)) return entry->pw_name;
  return std::to_string(uid);
}

std::string GroupName(unsigned gid) {
  if (const group* entry = ::getgrgid(gid)) return entry->gr_name;
  return std::to_string(gid);
}

}  // namespace

std::string LookUpRunUser(const std::string& name, RunUser* user) {
  const passwd* entry = ::getpwnam(name.c_str());
  if (entry == nullptr) return "no user " + name + " in the user database";
  user->name = name;
  user->uid = entry->pw_uid;
  std::vector<gid_t> groups(kFirstGroupCount);
  int count = kFirstGroupCount;
  if (::getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    // A second failure leaves just the primary group.
    if (::getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &count) < 0) count = 0;
  }
  // getgrouplist lists the primary group too, so it stands here twice; ClassBits only searches for
  // membership.
  user->groups.assign(1, entry->pw_gid);
  for (int i = 0; i < count; ++i) user->groups.push_back(groups[static_cast<std::size_t>(i)]);
  return std::string();
}

bool MayWrite(const RunUser& user, const file::PathAttributes& path) {
  if (user.uid == kRoot) return true;
  return ClassBits(user, path, kOwnerWrite, kGroupWrite, kOtherWrite) != 0;
}

bool MayCreateIn(const RunUser& user, const file::PathAttributes& directory) {
  if (user.uid == kRoot) return true;
  const unsigned write = ClassBits(user, directory, kOwnerWrite, kGroupWrite, kOtherWrite);
  // Mode 0730 lets a group member write (0020) and search (0010); 0720 fails here.
  const unsigned search = ClassBits(user, directory, kOwnerSearch, kGroupSearch, kOtherSearch);
  return write != 0 && search != 0;
}

std::string OwnershipWords(const file::PathAttributes& path) {
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", path.mode);
  return "owner " + UserName(path.owner) + ", group " + GroupName(path.group) + ", mode " + mode;
}

}  // namespace talvorik::lint
