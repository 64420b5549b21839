#!/usr/bin/env bash
# Fetches the embedded fonts from the npm registry at the versions pinned in package-lock.json.
# Idempotent: when all four files are present with their expected sizes, nothing is fetched.
set -euo pipefail
cd "$(dirname "$0")"

fonts_dir=node_modules/@expo-google-fonts
expected=(
  "montserrat/500Medium/Montserrat_500Medium.ttf 330872"
  "montserrat/300Light/Montserrat_300Light.ttf 330888"
  "montserrat/700Bold/Montserrat_700Bold.ttf 335788"
  "jost/900Black/Jost_900Black.ttf 61692"
)

all_present() {
  local entry file size
  for entry in "${expected[@]}"; do
    read -r file size <<<"$entry"
    [ -f "$fonts_dir/$file" ] && [ "$(stat -c %s "$fonts_dir/$file")" = "$size" ] || return 1
  done
}

if ! all_present; then
  npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
  all_present || { echo "tools/fonts: fetched fonts do not have the expected sizes" >&2; exit 1; }
fi
