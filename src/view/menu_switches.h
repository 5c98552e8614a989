// Why a configuration switches no menu on, told in the sysop's words: the
// switch lines as the configuration reader read them, against the keyword
// each must hold exactly.
#pragma once

#include <string>
#include <vector>

#include "run/config_reader.h"

namespace talvorik::view {

// The message for a configuration file (named as on the command line, its
// lines as read) that switches no menu on: each switch line quoted as
// cli::Quoted quotes bytes, the keyword it must be, and the talvorik-lint
// command that tells more. Never fails.
std::string NoMenuMessage(const std::string& config_file,
                          const std::vector<run::ConfigFileLine>& lines);

}  // namespace talvorik::view
