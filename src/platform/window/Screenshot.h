#pragma once
// PNG pictures of the window, for `--screenshot` and the window tests.
#include <cstdint>
#include <string>
#include <vector>

namespace zarn::window {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first

  [[nodiscard]] const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                 4];
  }
};

// Reads what has been drawn into the default framebuffer (before the swap).
[[nodiscard]] Picture ReadFramebuffer(int width, int height);
// Writes the picture as PNG; false (with the reason in `error`) on failure.
bool WritePng(const std::string& path, const Picture& picture, std::string* error = nullptr);
// Reads a PNG back as RGBA; false when the file is missing or not a PNG.
bool ReadPng(const std::string& path, Picture& out);

}  // namespace zarn::window
