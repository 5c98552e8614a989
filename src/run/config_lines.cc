#include "run/config_lines.h"

namespace talvorik::run {

namespace {

constexpr int kBlockSize = static_cast<int>(std::size(kBlockLines));

// Every line from 1 to kConfigLines holds exactly one value: the switches
// follow ScreenDir, the blocks follow the switches and each other, and the
// check line follows the last block.
constexpr bool LinesFollowEachOther() {
  int next = kScreenDirLine + 1;
  if (kMenuDirLine != 1 || kScreenDirLine != kMenuDirLine + 1) return false;
  for (const MenuConfigLines& menu : kMenuConfigLines)
    if (menu.switch_line != next++) return false;
  for (const MenuConfigLines& menu : kMenuConfigLines) {
    if (menu.block_line != next) return false;
    next += kBlockSize;
  }
  return kCheckLine == next && kNodeTagLine == next + 1 && kConfigLines == kNodeTagLine;
}
static_assert(LinesFollowEachOther());

}  // namespace

ConfigSlot ConfigSlotOf(int n, shared::RunConfig* config) {
  if (n == kMenuDirLine) return {kTextCapacity, &config->MenuDir};
  if (n == kScreenDirLine) return {kTextCapacity, &config->ScreenDir};
  for (const MenuConfigLines& menu : kMenuConfigLines) {
    if (n == menu.switch_line) return {kTextCapacity, nullptr, &(config->*menu.on), menu.keyword};
    const int index = n - menu.block_line;
    if (index >= 0 && index < kBlockSize) {
      const BlockLine& line = kBlockLines[index];
      return {line.capacity, &((config->*menu.block).*line.field)};
    }
  }
  if (n == kCheckLine) return {kCharacterCapacity, &config->CheckExisting};
  if (n == kNodeTagLine) return {kTextCapacity, &config->NodeTag};
  return {};
}

}  // namespace talvorik::run
