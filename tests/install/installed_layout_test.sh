#!/usr/bin/env bash
# installed_layout_test.sh CMAKE BUILD_FOLDER: installs the build into a
# temporary prefix (with a space in its path, which the launcher must quote)
# and checks that every file is in its place, that the desktop files are valid
# and that the installed program finds its data and modules from there.
set -euo pipefail
cmake_command=$1
build=$2

app_id=de.quorvane.orvalo2
# Every file the installation must hold, relative to the prefix.
expected_files=(
  bin/orvalo2
  lib/orvalo2/liborvalo2_sound.so
  lib/orvalo2/liborvalo2_svg.so
  lib/orvalo2/liborvalo2_print.so
  share/orvalo2/lang_termin.ini
  share/orvalo2/notify.wav
  share/orvalo2/handbuch/index.htm
  share/orvalo2/handbuch_com/index.htm
  share/applications/$app_id.desktop
  share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256,512x512}/apps/$app_id.png
  share/man/man1/orvalo2.1
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/installed programs"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

"$cmake_command" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; echo "FAILED: cmake --install" >&2; exit 1; }

for file in "${expected_files[@]}"; do
  [[ -f "$prefix/$file" && -s "$prefix/$file" ]] || fail "$file is not installed"
done
[[ -x "$prefix/bin/orvalo2" ]] || fail "bin/orvalo2 is not executable"

# A module built but not installed would be missing only in the installed program.
for module in "$build"/lib/orvalo2/*.so; do
  [[ -f "$prefix/lib/orvalo2/${module##*/}" ]] || fail "module ${module##*/} is not installed"
done
if command -v ldd >/dev/null; then
  unresolved=$(ldd "$prefix/bin/orvalo2" "$prefix"/lib/orvalo2/*.so | grep 'not found' || true)
  [[ -z "$unresolved" ]] || fail "libraries not found: $unresolved"
fi

# Each picture has the size its folder names (PNG header: width and height at byte 16).
for png in "$prefix"/share/icons/hicolor/*x*/apps/$app_id.png; do
  folder=${png%/apps/*}
  size=${folder##*/}
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [[ "${width}x${height}" == "$size" ]] || fail "$png is ${width}x${height}"
done

entry="$prefix/share/applications/$app_id.desktop"
grep -qxF "Exec=\"$prefix/bin/orvalo2\"" "$entry" || fail "Exec does not start the installed program: $(grep ^Exec= "$entry")"
grep -qxF "TryExec=$prefix/bin/orvalo2" "$entry" || fail "TryExec does not name the installed program"
grep -qxF "Icon=$app_id" "$entry" || fail "the entry does not name the installed icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate"
else
  echo "desktop-file-validate is not installed: the entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
else
  echo "appstreamcli is not installed: the AppStream file is not validated"
fi

# The program runs from a folder of its own, with a profile that asks for the
# English interface: English help and a quiet error stream prove that it found
# its translation table in share/orvalo2 beside it.
home="$work/home"
mkdir -p "$home/config/Quorvane" "$home/data" "$home/cwd"
printf '[Orvalo2]\nLanguage=2\n' >"$home/config/Quorvane/Orvalo2.ini"
run_installed() {
  (cd "$home/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" LC_ALL=C.UTF-8 "$prefix/bin/orvalo2" "$@")
}
if run_installed --help >"$work/help.txt" 2>"$work/help.err"; then
  grep -q '^Usage:' "$work/help.txt" || fail "the installed program's help is not in English: $(head -3 "$work/help.txt")"
  [[ ! -s "$work/help.err" ]] || fail "the installed program complained: $(cat "$work/help.err")"
else
  fail "the installed program's --help ended with status $?"
fi

# The man page describes every command the program lists in its help.
page="$prefix/share/man/man1/orvalo2.1"
commands=$(grep -E '^  [a-z]' "$work/help.txt" | awk '{print $1}' | grep -vx orvalo2 | sort -u || true)
[[ -n "$commands" ]] || fail "no commands found in the help"
sed 's/\\-/-/g' "$page" >"$work/page.txt"
for command in $commands; do
  grep -qE "^\.B[IR]* \"?$command( |\"|$)" "$work/page.txt" || fail "the man page lacks the command $command"
done
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
  [[ -z "$warnings" ]] || fail "the man page has faults: $warnings"
fi

[[ $failures -eq 0 ]] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "installed into $prefix: every file in place"
