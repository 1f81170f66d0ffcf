#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
set -euo pipefail

PACKAGES=(
  cmake g++ make ninja-build lld pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpolyclipping-dev libgeos-dev libbox2d-dev libfribidi-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev libpng-dev libcpp-httplib-dev libssl-dev
  libpcre2-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
