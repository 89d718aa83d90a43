/*
 * Turns a buffer of 0x..RRGGBB pixels into a PNG file. FilteredRows gives each row the Sub filter,
 * zlib deflates all rows at level 6, and the file is written as the signature followed by the
 * IHDR, IDAT and IEND chunks. Chunk frames each chunk with its length and CRC, and AppendBigEndian
 * writes every number most significant byte first. A buffer that does not match the size throws; a
 * failed compression, open, write or close returns false.
 */
#include "treemap/PngFile.h"

#include <zlib.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/FileWriter.h"
#include "util/Error.h"

namespace quarv {

namespace {

// For example, 0x00000102 becomes the bytes 00 00 01 02.
void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

// Length, type, data and the CRC of type and data.
std::string Chunk(std::string_view type, std::string_view data) {
  std::string chunk;
  AppendBigEndian(chunk, static_cast<uint32_t>(data.size()));
  chunk += type;
  chunk += data;
  // The CRC skips the four length bytes and covers the type and the data.
  const auto* bytes = reinterpret_cast<const Bytef*>(chunk.data() + 4);
  AppendBigEndian(chunk,
                  static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(chunk.size() - 4))));
  return chunk;
}

// Each row starts with the filter "Sub": the difference to the pixel on the left, which the
// smooth cushions make small.
std::vector<Bytef> FilteredRows(int32_t width, int32_t height, std::span<const uint32_t> pixels) {
  std::vector<Bytef> rows;
  rows.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int32_t y = 0; y < height; ++y) {
    // Filter type 1 is Sub.
    rows.push_back(1);
    // The pixel to the left of the first one counts as zero, so the first pixel's bytes pass
    // through unchanged.
    uint32_t left = 0;
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
      for (int shift = 16; shift >= 0; shift -= 8)
        rows.push_back(static_cast<Bytef>((pixel >> shift) - (left >> shift)));
      left = pixel;
    }
  }
  return rows;
}

}  // namespace

bool WritePngFile(const std::string& path, int32_t width, int32_t height,
                  std::span<const uint32_t> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
    throw tError("WritePngFile: the pixels do not make a " + std::to_string(width) + " x " +
                 std::to_string(height) + " picture");
  const std::vector<Bytef> rows = FilteredRows(width, height, pixels);
  // compressBound gives room for the worst case, and compress2 then sets packedSize to the bytes
  // it used, which is the length that data takes.
  uLongf packedSize = compressBound(rows.size());
  std::vector<Bytef> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), rows.size(), 6) != Z_OK) return false;
  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(width));
  AppendBigEndian(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no interlace
  int error = 0;
  const std::unique_ptr<tFileWriter> file = tFileWriter::Create(path, error);
  if (!file) return false;
  const std::string_view data(reinterpret_cast<const char*>(packed.data()), packedSize);
  // With &= every later write still runs after one fails, and Close is called either way.
  bool written = file->Write("\x89PNG\r\n\x1a\n");
  written &= file->Write(Chunk("IHDR", header));
  written &= file->Write(Chunk("IDAT", data));
  written &= file->Write(Chunk("IEND", {}));
  return file->Close() && written;
}

}  // namespace quarv
