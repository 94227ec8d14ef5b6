// zolt-play: decodes a sound file the way Zolt does and plays it through the synthesizer and
// the global sample player, once or on every step of a step sequence, on the default device.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "PlayOptions.h"
#include "ReportingSink.h"
#include "TimingLog.h"
#include "app/Globals.h"
#include "app/QuitSignals.h"
#include "app/ZoltDecoder.h"
#include "app/ZoltPlayer.h"
#include "kernel/OS.h"
#include "midi/Synth.h"
#include "storage/EntryRef.h"

namespace {

// Beyond the sample's own length, the longest the end of the sound may take to be heard.
constexpr bigtime_t kEndSlack = 500'000;
constexpr bigtime_t kPollPeriod = 5'000;
// Once the mixer has rendered the last frame, the device still has its buffers to play.
constexpr bigtime_t kDrainTime = 100'000;

int32 Decode(const char* path, zoltsample* record) {
  entry_ref ref;
  const status_t status = get_ref_for_path(path, &ref);
  if (status != B_OK) return status;
  ZoltDecoder decoder;
  return decoder.FileToZoltSample(record, ref);
}

void StartSample(const zoltsample& record, const PlayOptions& options) {
  sample.Start(record.data, static_cast<int32>(record.frames), static_cast<int16>(record.sample_size),
               static_cast<int16>(record.channels), static_cast<double>(record.frame_rate), 0, 0, options.volume,
               options.pan, 0, nullptr, nullptr, record.format);
}

bigtime_t SampleLength(const zoltsample& record) {
  if (!(record.frame_rate > 0.0f)) return 0;
  return static_cast<bigtime_t>(static_cast<double>(record.frames) * 1e6 / record.frame_rate);
}

// Polls rather than hooks the voice's end: with several voices the player knows best.
// Ctrl-C or SIGTERM cuts the sound short.
void WaitForSilence(bigtime_t deadline) {
  while (sample.IsPlaying() && system_time() < deadline && !zolt::QuitSignalArrived()) snooze(kPollPeriod);
  snooze(kDrainTime);
}

// Until `until`, or false at once when a quit signal comes.
bool SnoozeUnlessQuit(bigtime_t until) {
  while (!zolt::QuitSignalArrived()) {
    const bigtime_t now = system_time();
    if (now >= until) return true;
    snooze_until(std::min(until, now + kPollPeriod), B_SYSTEM_TIMEBASE);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Ctrl-C and SIGTERM end the sound and the program with status 0. Caught before the
  // audio starts SDL, which would otherwise take both signals for itself.
  [[maybe_unused]] const status_t caught = zolt::CatchQuitSignals(nullptr);
  PlayOptions options;
  if (ParsePlayOptions(argc, argv, &options) != B_OK) {
    fputs(kPlayUsage, stderr);
    return 2;
  }
  zoltsample record{};
  const int32 decoded = Decode(options.file, &record);
  if (decoded != B_OK) {
    fprintf(stderr, "zolt-play: %s: %s\n", options.file, strerror(decoded));
    return 1;
  }
  printf("zolt-play: %s: %lld frames, %ld channels, %g Hz, format 0x%lx\n", options.file,
         static_cast<long long>(record.frames), static_cast<long>(record.channels),
         static_cast<double>(record.frame_rate), static_cast<unsigned long>(record.format));
  fflush(stdout);

  std::unique_ptr<TimingLog> timing;
  if (options.timing != nullptr) timing = std::make_unique<TimingLog>();
  zolt::InstallAudioSink(std::make_unique<ReportingSink>(timing.get()));
  // The player's settings, so that the file sounds as it does in a song.
  const status_t opened = ZoltPlayer::SetUpSynth();
  if (opened != B_OK) {
    fprintf(stderr, "zolt-play: audio output: %s\n", strerror(opened));
    free(record.data);
    return 1;
  }
  // As the step sequencer waits: a step period from the end of each step's work.
  const bigtime_t period = 15000000 / options.bpm;
  const int32 starts = options.sequence ? options.steps : 1;
  for (int32 s = 0; s < starts; s++) {
    // Not even the first start once a quit signal has come (it may come while decoding).
    if (!SnoozeUnlessQuit(s > 0 ? system_time() + period : 0)) break;
    StartSample(record, options);
  }
  WaitForSilence(system_time() + SampleLength(record) + kEndSlack);
  // No voice may read the block once it is freed.
  be_synth->Unload();
  free(record.data);
  if (timing != nullptr) {
    const status_t written = timing->Write(options.timing, be_synth->SamplingRate());
    if (written != B_OK) {
      fprintf(stderr, "zolt-play: %s: %s\n", options.timing, strerror(written));
      return 1;
    }
  }
  return 0;
}
