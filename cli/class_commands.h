#pragma once
// kwerlo-cli's commands that change a class file in place (import, assess) or look at the class
// as a whole (overview). A class is changed under its lock, its old file kept as an earlier
// version and the new one written atomically, as the program's own saves do.

#include <string>
#include <vector>

namespace kw {

extern const char kClassCommandsUsage[];

// Each takes the arguments after the command's name; returns the exit code (2 for a usage
// error).
int ImportCommand(const std::vector<std::string>& args);
int AssessCommand(const std::vector<std::string>& args);
int OverviewCommand(const std::vector<std::string>& args);

}  // namespace kw
