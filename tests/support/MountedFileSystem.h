#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "support/TemporaryDirectory.h"

namespace quorelle::test {

// A real file system of its own, mounted on a new folder for the object's lifetime, for what
// only a real one shows: no room left, no hard links. Each way of making one says in `whyNot`
// why it cannot be had on this machine, for the test to skip with.
class MountedFileSystem {
  public:
    // A FAT file system on an image made by mkfs.vfat: the kernel's vfat where it has one and
    // the process is root, otherwise fusefat, which reads and writes the same format in user
    // space. Both refuse hard links, as FAT has none.
    static std::unique_ptr<MountedFileSystem> fat(std::string& whyNot);
    // A tmpfs with `options` ("size=64k"); root only.
    static std::unique_ptr<MountedFileSystem> tmpfs(const std::string& options,
                                                    std::string& whyNot);

    MountedFileSystem(const MountedFileSystem&) = delete;
    MountedFileSystem& operator=(const MountedFileSystem&) = delete;
    ~MountedFileSystem();

    const std::filesystem::path& path() const { return mountPoint_; }
    // How it was mounted: "vfat", "fusefat" or "tmpfs".
    const std::string& kind() const { return kind_; }

  private:
    MountedFileSystem(std::unique_ptr<TemporaryDirectory> folder, std::string kind);

    std::unique_ptr<TemporaryDirectory> folder_;
    std::filesystem::path mountPoint_;
    std::string kind_;
};

}  // namespace quorelle::test
