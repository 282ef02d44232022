#pragma once
// Names for the files a conversion makes beside the user's own (a tape from a listing, a disk image from
// an archive): never the name of something that is already there.

#include <string>

// The first of `stem` + `extension`, `stem` + "-1" + `extension`, "-2", ... in `folder` (ending with
// '/') that names nothing at all: no file, no link, not even one that cannot be read. Empty when none
// is free, or when the folder cannot be searched.
std::string firstFreeName(const std::string& folder, const std::string& stem, const std::string& extension);
