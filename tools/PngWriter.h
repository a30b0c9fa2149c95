// Writes a picture of 0xRRGGBB pixels as an RGB PNG file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "PictureWriteError.h"

// Throws PictureWriteError naming the file and the cause when it cannot be written.
void writePng(const std::string& path, std::span<const uint32_t> rgb, int width, int height);
