// PNG output through libpng's simplified writing interface.
#include "PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// Turns packed 0xRRGGBB pixels into RGB bytes, opens the file and hands both to libpng. The size
// is checked before the file is opened, so a mismatch leaves an existing file untouched.
void writePng(const std::string& path, std::span<const uint32_t> rgb, int width, int height) {
  // Signs are tested first, since a negative size cast to size_t would become huge. Surplus pixels
  // are allowed and ignored.
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height)
    throw PictureWriteError(path + ": picture size does not match its pixels");
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    bytes.push_back(static_cast<uint8_t>(rgb[i] >> 16));
    bytes.push_back(static_cast<uint8_t>(rgb[i] >> 8));
    bytes.push_back(static_cast<uint8_t>(rgb[i]));
  }
  // Open the file ourselves, so that a failure names the system's reason.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw PictureWriteError(path + ": " + std::strerror(errno));

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_stdio(&image, file.get(), 0, bytes.data(), width * 3, nullptr)) {
    // The message lies inside image, so it is copied before the cleanup.
    std::string message = path + ": " + image.message;
    png_image_free(&image);
    throw PictureWriteError(message);
  }
  // Released so that the file is not closed a second time by the pointer's destructor.
  FILE* raw = file.release();
  if (std::ferror(raw) | std::fclose(raw)) throw PictureWriteError(path + ": " + std::strerror(errno));
}
