#!/bin/sh
# An install under a prefix other than /usr, as the README describes it: every file lands under
# the prefix, the programs carry the paths of that prefix (also after the build is configured
# again with another one), nothing the system would not read is shipped, and an install asked to
# go elsewhere than the build's prefix is refused before it copies anything.
# Usage: install-prefix-test.sh SOURCE BUILD
# BUILD is a built tree configured with a prefix other than /usr; it is installed into a DESTDIR.
set -eu
source=$1
build=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
case $prefix in
    "" | /usr | /usr/) fail "$build must be configured with a prefix other than /usr" ;;
esac

# Asked for another prefix: refused, and nothing is copied.
if DESTDIR="$scratch/refused" cmake --install "$build" --prefix /opt/elsewhere \
    >"$scratch/refused.log" 2>&1; then
    fail "installed under a prefix the build was not configured with"
fi
grep -q "configured for the prefix $prefix" "$scratch/refused.log" ||
    fail "the refusal does not say why: $(cat "$scratch/refused.log")"
[ -z "$(find "$scratch/refused" -type f 2>/dev/null)" ] || fail "copied files before refusing"

# Under its own prefix: everything under it, where the programs look for it.
DESTDIR="$scratch/root" cmake --install "$build" >/dev/null
outside=$(find "$scratch/root" -type f ! -path "$scratch/root$prefix/*" | sed "s|^$scratch/root||")
[ -z "$outside" ] || fail "installed outside $prefix: $outside"
installed=$scratch/root$prefix
for file in bin/quorelle bin/quorelle-diag libexec/quorelle/quorelle-helper \
    libexec/quorelle/quorelle-shortcuts libexec/quorelle/quorelle-grant-access \
    share/quorelle/permissions.html share/applications/app.quorelle.Quorelle.desktop; do
    [ -f "$installed/$file" ] || fail "$prefix/$file is missing"
done
# Read from no folder under another prefix: the permission tool writes the rule and the entry
# to /etc, and pkexec uses its general action.
shipped_unread=$(find "$installed" -name '*.rules' -o -name '*.policy' -o -path '*modules-load.d*')
[ -z "$shipped_unread" ] || fail "shipped files the system does not read there: $shipped_unread"
grep -qaF "$prefix/libexec/quorelle/quorelle-grant-access" "$installed/bin/quorelle" ||
    fail "the application does not run the installed permission tool"
grep -qxF "Exec=$prefix/bin/quorelle" "$installed/share/applications/app.quorelle.Quorelle.desktop" ||
    fail "the desktop entry does not start the installed application"

# The paths a configure derives from the prefix, read from what the compiler is given. The build
# above is a development build, whose presets point some of them at the build tree.
expect_paths_under() {
    wanted=$1
    paths=$(grep -o 'QUORELLE_[A-Z_]*_PATH=[^ ]*' "$scratch/configured/compile_commands.json" |
        tr -d '\\"' | sort -u)
    [ "$(echo "$paths" | wc -l)" -ge 4 ] || fail "expected the programs' paths, found: $paths"
    elsewhere=$(echo "$paths" | grep -v "=$wanted/" || true)
    [ -z "$elsewhere" ] || fail "with the prefix $wanted the programs carry: $elsewhere"
    grep -qxF "Exec=$wanted/bin/quorelle" \
        "$scratch/configured/apps/quorelle/data/app.quorelle.Quorelle.desktop" ||
        fail "with the prefix $wanted the desktop entry starts another program"
}
for wanted in /opt/quorelle /usr/local; do
    cmake -S "$source" -B "$scratch/configured" -G Ninja -DCMAKE_INSTALL_PREFIX="$wanted" \
        -DQUORELLE_BUILD_TESTS=OFF -DQUORELLE_BUILD_BENCHMARKS=OFF >/dev/null ||
        fail "configuring with the prefix $wanted failed"
    expect_paths_under "$wanted"
done
echo "PASS"
