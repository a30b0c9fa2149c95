// Writes a picture of 0xRRGGBB pixels as an RGB PNG file.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

class PngWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws PngWriteError naming the file and the cause when it cannot be written.
void writePng(const std::string& path, std::span<const uint32_t> rgb, int width, int height);
