#pragma once

#include <string>
#include <vector>

namespace quorelle {

// The null-terminated argument list that execve and posix_spawn take: the program's own name,
// then each argument as one. It points into `program` and `arguments`, which must outlive it.
inline std::vector<char*> argumentVector(const std::string& program,
                                         const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

}  // namespace quorelle
