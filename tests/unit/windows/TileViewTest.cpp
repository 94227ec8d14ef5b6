// The oscilloscope's picture drawn from known frames: which frames its 40 columns show, the
// height each sample reaches, the colours and the divider, and how many frames it asks for
// once fewer came back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WindowsTestSupport.h"
#include "app/AppDefs.h"
#include "windows/TileView.h"

namespace zolt::testing {
namespace {

// Feeds a TileView synthetic frames and compares the pixels it paints, so no synthesizer or audio
// thread takes part. A test stores two waves through the fixture, the overridden fetch copies them
// into the view's buffers, and the inherited drawing turns them into columns that the Expect
// helpers check against computed rows. The same subclass logs fetches and pen colours, which lets
// tests count drawings without looking at pixels. These logs and waves are shared with the
// window's thread, hence the locking. Sound must be on offer before the first drawing, because a
// short fetch lowers the view's request and a later full one does not raise it again.
constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};
// Green belongs to the right channel, drawn in columns 0 to 39, and red to the left channel, drawn
// from column 41 on.
constexpr rgb_color kGreen = {10, 200, 10, 255};
constexpr rgb_color kRed = {200, 10, 10, 255};
// The row of a zero sample. Integer division by 2184 keeps int16 within 15 rows of it: 32767 gives
// 15 and row 30, -32768 gives -15 and row 0.
constexpr int32 kMid = 15;
constexpr int32 kBottom = 30;

// Frames to hand out in place of the synthesizer's, and a record of each drawing. Set and read
// with the window locked.
class ScriptedTileView : public TileView {
 public:
  // A null synthesizer is enough, since the frames come from the FetchAudio override.
  explicit ScriptedTileView(BRect frame) : TileView(frame, nullptr) {}

  void Draw(BRect update) override {
    // Read before the base class draws, this is the pen the previous drawing left behind, and the
    // divider is painted with it. The vector's size doubles as the number of drawings.
    divider_colours.push_back(HighColor());
    TileView::Draw(update);
  }

  std::vector<int16> left;  // the frames on offer
  std::vector<int16> right;
  // Pulses fetch too, so this can grow while divider_colours does not.
  std::vector<int32> asked;  // max_frames of every fetch
  std::vector<const int16*> into_left;
  std::vector<rgb_color> divider_colours;
  int32 claimed_extra = 0;  // frames claimed beyond those copied, as a faulty source would

 protected:
  int32 FetchAudio(int16* to_left, int16* to_right, int32 max_frames) override {
    asked.push_back(max_frames);
    into_left.push_back(to_left);
    // The left channel alone sets the count, so right must be at least as long; Offer gives both
    // the same size.
    const int32 n = std::min(max_frames, int32(left.size()));
    std::copy_n(left.begin(), std::max(n, 0), to_left);
    std::copy_n(right.begin(), std::max(n, 0), to_right);
    // Only n frames were copied, so an inflated claim changes the returned count but writes
    // nothing past the request.
    return n + claimed_extra;
  }
};

// Sample k of a channel as a function of k.
using Wave = std::function<int16(int32)>;

// Starts high and flips every 25 frames, the column step for 1,024 frames, so column i reads frame
// 25 * i and even columns are high.
int16 Square(int32 k) { return (k / 25) % 2 == 0 ? int16(32767) : int16(-32768); }
int16 Silence(int32) { return 0; }

class TileViewTest : public AuxWindowFixture {
 protected:
  void SetUp() override {
    AuxWindowFixture::SetUp();
    window = new BWindow(BRect(20, 20, 100, 51), "scope", B_TITLED_WINDOW, 0);
    view = new ScriptedTileView(BRect(0, 0, 79, 30));
    // The window stays hidden until Draw. Shown now, the view would fetch from empty vectors, and
    // its request would drop to 0 and stay there for the whole test.
    window->AddChild(view);
  }

  void Offer(int32 frames, const Wave& left, const Wave& right) {
    Locked(window, [&] {
      // Both channels change under one lock, so a drawing on the window's thread cannot see them
      // with different lengths.
      view->left.resize(size_t(frames));
      view->right.resize(size_t(frames));
      for (int32 k = 0; k < frames; k++) {
        view->left[size_t(k)] = left(k);
        view->right[size_t(k)] = right(k);
      }
    });
  }
  // Shows the window or redraws it, and returns the picture.
  Framebuffer Draw() {
    if (!shown_) {
      window->Show();
      shown_ = true;
    } else {
      Locked(window, [&] { view->Invalidate(); });
    }
    return Shot(window);
  }

  // Column x holds `colour` from row `from` to row `to` (either order) and black elsewhere.
  static void ExpectColumn(const Framebuffer& f, int32 x, int32 from, int32 to, rgb_color colour,
                           const std::string& what) {
    const int32 top = std::min(from, to);
    const int32 bottom = std::max(from, to);
    int32 wrong = 0;
    for (int32 y = 0; y <= kBottom; y++) {
      const rgb_color want = y >= top && y <= bottom ? colour : kBlack;
      // The counter moves only on a mismatch, so a bad column reports its first wrong pixel and
      // not up to 31 of them.
      if (f.ColorAt(x, y) != want && wrong++ == 0) {
        ADD_FAILURE() << what << ": pixel " << x << "," << y << " is (" << int(f.ColorAt(x, y).red) << ","
                      << int(f.ColorAt(x, y).green) << "," << int(f.ColorAt(x, y).blue) << ")";
      }
    }
  }
  // Every column of both halves, for per-column end rows of the right and left channels.
  static void ExpectTraces(const Framebuffer& f, const std::function<int32(int32)>& right_end,
                           const std::function<int32(int32)>& left_end, const std::string& what) {
    // Stops at i = 38 because the view is 80 pixels wide: i + 41 is 79 there, and 80 for i = 39.
    for (int32 i = 0; i < TileView::kColumns - 1; i++) {
      ExpectColumn(f, i, kMid, right_end(i), kGreen, what + ", right channel");
      ExpectColumn(f, i + 41, kMid, left_end(i), kRed, what + ", left channel");
    }
    // The last column of the right channel's half; the left channel's lies outside the view.
    ExpectColumn(f, 39, kMid, right_end(39), kGreen, what + ", column 39");
    const rgb_color divider = f.ColorAt(40, 0);
    // White appears in a view's first drawing and red in later ones; callers arrive here after
    // either, so both pass.
    EXPECT_TRUE(divider == kRed || divider == kWhite) << what;
    for (int32 y = 0; y <= kBottom; y++) EXPECT_EQ(f.ColorAt(40, y), divider) << what << ": divider at " << y;
  }

  BWindow* window = nullptr;
  ScriptedTileView* view = nullptr;
  bool shown_ = false;
};

TEST_F(TileViewTest, StartsBlackWithWhitePenAndThousandFramesWanted) {
  // Checked before the window is shown: with nothing on offer, a drawing would already have
  // lowered wanted_frames.
  Locked(window, [&] {
    EXPECT_STREQ(view->Name(), "x");
    EXPECT_EQ(view->ResizingMode(), 0u);
    EXPECT_EQ(view->Flags(), uint32(B_WILL_DRAW | B_PULSE_NEEDED | B_FRAME_EVENTS));
    EXPECT_EQ(view->ViewColor(), kBlack);
    EXPECT_EQ(view->HighColor(), kWhite);
    EXPECT_EQ(view->wanted_frames, 1024);
    EXPECT_NE(view->left_buffer, nullptr);
    EXPECT_NE(view->right_buffer, view->left_buffer);
  });
}

TEST_F(TileViewTest, AFullScaleSquareReachesTheTopAndTheBottomRow) {
  // 25 frames high, 25 low: with 1,024 frames, one column every 25 frames alternates.
  Offer(1024, Square, Square);
  // A positive sample points down because rows grow downwards.
  const auto end = [](int32 i) { return i % 2 == 0 ? kBottom : 0; };
  ExpectTraces(Draw(), end, end, "square");
}

TEST_F(TileViewTest, SilenceRestsOnTheCentreLine) {
  Offer(1024, Silence, Silence);
  const auto centre = [](int32) { return kMid; };
  ExpectTraces(Draw(), centre, centre, "silence");
}

TEST_F(TileViewTest, TheLeftChannelAloneMovesOnlyTheRightHalf) {
  Offer(1024, Square, Silence);
  // The channels are crossed on screen: the first function is the right channel in the left half,
  // the second the left channel in the right half.
  ExpectTraces(
      Draw(), [](int32) { return kMid; }, [](int32 i) { return i % 2 == 0 ? kBottom : 0; }, "left only");
}

TEST_F(TileViewTest, EachSampleIsDividedBy2184TowardsZero) {
  struct Height {
    int16 sample;
    int32 end;
  };
  // Pairs around each step pin the rounding: 2183 / 2184 is 0 and stays on row 15, 2184 gives row
  // 16, 4367 still gives 16 and 4368 gives 17. Negative values mirror this, which rounding down
  // would not: -2183 would land on row 14.
  static constexpr Height kHeights[] = {{32767, 30}, {-32768, 0}, {2183, 15},  {-2183, 15}, {2184, 16},
                                        {-2184, 14}, {4367, 16},  {4368, 17},  {-4368, 13}, {16000, 22},
                                        {-16000, 8}, {1, 15},     {30576, 29}, {-30576, 1}};
  constexpr int32 kCount = int32(std::size(kHeights));
  // Only the frames a column shows (every 25th) carry a height; the frames between are full
  // scale, so a column that read one would show it.
  const auto wave = [](int32 k) { return k % 25 == 0 ? kHeights[(k / 25) % kCount].sample : int16(-32768); };
  Offer(1024, wave, wave);
  const auto end = [](int32 i) { return kHeights[i % kCount].end; };
  ExpectTraces(Draw(), end, end, "heights");
}

struct FramesCase {
  int32 frames;
  // frames / 40 in integer division: 999 gives 24, and anything under 40 gives 0, where every
  // column shows frame 0.
  int32 step;  // frames between two columns
};

TEST_F(TileViewTest, ColumnsShowEveryStepthFrameFromTheFirst) {
  for (const FramesCase& c : {FramesCase{1024, 25}, FramesCase{999, 24}, FramesCase{80, 2}, FramesCase{40, 1},
                              FramesCase{39, 0}, FramesCase{1, 0}}) {
    // The shown frames point down, every other frame up.
    const auto wave = [&](int32 k) {
      // Testing for step 0 first avoids a modulo by zero. The limit of 40 matters for 1,024
      // frames: frame 1000 is a multiple of 25 but would be column 40, which does not exist, so it
      // points up.
      return (c.step == 0 ? k == 0 : k % c.step == 0 && k / c.step < 40) ? int16(32767) : int16(-32768);
    };
    Offer(c.frames, wave, wave);
    Locked(window, [&] { view->wanted_frames = c.frames; });
    const auto end = [](int32) { return kBottom; };
    ExpectTraces(Draw(), end, end, std::to_string(c.frames) + " frames");
  }
}

TEST_F(TileViewTest, AsksForNoMoreFramesThanLastCameBack) {
  Offer(1024, Square, Square);
  (void)Draw();
  struct Round {
    int32 offered;
    int32 wanted_after;  // and asked at the next drawing
  };
  // The request is the running minimum: 1000 offered after 600 still leaves 600, and after an
  // empty fetch even 1024 offered leaves 0.
  for (const Round& r :
       {Round{600, 600}, Round{1000, 600}, Round{41, 41}, Round{1024, 41}, Round{0, 0}, Round{1024, 0}}) {
    Offer(r.offered, Square, Square);
    (void)Draw();
    Locked(window, [&] {
      EXPECT_EQ(view->wanted_frames, r.wanted_after) << r.offered << " offered";
      ASSERT_FALSE(view->asked.empty());
    });
  }
  Locked(window, [&] {
    // Compares neighbours instead of exact entries, so extra fetches with the same request do no
    // harm.
    for (size_t i = 1; i < view->asked.size(); i++) {
      EXPECT_LE(view->asked[i], view->asked[i - 1]) << "fetch " << i << " asked for more than the one before";
    }
    EXPECT_EQ(view->asked.front(), 1024);
    EXPECT_EQ(view->asked.back(), 0);
  });
}

TEST_F(TileViewTest, ASourceClaimingMoreFramesThanAskedCannotRaiseTheRequest) {
  Offer(1024, Square, Square);
  Locked(window, [&] {
    view->wanted_frames = 600;
    // The first fetch copies 600 frames but reports 5600; the request has to stay at the smaller
    // number.
    view->claimed_extra = 5000;
  });
  (void)Draw();
  (void)Draw();
  Locked(window, [&] {
    EXPECT_EQ(view->wanted_frames, 600);
    EXPECT_EQ(view->asked.back(), 600);
  });
}

TEST_F(TileViewTest, NoFramesLeaveTheDividerAlone) {
  Offer(0, Silence, Silence);
  const Framebuffer f = Draw();
  for (int32 x = 0; x <= 79; x++) {
    for (int32 y = 0; y <= kBottom; y++) {
      if (x == 40) {
        EXPECT_NE(f.ColorAt(x, y), kBlack) << "divider at " << y;
      } else if (f.ColorAt(x, y) != kBlack) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is not black";
        return;
      }
    }
  }
}

TEST_F(TileViewTest, TheDividerIsWhiteUntilTheTracesHaveSetTheirColours) {
  Offer(1024, Square, Square);
  // The first drawing finds the initial white pen, and its red left-channel trace, drawn last,
  // leaves the pen red for the next divider.
  for (int round = 0; round < 3; round++) (void)Draw();
  Locked(window, [&] {
    ASSERT_GE(view->divider_colours.size(), 3u);
    EXPECT_EQ(view->divider_colours[0], kWhite);
    for (size_t i = 1; i < view->divider_colours.size(); i++) EXPECT_EQ(view->divider_colours[i], kRed) << i;
  });
  EXPECT_EQ(Draw().ColorAt(40, 10), kRed);
}

TEST_F(TileViewTest, InitHandsTheViewTheCallersBuffers) {
  std::vector<int16> left(300);
  std::vector<int16> right(300);
  Offer(1024, Square, Silence);
  // 300 becomes the next request as well as the buffers' length, and the column step is then 300 /
  // 40 = 7.
  Locked(window, [&] { view->Init(left.data(), right.data(), 300); });
  const Framebuffer f = Draw();
  Locked(window, [&] {
    EXPECT_EQ(view->asked.back(), 300);
    EXPECT_EQ(view->into_left.back(), left.data());
    EXPECT_EQ(view->left_buffer, left.data());
    EXPECT_EQ(view->right_buffer, right.data());
  });
  EXPECT_EQ(left[0], 32767) << "the frames land in the caller's buffer";
  // Column 41 shows frame 0 of the left channel, which is 32767 and so reaches the bottom row.
  ExpectColumn(f, 41, kMid, kBottom, kRed, "left channel from the caller's buffer");
}

TEST_F(TileViewTest, APulseAsksForAPicture) {
  Offer(1024, Silence, Silence);
  (void)Draw();
  size_t before = 0;
  Locked(window, [&] { before = view->asked.size(); });
  Locked(window, [&] { view->Pulse(); });
  Settle(window);
  Locked(window, [&] { EXPECT_GT(view->asked.size(), before); });
}

// The sound on offer at one pulse, and whether the picture it makes differs from the last.
struct PulseRound {
  const char* what;
  Wave left;
  Wave right;
  bool redraws;
};

TEST_F(TileViewTest, APulseRedrawsOnlyWhenThePictureChanges) {
  Offer(1024, Silence, Silence);
  (void)Draw();  // the first picture: white divider
  // Sends one pulse and returns how many drawings it caused, leaving the new picture as the one
  // the next round is compared with. The order of the rounds below therefore matters.
  const auto pulse_draws = [&](const PulseRound& r) {
    Offer(1024, r.left, r.right);
    size_t draws = 0, fetches = 0;
    Locked(window, [&] {
      draws = view->divider_colours.size();
      fetches = view->asked.size();
    });
    EXPECT_EQ(window->PostMessage(B_PULSE), B_OK);
    Settle(window);
    Locked(window, [&] {
      EXPECT_GT(view->asked.size(), fetches) << r.what << ": every pulse asks for the sound";
      draws = view->divider_colours.size() - draws;
    });
    return draws;
  };
  // Exactly one row of movement: columns alternate between rows 16 and 14.
  const Wave quiet_tone = [](int32 k) { return int16(k % 50 < 25 ? 2184 : -2184); };
  // Frame 175 is the one column 7 reads, and 9000 / 2184 = 4 puts its end on row 19. A comparison
  // that skipped columns could miss it.
  const Wave one_sample = [](int32 k) { return int16(k == 25 * 7 ? 9000 : 0); };
  for (const PulseRound& r :
       {PulseRound{"the divider turns red", Silence, Silence, true},
        PulseRound{"silence again", Silence, Silence, false}, PulseRound{"and again", Silence, Silence, false},
        PulseRound{"below a pixel", [](int32) { return int16(2183); }, Silence, false},
        PulseRound{"a tone", quiet_tone, quiet_tone, true}, PulseRound{"the same tone", quiet_tone, quiet_tone, false},
        PulseRound{"one column of the right half", one_sample, Silence, true},
        PulseRound{"one column of the left half", Silence, one_sample, true},
        PulseRound{"back to silence", Silence, Silence, true}, PulseRound{"silence stays", Silence, Silence, false}}) {
    EXPECT_EQ(pulse_draws(r), r.redraws ? 1u : 0u) << r.what;
  }
  // Takes the picture as it stands instead of calling Draw, which would force a redraw and hide
  // one that a pulse had missed.
  ExpectTraces(
      Shot(window), [](int32) { return kMid; }, [](int32) { return kMid; }, "rests on the centre");
}

TEST_F(TileViewTest, FewerFramesChangeThePictureAndAPulseFollowsThem) {
  Offer(1024, Square, Square);
  (void)Draw();
  // Uses up the redraw that turns the divider red, so the one counted below can only come from the
  // vanished traces.
  ASSERT_EQ(window->PostMessage(B_PULSE), B_OK);
  Settle(window);
  Offer(0, Silence, Silence);
  size_t draws = 0;
  Locked(window, [&] { draws = view->divider_colours.size(); });
  ASSERT_EQ(window->PostMessage(B_PULSE), B_OK);
  Settle(window);
  Locked(window, [&] {
    EXPECT_EQ(view->divider_colours.size(), draws + 1) << "no frames: the divider alone";
    EXPECT_EQ(view->wanted_frames, 0);
  });
}

TEST_F(TileViewTest, AnExposedOrShownAgainViewDrawsTheSoundOfNow) {
  Offer(1024, Silence, Silence);
  (void)Draw();
  ASSERT_EQ(window->PostMessage(B_PULSE), B_OK);
  Settle(window);
  window->Hide();
  Offer(1024, Square, Square);
  // No pulse is posted after the new sound is offered, so showing the window has to fetch again
  // and not repaint the remembered silence.
  window->Show();
  const auto end = [](int32 i) { return i % 2 == 0 ? kBottom : 0; };
  ExpectTraces(Shot(window), end, end, "shown again");
}

}  // namespace
}  // namespace zolt::testing
