#include "ui/installed_files.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "persist/regular_file.h"

// The documentation folder as seen from the programs' folder, as the build's install rules place them.
#ifndef VEXMIR_DOC_FROM_PROGRAM
#define VEXMIR_DOC_FROM_PROGRAM "../share/doc/vexmir"
#endif

std::string installedReadme(const std::string& programFolder) {
    if (programFolder.empty()) return {};
    const std::string readme = programFolder + VEXMIR_DOC_FROM_PROGRAM "/README.md";
    if (checkRegularFile(readme) != FileCheck::regular) return {};
    // Without the "bin/.." of the way there, as the user would name it.
    char* resolved = realpath(readme.c_str(), nullptr);
    const std::string shown = resolved != nullptr ? resolved : readme;
    std::free(resolved);
    return shown;
}

std::string installedReadme() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string program(path, size_t(n));
    return installedReadme(program.substr(0, program.rfind('/') + 1));
}
