#!/usr/bin/env bash
# Fetches what the kernel tests boot: Debian's current kernel (its image and the evdev and
# uinput modules) and udev, unpacked into a cache folder without installing either on this
# machine. The uncompressed kernel is extracted too: booting it spares QEMU the emulated
# decompression. Safe to run again: a complete cache is left alone.
#
#   fetch-kernel.sh [CACHE]   default: ${XDG_CACHE_HOME:-~/.cache}/quorelle/kernel-tests
set -euo pipefail

cache="${1:-${QUORELLE_KERNEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorelle/kernel-tests}}"
if [ -f "$cache/complete" ]; then
    exit 0
fi

kernel_package="$(apt-cache depends linux-image-amd64 | sed -n 's/^ *Depends: \(linux-image-[0-9].*\)$/\1/p' | head -n 1)"
if [ -z "$kernel_package" ]; then
    echo "fetch-kernel: apt knows no linux-image-amd64; run apt-get update" >&2
    exit 1
fi

rm -rf "$cache"
mkdir -p "$cache/debs" "$cache/root"
(cd "$cache/debs" && apt-get download -q "$kernel_package" udev 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
for deb in "$cache"/debs/*.deb; do
    dpkg-deb -x "$deb" "$cache/root"
done
rm -rf "$cache/debs"
# Of the kernel's modules the tests load only evdev and uinput.
find "$cache/root/lib/modules" -name '*.ko*' ! -name 'evdev.ko*' ! -name 'uinput.ko*' -delete

version="${kernel_package#linux-image-}"
compressed="$cache/root/boot/vmlinuz-$version"
# The bzImage carries the kernel ELF as an xz stream; the ELF has a PVH entry QEMU boots.
offset="$(LC_ALL=C grep -obUaP '\xfd7zXZ\x00' "$compressed" | head -n 1 | cut -d: -f1 || true)"
if [ -n "$offset" ]; then
    tail -c +"$((offset + 1))" "$compressed" | xz -dcq >"$cache/vmlinux" 2>/dev/null || true
    if ! head -c 4 "$cache/vmlinux" | grep -q 'ELF'; then
        rm -f "$cache/vmlinux"
    fi
fi
echo "$version" >"$cache/version"
touch "$cache/complete"
echo "fetch-kernel: kernel $version and udev in $cache"
