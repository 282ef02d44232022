/*
 * Gives each fuzz target its scratch folder, its per-input reset and helpers for bytes, files and
 * running the machine. The folder is made on first request, becomes the current directory and
 * stays the same for the whole process, its path shared through one string. At each input
 * startInput() makes sure it exists, empties it and then enters it as the machine's folder. The
 * file helpers build their paths from it, so they too create it when needed.
 */
#include "fuzz/support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "machine/firmware_files.h"
#include "machine/memory.h"
#include "machine/run_loop.h"
#include "persist/media_slots.h"
#include "tests/support/fake_host.h"
#include "tests/support/k7_builder.h"
#include "tests/support/machine_state.h"
#include "ui/main_services.h"

namespace fs = std::filesystem;

namespace {

std::string scratch;

void removeScratch() {
    if (scratch.empty()) return;
    std::error_code ignored;
    // The scratch folder is normally the current directory, so the process leaves it before
    // deleting it.
    fs::current_path("/", ignored);
    fs::remove_all(scratch, ignored);
}

// A memory file system when the system has one: the targets write files at every input.
std::string makeScratch() {
    const char* base = std::getenv("TMPDIR");
    std::string where = base && *base ? base : (fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    std::string pattern = where + "/vexmir-fuzz-XXXXXX";
    // mkdtemp replaces the six X's in place, so from here `pattern` is the name of the real
    // folder.
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
        std::fprintf(stderr, "fuzz: cannot make a scratch folder in %s\n", where.c_str());
        std::abort();
    }
    // Exit handlers run on a normal end or std::exit, not on abort(): a crashing input leaves its
    // files behind.
    std::atexit(removeScratch);
    return pattern + "/";
}

void emptyScratch() {
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch, ignored))
        fs::remove_all(entry.path(), ignored);
    // A target may have left the folder unreadable or gone elsewhere: it starts from its folder again.
    fs::permissions(scratch, fs::perms::owner_all, ignored);
    if (chdir(scratch.c_str()) != 0) std::abort();
}

// Writes the target's seeds into `folder`, one file each.
int writeSeeds(const std::string& folder) {
    fs::create_directories(folder);
    for (const FuzzSeed& seed : fuzzSeeds()) {
        std::FILE* file = std::fopen((folder + "/" + seed.name).c_str(), "wb");
        // Buffered bytes may reach the disk only at fclose, so its result counts as much as that
        // of fwrite.
        if (!file || std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), file) != seed.bytes.size() ||
            std::fclose(file) != 0)
            return 1;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The exit status is 0 when all seeds were written, 1 at the first failure. std::exit also
    // removes a scratch folder that building the seeds created.
    if (const char* folder = std::getenv("VEXMIR_FUZZ_WRITE_SEEDS")) std::exit(writeSeeds(folder));
    return 0;
}

const std::string& scratchFolder() {
    if (scratch.empty()) scratch = makeScratch();
    return scratch;
}

std::string scratchPath(const std::string& name) {
    return scratchFolder() + name;
}

void startInput() {
    // Called for its effect: the next two calls use `scratch` directly and need it set.
    scratchFolder();
    emptyScratch();
    enterMachineFolder(scratch);
}

void writeScratchFile(const std::string& name, const uint8_t* bytes, size_t size) {
    std::FILE* file = std::fopen(scratchPath(name).c_str(), "wb");
    if (!file) std::abort();
    if (size) std::fwrite(bytes, 1, size, file);
    std::fclose(file);
}

void writeScratchFile(const std::string& name, const FuzzBytes& bytes) {
    writeScratchFile(name, bytes.data(), bytes.size());
}

FuzzBytes readScratchFile(const std::string& name) {
    FuzzBytes bytes;
    std::FILE* file = std::fopen(scratchPath(name).c_str(), "rb");
    if (!file) return bytes;
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return bytes;
}

FuzzBytes FuzzReader::bytes(size_t n) {
    // Clamping keeps `at` from passing `end`: asking for 10 bytes with 3 left takes 3.
    n = std::min(n, left());
    FuzzBytes taken(at, at + n);
    at += n;
    return taken;
}

void runMachineFor(int cycles) {
    // A box or a program may pause the machine; a call that runs nothing ends the run all the same.
    for (int run = 0; run < cycles;) {
        paused = 0;
        // Slices are at most 20000 cycles, so a pause is lifted between them: 50000 runs as 20000,
        // 20000 and 10000 if each slice runs exactly what was asked.
        const int ran = runCycles(std::min(cycles - run, 20000));
        if (ran <= 0) break;
        run += ran;
    }
}

FuzzBytes joined(std::initializer_list<FuzzBytes> parts) {
    FuzzBytes bytes;
    for (const FuzzBytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

FuzzBytes bytesOf(std::string_view text) {
    return FuzzBytes(text.begin(), text.end());
}

FuzzBytes sampleTape() {
    K7Bytes tape;
    appendMo5File(tape, "PROG", "BAS", mo5BasicFile, mo5TextMode,
                  K7Bytes{'1', '0', ' ', 'P', 'R', 'I', 'N', 'T', 13});
    appendMo5File(tape, "CODE", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                  mo5MachineCode(0x3000, K7Bytes{0x86, 0x41, 0x39}, 0x3000));
    appendMo5File(tape, "DATA", "DAT", mo5DataFile, mo5TextMode, K7Bytes(300, 'x'));
    return tape;
}
