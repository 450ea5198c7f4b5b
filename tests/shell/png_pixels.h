// Reads the snapshot PNG files of the headless front end (8-bit RGB, stored deflate blocks) into
// pixels, so that graphics screens can be checked.
#pragma once
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct PngPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row after row
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
};

inline uint32_t PngBigEndian(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// False when the file is missing or not of that simple form.
inline bool ReadPngPixels(const std::string& path, PngPixels& png) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string file = ss.str();
    if (file.size() < 8 || file.compare(1, 3, "PNG") != 0) return false;
    std::string zdata;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t len = PngBigEndian(file, at);
        const std::string type = file.substr(at + 4, 4);
        if (at + 12 + len > file.size()) return false;
        if (type == "IHDR") {
            png.width = static_cast<int>(PngBigEndian(file, at + 8));
            png.height = static_cast<int>(PngBigEndian(file, at + 12));
            if (file[at + 16] != 8 || file[at + 17] != 2) return false;  // 8-bit RGB only
        } else if (type == "IDAT") {
            zdata += file.substr(at + 8, len);
        }
        at += 12 + len;
    }
    // zlib header, then stored blocks: a header byte, LEN, NLEN, the bytes.
    std::string raw;
    size_t at = 2;
    for (;;) {
        if (at + 5 > zdata.size()) return false;
        const uint8_t head = uint8_t(zdata[at]);
        if ((head & 6) != 0) return false;  // not a stored block
        const size_t len = uint8_t(zdata[at + 1]) | (size_t(uint8_t(zdata[at + 2])) << 8);
        if (at + 5 + len > zdata.size()) return false;
        raw += zdata.substr(at + 5, len);
        at += 5 + len;
        if (head & 1) break;
    }
    const size_t stride = size_t(png.width) * 3 + 1;
    if (raw.size() < stride * size_t(png.height)) return false;
    png.rgb.assign(size_t(png.width) * size_t(png.height), 0);
    for (int y = 0; y < png.height; ++y) {
        const size_t row = stride * size_t(y);
        if (raw[row] != 0) return false;  // only unfiltered rows
        for (int x = 0; x < png.width; ++x) {
            const size_t p = row + 1 + size_t(x) * 3;
            png.rgb[size_t(y * png.width + x)] =
                (uint32_t(uint8_t(raw[p])) << 16) | (uint32_t(uint8_t(raw[p + 1])) << 8) | uint8_t(raw[p + 2]);
        }
    }
    return true;
}
