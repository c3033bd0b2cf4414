#pragma once

#include <string>

// A generated tree of empty files with distinct modification times, removed when the object goes.
class BenchTree {
public:
    BenchTree(int folders, int filesPerFolder);
    ~BenchTree();
    BenchTree(const BenchTree&) = delete;
    BenchTree& operator=(const BenchTree&) = delete;

    const std::string& Root() const { return root; }
    int Files() const { return files; }

private:
    std::string root;
    int files = 0;
};
