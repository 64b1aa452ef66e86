#!/usr/bin/env bash
# Checks the program as a player installs it, from a build folder (default: build):
#   scripts/install_check.sh [build folder]
# the desktop entry and the AppStream metadata pass Debian's validators; cmake --install into a
# temporary prefix puts every file in place; the installed program (not the build folder's)
# answers --version and opens a puzzle file given on its command line, offscreen, with the
# puzzle then in play; the installed file types tell a puzzle file from a collection; and
# cpack -G DEB makes a package holding those files with its dependencies found.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
id=com.varnelsoftware.Quillomar
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "install check: $*" >&2
  exit 1
}

# The files an install puts in place, under its prefix.
installed=(
  bin/quillomar
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/mime/packages/$id.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  installed+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in "${installed[@]}"; do
  [ -f "$prefix/$file" ] || fail "cmake --install put no $file in place"
done
for size in "${sizes[@]}"; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is not a PNG of that size"
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
# Linked against the system's libraries only, never a folder of the build.
if readelf -d "$prefix/bin/quillomar" | grep -qE 'RPATH|RUNPATH'; then
  fail "the installed program looks for libraries in: $(readelf -d "$prefix/bin/quillomar" | grep -E 'RPATH|RUNPATH')"
fi

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata has no release $version"

# The installed program in a home of its own, settled in English (so no language dialog), with
# nothing of this shell's environment but the offscreen platform.
home="$work/home"
mkdir -p "$home/config/Varnel Software" "$home/runtime"
chmod 700 "$home/runtime"
printf '[Options]\nSupLangDlg=1\nTextLanguage=0\n' >"$home/config/Varnel Software/Quillomar.conf"
# A message box would wait for ever offscreen: a run that does not end fails.
installed_program() {
  timeout 60 env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen "$prefix/bin/quillomar" "$@"
}
answer="$(installed_program --version 2>/dev/null)"
[ "$answer" = "Quillomar $version" ] || fail "--version answered \"$answer\", not \"Quillomar $version\""

# The committed puzzle file names its 240 x 160 picture "six_by_four.bmp", beside it; any
# picture of that size does (here a one-bit BMP, all black).
le32() {  # four bytes, least significant first
  printf "$(printf '\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"
}
blank_bmp() {  # blank_bmp <width> <height>: rows of 1 bit a pixel, padded to 4 bytes
  local row=$(((($1 + 31) / 32) * 4))
  local pixels=$((row * $2))
  printf 'BM'; le32 $((62 + pixels)); le32 0; le32 62
  le32 40; le32 "$1"; le32 "$2"; printf '\x01\x00\x01\x00'; le32 0; le32 "$pixels"; le32 2835; le32 2835; le32 2; le32 0
  le32 0; le32 16777215
  head -c "$pixels" /dev/zero
}
play="$work/play"
mkdir -p "$play"
cp tests/fixtures/six_by_four.fpp "$play/"
blank_bmp 240 160 >"$play/six_by_four.bmp"
# Started as the desktop entry starts it, from a folder of its own: the puzzle read, laid out in
# the window, and saved again comes out as it was.
(cd "$play" && installed_program --from-menu --save-puzzle-and-quit "$play/saved.fpp" six_by_four.fpp 2>/dev/null) ||
  fail "the installed program had no puzzle in play after opening six_by_four.fpp"
cmp -s "$play/saved.fpp" tests/fixtures/six_by_four.fpp || fail "the puzzle in play is not the one in six_by_four.fpp"
for folder in Puz Col; do
  [ -d "$home/data/Varnel Software/Quillomar/$folder" ] || fail "started from the menu, $folder is not in the data folder"
  [ ! -e "$play/$folder" ] || fail "started from the menu, $folder was made in the current folder"
done

# The file types. Both formats begin alike, so the same bytes named .fpp and .fpc are told
# apart by the glob alone, which also types a file of that name whatever it holds; by the
# magic, a file without its extension is still one of ours; anything else is not.
update-mime-database "$prefix/share/mime" >"$work/mime.log" 2>&1 || {
  cat "$work/mime.log" >&2
  fail "update-mime-database refused the file types"
}
types="$work/types"
mkdir -p "$types"
for name in puzzle.fpp puzzle.fpc no-extension; do
  cp tests/fixtures/six_by_four.fpp "$types/$name"
done
printf 'v001.0\0\1\0\0\0' >"$types/pictures.fpc"
for name in notes.fpp notes.fpc notes.fpx; do
  printf 'a few words\n' >"$types/$name"
done
type_of() {
  env -i HOME="$home" XDG_DATA_HOME="$work/nothing" XDG_DATA_DIRS="$prefix/share" "$build/tests/install/mime_type_of" "$types/$1"
}
for typed in puzzle.fpp:puzzle puzzle.fpc:collection pictures.fpc:collection notes.fpp:puzzle notes.fpc:collection; do
  expected="application/x-quillomar-${typed#*:}"
  [ "$(type_of "${typed%%:*}")" = "$expected" ] || fail "${typed%%:*} is typed $(type_of "${typed%%:*}"), not $expected"
done
case "$(type_of no-extension)" in
  application/x-quillomar-puzzle | application/x-quillomar-collection) ;;
  *) fail "a puzzle file without its extension is typed $(type_of no-extension)" ;;
esac
case "$(type_of notes.fpx)" in
  application/x-quillomar-*) fail "a text file is typed $(type_of notes.fpx)" ;;
esac

# The Debian package: its files where an install under /usr puts them, its dependencies found.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB failed"
}
deb="$(find "$work/deb" -maxdepth 1 -name 'quillomar_*.deb' -print -quit)"
[ -n "$deb" ] || fail "cpack made no quillomar_*.deb"
listing="$(dpkg-deb -c "$deb")"
for file in "${installed[@]}"; do
  grep -q " \./usr/$file\$" <<<"$listing" || fail "the package holds no /usr/$file"
done
info="$(dpkg-deb -I "$deb")"
for field in "Package: quillomar" "Version: $version" "Maintainer: " "Description: "; do
  grep -q "^ $field" <<<"$info" || fail "the package's control has no \"$field\""
done
depends="$(sed -n 's/^ Depends: //p' <<<"$info")"
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6multimedia6; do
  grep -q "\b$library\b" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
echo "install check: $(basename "$deb") installs ${#installed[@]} files; depends on $depends"
