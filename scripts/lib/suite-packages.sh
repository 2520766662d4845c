# shellcheck shell=bash
# Sourced by the suites that install what they need beyond scripts/install-deps.sh:
#   suite_packages SUITE PACKAGE...
# installs the packages that are missing (with sudo when not root; a
# PACKAGE:i386 adds the i386 architecture first) and returns 0, or says the
# suite is skipped and returns 1 when apt has one of them not at all.
suite_packages() {
  local suite=$1 sudo="" missing="" unavailable="" p
  shift
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "$suite: installing$missing"
  export DEBIAN_FRONTEND=noninteractive
  case "$missing" in
    *:i386*) dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386 ;;
  esac
  $sudo apt-get update -qq
  for p in $missing; do
    apt-cache show "$p" >/dev/null 2>&1 || unavailable="$unavailable $p"
  done
  if [ -n "$unavailable" ]; then
    echo "$suite suite skipped: apt has no package$unavailable on this machine"
    return 1
  fi
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}
