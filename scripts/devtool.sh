#!/bin/sh
# Runs one command of scripts/devtool, installing Python first on a machine that lacks it.
set -eu
if ! command -v python3 >/dev/null; then
    echo "== Installing python3"
    sudo=$([ "$(id -u)" = 0 ] || echo sudo)
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends python3 >/dev/null
fi
PYTHONPATH=$(cd "$(dirname "$0")" && pwd) exec python3 -m devtool "$@"
