// Fixed-width types and the status type every kit returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

#include "support/Errors.h"

using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;

using status_t = int32;
using bigtime_t = int64;  // microseconds
using type_code = uint32;
using thread_id = int32;
