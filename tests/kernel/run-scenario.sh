#!/usr/bin/env bash
# Boots Debian's kernel under QEMU with the built programs in an initramfs and runs one
# scenario inside; the verdict comes from the serial console. Exit status: 0 passed,
# 1 failed, 77 skipped (no QEMU, or no kernel fetched).
#
#   run-scenario.sh --build-dir BUILD SCENARIO [ARGUMENT...]
#
# SCENARIO names a script in scenarios/. The kernel comes from the cache fetch-kernel.sh
# fills ($QUORELLE_KERNEL_CACHE, default ~/.cache/quorelle/kernel-tests). Set
# QUORELLE_KERNEL_KEEP=1 to keep the work folder (initramfs, console log).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=test-machine.sh
. "$here/test-machine.sh"
cache="$kernel_cache"
# Inside the machine a scenario gets this long; QEMU, booting included, a little longer.
scenario_timeout=90
machine_timeout=150

if [ "${1:-}" != "--build-dir" ] || [ $# -lt 3 ]; then
    echo "usage: run-scenario.sh --build-dir BUILD SCENARIO [ARGUMENT...]" >&2
    exit 64
fi
build="$(cd "$2" && pwd)"
scenario="$3"
shift 3
scenario_file="$here/scenarios/$scenario.sh"
[ -f "$scenario_file" ] || { echo "no scenario $scenario" >&2; exit 64; }

find_machine_tools

work="$(mktemp -d "${TMPDIR:-/tmp}/quorelle-kernel-$scenario.XXXXXX")"
if [ "${QUORELLE_KERNEL_KEEP:-0}" != 1 ]; then
    trap 'rm -rf "$work"' EXIT
fi
programs=(
    "$build/apps/diag/quorelle-diag"
    "$build/apps/helper/quorelle-helper"
    "$build/apps/shortcuts/quorelle-shortcuts"
    "$build/tests/kernel/quorelle-touchpad-player"
    "$build/tests/kernel/quorelle-key-listener"
    "$build/tests/kernel/quorelle-fake-logind"
)
framework="$build/platform/linux/multitouch/libquorelle-multitouch.so"
for program in "${programs[@]}" "$framework"; do
    [ -f "$program" ] || { echo "not built: $program" >&2; exit 1; }
done

# Everything but the scenario goes into one archive, built again only when a program, the
# harness or the kernel changed: packing takes longer than booting.
base_folder="$build/tests/kernel/initramfs"
base_archive="$base_folder/base.cpio"
base_inputs=("${programs[@]}" "$framework" "$here/init.sh" "$here/scenario-common.sh" "$0"
    "$cache/complete")

base_is_current() {
    [ -f "$base_archive" ] && [ -z "$(find "${base_inputs[@]}" -newer "$base_archive" | head -n 1)" ]
}

pack_base() {
    local stage="$base_folder/stage"
    rm -rf "$stage"

    # A merged /usr, as on Debian: /lib and /usr/lib are one folder, so are the bin folders.
    mkdir -p "$stage"/usr/{bin,sbin,lib,lib64} "$stage"/{etc,modules,proc,sys,dev,run,tmp}
    for folder in bin sbin lib lib64; do
        ln -s "usr/$folder" "$stage/$folder"
    done

    # Copies FILE to the same path in the machine, with the shared libraries it needs (ldd
    # lists them all, those of its libraries included).
    declare -A packed=()
    copy_once() {
        [ -z "${packed[$1]:-}" ] || return 0
        packed[$1]=1
        mkdir -p "$stage$(dirname "$1")"
        cp -L "$1" "$stage$1"
        # The build's debugging information would only make the machine slower to boot.
        if [[ "$1" == "$build"/* ]]; then
            strip --strip-debug "$stage$1"
        fi
    }
    pack() {
        copy_once "$1"
        local library
        for library in $(ldd "$1" 2>/dev/null | grep -o '/[^ ]*' || true); do
            copy_once "$library"
        done
    }

    cp "$busybox" "$stage/usr/bin/busybox"
    for program in "${programs[@]}"; do
        pack "$program"
        ln -s "$program" "$stage/usr/bin/$(basename "$program")"
    done
    # Loaded by path, as the programs find it: the path compiled into them.
    pack "$framework"
    # The system bus, for a logind of the scenario's own.
    pack /usr/bin/dbus-daemon

    # The helper's Qt, offscreen: the platform plugin and a font.
    local qt_plugins
    qt_plugins="$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)"
    pack "$qt_plugins/platforms/libqoffscreen.so"
    cp -rL /etc/fonts "$stage/etc/fonts"
    pack /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

    # udev, so that enumeration sees ID_INPUT_TOUCHPAD and monitors hear of hotplug.
    pack "$cache/root/bin/udevadm"
    cp "$cache/root/bin/udevadm" "$stage/usr/bin/udevadm"
    mkdir -p "$stage/usr/lib/systemd" "$stage/usr/lib/udev/rules.d"
    ln -s /usr/bin/udevadm "$stage/usr/lib/systemd/systemd-udevd"
    for rules in 50-udev-default 60-input-id 60-persistent-input 70-touchpad; do
        cp "$cache/root/lib/udev/rules.d/$rules.rules" "$stage/usr/lib/udev/rules.d/"
    done
    for module in evdev uinput; do
        cp "$(find "$cache/root/lib/modules/$version" -name "$module.ko")" "$stage/modules/"
    done

    printf '%s\n' 'root:x:0:0:root:/root:/bin/sh' \
        'person:x:1000:1000:A person without input permissions:/home/person:/bin/sh' \
        >"$stage/etc/passwd"
    printf '%s\n' 'root:x:0:' 'input:x:101:' 'person:x:1000:' >"$stage/etc/group"

    cp "$here/init.sh" "$stage/init"
    chmod +x "$stage/init"
    cp "$here/scenario-common.sh" "$stage/scenario-common.sh"
    (cd "$stage" && find . | "$busybox" cpio -o -H newc -R 0:0 2>/dev/null) >"$base_archive.new"
    mv "$base_archive.new" "$base_archive"
    rm -rf "$stage"
}

mkdir -p "$base_folder"
exec 9>"$base_folder/lock"
flock 9
base_is_current || pack_base
flock -u 9

# The scenario itself, in a second archive the kernel unpacks over the first.
stage="$work/stage"
mkdir -p "$stage"
echo "$scenario_timeout" >"$stage/scenario-timeout"
{
    echo "set -- $*"
    echo ". /scenario-common.sh"
    cat "$scenario_file"
} >"$stage/scenario.sh"
(cd "$stage" && find . | "$busybox" cpio -o -H newc -R 0:0 2>/dev/null) >"$work/scenario.cpio"
cat "$base_archive" "$work/scenario.cpio" >"$work/initramfs.cpio"

run_machine "$machine_timeout" quorelle-kernel-verdict "$work/console.log" \
    -m 1024 -initrd "$work/initramfs.cpio"
