// Writes the seed corpus of fuzz_message: small flattened messages with every
// field kind, several values, and nesting.
#include <cstdio>
#include <string>

#include "app/AppDefs.h"
#include "app/Message.h"

namespace {

// Flattens before the file is opened, so a message that cannot be flattened leaves no file behind.
bool Write(const std::string& dir, const char* name, const BMessage& message) {
  std::string flat;
  if (message.Flatten(&flat) != B_OK) return false;
  FILE* file = std::fopen((dir + "/" + name).c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(flat.data(), 1, flat.size(), file) == flat.size();
  // fclose stands to the left of && so that the file is closed even after a short write, and an
  // error that shows up only when the buffer is flushed counts too.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  // After the first failure the && chains below skip the remaining writes, and main returns 1.
  bool ok = Write(dir, "empty", BMessage('abo'));

  BMessage drop(B_SIMPLE_DATA);
  const entry_ref first("/tmp", "kick.wav"), second("/home/user/samples", "snare.flac");
  // Adding twice under one name gives a single field with two values, as "label" gets below.
  drop.AddRef("refs", &first);
  drop.AddRef("refs", &second);
  drop.AddPoint("_drop_point_", BPoint(12, 40));
  ok = ok && Write(dir, "drop", drop);

  BMessage control('vol');
  control.AddInt16("track", 3);
  control.AddInt32("be:value", 87);
  control.AddBool("on", true);
  control.AddInt8("i8", -5);
  control.AddInt64("i64", 1234567890123);
  control.AddFloat("f", 0.25f);
  control.AddDouble("d", -1e10);
  control.AddString("label", "Volume");
  control.AddString("label", "second");
  ok = ok && Write(dir, "control", control);

  BMessage archive(B_ARCHIVED_OBJECT);
  archive.AddString("class", "BBitmap");
  archive.AddRect("_frame", BRect(0, 0, 7, 7));
  archive.AddInt32("_cspace", 8);
  archive.AddInt8("_endian", 0);
  // The edges of a BRect are inclusive, so a frame from 0 to 7 is 8 pixels wide and high; at 4
  // bytes a pixel that is 256 bytes.
  const std::string pixels(8 * 8 * 4, '\x7f');
  archive.AddData("_data", B_RAW_TYPE, pixels.data(), static_cast<ssize_t>(pixels.size()));
  ok = ok && Write(dir, "archive", archive);

  BMessage nested('top');
  BMessage inner('innr');
  inner.AddUInt32("code", 'play');
  // Built from the inside out, so each message is complete when it is added. "child" in nested
  // ends up with two values of different depth: inner, which has a child itself, and innermost,
  // which has none.
  BMessage innermost('deep');
  innermost.AddString("leaf", "x");
  inner.AddMessage("child", &innermost);
  nested.AddMessage("child", &inner);
  nested.AddMessage("child", &innermost);
  ok = ok && Write(dir, "nested", nested);

  return ok ? 0 : 1;
}
