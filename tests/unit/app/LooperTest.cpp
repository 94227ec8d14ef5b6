// BLooper and BHandler: order, copy-on-post, handler tokens and lifetime,
// next handlers, quitting, locking; and BMessenger.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDefs.h"
#include "app/Handler.h"
#include "app/Looper.h"
#include "app/Message.h"
#include "app/Messenger.h"
#include "kernel/OS.h"

namespace {

// Posted by Drain to mark the end of a test's messages; Handled leaves it out of its results.
constexpr uint32 kSentinel = 'sent';

status_t PostTo(BLooper* looper, uint32 what, BHandler* handler) {
  BMessage m(what);
  return looper->PostMessage(&m, handler);
}

// What arrived where, shared by handlers so that it outlives them.
struct Log {
  // Holds copies of what the tests look at, so entries stay valid after the message and the
  // handler are gone.
  struct Entry {
    std::string handler;
    uint32 what;
    int32 poster;
    int32 seq;
    thread_id thread;
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Entry> entries;

  void Add(const std::string& handler, BMessage* m) {
    // -1 marks a field the message does not have; PostsACopy relies on it to show that a field
    // added after posting did not arrive.
    int32 poster = -1, seq = -1;
    m->FindInt32("poster", &poster);
    m->FindInt32("seq", &seq);
    std::lock_guard<std::mutex> guard(mutex);
    // Add runs on the thread that dispatches the message, so this records where the handler was
    // called.
    entries.push_back({handler, m->what, poster, seq, find_thread(nullptr)});
    changed.notify_all();
  }
  // Safety timeout only: a missing message fails the test instead of hanging it.
  bool WaitFor(size_t count) {
    std::unique_lock<std::mutex> guard(mutex);
    return changed.wait_for(guard, std::chrono::seconds(10), [&] { return entries.size() >= count; });
  }
  // Searches the whole log, whoever recorded the entry, so a message that arrived before the call
  // counts as well.
  bool WaitForWhat(uint32 what) {
    std::unique_lock<std::mutex> guard(mutex);
    return changed.wait_for(guard, std::chrono::seconds(10), [&] {
      for (const Entry& e : entries) {
        if (e.what == what) return true;
      }
      return false;
    });
  }
  std::vector<Entry> Snapshot() {
    std::lock_guard<std::mutex> guard(mutex);
    return entries;
  }
};

// Records what it handles; hands everything except `only` (if set) on.
class RecordingHandler : public BHandler {
 public:
  RecordingHandler(const char* name, Log* log, uint32 only = 0) : BHandler(name), log_(log), only_(only) {}
  void MessageReceived(BMessage* m) override {
    if (only_ != 0 && m->what != only_) {
      // The base class passes the message on to the next handler, which is what the handler chain
      // test follows.
      BHandler::MessageReceived(m);
      return;
    }
    log_->Add(Name(), m);
  }

 private:
  Log* log_;
  uint32 only_;
};

// Records what reaches the looper itself and tells when it is destroyed.
class RecordingLooper : public BLooper {
 public:
  RecordingLooper(const char* name, Log* log, std::atomic<bool>* destroyed = nullptr)
      : BLooper(name), log_(log), destroyed_(destroyed) {}
  ~RecordingLooper() override {
    // The flag belongs to the fixture, so it can still be read when the looper is gone.
    if (destroyed_ != nullptr) *destroyed_ = true;
  }
  void MessageReceived(BMessage* m) override {
    // Returns before the log is touched, so 'quit' itself never shows up as an entry.
    if (m->what == 'quit') {
      Quit();
      return;
    }
    if (m->what == 'info') {
      // A Linux thread name holds at most 15 characters and a zero; "test looper" has 11 and fits
      // uncut.
      char name[16] = {};
      pthread_getname_np(pthread_self(), name, sizeof(name));
      thread_name = name;
      current_is_m = CurrentMessage() == m;
      looper_for_thread = LooperForThread(find_thread(nullptr));
    }
    // Has to come after the fields above are written: the log's mutex is what makes them visible
    // to the test thread once WaitForWhat has seen the entry.
    log_->Add("looper", m);
  }
  bool QuitRequested() override {
    ++quit_asks;
    return allow_quit;
  }

  // Atomic because the test thread sets or reads these while the looper thread may be in
  // QuitRequested.
  std::atomic<bool> allow_quit{true};
  std::atomic<int> quit_asks{0};
  // Written on the looper thread, read after the log says the message was handled.
  std::string thread_name;
  bool current_is_m = false;
  BLooper* looper_for_thread = nullptr;

 private:
  Log* log_;
  std::atomic<bool>* destroyed_;
};

class LooperTest : public testing::Test {
 protected:
  void SetUp() override {
    // A raw pointer, because the looper is deleted by its own Quit and not by the fixture. After
    // that looper_ dangles, and destroyed_ is the only way to tell.
    looper_ = new RecordingLooper("test looper", &log_, &destroyed_);
    looper_->Run();
  }
  void TearDown() override {
    // destroyed_ is checked first so that a deleted looper is not touched. Quit is called with the
    // lock held.
    if (!destroyed_ && looper_->Lock()) looper_->Quit();
  }
  // Posts a sentinel and waits for it: everything posted before has been handled.
  void Drain() {
    // This proves something only once in a test: a second call would find the first sentinel in
    // the log and return at once.
    ASSERT_EQ(looper_->PostMessage(kSentinel), B_OK);
    ASSERT_TRUE(log_.WaitForWhat(kSentinel));
  }
  // Filters by the name given to the handler; messages that reached the looper itself are under
  // "looper".
  std::vector<Log::Entry> Handled(const std::string& handler) {
    std::vector<Log::Entry> out;
    for (const Log::Entry& e : log_.Snapshot()) {
      if (e.handler == handler && e.what != kSentinel) out.push_back(e);
    }
    return out;
  }

  Log log_;
  std::atomic<bool> destroyed_{false};
  RecordingLooper* looper_ = nullptr;
};

TEST_F(LooperTest, RunsOnItsOwnNamedThread) {
  EXPECT_GT(looper_->Thread(), 0);
  EXPECT_NE(looper_->Thread(), find_thread(nullptr));
  BMessage info('info');
  ASSERT_EQ(looper_->PostMessage(&info), B_OK);
  ASSERT_TRUE(log_.WaitForWhat('info'));
  EXPECT_EQ(looper_->thread_name, "test looper");
  EXPECT_TRUE(looper_->current_is_m);
  EXPECT_EQ(looper_->looper_for_thread, looper_);
  // Entry 0 is the 'info' message, the first one this fresh looper was sent.
  EXPECT_EQ(log_.Snapshot()[0].thread, looper_->Thread());
  EXPECT_EQ(BLooper::LooperForThread(find_thread(nullptr)), nullptr);
}

TEST_F(LooperTest, KeepsEachPostersOrder) {
  constexpr int kPosters = 4;
  constexpr int kEach = 200;
  std::vector<std::thread> posters;
  for (int p = 0; p < kPosters; ++p) {
    posters.emplace_back([this, p] {
      for (int i = 0; i < kEach; ++i) {
        BMessage m('ordr');
        m.AddInt32("poster", p);
        m.AddInt32("seq", i);
        ASSERT_EQ(looper_->PostMessage(&m), B_OK);
      }
    });
  }
  for (std::thread& t : posters) t.join();
  // All posters are joined by now, so the sentinel is queued behind all 4 * 200 = 800 messages.
  Drain();
  const auto handled = Handled("looper");
  ASSERT_EQ(handled.size(), static_cast<size_t>(kPosters * kEach));
  // Holds the sequence number expected next from each poster. Messages of different posters may
  // interleave freely; only the order within one poster is checked.
  int next[kPosters] = {};
  for (const Log::Entry& e : handled) {
    ASSERT_GE(e.poster, 0);
    EXPECT_EQ(e.seq, next[e.poster]) << "poster " << e.poster;
    // Continues from the number received, so one gap gives one failure: with 0, 1, 3, 4 only the 3
    // fails, as 2 was expected, and the 4 passes again.
    next[e.poster] = e.seq + 1;
  }
}

TEST_F(LooperTest, PostsACopy) {
  BMessage m('copy');
  m.AddInt32("seq", 1);
  ASSERT_TRUE(looper_->Lock());  // nothing is dispatched until the poster's changes are done
  ASSERT_EQ(looper_->PostMessage(&m), B_OK);
  m.ReplaceInt32("seq", 2);
  m.AddInt32("poster", 9);
  m.what = 'chgd';
  looper_->Unlock();
  Drain();
  const auto handled = Handled("looper");
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].what, static_cast<uint32>('copy'));
  EXPECT_EQ(handled[0].seq, 1);
  EXPECT_EQ(handled[0].poster, -1);
}

TEST_F(LooperTest, DeliversToTheNamedHandler) {
  RecordingHandler handler("handler", &log_);
  ASSERT_TRUE(looper_->Lock());
  looper_->AddHandler(&handler);
  looper_->Unlock();
  BMessage m('hndl');
  ASSERT_EQ(looper_->PostMessage(&m, &handler), B_OK);
  Drain();
  const auto handled = Handled("handler");
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].thread, looper_->Thread());
  EXPECT_TRUE(Handled("looper").empty());
  // The handler is on the stack, so it is taken out before the test returns; the looper lives on
  // until TearDown.
  ASSERT_TRUE(looper_->Lock());
  looper_->RemoveHandler(&handler);
  looper_->Unlock();
}

TEST_F(LooperTest, RefusesAHandlerOfAnotherLooper) {
  RecordingHandler stray("stray", &log_);
  BMessage m('hndl');
  // This handler was never added to a looper, and posting to it is refused at once instead of
  // falling back to the looper.
  EXPECT_EQ(looper_->PostMessage(&m, &stray), B_MISMATCHED_VALUES);
  EXPECT_EQ(looper_->PostMessage(nullptr), B_BAD_VALUE);
}

TEST_F(LooperTest, DropsMessagesForAHandlerThatIsGone) {
  auto handler = std::make_unique<RecordingHandler>("doomed", &log_);
  auto moved = std::make_unique<RecordingHandler>("moved", &log_);
  BLooper other("other");
  // The lock is held until both handlers have left, so neither message can be dispatched while its
  // target is still in place.
  ASSERT_TRUE(looper_->Lock());
  looper_->AddHandler(handler.get());
  looper_->AddHandler(moved.get());
  ASSERT_EQ(PostTo(looper_, 'gone', handler.get()), B_OK);
  ASSERT_EQ(PostTo(looper_, 'movd', moved.get()), B_OK);
  handler.reset();                // deleted while its message waits
  other.AddHandler(moved.get());  // now belongs to a looper that never runs
  looper_->Unlock();
  Drain();
  EXPECT_TRUE(Handled("doomed").empty());
  EXPECT_TRUE(Handled("moved").empty());
  // An orphaned message is dropped and not handed to the looper in the handler's stead.
  EXPECT_TRUE(Handled("looper").empty());
  EXPECT_EQ(other.CountHandlers(), 2);  // the looper itself and the moved handler
  other.RemoveHandler(moved.get());
}

TEST_F(LooperTest, UnhandledMessagesGoToTheNextHandler) {
  RecordingHandler view("view", &log_, 'mine');
  RecordingHandler parent("parent", &log_, 'prnt');
  ASSERT_TRUE(looper_->Lock());
  looper_->AddHandler(&parent);
  looper_->AddHandler(&view);
  EXPECT_EQ(view.NextHandler(), looper_);  // the default next handler is the looper
  view.SetNextHandler(&parent);
  // The chain is view, parent, looper. 'mine' stops at the view, 'prnt' is passed on once, and
  // 'wndw' twice, as the parent's next handler is still the default one.
  ASSERT_EQ(PostTo(looper_, 'mine', &view), B_OK);
  ASSERT_EQ(PostTo(looper_, 'prnt', &view), B_OK);
  ASSERT_EQ(PostTo(looper_, 'wndw', &view), B_OK);  // past the parent, to the looper
  looper_->Unlock();
  Drain();
  ASSERT_EQ(Handled("view").size(), 1u);
  EXPECT_EQ(Handled("view")[0].what, static_cast<uint32>('mine'));
  ASSERT_EQ(Handled("parent").size(), 1u);
  EXPECT_EQ(Handled("parent")[0].what, static_cast<uint32>('prnt'));
  ASSERT_EQ(Handled("looper").size(), 1u);
  EXPECT_EQ(Handled("looper")[0].what, static_cast<uint32>('wndw'));
  ASSERT_TRUE(looper_->Lock());
  looper_->RemoveHandler(&view);
  looper_->RemoveHandler(&parent);
  looper_->Unlock();
}

TEST_F(LooperTest, PreferredHandlerTakesUntargetedMessages) {
  RecordingHandler preferred("preferred", &log_);
  ASSERT_TRUE(looper_->Lock());
  looper_->AddHandler(&preferred);
  looper_->SetPreferredHandler(&preferred);
  looper_->Unlock();
  ASSERT_EQ(looper_->PostMessage('pref'), B_OK);
  // Waits for the message whoever records it; the check below then tells that it was the preferred
  // handler.
  ASSERT_TRUE(log_.WaitForWhat('pref'));
  EXPECT_EQ(Handled("preferred").size(), 1u);
  ASSERT_TRUE(looper_->Lock());
  looper_->RemoveHandler(&preferred);
  // Removing the handler also clears its role as preferred, so no pointer to the stack object
  // stays behind.
  EXPECT_EQ(looper_->PreferredHandler(), nullptr);
  looper_->Unlock();
}

TEST_F(LooperTest, RefusedQuitRequestKeepsItRunning) {
  looper_->allow_quit = false;
  ASSERT_EQ(looper_->PostMessage(B_QUIT_REQUESTED), B_OK);
  // The sentinel is queued behind the request, so once it is handled the request has been asked
  // and refused.
  Drain();
  EXPECT_EQ(looper_->quit_asks, 1);
  EXPECT_FALSE(destroyed_);
  ASSERT_EQ(looper_->PostMessage('live'), B_OK);
  EXPECT_TRUE(log_.WaitForWhat('live'));
}

TEST_F(LooperTest, AcceptedQuitRequestDeletesIt) {
  const BMessenger messenger(looper_);
  ASSERT_EQ(looper_->PostMessage(B_QUIT_REQUESTED), B_OK);
  // A deletion leaves no log entry to wait for, so the flag is polled, for at least ten seconds
  // before the test gives up.
  for (int i = 0; i < 10000 && !destroyed_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(destroyed_);
  EXPECT_FALSE(messenger.IsValid());
  EXPECT_NE(messenger.SendMessage('late'), B_OK);
}

TEST_F(LooperTest, QuitFromAnotherThreadJoinsAndDeletes) {
  ASSERT_EQ(looper_->PostMessage('work'), B_OK);
  ASSERT_TRUE(looper_->Lock());
  ASSERT_TRUE(looper_->Lock());  // even a nested lock is handed back
  looper_->Quit();
  // Checked without polling: called from another thread, Quit returns only after the looper is
  // deleted.
  EXPECT_TRUE(destroyed_);
}

TEST_F(LooperTest, QuitFromTheLooperThreadEndsAfterThatMessage) {
  // Holding the lock gets both messages queued before either is dispatched, so 'aftr' is surely
  // waiting when 'quit' is handled.
  ASSERT_TRUE(looper_->Lock());
  ASSERT_EQ(looper_->PostMessage('quit'), B_OK);
  ASSERT_EQ(looper_->PostMessage('aftr'), B_OK);
  looper_->Unlock();
  for (int i = 0; i < 10000 && !destroyed_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(destroyed_);
  // Empty because 'quit' is not logged and 'aftr' was discarded with the queue.
  EXPECT_TRUE(Handled("looper").empty());
}

TEST_F(LooperTest, LockIsRecursiveAndExclusive) {
  ASSERT_TRUE(looper_->Lock());
  ASSERT_TRUE(looper_->Lock());
  EXPECT_TRUE(looper_->IsLocked());
  EXPECT_EQ(looper_->CountLocks(), 2);
  EXPECT_EQ(looper_->LockingThread(), find_thread(nullptr));
  // Both start with the opposite of what is expected, so the checks fail if the thread does not
  // set them.
  status_t other = B_OK;
  bool otherSeesLocked = true;
  std::thread([&] {
    // The timeout is in microseconds, so this gives up after 1 ms while the test thread keeps both
    // its locks.
    other = looper_->LockWithTimeout(1000);
    // IsLocked answers for the calling thread, so it is false here although the looper is locked
    // by another.
    otherSeesLocked = looper_->IsLocked();
  }).join();
  EXPECT_EQ(other, B_TIMED_OUT);
  EXPECT_FALSE(otherSeesLocked);
  looper_->Unlock();
  looper_->Unlock();
  EXPECT_FALSE(looper_->IsLocked());
  EXPECT_EQ(looper_->LockingThread(), -1);
}

// Locks and unlocks the looper until it is killed; says when it has locked once.
struct LockerArgs {
  BLooper* looper;
  std::promise<void> locked_once;
};

int32 LockUntilKilled(void* data) {
  auto* args = static_cast<LockerArgs*>(data);
  bool told = false;
  for (;;) {
    if (args->looper->Lock()) args->looper->Unlock();
    // Signals on the first round only; setting a promise twice would throw.
    if (!told) args->locked_once.set_value();
    told = true;
  }
}

TEST_F(LooperTest, KillingAThreadThatKeepsLockingItLeavesItUnlocked) {
  // The thread gets a pointer to this local object, so it must be killed before the test returns.
  LockerArgs args{looper_, {}};
  std::future<void> lockedOnce = args.locked_once.get_future();
  const thread_id locker = spawn_thread(LockUntilKilled, "locker", B_NORMAL_PRIORITY, &args);
  ASSERT_GT(locker, 0);
  ASSERT_EQ(resume_thread(locker), B_OK);
  ASSERT_EQ(lockedOnce.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The kill may land at any point of the loop, also between Lock and Unlock, and the looper has
  // to end up free either way.
  ASSERT_EQ(kill_thread(locker), B_OK);
  // Waits two seconds at most, so a lock that was never released fails the test where Lock would
  // hang it.
  const status_t status = looper_->LockWithTimeout(2'000'000);
  EXPECT_EQ(status, B_OK);
  if (status != B_OK) {
    destroyed_ = true;  // held for good by a thread that is gone: TearDown could never lock it
    return;
  }
  looper_->Unlock();
}

TEST_F(LooperTest, DetachedCurrentMessageOutlivesTheDispatch) {
  class Keeper : public BHandler {
   public:
    // Detaching hands the message over to the handler, here to the unique_ptr; otherwise the
    // looper would delete it after the dispatch.
    void MessageReceived(BMessage*) override { kept.reset(Looper()->DetachCurrentMessage()); }
    std::unique_ptr<BMessage> kept;
  } keeper;
  ASSERT_TRUE(looper_->Lock());
  looper_->AddHandler(&keeper);
  BMessage m('keep');
  m.AddString("name", "value");
  ASSERT_EQ(looper_->PostMessage(&m, &keeper), B_OK);
  looper_->Unlock();
  // The keeper records nothing, so the sentinel behind 'keep' is the only sign that it has been
  // handled.
  Drain();
  ASSERT_TRUE(looper_->Lock());
  ASSERT_NE(keeper.kept, nullptr);
  EXPECT_STREQ(keeper.kept->FindString("name"), "value");
  looper_->RemoveHandler(&keeper);
  looper_->Unlock();
}

TEST_F(LooperTest, MessengerTargetsHandlerOrLooper) {
  RecordingHandler handler("handler", &log_);
  ASSERT_TRUE(looper_->Lock());
  looper_->AddHandler(&handler);
  looper_->Unlock();
  status_t status = B_ERROR;
  // No looper is given: the messenger takes it from the handler, as the Target check below
  // confirms.
  const BMessenger toHandler(&handler, nullptr, &status);
  EXPECT_EQ(status, B_OK);
  const BMessenger toLooper(nullptr, looper_);
  EXPECT_TRUE(toHandler.IsValid());
  BLooper* target = nullptr;
  EXPECT_EQ(toHandler.Target(&target), &handler);
  EXPECT_EQ(target, looper_);
  ASSERT_EQ(toHandler.SendMessage('msgh'), B_OK);
  ASSERT_EQ(toLooper.SendMessage('msgl'), B_OK);
  Drain();
  ASSERT_EQ(Handled("handler").size(), 1u);
  EXPECT_EQ(Handled("handler")[0].what, static_cast<uint32>('msgh'));
  ASSERT_EQ(Handled("looper").size(), 1u);
  EXPECT_EQ(Handled("looper")[0].what, static_cast<uint32>('msgl'));
  // On success the looper stays locked by this thread, which is why RemoveHandler and Unlock
  // follow without a Lock.
  EXPECT_TRUE(toLooper.LockTarget());
  looper_->RemoveHandler(&handler);
  looper_->Unlock();

  RecordingHandler loose("loose", &log_);
  // A handler that belongs to no looper gives the messenger nowhere to deliver, so it is invalid
  // from the start and sending through it fails.
  const BMessenger toLoose(&loose, nullptr, &status);
  EXPECT_EQ(status, B_BAD_VALUE);
  EXPECT_FALSE(toLoose.IsValid());
  EXPECT_NE(toLoose.SendMessage('nope'), B_OK);
}

}  // namespace
