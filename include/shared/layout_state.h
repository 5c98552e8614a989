// Where the next entry of a screen goes.
#pragma once

struct LayoutState {
  // '1': the entry opens a line in the left column; '2': it completes the
  // line in the right column.
  char column = '2';
  // 3 while the entry comes from the last line of the definition file.
  int last_entry = 0;
};
