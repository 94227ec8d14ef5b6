// Limits and flags shared by the storage kit's classes.
#pragma once

#include "support/SupportDefs.h"

enum : int32 {
  B_PATH_NAME_LENGTH = 1024,  // a whole path, its terminating NUL included
  B_FILE_NAME_LENGTH = 256,   // one name, its terminating NUL included
  B_MIME_TYPE_LENGTH = 256,
};

// Open modes of BFile: one access mode, or-ed with any of the flags.
enum : uint32 {
  B_READ_ONLY = 0x0000,
  B_WRITE_ONLY = 0x0001,
  B_READ_WRITE = 0x0002,
  B_ACCESS_MODE_MASK = 0x0003,
  B_FAIL_IF_EXISTS = 0x0100,  // with B_CREATE_FILE: fails with B_FILE_EXISTS
  B_CREATE_FILE = 0x0200,
  B_ERASE_FILE = 0x0400,
  B_OPEN_AT_END = 0x0800,  // every write goes to the end of the file
};

// Kinds of node that BDirectory::Contains looks for.
enum : int32 {
  B_FILE_NODE = 0x01,
  B_SYMLINK_NODE = 0x02,
  B_DIRECTORY_NODE = 0x04,
  B_ANY_NODE = 0x07,
};
