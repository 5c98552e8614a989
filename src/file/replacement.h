// A file written whole: under a temporary name in the directory of the
// file it replaces, flushed, then renamed over that file in one step, so
// that a reader of its name finds the old file or the new one and never a
// part. Names that cannot be renamed over (devices, FIFOs, sockets) are
// written in place instead, as a plain create would.
#pragma once

#include <string>
#include <string_view>

#include "file/file.h"

namespace talvorik::file {

// One file being written whole, from StartReplacement to its commit or
// discard. Moved, never copied; one that goes before either removes its
// temporary file, as DiscardReplacement does.
struct Replacement {
  std::string name;       // the name it is written for, as given
  std::string target;     // what the rename replaces: name, or the end of
                          // the chain of symbolic links at name
  std::string temporary;  // the temporary beside target; empty when none exists
  bool in_place = false;  // target is a device, FIFO or socket: name is written
                          // directly, with no flush and no rename
  bool replaces = false;  // a regular file stands at target
  unsigned mode = 0;      // that file's permission bits (on Windows its
                          // hidden and system attributes)
  unsigned owner = 0;     // and its owner and group
  unsigned group = 0;

  Replacement() = default;
  Replacement(Replacement&& other) noexcept;
  Replacement& operator=(Replacement&& other) noexcept;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();
};

// How many temporary names of one target a run tries before it gives up:
// leftovers of killed runs that had the same process id can hold the
// first ones.
inline constexpr int kMostTemporaryNames = 100;

// Who writes a temporary file: a process on a node, which may be another
// machine or container that shares the directory.
struct TemporaryMaker {
  int pid = 0;
  std::string node;                      // NodeName of its host name; empty: not told
  unsigned long long pid_namespace = 0;  // Linux: its /proc/self/ns/pid's inode; 0: none
};

// The host name in a form safe in a file name on every system: as it
// stands when it is 1 to 63 letters, digits, "-" and ".", as host names
// are; any other is "_" and 16 hex digits of its hash, since a reduction
// that dropped bytes would make two nodes one.
std::string NodeName(std::string_view host);

// The process pid on this node: this node's host name (NodeName) and, on
// Linux, this process's PID namespace. A Linux process that cannot read
// its namespace (no /proc) tells no node: the node is empty.
TemporaryMaker ProcessOnThisNode(int pid);

// Whether maker is of this node: the same node and PID namespace as this
// process, which a node that tells none never is.
bool MadeOnThisNode(const TemporaryMaker& maker);

// The temporary name of target for maker: target + ".talvorik-" + pid,
// "-n" for n > 1 (a second temporary of the same target in one run, or a
// leftover of a killed run that had the same process id in the way), then
// "@" + node and "+" + PID namespace where the maker has them, and ".tmp":
// "screens/MAIN20.CLR.talvorik-4242@bbs2+4026531836.tmp", at most 113
// bytes longer than target. It may be longer than kFileNameLimit: only the
// names a sysop gives are cut.
std::string TemporaryName(const std::string& target, const TemporaryMaker& maker, int n);

// The inverse of TemporaryName: for a name it makes (a process id with no
// leading zero, n from 2 to kMostTemporaryNames when written, a node that
// NodeName makes), the target into *target and its maker into *maker;
// false for any other name. The name of an older version, without "@",
// reads with an empty node.
bool ReadTemporaryName(const std::string& name, std::string* target, TemporaryMaker* maker);

// Whether name is one that TemporaryName makes (ReadTemporaryName).
bool IsTemporaryName(const std::string& name);

// Whether maker, which a temporary name names, ran on this node
// (MadeOnThisNode) and has ended, so that its temporary files are
// leftovers. A maker of another node, or of one its name does not tell,
// is never known to be gone.
bool TemporaryMakerGone(const TemporaryMaker& maker);

// Starts writing name whole and opens *file on what is written. It fails
// as creating name would: a directory at name (or where its links lead)
// is access denied (5), and so is an existing regular file that the
// effective user may not write (on Windows a read-only one); a missing
// directory is 3. Otherwise the temporary is created beside target (mode
// 0666 less the umask, never over an existing file) and noted in the
// registry of temporary files (stop/temporary_files.h), for an interrupt
// to remove. For a name in place, name is created or emptied as
// CreateOrReplace does.
Status StartReplacement(const std::string& name, Replacement* replacement, File* file);

// StartReplacement for one of many files written together and flushed at
// once (SettleReplacement, then FlushFileSystem): the temporary is not
// noted in the registry of temporary files, which holds a run's few. A
// process killed before the commit leaves it under its telling name
// (IsTemporaryName), a leftover once TemporaryMakerGone says so.
Status StartUnnotedReplacement(const std::string& name, Replacement* replacement, File* file);

// Opens the file being written (the temporary, or name in place) for
// appending after its last byte.
Status ReopenReplacement(const Replacement& replacement, File* file);

// Once the last byte is written: gives the temporary the permission bits
// of the file it replaces, and its owner and group as far as the run may
// set them (a new file keeps what its create gave it), then flushes it to
// the medium. Nothing in place.
Status FlushReplacement(File& file, const Replacement& replacement);

// FlushReplacement without the flush: the permission bits, owner and group
// only, for a file that FlushFileSystem flushes with many others (on
// Windows, which flushes no volume, with the flush).
Status SettleReplacement(File& file, const Replacement& replacement);

// Puts the temporary at target (PutTemporaryAtTarget) and forgets it;
// nothing in place. A directory standing at target by now is access
// denied (5).
Status CommitReplacement(Replacement* replacement);

// Renames temporary over target in one step. On Windows, where processes
// that hold target open without sharing its removal make a rename fail
// (unless the file system renames with POSIX semantics), it retries for at
// most a second, then writes temporary's bytes over target's in place, as
// the host writes a file its readers hold, and removes temporary: a reader
// may then see a part, but the run goes on. A read-only file or a
// directory at target is access denied (5).
Status PutTemporaryAtTarget(const std::string& temporary, const std::string& target);

// Removes the temporary, if any, and forgets it. Never fails.
void DiscardReplacement(Replacement* replacement);

// What StartReplacement(name) would meet, found without creating or
// changing anything.
Status ProbeReplacement(const std::string& name);

}  // namespace talvorik::file
