/*
 * Checks the PNG writers by writing into a temporary folder and reading the result back with the
 * PNG reader. WriteFramePng turns a FrameBuffer into an eight-bit RGB file, checked both by its
 * header bytes and pixel by pixel. WritePicturePng writes a Picture whose rgb holds three bytes
 * per pixel and whose alpha holds one byte per pixel. The failure cases are pinned down too: a
 * missing folder or short buffers return false with a reason and leave no file, while an existing
 * file is replaced rather than kept beside the new one.
 */
#include "assets/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assets/png_reader.h"
#include "support/frames.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector, which
// the size assertion below then rejects.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WriteFramePngTest, WritesTheScreenAsEightBitRgb) {
  test::TempFolder folder;
  auto frame = std::make_unique<FrameBuffer>();
  test::FillPattern(*frame);
  const std::string path = folder.Path("frame.png");
  std::string reason;
  ASSERT_TRUE(WriteFramePng(*frame, path, reason)) << reason;

  // IHDR: width and height big-endian at 16 and 20, bit depth 8, colour type 2 (RGB).
  const std::vector<uint8_t> bytes = FileBytes(path);
  // The header bytes checked next run up to offset 25, so a shorter file would make the slice read
  // past the end.
  ASSERT_GT(bytes.size(), 26u);
  // Offsets 16 to 25 hold the IHDR width, height, bit depth and colour type, which come after the
  // eight-byte signature, the chunk length and the chunk type.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.begin() + 26),
            (std::vector<uint8_t>{0, 0, 4, 0, 0, 0, 2, 0x58, 8, 2}));

  Picture picture;
  ASSERT_TRUE(ReadPngPicture(path, 2047, picture, reason)) << reason;
  ASSERT_EQ(picture.width, kScreenWidth);
  ASSERT_EQ(picture.height, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      // Row-major index with three bytes per pixel: pixel (2, 1) starts at (1 * kScreenWidth + 2)
      // * 3.
      const size_t at = (static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)) * 3;
      // Packs the three channel bytes as 0xRRGGBB; the frame's pixel is masked to its low 24 bits
      // because the file is written without alpha.
      const uint32_t rgb = uint32_t{picture.rgb[at]} << 16 | uint32_t{picture.rgb[at + 1]} << 8 | picture.rgb[at + 2];
      ASSERT_EQ(rgb, frame->Pixel(x, y) & 0xFFFFFFu) << "pixel (" << x << ", " << y << ")";
    }
}

TEST(WriteFramePngTest, ReplacesAnExistingFile) {
  test::TempFolder folder;
  // The old file holds three bytes that are not a PNG, so reading it back succeeds only if the
  // writer replaced it.
  const std::string path = folder.Write("frame.png", "old");
  std::string reason;
  ASSERT_TRUE(WriteFramePng(FrameBuffer(), path, reason)) << reason;
  Picture picture;
  EXPECT_TRUE(ReadPngPicture(path, 2047, picture, reason)) << reason;
  // Exactly one entry in the folder, so no temporary or backup file is left next to the result.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(WriteFramePngTest, AFolderThatIsNotThereIsAReason) {
  test::TempFolder folder;
  std::string reason;
  // The writer does not create a parent folder that does not exist.
  EXPECT_FALSE(WriteFramePng(FrameBuffer(), folder.Path("missing/frame.png"), reason));
  // The reason names the path that could not be written.
  EXPECT_NE(reason.find("missing/frame.png"), std::string::npos) << reason;
  // The folder stays empty, so the missing folder was not made on the way.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

TEST(WritePicturePngTest, APictureReadsBackWithItsAlpha) {
  test::TempFolder folder;
  Picture picture;
  picture.width = 3;
  picture.height = 2;
  // Six pixels for 3 x 2, each with its own red, green and an alpha of 0, 50, ... 250, so a
  // swapped or dropped byte shows in the comparison.
  for (uint8_t i = 0; i < 6; ++i) {
    picture.rgb.insert(picture.rgb.end(), {static_cast<uint8_t>(40 * i), static_cast<uint8_t>(255 - i), 7});
    picture.alpha.push_back(static_cast<uint8_t>(50 * i));
  }
  const std::string path = folder.Path("picture.png");
  std::string reason;
  ASSERT_TRUE(WritePicturePng(picture, path, reason)) << reason;
  Picture read;
  ASSERT_TRUE(ReadPngPicture(path, 2047, read, reason)) << reason;
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  // With alpha present, both buffers round-trip byte for byte.
  EXPECT_EQ(read.rgb, picture.rgb);
  EXPECT_EQ(read.alpha, picture.alpha);
}

TEST(WritePicturePngTest, AnIncompletePictureIsRefused) {
  test::TempFolder folder;
  Picture picture;
  picture.width = 2;
  picture.height = 2;
  picture.rgb.assign(12, 0);
  picture.alpha.assign(3, 0);  // one short
  std::string reason;
  // A 2 x 2 picture needs 12 rgb bytes and 4 alpha bytes; with 3 alpha bytes the write is refused
  // before any file is created.
  EXPECT_FALSE(WritePicturePng(picture, folder.Path("p.png"), reason));
  EXPECT_NE(reason.find("incomplete"), std::string::npos) << reason;
  EXPECT_FALSE(std::filesystem::exists(folder.Path("p.png")));
}

}  // namespace
}  // namespace velk
