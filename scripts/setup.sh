#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Quillfen: installs the Debian packages the
# project needs, builds GLFW 3.4 and raylib 6.0 from Debian's source packages into
# .deps/prefix inside the checkout, then configures and builds the project.
# Idempotent: a second run installs nothing and rebuilds only what changed.
#
#   scripts/setup.sh                 set up, build, then start the test server on
#                                    127.0.0.1 with its scripted world and the client
#                                    against it; both stop when the window closes
#   scripts/setup.sh --server HOST   set up, build and start the client alone against
#                                    the game server at HOST
#   scripts/setup.sh --no-run        set up and build only
#   scripts/setup.sh --deps          set up the dependencies only
# Other arguments (name=value) go to the client.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$root/.deps"
prefix="$deps/prefix"
build="${QUILLFEN_BUILD_DIR:-$root/build}"
# Compile jobs by cores and by available memory.
jobs="$("$root/scripts/build_jobs.sh")"

packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  zlib1g-dev nlohmann-json3-dev libfmt-dev libutf8proc-dev
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxi-dev libxext-dev
  libgl1-mesa-dev libgl1-mesa-dri libasound2-dev libpulse-dev
  xvfb xauth x11-utils xdotool imagemagick
  clang libclang-rt-14-dev clang-format
  fonts-play python3
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The mirror this machine already uses, read from its own apt sources (one-line or deb822).
mirror() {
  local m=""
  if [ -f /etc/apt/sources.list ]; then
    m="$(grep -E '^\s*deb\s' /etc/apt/sources.list | grep -v security | awk '{for (i=2;i<=NF;i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' | head -n1 || true)"
  fi
  if [ -z "$m" ]; then
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      m="$(awk '/^URIs:/ {print $2}' "$f" | grep -v security | grep -i debian | head -n1 || true)"
      [ -n "$m" ] && break
    done
  fi
  [ -n "$m" ] || { echo "setup: no Debian mirror found in /etc/apt sources" >&2; exit 1; }
  echo "${m%/}"
}

fetch_sources() {
  local src="$deps/src"
  mkdir -p "$src" "$deps/apt/lists/partial"
  local list="$deps/apt/sources.list" m
  m="$(mirror)"
  printf 'deb-src %s trixie main\ndeb-src %s testing main\n' "$m" "$m" >"$list"
  local opts=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=-"
              -o "Dir::State::Lists=$deps/apt/lists" -o "Acquire::Check-Valid-Until=false")
  apt-get "${opts[@]}" update -q
  (cd "$src" && apt-get "${opts[@]}" source -q "glfw3/trixie" && apt-get "${opts[@]}" source -q "raylib/testing")
}

build_glfw() {
  local dir
  dir="$(find "$deps/src" -maxdepth 1 -type d -name 'glfw3-3.4*' | head -n1)"
  cmake -S "$dir" -B "$deps/build/glfw" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DBUILD_SHARED_LIBS=OFF -DGLFW_BUILD_WAYLAND=OFF -DGLFW_BUILD_X11=ON \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
  cmake --build "$deps/build/glfw" -j "$jobs"
  cmake --install "$deps/build/glfw"
}

build_raylib() {
  local dir
  dir="$(find "$deps/src" -maxdepth 1 -type d -name 'raylib-6*' | head -n1)"
  cmake -S "$dir" -B "$deps/build/raylib" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF \
    -DUSE_EXTERNAL_GLFW=ON -DBUILD_EXAMPLES=OFF -DPLATFORM=Desktop -DOPENGL_VERSION=3.3
  cmake --build "$deps/build/raylib" -j "$jobs"
  cmake --install "$deps/build/raylib"
}

if [ ! -f "$prefix/.done" ]; then
  rm -rf "$deps/src" "$deps/build" "$prefix"
  fetch_sources
  build_glfw
  build_raylib
  touch "$prefix/.done"
fi

[ "${1:-}" = "--deps" ] && exit 0

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QUILLFEN_BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$build" -j "$jobs"

[ "${1:-}" = "--no-run" ] && exit 0

server_host=""
client_args=()
while [ "$#" -gt 0 ]; do
  case "$1" in
    --server) server_host="${2:?setup: --server needs a host}"; shift 2 ;;
    --server=*) server_host="${1#--server=}"; shift ;;
    *) client_args+=("$1"); shift ;;
  esac
done

client="$build/client/quillfen"
[ -x "$client" ] || { echo "setup: built, but $client is missing" >&2; exit 1; }
if [ -n "$server_host" ]; then
  cd "$(dirname "$client")" && exec "$client" "server_addr=$server_host" "${client_args[@]}"
fi

# The project's scripted test server on loopback, stopped when the client ends.
test_server="$build/tools/test_server/quillfen_test_server"
address=127.0.0.1
server_out="$(mktemp)"
"$test_server" --addr "$address" --play >"$server_out" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; rm -f "$server_out"' EXIT
for _ in $(seq 100); do
  grep -q '^listening ' "$server_out" && break
  kill -0 "$server_pid" 2>/dev/null || { echo "setup: the test server did not start (is port 63444 in use?)" >&2; exit 1; }
  sleep 0.1
done
grep -q '^listening ' "$server_out" || { echo "setup: the test server did not start listening" >&2; exit 1; }
echo "setup: test server $(cat "$server_out"); starting the client"
(cd "$(dirname "$client")" && "$client" "server_addr=$address" "${client_args[@]}")
