// Prints the failure locations of kAllCodeLocations for the manual page, so
// that the page always lists exactly the places the program reports.
//
//   talvorik_code_locations_table           rows of an scdoc table
//   talvorik_code_locations_table --codes   one location per line, nothing else

#include <cstdio>
#include <cstring>
#include <string>

#include "stop/code_locations.h"

using talvorik::stop::CodeLocation;
using talvorik::stop::CodeLocationEntry;
using talvorik::stop::kAllCodeLocations;

namespace {

std::string LocationText(CodeLocation where) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", where.unit, where.place);
  return text;
}

// scdoc gives "*", "_" and "\" a meaning of their own.
std::string ScdocText(const char* text) {
  std::string escaped;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '*' || *c == '_' || *c == '\\') escaped += '\\';
    escaped += *c;
  }
  return escaped;
}

}  // namespace

int main(int argc, char** argv) {
  const bool codes_only = argc == 2 && std::strcmp(argv[1], "--codes") == 0;
  if (argc > 2 || (argc == 2 && !codes_only)) {
    std::fputs("usage: talvorik_code_locations_table [--codes]\n", stderr);
    return 1;
  }
  for (const CodeLocationEntry& entry : kAllCodeLocations) {
    if (codes_only)
      std::printf("%s\n", LocationText(entry.where).c_str());
    else
      std::printf("|  %s\n:  %s\n", LocationText(entry.where).c_str(),
                  ScdocText(entry.what).c_str());
  }
  return 0;
}
