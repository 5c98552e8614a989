// The appearance of one menu: title, frame style and five colour names.
#pragma once

#include <string>

namespace talvorik::shared {

struct MenuBlock {
  std::string title;        // at most 75 characters
  std::string frame_style;  // at most 8 characters each from here on
  std::string title_color;
  std::string frame_color;
  std::string text_color;
  std::string key_color;
  std::string bracket_color;
};

}  // namespace talvorik::shared
