/*
 * Turns the drawn artwork, the identity strings, the launch flag, the version record and the icons
 * into one list of resource entries, and reads entries back out of such a list. Images come first:
 * each is drawn, then archived as a bitmap or a picture according to its kind. The list is built
 * locally and handed over only after CheckResourceEntries accepts it, so a failed build leaves the
 * caller's vector as it was. Readers find an entry by type and id, then decode its bytes.
 */
#include "AppResources.h"

#include <cstring>
#include <span>

#include "AppVersion.h"
#include "Artwork.h"
#include "IconColorMap.h"
#include "ImageArchive.h"
#include "ImageList.h"
#include "app/Message.h"
#include "app/Roster.h"
#include "interface/Bitmap.h"
#include "support/TypeConstants.h"

namespace zolt::art {
namespace {

// Counting one past the length takes in the terminating NUL, so "ab" becomes three bytes.
std::string WithNul(const char* text) { return std::string(text, std::char_traits<char>::length(text) + 1); }

// Shifting the value out byte by byte gives the same order on any host: 0x01020304 is stored as 04
// 03 02 01.
std::string LittleEndian32(uint32 value) {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out.push_back(char(value >> shift));
  return out;
}

}  // namespace

status_t BuildAppResources(std::vector<ResourceEntry>* out) {
  if (out == nullptr) return B_BAD_VALUE;
  std::vector<ResourceEntry> entries;
  for (const ImageResource& image : AppImages()) {
    std::string data;
    const Framebuffer frame = image.draw();
    const status_t status =
        image.kind == ImageClass::kBitmap ? FlattenBitmapOf(frame, &data) : FlattenPictureOf(frame, &data);
    if (status != B_OK) return status;
    entries.push_back({B_RAW_TYPE, image.id, image.name, std::move(data)});
  }

  std::string fileTypes;
  // An empty message is flattened here, so the file-type list names no types but is still a
  // readable message.
  if (const status_t status = BMessage().Flatten(&fileTypes); status != B_OK) return status;

  entries.push_back({kMimeStringType, 1, "BEOS:APP_SIG", WithNul(kAppSignature)});
  entries.push_back({kMimeStringType, 2, "BEOS:TYPE", WithNul(kAppFileType)});
  entries.push_back({kAppFlagsType, 1, "BEOS:APP_FLAGS", LittleEndian32(B_SINGLE_LAUNCH)});
  entries.push_back({kAppVersionType, 1, "BEOS:APP_VERSION", EncodeVersionRecord(ZoltVersion(), SystemVersion())});
  entries.push_back({kLargeIconType, kIconId, "BEOS:L:STD_ICON", EncodeIcon(DrawAppIcon(kLargeIconSide))});
  entries.push_back({kMiniIconType, kIconId, "BEOS:M:STD_ICON", EncodeIcon(DrawAppIcon(kMiniIconSide))});
  entries.push_back({kMessageType, 1, "BEOS:FILE_TYPES", std::move(fileTypes)});

  if (const status_t status = CheckResourceEntries(entries); status != B_OK) return status;
  *out = std::move(entries);
  return B_OK;
}

const ResourceEntry* FindResource(const std::vector<ResourceEntry>& entries, type_code type, int32 id) {
  for (const ResourceEntry& entry : entries)
    if (entry.type == type && entry.id == id) return &entry;
  return nullptr;
}

bool DecodeIconEntry(const ResourceEntry& entry, int32 side, Framebuffer* out) {
  const auto icon = DecodeIcon(std::span(reinterpret_cast<const uint8*>(entry.data.data()), entry.data.size()), side);
  if (icon == nullptr) return false;
  out->Resize(side, side);
  const auto* bits = static_cast<const uint8*>(icon->Bits());
  // Rows are copied one at a time because the bitmap's stride may be wider than the 4 * side bytes
  // of pixels.
  for (int32 y = 0; y < side; y++)
    std::memcpy(out->Row(y), bits + size_t(y) * size_t(icon->BytesPerRow()), size_t(side) * 4);
  return true;
}

}  // namespace zolt::art
