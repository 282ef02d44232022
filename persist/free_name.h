#pragma once
// Names for the files a conversion makes beside the user's own (a tape from a listing, a disk image from
// an archive): never the name of something that is already there, unless that is a copy the same
// conversion made, holding exactly what it would write again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "persist/replace_file.h"

// The first of `stem` + `extension`, `stem` + "-1" + `extension`, "-2", ... in `folder` (ending with
// '/') that names nothing at all: no file, no link, not even one that cannot be read. Empty when none
// is free, or when the folder cannot be searched.
std::string firstFreeName(const std::string& folder, const std::string& stem, const std::string& extension);

// Writes `size` bytes as a new file in `folder` under the first free name, through createNewFile: the
// name is taken only by the write itself, and one taken meanwhile by someone else sends the search on
// (a few times). A name met on the way that holds a regular file the user may write, of exactly these
// bytes, is taken instead, as it is: converting the same file again makes no second copy, while a copy
// that has changed since (or that may not be written) is never touched. `name` is the name written,
// found or last tried, without its folder; empty when none was free. Returns what that write gave
// (`written` for a copy found), or `taken` when no name could be had.
ReplaceResult createUnderFreeName(const std::string& folder, const std::string& stem,
                                  const std::string& extension, const uint8_t* bytes, size_t size,
                                  std::string& name);
