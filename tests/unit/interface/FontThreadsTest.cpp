// Text drawn from several threads at once, as several windows do.
#include <pthread.h>

#include <thread>
#include <vector>

#include "PainterTestSupport.h"
#include "interface/Font.h"

namespace zolt::testing {
namespace {

// Draws one short string into a private frame per call and checks that four threads drawing at
// once get the same pixels as a single thread. Each image depends only on the size and rotation
// passed in, so any difference points to state the font code shares between calls. Serial images
// are made first, the threads then mix those sizes with new ones, and a serial redraw after the
// joins checks the new ones.
std::vector<uint32> Render(float size, float rotation) {
  Framebuffer frame(100, 100);
  frame.Fill(kWhite);
  Painter painter(frame);
  BFont font(be_bold_font);
  font.SetSize(size);
  font.SetRotation(rotation);
  painter.SetFont(font);
  painter.SetHighColor(kBlack);
  painter.DrawString("Zolt 0.2", 8, BPoint(40, 60));
  return std::vector<uint32>(frame.Pixels(), frame.Pixels() + 100 * 100);
}

TEST(FontThreads, ConcurrentDrawingMatchesSerialDrawing) {
  constexpr int kThreads = 4;
  const float sizes[kThreads] = {9, 12, 17, 23};
  const float rotations[kThreads] = {0, 90, 0, 90};
  std::vector<std::vector<uint32>> serial;
  for (int i = 0; i < kThreads; ++i) serial.push_back(Render(sizes[i] + 0.5f, rotations[i]));

  // Fresh sizes for the threads, so that they fill the cache at the same time.
  std::vector<std::vector<uint32>> parallel(kThreads);
  // One slot per thread, made before any thread starts, so no two threads write the same element
  // and no lock is needed.
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // The index is copied, because the loop changes its own while the threads run.
    threads.emplace_back([&, i] {
      pthread_setname_np(pthread_self(), "text-draw");
      for (int round = 0; round < 5; ++round) {
        parallel[i] = Render(sizes[i], rotations[i]);
        if (Render(sizes[i] + 0.5f, rotations[i]) != serial[i]) ++mismatches[i];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(mismatches[i], 0) << i;
    EXPECT_EQ(parallel[i], Render(sizes[i], rotations[i])) << i;
    // Two blank images would also compare equal, so this makes sure that text was drawn.
    EXPECT_NE(parallel[i], std::vector<uint32>(100 * 100, 0xffffffffu)) << "drew nothing";
  }
}

}  // namespace
}  // namespace zolt::testing
