#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Run as root; skips what is there.
set -euo pipefail

native=(cmake ninja-build g++ tmux locales libgtest-dev libgmock-dev googletest libicu-dev pkg-config libx11-dev libxres-dev
        libbenchmark-dev clang libclang-rt-14-dev time)
# SQL output is loaded into sqlite3; the peer reader cross-checks extracted .exi files.
native+=(sqlite3 libimage-exiftool-perl)
# ...and into a throw-away PostgreSQL cluster.
native+=(postgresql postgresql-common)
windows=(g++-mingw-w64-i686 wine wine32:i386 wine64 libxrender1:i386 xvfb xauth xdotool evilwm)

want=("${native[@]}")
if [ "${1:-}" != "--native-only" ]; then
  want+=("${windows[@]}")
fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# A locale with a decimal comma, so the tests can show that numbers ignore the locale.
ensure_comma_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  [ "$(id -u)" -eq 0 ] || return 0
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || echo "install-deps: could not build de_DE.UTF-8" >&2
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_comma_locale
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (${missing[*]}); run this script as root" >&2
  exit 1
fi

case " ${missing[*]} " in
  *":i386 "*)
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      dpkg --add-architecture i386
    fi ;;
esac

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
ensure_comma_locale
echo "install-deps: installed ${missing[*]}"
