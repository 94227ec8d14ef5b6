// Writes the seed corpus of fuzz_picture: archived pictures holding every kind of
// operation, the pictures and bitmaps the program's resources hold, and one bare
// picture stream (no message around it).
#include <cstdio>
#include <memory>
#include <string>

#include "app/AppDefs.h"
#include "app/Message.h"
#include "interface/Bitmap.h"
#include "interface/Font.h"
#include "interface/Picture.h"
#include "interface/PictureRecorder.h"

namespace {

// Succeeds only if all bytes were taken and the close went through; the close runs even after a
// short write.
bool WriteBytes(const std::string& path, const void* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && ok;
}

// Takes anything archivable, so pictures and bitmaps share this path: archive into a message,
// flatten it, write the bytes. If either of the first two steps fails, no file is created.
bool Write(const std::string& dir, const char* name, const BArchivable& object) {
  BMessage archive(B_ARCHIVED_OBJECT);
  std::string flat;
  if (object.Archive(&archive) != B_OK || archive.Flatten(&flat) != B_OK) return false;
  return WriteBytes(dir + "/" + name, flat.data(), flat.size());
}

std::unique_ptr<BBitmap> Image(int32 side, color_space space) {
  // BRect edges are inclusive, hence side - 1: a side of 13 gives the bounds 0 to 12.
  auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, side - 1, side - 1), space);
  // The loop below writes side * side consecutive 32-bit values, so the color space must have four
  // bytes a pixel and rows without padding. A narrower space would be written past its end.
  auto* bits = static_cast<uint32*>(bitmap->Bits());
  // The product wraps at 32 bits and the shift keeps its upper 24 bits as color, under a fixed top
  // byte of 0xff. Pixel 0 becomes 0xff000000 and pixel 1 becomes 0xff9e3779, so neighbors differ
  // and the image is the same at every run.
  for (int32 i = 0; i < side * side; ++i) bits[i] = 0xff000000u | uint32(i * 2654435761u >> 8);
  return bitmap;
}

void Shapes(zolt::DrawTarget& t) {
  t.PushState();
  t.SetOrigin(BPoint(2, 3));
  t.SetPenSize(2);
  t.SetDrawingMode(B_OP_ALPHA);
  t.SetHighColor(make_color(10, 200, 10, 128));
  t.StrokeLine(BPoint(0, 0), BPoint(20, 9));
  t.StrokeRect(BRect(1, 1, 9, 9));
  t.FillRect(BRect(3, 3, 5, 5));
  t.FillRectWith(BRect(6, 6, 8, 8), make_color(1, 2, 3));
  t.StrokeRoundRect(BRect(0, 10, 20, 20), 3, 3);
  t.FillRoundRect(BRect(22, 10, 40, 20), 4, 2);
  t.StrokeEllipse(BRect(0, 0, 20, 20));
  t.FillEllipse(BRect(30, 0, 40, 10));
  t.StrokeArc(BRect(0, 20, 20, 40), 0, 270);
  // A negative angle here, beside the positive 270 above, so that arcs running both ways are
  // recorded.
  t.FillArc(BRect(20, 20, 40, 40), 45, -90);
  const BPoint points[] = {BPoint(1, 1), BPoint(9, 2), BPoint(5, 8)};
  t.StrokePolygon(points, true);
  t.FillPolygon(points);
  t.StrokeTriangle(points[0], points[1], points[2]);
  t.FillTriangle(points[0], points[1], points[2]);
  // Ends the state begun at the top, so the erase below no longer uses the shifted origin or the
  // pen size set there.
  t.PopState();
  t.SetLowColor(make_color(255, 203, 0));
  t.SetDrawingMode(B_OP_ERASE);
  t.FillRect(BRect(0, 0, 2, 2));
}

void Text(zolt::DrawTarget& t) {
  BFont font(be_bold_font);
  font.SetSize(12);
  font.SetRotation(90);
  t.SetFont(font);
  // 7 is the length of "Volumes" and has to follow the string if that changes.
  t.DrawString("Volumes", 7, BPoint(20, 40));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const auto button = Image(13, B_RGB32);
  const auto tile = Image(3, B_RGBA32);

  BPicture image;
  {
    // Each recorder lives in a block of its own, so it is destroyed before its picture is archived
    // or drawn into another one.
    zolt::PictureRecorder r(image);
    r.SetHighColor(make_color(0, 0, 0));
    r.SetLowColor(make_color(219, 219, 219));
    r.SetPenSize(1);
    r.SetDrawingMode(B_OP_OVER);
    r.SetOrigin(BPoint(0, 0));
    r.DrawBitmap(button.get(), button->Bounds(), button->Bounds());
  }
  BPicture shapes;
  {
    zolt::PictureRecorder r(shapes);
    Shapes(r);
  }
  BPicture text;
  {
    zolt::PictureRecorder r(text);
    Text(r);
  }
  BPicture nested;
  {
    zolt::PictureRecorder r(nested);
    // The area is 31 pixels a side and the tile 3, so whole tiles cannot fill it and some are cut
    // at an edge.
    r.TileBitmap(tile.get(), BRect(0, 0, 30, 30), BPoint(1, 2));
    // Needs the finished shapes picture, so this block has to stay after the one that records it.
    r.DrawPicture(&shapes, BPoint(5, 5));
  }
  bool ok = Write(dir, "picture-image", image) && Write(dir, "picture-shapes", shapes) &&
            Write(dir, "picture-text", text) && Write(dir, "picture-nested", nested) &&
            Write(dir, "bitmap-16", *Image(16, B_RGB32)) && Write(dir, "bitmap-rgba", *tile);
  // The same operations as in picture-shapes, but as the picture's own bytes, without archive or
  // flattened message.
  ok = ok && WriteBytes(dir + "/stream-shapes", shapes.Data().data(), shapes.Data().size());
  return ok ? 0 : 1;
}
