// What the picture writers throw when a file cannot be written, PNG and PPM alike.
#pragma once

#include <stdexcept>

class PictureWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
