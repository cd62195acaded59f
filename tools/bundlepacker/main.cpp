// bundlepacker <bundles folder> <output folder> <manifest bundle name>
// Packs each folder below the bundles folder into one bundle file and writes the
// manifest bundle. Exits non-zero with a message naming the file on any error.

#include <cstdio>

#include "engine/content/BundlePacker.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <bundles folder> <output folder> <manifest bundle name>\n", argv[0]);
        return 2;
    }
    std::string error;
    const auto manifest = Engine::BundlePacker::PackAll(argv[1], argv[2], argv[3], error);
    if (!manifest) {
        std::fprintf(stderr, "bundlepacker: %s\n", error.c_str());
        return 1;
    }
    for (const auto& b : manifest->Bundles())
        std::printf("bundlepacker: %s %s\n", b.name.c_str(), b.hash.ToString().c_str());
    return 0;
}
