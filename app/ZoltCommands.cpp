// The main window's command dispatcher.
#include "app/Zolt.h"

void Zolt::MessageReceived(BMessage* message) { BWindow::MessageReceived(message); }
