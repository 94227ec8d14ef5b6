// SIGINT and SIGTERM as a request to quit. The signals are caught once per
// process, so every case runs in a child process of its own (a death test).
#include "app/QuitSignals.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "unit/ChildCase.h"

namespace zolt {
namespace {

using child_case::DefaultQuitSignals;
using child_case::Fail;
using child_case::NoSanitizerReport;

constexpr auto kPatience = std::chrono::seconds(10);

struct Latch {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  std::thread::id opener;

  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    opener = std::this_thread::get_id();
    changed.notify_all();
  }
  bool Wait() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kPatience, [this] { return open; });
  }
};

void FirstSignalRunsTheAction(int signal_number) {
  DefaultQuitSignals();
  Latch ran;
  if (CatchQuitSignals([&ran] { ran.Open(); }) != B_OK) Fail("not caught");
  if (QuitSignalArrived()) Fail("arrived before any signal");
  ::raise(signal_number);
  if (!ran.Wait()) Fail("the action never ran");
  if (ran.opener == std::this_thread::get_id()) Fail("the action ran in the signalled thread");
  if (!QuitSignalArrived()) Fail("the signal is not known to have arrived");
  std::_Exit(0);
}

TEST(QuitSignalsDeathTest, TheFirstSignalRunsTheActionOnTheSignalThread) {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal_number);
    EXPECT_EXIT(FirstSignalRunsTheAction(signal_number), ::testing::ExitedWithCode(0), NoSanitizerReport());
  }
}

void OnlyTheLatestActionRuns() {
  DefaultQuitSignals();
  Latch first, latest;
  if (CatchQuitSignals([&first] { first.Open(); }) != B_OK) Fail("not caught");
  if (CatchQuitSignals([&latest] { latest.Open(); }) != B_OK) Fail("not caught again");
  ::raise(SIGTERM);
  if (!latest.Wait()) Fail("the latest action never ran");
  if (first.open) Fail("the replaced action ran");
  std::_Exit(0);
}

TEST(QuitSignalsDeathTest, ALaterCallReplacesTheAction) {
  EXPECT_EXIT(OnlyTheLatestActionRuns(), ::testing::ExitedWithCode(0), NoSanitizerReport());
}

// The quit that the first signal started hangs in its action; the second
// signal must still end the process, the way an uncaught one would.
void SecondSignalWhileTheQuitHangs(int signal_number) {
  DefaultQuitSignals();
  Latch entered;
  std::mutex never;
  never.lock();
  if (CatchQuitSignals([&] {
        entered.Open();
        never.lock();
      }) != B_OK) {
    Fail("not caught");
  }
  ::raise(SIGINT);
  if (!entered.Wait()) Fail("the action never ran");
  ::raise(signal_number);
  Fail("still alive after the second signal");
}

TEST(QuitSignalsDeathTest, ASecondSignalEndsTheProcessAsUncaught) {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal_number);
    EXPECT_EXIT(SecondSignalWhileTheQuitHangs(signal_number), ::testing::KilledBySignal(signal_number),
                NoSanitizerReport());
  }
}

// SDL, started after the signals are caught, must neither take them over nor
// turn them into a quit event of its own.
void SdlStartedLater() {
  DefaultQuitSignals();
  Latch ran;
  if (CatchQuitSignals([&ran] { ran.Open(); }) != B_OK) Fail("not caught");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) Fail(SDL_GetError());
  ::raise(SIGTERM);
  if (!ran.Wait()) Fail("the action never ran");
  SDL_PumpEvents();
  if (SDL_HasEvent(SDL_QUIT)) Fail("SDL made a quit event of the signal");
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  std::_Exit(0);
}

// A background job of a script is started with SIGINT ignored, and must keep it so.
void IgnoredAtStart() {
  DefaultQuitSignals();
  ::signal(SIGINT, SIG_IGN);
  Latch ran;
  if (CatchQuitSignals([&ran] { ran.Open(); }) != B_OK) Fail("not caught");
  ::raise(SIGINT);
  if (QuitSignalArrived()) Fail("an ignored signal was taken");
  ::raise(SIGTERM);
  if (!ran.Wait()) Fail("SIGTERM was not caught beside an ignored SIGINT");
  std::_Exit(0);
}

TEST(QuitSignalsDeathTest, ASignalIgnoredAtStartStaysIgnored) {
  EXPECT_EXIT(IgnoredAtStart(), ::testing::ExitedWithCode(0), NoSanitizerReport());
}

TEST(QuitSignalsDeathTest, SdlStartedLaterLeavesThemToUs) {
  EXPECT_EXIT(SdlStartedLater(), ::testing::ExitedWithCode(0), NoSanitizerReport());
}

}  // namespace
}  // namespace zolt
