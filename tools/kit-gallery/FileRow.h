// FileRow: one row of the list, for one dropped file: its name, a Mute check
// box, a volume slider and a few pads that light up, and a pop-up menu on a
// right click. Window thread; owns its controls as child views.
#pragma once

#include <string>

#include "interface/View.h"

class BCheckBox;
class BSlider;

namespace gallery {

class StatusLine;

class FileRow : public BView {
 public:
  static constexpr float kHeight = 30;
  static constexpr int32 kPads = 4;
  // What the row's parent gets when the pop-up says "Remove": "row" (pointer).
  static constexpr uint32 kRemoveRequest = 'gRRm';

  FileRow(BRect frame, const std::string& name, StatusLine* status);

  void AllAttached() override;
  void Draw(BRect updateRect) override;
  void MouseDown(BPoint where) override;
  void MessageReceived(BMessage* message) override;

  const std::string& FileName() const { return file_name_; }

 private:
  void PopUp(BPoint where);
  void Report(const std::string& what, const std::string& value);

  std::string file_name_;
  StatusLine* status_;
  BCheckBox* mute_;
  BSlider* volume_;
};

}  // namespace gallery
