/*
 * Writes each report to standard output and then shows its text in the view.
 */
#include "StatusLine.h"

#include <cstdio>
#include <string>

namespace gallery {

StatusLine::StatusLine(BRect frame)
    : BStringView(frame, "status", "Drop sound files on the list below.", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM) {}

void StatusLine::Report(std::string_view what, std::string_view value, std::string_view shown) {
  // A string_view need not end in a null, hence the lengths. An empty value drops the space too:
  // "gallery: quit".
  std::printf("gallery: %.*s%s%.*s\n", int(what.size()), what.data(), value.empty() ? "" : " ", int(value.size()),
              value.data());
  // Piped output is buffered in blocks, so a reader would otherwise wait.
  std::fflush(stdout);
  SetText(std::string(shown).c_str());
}

}  // namespace gallery
