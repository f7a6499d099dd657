#!/usr/bin/env bash
# Builds the disk image the desktop-session tests boot: a Debian 12 root with the packages in
# `packages`, made with mmdebstrap from the same archive as this machine's apt, as an ext4
# file system. The image is named after the hash of the package list and kept in the cache
# beside the kernel's, so it is built again only when the list changes; older images go.
# Needs root (or sudo without a password) for mmdebstrap and for files owned by root.
#
#   build-image.sh            prints the image's path, building it first when needed
#
# Cache: $QUORELLE_SESSION_CACHE, default ${XDG_CACHE_HOME:-~/.cache}/quorelle/session-image.
# Exit status 77 when the image cannot be built here (no mmdebstrap, no root).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${QUORELLE_SESSION_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorelle/session-image}"
list="$here/packages"
key="$(grep -v '^#' "$list" | sort | sha256sum | cut -c1-16)"
image="$cache/root-$key.ext4"

cannot() {
    echo "build-image: $*" >&2
    exit 77
}

mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9
if [ -f "$image" ]; then
    echo "$image"
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || cannot "building the image needs root or sudo without a password"
    sudo="sudo -n"
fi
command -v mmdebstrap >/dev/null || cannot "mmdebstrap is not installed (scripts/setup installs it)"
command -v mkfs.ext4 >/dev/null || cannot "mkfs.ext4 is not installed (e2fsprogs)"

# The archive this machine's apt uses; mmdebstrap's own default where it names none.
mirrors=()
for sources in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
    if [ -s "$sources" ]; then
        mirrors=("$sources")
        break
    fi
done

work="$(mktemp -d "$cache/build.XXXXXX")"
trap '$sudo rm -rf "$work"' EXIT
started=$(date +%s)
# Documentation, manual pages and translations are of no use to the tests and a third of
# the size.
$sudo mmdebstrap --variant=apt --mode=root --format=directory --quiet \
    --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-exclude=/usr/share/man/*' \
    --dpkgopt='path-exclude=/usr/share/info/*' --dpkgopt='path-exclude=/usr/share/locale/*' \
    --include="$(grep -v '^#' "$list" | grep . | paste -sd,)" \
    bookworm "$work/root" "${mirrors[@]}"
# A quarter more than the files take: the tests write little, and only to a snapshot.
size_kib=$(($($sudo du -sk "$work/root" | cut -f1) * 5 / 4 + 65536))
truncate -s "${size_kib}K" "$work/image"
$sudo mkfs.ext4 -q -F -L quorelle-session -d "$work/root" "$work/image"
$sudo chown "$(id -u):$(id -g)" "$work/image"
mv "$work/image" "$image"
find "$cache" -maxdepth 1 -name 'root-*.ext4' ! -path "$image" -delete
echo "build-image: $(du -h --apparent-size "$image" | cut -f1) image ($(du -h "$image" | cut -f1) on disk) in $(($(date +%s) - started)) s" >&2
echo "$image"
