# Sourced by the build scripts: sets `launcher` to the CMake arguments that put
# a compiler cache in front of the compiler when the machine has one, which
# keeps rebuilds of other clones quick. Run from the repository's root.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  # The tests' precompiled headers may be cached too.
  export CCACHE_SLOPPINESS=pch_defines,time_macros
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
