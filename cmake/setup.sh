# Installs what the build needs (Debian 12) and builds into build/. Sourced by run.sh and test.sh.
# run.sh sets ZV_DESKTOP=1: the clerk's LibreOffice Writer and Calc, which show windows, and
# only the program and its folder are built (target appfolder). test.sh builds everything and
# takes LibreOffice in either form, installing the lighter one without windows when it has none.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake ninja-build g++ mold pkg-config qt6-base-dev libsqlite3-dev sqlite3 libsodium-dev
          libcurl4-openssl-dev libbenchmark-dev fonts-liberation2 fonts-urw-base35 poppler-utils libreoffice-dev)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
if [ "${ZV_DESKTOP:-0}" = 1 ]; then
  # The full packages replace the -nogui ones (their cores conflict); gtk3 draws their windows,
  # xdg-utils gives the desktop's default program for a document.
  PACKAGES+=(libreoffice-calc libreoffice-writer libreoffice-gtk3 xdg-utils)
else
  for app in calc writer; do
    installed "libreoffice-$app" || PACKAGES+=("libreoffice-$app-nogui")
  done
fi
missing=()
for p in "${PACKAGES[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Optimised unless the caller chooses otherwise (BUILD_TYPE=Debug ./test.sh); CI sets ZV_WERROR=ON;
# ZV_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
      -DZV_WERROR="${ZV_WERROR:-OFF}" -DZV_SANITIZE="${ZV_SANITIZE:-OFF}"
if [ "${ZV_DESKTOP:-0}" = 1 ]; then
  cmake --build "$ROOT/build" --parallel "$(nproc)" --target appfolder
else
  cmake --build "$ROOT/build" --parallel "$(nproc)"
fi
