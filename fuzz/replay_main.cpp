// Outside a fuzzing build a target is a program of the test suite: it runs its seeds once, then the
// files (or every file of the folders) named on its command line, so that the seeds keep reaching
// their loader and the target keeps building and running under the sanitizers. A reproducer that a
// campaign left is run the same way: `fuzz_tape crash-1234`.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

int inputsRun = 0;

void runBytes(const FuzzBytes& bytes) {
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ++inputsRun;
}

void runFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    runBytes(FuzzBytes(std::istreambuf_iterator<char>(in), {}));
}

} // namespace

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    for (const FuzzSeed& seed : fuzzSeeds())
        runBytes(seed.bytes);
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        if (!std::filesystem::is_directory(path)) {
            runFile(path);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file()) runFile(entry.path());
    }
    std::printf("%d inputs run\n", inputsRun);
    return 0;
}
