// A second launch asks every window to activate; only the windows that may be the main one
// do, so the main window ends active rather than a floating window, a menu or an alert.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/AppDefs.h"
#include "app/Application.h"
#include "app/Message.h"

namespace zolt::testing {
namespace {

struct KindCase {
  const char* name;
  window_look look;
  window_feel feel;
  int32 activations;  // asked of the desktop at the second launch
};

class RelaunchActivationTest : public WindowFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RelaunchActivationTest, OnlyAWindowThatMayBeTheMainOneActivates) {
  const KindCase& c = GetParam();
  BWindow* main = new BWindow(BRect(20, 20, 220, 120), "main", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
  BWindow* other = new BWindow(BRect(300, 20, 380, 60), c.name, c.look, c.feel, 0);
  other->Show();
  main->Show();
  ASSERT_TRUE(app_.Sync(other));
  ASSERT_TRUE(app_.Sync(main));
  BMessage activate(kActivateWindowRequest);
  PostToWindows(&activate);
  ASSERT_TRUE(app_.Sync(other));
  ASSERT_TRUE(app_.Sync(main));
  const auto activations = [&](BWindow* w) {
    auto record = app_.SurfaceOf(w);
    EXPECT_NE(record, nullptr);
    if (record == nullptr) return -1;
    std::lock_guard lock(record->mutex);
    return record->activations;
  };
  EXPECT_EQ(activations(main), 1) << "the main window comes to the front";
  EXPECT_EQ(activations(other), c.activations) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, RelaunchActivationTest,
                         ::testing::Values(KindCase{"second_normal", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 1},
                                           KindCase{"floating", B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL, 0},
                                           KindCase{"floating_look", B_FLOATING_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0},
                                           KindCase{"floating_feel", B_TITLED_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL,
                                                    0},
                                           KindCase{"menu", B_NO_BORDER_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL, 0},
                                           KindCase{"alert", B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolt::testing
