/*
 * Fills a PlayOptions in one left-to-right pass over the command line. A word without a leading
 * "--" is the file, and an option takes the next word as its value, which ReadNumber or
 * ReadInteger checks against its range. The first word that does not fit ends the pass, with what
 * was stored before it left in place. The file and the log path stay pointers into argv.
 */
#include "PlayOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

const char* const kPlayUsage =
    "usage: zolt-play FILE [--bpm N] [--steps N] [--pan P] [--volume V] [--timing LOG]\n"
    "  plays FILE once, or with --bpm/--steps once per step of a step sequence\n"
    "  --bpm N     20 .. 300 (140)    --steps N   1 .. 1024 (16)\n"
    "  --pan P     -5 (left) .. 5 (right) (0)    --volume V  0 .. 4 (1)\n"
    "  --timing LOG  writes the system time of every start and of every buffer\n"
    "                handed to the audio device to LOG\n";

namespace {

// The whole text must be the number, inside [low, high].
bool ReadNumber(const char* text, double low, double high, double* out) {
  char* end = nullptr;
  errno = 0;
  const double value = strtod(text, &end);
  // Turns away an empty value, trailing text as in "12x", and overflow. "inf" and "nan" parse, so
  // they need isfinite; a NaN would pass both range comparisons below.
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value)) return false;
  if (value < low || value > high) return false;
  *out = value;
  return true;
}

bool ReadInteger(const char* text, int32 low, int32 high, int32* out) {
  double value = 0;
  // Reading a double first lets "1e2" pass as 100, while 120.5 fails against its floor, 120.
  if (!ReadNumber(text, low, high, &value) || value != std::floor(value)) return false;
  *out = static_cast<int32>(value);
  return true;
}

}  // namespace

status_t ParsePlayOptions(int argc, char** argv, PlayOptions* options) {
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (strncmp(arg, "--", 2) != 0) {
      if (options->file != nullptr) return B_BAD_VALUE;
      options->file = arg;
      continue;
    }
    if (i + 1 >= argc) return B_BAD_VALUE;
    // Taken whatever it starts with, so that "--pan -5" works.
    const char* value = argv[++i];
    bool ok = false;
    if (strcmp(arg, "--bpm") == 0) {
      ok = ReadInteger(value, 20, 300, &options->bpm);
      options->sequence = true;
    } else if (strcmp(arg, "--steps") == 0) {
      ok = ReadInteger(value, 1, 1024, &options->steps);
      options->sequence = true;
    } else if (strcmp(arg, "--pan") == 0) {
      ok = ReadNumber(value, -5.0, 5.0, &options->pan);
    } else if (strcmp(arg, "--volume") == 0) {
      ok = ReadNumber(value, 0.0, 4.0, &options->volume);
    } else if (strcmp(arg, "--timing") == 0) {
      options->timing = value;
      ok = true;
    }
    if (!ok) return B_BAD_VALUE;
  }
  return options->file != nullptr ? B_OK : B_BAD_VALUE;
}
