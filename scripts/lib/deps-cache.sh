# shellcheck shell=bash
# Where the third-party libraries built from Debian's source packages are kept: outside the
# clone, so a second clone and CI on the same machine find them built. Each library's folder
# records the source tarball it was built from (.built-from), and a new source version is built
# afresh. VPS_DEPS_CACHE moves the whole cache.
VPS_DEPS="${VPS_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantaro-print-screen/deps}"
