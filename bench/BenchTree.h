#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A generated tree of files of bytesPerFile bytes with random modification times, removed when
// the object goes. Each file IMG_n is made once for each extension (IMG_n.JPG, IMG_n.CR2 ...).
class BenchTree {
public:
    BenchTree(int folders, int filesPerFolder, std::size_t bytesPerFile = 0,
              const std::vector<std::string>& extensions = {".JPG"});
    ~BenchTree();
    BenchTree(const BenchTree&) = delete;
    BenchTree& operator=(const BenchTree&) = delete;

    const std::string& Root() const { return root; }
    int Files() const { return files; }

private:
    std::string root;
    int files = 0;
};
