# Installs what the build needs (Debian 12) and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlite3-dev sqlite3 libsodium-dev
          libbenchmark-dev fonts-liberation2 fonts-urw-base35 poppler-utils
          libreoffice-calc-nogui libreoffice-writer-nogui libreoffice-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Optimised unless the caller chooses otherwise (BUILD_TYPE=Debug ./test.sh); CI sets ZV_WERROR=ON.
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
      -DZV_WERROR="${ZV_WERROR:-OFF}"
cmake --build "$ROOT/build" --parallel "$(nproc)"
