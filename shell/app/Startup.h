#pragma once

namespace shell {

// Brings the program up with Form1 shown and runs it to its end; returns the exit status.
int run(int argc, char** argv);

} // namespace shell
