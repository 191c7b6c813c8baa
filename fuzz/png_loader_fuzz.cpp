// A PNG file as IMAGE_LOAD finds it in the project folder: the image
// library's loader (libpng, the picture, its preview and its device image),
// then the same file loaded again over that entry, as replacing a picture does.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "assets/image_assets.h"
#include "fuzz_folder.h"
#include "model/project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velk::fuzz::WriteFuzzFile("image.png", data, size);
  auto project = std::make_unique<velk::Project>();
  project->folder = velk::fuzz::FuzzFolder();
  velk::LoadImageAsset(*project, "\"image.png\"");
  velk::ReplaceImageAsset(*project, "image.png", 0);
  return 0;
}
