#!/usr/bin/env bash
# Fetches what the kernel tests boot: Debian's current kernel (its image and the modules the
# tests load: evdev and uinput, and for the desktop session's disk virtio_blk and ext4 with
# what they need) and udev, unpacked into a cache folder without installing either on this
# machine. The uncompressed kernel is extracted too: booting it spares QEMU the emulated
# decompression. Safe to run again: a complete cache with these modules is left alone.
#
#   fetch-kernel.sh [CACHE]   default: ${XDG_CACHE_HOME:-~/.cache}/quorelle/kernel-tests
set -euo pipefail

cache="${1:-${QUORELLE_KERNEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorelle/kernel-tests}}"
# In the order they load: each after those it needs. ext4 asks the crypto layer for crc32c.
modules="virtio_ring virtio virtio_pci_modern_dev virtio_pci_legacy_dev virtio_pci virtio_blk
crc16 mbcache jbd2 crc32c_generic ext4 evdev uinput"
if [ -f "$cache/complete" ] && [ "$(cat "$cache/modules" 2>/dev/null)" = "$modules" ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

# The kernel package's name carries its ABI, which changes with security updates: ask apt.
current_kernel_package() {
    apt-cache depends linux-image-amd64 2>/dev/null |
        sed -n 's/^ *Depends: \(linux-image-[0-9].*\)$/\1/p' | head -n 1
}

download() {
    kernel_package="$(current_kernel_package)"
    [ -n "$kernel_package" ] || return 1
    (cd "$cache/debs" && apt-get download -q "$kernel_package" udev)
}

rm -rf "$cache"
mkdir -p "$cache/debs" "$cache/root"
if ! download; then
    # Package lists older than the last kernel update name files the mirror no longer has.
    $sudo apt-get update -qq
    download || { echo "fetch-kernel: cannot download the kernel and udev" >&2; exit 1; }
fi
for deb in "$cache"/debs/*.deb; do
    dpkg-deb -x "$deb" "$cache/root"
done
rm -rf "$cache/debs"
# Of the kernel's modules only those the tests load are kept.
keep=()
for module in $modules; do
    keep+=(! -name "$module.ko")
done
find "$cache/root/lib/modules" -name '*.ko*' "${keep[@]}" -delete
for module in $modules; do
    [ -n "$(find "$cache/root/lib/modules" -name "$module.ko")" ] ||
        { echo "fetch-kernel: the kernel has no module $module" >&2; exit 1; }
done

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
echo "$modules" >"$cache/modules"
touch "$cache/complete"
echo "fetch-kernel: kernel $version and udev in $cache"
