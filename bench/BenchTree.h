#pragma once

#include <cstddef>
#include <string>

// A generated tree of files of bytesPerFile bytes with random modification times, removed when
// the object goes.
class BenchTree {
public:
    BenchTree(int folders, int filesPerFolder, std::size_t bytesPerFile = 0);
    ~BenchTree();
    BenchTree(const BenchTree&) = delete;
    BenchTree& operator=(const BenchTree&) = delete;

    const std::string& Root() const { return root; }
    int Files() const { return files; }

private:
    std::string root;
    int files = 0;
};
