#!/usr/bin/env bash
# Builds the libFuzzer target for the shader entry, outside the project's CMake build.
#
#   fuzz/build.sh [build-dir]        (default: build-fuzz at the project root)
#
# Produces in the build directory:
#   fuzz_entry         libFuzzer + AddressSanitizer + UndefinedBehaviorSanitizer, -O1
#   fuzz_entry_release libFuzzer only, -O2: run with NUVL_FUZZ_STACK_KB=1024 to check that accepted
#                      texts stay within a 1 MiB thread stack in an optimised build
# and the seed corpus (corpus/) and dictionary (nuvl.dict) next to them.
#
# Example run:
#   build-fuzz/fuzz_entry -dict=fuzz/nuvl.dict -max_len=4096 -rss_limit_mb=2048 -timeout=10 \
#       -max_total_time=600 build-fuzz/work-corpus build-fuzz/corpus
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-fuzz}"
mkdir -p "$out/obj-asan" "$out/obj-release" "$out/corpus"

CXX="${CXX:-clang++-14}"
common=(-std=c++17 -g -I"$root" -Wall -Wextra)
asan=(-O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
release=(-O2 -DNDEBUG -fsanitize=fuzzer-no-link)

mapfile -t sources < <(cd "$root" && ls library.cpp common/*.cpp compiler/*.cpp corelib/*.cpp generator/*.cpp \
    graphics/*.cpp shaderlab/*.cpp glsl/*.cpp 2>/dev/null)

# Compiles every source of one flavour in parallel; objects are rebuilt only when their source is newer.
compile_flavour() {
    local dir="$1"
    shift
    : >"$dir/objects.txt"
    local newest_header
    newest_header="$(find "$root" -path "$root/build*" -prune -o -name '*.h' -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2)"
    for src in "${sources[@]}"; do
        local obj="$dir/${src//\//_}.o"
        echo "$obj" >>"$dir/objects.txt"
        if [[ ! -f "$obj" || "$root/$src" -nt "$obj" || "$newest_header" -nt "$obj" ]]; then
            echo "$CXX ${common[*]} $* -c $root/$src -o $obj"
        fi
    done | xargs -P "$(nproc)" -I{} sh -c '{}'
}

compile_flavour "$out/obj-asan" "${asan[@]}"
mapfile -t asan_objects <"$out/obj-asan/objects.txt"
$CXX "${common[@]}" -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined "$root/fuzz/fuzz_entry.cpp" "${asan_objects[@]}" -lpthread -o "$out/fuzz_entry"

compile_flavour "$out/obj-release" "${release[@]}"
mapfile -t release_objects <"$out/obj-release/objects.txt"
$CXX "${common[@]}" -O2 -DNDEBUG -fsanitize=fuzzer "$root/fuzz/fuzz_entry.cpp" "${release_objects[@]}" \
    -lpthread -o "$out/fuzz_entry_release"

# Seed corpus: the sample shaders and host library (mode byte 0: whole text to the entry) and the core
# library texts (mode byte 2: compile driver only).
for shader in "$root"/examples/shaders/*.nuvl "$root"/examples/shaders/*.nuvllib; do
    { printf '\x00'; cat "$shader"; } >"$out/corpus/$(basename "$shader")"
done
if [[ -f "$root/examples/shaders/toon.nuvllib" && -f "$root/examples/shaders/toon_outline.nuvl" ]]; then
    { printf '\x01'; cat "$root/examples/shaders/toon.nuvllib"; printf '\x01'; cat "$root/examples/shaders/toon_outline.nuvl"; } \
        >"$out/corpus/toon_with_library"
fi
cp "$root"/fuzz/seeds/* "$out/corpus/" 2>/dev/null || true
cp "$root/fuzz/nuvl.dict" "$out/nuvl.dict"
echo "built $out/fuzz_entry and $out/fuzz_entry_release"
