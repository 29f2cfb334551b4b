#!/usr/bin/env bash
# Checks the release artefacts where users meet them, as root, after
# scripts/package.sh:
#
#   check-package.sh [the.deb [the.zip]]   default: those in dist/
#
# The Debian package in a fresh Debian 12 root (debootstrap --variant=minbase
# bookworm).
# It installs the package with apt-get, which must pull only run-time
# packages (nothing of the build or test sets of setup.sh); starts cvfrontend
# by name as a normal user on the offscreen platform, ends it with SIGTERM
# and finds its settings saved; validates the installed menu entry and
# AppStream file; reads the manual page with man; purges the package and
# finds none of its files left. Then the zip's program under Wine, unpacked
# into a folder with blanks, until its main window shows. CHECK_ROOT_BASE names a pristine debootstrap
# folder to copy instead of bootstrapping anew. Everything is made in a
# temporary folder (under $TMPDIR, else /var/tmp) that goes again whether the
# checks pass or fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=${1:-$(ls "$root"/dist/cvfrontend_*_amd64.deb)}
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
zip=${2:-$(ls "$root"/dist/cvfrontend-*-win64.zip)}
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
# The Debian mirror apt uses here.
mirror=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
  sed -n 's/^URIs: *\([^ ]*\/debian\)$/\1/p; s/^deb  *\([^ ]*\/debian\) .*/\1/p' | head -n1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
if [ "$(id -u)" -ne 0 ]; then
  echo "check-package.sh: needs root (debootstrap and chroot)" >&2
  exit 2
fi
"$root/scripts/setup.sh" package
for tool in debootstrap desktop-file-validate appstreamcli unzip xwininfo Xvfb wine wineserver; do
  command -v "$tool" >/dev/null || {
    echo "check-package.sh: $tool is missing (scripts/setup.sh package installs it)" >&2
    exit 2
  }
done
work=$(mktemp -d "${TMPDIR:-/var/tmp}/check-package.XXXXXX")
chroot_dir=$work/root

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
step() { echo "== $*"; }

cleanup() {
  local status=$?
  if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
  if [ -n "${xvfb:-}" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  # The root goes only once nothing is mounted in it: never through /proc.
  if mountpoint -q "$chroot_dir/proc"; then umount "$chroot_dir/proc" || umount -l "$chroot_dir/proc" || true; fi
  if mountpoint -q "$chroot_dir/proc"; then
    echo "check-package.sh: $chroot_dir/proc is still mounted; $work is left" >&2
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT

step "fresh root in $chroot_dir"
if [ -n "${CHECK_ROOT_BASE:-}" ]; then
  cp -a "$CHECK_ROOT_BASE" "$chroot_dir"
else
  debootstrap --variant=minbase bookworm "$chroot_dir" "$mirror" >/dev/null
fi
mount -t proc proc "$chroot_dir/proc"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
in_root() { chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -qq

step "apt-get install ./$(basename "$deb")"
in_root dpkg-query -W -f='${Package}\n' | sort >"$work/packages-before"
cp "$deb" "$chroot_dir/tmp/"
in_root apt-get install -y -q "./tmp/$(basename "$deb")"
in_root dpkg-query -W -f='${Package}\n' | sort >"$work/packages-after"
comm -13 "$work/packages-before" "$work/packages-after" >"$work/packages-pulled"
echo "pulled $(wc -l <"$work/packages-pulled") packages"
# The build and test sets of setup.sh, less the run-time packages they also
# name: the font fontconfig needs anyway, and the session bus and the
# accessibility bus (dbus-daemon, dbus-bin, at-spi2-core, which the tests
# start) that the libraries under Qt recommend and every desktop runs.
sed -n '/^[a-z]*_packages=(/,/^)/p' "$root/scripts/setup.sh" | grep -v '[()]' | tr -s ' ' '\n' | sed '/^$/d' |
  grep -vx -e 'fonts-dejavu-core' -e 'dbus-daemon' -e 'dbus-bin' -e 'at-spi2-core' |
  sort -u >"$work/packages-forbidden"
leaked=$(comm -12 "$work/packages-forbidden" "$work/packages-pulled" |
  cat - <(grep -E -- '-dev$|^(gcc|g\+\+|cpp)(-[0-9]+)?$' "$work/packages-pulled") | sort -u)
[ -z "$leaked" ] || fail "installing the package pulled build or test packages: $leaked"
in_root dpkg-query -W -f='${Status}' cvfrontend | grep -q 'install ok installed' || fail "cvfrontend not installed"

step "cvfrontend starts offscreen as a user and ends on SIGTERM with its settings saved"
in_root useradd --create-home --shell /bin/bash player
owner=$(in_root id -u player):$(in_root id -g player)
home="$chroot_dir/home/player"
settings="$home/.config/cvfrontend/registry.reg"
chroot --userspec=player:player "$chroot_dir" env -i HOME=/home/player USER=player \
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games QT_QPA_PLATFORM=offscreen \
  cvfrontend >"$work/cvfrontend.log" 2>&1 &
pid=$!
# A first run writes the settings key as the window comes up.
for _ in $(seq 600); do
  [ -e "$settings" ] && break
  kill -0 "$pid" 2>/dev/null || fail "cvfrontend ended by itself: $(cat "$work/cvfrontend.log")"
  sleep 0.1
done
[ -e "$settings" ] || fail "no settings file after a minute"
# A mark the program's own save at exit removes, since it writes only its values.
{
  echo "REGEDIT4"
  echo "; written by check-package.sh"
  echo "[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]"
} >"$settings.new"
chown "$owner" "$settings.new"
mv "$settings.new" "$settings"
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
pid=
[ "$rc" -eq 0 ] || fail "cvfrontend ended with $rc on SIGTERM: $(cat "$work/cvfrontend.log")"
grep -q '^"ExeName"=' "$settings" || fail "settings not saved: $(cat "$settings")"
if grep -q 'check-package' "$settings"; then fail "settings not written at exit"; fi
echo "exit status 0; $(grep -c '^"' "$settings") values saved in ~/.config/cvfrontend/registry.reg"

step "desktop-file-validate and appstreamcli validate on the installed files"
desktop=$(ls "$chroot_dir"/usr/share/applications/*.desktop)
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net --pedantic "$chroot_dir"/usr/share/metainfo/*.metainfo.xml

step "man cvfrontend"
in_root apt-get install -y -q --no-install-recommends man-db >/dev/null
page=$(in_root env MANWIDTH=80 man -P cat cvfrontend)
echo "$page" | head -n 8
echo "$page" | grep -q 'cvfrontend - launcher for the Corvane engine' || fail "man cvfrontend shows no page"

step "apt-get purge cvfrontend"
in_root dpkg-query -L cvfrontend >"$work/cvfrontend-files"
in_root apt-get purge -y -q cvfrontend >/dev/null
left=""
while IFS= read -r path; do
  # Shared folders (/usr/share/icons/hicolor/...) stay for other packages.
  if [ -e "$chroot_dir$path" ] && [ ! -d "$chroot_dir$path" ]; then left="$left $path"; fi
done <"$work/cvfrontend-files"
for dir in /usr/share/doc/cvfrontend; do
  if [ -e "$chroot_dir$dir" ]; then left="$left $dir"; fi
done
[ -z "$left" ] || fail "left after purge:$left"
# Nor anything a maintainer script made under the package's name (the user's
# own settings in /home stay theirs).
rm -f "$chroot_dir/tmp/$(basename "$deb")"
named=$(find "$chroot_dir" -xdev -path "$chroot_dir/home" -prune -o -iname '*cvfrontend*' -print)
[ -z "$named" ] || fail "left after purge: $named"
if in_root dpkg-query -W cvfrontend 2>/dev/null; then fail "dpkg still knows cvfrontend"; fi
echo "no file of the package left"

step "the zip's cvfrontend.exe under Wine, from a folder with blanks"
wine_dir=$work/wine
folder="$wine_dir/My Games/Corvane Frontend"
mkdir -p "$folder"
(cd "$folder" && unzip -q "$zip")
exe=$(ls "$folder"/*/cvfrontend.exe)
export WINEPREFIX="$wine_dir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$wine_dir/display" </dev/null >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$wine_dir/display" ] && break
  sleep 0.1
done
export DISPLAY=:$(head -n1 "$wine_dir/display")
wine wineboot --init >/dev/null 2>&1 || true
wineserver -w
(cd "$(dirname "$exe")" && exec wine "$exe") >"$wine_dir/cvfrontend.log" 2>&1 &
pid=$!
title=""
for _ in $(seq 600); do
  tree=$(xwininfo -root -tree -display "$DISPLAY") || fail "xwininfo could not list the windows of $DISPLAY"
  title=$(grep -o '"Corvane Frontend v[^"]*"' <<<"$tree" | head -n1 || true)
  [ -n "$title" ] && break
  kill -0 "$pid" 2>/dev/null || fail "cvfrontend.exe ended by itself: $(cat "$wine_dir/cvfrontend.log")"
  sleep 0.1
done
[ -n "$title" ] || fail "cvfrontend.exe showed no main window in a minute"
echo "main window $title, started as $exe"
wineserver -k || true
wait "$pid" 2>/dev/null || true
pid=
echo "All checks passed."
