#!/usr/bin/env bash
# Rebuilds every model from its Blender script: the machines and the farm's buildings into
# content/Models/, the tests' models into tests/data/models/. Blender is only needed here, never to build or
# play. The scripts are deterministic: running this twice gives the same bytes (the
# second run ends by checking that, with --check).
#   tools/models/build_all.sh            rebuild
#   tools/models/build_all.sh --check    rebuild into a scratch folder and compare
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v blender >/dev/null; then
  echo "Blender is not installed (Debian: apt-get install blender python3-numpy)" >&2
  exit 1
fi

# family script -> output folder
builds=(
  "tools/models/tractors.py content/Models"
  "tools/models/animals.py content/Models"
  "tools/models/combines.py content/Models"
  "tools/models/trucks.py content/Models"
  "tools/models/pickups.py content/Models"
  "tools/models/ploughs.py content/Models"
  "tools/models/seeders.py content/Models"
  "tools/models/sprayers.py content/Models"
  "tools/models/headers.py content/Models"
  "tools/models/trailers.py content/Models"
  "tools/models/buildings.py content/Models"
  "tools/models/test_models.py tests/data/models"
)

run() {  # script, output folder
  local log
  log=$(mktemp)
  if ! blender -b --factory-startup --python-exit-code 1 --python "$1" -- "$2" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "failed: $1" >&2
    exit 1
  fi
  grep -E "triangles|^[a-z_0-9]+$" "$log" || true
  rm -f "$log"
}

if [[ "${1:-}" == "--check" ]]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  status=0
  for b in "${builds[@]}"; do
    read -r script out <<<"$b"
    mkdir -p "$scratch/$out"
    run "$script" "$scratch/$out" >/dev/null
    for f in "$scratch/$out"/*.glb; do
      if ! cmp -s "$f" "$out/$(basename "$f")"; then
        echo "differs from the committed file: $out/$(basename "$f")" >&2
        status=1
      fi
    done
  done
  [[ $status -eq 0 ]] && echo "every model is as committed"
  exit $status
fi

for b in "${builds[@]}"; do
  read -r script out <<<"$b"
  echo "== $script"
  run "$script" "$out"
done
python3 tools/gen_vehicles.py
python3 tools/gen_implements.py
