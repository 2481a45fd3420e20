#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
source "$(dirname "$0")/cmake/setup.sh"
cd "$ROOT/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
