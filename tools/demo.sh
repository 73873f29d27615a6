#!/usr/bin/env bash
# Builds the module and the reference host, then does what a host does:
# registers the module, finds it through the registry, and shows what it is
# and a summary of its object model.
#
# Registering writes the module's one key into the registry (DTM_REGISTRY_DIR,
# else $XDG_DATA_HOME/dtm-registry, else ~/.local/share/dtm-registry); running
# again rewrites the same key. build/bin/ddhost unregister removes it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target orv5x7dd ddhost >/dev/null
build/bin/ddhost register --module build/lib/liborv5x7dd.so
build/bin/ddhost info
build/bin/ddhost dump --summary
