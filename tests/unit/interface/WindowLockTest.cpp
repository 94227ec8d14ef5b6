// The kit methods that change a shown window or its views abort, naming themselves, when the
// caller does not hold the window's lock (test builds are debug builds); with the lock, or on a
// view not attached to any window, they just work.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "WindowTestSupport.h"
#include "interface/Box.h"
#include "interface/CheckBox.h"
#include "interface/StringView.h"
#include "interface/TextControl.h"

namespace zolt::testing {
namespace {

// Runs one table of calls twice against a shown window: without its lock, where the process must
// die with the method's name in its output, and with it, where the window must still respond
// afterwards. SetUp builds the window and its views afresh for each test and keeps plain pointers
// to them here, from which each table entry picks its target. The window owns the views once they
// are added, so these pointers do not keep them alive. A separate test covers views without a
// window.
struct Parts {
  BWindow* window;
  BView* view;
  BCheckBox* check;
  BTextControl* text;
  BStringView* label;
  BBox* box;
};

struct LockCase {
  // Serves as the pattern the death message must match and as the source of the test's name, so it
  // has to be unique. It names the class that makes the check: setting a check box's value is
  // listed as BControl::SetValue.
  const char* method;  // as the assertion names it
  std::function<void(const Parts&)> call;
};

// Lets the test framework print a case by its method name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const LockCase& c) { return out << c.method; }

class WindowLockTest : public WindowFixture, public ::testing::WithParamInterface<LockCase> {
 protected:
  void SetUp() override {
    // The window has its own thread, and a plain fork would copy only the calling one. This style
    // starts the test program anew for the child, which runs SetUp again and so has a working
    // window to call. It must be set before EXPECT_DEATH is reached.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    BWindow* window = MakePlainWindow();
    parts_.window = window;
    parts_.view = new BView(BRect(0, 0, 49, 29), "view", B_FOLLOW_NONE, B_WILL_DRAW);
    parts_.check = new BCheckBox(BRect(0, 30, 99, 49), "check", "Mute", new BMessage('chk '));
    parts_.text = new BTextControl(BRect(0, 50, 99, 69), "text", nullptr, "120", new BMessage('txt '));
    parts_.label = new BStringView(BRect(100, 0, 199, 19), "label", "Ready");
    parts_.box = new BBox(BRect(100, 20, 199, 99), "box");
    // The casts give every element the type BView*, without which the list's element type could
    // not be deduced.
    for (BView* v : {parts_.view, static_cast<BView*>(parts_.check), static_cast<BView*>(parts_.text),
                     static_cast<BView*>(parts_.label), static_cast<BView*>(parts_.box)}) {
      window->AddChild(v);  // the creator holds the lock until the first Show
    }
    // The first Show gives up the creator's lock and starts the window's thread, so from here on
    // the test holds no lock, which is the state the death test needs.
    window->Show();
    ASSERT_TRUE(app_.Sync(window));
  }
  Parts parts_{};
};

TEST_P(WindowLockTest, WithoutTheLockTheMethodAbortsNamingItself) {
  const LockCase& c = GetParam();
  // The call runs and aborts in a child process, so the window in this process is left unchanged.
  EXPECT_DEATH(c.call(parts_), c.method);
}

TEST_P(WindowLockTest, WithTheLockTheMethodRuns) {
  ASSERT_TRUE(parts_.window->Lock());
  GetParam().call(parts_);
  parts_.window->Unlock();
  // Goes through the window's thread after the call, so a change that left the window stuck or
  // still locked would show up here.
  EXPECT_TRUE(app_.Sync(parts_.window));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, WindowLockTest,
    ::testing::Values(
        LockCase{"BView::AddChild", [](const Parts& p) { p.view->AddChild(new BView(BRect(0, 0, 4, 4), "c", 0, 0)); }},
        LockCase{"BView::RemoveChild", [](const Parts& p) { (void)p.view->RemoveChild(p.view->ChildAt(0)); }},
        LockCase{"BView::MoveTo", [](const Parts& p) { p.view->MoveTo(5, 5); }},
        LockCase{"BView::ResizeTo", [](const Parts& p) { p.view->ResizeTo(20, 20); }},
        LockCase{"BView::ScrollTo", [](const Parts& p) { p.view->ScrollTo(BPoint(1, 1)); }},
        LockCase{"BView::SetFlags", [](const Parts& p) { p.view->SetFlags(B_WILL_DRAW | B_PULSE_NEEDED); }},
        LockCase{"BView::Hide", [](const Parts& p) { p.view->Hide(); }},
        LockCase{"BView::Show", [](const Parts& p) { p.view->Show(); }},
        LockCase{"BView::MakeFocus", [](const Parts& p) { p.view->MakeFocus(true); }},
        LockCase{"BView::SetViewColor", [](const Parts& p) { p.view->SetViewColor(10, 20, 30); }},
        LockCase{"BView::ClearViewBitmap", [](const Parts& p) { p.view->ClearViewBitmap(); }},
        LockCase{"BView::SetFont", [](const Parts& p) { p.view->SetFont(be_bold_font); }},
        LockCase{"BView::Invalidate", [](const Parts& p) { p.view->Invalidate(); }},
        LockCase{"BControl::SetValue", [](const Parts& p) { p.check->SetValue(B_CONTROL_ON); }},
        LockCase{"BControl::SetLabel", [](const Parts& p) { p.check->SetLabel("Solo"); }},
        LockCase{"BControl::SetEnabled", [](const Parts& p) { p.check->SetEnabled(false); }},
        LockCase{"BTextControl::SetText", [](const Parts& p) { p.text->SetText("90"); }},
        LockCase{"BStringView::SetText", [](const Parts& p) { p.label->SetText("Playing"); }},
        LockCase{"BBox::SetLabel", [](const Parts& p) { p.box->SetLabel("Pattern"); }},
        LockCase{"BWindow::AddChild",
                 [](const Parts& p) { p.window->AddChild(new BView(BRect(0, 0, 4, 4), "c", 0, 0)); }},
        LockCase{"BWindow::RemoveChild",
                 [](const Parts& p) {
                   // This is the first view added in SetUp. It is deleted only if RemoveChild
                   // succeeded, because otherwise the window would still own it.
                   BView* child = p.window->ChildAt(0);
                   if (p.window->RemoveChild(child)) delete child;
                 }},
        LockCase{"BWindow::MoveTo", [](const Parts& p) { p.window->MoveTo(30, 40); }},
        LockCase{"BWindow::ResizeTo", [](const Parts& p) { p.window->ResizeTo(150, 90); }},
        LockCase{"BWindow::SetSizeLimits", [](const Parts& p) { p.window->SetSizeLimits(50, 500, 50, 500); }},
        LockCase{"BWindow::SetTitle", [](const Parts& p) { p.window->SetTitle("Zolt"); }},
        LockCase{"BWindow::SetPulseRate", [](const Parts& p) { p.window->SetPulseRate(100'000); }},
        LockCase{"BWindow::AddShortcut", [](const Parts& p) { p.window->AddShortcut('P', 0, new BMessage('play')); }},
        LockCase{"BWindow::RemoveShortcut", [](const Parts& p) { p.window->RemoveShortcut('P', 0); }}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so each colon is replaced:
      // "BView::Hide" becomes "BView__Hide".
      std::string name = info.param.method;
      for (char& ch : name) {
        if (ch == ':') ch = '_';
      }
      return name;
    });

TEST(WindowLock, AViewOnNoWindowNeedsNoLock) {
  // Lives on the stack, while its child comes from the heap because the parent deletes its
  // children when it is destroyed.
  BView view(BRect(0, 0, 9, 9), "alone", B_FOLLOW_NONE, 0);
  view.AddChild(new BView(BRect(0, 0, 4, 4), "child", 0, 0));
  view.MoveTo(3, 3);
  view.SetViewColor(1, 2, 3);
  // With no window there is nothing to redraw; the point is that the call returns instead of
  // aborting over a lock that cannot exist.
  view.Invalidate();
  EXPECT_EQ(view.CountChildren(), 1);
  EXPECT_EQ(view.Frame().LeftTop(), BPoint(3, 3));
}

}  // namespace
}  // namespace zolt::testing
