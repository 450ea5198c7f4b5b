// A small PNG writer for screen snapshots (8-bit RGB, stored deflate blocks).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render.h"

// The PNG file for an image, as bytes.
std::vector<uint8_t> EncodePng(const RgbImage& image);
// Writes the image to a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, const RgbImage& image);
