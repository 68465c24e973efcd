# Debian's source packages for the build-deps scripts (platform/sdl/, platform/web/), fetched through an apt
# list of our own so the machine's sources stay as they are. Sourced, with `cache` set to the cache folder:
#   source_versions PACKAGE...      sets `versions` to "PACKAGE=VERSION " for each, the newest Debian has
#   unpack_sources WORK PACKAGE...  downloads those versions and unpacks each upstream tarball into WORK
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/src"
. /etc/os-release
echo "deb-src http://deb.debian.org/debian $VERSION_CODENAME main" >"$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$apt_dir/lists" -o APT::Sandbox::User=root)

source_versions() {
  if ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
    apt-get "${apt_opts[@]}" update -q >&2
  fi
  versions=""
  local p v
  for p in "$@"; do
    v="$(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)"
    [ -n "$v" ] || { echo "build-deps: no source package $p" >&2; exit 1; }
    versions+="$p=$v "
  done
}

unpack_sources() {
  local work="$1" p v upstream
  shift
  (cd "$apt_dir/src" && apt-get "${apt_opts[@]}" source --download-only "$@" >&2)
  for p in "$@"; do
    v="$(echo "$versions" | tr ' ' '\n' | sed -n "s/^$p=//p")"
    upstream="${v%-*}"; upstream="${upstream#*:}"
    tar -xf "$(ls "$apt_dir/src/${p}_${upstream}.orig.tar."* | head -n 1)" -C "$work"
  done
}
