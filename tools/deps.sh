# Installs, as root with apt-get, the packages the build needs when they are missing.
ZEL_PACKAGES="cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libboost-dev ccache \
libeigen3-dev libexpat1-dev libxml2-dev libxml2-utils libpugixml-dev libpolyclipping-dev"
# The graphics stand-in reads and writes PNG and JPEG.
ZEL_PACKAGES="$ZEL_PACKAGES libpng-dev libjpeg-dev"

zel_install_deps() {
  local missing=()
  local p
  for p in $ZEL_PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}
