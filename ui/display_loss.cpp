#include "ui/display_loss.h"

#include <dlfcn.h>
#include <unistd.h>

#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace kw {
namespace {

void (*g_onLost)() = nullptr;

#ifdef GDK_WINDOWING_X11
// Xlib's last word on a broken connection: it must not return.
int OnIoError(Display*) {
    static bool lost = false;
    if (!lost && g_onLost) {
        lost = true;
        g_onLost();
    }
    const char text[] = "kwerlo: the connection to the display was lost\n";
    const ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
    (void)ignored;
    _exit(1);
}
#endif

}  // namespace

void WatchDisplay(void (*onLost)()) {
    g_onLost = onLost;
#ifdef GDK_WINDOWING_X11
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) return;
    // Xlib is GDK's, loaded with its X backend: taken from there, the program needs no Xlib of
    // its own. Replaces the handler GDK set when it opened the display, which only ends the
    // process.
    using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler")))
        set(OnIoError);
#endif
}

}  // namespace kw
