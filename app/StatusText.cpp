#include "app/StatusText.h"

#include <cstring>

const char* StatusText(status_t status) {
  switch (status) {
    // The decoder's -1, and the media kit's verdict on what it cannot decode.
    case B_ERROR:
    case B_MEDIA_BAD_FORMAT: return "not a sound file Zolt can read";
    case B_NO_MEMORY: return "too large for the memory Zolt can have";
    case B_ENTRY_NOT_FOUND: return "the file is not there any more";
    case B_IS_A_DIRECTORY: return "a folder, not a sound file";
    case B_PERMISSION_DENIED: return "Zolt is not allowed to read this file";
    case B_FILE_ERROR: return "the file could not be read from its disk";
    default: return strerror(status);
  }
}
