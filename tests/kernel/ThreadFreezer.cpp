// Stops one thread of a process, not the others, for a while, as a thread that hangs would:
//
//   quorelle-thread-freezer TID SECONDS
//
// Says "freezer: stopped TID" once the thread stands still and "freezer: released TID" when it
// runs again. A stop signal would stop every thread of the process; ptrace's interrupt stops
// only the one it is aimed at.
#include <sys/ptrace.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quorelle-thread-freezer TID SECONDS\n";
        return 64;
    }
    const pid_t thread = static_cast<pid_t>(std::stoi(argv[1]));
    const double seconds = std::stod(argv[2]);
    if (ptrace(PTRACE_SEIZE, thread, nullptr, nullptr) != 0 ||
        ptrace(PTRACE_INTERRUPT, thread, nullptr, nullptr) != 0) {
        std::cout << "freezer: cannot stop " << thread << std::endl;
        return 1;
    }
    int status = 0;
    waitpid(thread, &status, __WALL);
    std::cout << "freezer: stopped " << thread << std::endl;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    ptrace(PTRACE_DETACH, thread, nullptr, nullptr);
    std::cout << "freezer: released " << thread << std::endl;
    return 0;
}
