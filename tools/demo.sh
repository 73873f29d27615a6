#!/usr/bin/env bash
# Builds the module and the reference host, then does what a host does:
# registers the module, finds it through the registry, and shows what it is
# and a summary of its object model. Each step says what it does first.
#
# Registering writes the module's one key into the registry (DTM_REGISTRY_DIR,
# else $XDG_DATA_HOME/dtm-registry, else ~/.local/share/dtm-registry); running
# again rewrites the same key. build/bin/ddhost unregister removes it.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { printf '\n== %s\n' "$*"; }
step "Checking the Debian packages (tools/deps.sh)"
tools/deps.sh
step "Configuring the Release build in build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
step "Building the module and ddhost (about 20 seconds on 8 cores)"
cmake --build build -j "$(nproc)" --target orv5x7dd ddhost
step "Registering the module: build/bin/ddhost register --module build/lib/liborv5x7dd.so"
build/bin/ddhost register --module build/lib/liborv5x7dd.so
step "Its module information, found through the registry: build/bin/ddhost info"
build/bin/ddhost info
step "What a host receives from it: build/bin/ddhost dump --summary"
build/bin/ddhost dump --summary
