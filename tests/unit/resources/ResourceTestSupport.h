// Helpers for the resource tests: the resource list as the compiler builds it,
// archived objects rebuilt from resource data, and pixel measures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "storage/ResourceFormat.h"
#include "surface/Framebuffer.h"

class BArchivable;
class BBitmap;
class BPicture;

namespace resources_test {

inline constexpr rgb_color kMagenta{255, 0, 255, 255};

const std::vector<zolt::ResourceEntry>& AppEntries();
const zolt::ResourceEntry* FindEntry(type_code type, int32 id);
std::unique_ptr<BArchivable> Instantiate(const std::string& flat);

// Plays the picture onto a side x side frame filled with `background`.
zolt::Framebuffer Play(const BPicture& picture, int32 side, rgb_color background = kMagenta);
// The 'RAWT' image of `id` as it shows on screen: the picture played, or the bitmap drawn.
zolt::Framebuffer Render(int32 id);
zolt::Framebuffer FrameOf(const BBitmap& bitmap);

int Luma(rgb_color c);
int Saturation(rgb_color c);  // max - min of the channels
// Luma of the brightest minus the darkest pixel.
int Contrast(const zolt::Framebuffer& frame);
bool SameBitmapPixels(const zolt::Framebuffer& a, const zolt::Framebuffer& b);

}  // namespace resources_test
