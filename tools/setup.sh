#!/usr/bin/env bash
# Installs every system package the build, the tests and the tools need.
# Idempotent: packages already present are skipped, and apt is only asked when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git patch
  juce-modules-source juce-tools
  libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxinerama-dev
  libxrandr-dev libxcursor-dev libxcomposite-dev libgl-dev libpng-dev libjpeg-dev zlib1g-dev
  libsndfile1-dev # the renderer's audio files: WAV, AIFF, FLAC, Ogg Vorbis
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
  openbox xdotool imagemagick # the end-to-end test; ImageMagick also cuts the app's icon
  python3 python3-markdown # the user manual, rendered to HTML
  lv2-dev sordi lilv-utils # the LV2 description checked against the LV2 schemas, and found by URI
  dpkg-dev lintian desktop-file-utils man-db # the Debian package: made, checked, installed
  fonts-dejavu-core # an installed font with the characters the embedded fonts lack, for the tests
  locales
)
# Node.js and npm fetch the fonts from the npm registry; a machine whose Node.js already carries npm
# (as NodeSource's build does) must not get Debian's npm, which conflicts with it.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A comma-decimal locale, so the tests can prove that typed numbers parse the same under it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo_cmd sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen > /dev/null
  $sudo_cmd locale-gen > /dev/null
fi

# Fonts embedded in the plug-in (OFL), from the npm registry at pinned versions.
"$(dirname "$0")/fonts/fetch.sh"
