#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vandrel team
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as Debian builds it and checks what comes out. Run by
# CTest (tests/CMakeLists.txt) as
#
#   check_package.sh SOURCE_DIR WORK_DIR VERSION RELEASE_DATE APP_ID ICON_SIZES
#
# with ICON_SIZES as 16,32,... The build runs in a copy of the source under
# WORK_DIR, because dpkg-buildpackage writes into the tree it builds (obj-*/,
# debian/vandrel/) and puts the packages beside it. Then: the package's version is
# the project's, lintian reports nothing, the package holds exactly the game's
# files with the game in /usr/games, the binary is stripped and its debug symbols
# are in vandrel-dbgsym, and what it ships passes the desktop validators.
set -euo pipefail
source_dir=$1 work_dir=$2 version=$3 release_date=$4 app_id=$5
IFS=, read -r -a icon_sizes <<<"$6"

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work_dir"
tree=$work_dir/vandrel-$version
mkdir -p "$tree"

# The copy: the files git tracks or would track (so no build folder, whatever its
# name), as they are in the work tree; without git, all but build/.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -C "$tree" -xf -
else
    tar -C "$source_dir" --exclude=./build --exclude-vcs -cf - . | tar -C "$tree" -xf -
fi

# One version: debian/changelog's upstream version and date are the project's.
package_version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
[ "${package_version%-*}" = "$version" ] ||
    fail "debian/changelog is at $package_version, project(VERSION) at $version"
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Date)" +%F)
[ "$changelog_date" = "$release_date" ] ||
    fail "debian/changelog dates $package_version $changelog_date, data/CMakeLists.txt $release_date"

# The tests have run already in this build's own tree: the package build skips them.
echo "dpkg-buildpackage -us -uc -b in $tree"
if ! (cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" DEB_BUILD_PROFILES=nocheck \
        dpkg-buildpackage -us -uc -b >"$work_dir/build.log" 2>&1); then
    tail -n 60 "$work_dir/build.log"
    fail "dpkg-buildpackage failed (the whole log: $work_dir/build.log)"
fi

arch=$(dpkg --print-architecture)
deb=$work_dir/vandrel_${package_version}_$arch.deb
dbgsym=$work_dir/vandrel-dbgsym_${package_version}_$arch.deb
changes=$work_dir/vandrel_${package_version}_$arch.changes
for file in "$deb" "$dbgsym" "$changes"; do
    [ -f "$file" ] || fail "dpkg-buildpackage made no $(basename "$file")"
done

# lintian at its default level, on both packages and the .changes. Run as root it
# adds a line saying that it should not be; that line alone is left out.
lintian_output=$(lintian "$changes" 2>&1 | grep -v '^running with root privileges is not recommended!$' || true)
echo "lintian $(basename "$changes"):"
echo "${lintian_output:-(nothing reported)}"
[ -z "$lintian_output" ] || fail "lintian reports the lines above"

# Exactly the game's files, the program in /usr/games.
expected=(
    ./usr/games/vandrel
    "./usr/share/applications/$app_id.desktop"
    ./usr/share/doc/vandrel/changelog.Debian.gz
    ./usr/share/doc/vandrel/copyright
    ./usr/share/lintian/overrides/vandrel
    ./usr/share/man/man6/vandrel.6.gz
    "./usr/share/metainfo/$app_id.metainfo.xml"
)
for size in "${icon_sizes[@]}"; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
expected_list=$(printf '%s\n' "${expected[@]}" | sort)
found_list=$(dpkg-deb --fsys-tarfile "$deb" | tar -tf - | grep -v '/$' | sort)
[ "$found_list" = "$expected_list" ] ||
    fail "$(basename "$deb") holds"$'\n'"$found_list"$'\n'"but should hold exactly"$'\n'"$expected_list"

root=$work_dir/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$dbgsym" "$root"

# The desktop entry starts what the package installs: a bare name is looked up
# on PATH, which has /usr/games in it.
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/usr/share/applications/$app_id.desktop")
case $program in
    /*) [ -x "$root$program" ] || fail "the desktop entry starts $program, which the package does not hold" ;;
    *) [ -x "$root/usr/games/$program" ] || fail "the desktop entry starts $program, not in /usr/games" ;;
esac

# Stripped, with a link to its debug symbols, which vandrel-dbgsym holds.
binary=$root/usr/games/vandrel
# (readelf's output is read whole first: grep -q stops reading at its first match.)
sections=$(readelf -S "$binary")
! grep -q '\.symtab' <<<"$sections" || fail "/usr/games/vandrel is not stripped"
build_id=$(readelf -n "$binary" | sed -n 's/^ *Build ID: \([0-9a-f]*\)$/\1/p')
debug_file=$root/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -n "$build_id" ] && [ -f "$debug_file" ] || fail "vandrel-dbgsym holds no debug symbols for build id '$build_id'"
sections=$(readelf -S "$debug_file" 2>/dev/null)
grep -q '\.debug_info' <<<"$sections" || fail "$debug_file holds no debug information"

# What the package ships passes the validators as the installed build does.
desktop_output=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1) ||
    fail "desktop-file-validate: $desktop_output"
[ -z "$desktop_output" ] || fail "desktop-file-validate: $desktop_output"
appstream_output=$(appstreamcli validate-tree --explain "$root" 2>&1) || fail "appstreamcli: $appstream_output"
! grep -q '^[EWI]: ' <<<"$appstream_output" || fail "appstreamcli: $appstream_output"
man_output=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man6/vandrel.6.gz" 2>&1 >/dev/null) ||
    fail "man: $man_output"
[ -z "$man_output" ] || fail "man: $man_output"
echo "desktop-file-validate, appstreamcli validate-tree and man --warnings on what it ships:"
echo "${desktop_output:-(nothing reported)}"
echo "$appstream_output"
echo "${man_output:-(nothing reported)}"

echo "$(basename "$deb") and $(basename "$dbgsym"): good"
