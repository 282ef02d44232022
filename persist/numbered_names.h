#pragma once
// The numbered files of the quick keys: "vexmir01.mrx" to "vexmir99.mrx" and "vexmir01.bmp" to
// "vexmir99.bmp" in the start folder.

#include <string>

constexpr int maxNumberedFiles = 99;

// The start folder followed by "vexmir%02i" of n and the extension (".mrx" or ".bmp").
std::string numberedName(int n, const std::string& extension);
// Puts into pathBuffer the first numbered name that no file has, not even one that cannot be read or a
// dangling link, so that nothing the user has is ever replaced; returns 0. Returns 1 when all 99 exist.
int findFreeNumberedName(const std::string& extension);
