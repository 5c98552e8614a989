// A fault-injecting file layer for tests. A test executable linked with
// talvorik_fault_injection has every system call that the file layer makes
// (open, fstat, read, write, close, stat, lstat, readlink, faccessat,
// fchown, fchmod, fdatasync, rename, unlink) bound at link time to a
// wrapper here (-Wl,--wrap=...). While no watch is on, a wrapper only
// passes the call on. While one is on, it records every call, and it makes
// the call that the watch's fault names fail with a chosen errno, or store
// only part of its bytes. A run returns its failure rather than ending the
// process, so a test can run the generator again and again in its own
// process. The shipped talvorik is linked without any of it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The kinds of call, each counted on its own.
enum class CallKind {
  kOpenForReading,    // open without O_CREAT or O_APPEND
  kCreate,            // open with O_CREAT
  kOpenForAppending,  // open with O_APPEND
  kFileStatus,        // fstat of an open file
  kRead,
  kWrite,
  kClose,
  kAttributeQuery,  // stat of a path
  kLinkStatus,      // lstat of a path
  kReadLink,        // readlink
  kAccess,          // faccessat
  kOwner,           // fchown
  kMode,            // fchmod
  kFlush,           // fdatasync
  kRename,          // rename
  kRemove,          // unlink
  kDirectoryFlush,  // fsync of a directory
};
inline constexpr int kCallKinds = 17;

// The kind's name, for messages.
const char* CallKindName(CallKind kind);

// Which call fails, and how.
struct Fault {
  CallKind kind = CallKind::kOpenForReading;
  int nth = -1;           // the call of that kind that fails, from 0; -1: none
  int error = 0;          // the errno it fails with
  bool part_way = false;  // a write that stores half of its bytes instead
  // Runs at that call, before it fails, unwatched: what a signal arriving
  // there does.
  std::function<void()> before_failing = nullptr;
};

// One call as its wrapper saw it.
struct Call {
  CallKind kind;
  int fd = -1;        // the descriptor used; for opens the one opened
  long result = 0;    // what the call returned
  int error = 0;      // errno after a call that failed
  bool injected = false;
  std::string path;   // calls on a path; for a rename the old name
  std::string to;     // a rename's new name
  std::string bytes;  // writes: all the bytes the call was given
};

// Forgets the calls recorded so far and watches every call this process
// makes from now on, failing the one that fault names.
void WatchCalls(const Fault& fault);

// Stops watching: calls go straight to the system again.
void StopWatching();

// The calls recorded since the last WatchCalls, in order. Fails the test
// when more calls were made than the record holds.
std::vector<Call> WatchedCalls();
