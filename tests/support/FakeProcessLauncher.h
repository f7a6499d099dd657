#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "quorelle/ports/ProcessRunner.h"

namespace quorelle::test {

// Records what it was asked to start and starts nothing; every start succeeds with a new
// made-up process identifier, 40001 first. The made-up processes run until the test ends them.
// Nothing is run to its end: that is FakeProcessRunner's.
class FakeProcessLauncher : public ProcessRunner {
  public:
    std::optional<ProcessOutput> run(const std::string&, const std::vector<std::string>&) override {
        return std::nullopt;
    }
    ProcessLaunch start(const std::string& program, const std::vector<std::string>&) override {
        launched.push_back(program);
        const long pid = 40000 + static_cast<long>(launched.size());
        running_->insert(pid);
        return {pid, {}, std::make_unique<FakeProcess>(running_, pid)};
    }

    void end(long pid) { running_->erase(pid); }
    void endAll() { running_->clear(); }

    std::vector<std::filesystem::path> launched;

  private:
    class FakeProcess : public LaunchedProcess {
      public:
        FakeProcess(std::shared_ptr<const std::set<long>> running, long pid)
            : running_(std::move(running)), pid_(pid) {}
        bool hasEnded() const override { return !running_->contains(pid_); }

      private:
        std::shared_ptr<const std::set<long>> running_;
        long pid_;
    };

    std::shared_ptr<std::set<long>> running_ = std::make_shared<std::set<long>>();
};

}  // namespace quorelle::test
