#!/usr/bin/env bash
# The Debian package, end to end: cpack builds it from a build folder, apt-get installs it on
# this machine, the installed game plays level 1 headless with the assets the package put in
# /usr/share/coatwork, its menu entry and software-centre record validate, and the package is
# purged again. The machine is left as it was, also when a step fails midway (the purge runs on
# every exit). Skipped (exit code 77, ctest's skip) when not root, without apt-get, when a
# coatwork package or /usr/bin/coatwork is there already, or when the package would pull in
# other packages.
#
#   tests/package/install-deb.sh BUILD_DIR VERSION
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: tests/package/install-deb.sh BUILD_DIR VERSION" >&2; exit 2; }
build="$(cd "$1" && pwd)"
version="$2"
skip() {
  echo "skipped: $*"
  exit 77
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root (this runs as $(id -un))"
command -v apt-get >/dev/null && command -v dpkg >/dev/null || skip "no apt-get and dpkg on this machine"
for tool in cpack desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || skip "$tool is missing: run ./scripts/bootstrap"
done
if dpkg-query -W -f='${db:Status-Status}' coatwork 2>/dev/null | grep -qv '^not-installed$'; then
  skip "a coatwork package is on this machine already; the test would replace and remove it"
fi
[ ! -e /usr/bin/coatwork ] || skip "/usr/bin/coatwork exists (not from a package); the test would overwrite it"

work="$(mktemp -d /tmp/coatwork-package.XXXXXX)"
cleanup() {
  local code=$?
  # Whatever state the package reached (unpacked, half-configured, installed), purge it.
  if dpkg-query -W -f='${db:Status-Status}' coatwork 2>/dev/null | grep -qv '^not-installed$'; then
    echo "== purging the package"
    dpkg --purge coatwork >/dev/null || code=1
  fi
  rm -rf "$work"
  exit "$code"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "== cpack -G DEB"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb="$work/out/coatwork_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out"; fail "no $(basename "$deb")"; }
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"

# Its files in the standard places, and the libraries it needs named by dpkg-shlibdeps.
contents="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
for path in ./usr/bin/coatwork ./usr/share/coatwork/assets/UI/Menu.json ./usr/share/applications/coatwork.desktop \
  ./usr/share/metainfo/com.coatwork.game.metainfo.xml ./usr/share/icons/hicolor/192x192/apps/coatwork.png \
  ./usr/share/icons/hicolor/256x256/apps/coatwork.png ./usr/share/icons/hicolor/512x512/apps/coatwork.png; do
  grep -qxF "$path" <<<"$contents" || fail "the package has no $path"
done
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for library in libsdl2 libsdl2-mixer libepoxy libsqlite3 libcurl libc6; do
  grep -q "\b$library" <<<"$depends" || fail "the package's dependencies leave out $library"
done

# Nothing but the package itself may be installed: another package pulled in would stay.
others="$(apt-get -s install "$deb" 2>/dev/null | awk '/^Inst / && $2 != "coatwork" {print $2}' | tr '\n' ' ')"
[ -z "$others" ] || skip "installing the package would also install $others(install them first)"

echo "== apt-get install $(basename "$deb")"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=120 "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install"; }

echo "== the installed game plays level 1"
# From a folder of its own, with a data folder of its own: nothing of the source tree's.
mkdir -p "$work/run"
(cd "$work/run" && env -u COATWORK_ASSETS HOME="$work/run" XDG_DATA_HOME="$work/run/data" \
  timeout 300 /usr/bin/coatwork --headless --autoplay 1 --seed 3) >"$work/game.log" 2>&1 ||
  { cat "$work/game.log"; fail "the installed game"; }
grep -qxF "app: assets from /usr/share/coatwork/assets" "$work/game.log" ||
  { cat "$work/game.log"; fail "the installed game did not take the package's assets"; }
grep -q "^autoplay: level 1 done" "$work/game.log" || { cat "$work/game.log"; fail "level 1 was not played"; }
if grep -q "^\[error\]" "$work/game.log"; then cat "$work/game.log"; fail "the installed game logged errors"; fi

echo "== the menu entry and the software centre's record"
desktop-file-validate /usr/share/applications/coatwork.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/com.coatwork.game.metainfo.xml || fail "appstreamcli validate"

echo "== apt-get purge coatwork"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=120 coatwork >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get purge"; }
[ ! -e /usr/bin/coatwork ] && [ ! -e /usr/share/coatwork ] && [ ! -e /usr/share/applications/coatwork.desktop ] ||
  fail "files of the package are left after the purge"
echo "== the package installs, plays and goes again"
