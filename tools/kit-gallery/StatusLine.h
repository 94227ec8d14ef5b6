// StatusLine: the line at the bottom of the gallery that says what happened
// last. Every report also goes to standard output as "gallery: <what> <value>",
// one line each, which the end-to-end test reads. Window thread.
#pragma once

#include <string_view>

#include "interface/StringView.h"

namespace gallery {

class StatusLine : public BStringView {
 public:
  explicit StatusLine(BRect frame);

  // `shown` is what the window says; `what` and `value` what standard output says.
  void Report(std::string_view what, std::string_view value, std::string_view shown);
};

}  // namespace gallery
