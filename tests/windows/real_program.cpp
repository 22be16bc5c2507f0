#include "real_program.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <wx/app.h>

namespace kwtest {
namespace {

Display* Dpy(void* d) { return static_cast<Display*>(d); }

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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

void PumpFor(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

RealProgram::RealProgram(const std::vector<std::string>& args, const std::string& stateHome,
                         const std::string& home, const std::string& log) {
    display_ = XOpenDisplay(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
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
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (display_) XCloseDisplay(Dpy(display_));
}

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
            XTranslateCoordinates(d, found[0], DefaultRootWindow(d), 0, 0, &x, &y, &child);
            origin = wxPoint(x, y);
            return true;
        }
        PumpFor(0.1);
    }
    return false;
}

void RealProgram::Signal(int signal) const { kill(pid_, signal); }

bool RealProgram::WaitForExit(double seconds, int& status) {
    const double end = Now() + seconds;
    while (Now() < end) {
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
