#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ gcc clang make pkg-config python3-minimal
  libclang-rt-14-dev clang-format lld
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libicu-dev libeigen3-dev libexpat1-dev libinchi-dev
  nlohmann-json3-dev uuid-dev libhunspell-dev hunspell-en-us
  locales
  libgtk-3-dev libcairo2-dev libxtst-dev xvfb xauth openbox libwebkit2gtk-4.1-dev
  libgdk-pixbuf-2.0-dev libpoppler-glib-dev libpng-dev libjpeg-dev libtiff-dev
  libpango1.0-dev libharfbuzz-dev libfontconfig1-dev fonts-dejavu-core fonts-urw-base35
  libxml2-utils openbabel unrtf
  ghostscript poppler-utils
  zlib1g-dev
  libboost-thread-dev libcurl4-openssl-dev libssl-dev
  xdg-utils xdg-user-dirs
  python3 util-linux
  ccache universal-ctags
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages (${missing[*]}); run as root to install them" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update
  apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi

# The tests that follow the user's locale run once more under a decimal comma (scripts/test.sh).
comma_locale=de_DE.UTF-8
if ! locale -a 2>/dev/null | grep -ix 'de_DE\.utf-\?8' >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: the locale $comma_locale is missing; run as root to generate it" >&2
    exit 1
  fi
  if ! grep -qx "$comma_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$comma_locale UTF-8" >>/etc/locale.gen
  fi
  locale-gen --keep-existing
fi
