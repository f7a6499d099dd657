#!/bin/busybox sh
# shellcheck shell=dash
# The first process of the kernel-test machine: brings up /dev/input with udev as a desktop
# has it, runs the scenario, prints the verdict on the serial console and powers off.
/bin/busybox mkdir -p /bin /sbin /usr/bin /usr/sbin /proc /sys /dev /run /tmp
/bin/busybox --install -s
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mount -t tmpfs tmpfs /run
# /tmp stays the initramfs' own folder: a build tree under /tmp (a CI clone) is unpacked there,
# at the paths compiled into its programs, and a tmpfs over it would hide them.
chmod 1777 /tmp
echo 1 >/proc/sys/kernel/printk

verdict() {
    echo "quorelle-kernel: scenario ended at $(cut -d' ' -f1 /proc/uptime) s of uptime"
    echo "quorelle-kernel-verdict: $1"
    sync
    poweroff -f
}

for module in /modules/*.ko; do
    insmod "$module" || verdict "FAIL cannot load $module"
done
mkdir -p /run/udev
/lib/systemd/systemd-udevd --daemon 2>/dev/null || verdict "FAIL udevd does not start"
udevadm trigger --action=add
udevadm settle --timeout=10

uptime_seconds() {
    cut -d' ' -f1 /proc/uptime
}

echo "quorelle-kernel: udev ready at $(uptime_seconds) s of uptime"
scenario_timeout="$(cat /scenario-timeout)"
cd /tmp || verdict "FAIL no /tmp"
if timeout "$scenario_timeout" sh /scenario.sh; then
    verdict PASS
else
    verdict "FAIL scenario exited with status $?"
fi
