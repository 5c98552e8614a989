// Why a configuration switches no menu on, told in the sysop's words: the
// switch lines as the configuration reader reads them, against the keyword
// each must hold exactly.
#pragma once

#include <string>

namespace talvorik::view {

// The message for a configuration file (named as on the command line) that
// switches no menu on: each switch line as read, quoted with every byte
// outside printable ASCII as \xNN (cli/shown_bytes.h), the keyword it must be, and the
// talvorik-lint command that tells more. A switch line that cannot be read
// again shows as the reason in words. Never fails.
std::string NoMenuMessage(const std::string& config_file);

}  // namespace talvorik::view
