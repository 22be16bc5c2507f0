#pragma once
// The real kwerlo program started by a window test, on the test's display: its windows found
// through the X server, its end awaited, signals sent to it. The teacher's keys and clicks reach
// it through the X server (wxUIActionSimulator).

#include <sys/types.h>

#include <string>
#include <vector>

#include <wx/gdicmn.h>

namespace kwtest {

// An X server of the test's own (Xvfb), which the test may take away from a program.
class OwnDisplay {
public:
    OwnDisplay();  // starts it; Name() is empty when it could not
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;
    const std::string& Name() const { return name_; }  // ":N"
    // Kills the server as a crash would.
    void Kill();

private:
    pid_t pid_ = -1;
    std::string name_;
};

class RealProgram {
public:
    // Starts kwerlo with args, XDG_STATE_HOME and HOME set, stdout and stderr into log, on the
    // display named (the test's own when empty).
    RealProgram(const std::vector<std::string>& args, const std::string& stateHome,
                const std::string& home, const std::string& log,
                const std::string& display = std::string());
    // Kills it if it still runs.
    ~RealProgram();
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    pid_t Pid() const { return pid_; }
    // The mapped top-level windows of the program with this title.
    std::vector<unsigned long> Windows(const std::string& title) const;
    // Waits for a window with this title; its top-left corner on the screen.
    bool WaitForWindow(const std::string& title, wxPoint& origin, double seconds) const;
    void Signal(int signal) const;
    // Closes the test's connection to the program's display (before that display goes away:
    // a broken connection would end the test program).
    void ForgetDisplay();
    // The teacher's pointer and keys on the program's display (XTest), for a display that is
    // not the test's own: a click at a point of the screen, lower-case letters, digits and
    // spaces typed, one named key (an X keysym: "Return", "Escape").
    void ClickAt(const wxPoint& screen) const;
    void TypeText(const char* text) const;
    void PressKey(const char* keysym) const;
    // Waits for the end; false when it still runs after seconds.
    bool WaitForExit(double seconds, int& status);

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    void* display_ = nullptr;  // Display*, a connection of our own
};

// Runs the test's event loop for a while (the test's own windows stay alive meanwhile).
void PumpFor(double seconds);

}  // namespace kwtest
