/*
 * Decides by comparing paths alone, without touching the disk, whether the application runs from
 * its build tree and may use the helper built there.
 */
#include "BuildTreeHelper.h"

#include <algorithm>
#include <iterator>

namespace quorelle {

namespace {

// Compares whole names, so that /build/app2/quorelle does not count as lying under /build/app.
bool liesUnder(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // Normalising first resolves dot-dot parts, so /build/app/../other/tool becomes
    // /build/other/tool and is not under /build/app.
    const std::filesystem::path normalFile = file.lexically_normal();
    const std::filesystem::path normalFolder = folder.lexically_normal();
    auto folderEnd = normalFolder.end();
    if (!normalFolder.empty() && std::prev(folderEnd)->empty()) {
        --folderEnd;  // a trailing separator names no part of its own
    }
    const auto [folderMismatch, fileMismatch] =
        std::mismatch(normalFolder.begin(), folderEnd, normalFile.begin(), normalFile.end());
    // The whole folder must match and the file must have a part left over, so a folder doesn't lie
    // under itself.
    return folderMismatch == folderEnd && fileMismatch != normalFile.end();
}

}  // namespace

std::filesystem::path buildTreeHelperFor(const std::filesystem::path& applicationExecutable,
                                         const std::filesystem::path& buildFolder,
                                         const std::filesystem::path& buildTreeHelper) {
    // A relative path on either side counts as outside the build tree.
    const bool runsFromBuildTree = applicationExecutable.is_absolute() &&
                                   buildFolder.is_absolute() &&
                                   liesUnder(applicationExecutable, buildFolder);
    return runsFromBuildTree ? buildTreeHelper : std::filesystem::path();
}

}  // namespace quorelle
