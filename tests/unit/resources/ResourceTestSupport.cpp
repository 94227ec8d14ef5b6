/*
 * Turns entries of the app's built resource list into live objects and pixel frames that tests can
 * measure. An entry is looked up by type and id, its flat bytes are unflattened into a message,
 * and the object instantiated from that is played or drawn onto a frame. The measures at the end
 * read only pixels.
 */
#include "ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/Archivable.h"
#include "app/Message.h"
#include "interface/Bitmap.h"
#include "interface/Painter.h"
#include "interface/Picture.h"
#include "resources/AppResources.h"
#include "resources/ImageList.h"
#include "support/TypeConstants.h"

namespace resources_test {

const std::vector<zolt::ResourceEntry>& AppEntries() {
  // Built on the first call and shared by later ones, so a failed build is reported only in the
  // test that got here first.
  static const std::vector<zolt::ResourceEntry> entries = [] {
    std::vector<zolt::ResourceEntry> out;
    EXPECT_EQ(zolt::art::BuildAppResources(&out), B_OK);
    return out;
  }();
  return entries;
}

const zolt::ResourceEntry* FindEntry(type_code type, int32 id) {
  return zolt::art::FindResource(AppEntries(), type, id);
}

std::unique_ptr<BArchivable> Instantiate(const std::string& flat) {
  BMessage archive;
  if (archive.Unflatten(flat.data(), ssize_t(flat.size())) != B_OK) return nullptr;
  return std::unique_ptr<BArchivable>(instantiate_object(&archive));
}

zolt::Framebuffer Play(const BPicture& picture, int32 side, rgb_color background) {
  zolt::Framebuffer frame(side, side);
  frame.Fill(background);
  zolt::Painter painter(frame);
  picture.Play(painter);
  return frame;
}

zolt::Framebuffer FrameOf(const BBitmap& bitmap) {
  zolt::Framebuffer frame(bitmap.Width(), bitmap.Height());
  const auto* bits = static_cast<const uint8*>(bitmap.Bits());
  // Copied row by row because the two strides may differ; the bitmap's rows must hold at least the
  // frame's bytes per row.
  for (int32 y = 0; y < frame.Height(); y++)
    std::memcpy(frame.Row(y), bits + size_t(y) * size_t(bitmap.BytesPerRow()), frame.BytesPerRow());
  return frame;
}

zolt::Framebuffer Render(int32 id) {
  const zolt::ResourceEntry* entry = FindEntry(B_RAW_TYPE, id);
  if (entry == nullptr) return {};
  const auto object = Instantiate(entry->data);
  // Stays 0 for an id that AppImages() does not list.
  int32 side = 0;
  for (const auto& image : zolt::art::AppImages())
    if (image.id == id) side = image.side;
  if (const auto* picture = dynamic_cast<const BPicture*>(object.get())) return Play(*picture, side);
  if (const auto* bitmap = dynamic_cast<const BBitmap*>(object.get())) {
    zolt::Framebuffer frame(side, side);
    // Pixels the bitmap leaves untouched stay magenta, matching the default background of Play().
    frame.Fill(kMagenta);
    zolt::Painter painter(frame);
    painter.DrawBitmap(bitmap, bitmap->Bounds(), bitmap->Bounds());
    return frame;
  }
  return {};
}

// The weights add up to 1000, so greys keep their value; division truncates, giving 105 for
// kMagenta.
int Luma(rgb_color c) { return (299 * c.red + 587 * c.green + 114 * c.blue) / 1000; }

int Saturation(rgb_color c) { return std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue}); }

int Contrast(const zolt::Framebuffer& frame) {
  // Opposite extremes let the first pixel set both; a frame without pixels returns -255.
  int low = 255, high = 0;
  for (int32 y = 0; y < frame.Height(); y++) {
    for (int32 x = 0; x < frame.Width(); x++) {
      low = std::min(low, Luma(frame.ColorAt(x, y)));
      high = std::max(high, Luma(frame.ColorAt(x, y)));
    }
  }
  return high - low;
}

// B_RGB32 pixels compared without their alpha byte, which that space does not use.
bool SameBitmapPixels(const zolt::Framebuffer& a, const zolt::Framebuffer& b) {
  // Checked first so that the loop stays inside both frames.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int32 y = 0; y < a.Height(); y++)
    for (int32 x = 0; x < a.Width(); x++)
      if ((a.Row(y)[x] & 0xffffff) != (b.Row(y)[x] & 0xffffff)) return false;
  return true;
}

}  // namespace resources_test
