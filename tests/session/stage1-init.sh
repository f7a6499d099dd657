#!/bin/busybox sh
# shellcheck shell=dash
# The first process of the desktop-session machine, in its initramfs: loads the modules of the
# disk and the input devices, mounts the session image (a snapshot, so the image stays as
# built), copies the ci build's programs and the session's files into it at the paths they
# carry, and hands over to the session.
/bin/busybox mkdir -p /proc /sys /dev /newroot
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
echo 1 >/proc/sys/kernel/printk

give_up() {
    echo "quorelle-session-verdict: FAIL $*"
    poweroff -f
}

while read -r module; do
    insmod "/modules/$module.ko" || give_up "cannot load the module $module"
done </modules/order
mount -t ext4 /dev/vda /newroot || give_up "cannot mount the session image"
cp -a /payload/. /newroot/ || give_up "cannot copy the build into the session image"
echo "quorelle-session: image mounted at $(cut -d' ' -f1 /proc/uptime) s of uptime"
umount /proc /sys
mount --move /dev /newroot/dev
exec switch_root /newroot /bin/sh /quorelle-session/session-init.sh
