#pragma once
// The display connection lost (the X server gone, the desktop crashed): the toolkit would end
// the program on the spot. The program is told first, while no window may be touched any more.

namespace kw {

// When the display is the X server's, onLost runs once the connection is found gone; the
// process then ends with exit code 1. onLost must not touch any window.
void WatchDisplay(void (*onLost)());

}  // namespace kw
