// Writes the capture-time benchmarks' photos into the folder of its argument, for timing other
// programs on them (bench/capture-vs-exiftool.sh).
#include <cstdio>

#include "bench/PhotoTree.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: veltrane_photo_tree EMPTY-FOLDER\n");
        return 2;
    }
    WritePhotoTree(argv[1]);
    return 0;
}
