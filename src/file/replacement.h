// A file written whole: under a temporary name beside the file it replaces, flushed, renamed over
// it in one step, so that a reader finds the old file or the new one, never a part. A device, FIFO
// or socket is written in place.
#pragma once

#include <string>
#include <string_view>

#include "file/file.h"

namespace talvorik::file {

// One file written whole, from its start to its commit or discard: moved, never copied; one that
// goes before either removes its temporary file.
struct Replacement {
  std::string name;       // the name it is written for, as given
  std::string target;     // what the rename replaces: name, or the end of its symbolic links
  std::string temporary;  // the temporary beside target; empty when none exists
  bool in_place = false;  // target is a device, FIFO or socket, written directly, unflushed
  bool replaces = false;  // a regular file stands at target, with these
  unsigned mode = 0;      // permission bits (on Windows: hidden and system attributes),
  unsigned owner = 0;     // owner and group
  unsigned group = 0;

  Replacement() = default;
  Replacement(Replacement&& other) noexcept;
  Replacement& operator=(Replacement&& other) noexcept;
  ~Replacement();
};

// The temporary names of one target a run tries: killed runs' leftovers may hold the first.
inline constexpr int kMostTemporaryNames = 100;

// Who writes a temporary file: a process on a node, which may be another machine or container that
// shares the directory.
struct TemporaryMaker {
  int pid = 0;
  std::string node;                      // NodeName of its host name; empty: not told
  unsigned long long pid_namespace = 0;  // Linux: its /proc/self/ns/pid's inode; 0: none
};

// The host name as it stands when it is 1 to 63 letters, digits, "-" and "."; any other is "_" and
// 16 hex digits of its hash, since a reduction that dropped bytes would make two nodes one.
std::string NodeName(std::string_view host);

// The process pid on this node: its NodeName and, on Linux, this process's PID namespace; a Linux
// process that cannot read its namespace (no /proc) tells no node (empty).
TemporaryMaker ProcessOnThisNode(int pid);

// Whether maker has this process's node and PID namespace, which a node that tells none never has.
bool MadeOnThisNode(const TemporaryMaker& maker);

// target + ".talvorik-" + pid, "-n" for n > 1 (another temporary of target in the way), "@" + node
// and "+" + PID namespace where maker has them, ".tmp": at most 113 bytes longer than target,
// "screens/MAIN20.CLR.talvorik-4242@bbs2+4026531836.tmp"; only names a sysop gives are cut.
std::string TemporaryName(const std::string& target, const TemporaryMaker& maker, int n);

// The inverse of TemporaryName, into *target and *maker; false for a name it does not make. An
// older version's name, without "@", reads with an empty node.
bool ReadTemporaryName(const std::string& name, std::string* target, TemporaryMaker* maker);

// Whether name is one that TemporaryName makes (ReadTemporaryName).
bool IsTemporaryName(const std::string& name);

// Whether maker ran on this node (MadeOnThisNode) and has ended, so that its temporary files are
// leftovers; a maker of another or an untold node is never known to be gone.
bool TemporaryMakerGone(const TemporaryMaker& maker);

// Starts *replacement afresh for name, noting what its rename replaces (on POSIX the end of the
// links at name) and what stands there. Fails as creating name would: a directory there, or a file
// the effective user may not write (on Windows a read-only one), is access denied (5).
Status PlanReplacement(const std::string& name, Replacement* replacement);

// Plans name and opens *file on a new temporary beside target (0666 less the umask), noted in the
// registry (stop/temporary_files.h) for an interrupt to remove; in place, on name itself.
Status StartReplacement(const std::string& name, Replacement* replacement, File* file);

// The same for one of many files flushed at once (SettleReplacement, FlushFileSystem), unnoted: the
// registry holds a run's few. A killed process leaves it, a leftover by IsTemporaryName.
Status StartUnnotedReplacement(const std::string& name, Replacement* replacement, File* file);

// Opens the file being written (the temporary, or name in place) for appending.
Status ReopenReplacement(const Replacement& replacement, File* file);

// After the last byte: gives the temporary the replaced file's permission bits, owner and group as
// far as the run may, then flushes it. Nothing in place.
Status FlushReplacement(File& file, const Replacement& replacement);

// FlushReplacement without the flush, which FlushFileSystem does (on Windows with it).
Status SettleReplacement(File& file, const Replacement& replacement);

// Puts the temporary at target (PutTemporaryAtTarget) and forgets it; nothing in place.
Status CommitReplacement(Replacement* replacement);

// Renames temporary over target in one step; a read-only file or a directory there is access denied
// (5). On Windows, where one that holds target open without sharing its removal stops a rename (but
// one with POSIX semantics), it retries for a second, then writes the bytes over target's in place,
// as the host writes a file its readers hold: a reader may then see a part.
Status PutTemporaryAtTarget(const std::string& temporary, const std::string& target);

// Removes the temporary, if any, and forgets it. Never fails.
void DiscardReplacement(Replacement* replacement);

// What StartReplacement(name) would meet, found without changing anything.
Status ProbeReplacement(const std::string& name);

}  // namespace talvorik::file
