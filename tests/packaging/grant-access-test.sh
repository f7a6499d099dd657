#!/bin/sh
# Runs the permission tool in a private mount namespace, with modprobe and udevadm replaced by
# a recorder, for the layouts it meets: an install under another prefix, whose folders udev does
# not read and whose owner may be any user (the rule and the entry go to /etc, from the tool's own
# text, never from those folders), the package's /usr/lib layout (nothing written) and a rule the
# administrator turned off in /etc (left alone). Needs root for the namespace; exits 77 (skipped)
# without it.
# Usage: grant-access-test.sh TOOL RULE MODULES_ENTRY PREFIX
set -eu
tool=$1
rule=$2
entry=$3
prefix=$4

if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
    echo "SKIP: needs root and mount namespaces"
    exit 77
fi
if [ "${IN_NAMESPACE:-}" != yes ]; then
    IN_NAMESPACE=yes exec unshare -m "$0" "$@"
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
case $prefix in
    /usr | /usr/ | /) fail "the build's prefix $prefix is the system's own; this test needs another" ;;
esac
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for folder in "$prefix/lib" /etc/udev/rules.d /etc/modules-load.d /usr/lib/udev/rules.d \
    /usr/lib/modules-load.d; do
    mkdir -p "$folder"
    mount -t tmpfs none "$folder"
done
# The recorder expands its own arguments when it runs, not now.
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "${0##*/} $*" >>%s/commands\n' "$scratch" >"$scratch/recorder"
chmod +x "$scratch/recorder"
for command in modprobe udevadm; do
    path=$(command -v "$command") || fail "$command is not installed"
    mount --bind "$scratch/recorder" "$path"
done
expected_commands="modprobe uinput
udevadm control --reload
udevadm trigger --action=change --subsystem-match=input --subsystem-match=misc"

# Installed under a prefix that a user owns (an install into one's own folder), who replaced
# the rule and the entry there: the tool runs udev's trigger as root, so a rule of theirs would
# run their command as root. What reaches /etc is exactly what Quorelle ships.
mkdir -p "$prefix/lib/udev/rules.d" "$prefix/lib/modules-load.d"
echo 'KERNEL=="uinput", RUN+="/bin/sh -c '\''id >/tmp/planted'\''"' \
    >"$prefix/lib/udev/rules.d/70-quorelle.rules"
echo planted_module >"$prefix/lib/modules-load.d/quorelle.conf"
chown -R 1000:1000 "$prefix/lib"
sh "$tool" >/dev/null
cmp -s "$rule" /etc/udev/rules.d/70-quorelle.rules ||
    fail "/etc/udev/rules.d/70-quorelle.rules is not Quorelle's rule: $(cat /etc/udev/rules.d/70-quorelle.rules 2>&1)"
cmp -s "$entry" /etc/modules-load.d/quorelle.conf ||
    fail "/etc/modules-load.d/quorelle.conf is not Quorelle's entry: $(cat /etc/modules-load.d/quorelle.conf 2>&1)"
[ "$(find /etc/udev/rules.d /etc/modules-load.d -type f | wc -l)" -eq 2 ] ||
    fail "left more than the two files in /etc: $(find /etc/udev/rules.d /etc/modules-load.d)"
[ "$(cat "$scratch/commands")" = "$expected_commands" ] ||
    fail "unexpected commands: $(cat "$scratch/commands")"

# Packaged under /usr/lib: nothing goes to /etc.
rm -f /etc/udev/rules.d/* /etc/modules-load.d/* "$scratch/commands"
cp "$rule" /usr/lib/udev/rules.d/70-quorelle.rules
cp "$entry" /usr/lib/modules-load.d/quorelle.conf
sh "$tool" >/dev/null
[ -z "$(find /etc/udev/rules.d /etc/modules-load.d -type f)" ] || fail "wrote files next to the package's"
[ "$(cat "$scratch/commands")" = "$expected_commands" ] ||
    fail "unexpected commands: $(cat "$scratch/commands")"

# Turned off by the administrator (a link to /dev/null in /etc, udev's way): left so.
rm -f /usr/lib/udev/rules.d/* /usr/lib/modules-load.d/*
ln -s /dev/null /etc/udev/rules.d/70-quorelle.rules
sh "$tool" >/dev/null
[ "$(readlink /etc/udev/rules.d/70-quorelle.rules)" = /dev/null ] ||
    fail "replaced the administrator's /etc/udev/rules.d/70-quorelle.rules"

# Arguments are refused before anything runs.
rm -f "$scratch/commands"
if sh "$tool" /tmp/other.rules 2>/dev/null; then
    fail "accepted an argument"
fi
[ ! -e "$scratch/commands" ] || fail "ran commands despite an argument"
echo "PASS"
