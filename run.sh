#!/usr/bin/env bash
# Installs what is missing (with the LibreOffice Writer and Calc the clerk sees), builds the
# program and its folder build/app, and starts the program.
ZV_DESKTOP=1
source "$(dirname "$0")/cmake/setup.sh"
cd "$ROOT/build/app"
exec ./Tichete248 "$@"
