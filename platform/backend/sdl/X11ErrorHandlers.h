// X11ErrorHandlers: what becomes of the errors of SDL's X connection. Xlib's own handlers end
// the process with exit(), which runs the static destructors on whichever thread met the
// error while the others still use the display, and may hang there. Process-wide, as Xlib's
// handlers are; installed on the main thread before SDL's video starts, so that SDL's own
// handler (which restores the screen mode first) hands errors on to these.
#pragma once

namespace zolt {

// A protocol error (a request on a window the server has just destroyed, ...) is logged and
// ignored; the loss of the connection ends the process at once with status 1 and a message.
void InstallX11ErrorHandlers();

}  // namespace zolt
