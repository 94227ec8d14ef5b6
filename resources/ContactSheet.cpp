/*
 * Rebuilds every image from its resource data and lays the results out on one sheet.
 * RenderContactSheet first decodes everything into cells, then works out all positions, and only
 * then sizes and paints the sheet, so a resource that fails to decode leaves the caller's sheet
 * untouched. The layout has three bands: enlarged cells with labels, a strip at actual size, and
 * an enlarged preview of the images in place. Blit serves all three, differing only in zoom.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "AppResources.h"
#include "ArtColors.h"
#include "ImageList.h"
#include "app/Archivable.h"
#include "app/Message.h"
#include "interface/Bitmap.h"
#include "interface/Font.h"
#include "interface/Painter.h"
#include "interface/Picture.h"
#include "support/TypeConstants.h"

namespace zolt::art {
namespace {

// Holds its own decoded pixels, so the layout and the preview can both read it without going back
// to the resource data.
struct Cell {
  int32 id;  // of the image resource; -1 for an icon
  std::string label;
  Framebuffer image;  // at actual size; alpha 0 where the image is transparent
};

// Plays or blits the archived object exactly as a view would show it.
bool Rebuild(const ResourceEntry& entry, int32 side, Framebuffer* out) {
  // The entry's bytes are a flattened archive, the form FlattenPictureOf and FlattenBitmapOf
  // write. The object's class is found only after instantiation, hence the two casts; a null
  // object or another class ends in false.
  BMessage archive;
  if (archive.Unflatten(entry.data.data(), ssize_t(entry.data.size())) != B_OK) return false;
  const std::unique_ptr<BArchivable> object(instantiate_object(&archive));
  out->Resize(side, side);
  // Magenta is laid down first, so pixels the object fails to cover stand out on the sheet.
  out->Fill(rgb_color{255, 0, 255, 255});
  Painter painter(*out);
  if (const auto* picture = dynamic_cast<const BPicture*>(object.get())) {
    picture->Play(painter);
    return true;
  }
  if (const auto* bitmap = dynamic_cast<const BBitmap*>(object.get())) {
    painter.DrawBitmap(bitmap, bitmap->Bounds(), bitmap->Bounds());
    return true;
  }
  return false;
}

// Transparent pixels show a light checkerboard, as image viewers do.
rgb_color Over(rgb_color c, int32 x, int32 y) {
  // Any alpha above zero counts as fully opaque; nothing is blended. The checks are 4 sheet pixels
  // wide and start at the image's own corner, so at zoom 8 one transparent image pixel shows a 2 x
  // 2 group of them.
  if (c.alpha != 0) return rgb_color{c.red, c.green, c.blue, 255};
  return ((x / 4 + y / 4) % 2 == 0) ? rgb_color{236, 236, 236, 255} : rgb_color{250, 250, 250, 255};
}

// Walks the enlarged pixels and divides back to find the source: at zoom 8, columns 16 to 23 all
// show source column 2. Parts that fall outside the sheet are skipped.
void Blit(Framebuffer& sheet, const Framebuffer& image, int32 left, int32 top, int32 zoom) {
  for (int32 y = 0; y < image.Height() * zoom; y++) {
    for (int32 x = 0; x < image.Width() * zoom; x++) {
      const int32 sx = left + x, sy = top + y;
      if (sx < 0 || sy < 0 || sx >= sheet.Width() || sy >= sheet.Height()) continue;
      sheet.Row(sy)[sx] = PackColor(Over(image.ColorAt(x / zoom, y / zoom), x, y));
    }
  }
}

// The images where the program puts them: step and link buttons on a track
// row standing on the tiled background, and the pattern arrows on a panel.
Framebuffer Preview(const std::vector<Cell>& cells) {
  // The search result is dereferenced directly, so each id asked for below has to be among the
  // cells. Icons carry -1 and never match.
  const auto image = [&](int32 id) -> const Framebuffer& {
    return std::find_if(cells.begin(), cells.end(), [id](const Cell& cell) { return cell.id == id; })->image;
  };
  Framebuffer frame(300, 92);
  // Image 11 is repeated by taking coordinates modulo 80, the side of the tile; at x = 85 its
  // column 5 shows again.
  for (int32 y = 0; y < frame.Height(); y++)
    for (int32 x = 0; x < frame.Width(); x++) frame.Row(y)[x] = image(11).Row(y % 80)[x % 80];
  // Copies packed pixels as they are, alpha included. Only the right and bottom edges are clipped,
  // so left and top must not be negative.
  const auto put = [&](const Framebuffer& picture, int32 left, int32 top) {
    for (int32 y = 0; y < picture.Height(); y++)
      for (int32 x = 0; x < picture.Width(); x++)
        if (left + x < frame.Width() && top + y < frame.Height()) frame.Row(top + y)[left + x] = picture.Row(y)[x];
  };
  Painter painter(frame);
  painter.FillRectWith(BRect(0, 0, 299, 21), kPanel);
  painter.FillRectWith(BRect(0, 22, 299, 22), kShadow);
  put(image(0), 8, 4);
  put(image(2), 24, 4);
  put(image(1), 40, 4);
  put(image(3), 56, 4);
  for (int32 row = 0; row < 2; row++) {
    // The rows start at 32 and 60, and each is 25 pixels high, so a 19-pixel step button placed 3
    // down has 3 free pixels above and below.
    const int32 top = 32 + row * 28;
    painter.FillRectWith(BRect(4, float(top), 295, float(top + 24)), kPanel);
    painter.FillRectWith(BRect(4, float(top), 295, float(top)), kWhite);
    painter.FillRectWith(BRect(4, float(top + 24), 295, float(top + 24)), kShadow);
    // Adding the row number shifts the pattern: steps 0, 4 and 8 are lit in the first row, 3, 7
    // and 11 in the second.
    for (int32 step = 0; step < 12; step++) put(image((step + row) % 4 == 0 ? 101 : 100), 8 + step * 21, top + 3);
    put(image(row == 0 ? 4 : 5), 264, top + 8);
    put(image(10), 276, top + 8);
  }
  return frame;
}

}  // namespace

status_t RenderContactSheet(const std::vector<ResourceEntry>& entries, Framebuffer* sheet) {
  if (sheet == nullptr) return B_BAD_VALUE;
  std::vector<Cell> cells;
  for (const ImageResource& image : AppImages()) {
    const ResourceEntry* entry = FindResource(entries, B_RAW_TYPE, image.id);
    Cell cell{image.id, std::to_string(image.id) + "  \"" + image.name + "\"", {}};
    if (entry == nullptr || !Rebuild(*entry, image.side, &cell.image)) return B_BAD_DATA;
    cells.push_back(std::move(cell));
  }
  // The icons come after the images and use the colour-map decoder, since their data is index
  // bytes and not an archive.
  for (const auto& [type, side, label] : {std::tuple{kLargeIconType, kLargeIconSide, "ICON 101  32 x 32"},
                                          std::tuple{kMiniIconType, kMiniIconSide, "MICN 101  16 x 16"}}) {
    const ResourceEntry* entry = FindResource(entries, type, kIconId);
    Cell cell{-1, label, {}};
    if (entry == nullptr || !DecodeIconEntry(*entry, side, &cell.image)) return B_BAD_DATA;
    cells.push_back(std::move(cell));
  }

  constexpr int32 kMargin = 24, kGap = 24, kLabel = 22, kMaxWidth = 1100;
  // Flow the enlarged cells into rows, then a strip of every image at actual size.
  struct Placed {
    // Points into cells, which must not grow or move once placement has begun.
    const Cell* cell;
    int32 x, y;
  };
  std::vector<Placed> placed;
  int32 x = kMargin, y = kMargin, rowHeight = 0, width = 0;
  for (const Cell& cell : cells) {
    const int32 w = cell.image.Width() * kSheetZoom, h = cell.image.Height() * kSheetZoom;
    // The first test keeps an image wider than the sheet's limit from wrapping forever onto new
    // rows: the first cell in a row is always accepted. A 13-pixel image takes 104 pixels, so
    // after one at x = 24 the next starts at 152.
    if (x > kMargin && x + w > kMaxWidth - kMargin) {
      x = kMargin;
      y += rowHeight + kLabel + kGap;
      rowHeight = 0;
    }
    placed.push_back({&cell, x, y});
    // Only the enlarged cells set the sheet's width. The strip and the preview are not measured,
    // and Blit drops whatever passes the right edge.
    width = std::max(width, x + w + kMargin);
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  // The last row is never closed by a wrap, so its height and label space are added here.
  const int32 stripTop = y + rowHeight + kLabel + kGap;
  int32 stripHeight = 0;
  for (const Cell& cell : cells) stripHeight = std::max(stripHeight, cell.image.Height());
  const Framebuffer preview = Preview(cells);
  constexpr int32 kPreviewZoom = 2;
  const int32 previewTop = stripTop + kLabel + stripHeight + kGap;

  sheet->Resize(width, previewTop + kLabel + preview.Height() * kPreviewZoom + kMargin);
  sheet->Fill(kPanel);
  Painter painter(*sheet);
  // Works on a copy, so the new size does not reach the shared plain font.
  BFont font(*be_plain_font);
  font.SetSize(12.0f);
  painter.SetFont(font);
  painter.SetHighColor(kBlack);
  for (const Placed& p : placed) {
    const int32 w = p.cell->image.Width() * kSheetZoom, h = p.cell->image.Height() * kSheetZoom;
    painter.SetHighColor(kShadow);
    // The outline runs one pixel outside the image on each side, so the Blit that follows does not
    // cover it.
    painter.StrokeRect(BRect(float(p.x - 1), float(p.y - 1), float(p.x + w), float(p.y + h)));
    Blit(*sheet, p.cell->image, p.x, p.y, kSheetZoom);
    painter.SetHighColor(kBlack);
    painter.DrawString(p.cell->label.c_str(), int32(p.cell->label.size()), BPoint(float(p.x), float(p.y + h + 16)));
  }
  const char kStrip[] = "actual size";
  painter.DrawString(kStrip, int32(sizeof(kStrip) - 1), BPoint(float(kMargin), float(stripTop + 12)));
  int32 stripX = kMargin;
  for (const Cell& cell : cells) {
    Blit(*sheet, cell.image, stripX, stripTop + kLabel, 1);
    stripX += cell.image.Width() + 12;
  }
  const char kInPlace[] = "in place, twice enlarged";
  painter.DrawString(kInPlace, int32(sizeof(kInPlace) - 1), BPoint(float(kMargin), float(previewTop + 12)));
  Blit(*sheet, preview, kMargin, previewTop + kLabel, kPreviewZoom);
  return B_OK;
}

}  // namespace zolt::art
