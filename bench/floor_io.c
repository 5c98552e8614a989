/* The floor of a full run: start-up, then count triples of open, write
 * and close, spread over the named files in turn, each write `bytes` long.
 * The first open of each file empties it, the others append, as a run of
 * the generator does with its screens.
 *
 * With -w each file is written whole, as the generator writes its screens
 * and run record: under FILE.tmp, flushed (fdatasync) before its last
 * close, then renamed over FILE, and the first FILE's directory flushed
 * (fsync) after the last rename. -n does the same without the flushes.
 *
 *   floor_io [-w|-n] COUNT BYTES FILE...
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kPlain, kRenamed, kFlushed };

/* Flushes the directory that holds path, once after the last rename, as
 * the generator flushes its screen directory. */
static int flush_directory(const char *path) {
  char directory[4096];
  const char *slash = strrchr(path, '/');
  size_t size = slash == NULL ? 1 : (size_t)(slash - path);
  if (slash == path) size = 1; /* a file under the root */
  if (size >= sizeof directory) return 1;
  memcpy(directory, slash == NULL ? "." : path, size);
  directory[size] = '\0';
  int fd = open(directory, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return 1;
  int result = fsync(fd);
  close(fd);
  return result;
}

int main(int argc, char **argv) {
  int whole = kPlain;
  if (argc > 1 && strcmp(argv[1], "-w") == 0) whole = kFlushed;
  if (argc > 1 && strcmp(argv[1], "-n") == 0) whole = kRenamed;
  if (whole != kPlain) --argc, ++argv;
  if (argc < 4) return 2;
  long count = strtol(argv[1], NULL, 10);
  long bytes = strtol(argv[2], NULL, 10);
  int files = argc - 3;
  static char buffer[4096];
  static char names[64][4096];
  if (bytes < 0 || bytes > (long)sizeof buffer || files > 64) return 2;
  memset(buffer, 'x', sizeof buffer);
  for (int f = 0; f < files; ++f)
    snprintf(names[f], sizeof names[f], whole == kPlain ? "%s" : "%s.tmp", argv[3 + f]);
  for (long i = 0; i < count; ++i) {
    int flags = O_WRONLY | O_CLOEXEC | (i < files ? O_CREAT | O_TRUNC : O_APPEND);
    int fd = open(names[i % files], flags, 0644);
    if (fd < 0) return 1;
    if (write(fd, buffer, (size_t)bytes) != bytes) return 1;
    if (whole == kFlushed && i + files >= count && fdatasync(fd) != 0) return 1;
    if (close(fd) != 0) return 1;
  }
  if (whole != kPlain)
    for (int f = 0; f < files && f < count; ++f)
      if (rename(names[f], argv[3 + f]) != 0) return 1;
  if (whole == kFlushed && flush_directory(argv[3]) != 0) return 1;
  return 0;
}
