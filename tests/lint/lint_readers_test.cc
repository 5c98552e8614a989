// The lint's definition reader: what it reads, and the failure it returns
// for a file it cannot read, as the generator's scan would return it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "lint/lint_readers.h"
#include "shared/menu_kind.h"
#include "stop/code_locations.h"
#include "support/test_support.h"

using namespace talvorik;

namespace {

// The closing "/" matters because MenuDir is a plain prefix: definition file names are glued to it
// as it stands.
shared::RunConfig ConfigIn(const TempDir& dir) {
  shared::RunConfig config;
  config.MenuDir = dir.path() + "/";
  return config;
}

}  // namespace

TEST(LintReaders, DefinitionTextHoldsTheLinesAndWhatStandsPastTheEnd) {
  TempDir dir;
  WriteFile(dir / "SFMAIN.MNU", "one\r\ntwo\x1atail\r\nlast\r\n");
  lint::DefinitionText text;
  const stop::Failure failure = lint::ReadDefinitionText(ConfigIn(dir), shared::kMainMenu, &text);
  EXPECT_TRUE(failure.ok());
  EXPECT_EQ(0, lint::UnreadCause(failure));
  EXPECT_FALSE(text.special);
  EXPECT_EQ((std::vector<std::string>{"one", "two"}), text.lines);
  EXPECT_EQ(2, text.end_of_text_line);
  EXPECT_EQ(4u, text.end_of_text_column);
  EXPECT_EQ((std::vector<std::string>{"tail", "last"}), text.past_end);
}

TEST(LintReaders, AMissingDefinitionFileFailsAtTheScansOpen) {
  TempDir dir;
  lint::DefinitionText text;
  const stop::Failure failure = lint::ReadDefinitionText(ConfigIn(dir), shared::kFileMenu, &text);
  ASSERT_FALSE(failure.ok());
  EXPECT_EQ(2, failure.error);  // file not found
  EXPECT_EQ(stop::kDefinitionOpen.unit, failure.where.unit);
  EXPECT_EQ(stop::kDefinitionOpen.place, failure.where.place);
  EXPECT_EQ(ENOENT, failure.os_errno);
  EXPECT_EQ(dir / "SFFILE.MNU", failure.path);
  // UnreadCause gives an errno value, and 0 for an ok failure as in the test above.
  EXPECT_EQ(ENOENT, lint::UnreadCause(failure));
}

TEST(LintReaders, AFifoIsNotOpenedAndNoFailure) {
  TempDir dir;
  // Nothing writes to this FIFO, so a blocking open for reading would hang the test. The reader
  // reports success and sets special, so empty lines alone do not mean an empty file.
  ASSERT_EQ(0, ::mkfifo((dir / "SFMSG.MNU").c_str(), 0600));
  lint::DefinitionText text;
  EXPECT_TRUE(lint::ReadDefinitionText(ConfigIn(dir), shared::kMessageMenu, &text).ok());
  EXPECT_TRUE(text.special);
  EXPECT_TRUE(text.lines.empty());
}
