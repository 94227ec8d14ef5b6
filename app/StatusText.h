// StatusText: what a status means to the user, as the second line of an alert about a
// file. The program's own failures and the media kit's get a sentence of their own; other
// statuses are errno values and read as the C library words them. Any thread.
#pragma once

#include "support/SupportDefs.h"

const char* StatusText(status_t status);
