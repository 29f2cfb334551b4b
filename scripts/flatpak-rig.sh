#!/usr/bin/env bash
# Builds a sandboxed engine for the tests of Flatpak engines, once per folder:
# a Debian root with chocolate-doom and Freedoom made into a Flatpak runtime,
# a small app on it that runs /usr/games/chocolate-doom with no filesystem
# permission at all (as the engines on Flathub have), both installed into a
# per-user installation in the folder.
#
#   flatpak-rig.sh FOLDER
#
# FOLDER/ready names the app when the rig stands; FOLDER/skip says why it
# cannot be built here (not root, no flatpak or debootstrap, no mirror), and
# the tests skip with that text. Either way the script succeeds: a machine
# without the rig is not a failure of the program. A rig already built is
# reused.
set -euo pipefail

folder=${1:?usage: $0 FOLDER}
app=org.corvane.test.ChocolateDoom
runtime=org.corvane.test.DebianRuntime
branch=stable
suite=bookworm
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
exec 9>"$folder/lock"
flock 9

if [ -e "$folder/ready" ]; then
  echo "the rig stands: $(cat "$folder/ready")"
  exit 0
fi
rm -f "$folder/skip"

skip() {
  echo "$*" >"$folder/skip"
  echo "skipped: $*"
  exit 0
}

[ "$(id -u)" -eq 0 ] || skip "not root: debootstrap needs root to build the engine's runtime"
[ -x /usr/bin/flatpak ] || skip "/usr/bin/flatpak is missing (Debian package flatpak)"
command -v debootstrap >/dev/null || skip "debootstrap is missing (Debian package debootstrap)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing (Debian package dbus-daemon)"
# A mirror that does not answer within a few seconds is not going to carry
# a whole root in time either.
if ! (exec 3<>"/dev/tcp/$(echo "$mirror" | sed -E 's#^[a-z]+://([^/:]+).*#\1#')/80") 2>/dev/null; then
  skip "no network to the Debian mirror $mirror"
fi

started=$(date +%s)
work="$folder/work"
rm -rf "$work" "$folder/user"
mkdir -p "$work"

# The root: only what the engine and its IWADs need.
root="$work/root"
if ! debootstrap --variant=minbase --include=chocolate-doom,freedoom "$suite" "$root" "$mirror" \
  >"$work/debootstrap.log" 2>&1; then
  tail -20 "$work/debootstrap.log" >&2
  if grep -qi 'Failed getting release file\|Couldn.t download\|Temporary failure resolving' "$work/debootstrap.log"; then
    skip "no network to the Debian mirror $mirror"
  fi
  echo "debootstrap failed; its log is $work/debootstrap.log" >&2
  exit 1
fi

# The runtime is the root's /usr with its /etc inside, as Flatpak mounts it
# (build-export takes a runtime's files from usr/).
rt="$work/runtime"
mkdir -p "$rt"
mv "$root/usr" "$rt/usr"
mv "$root/etc" "$rt/usr/etc"
rm -rf "$rt/usr/share/doc" "$rt/usr/share/man" "$rt/usr/share/locale"
cat >"$rt/metadata" <<EOF
[Runtime]
name=$runtime
runtime=$runtime/x86_64/$branch
sdk=$runtime/x86_64/$branch
EOF
repo="$work/repo"
flatpak build-export --runtime --files=usr --no-update-summary "$repo" "$rt" "$branch" >/dev/null
flatpak build-update-repo "$repo" >/dev/null
rm -rf "$root" "$rt"

# The per-user installation, with the runtime first: the app is built on
# the installed runtime.
export FLATPAK_USER_DIR="$folder/user"
dbus-run-session -- flatpak --user remote-add --no-gpg-verify rig "file://$repo" 2>/dev/null
dbus-run-session -- flatpak --user install -y --noninteractive rig "$runtime" >/dev/null 2>&1

# The app: a launcher of the runtime's engine and nothing else.
ad="$work/app"
flatpak build-init "$ad" "$app" "$runtime" "$runtime" "$branch" >/dev/null
mkdir -p "$ad/files/bin"
printf '#!/bin/sh\nexec /usr/games/chocolate-doom "$@"\n' >"$ad/files/bin/chocolate-doom"
chmod 755 "$ad/files/bin/chocolate-doom"
flatpak build-finish "$ad" --command=chocolate-doom >/dev/null
flatpak build-export "$repo" "$ad" "$branch" >/dev/null
dbus-run-session -- flatpak --user install -y --noninteractive rig "$app" >/dev/null 2>&1
# Readable by every user, so that an unprivileged one runs the app from it.
rm -rf "$work"
chmod -R a+rX "$folder/user"
chmod a+rx "$folder"

# The sandbox itself: bubblewrap cannot set one up everywhere (inside a
# chroot it finds no /proc of its own), and there no Flatpak engine can run.
# It runs with a home of the rig's own, where flatpak keeps the app's data.
mkdir -p "$folder/smoke-home"
if ! sandbox=$(HOME="$folder/smoke-home" XDG_CACHE_HOME="$folder/smoke-home/.cache" \
  dbus-run-session -- flatpak --user run --command=/bin/true "$app" 2>&1); then
  rm -rf "$folder/smoke-home"
  if grep -q '^bwrap:' <<<"$sandbox"; then
    skip "no Flatpak sandbox can start on this machine: $(grep '^bwrap:' <<<"$sandbox" | head -1)"
  fi
  echo "the installed app does not start: $sandbox" >&2
  exit 1
fi
rm -rf "$folder/smoke-home"

echo "$app" >"$folder/ready"
echo "the rig stands after $(($(date +%s) - started)) s, $(du -sh "$folder" | cut -f1)"
