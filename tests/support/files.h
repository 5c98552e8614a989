// Files and bytes for the tests and the fuzz targets alike, without
// GoogleTest: each call tells a failure by its result and leaves the
// reporting to its caller (a failed test, or a fuzz finding).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Creates a fresh directory named prefix + "-" + six random characters
// under $TMPDIR (or /tmp) and yields its path; empty when it cannot.
std::string MakeScratchDirectory(const std::string& prefix);

// Removes path with everything in it, whatever modes a test left on the
// directories inside. Never fails; what cannot be removed stays.
void RemoveScratchDirectory(const std::string& path);

// Writes bytes to path, replacing it, after creating missing parent
// directories. False when the file could not be written whole.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// The bytes with every ESC "[" ... "m" sequence removed.
std::string StripColorSequences(std::string_view bytes);

// Lines joined with CR LF after every one.
std::string CrLfLines(const std::vector<std::string>& lines);

// The text split at every CR LF; the part after the last CR LF comes last
// (empty when the text ends in CR LF).
std::vector<std::string> SplitCrLf(const std::string& text);
