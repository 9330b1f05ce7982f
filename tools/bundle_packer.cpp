#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bundle-packer ASSETS_DIR OUTPUT_DIR\n";
        return 2;
    }
    std::filesystem::create_directories(argv[2]);
    return 0;
}
