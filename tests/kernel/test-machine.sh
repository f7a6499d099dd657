# shellcheck shell=bash
# What the scripts that boot a test machine share, sourced by them: finding QEMU, the kernel
# fetch-kernel.sh cached and a static busybox, and running a machine until it powers off.

kernel_cache="${QUORELLE_KERNEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorelle/kernel-tests}"

skip() {
    echo "SKIPPED: $*"
    exit 77
}

# Sets qemu, busybox, version (the kernel's) and kernel, or skips saying what is missing.
find_machine_tools() {
    qemu="$(command -v qemu-system-x86_64 || true)"
    [ -n "$qemu" ] || skip "qemu-system-x86_64 is not installed (scripts/setup installs it)"
    [ -f "$kernel_cache/complete" ] ||
        skip "no kernel in $kernel_cache (tests/kernel/fetch-kernel.sh fetches it)"
    busybox="$(command -v busybox || true)"
    if [ -z "$busybox" ] || ldd "$busybox" >/dev/null 2>&1; then
        skip "no static busybox (busybox-static)"
    fi
    version="$(cat "$kernel_cache/version")"
    kernel="$kernel_cache/vmlinux"
    [ -f "$kernel" ] || kernel="$kernel_cache/root/boot/vmlinuz-$version"
}

# run_machine SECONDS VERDICT_TAG CONSOLE_LOG QEMU_ARGUMENT...
# Boots the kernel on one emulated CPU with the arguments, for at most SECONDS, prints its
# console and how long it ran, and exits with the verdict the machine printed after the tag:
# 0 for PASS, 1 for anything else or nothing.
run_machine() {
    local seconds="$1" tag="$2" console="$3"
    shift 3
    local started finished verdict
    started=$(date +%s%N)
    timeout --kill-after=5 "$seconds" "$qemu" \
        -machine q35 -accel tcg -smp 1 -nographic -no-reboot -kernel "$kernel" \
        -append "console=ttyS0 panic=-1 quiet loglevel=3" "$@" \
        </dev/null >"$console" 2>&1 || true
    finished=$(date +%s%N)
    tr -d '\r' <"$console"
    echo "machine ran $(((finished - started) / 1000000)) ms"
    verdict="$(tr -d '\r' <"$console" | sed -n "s/.*$tag: //p" | tail -n 1)"
    case "$verdict" in
        PASS) exit 0 ;;
        "") echo "no verdict on the console: the machine hung or crashed"; exit 1 ;;
        *) exit 1 ;;
    esac
}
