// The registry of a run's temporary files, which a failed or interrupted
// run clears before it ends.
#include "stop/temporary_files.h"

#include <gtest/gtest.h>

#include "file/replacement.h"
#include "support/test_support.h"

using namespace talvorik::stop;
using talvorik::file::CloseFile;
using talvorik::file::CommitReplacement;
using talvorik::file::File;
using talvorik::file::Replacement;
using talvorik::file::StartReplacement;
using talvorik::file::WriteBytes;

// The registry removes every temporary file still noted, and only those:
// committed ones have left it, and the names keep their files.
TEST(TemporaryFiles, RemovingThemLeavesEveryNameAsItWas) {
  TempDir dir;
  WriteFile(dir / "A", "old A");
  Replacement a, b, c;
  File file;
  ASSERT_EQ(0, StartReplacement(dir / "A", &a, &file).error);
  ASSERT_EQ(0, CloseFile(file).error);
  ASSERT_EQ(0, StartReplacement(dir / "B", &b, &file).error);
  ASSERT_EQ(0, CloseFile(file).error);
  ASSERT_EQ(0, StartReplacement(dir / "C", &c, &file).error);
  ASSERT_EQ(0, WriteBytes(file, "C").error);
  ASSERT_EQ(0, CloseFile(file).error);
  ASSERT_EQ(0, CommitReplacement(&c).error);
  EXPECT_EQ(4u, ListDir(dir.path()).size());
  RemoveTemporaryFiles();
  EXPECT_EQ((std::vector<std::string>{"A", "C"}), ListDir(dir.path()));
  EXPECT_TRUE(SameBytes("old A", ReadFile(dir / "A")));
  // Forgotten: a second call finds nothing, and the table takes new ones.
  RemoveTemporaryFiles();
  for (std::size_t i = 0; i < kTemporaryFilesAtOnce; ++i)
    EXPECT_TRUE(NoteTemporaryFile(dir / ("noted" + std::to_string(i))));
  EXPECT_FALSE(NoteTemporaryFile(dir / "one too many"));
  EXPECT_FALSE(NoteTemporaryFile(std::string(kTemporaryPathRoom, 'x')));
  RemoveTemporaryFiles();
  EXPECT_TRUE(NoteTemporaryFile(dir / "room again"));
  ForgetTemporaryFile(dir / "room again");
}
