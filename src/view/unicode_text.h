// The system's code page 437 texts shown as Unicode, for today's terminals
// and pages. iconv(3) owns the mapping of each byte to its character.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace talvorik::view {

// A conversion from code page 437 to UTF-8. It owns its iconv handle: it
// is moved, never copied, and closes the handle when it goes out of scope.
struct Cp437Converter {
  iconv_t handle = reinterpret_cast<iconv_t>(-1);

  Cp437Converter() = default;
  Cp437Converter(Cp437Converter&& other) noexcept;
  Cp437Converter& operator=(Cp437Converter&& other) noexcept;
  Cp437Converter(const Cp437Converter&) = delete;
  Cp437Converter& operator=(const Cp437Converter&) = delete;
  ~Cp437Converter();
};

// Opens the conversion. Returns 0, or the errno value of iconv_open when
// this system cannot convert from code page 437.
[[nodiscard]] int OpenCp437Converter(Cp437Converter* converter);

// The bytes as UTF-8, each its code page 437 character, except that NUL
// (the glyph of the frame style NONE) becomes a blank. Control bytes (ESC,
// CR, LF and the others) stay as they are. Never fails: every byte has its
// character; should iconv refuse one, U+FFFD stands for it.
std::string Utf8FromCp437(const Cp437Converter& converter,
                          std::string_view bytes);

}  // namespace talvorik::view
