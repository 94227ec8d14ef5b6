// The status line and the alerts of the main window.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Zolt.h"
#include "interface/Alert.h"
#include "interface/StringView.h"

namespace {

// Value that asks for a label without a number: the remembered one, or this one remembered.
constexpr long kLabelOnly = 999;
// A remembered label is cut to leave room for the three spaces after it.
constexpr int kRememberedRoom = static_cast<int>(Zolt::kStatusTextSize) - 4;

void Alert(const char* title, const char* text) {
  (new BAlert(title, text, "Ok!", nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT))->Go();
}

}  // namespace

// Bounded formatting: a label longer than the buffer is cut, never written past it.
void Zolt::RefreshSB(const char* label, long value, bool remember) {
  if (label == nullptr) label = "";
  if (value != kLabelOnly) {
    snprintf(status_text, sizeof(status_text), "%10s%3ld", label, value);
  } else {
    if (remember) snprintf(saved_label, sizeof(saved_label), "%s", label);
    snprintf(status_text, sizeof(status_text), "%10.*s   ", kRememberedRoom, saved_label);
  }
  status_view->SetText(status_text);
}

void Zolt::ErrorMsg(const char* text) { Alert("Zolt", text != nullptr ? text : ""); }

void Zolt::ErrorMsg(const char* first, const char* second) {
  std::string text = first != nullptr ? first : "";
  text += '\n';
  text += second != nullptr ? second : "";
  Alert("Zolt ", text.c_str());
}
