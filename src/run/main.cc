// talvorik: writes the colour and plain menu screens of one security level.
//
//   talvorik <config file> <sec level>

#include <string>

#include "run/config_reader.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
  SetUpSignals();
  if (argc != 3) {
    ShowUsage();
    return 1;  // a wrong invocation must not look like success
  }
  const std::string level_text = LevelTextOf(argv[2]);
  RunGenerator(argv[1], level_text);
  return 0;
}
