#pragma once
// The files an installation puts beside the program, found from the folder the program runs from:
// PREFIX/bin/vexmir has its README in PREFIX/share/doc/vexmir/ (the folders `make install` and the
// package use). A program run from where it was built has none.

#include <string>

// The installed README of a program in `programFolder` (ending with '/'), or empty when there is none.
std::string installedReadme(const std::string& programFolder);
// The same for the running program.
std::string installedReadme();
