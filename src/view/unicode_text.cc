#include "view/unicode_text.h"

#include <cerrno>

namespace talvorik::view {

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

// What a byte that iconv refuses becomes: U+FFFD.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The longest UTF-8 form of a code page 437 character.
constexpr std::size_t kMaxCharBytes = 3;

}  // namespace

Cp437Converter::Cp437Converter(Cp437Converter&& other) noexcept
    : handle(other.handle) {
  other.handle = kNoConversion;
}

Cp437Converter& Cp437Converter::operator=(Cp437Converter&& other) noexcept {
  if (this != &other) {
    if (handle != kNoConversion) ::iconv_close(handle);
    handle = other.handle;
    other.handle = kNoConversion;
  }
  return *this;
}

Cp437Converter::~Cp437Converter() {
  if (handle != kNoConversion) ::iconv_close(handle);
}

int OpenCp437Converter(Cp437Converter* converter) {
  *converter = Cp437Converter{};
  converter->handle = ::iconv_open("UTF-8", "CP437");
  return converter->handle == kNoConversion ? errno : 0;
}

std::string Utf8FromCp437(const Cp437Converter& converter,
                          std::string_view bytes) {
  std::string in(bytes);
  for (char& c : in)
    if (c == '\0') c = ' ';
  std::string out(in.size() * kMaxCharBytes, '\0');
  char* from = in.data();
  std::size_t from_left = in.size();
  char* to = out.data();
  std::size_t to_left = out.size();
  ::iconv(converter.handle, nullptr, nullptr, nullptr, nullptr);
  while (from_left > 0) {
    if (::iconv(converter.handle, &from, &from_left, &to, &to_left) !=
        static_cast<std::size_t>(-1))
      break;
    // Only a byte without a character can stop it; the output has room
    // for every character.
    const std::size_t done = out.size() - to_left;
    out.replace(done, kReplacement.size(), kReplacement);
    to += kReplacement.size();
    to_left -= kReplacement.size();
    ++from;
    --from_left;
  }
  out.resize(out.size() - to_left);
  return out;
}

}  // namespace talvorik::view
