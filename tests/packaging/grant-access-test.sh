#!/bin/sh
# Runs the permission tool in a private mount namespace, with modprobe and udevadm replaced by
# a recorder, for the two layouts it meets: an install under /usr/local, whose rule and
# modules-load entry udev cannot see (copied to /etc), and the package's /usr/lib layout
# (nothing copied). Needs root for the namespace; exits 77 (skipped) without it.
# Usage: grant-access-test.sh TOOL RULE MODULES_ENTRY
set -eu
tool=$1
rule=$2
entry=$3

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
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for folder in /usr/local/lib /etc/udev/rules.d /etc/modules-load.d /usr/lib/udev/rules.d \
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

# Installed under /usr/local: the tool copies both files to /etc, once.
mkdir -p /usr/local/lib/udev/rules.d /usr/local/lib/modules-load.d
cp "$rule" /usr/local/lib/udev/rules.d/70-quorelle.rules
cp "$entry" /usr/local/lib/modules-load.d/quorelle.conf
sh "$tool" >/dev/null
cmp -s "$rule" /etc/udev/rules.d/70-quorelle.rules || fail "the rule was not copied to /etc"
cmp -s "$entry" /etc/modules-load.d/quorelle.conf || fail "the uinput entry was not copied to /etc"
[ "$(cat "$scratch/commands")" = "$expected_commands" ] ||
    fail "unexpected commands: $(cat "$scratch/commands")"

# Packaged under /usr/lib: nothing goes to /etc.
rm -f /etc/udev/rules.d/* /etc/modules-load.d/* "$scratch/commands"
cp "$rule" /usr/lib/udev/rules.d/70-quorelle.rules
cp "$entry" /usr/lib/modules-load.d/quorelle.conf
sh "$tool" >/dev/null
[ -z "$(find /etc/udev/rules.d /etc/modules-load.d -type f)" ] || fail "copied files next to the package's"
[ "$(cat "$scratch/commands")" = "$expected_commands" ] ||
    fail "unexpected commands: $(cat "$scratch/commands")"

# Arguments are refused before anything runs.
rm -f "$scratch/commands"
if sh "$tool" /tmp/other.rules 2>/dev/null; then
    fail "accepted an argument"
fi
[ ! -e "$scratch/commands" ] || fail "ran commands despite an argument"
echo "PASS"
