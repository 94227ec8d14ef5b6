#include "interface/TextClipboard.h"

#include <SDL.h>

#include <mutex>

#include "app/MainThread.h"

namespace zolt {

namespace {
std::mutex local_mutex;
std::string local_text;  // guarded by local_mutex

bool NativeClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void TextClipboard::SetText(const std::string& text) {
  {
    std::lock_guard lock(local_mutex);
    local_text = text;
  }
  // Asynchronous, so that a window thread never waits on the main thread here.
  if (NativeClipboard()) PostToMainThread([text] { (void)SDL_SetClipboardText(text.c_str()); });
}

std::string TextClipboard::Text() {
  if (NativeClipboard()) {
    std::string text;
    RunOnMainThread([&text] {
      if (char* native = SDL_GetClipboardText(); native != nullptr) {
        text = native;
        SDL_free(native);
      }
    });
    return text;
  }
  std::lock_guard lock(local_mutex);
  return local_text;
}

}  // namespace zolt
