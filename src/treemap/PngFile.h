#pragma once
// Writes pixels as a PNG file (8-bit RGB, the alpha byte dropped).
#include <cstdint>
#include <span>
#include <string>

namespace quarv {

// pixels: row by row, 0x..RRGGBB. False when the file cannot be written.
bool WritePngFile(const std::string& path, int32_t width, int32_t height,
                  std::span<const uint32_t> pixels);

}  // namespace quarv
