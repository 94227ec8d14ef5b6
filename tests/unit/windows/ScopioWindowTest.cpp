// The oscilloscope window: where it opens and how often it pulses, the close box that only
// tells the owner, and the picture following the synthesizer's real output while an audio
// thread renders it: moving while a sound plays, back on the centre line in silence.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "PulledAudio.h"
#include "WindowsTestSupport.h"
#include "app/ZoltMessages.h"
#include "midi/Samples.h"
#include "windows/ScopioWindow.h"
#include "windows/TileView.h"

namespace zolt::testing {
namespace {

constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kGreen = {10, 200, 10, 255};
constexpr rgb_color kRed = {200, 10, 10, 255};
constexpr auto kPatience = std::chrono::seconds(5);

class ScopioWindowTest : public AuxWindowFixture {
 protected:
  void MakeWindow(BSynth* synth) {
    window = new ScopioWindow(synth, owner);
    window->Show();
    Settle(window);
  }

  // Pixels of a trace colour off the centre row: 0 when both traces rest on it.
  static int32 OffCentre(const Framebuffer& f) {
    int32 count = 0;
    for (int32 y = 0; y <= 30; y++) {
      if (y == 15) continue;
      for (int32 x = 0; x <= 79; x++) {
        const rgb_color c = f.ColorAt(x, y);
        if (x != 40 && (c == kGreen || c == kRed)) count++;
      }
    }
    return count;
  }
  // Both traces are a dot on the centre row in every column.
  static bool OnCentreLine(const Framebuffer& f) {
    for (int32 x = 0; x <= 79; x++) {
      if (x == 40) continue;
      if (f.ColorAt(x, 15) != (x < 40 ? kGreen : kRed)) return false;
    }
    return OffCentre(f) == 0;
  }
  // Shots until `wanted` holds for one; false when none did in a few seconds.
  template <typename Pred>
  bool ShotUntil(Pred wanted) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (wanted(Shot(window))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  ScopioWindow* window = nullptr;
};

// Holds its window's thread in the middle of the next drawing, right after the synthesizer's
// frames were copied, with the window locked.
class HeldTileView : public TileView {
 public:
  using TileView::TileView;
  std::atomic<bool> hold{false};
  Gate entered;
  Gate released;

 protected:
  int32 FetchAudio(int16* left, int16* right, int32 max_frames) override {
    const int32 n = TileView::FetchAudio(left, right, max_frames);
    if (hold.exchange(false)) {
      entered.Open();
      (void)released.Wait();
    }
    return n;
  }
};

TEST_F(ScopioWindowTest, OpensTinyAndFloatingAndPulsesAtTheKitsFloor) {
  MakeWindow(be_synth);
  Locked(window, [&] {
    EXPECT_EQ(window->Frame(), BRect(450, 3, 530, 34));
    EXPECT_STREQ(window->Title(), "Scopio 0.2");
    EXPECT_EQ(window->Look(), B_FLOATING_WINDOW_LOOK);
    EXPECT_EQ(window->Feel(), B_FLOATING_APP_WINDOW_FEEL);
    EXPECT_EQ(window->Flags(), 0x00080052u);
    EXPECT_EQ(window->PulseRate(), 20000) << "50 pictures a second";
    ASSERT_EQ(window->CountChildren(), 1);
    EXPECT_EQ(window->ChildAt(0), window->scope_view);
    EXPECT_EQ(window->scope_view->Frame(), BRect(0, 0, 79, 30));
    EXPECT_EQ(window->scope_view->synth, be_synth);
    EXPECT_EQ(window->synth, be_synth);
    EXPECT_EQ(window->owner, owner);
  });
}

TEST_F(ScopioWindowTest, TheCloseBoxOnlyTellsTheOwner) {
  MakeWindow(nullptr);
  (void)OwnerCodes(window);
  EventInjector input(window);
  for (int round = 0; round < 2; round++) {
    input.CloseBox();
    EXPECT_EQ(OwnerCodes(window), (std::vector<uint32>{kMsgShowScope})) << "round " << round;
    Locked(window, [&] { EXPECT_FALSE(window->IsHidden()) << "the owner hides it, not the window"; });
  }
}

TEST_F(ScopioWindowTest, WithoutASynthesizerOnlyTheDividerShows) {
  MakeWindow(nullptr);
  const Framebuffer f = Shot(window);
  EXPECT_NE(f.ColorAt(40, 15), kBlack);
  EXPECT_EQ(f.ColorAt(0, 15), kBlack);
  EXPECT_EQ(f.ColorAt(41, 15), kBlack);
  Locked(window, [&] { EXPECT_EQ(window->scope_view->wanted_frames, 0); });
}

TEST_F(ScopioWindowTest, MovesWithAPlayingSoundAndRestsInSilence) {
  PulledAudio audio;
  ASSERT_TRUE(audio.Opened());
  MakeWindow(&SharedSynth());
  EXPECT_TRUE(ShotUntil(OnCentreLine)) << "nothing has sounded yet";

  // A full-scale square, looped for as long as it plays.
  std::vector<int16> square(1000);
  for (size_t k = 0; k < square.size(); k++) square[k] = (k / 50) % 2 == 0 ? 32767 : -32768;
  BSamples player;
  player.Start(square.data(), int32(square.size()), 2, 1, 44100.0, 0, int32(square.size()), 1.0, 0.0, 0, nullptr,
               nullptr);
  EXPECT_TRUE(ShotUntil([](const Framebuffer& f) { return OffCentre(f) > 100; }))
      << "the traces leave the centre line while the square plays";
  Locked(window, [&] { EXPECT_EQ(window->scope_view->wanted_frames, 1024); });

  player.Stop();
  EXPECT_TRUE(ShotUntil(OnCentreLine)) << "and come back to it once the sound has stopped";
  EXPECT_GT(audio.FramesPulled(), 0);
}

TEST_F(ScopioWindowTest, TheAudioThreadRendersOnWhileTheScopeIsHeldInADrawing) {
  PulledAudio audio;
  ASSERT_TRUE(audio.Opened());
  auto* host = new BWindow(BRect(450, 3, 530, 34), "held scope", B_TITLED_WINDOW, 0);
  auto* view = new HeldTileView(BRect(0, 0, 79, 30), &SharedSynth());
  view->hold = true;
  host->AddChild(view);
  host->Show();
  ASSERT_TRUE(view->entered.Wait()) << "the scope drew";

  const int64 before = audio.FramesPulled();
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (audio.FramesPulled() < before + 20 * PulledAudio::kBuffer && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(audio.FramesPulled(), before + 20 * PulledAudio::kBuffer) << "the audio thread went on";
  int16 left[16];
  int16 right[16];
  EXPECT_EQ(SharedSynth().GetAudio(left, right, 16), 16) << "and so does another reader";
  view->released.Open();
  Settle(host);
}

}  // namespace
}  // namespace zolt::testing
