/*
 * Tests WritePngFile by decoding what it wrote with a small reader built on zlib. The reader walks
 * the chunks after the 8-byte signature and checks each CRC. It takes the size from IHDR, joins
 * the IDAT data, inflates it, undoes the Sub filter and compares the pixels with the ones written.
 * A second test checks that a missing folder gives false and that a pixel count which does not
 * match the size raises a message.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "treemap/PngFile.h"

namespace quarv::test {
namespace {

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // Each byte is cast to uint8_t first, so a char above 0x7F is not sign-extended into the higher
  // bits while the four bytes are shifted together.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

struct tDecoded {
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;  // 0xFFRRGGBB
};

// Reads what WritePngFile writes (8-bit RGB, each row with filter None or Sub), checking
// every chunk's CRC on the way.
tDecoded Decoded(const std::string& file) {
  tDecoded picture;
  EXPECT_EQ(file.substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::string packed;
  // Each chunk has 12 bytes around its data (4 of length, 4 of type, 4 of CRC), so the loop stops
  // once fewer than 12 bytes remain.
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = BigEndian(file, at);
    const std::string type = file.substr(at + 4, 4), data = file.substr(at + 8, length);
    const auto* checked = reinterpret_cast<const Bytef*>(file.data() + at + 4);
    // The CRC covers the type and the data but not the length, so the checked bytes start at the
    // type and run for length + 4.
    EXPECT_EQ(BigEndian(file, at + 8 + length), crc32(0, checked, length + 4)) << type;
    if (type == "IHDR") {
      picture.Width = static_cast<int32_t>(BigEndian(data, 0));
      picture.Height = static_cast<int32_t>(BigEndian(data, 4));
      // After width and height come bit depth 8, colour type 2 (RGB), then compression, filter and
      // interlace methods, all 0.
      EXPECT_EQ(data.substr(8), std::string("\x08\x02\x00\x00\x00", 5));
    }
    if (type == "IDAT") packed += data;
    at += 12 + length;
  }
  // Each row is one filter byte followed by 3 bytes a pixel; for width 37 that is 1 + 111 = 112
  // bytes.
  const size_t stride = 1 + 3 * static_cast<size_t>(picture.Width);
  std::vector<Bytef> rows(stride * picture.Height);
  uLongf size = rows.size();
  EXPECT_EQ(
      uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
      Z_OK);
  for (int32_t y = 0; y < picture.Height; ++y) {
    Bytef* row = &rows[y * stride];
    EXPECT_LE(row[0], 1) << "filter of row " << y;
    // Sub adds the byte three before, which is the same channel of the pixel to the left. It
    // starts at 4 because bytes 1 to 3 have no left neighbour. Going left to right reuses bytes
    // already restored, and Bytef arithmetic wraps mod 256 as the filter requires.
    for (size_t i = 4; row[0] == 1 && i < stride; ++i) row[i] += row[i - 3];
    for (int32_t x = 0; x < picture.Width; ++x) {
      const Bytef* rgb = row + 1 + 3 * x;
      picture.Pixels.push_back(0xFF000000 | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 |
                               rgb[2]);
    }
  }
  return picture;
}

TEST(PngFile, WritesThePixelsBackAsTheyWere) {
  const tTempTree t;
  const int32_t width = 37, height = 5;
  std::vector<uint32_t> pixels;
  for (int32_t i = 0; i < width * height; ++i)
    pixels.push_back(0xFF000000 | static_cast<uint32_t>(i * 2654435761u) >> 8);
  ASSERT_TRUE(WritePngFile(t.Path("map.png"), width, height, pixels));
  const tDecoded picture = Decoded(ReadFile(t.Path("map.png")));
  EXPECT_EQ(picture.Width, width);
  EXPECT_EQ(picture.Height, height);
  EXPECT_EQ(picture.Pixels, pixels);
}

TEST(PngFile, FailsOnAFolderThatIsNotThere) {
  const tTempTree t;
  const std::vector<uint32_t> pixels(4, 0xFF102030);
  EXPECT_FALSE(WritePngFile(t.Path("missing/map.png"), 2, 2, pixels));
  // Four pixels cannot fill 3 x 2 = 6, so the call raises rather than returning false.
  EXPECT_EQ(MessageOf([&] { WritePngFile(t.Path("map.png"), 3, 2, pixels); }),
            "WritePngFile: the pixels do not make a 3 x 2 picture");
}

}  // namespace
}  // namespace quarv::test
