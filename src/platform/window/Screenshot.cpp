/*
 * Copies the window's back buffer into an RGBA picture held top row first, and moves such pictures
 * to and from PNG files through stb. Capture, writer and reader share one layout: four bytes per
 * pixel with no padding between rows. A capture needs the GL context current.
 */
#include "platform/window/Screenshot.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>

#include "platform/window/GL.h"

namespace zarn::window {

Picture ReadFramebuffer(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // With a pack alignment of 8, an odd width would pad each row by four bytes and overrun the
  // vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  // OpenGL's rows start at the bottom; pictures start at the top.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Height 5 swaps rows 0 and 4, then 1 and 3; the middle row stays where it is.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &p.rgba[static_cast<std::size_t>(y) * row];
    std::uint8_t* b = &p.rgba[static_cast<std::size_t>(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // Alpha left over from blending would make parts of the saved picture see-through.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

bool WritePng(const std::string& path, const Picture& picture, std::string* error) {
  if (picture.width <= 0 || picture.height <= 0) {
    if (error) *error = "empty picture";
    return false;
  }
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                      picture.width * 4)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Picture& out) {
  int w = 0, h = 0, n = 0;
  // The 4 asks stb for RGBA whatever the file holds; n receives the file's own channel count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace zarn::window
