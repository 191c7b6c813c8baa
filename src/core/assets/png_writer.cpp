/*
 * Writes PNG files with libpng: a screen frame as 8-bit RGB or a Picture as 8-bit RGBA. Both
 * public functions build row pointers into one contiguous buffer and hand them to WriteRows.
 * WriteRows encodes into a temporary file beside the target and renames it over the target only
 * when encoding and closing both succeeded. Encode sends libpng's output and errors through a
 * PngSink: bytes go to its FILE, and an error's text lands in its message buffer before libpng
 * jumps back into Encode.
 */
#include "assets/png_writer.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace velk {
namespace {

// `message` keeps the text of the libpng error that stopped encoding, for WriteRows to put in
// `reason`.
struct PngSink {
  std::FILE* file;
  char message[256];
};

// Called by libpng on a fatal error; it must not return.
void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message ? message : "PNG error");
  // Control goes back to the setjmp in Encode, which then returns false.
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop a write.
void OnPngWarning(png_structp, png_const_charp) {}

void WriteToFile(png_structp png, png_bytep data, size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  // A short write raises a libpng error, which records the system's reason and abandons the
  // encoding.
  if (std::fwrite(data, 1, length, sink->file) != length) png_error(png, std::strerror(errno));
}

void FlushFile(png_structp png) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (std::fflush(sink->file) != 0) png_error(png, std::strerror(errno));
}

// libpng reports errors by a longjmp back into this frame, which would skip
// C++ destructors: the rows are made by the caller, and nothing here has one.
bool Encode(PngSink* sink, png_bytep* rows, int width, int height, int colour_type) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, OnPngError, OnPngWarning);
  if (!png) {
    std::snprintf(sink->message, sizeof sink->message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(sink->message, sizeof sink->message, "out of memory");
    return false;
  }
  // setjmp returns non-zero only after OnPngError's longjmp; both structures are freed there,
  // while the file is closed by WriteRows.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, sink, WriteToFile, FlushFile);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colour_type,
               PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows);
  // The identity transform writes the rows as given, so each row must already hold width x
  // channels bytes.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Encodes 8-bit rows into a file beside `path`, renamed over it when whole.
bool WriteRows(std::vector<png_bytep>& rows, int width, int colour_type, const std::string& path,
               std::string& reason) {
  // The process id keeps two processes that write the same path from sharing one temporary file,
  // for example shot.png.writing-1234.
  const std::string temporary = path + ".writing-" + std::to_string(getpid());
  PngSink sink{std::fopen(temporary.c_str(), "wb"), {}};
  if (!sink.file) {
    reason = "cannot write " + path + ": " + std::strerror(errno);  // the target, not our temporary name
    return false;
  }
  const bool encoded = Encode(&sink, rows.data(), width, static_cast<int>(rows.size()), colour_type);
  // The file is closed even after a failed encoding, so the handle is never leaked; a buffered
  // write that fails shows up here.
  const bool closed = std::fclose(sink.file) == 0;
  if (!encoded || !closed) {
    // After a successful encoding, errno from fclose gives the reason; otherwise libpng's message
    // does.
    reason = "cannot write " + path + ": " + (encoded ? std::strerror(errno) : sink.message);
    std::remove(temporary.c_str());
    return false;
  }
  // On POSIX, rename replaces the target in one step, so a reader sees either the old file or the
  // whole new one.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool WriteFramePng(const FrameBuffer& frame, const std::string& path, std::string& reason) {
  // Frame words are 0xFFRRGGBB.
  std::vector<png_byte> rgb(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
  std::vector<png_bytep> rows(kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    png_bytep row = rgb.data() + static_cast<size_t>(y) * kScreenWidth * 3;
    rows[static_cast<size_t>(y)] = row;
    const uint32_t* pixel = frame.Row(y);
    for (int x = 0; x < kScreenWidth; ++x, row += 3) {
      // From 0xFFRRGGBB the shifts by 16, 8 and 0 give R, G and B, and alpha is dropped:
      // 0xFF336699 becomes 0x33, 0x66, 0x99.
      row[0] = static_cast<png_byte>(pixel[x] >> 16);
      row[1] = static_cast<png_byte>(pixel[x] >> 8);
      row[2] = static_cast<png_byte>(pixel[x]);
    }
  }
  return WriteRows(rows, kScreenWidth, PNG_COLOR_TYPE_RGB, path, reason);
}

bool WritePicturePng(const Picture& picture, const std::string& path, std::string& reason) {
  const size_t width = static_cast<size_t>(picture.width);
  const size_t height = static_cast<size_t>(picture.height);
  // A zero side or planes that do not match width x height are refused before any file is opened.
  if (width == 0 || height == 0 || picture.rgb.size() != width * height * 3 || picture.alpha.size() != width * height) {
    reason = "cannot write " + path + ": the picture is empty or incomplete";
    return false;
  }
  std::vector<png_byte> rgba(width * height * 4);
  std::vector<png_bytep> rows(height);
  for (size_t y = 0; y < height; ++y) {
    png_bytep row = rgba.data() + y * width * 4;
    rows[y] = row;
    for (size_t x = 0; x < width; ++x, row += 4) {
      const size_t at = y * width + x;
      // The interleaved RGB plane and the separate alpha plane are merged into four bytes a pixel.
      row[0] = picture.rgb[at * 3];
      row[1] = picture.rgb[at * 3 + 1];
      row[2] = picture.rgb[at * 3 + 2];
      row[3] = picture.alpha[at];
    }
  }
  return WriteRows(rows, picture.width, PNG_COLOR_TYPE_RGB_ALPHA, path, reason);
}

}  // namespace velk
