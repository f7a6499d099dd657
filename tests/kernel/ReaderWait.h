#pragma once

#include <string>

namespace quorelle::kerneltest {

// Waits until another process keeps the input node open; throws std::runtime_error after
// 30 s.
void waitForReader(const std::string& node);

}  // namespace quorelle::kerneltest
