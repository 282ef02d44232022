/*
 * Reads into a local array and copies it to the caller's map only when the stream reports no
 * error, so a failed read changes nothing.
 */
#include "input/key_map_file.h"

#include <cstdio>

#include "persist/regular_file.h"

bool readKeyMapFile(const char* name, std::array<uint8_t, 256>& map) {
    int64_t size = 0;
    std::FILE* file = openRegularStream(name, size);
    if (file == nullptr) return false;
    std::array<uint8_t, 256> read;
    read.fill(0xFF); // a short file leaves the rest unbound
    std::fread(read.data(), 1, read.size(), file);
    const bool readable = !std::ferror(file);
    std::fclose(file);
    if (readable) map = read;
    return readable;
}
