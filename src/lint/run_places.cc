#include "lint/run_places.h"

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "file/file.h"
#include "file/replacement.h"
#include "record/existing_screens.h"
#include "record/run_record.h"
#include "run/config_lines.h"
#include "screens/screen_style.h"
#include "shared/run_menus.h"
#include "stop/failure.h"

namespace talvorik::lint {

namespace {

// The permission bits of a class, and where the owner's and the group's class stand in a mode.
constexpr unsigned kWrite = 02;
constexpr unsigned kSearch = 01;
constexpr unsigned kCreate = kWrite | kSearch;  // new entries in a directory
constexpr int kOwnerShift = 6;
constexpr int kGroupShift = 3;
constexpr unsigned kRoot = 0;
// getgrouplist(3) tells how many groups there are when this is too few.
constexpr int kFirstGroupCount = 64;

// Whether the permission bits of the user's class for the path (its owner's, its group's, or the
// others') hold all of bits; root may do all.
bool Allows(const RunUser& user, const file::PathAttributes& path, unsigned bits) {
  if (user.uid == kRoot) return true;
  const bool member =
      std::find(user.groups.begin(), user.groups.end(), path.group) != user.groups.end();
  return (path.mode >> (user.uid == path.owner ? kOwnerShift
                        : member               ? kGroupShift
                                               : 0) &
          bits) == bits;
}

std::string UserName(unsigned uid) {
  if (const passwd* entry = ::getpwuid(uid)) return entry->pw_name;
  return std::to_string(uid);
}

std::string GroupName(unsigned gid) {
  if (const group* entry = ::getgrgid(gid)) return entry->gr_name;
  return std::to_string(gid);
}

// "owner root, group bbs, mode 0755", with names where the user and group databases have them.
std::string OwnershipWords(const file::PathAttributes& path) {
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", path.mode);
  return "owner " + UserName(path.owner) + ", group " + GroupName(path.group) + ", mode " + mode;
}

// DirectoryPart's name for the current directory.
const char* const kCurrentDirectory = ".";

// The error number of access denied, which a create the user may not make stops the run with.
constexpr int kAccessDenied = 5;

// The most files a chown mend names one by one; more are mended with the whole directory.
constexpr std::size_t kNamedFiles = 4;

// The failure report without its line end, quoted.
std::string QuotedReport(int error, stop::CodeLocation where) {
  std::string report = stop::FailureReport(error, where);
  while (!report.empty() && (report.back() == '\r' || report.back() == '\n')) report.pop_back();
  return "\"" + report + "\"";
}

// " (Is a directory), so the run stops with "Runtime error 005 at ...""
std::string Stops(file::Status status, stop::CodeLocation where) {
  return " (" + file::SystemReason(status.os_errno) + "), so the run stops with " +
         QuotedReport(status.error, where);
}

// " must be writable, since ... (Permission denied), so the run stops with ...: MEND" for a
// directory that refuses new files.
std::string DirectoryRefuses(const std::string& directory, file::Status status,
                             stop::CodeLocation where) {
  std::string mend;
  if (status.os_errno == EACCES)
    mend =
        ": give the user who runs talvorik write and search permission on it (as its owner: chmod "
        "u+wx " +
        ShellWord(directory) + ")";
  else if (status.os_errno == EROFS)
    mend = ": it is on a file system mounted read-only";
  return " must be writable, since each screen is written beside its name under a temporary name "
         "and renamed over it" +
         Stops(status, where) + mend;
}

// Both screens of one menu at the level, colour screen first.
std::vector<Finding> CheckScreens(const LintedConfig& linted, const shared::MenuKind& kind,
                                  const std::string& level_text) {
  const screens::ScreenNames names =
      screens::MakeScreenNames(linted.config.ScreenDir, kind.stem, level_text);
  // A ScreenDir without its directory is told by the configuration checks; a directory that only
  // the level's "/" makes is probed like any name.
  const std::string screen_dir = ScreenDirectoryPath(linted.config);
  if (!file::QueryAttributes(screen_dir).is_directory) return {};
  for (const bool plain : {false, true}) {
    const std::string& name = plain ? names.plain : names.color;
    const stop::CodeLocation where = plain ? stop::kPlainCreate : stop::kColorCreate;
    const file::Status status = file::ProbeReplacement(name);
    if (status.ok()) continue;
    const std::string directory = file::DirectoryPart(name);
    const std::string screen = AtLevel(level_text) + " the " + kind.name + " menu's " +
                               (plain ? "plain" : "colour") + " screen " + Quoted(name);
    if (file::QueryAttributes(directory).is_directory &&
        file::ProbeCreateIn(directory).os_errno == status.os_errno)
      return {{linted.file, run::kScreenDirLine,
               screen + " cannot be written: the directory " + Quoted(directory) +
                   DirectoryRefuses(directory, status, where)}};
    const bool slash = level_text.find('/') != std::string::npos && directory != screen_dir;
    return {{linted.file, run::kScreenDirLine,
             screen + " cannot be created" + Stops(status, where) +
                 (slash ? ": the level holds \"/\", so the name asks for the directory " +
                              Quoted(directory)
                        : std::string())}};
  }
  return {};
}

// The directory as a finding names it, with what is in front of the name.
std::string DirectoryWords(const std::string& directory, const char* before) {
  return directory == kCurrentDirectory ? std::string("the current directory")
                                        : before + Quoted(directory);
}

// "as the user nobody (uid 65534)"
std::string AsUser(const RunUser& user) {
  return "as the user " + user.name + " (uid " + std::to_string(user.uid) + ")";
}

std::string Chown(const RunUser& user, const std::string& words) {
  return "chown " + ShellQuoted(user.name) + " " + words;
}

std::vector<Finding> CheckUserRecord(const LintedConfig& linted, const RunUser& user) {
  const std::string record = record::RunRecordName(linted.config.NodeTag);
  const std::string directory = file::DirectoryPart(record);
  const file::PathAttributes in = file::QueryAttributes(directory);
  const std::string stops = "every run as " + user.name + " stops with " +
                            QuotedReport(kAccessDenied, stop::kRecordCreate) +
                            " before any screen; ";
  if (in.is_directory && !Allows(user, in, kCreate))
    return {{linted.file, run::kNodeTagLine,
             AsUser(user) + ", " + DirectoryWords(directory, "the directory ") + " (" +
                 OwnershipWords(in) + "), where the run record " + Quoted(record) +
                 " is written beside its name and renamed over it, takes no new file: " + stops +
                 Chown(user, ShellWord(directory)) + " mends it"}};
  const file::PathAttributes at = file::QueryAttributes(record);
  if (at.exists && !at.is_directory && !Allows(user, at, kWrite))
    return {{linted.file, run::kNodeTagLine,
             AsUser(user) + ", the run record " + Quoted(record) + " (" + OwnershipWords(at) +
                 ") cannot be replaced: " + stops + Chown(user, ShellWord(record)) + " mends it"}};
  return {};
}

std::vector<Finding> CheckUserScreens(const LintedConfig& linted,
                                      const std::vector<std::string>& levels, const RunUser& user) {
  const std::vector<shared::RunMenu> menus = shared::MenusOfRun(linted.config);
  if (menus.empty()) return {};
  const std::string directory = ScreenDirectoryPath(linted.config);
  const file::PathAttributes in = file::QueryAttributes(directory);
  if (!in.is_directory) return {};
  if (!Allows(user, in, kCreate))
    return {{linted.file, run::kScreenDirLine,
             AsUser(user) + ", " + DirectoryWords(directory, "the directory ") + " (" +
                 OwnershipWords(in) +
                 ") takes no new file, and each screen is written beside its name and renamed over "
                 "it: every run as " +
                 user.name + " stops with " + QuotedReport(kAccessDenied, stop::kColorCreate) +
                 "; " + Chown(user, ShellWord(directory)) + " mends it"}};
  if (shared::CheckIsOn(linted.config)) return {};  // a run stops at its level's screen
  std::vector<std::string> refused;
  std::string first;
  stop::CodeLocation where = stop::kColorCreate;
  for (const std::string& level_text : levels)
    for (const shared::RunMenu& menu : menus) {
      const screens::ScreenNames names =
          screens::MakeScreenNames(linted.config.ScreenDir, menu.kind->stem, level_text);
      for (const std::string* name : {&names.color, &names.plain}) {
        const file::PathAttributes at = file::QueryAttributes(*name);
        if (!at.exists || at.is_directory || Allows(user, at, kWrite)) continue;
        if (refused.empty()) {
          first = Quoted(*name) + ": " + OwnershipWords(at);
          where = name == &names.plain ? stop::kPlainCreate : stop::kColorCreate;
        }
        refused.push_back(*name);
      }
    }
  if (refused.empty()) return {};
  std::string words;
  if (refused.size() <= kNamedFiles)
    for (const std::string& name : refused) words += (words.empty() ? "" : " ") + ShellWord(name);
  else
    words = "-R " + ShellWord(directory);
  const bool one = refused.size() == 1;
  return {{linted.file, run::kScreenDirLine,
           AsUser(user) + ", " + (one ? "a screen" : std::to_string(refused.size()) + " screens") +
               " cannot be replaced (" + (one ? "" : "the first, ") + first +
               "): with the check off every run writes its level's screens, and a run as " +
               user.name + " stops at " + (one ? "it" : "the first") + " with " +
               QuotedReport(kAccessDenied, where) + "; " + Chown(user, words) +
               (one ? " mends it" : " mends them")}};
}

}  // namespace

std::vector<Finding> CheckRunPlaces(const LintedConfig& linted, const LintLevel& level) {
  const shared::RunConfig& config = linted.config;
  const bool check_on = shared::CheckIsOn(config);
  if (check_on && level.given && !record::FindExistingScreen(config, level.text).empty()) return {};
  // The run record is created first when the check is on.
  const std::string record = record::RunRecordName(config.NodeTag);
  if (const file::Status status = check_on ? file::ProbeReplacement(record) : file::Status{};
      !status.ok())
    return {{linted.file, run::kNodeTagLine,
             "the run record " + Quoted(record) + " cannot be created" +
                 Stops(status, stop::kRecordCreate) + " before any screen"}};
  const std::vector<shared::RunMenu> menus = shared::MenusOfRun(config);
  if (menus.empty()) return {};
  if (level.given) {
    for (const shared::RunMenu& menu : menus)
      if (std::vector<Finding> screens = CheckScreens(linted, *menu.kind, level.text);
          !screens.empty())
        return screens;
    return {};
  }
  // Without a level, the directory that every screen goes to.
  const std::string directory = ScreenDirectoryPath(config);
  if (!file::QueryAttributes(directory).is_directory) return {};
  const file::Status status = file::ProbeCreateIn(directory);
  if (status.ok()) return {};
  return {{linted.file, run::kScreenDirLine,
           "no screen can be written in " + DirectoryWords(directory, "") + ": the directory" +
               DirectoryRefuses(directory, status, stop::kColorCreate)}};
}

std::vector<Finding> CheckUserPlaces(const LintedConfig& linted,
                                     const std::vector<std::string>& levels, const RunUser& user) {
  std::vector<Finding> findings;
  if (shared::CheckIsOn(linted.config)) findings = CheckUserRecord(linted, user);
  Append(&findings, CheckUserScreens(linted, levels, user));
  return findings;
}

std::string LookUpRunUser(const std::string& name, RunUser* user) {
  const passwd* entry = ::getpwnam(name.c_str());
  if (entry == nullptr) return "no user " + name + " in the user database";
  user->name = name;
  user->uid = entry->pw_uid;
  std::vector<gid_t> groups(kFirstGroupCount);
  int count = kFirstGroupCount;
  if (::getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &count) < 0) count = 0;
  }
  user->groups.assign(1, entry->pw_gid);
  for (int i = 0; i < count; ++i) user->groups.push_back(groups[static_cast<std::size_t>(i)]);
  return std::string();
}

}  // namespace talvorik::lint
