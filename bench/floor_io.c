/* The floor of a full run: start-up, then count triples of open, write
 * and close, spread over the named files in turn, each write `bytes` long.
 * The first open of each file empties it, the others append, as a run of
 * the generator does with its screens.
 *
 *   floor_io COUNT BYTES FILE...
 */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc < 4) return 2;
  long count = strtol(argv[1], NULL, 10);
  long bytes = strtol(argv[2], NULL, 10);
  int files = argc - 3;
  static char buffer[4096];
  if (bytes < 0 || bytes > (long)sizeof buffer) return 2;
  memset(buffer, 'x', sizeof buffer);
  for (long i = 0; i < count; ++i) {
    int flags = O_WRONLY | O_CLOEXEC | (i < files ? O_CREAT | O_TRUNC : O_APPEND);
    int fd = open(argv[3 + i % files], flags, 0644);
    if (fd < 0) return 1;
    if (write(fd, buffer, (size_t)bytes) != bytes) return 1;
    if (close(fd) != 0) return 1;
  }
  return 0;
}
