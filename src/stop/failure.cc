/*
 * Formats the report line in a local buffer: error 5 at kColorCreate gives "Runtime error 005 at
 * 0002:0001."
 */
#include "stop/failure.h"

#include <cstdio>

namespace talvorik::stop {

std::string FailureReport(int error_number, CodeLocation where) {
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n", error_number, where.unit,
                where.place);
  return text;
}

}  // namespace talvorik::stop
