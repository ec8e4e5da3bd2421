#!/usr/bin/env bash
# Checks what Pendrava delivers: builds the Debian package (scripts/package), installs the same tree
# into a scratch folder (DESTDIR), and holds what it installed to the desktop's validators, the manual
# page to groff's warnings and the package to lintian. An error or a warning of any of them fails.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(bash scripts/package | tail -n 1)
build_dir=build-package
id=$(sed -n 's/^set(PENDRAVA_APP_ID \([^ )]*\))$/\1/p' CMakeLists.txt)
[ -n "$id" ] || { echo "check: no PENDRAVA_APP_ID in CMakeLists.txt" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failed=0
fail() { echo "check: FAILED: $*" >&2; failed=1; }
section() { printf '\n== %s\n' "$*"; }

section "install tree (DESTDIR=$stage, prefix /usr)"
DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr >/dev/null
expected="usr/bin/pendrava
usr/share/applications/$id.desktop
usr/share/doc/pendrava/changelog.gz
usr/share/doc/pendrava/copyright
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/pendrava.1.gz
usr/share/metainfo/$id.metainfo.xml"
installed=$(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
echo "$installed"
[ "$installed" = "$(echo "$expected" | LC_ALL=C sort)" ] || fail "the install tree is not the expected one"
for size in 48 256; do
  png=$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
done
[ -x "$stage/usr/bin/pendrava" ] || fail "the program is not executable"

section "desktop-file-validate"
desktop=$stage/usr/share/applications/$id.desktop
output=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate exited with $?"
echo "${output:-(no output)}"
echo "$output" | grep -Eq '(error|warning):' && fail "desktop-file-validate reports errors or warnings"

section "appstreamcli validate --no-net"
metainfo=$stage/usr/share/metainfo/$id.metainfo.xml
output=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate exited with $?"
echo "$output"
echo "$output" | grep -Eq '^[EW]: ' && fail "appstreamcli validate reports errors or warnings"
# The tree as a whole: the metainfo's launchable desktop entry and its icon are found where installed.
output=$(appstreamcli validate-tree --no-net "$stage/usr" 2>&1) || fail "appstreamcli validate-tree exited with $?"
echo "$output"
echo "$output" | grep -Eq '^[EW]: ' && fail "appstreamcli validate-tree reports errors or warnings"

section "manual page"
page=$stage/usr/share/man/man1/pendrava.1.gz
output=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
output+=$(zcat "$page" | groff -ww -z -man -Tutf8 2>&1)
echo "${output:-(no warnings)}"
[ -z "$output" ] || fail "the manual page has warnings"

section "version"
version=$(dpkg-deb -f "$deb" Version)
echo "package $version"
[ "$(sed -n 's/^ *<release version="\([^"]*\)".*/\1/p' packaging/"$id".metainfo.xml | head -n 1)" = "$version" ] ||
  fail "the newest release of the metainfo is not $version"
grep -q "^\.TH PENDRAVA 1 [^ ]* \"Pendrava $version\"" packaging/pendrava.1 || fail "the manual page is not of version $version"
[ "$(head -n 1 packaging/changelog)" = "pendrava ($version) stable; urgency=medium" ] || fail "the change log does not start with $version"

section "package $(basename "$deb")"
dpkg-deb -c "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dependency in fonts-liberation2 fonts-dejavu-core sound-theme-freedesktop libqt6widgets6 libasound2 libcanberra0; do
  [[ ", $depends," == *", $dependency"[\ ,]* ]] || fail "the package does not depend on $dependency"
done
packaged=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort)
[ "$packaged" = "$installed" ] || fail "the package holds other files than the install tree"

section "lintian"
output=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian exited with $?"
echo "${output:-(no output)}"

if [ $failed -ne 0 ]; then
  echo "check: the delivery has faults (see above)" >&2
  exit 1
fi
echo
echo "check: the delivery passed"
