#include "run/run_sequence.h"

#include <signal.h>
#include <unistd.h>

#include "record/existing_screens.h"
#include "run/config_lines.h"
#include "run/config_reader.h"
#include "run/run_lock.h"
#include "screens/screen_writer.h"
#include "shared/layout_state.h"

namespace talvorik::run {

namespace {

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

extern "C" void EndOnInterrupt(int) { ::_exit(255); }

}  // namespace

std::string UsageMessage() {
  return "Invalid parameters. The command line is:\r\n"
         "\"TALVORIK <config file> <sec level>\"\r\n";
}

void ShowUsage() {
  std::string text = UsageMessage();
  if (::isatty(STDERR_FILENO)) text = "\x1b[H\x1b[2J" + text;
  WriteAll(STDERR_FILENO, text);
}

void SetUpSignals() {
  struct sigaction action {};
  action.sa_handler = EndOnInterrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

std::vector<RunMenu> MenusOfRun(const shared::RunConfig& config) {
  std::vector<RunMenu> menus;
  for (const MenuConfigLines& menu : kMenuConfigLines)
    if (MenuIsOn(config, menu)) menus.push_back({menu.kind, &(config.*menu.block)});
  return menus;
}

void RunGenerator(const std::string& config_file, const std::string& level_text) {
  shared::LayoutState layout;
  const shared::RunConfig config = ReadConfig(config_file);
  // Two runs writing the same screens at once would interleave their
  // entries; the second waits here and then sees the first one's screens.
  // A holder that never lets go costs it the wait, not the run.
  file::File lock = HoldScreenDirectory(config.ScreenDir, LockWait());
  if (config.CheckExisting == "Y")
    record::CheckExistingScreens(config.MainSwitch, config.FileSwitch,
                         config.MessageSwitch, config, level_text);
  for (const RunMenu& menu : MenusOfRun(config))
    screens::WriteScreens(*menu.kind, *menu.block, config, level_text, &layout);
  // Every screen is whole: the next run may go on.
  file::ReleaseFile(lock);
}

}  // namespace talvorik::run
