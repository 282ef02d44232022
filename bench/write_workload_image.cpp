// vexmir-workload-image: writes one of the workload system images to a file, for vexmir-run --rom.
//
//   vexmir-workload-image video|mixed FILE

#include <cstdio>

#include "bench/workload_images.h"
#include "persist/replace_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vexmir-workload-image video|mixed FILE\n");
        return 2;
    }
    const std::vector<uint8_t> image = workloadImage(argv[1]);
    if (image.empty()) {
        std::fprintf(stderr, "vexmir-workload-image: no workload named \"%s\"\n", argv[1]);
        return 2;
    }
    if (!replaceFileContents(argv[2], image.data(), image.size())) {
        std::fprintf(stderr, "vexmir-workload-image: cannot write \"%s\"\n", argv[2]);
        return 1;
    }
    return 0;
}
