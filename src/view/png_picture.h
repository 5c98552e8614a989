// Pictures of screens drawn by libansilove, the ANSI renderer that draws the
// README's picture.
#pragma once

#include <string>
#include <string_view>

namespace talvorik::view {

// Draws a screen as libansilove's ANSI renderer does with its defaults (the
// code page 437 font, 80 columns), the same picture that the ansilove
// command draws from the screen file. On success fills *png with the PNG
// file's bytes and returns the empty text; otherwise returns why it could
// not draw: this build has no libansilove, the library does not load
// (libansilove is loaded only when a picture is asked for, so that the
// other forms start as fast as talvorik), or it failed on the screen.
std::string DrawScreenPicture(std::string_view screen, std::string* png);

// The empty text when pictures can be drawn here, else why not (as
// DrawScreenPicture tells it).
std::string PictureSupport();

}  // namespace talvorik::view
