// The frame of one screen: nine one-byte code page 437 glyphs and a flag.
#pragma once

namespace talvorik::shared {

struct FrameSet {
  char side = 0;
  char top_left = 0;
  char top_right = 0;
  char bottom_left = 0;
  char bottom_right = 0;
  char horizontal = 0;
  char tee_left = 0;
  char tee_right = 0;
  char rule = 0;
  bool framed = false;  // on: entries are written in their framed forms
};

}  // namespace talvorik::shared
