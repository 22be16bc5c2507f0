#pragma once
// The real kwerlo program started by a window test, on the test's display: its windows found
// through the X server, its end awaited, signals sent to it. The teacher's keys and clicks reach
// it through the X server (wxUIActionSimulator).

#include <sys/types.h>

#include <string>
#include <vector>

#include <wx/gdicmn.h>

namespace kwtest {

class RealProgram {
public:
    // Starts kwerlo with args, XDG_STATE_HOME and HOME set, stdout and stderr into log.
    RealProgram(const std::vector<std::string>& args, const std::string& stateHome,
                const std::string& home, const std::string& log);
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
