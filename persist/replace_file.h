#pragma once
// Saving a file the user owns without ever leaving it half-written.

#include <cstddef>
#include <cstdint>
#include <string>

// Writes `size` bytes to a new file beside `path` and renames it over `path`, keeping the old file's
// permissions. On any failure the old file is untouched, the temporary file is removed, and false is
// returned.
bool replaceFileContents(const std::string& path, const uint8_t* bytes, size_t size);
