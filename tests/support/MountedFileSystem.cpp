/*
 * Mounts a scratch file system for a test by running the system's own tools, and unmounts it when
 * the object goes. Each factory makes a temporary folder with a mount point inside, runs the mount
 * command, and builds the object only once that has succeeded, so the destructor has a mount to
 * undo. A failed step returns null with the reason in `whyNot`.
 */
#include "support/MountedFileSystem.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "support/ProcessRunner.h"

namespace quorelle::test {

namespace {

namespace fs = std::filesystem;

// The system folders come last: programs such as mkfs.vfat live there, off an ordinary user's
// PATH.
std::optional<fs::path> findProgram(const std::string& name) {
    std::string folders = std::getenv("PATH") ? std::getenv("PATH") : "";
    folders += ":/usr/sbin:/sbin:/usr/bin:/bin";
    std::istringstream list(folders);
    for (std::string folder; std::getline(list, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        // An empty PATH entry would turn the candidate into a name relative to the current folder,
        // so it is skipped.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Runs a program found by name; on failure says what it said.
bool run(const std::string& name, const std::vector<std::string>& arguments, std::string& whyNot) {
    const std::optional<fs::path> program = findProgram(name);
    if (!program) {
        whyNot = name + " is not installed";
        return false;
    }
    const ProcessResult result = runProcess(program->string(), arguments);
    // A program that cannot be started also lands here, since runProcess() reports that as exit
    // code 127 with the cause in standardError.
    if (result.exitCode != 0) {
        whyNot =
            name + " failed (" + std::to_string(result.exitCode) + "): " + result.standardError;
        return false;
    }
    return true;
}

bool kernelHas(const std::string& fileSystem) {
    std::ifstream list("/proc/filesystems");
    for (std::string line; std::getline(list, line);) {
        // The name follows a tab on each line, so including the tab matches whole names: "fat"
        // does not match a line ending in "vfat".
        if (line.ends_with("\t" + fileSystem)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// `mountPoint_` reads `folder_` after the move, so `folder_` must stay declared first. "mnt" must
// match the folder the factories mount on.
MountedFileSystem::MountedFileSystem(std::unique_ptr<TemporaryDirectory> folder, std::string kind)
    : folder_(std::move(folder)), mountPoint_(folder_->path() / "mnt"), kind_(std::move(kind)) {}

std::unique_ptr<MountedFileSystem> MountedFileSystem::fat(std::string& whyNot) {
    auto folder = std::make_unique<TemporaryDirectory>();
    const fs::path image = folder->path() / "fat.img";
    const fs::path mountPoint = folder->path() / "mnt";
    fs::create_directory(mountPoint);
    std::ofstream(image).close();
    // mkfs.vfat takes the size of the file system from the image, here 8,388,608 bytes.
    fs::resize_file(image, 8 * 1024 * 1024);
    // No volume label: fusefat lists one as a file, and then makes no folders beside it.
    if (!run("mkfs.vfat", {image.string()}, whyNot)) {
        return nullptr;
    }
    std::string kernelWhyNot = "the kernel has no vfat";
    if (::geteuid() == 0 && kernelHas("vfat") &&
        run("mount", {"-t", "vfat", "-o", "loop", image.string(), mountPoint.string()},
            kernelWhyNot)) {
        // The constructor is private, so make_unique cannot reach it.
        return std::unique_ptr<MountedFileSystem>(new MountedFileSystem(std::move(folder), "vfat"));
    }
    if (!run("fusefat", {"-o", "rw+", image.string(), mountPoint.string()}, whyNot)) {
        // `whyNot` now holds only fusefat's error; the kernel attempt's reason goes in front of
        // it.
        whyNot = kernelWhyNot + ", and " + whyNot;
        return nullptr;
    }
    return std::unique_ptr<MountedFileSystem>(new MountedFileSystem(std::move(folder), "fusefat"));
}

std::unique_ptr<MountedFileSystem> MountedFileSystem::tmpfs(const std::string& options,
                                                            std::string& whyNot) {
    if (::geteuid() != 0) {
        whyNot = "mounting a tmpfs needs root";
        return nullptr;
    }
    auto folder = std::make_unique<TemporaryDirectory>();
    const fs::path mountPoint = folder->path() / "mnt";
    fs::create_directory(mountPoint);
    if (!run("mount", {"-t", "tmpfs", "-o", options, "tmpfs", mountPoint.string()}, whyNot)) {
        return nullptr;
    }
    return std::unique_ptr<MountedFileSystem>(new MountedFileSystem(std::move(folder), "tmpfs"));
}

// Lazily, so that a file a test left open cannot keep the folder from going.
MountedFileSystem::~MountedFileSystem() {
    std::string ignored;
    // An ordinary user may not call umount, but fusermount lets them release their own FUSE mount.
    // This runs before `folder_` is destroyed.
    if (kind_ == "fusefat" && ::geteuid() != 0) {
        run("fusermount", {"-u", "-z", mountPoint_.string()}, ignored);
    } else {
        run("umount", {"-l", mountPoint_.string()}, ignored);
    }
}

}  // namespace quorelle::test
