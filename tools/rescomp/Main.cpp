// rescomp: writes the resource section of the Zolt executable from the artwork
// of resources/, and on request PNGs of the icon and a contact sheet.
//   rescomp --resources <file> [--icon-png <side> <file>]... [--contact-sheet <file>]
// Exits 0 when everything asked for was written, 1 otherwise (with a reason on
// standard error), 2 for a malformed command line.
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "resources/AppResources.h"
#include "resources/ContactSheet.h"
#include "storage/ResourceFormat.h"
#include "testing/Png.h"

namespace {

struct IconPng {
  int32 side;
  std::string path;
};

struct Options {
  std::string resources;
  std::vector<IconPng> icons;
  std::string sheet;
};

bool Parse(std::span<char*> args, Options* options) {
  for (size_t i = 0; i < args.size(); i++) {
    const std::string arg = args[i];
    const size_t left = args.size() - i - 1;
    if (arg == "--resources" && left >= 1) {
      options->resources = args[++i];
    } else if (arg == "--contact-sheet" && left >= 1) {
      options->sheet = args[++i];
    } else if (arg == "--icon-png" && left >= 2) {
      const std::string side = args[++i];
      if (side != "32" && side != "16") return false;
      options->icons.push_back({std::stoi(side), args[++i]});
    } else {
      return false;
    }
  }
  return !options->resources.empty() || !options->icons.empty() || !options->sheet.empty();
}

bool WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), std::streamsize(content.size()));
  return bool(out.flush());
}

// The icon as the program shows it: decoded through the colour map.
bool WriteIconPng(const std::vector<zolt::ResourceEntry>& entries, const IconPng& icon) {
  const type_code type = icon.side == zolt::art::kLargeIconSide ? zolt::art::kLargeIconType : zolt::art::kMiniIconType;
  const zolt::ResourceEntry* entry = zolt::art::FindResource(entries, type, zolt::art::kIconId);
  zolt::Framebuffer frame;
  if (entry == nullptr || !zolt::art::DecodeIconEntry(*entry, icon.side, &frame)) return false;
  return zolt::testing::WritePng(frame, icon.path);
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "rescomp: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(std::span(argv + 1, size_t(argc - 1)), &options)) {
    std::fprintf(stderr, "usage: rescomp --resources <file> [--icon-png 32|16 <file>]... [--contact-sheet <file>]\n");
    return 2;
  }
  std::vector<zolt::ResourceEntry> entries;
  if (zolt::art::BuildAppResources(&entries) != B_OK) return Fail("cannot build the resources");
  if (!options.resources.empty() && !WriteFile(options.resources, zolt::BuildResourceBlob(entries)))
    return Fail("cannot write " + options.resources);
  for (const IconPng& icon : options.icons)
    if (!WriteIconPng(entries, icon)) return Fail("cannot write " + icon.path);
  if (!options.sheet.empty()) {
    zolt::Framebuffer sheet;
    if (zolt::art::RenderContactSheet(entries, &sheet) != B_OK) return Fail("cannot render the contact sheet");
    if (!zolt::testing::WritePng(sheet, options.sheet)) return Fail("cannot write " + options.sheet);
  }
  return 0;
}
