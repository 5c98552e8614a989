/*
 * Records the system calls of a watched run in one static record and makes the call that a Fault
 * names fail. The wrappers share one path: Begin counts the call and claims an entry, the
 * arguments are kept, and then either Refuse sets errno or the matching __real_ function runs,
 * with End storing the result. WatchCalls resets the shared state and so comes before the run;
 * WatchedCalls afterwards turns the raw entries into Call objects. Nothing here locks, so watched
 * calls must come from one thread at a time.
 */
#include "sweep/fault_injection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

extern "C" {
// With --wrap=open the linker sends calls of open to __wrap_open and resolves __real_open to the
// original. Without that option for each name here, the __real_ symbols stay undefined.
int __real_open(const char* path, int flags, ...);
int __real_fstat(int fd, struct stat* info);
ssize_t __real_read(int fd, void* buffer, size_t size);
ssize_t __real_write(int fd, const void* buffer, size_t size);
int __real_close(int fd);
int __real_stat(const char* path, struct stat* info);
int __real_lstat(const char* path, struct stat* info);
ssize_t __real_readlink(const char* path, char* buffer, size_t size);
int __real_faccessat(int directory, const char* path, int mode, int flags);
int __real_fchown(int fd, uid_t owner, gid_t group);
int __real_fchmod(int fd, mode_t mode);
int __real_fdatasync(int fd);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
}

namespace {

// Fixed limits, so that recording never allocates. Two names of 256 bytes in each of 16384 entries
// alone take 8 MiB, on top of the 8 MiB for written bytes.
constexpr std::size_t kMaxCalls = 16 * 1024;
constexpr std::size_t kMaxPath = 256;
constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

// A call in fixed-size form. The names carry no terminating NUL, so their sizes must be used;
// written bytes are an offset and a length in Watch::bytes.
struct RawCall {
  CallKind kind;
  int fd;
  long result;
  int error;
  bool injected;
  std::size_t path_size;
  char path[kMaxPath];
  std::size_t to_size;
  char to[kMaxPath];
  std::size_t bytes_at;
  std::size_t bytes_size;
};

// The watch and its record.
struct Watch {
  // Raised when a call, a name or written bytes do not fit, and lowered only by WatchCalls.
  bool overflowed;
  Fault fault;
  int seen[kCallKinds];  // calls of each kind so far
  std::size_t call_count;
  std::size_t bytes_used;
  RawCall calls[kMaxCalls];
  char bytes[kMaxBytes];
};

// Static because its more than 16 MiB would overflow a usual stack.
Watch watch;
bool watching = false;

// Starts the record of one call; nullptr when the record is full. *fail
// tells whether this is the call that the fault names.
RawCall* Begin(CallKind kind, bool* fail) {
  // The count before this call, so the third read has nth 2; a fault with nth -1 matches none.
  // Counting goes on when the record is full, so the fault still strikes.
  const int nth = watch.seen[static_cast<int>(kind)]++;
  *fail = watch.fault.nth == nth && watch.fault.kind == kind;
  // The hook's own calls pass through uncounted and unrecorded. Were they watched, they would
  // shift the numbering and come before the failing call in the record.
  if (*fail && watch.fault.before_failing) {
    watching = false;
    watch.fault.before_failing();
    watching = true;
  }
  if (watch.call_count == kMaxCalls) {
    watch.overflowed = true;
    return nullptr;
  }
  RawCall* call = &watch.calls[watch.call_count++];
  // WatchCalls does not clear old entries, so every field is set afresh here; the zero sizes hide
  // names left from an earlier watch.
  call->kind = kind;
  call->fd = -1;
  call->result = 0;
  call->error = 0;
  call->injected = *fail;
  call->path_size = 0;
  call->to_size = 0;
  call->bytes_at = 0;
  call->bytes_size = 0;
  return call;
}

void KeepName(const char* name, char* kept, std::size_t* kept_size) {
  const std::size_t size = std::strlen(name);
  // A name of 256 bytes fits exactly; one of 300 keeps its first 256 and marks the record as
  // overflowed.
  if (size > kMaxPath) watch.overflowed = true;
  *kept_size = size < kMaxPath ? size : kMaxPath;
  std::memcpy(kept, name, *kept_size);
}

void KeepPath(RawCall* call, const char* path) { KeepName(path, call->path, &call->path_size); }

void KeepBytes(RawCall* call, const void* bytes, std::size_t size) {
  // Compares with the room left rather than adding, which cannot wrap since bytes_used never
  // exceeds kMaxBytes. Bytes that do not fit are dropped whole, leaving the entry with none.
  if (size > kMaxBytes - watch.bytes_used) {
    watch.overflowed = true;
    return;
  }
  call->bytes_at = watch.bytes_used;
  call->bytes_size = size;
  std::memcpy(watch.bytes + watch.bytes_used, bytes, size);
  watch.bytes_used += size;
}

// Ends the record of a call with its result; errno is left as it was.
long End(RawCall* call, long result) {
  if (call != nullptr) {
    call->result = result;
    // errno means something only after a failure, so a success records 0 rather than a stale
    // value.
    call->error = result < 0 ? errno : 0;
  }
  return result;
}

// The injected failure: the call is not made.
long Refuse(RawCall* call) {
  // Set before End, which copies errno into the entry. The caller gets the error even when call is
  // null.
  errno = watch.fault.error;
  return End(call, -1);
}

// O_CREAT is tested first, so an open with both O_CREAT and O_APPEND counts as a create.
CallKind OpenKind(int flags) {
  if (flags & O_CREAT) return CallKind::kCreate;
  if (flags & O_APPEND) return CallKind::kOpenForAppending;
  return CallKind::kOpenForReading;
}

}  // namespace

const char* CallKindName(CallKind kind) {
  // Indexed by the enum's value: the order must follow CallKind, and a name left out would leave a
  // null pointer at the end.
  static const char* const kNames[kCallKinds] = {
      "open for reading", "create",      "open for appending", "file status",
      "read",             "write",       "close",              "attribute query",
      "link status",      "link read",   "access test",        "owner change",
      "mode change",      "flush",       "rename",             "remove",
      "directory flush"};
  return kNames[static_cast<int>(kind)];
}

void WatchCalls(const Fault& fault) {
  watch.overflowed = false;
  watch.fault = fault;
  // Fault::nth therefore counts from this watch, not from the start of the process.
  std::memset(watch.seen, 0, sizeof watch.seen);
  watch.call_count = 0;
  watch.bytes_used = 0;
  watching = true;
}

// The record stays readable until the next WatchCalls.
void StopWatching() { watching = false; }

std::vector<Call> WatchedCalls() {
  std::vector<Call> calls;
  // A non-fatal check: the caller still gets the calls that were kept.
  EXPECT_FALSE(watch.overflowed) << "the run made more calls than the record holds";
  for (std::size_t i = 0; i < watch.call_count; ++i) {
    const RawCall& raw = watch.calls[i];
    Call call{raw.kind,  raw.fd, raw.result, raw.error, raw.injected,
              std::string(raw.path, raw.path_size), std::string(raw.to, raw.to_size),
              std::string(watch.bytes + raw.bytes_at, raw.bytes_size)};
    calls.push_back(std::move(call));
  }
  return calls;
}

extern "C" {

int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list arguments;
    va_start(arguments, flags);
    // Variadic arguments undergo promotion, so the mode is read as unsigned int and then narrowed
    // to mode_t.
    mode = static_cast<mode_t>(va_arg(arguments, unsigned int));
    va_end(arguments);
  }
  if (!watching) return __real_open(path, flags, mode);
  bool fail = false;
  RawCall* call = Begin(OpenKind(flags), &fail);
  if (call != nullptr) KeepPath(call, path);
  if (fail) return static_cast<int>(Refuse(call));
  const int fd = __real_open(path, flags, mode);
  // A failed open stores -1 here, the same as a refused one.
  if (call != nullptr) call->fd = fd;
  return static_cast<int>(End(call, fd));
}

int __wrap_fstat(int fd, struct stat* info) {
  if (!watching) return __real_fstat(fd, info);
  bool fail = false;
  RawCall* call = Begin(CallKind::kFileStatus, &fail);
  if (call != nullptr) call->fd = fd;
  if (fail) return static_cast<int>(Refuse(call));
  return static_cast<int>(End(call, __real_fstat(fd, info)));
}

ssize_t __wrap_read(int fd, void* buffer, size_t size) {
  if (!watching) return __real_read(fd, buffer, size);
  bool fail = false;
  RawCall* call = Begin(CallKind::kRead, &fail);
  if (call != nullptr) call->fd = fd;
  if (fail) return Refuse(call);
  return End(call, __real_read(fd, buffer, size));
}

ssize_t __wrap_write(int fd, const void* buffer, size_t size) {
  if (!watching) return __real_write(fd, buffer, size);
  bool fail = false;
  RawCall* call = Begin(CallKind::kWrite, &fail);
  if (call != nullptr) {
    call->fd = fd;
    // Keeps all the bytes offered, before the outcome is known; the result tells how many were
    // stored.
    KeepBytes(call, buffer, size);
  }
  // A write of 7 bytes stores 3 and returns 3, with the entry marked injected. A caller that
  // writes the rest makes a new call with the next number, which goes through.
  if (fail && watch.fault.part_way) {
    // Half of the bytes reach the file, as on a medium that fills up.
    return End(call, __real_write(fd, buffer, size / 2));
  }
  if (fail) return Refuse(call);
  return End(call, __real_write(fd, buffer, size));
}

int __wrap_close(int fd) {
  if (!watching) return __real_close(fd);
  bool fail = false;
  RawCall* call = Begin(CallKind::kClose, &fail);
  if (call != nullptr) call->fd = fd;
  if (fail) {
    // Like a close that fails while flushing: the descriptor is gone all
    // the same.
    __real_close(fd);
    // Refuse comes after the real close, which could otherwise overwrite the injected errno.
    return static_cast<int>(Refuse(call));
  }
  return static_cast<int>(End(call, __real_close(fd)));
}

int __wrap_stat(const char* path, struct stat* info) {
  if (!watching) return __real_stat(path, info);
  bool fail = false;
  RawCall* call = Begin(CallKind::kAttributeQuery, &fail);
  if (call != nullptr) KeepPath(call, path);
  if (fail) return static_cast<int>(Refuse(call));
  return static_cast<int>(End(call, __real_stat(path, info)));
}

int __wrap_lstat(const char* path, struct stat* info) {
  if (!watching) return __real_lstat(path, info);
  bool fail = false;
  RawCall* call = Begin(CallKind::kLinkStatus, &fail);
  if (call != nullptr) KeepPath(call, path);
  if (fail) return static_cast<int>(Refuse(call));
  return static_cast<int>(End(call, __real_lstat(path, info)));
}

// The result is the target's length; the target itself is not recorded.
ssize_t __wrap_readlink(const char* path, char* buffer, size_t size) {
  if (!watching) return __real_readlink(path, buffer, size);
  bool fail = false;
  RawCall* call = Begin(CallKind::kReadLink, &fail);
  if (call != nullptr) KeepPath(call, path);
  if (fail) return Refuse(call);
  return End(call, __real_readlink(path, buffer, size));
}

// The record holds the path as given, without the directory it may be relative to.
int __wrap_faccessat(int directory, const char* path, int mode, int flags) {
  if (!watching) return __real_faccessat(directory, path, mode, flags);
  bool fail = false;
  RawCall* call = Begin(CallKind::kAccess, &fail);
  if (call != nullptr) KeepPath(call, path);
  if (fail) return static_cast<int>(Refuse(call));
  return static_cast<int>(End(call, __real_faccessat(directory, path, mode, flags)));
}

int __wrap_fchown(int fd, uid_t owner, gid_t group) {
  if (!watching) return __real_fchown(fd, owner, group);
  bool fail = false;
  RawCall* call = Begin(CallKind::kOwner, &fail);
  if (call != nullptr) call->fd = fd;
  if (fail) return static_cast<int>(Refuse(call));
  return static_cast<int>(End(call, __real_fchown(fd, owner, group)));
}

int __wrap_fchmod(int fd, mode_t mode) {
  if (!watching) return __real_fchmod(fd, mode);
  bool fail = false;
  RawCall* call = Begin(CallKind::kMode, &fail);
  if (call != nullptr) call->fd = fd;
  if (fail) return static_cast<int>(Refuse(call));
  return static_cast<int>(End(call, __real_fchmod(fd, mode)));
}

int __wrap_fdatasync(int fd) {
  if (!watching) return __real_fdatasync(fd);
  bool fail = false;
  RawCall* call = Begin(CallKind::kFlush, &fail);
  if (call != nullptr) call->fd = fd;
  if (fail) return static_cast<int>(Refuse(call));
  return static_cast<int>(End(call, __real_fdatasync(fd)));
}

// The kind follows from the function called: every fsync counts as a directory flush, every
// fdatasync as a flush, whatever the descriptor refers to.
int __wrap_fsync(int fd) {
  if (!watching) return __real_fsync(fd);
  bool fail = false;
  RawCall* call = Begin(CallKind::kDirectoryFlush, &fail);
  if (call != nullptr) call->fd = fd;
  if (fail) return static_cast<int>(Refuse(call));
  return static_cast<int>(End(call, __real_fsync(fd)));
}

int __wrap_rename(const char* from, const char* to) {
  if (!watching) return __real_rename(from, to);
  bool fail = false;
  RawCall* call = Begin(CallKind::kRename, &fail);
  // Both names are kept before the rename, so a refused one still shows what it would have moved.
  if (call != nullptr) {
    KeepPath(call, from);
    KeepName(to, call->to, &call->to_size);
  }
  if (fail) return static_cast<int>(Refuse(call));
  return static_cast<int>(End(call, __real_rename(from, to)));
}

int __wrap_unlink(const char* path) {
  if (!watching) return __real_unlink(path);
  bool fail = false;
  RawCall* call = Begin(CallKind::kRemove, &fail);
  if (call != nullptr) KeepPath(call, path);
  if (fail) return static_cast<int>(Refuse(call));
  return static_cast<int>(End(call, __real_unlink(path)));
}

}  // extern "C"
