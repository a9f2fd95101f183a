#pragma once

// The second program of the command line, which runs the commands that open the library.
namespace LibraryProgram {

// Replaces this process by the library program with the same arguments, so that the process id,
// standard streams and exit code stay the caller's. Returns only when it cannot start, with the
// failure's exit code after saying why.
int handOver(char* const* arguments);

} // namespace LibraryProgram
