#!/usr/bin/env bash
# Boots Debian's kernel under QEMU from the desktop-session image, with the ci build's programs
# copied in at boot, and runs the scenarios one after the other in one X session; the verdicts
# come from the serial console. Exit status: 0 passed, 1 failed, 77 skipped (no QEMU, no
# kernel, or no image and no way to build one here).
#
#   run-session.sh --build-dir BUILD [SCENARIO...]
#
# Without SCENARIO it runs those of run-list, in its order. The kernel comes from the kernel
# tests' cache (tests/kernel/fetch-kernel.sh), the image from build-image.sh, which builds it on
# first use. QUORELLE_SESSION_KEEP=1 keeps the work folder (initramfs, console log).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../kernel/test-machine.sh
. "$here/../kernel/test-machine.sh"
# QEMU, booting included, gets this long; each scenario inside gets 150 s.
machine_timeout=400

if [ "${1:-}" != "--build-dir" ] || [ $# -lt 2 ]; then
    echo "usage: run-session.sh --build-dir BUILD [SCENARIO...]" >&2
    exit 64
fi
build="$(cd "$2" && pwd)"
shift 2
scenarios=("$@")
if [ ${#scenarios[@]} -eq 0 ]; then
    mapfile -t scenarios <"$here/run-list"
fi
for scenario in "${scenarios[@]}"; do
    [ -f "$here/scenarios/$scenario.sh" ] || { echo "no scenario $scenario" >&2; exit 64; }
done

find_machine_tools
[ -n "$(find "$kernel_cache/root/lib/modules" -name virtio_blk.ko)" ] ||
    skip "the kernel cache has no disk modules (run tests/kernel/fetch-kernel.sh again)"
status=0
image="$("$here/build-image.sh")" || status=$?
if [ "$status" -eq 77 ]; then
    skip "no session image, and it cannot be built here (see above)"
elif [ "$status" -ne 0 ]; then
    echo "the session image could not be built" >&2
    exit 1
fi

programs=(
    "$build/apps/helper/quorelle-helper"
    "$build/apps/shortcuts/quorelle-shortcuts"
    "$build/platform/linux/multitouch/libquorelle-multitouch.so"
    "$build/tests/kernel/quorelle-touchpad-player"
    "$build/tests/session/quorelle-x-probe"
)
for program in "${programs[@]}"; do
    [ -f "$program" ] || { echo "not built: $program" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/quorelle-session.XXXXXX")"
if [ "${QUORELLE_SESSION_KEEP:-0}" != 1 ]; then
    trap 'rm -rf "$work"' EXIT
fi

# The initramfs: busybox, the modules, and what is copied into the image at boot (the
# programs at the paths compiled into them, the session's files under /quorelle-session).
stage="$work/stage"
payload="$stage/payload"
session="$payload/quorelle-session"
mkdir -p "$stage/bin" "$stage/modules" "$session/bin" "$session/scenarios" "$payload/usr/local/bin"
cp "$busybox" "$stage/bin/busybox"
cp "$busybox" "$session/bin/busybox"
ln -s busybox "$session/bin/usleep"
# shellcheck disable=SC2013 # the list is words, not lines
for module in $(cat "$kernel_cache/modules"); do
    cp "$(find "$kernel_cache/root/lib/modules/$version" -name "$module.ko")" "$stage/modules/"
    echo "$module" >>"$stage/modules/order"
done
for program in "${programs[@]}"; do
    mkdir -p "$payload$(dirname "$program")"
    # The build's debugging information would only make the machine slower to boot.
    strip --strip-debug -o "$payload$program" "$program"
    if [[ "$program" != *.so ]]; then
        ln -s "$program" "$payload/usr/local/bin/$(basename "$program")"
    fi
done
cp "$here/stage1-init.sh" "$stage/init"
chmod +x "$stage/init"
cp "$here/session-init.sh" "$here/session-common.sh" "$here/xorg.conf" "$session/"
cp "$here/../kernel/scenario-common.sh" "$session/"
for scenario in "${scenarios[@]}"; do
    cp "$here/scenarios/$scenario.sh" "$session/scenarios/"
done
printf '%s\n' "${scenarios[@]}" >"$session/run-list"
(cd "$stage" && find . | "$busybox" cpio -o -H newc -R 0:0 2>/dev/null) >"$work/initramfs.cpio"

# The image is a snapshot: what the session writes goes to a temporary file and is dropped.
run_machine "$machine_timeout" quorelle-session-verdict "$work/console.log" \
    -m 1536 -initrd "$work/initramfs.cpio" -drive "file=$image,format=raw,if=virtio,snapshot=on"
