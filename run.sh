#!/usr/bin/env bash
# Installs what is missing, builds, assembles the program folder build/app and starts the program.
source "$(dirname "$0")/cmake/setup.sh"
cd "$ROOT/build/app"
exec ./Tichete248 "$@"
