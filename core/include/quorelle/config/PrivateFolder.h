#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace quorelle {

// Why a folder is not this account's alone.
enum class PrivateFolderError {
    notAFolder = 1,
    ownedByAnotherAccount,
    // Other accounts may put files in it: its world, or a group with others in it, may write.
    writableByOthers,
};
std::error_code make_error_code(PrivateFolderError error);

// Makes the shared folder ready for this account's files alone: creates it (and any missing
// folder above it) for its owner only, and when it is there already, ours but open to others,
// closes it to them together with the files of ours directly in it (an earlier version made
// the folder 0755 and its files 0644). A folder of another account is refused and left as it
// is, and so is one that others may write to and that cannot be closed: what is in it could be
// anyone's.
std::error_code preparePrivateFolder(const std::filesystem::path& folder);

// Whether programs may be run from `folder`: a folder of this account's that no other account
// may write to. Changes nothing.
std::error_code checkPrivateFolder(const std::filesystem::path& folder);

// "the folder /x belongs to another account", "the folder /x cannot be used (Not a directory)",
// "/x is not a folder":
// what keeps `folder` from being used, for a line in the log or on screen.
std::string folderProblem(const std::filesystem::path& folder, const std::error_code& error);

}  // namespace quorelle

template <>
struct std::is_error_code_enum<quorelle::PrivateFolderError> : std::true_type {};
