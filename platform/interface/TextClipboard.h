// TextClipboard: plain text shared with other programs through the desktop's
// clipboard when a native display runs (its calls are made on the main
// thread), or within the process otherwise (headless). Any thread.
#pragma once

#include <string>

namespace zolt {

class TextClipboard {
 public:
  static void SetText(const std::string& text);
  static std::string Text();
};

}  // namespace zolt
