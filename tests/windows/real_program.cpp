/*
 * Runs the real GUI program under test on an X display and drives it from outside. OwnDisplay
 * starts a private Xvfb and learns its display name; RealProgram forks the program binary with its
 * own environment and log file and keeps its own X connection. Through that connection it finds
 * the program's mapped top-level windows by process id and title, and sends fake clicks and keys
 * through XTest. Every wait polls while pumping the test process's own wx events with PumpFor.
 * WaitForExit reaps the child and marks it ended, so the destructor does not kill it again.
 */
#include "real_program.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <wx/app.h>

namespace kwtest {
namespace {

Display* Dpy(void* d) { return static_cast<Display*>(d); }

// Seconds on the steady clock as a double; only differences between two calls are used, as
// deadlines.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Reads at most 4096 32-bit units of the named property; false when the window lacks it, so data
// stays null.
bool Property(Display* d, Window w, const char* name, Atom type, std::string& out) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, type, &actual,
                           &format, &count, &after, &data) != Success ||
        !data) {
        return false;
    }
    // Byte length is the item count times the item size, so an 8-bit UTF8_STRING of 12 items gives
    // 12 bytes.
    out.assign(reinterpret_cast<const char*>(data), count * static_cast<unsigned long>(format / 8));
    XFree(data);
    return true;
}

// The process that made the window, or -1.
long PidOf(Display* d, Window w) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &actual, &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 1) {
        pid = reinterpret_cast<const long*>(data)[0];  // 32-bit items come as longs
    }
    if (data) XFree(data);
    return pid;
}

}  // namespace

// Handles pending wx events and yields in 20 ms steps, so timers and dialogs of the test process,
// such as a print dialog answerer, run during the wait.
void PumpFor(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

OwnDisplay::OwnDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    // The child hands the pipe's write end to Xvfb through -displayfd, and the parent reads the
    // display number from the read end.
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // No reset when its last client leaves: a program connecting then would be refused.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // The server writes its display number, then a line break, once it listens (a signal to
    // the test program may interrupt the wait).
    std::string number;
    char c = 0;
    // Reads one byte at a time until the line break; end of file or an error other than EINTR
    // stops it, leaving the name unset.
    while (pid_ > 0 && c != '\n') {
        const ssize_t n = read(fds[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (c != '\n') number.push_back(c);
    }
    close(fds[0]);
    // For the bytes "99\n" the name becomes ":99"; without a final line break it stays empty.
    if (!number.empty() && c == '\n') name_ = ":" + number;
    // Ready once a client is served, not only once it listens.
    for (int i = 0; i < 100 && !name_.empty(); ++i) {
        if (Display* d = XOpenDisplay(name_.c_str())) {
            XCloseDisplay(d);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    name_.clear();
}

OwnDisplay::~OwnDisplay() { Kill(); }

// SIGKILL, then waitpid to reap the server; for ":99" it removes /tmp/.X99-lock and
// /tmp/.X11-unix/X99.
void OwnDisplay::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    // What a server killed so leaves behind.
    if (name_.size() > 1) {
        unlink(("/tmp/.X" + name_.substr(1) + "-lock").c_str());
        unlink(("/tmp/.X11-unix/X" + name_.substr(1)).c_str());
    }
}

RealProgram::RealProgram(const std::vector<std::string>& args, const std::string& stateHome,
                         const std::string& home, const std::string& log,
                         const std::string& display) {
    // The connection is opened in the parent before the fork; an empty display falls back to the
    // DISPLAY variable.
    display_ = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    pid_ = fork();
    if (pid_ == 0) {
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        // The program's stdout and stderr both go into the log file, truncated on each start; exit
        // code 127 means execv failed.
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(KWERLO_GUI));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(KWERLO_GUI, argv.data());
        _exit(127);
    }
}

RealProgram::~RealProgram() {
    // A child already reaped by WaitForExit is not signalled again.
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    ForgetDisplay();
}

// Only direct children of the root window that are viewable, carry the child's process id in
// _NET_WM_PID and whose _NET_WM_NAME equals the title exactly.
std::vector<unsigned long> RealProgram::Windows(const std::string& title) const {
    std::vector<unsigned long> out;
    Display* d = Dpy(display_);
    if (!d) return out;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return out;
    for (unsigned int i = 0; i < count; ++i) {
        const Window w = children[i];
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) continue;
        std::string name;
        if (PidOf(d, w) != pid_) continue;
        if (!Property(d, w, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False), name)) continue;
        if (name == title) out.push_back(w);
    }
    if (children) XFree(children);
    return out;
}

bool RealProgram::WaitForWindow(const std::string& title, wxPoint& origin, double seconds) const {
    const double end = Now() + seconds;
    while (Now() < end) {
        const std::vector<unsigned long> found = Windows(title);
        if (!found.empty()) {
            Display* d = Dpy(display_);
            int x = 0, y = 0;
            Window child;
            // The origin is the top-left corner of the first match in root coordinates, the same
            // space that ClickAt takes.
            XTranslateCoordinates(d, found[0], DefaultRootWindow(d), 0, 0, &x, &y, &child);
            origin = wxPoint(x, y);
            return true;
        }
        PumpFor(0.1);
    }
    return false;
}

void RealProgram::Signal(int signal) const { kill(pid_, signal); }

void RealProgram::ForgetDisplay() {
    if (display_) XCloseDisplay(Dpy(display_));
    display_ = nullptr;
}

// Moves the pointer, then presses and releases button 1 with 30 ms delays; the flush sends the
// events, and the pump lets both processes react.
void RealProgram::ClickAt(const wxPoint& screen) const {
    Display* d = Dpy(display_);
    if (!d) return;
    XTestFakeMotionEvent(d, -1, screen.x, screen.y, 0);
    XTestFakeButtonEvent(d, 1, True, 30);
    XTestFakeButtonEvent(d, 1, False, 30);
    XFlush(d);
    PumpFor(0.3);
}

void RealProgram::PressKey(const char* keysym) const {
    Display* d = Dpy(display_);
    if (!d) return;
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym));
    XTestFakeKeyEvent(d, code, True, 10);
    XTestFakeKeyEvent(d, code, False, 10);
    XFlush(d);
    PumpFor(0.05);
}

void RealProgram::TypeText(const char* text) const {
    for (const char* c = text; *c; ++c) {
        const char name[2] = {*c, '\0'};
        // Each character's keysym name is the character itself, such as "a" or "7"; a space needs
        // the name "space".
        PressKey(*c == ' ' ? "space" : name);
    }
    PumpFor(0.3);
}

bool RealProgram::WaitForExit(double seconds, int& status) {
    const double end = Now() + seconds;
    while (Now() < end) {
        // WNOHANG keeps polling without blocking; status is filled in only once the child has been
        // reaped.
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            ended_ = true;
            return true;
        }
        PumpFor(0.05);
    }
    return false;
}

}  // namespace kwtest
