// File drops: one gesture is one B_SIMPLE_DATA message with a "refs" entry per
// file, delivered to the view under the drop point and passed up the parents
// to the window when a view does not take it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "WindowTestSupport.h"
#include "app/AppDefs.h"
#include "storage/EntryRef.h"

namespace zolt::testing {
namespace {

// Takes drops only when told to; logs what it took.
class DropTarget : public LogView {
 public:
  // With takes false the view passes drops on, which lets one class play both the taker and the
  // refuser.
  DropTarget(BRect frame, const char* name, HookLog* log, bool takes)
      : LogView(frame, name, log, B_FOLLOW_NONE, 0), takes_(takes) {}
  void MessageReceived(BMessage* message) override {
    if (!takes_ || message->what != B_SIMPLE_DATA) {
      // The base class gets everything not taken here; this is the step that sends a drop on to
      // the parent.
      LogView::MessageReceived(message);
      return;
    }
    Describe(this, message);
  }
  // Static and given the view to log through, so that the window can describe its drops in the
  // same form.
  static void Describe(LogView* where, BMessage* message) {
    type_code type = 0;
    int32 count = 0;
    // The count comes from the field's header and the names from reading entry by entry until one
    // fails, so a disagreement between them shows up in the logged line.
    message->GetInfo("refs", &type, &count);
    std::string names;
    entry_ref ref;
    for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) names += std::string(" ") + ref.name;
    where->Add("drop " + std::to_string(count) + names + (message->WasDropped() ? " dropped at " : " ?") +
               At(message->DropPoint()));
  }

 private:
  bool takes_;
};

class DropWindow : public BWindow {
 public:
  explicit DropWindow(HookLog* log) : BWindow(BRect(100, 50, 299, 149), "drops", B_TITLED_WINDOW, 0) {
    // A window has no log of its own, so this view writes for it under the name "window". Its
    // frame lies above and left of the content, out of reach of the drop points.
    catcher_ = new LogView(BRect(-1, -1, -1, -1), "window", log);
    AddChild(catcher_);
  }
  void MessageReceived(BMessage* message) override {
    if (message->what == B_SIMPLE_DATA) {
      DropTarget::Describe(catcher_, message);
      return;
    }
    BWindow::MessageReceived(message);
  }

 private:
  LogView* catcher_;
};

struct DropCase {
  const char* name;
  bool child_takes;
  bool parent_takes;
  BPoint where;  // window coordinates
  // The one log line wanted: who took it, the number of files, their names in order and the drop
  // point on screen. A drop at (25, 25) in the window reads 100 + 25, 50 + 25, so 125,75.
  const char* expected;
};

class DropTest : public WindowFixture, public ::testing::WithParamInterface<DropCase> {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
    char dir_template[] = "/tmp/zolt-drop-XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    dir_ = dir_template;
    for (const char* name : {"kick.wav", "snare.wav", "hat.wav"}) {
      paths_.push_back(dir_ + "/" + name);
      // The temporary stream closes at the end of the statement, so the file is complete on disk
      // before any drop.
      std::ofstream(paths_.back()) << "x";
    }
  }
  void TearDown() override {
    // Files go first, as rmdir removes only an empty directory.
    for (const std::string& p : paths_) unlink(p.c_str());
    rmdir(dir_.c_str());
  }
  std::string dir_;
  std::vector<std::string> paths_;
};

TEST_P(DropTest, OneGestureIsOneMessageThatGoesUpUntilTaken) {
  const DropCase& c = GetParam();
  auto* w = MakeWindow<DropWindow>(&log);
  auto* parent = new DropTarget(BRect(10, 10, 89, 89), "parent", &log, c.parent_takes);
  // The child's frame is relative to the parent: 10 + 10 = 20 to 10 + 29 = 39 in the window, so
  // (25, 25) hits it. The point (150, 90) is past the parent's edge at 89 and goes to the window.
  parent->AddChild(new DropTarget(BRect(10, 10, 29, 29), "child", &log, c.child_takes));
  w->AddChild(parent);
  w->Show();
  // Drops what showing the window logged, leaving only the drop's own line to compare.
  Clear(w, &log);
  EventInjector(w).DropFiles(paths_, c.where);
  // Comparing the whole log also rules out one message per file, or a second view that takes the
  // same drop.
  EXPECT_EQ(Settled(w, log), (HookLog{c.expected}));
}

// Drop points on screen: the window's content starts at (100, 50).
INSTANTIATE_TEST_SUITE_P(
    Routes, DropTest,
    ::testing::Values(
        DropCase{"child_takes", true, true, {25, 25}, "child:drop 3 kick.wav snare.wav hat.wav dropped at 125,75"},
        DropCase{"parent_takes", false, true, {25, 25}, "parent:drop 3 kick.wav snare.wav hat.wav dropped at 125,75"},
        DropCase{"window_takes", false, false, {25, 25}, "window:drop 3 kick.wav snare.wav hat.wav dropped at 125,75"},
        DropCase{
            "outside_views", true, true, {150, 90}, "window:drop 3 kick.wav snare.wav hat.wav dropped at 250,140"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the base fixture, since DropTest is parameterised and needs no files here.
TEST_F(WindowFixture, DropOfNoReadablePathDeliversNothing) {
  auto* w = MakeWindow<DropWindow>(&log);
  w->Show();
  Clear(w, &log);
  EventInjector(w).DropFiles({""}, BPoint(5, 5));
  // The window would log even a drop with a count of 0, so an empty log means no message was sent
  // at all.
  EXPECT_TRUE(Settled(w, log).empty());
}

}  // namespace
}  // namespace zolt::testing
