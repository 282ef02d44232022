#include "persist/numbered_names.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "persist/media_slots.h"

std::string numberedName(int n, const std::string& extension) {
    char number[8];
    std::snprintf(number, sizeof number, "%02i", n);
    return startFolder + "vexmir" + number + extension;
}

int findFreeNumberedName(const std::string& extension) {
    for (int n = 1; n <= maxNumberedFiles; ++n) {
        const std::string name = numberedName(n, extension);
        struct stat info;
        // Only a name that is certainly absent is free: any other failure to look may hide a file.
        if (lstat(name.c_str(), &info) != 0 && errno == ENOENT) {
            pathBuffer = name;
            return 0;
        }
    }
    return 1;
}
