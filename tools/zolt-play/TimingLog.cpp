/*
 * Gathers start stamps through the observer registered at construction and buffer notes through
 * AddBuffers, and Write prints both lists, starts first.
 */
#include "TimingLog.h"

#include <cerrno>
#include <cstdio>

TimingLog::TimingLog() { zolt::SetSampleStartObserver(&TimingLog::NoteStart, this); }

// Otherwise a later start would call NoteStart with a dead log.
TimingLog::~TimingLog() { zolt::SetSampleStartObserver(nullptr, nullptr); }

void TimingLog::NoteStart(const zolt::SampleStart& start, void* log) {
  static_cast<TimingLog*>(log)->starts_.push_back(start.stamp);
}

void TimingLog::AddBuffers(const std::vector<zolt::HandedBuffer>& buffers) {
  buffers_.insert(buffers_.end(), buffers.begin(), buffers.end());
}

status_t TimingLog::Write(const char* path, int32 frame_rate) const {
  FILE* file = fopen(path, "w");
  if (file == nullptr) return errno;
  fprintf(file, "rate %ld\n", static_cast<long>(frame_rate));
  for (const bigtime_t stamp : starts_) fprintf(file, "start %lld\n", static_cast<long long>(stamp));
  for (const zolt::HandedBuffer& buffer : buffers_) {
    fprintf(file, "buffer %lld %lld\n", static_cast<long long>(buffer.frame), static_cast<long long>(buffer.time));
  }
  // Read before fclose, which ends the stream. fclose flushes what is still buffered, so it can
  // fail even when this is clean.
  const bool failed = ferror(file) != 0;
  if (fclose(file) != 0 || failed) return EIO;
  return B_OK;
}
