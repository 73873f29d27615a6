#!/usr/bin/env bash
# Builds the module and the reference host, then shows the module's object
# model as a host sees it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
build/bin/ddhost dump --module build/lib/liborv5x7dd.so
