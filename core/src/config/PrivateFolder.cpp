#include "quorelle/config/PrivateFolder.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "FileDescriptor.h"
#include "SystemError.h"

namespace quorelle {

namespace {

constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;

class PrivateFolderCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "private folder"; }
    std::string message(int condition) const override {
        switch (static_cast<PrivateFolderError>(condition)) {
            case PrivateFolderError::notAFolder:
                return "is not a folder";
            case PrivateFolderError::ownedByAnotherAccount:
                return "belongs to another account";
            case PrivateFolderError::writableByOthers:
                return "can be written to by other accounts";
        }
        return "unknown error";
    }
};

const std::error_category& privateFolderCategory() {
    static const PrivateFolderCategory category;
    return category;
}

// A user private group: named after the account and holding no one else, as distributions
// make one for each account (and give it umask 002). Writing by that group is writing by the
// account itself.
bool isOwnPrivateGroup(gid_t gid) {
    std::vector<char> buffer(16384);
    passwd account{};
    passwd* foundAccount = nullptr;
    group ownGroup{};
    group* foundGroup = nullptr;
    if (::getpwuid_r(::geteuid(), &account, buffer.data(), buffer.size() / 2, &foundAccount) != 0 ||
        foundAccount == nullptr ||
        ::getgrgid_r(gid, &ownGroup, buffer.data() + buffer.size() / 2, buffer.size() / 2,
                     &foundGroup) != 0 ||
        foundGroup == nullptr || std::strcmp(foundGroup->gr_name, foundAccount->pw_name) != 0) {
        return false;
    }
    for (char** member = foundGroup->gr_mem; *member != nullptr; ++member) {
        if (std::strcmp(*member, foundAccount->pw_name) != 0) {
            return false;
        }
    }
    return true;
}

bool isWritableByOthers(const struct stat& status) {
    return (status.st_mode & S_IWOTH) != 0 ||
           ((status.st_mode & S_IWGRP) != 0 && !isOwnPrivateGroup(status.st_gid));
}

// The folder itself, through a symbolic link if it is one: the place its files really are.
std::error_code ownFolderStatus(const std::filesystem::path& folder, struct stat& status) {
    if (::stat(folder.c_str(), &status) != 0) {
        return lastSystemError();
    }
    if (!S_ISDIR(status.st_mode)) {
        return PrivateFolderError::notAFolder;
    }
    if (status.st_uid != ::geteuid()) {
        return PrivateFolderError::ownedByAnotherAccount;
    }
    return {};
}

std::error_code makeFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
        return {};
    }
    if (errno != ENOENT || !folder.has_parent_path()) {
        return lastSystemError();
    }
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    if (error) {
        return error;
    }
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST ? std::error_code()
                                                                 : lastSystemError();
}

// Only plain files of ours, each opened without following a link, so that nothing outside the
// folder and nothing of another account changes.
void closeFilesToOthers(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code statusError;
        if (entry->symlink_status(statusError).type() != std::filesystem::file_type::regular) {
            continue;
        }
        FileDescriptor file(
            ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (file.isOpen() && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && (status.st_mode & kOthersAccess) != 0) {
            ::fchmod(file.get(), status.st_mode & 07700);
        }
    }
}

}  // namespace

std::error_code make_error_code(PrivateFolderError error) {
    return {static_cast<int>(error), privateFolderCategory()};
}

std::error_code preparePrivateFolder(const std::filesystem::path& folder) {
    struct stat status {};
    if (std::error_code error = makeFolder(folder)) {
        return error;
    }
    if (std::error_code error = ownFolderStatus(folder, status)) {
        return error;
    }
    if ((status.st_mode & kOthersAccess) == 0) {
        return {};
    }
    // Some file systems keep no permissions (FAT through FUSE answers ENOSYS); a folder they
    // show as open to writing by others is refused below.
    if (::chmod(folder.c_str(), status.st_mode & 07700) == 0) {
        closeFilesToOthers(folder);
        return {};
    }
    return isWritableByOthers(status) ? make_error_code(PrivateFolderError::writableByOthers)
                                      : std::error_code();
}

std::error_code checkPrivateFolder(const std::filesystem::path& folder) {
    struct stat status {};
    if (std::error_code error = ownFolderStatus(folder, status)) {
        return error;
    }
    return isWritableByOthers(status) ? make_error_code(PrivateFolderError::writableByOthers)
                                      : std::error_code();
}

std::string folderProblem(const std::filesystem::path& folder, const std::error_code& error) {
    if (error == PrivateFolderError::notAFolder) {
        return folder.string() + " " + error.message();
    }
    if (error.category() == privateFolderCategory()) {
        return "the folder " + folder.string() + " " + error.message();
    }
    return "the folder " + folder.string() + " cannot be used (" + error.message() + ")";
}

}  // namespace quorelle
