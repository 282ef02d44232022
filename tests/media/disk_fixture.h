#pragma once
// Common ground of the disk tests: an image file mounted from the temporary folder, the disk operating
// system's parameter block in the flat memory, and the outcome of a service (status byte, carry).

#include <cstdint>
#include <string>
#include <vector>

#include "cpu/cpu6809.h"
#include "media/disk.h"
#include "media_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "tests/support/flat_memory.h"

class DiskTest : public MediaTest {
  protected:
    static constexpr int buffer = 0x3000; // where the tests' sectors are moved to and from

    // Writes an image file of `size` bytes (the first bytes from `content`, zeros after) and mounts it
    // as the Load button would, writable unless asked otherwise.
    void mountImage(const std::string& name, int64_t size, const std::vector<uint8_t>& content = {},
                    bool writable = true) {
        std::vector<uint8_t> bytes(content);
        bytes.resize(size_t(size), 0);
        writeFile(pathOf(name), bytes);
        ASSERT_TRUE(mountDiskFile(pathOf(name)));
        setDiskWriteProtected(writable ? 0 : 1);
    }
    // The parameter block of a track/sector request; the status byte is cleared.
    static void request(int unit, int track, int sector, int operation = 0) {
        loadFlatMemory(0x2048, {operation, unit, 0, track, sector, 0, 0x00, buffer >> 8, buffer & 0xFF});
    }
    // The parameter block of a quick-disk request by sector number.
    static void quickRequest(int number) {
        loadFlatMemory(0x2048, {0, 0, 0, 0, number >> 8, number & 0xFF, 0x00, buffer >> 8, buffer & 0xFF});
    }
    // The controller ROM byte that makes units of 40 tracks.
    static void fortyTrackController(bool forty) { flatMemory[0xA001] = forty ? 0x4B : 0x00; }
    static int status() { return flatMemory[0x204E]; }
    static bool carry() { return (cpu.CC & ccC) != 0; }
    static std::vector<uint8_t> memoryAt(int address, int count) {
        return std::vector<uint8_t>(flatMemory + address, flatMemory + address + count);
    }
    // A sector's worth of bytes: first, first + 1, ... modulo 256.
    static std::vector<uint8_t> counting(int count, int first) {
        std::vector<uint8_t> bytes(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            bytes[size_t(i)] = uint8_t(first + i);
        return bytes;
    }
};
